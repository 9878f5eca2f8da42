/*
 * Draws a caption band in one pass: the edge lines, the fill, the side lines, then the text part
 * by part. Each edge line takes a pixel off the band, so the fill and the text keep clear of it.
 * The pen, font, alignment and text colour selected here are put back before returning.
 */
#include "controls/bars/BarCaption.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/DataFont.h"
#include "graphics/GrfxFont.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/TextOutput.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

constexpr COLORREF kBandColor = RGB(222, 231, 245);
constexpr COLORREF kCaptionTextColor = RGB(255, 255, 255);
constexpr int kTextInset = 3;
constexpr int kPartGap = 1;

}  // namespace

void DrawBarCaption(CDC* dc, const RECT& rect, const CString& text, bool topLine, bool bottomLine)
{
    CRect band(rect);
    CPen pen(PS_SOLID, 1, GetThemeColor(THEME_LINE));
    CPen* const oldPen = dc->SelectObject(&pen);
    if (topLine) {
        dc->MoveTo(band.left, band.top);
        dc->LineTo(band.right, band.top);
        ++band.top;
    }
    if (bottomLine) {
        dc->MoveTo(band.left, band.bottom - 1);
        dc->LineTo(band.right, band.bottom - 1);
        --band.bottom;
    }
    dc->FillSolidRect(&band, kBandColor);
    // The side lines come after the fill, which would cover them.
    dc->MoveTo(band.left, band.top);
    dc->LineTo(band.left, band.bottom);
    dc->MoveTo(band.right - 1, band.top);
    dc->LineTo(band.right - 1, band.bottom);
    // Restored before the early return as well, since the pen is destroyed on leaving.
    dc->SelectObject(oldPen);
    if (text.IsEmpty())
        return;

    const bool rightToLeft = g_bRightToLeft;
    CFont* const normal = GetUIFont(false)->GetFontForDC(dc);
    CFont* const bold = GetUIFont(true)->GetFontForDC(dc);
    const UINT oldAlign = dc->SetTextAlign(rightToLeft ? TA_RIGHT : TA_LEFT);
    const COLORREF oldColor = dc->SetTextColor(kCaptionTextColor);
    dc->SetBkMode(TRANSPARENT);
    CFont* const oldFont = dc->SelectObject(normal);
    // Right to left, x is the right edge of the next part, matching TA_RIGHT.
    int x = rightToLeft ? band.right - kTextInset : band.left + kTextInset;
    // "Day\t|Week" gives "Day" in the normal font and "Week" in bold. The last part ends at the
    // text's length, which puts start one past it and ends the loop.
    for (int start = 0; start <= text.GetLength();) {
        int end = text.Find(L'\t', start);
        if (end < 0)
            end = text.GetLength();
        CString part = text.Mid(start, end - start);
        const bool strong = part.Left(1) == L"|";
        if (strong)
            part = part.Mid(1);
        dc->SelectObject(strong ? bold : normal);
        dc->ExtTextOut(x, band.top, ETO_CLIPPED, &band, part, nullptr);
        // Measured with the part's own font still selected, as bold text is wider.
        const int advance = dc->GetTextExtent(part).cx + kPartGap;
        x += rightToLeft ? -advance : advance;
        start = end + 1;
    }
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldColor);
}
