/*
 * Measures text by selecting a font into a measuring DC and letting DrawText calculate, and probes
 * a face by enumerating it and asking for glyph indices. Each function puts the DC's previous font
 * back before returning.
 */
#include "graphics/GrfxTextSize.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxMeasuringDC.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/FontFamilies.h"
#include "vocabulary/PhraseLookup.h"

#include <vector>

namespace {

constexpr UINT kDayPhrase = 3615;

// Returning 0 ends the enumeration at the first match, so the count comes out as 0 or 1.
int CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
    ++*reinterpret_cast<int*>(found);
    return 0;
}

}  // namespace

CSize CalcTextSize(CFont* font, const CString& text, int width, CDC* dc)
{
    const CGrfxMeasuringDC measuring(dc);
    CFont* previous = measuring->SelectObject(font);
    // For wrapped text, DT_CALCRECT keeps the given width and extends the bottom; for a single
    // line it moves the right edge, so 0 will do.
    CRect rect(0, 0, width == -1 ? 0 : width, 0);
    measuring->DrawText(text, &rect, DT_CALCRECT | DT_NOPREFIX | (width == -1 ? DT_SINGLELINE : DT_WORDBREAK));
    measuring->SelectObject(previous);
    return rect.Size();
}

CSize MeasureTextInFont(int size, const CString& face, const CString& text, int width, bool bold)
{
    return CalcTextSize(&GetGrfxFont(size, face, bold, false, false, false, 0)->screenFont, text, width, nullptr);
}

bool IsFontUsable(const CString& face)
{
    const CGrfxMeasuringDC screen(nullptr);
    int families = 0;
    EnumFontFamiliesW(screen.Get()->GetSafeHdc(), face, CountFamily, reinterpret_cast<LPARAM>(&families));
    if (families == 0)
        return false;
    CFont font;
    if (!font.CreatePointFont(100, face, screen.Get()))
        return false;
    const CString word = GetPhrase(kDayPhrase);
    std::vector<WORD> glyphs(static_cast<size_t>(word.GetLength()));
    CFont* previous = screen.Get()->SelectObject(&font);
    const DWORD mapped = GetGlyphIndicesW(screen.Get()->GetSafeHdc(), word, word.GetLength(), glyphs.data(),
        GGI_MARK_NONEXISTING_GLYPHS);
    // Deselected before any return, because GDI does not delete a font that is still selected when
    // its CFont goes.
    screen.Get()->SelectObject(previous);
    if (mapped == GDI_ERROR)
        return false;
    for (const WORD glyph : glyphs) {
        if (glyph == 0xFFFF)
            return false;
    }
    return true;
}
