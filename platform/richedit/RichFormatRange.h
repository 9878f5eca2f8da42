#pragma once
// What a rich-edit control keeps between EM_FORMATRANGE and EM_DISPLAYBAND: its text laid out for
// another context's resolution (a printer's, or a metafile's through its reference), the part that
// fitted the last rectangle, and the fonts of each resolution it was measured or drawn at. Nothing
// of the text is kept: each call lays the text out again, so an edit in between cannot leave the
// formatting pointing at what is gone.

#include "platform/richedit/RichEdit.h"
#include "platform/richedit/RichFonts.h"
#include "platform/richedit/RichLayout.h"

#include <cstddef>
#include <map>

class RichFormatRange {
public:
    struct Look {
        const RichText& text;
        RichCharFormat empty;  // of an empty paragraph
        COLORREF background;
    };

    // EM_FORMATRANGE with a range.
    LONG Format(const Look& look, FORMATRANGE& range, bool render);
    // EM_DISPLAYBAND.
    BOOL Display(const Look& look, const RECT& band);

private:
    RichFonts& FontsAt(int pixelsPerInch);
    RichLayout LaidOut(const Look& look);
    // The fitted lines into m_dc, the first one's top left at origin.
    void Draw(const Look& look, const RichLayout& layout, POINT origin);

    std::map<int, RichFonts> m_fonts;
    HDC m_dc = nullptr;
    int m_targetPixels = RichFonts::kPixelsPerInch;  // per inch
    int m_width = 0;  // in the target's pixels
    std::size_t m_start = 0;
    std::size_t m_end = 0;  // after the last character that fitted
};
