#pragma once
// The short character sequences of formatted text that stand for a symbol of the Wingdings or
// Webdings faces: emoticons, arrows, circled digits and the like.

#include "graphics/GrfxFont.h"

struct GrfxSymbol {
    const wchar_t* sequence;
    const wchar_t* face;
    int sizeAdded;            // tenths of a point added to the text's size
    wchar_t code;
    wchar_t rightToLeftCode;  // in a right-to-left UI language
    bool circledNumber;       // never italic
    bool blankAfter;          // followed by the width of a blank
};

// The symbol at the start of the text, of the length that matches first: four characters, then three,
// then two, as far as the text's length allows; null for none. For {0} to {9} the code is that of the
// digit's circle.
const GrfxSymbol* FindGrfxSymbol(const wchar_t* text, int length, int& matched, wchar_t& code);
// The symbol's face at the text font's size plus its addition, regular, italic when the text font is
// struck out (never a circled number), at the text font's angle.
CGrfxFont* GetGrfxSymbolFont(const GrfxSymbol& symbol, const CGrfxFont& textFont);
