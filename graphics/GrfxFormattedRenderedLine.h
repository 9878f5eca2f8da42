#pragma once
// One piece of a laid-out section: a run of characters on one line, or one symbol, placed from the
// start and top of its line in the unrotated frame.

class CGrfxFont;

struct CGrfxFormattedRenderedLine {
    CGrfxFont* font = nullptr;
    int start = 0;  // first character in the section's text; 0 for a symbol
    int count = 0;  // 1 for a symbol
    int x = 0;
    int y = 0;
    int advance = 0;
    int boxWidth = 0;
    int height = 0;
    wchar_t symbol = 0;   // drawn instead of text; 0 for text
    int hyphenWidth = 0;  // an added hyphen, drawn in place of the character after the piece
};
