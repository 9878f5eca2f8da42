#pragma once
// Reads RTF into formatted text: the fonts and colours of its tables, paragraphs with their
// alignment, direction, indents and spacing, characters with their face, size, effects and
// colours, in the document's code page or their font's, or as \u characters. Destinations it does
// not show (\*, the document's information, style sheet, headers, pictures) are left out, as are
// control words it does not know; an object is read through its result.
//
// An RTF file is outside input: nesting deeper than kMostDepth, a control word longer than
// kLongestWord, a number beyond 32 bits, or an end before the last group closes stops the read with
// what came before it kept. Input that does not start as RTF is read as text in code page 1252.

#include "platform/richedit/RichText.h"

#include <cstddef>
#include <string_view>

class RtfReader {
public:
    static constexpr int kMostDepth = 256;
    static constexpr std::size_t kLongestWord = 32;

    struct Result {
        RichFragment fragment;
        bool complete = true;  // false: stopped by one of the limits or cut short
    };

    // Text without a format of its own takes the given one, which \plain goes back to; \pard goes
    // back to a left-to-right paragraph without indents.
    static Result Read(std::string_view rtf, const RichCharFormat& format);
};
