/*
 * Splits the cell's value into a text style and an emoji style, then measures and draws the two
 * side by side. CalcSize and Draw both start from Split, so they agree on what counts as an emoji.
 * Without one, both hand the whole cell to CListCtrlStatic, and with one they still use it for the
 * text part.
 */
#include "grid/list/ListCtrlEmoji.h"

#include "foundation/text/UtilString.h"
#include "grid/list/ListCellText.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/mfc/DC.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CListCtrlEmoji, CListPictureStatic)

namespace {

constexpr int kLargerPoints = 3;
constexpr int kMeasureWidth = 1000;

}  // namespace

CListCtrlEmoji::CListCtrlEmoji(CGXGridCore* grid)
    : CListPictureStatic(grid)
{
}

std::optional<CListCtrlEmoji::Parts> CListCtrlEmoji::Split(const CGXStyle& style) const
{
    const CString value = style.m_value.value_or(CString());
    const CString emoji = GetTextField(value, L'^', 1);
    if (emoji.IsEmpty())
        return std::nullopt;
    // Both parts start as full copies of the cell's style, so colour, alignment and whatever is
    // not replaced below carry over to each.
    Parts parts{style, style};
    parts.text.m_value = GetTextField(value, L'^', 0);
    if (StringCountChar(emoji, L':') > 2) {
        parts.emoji.m_value = GetTextField(emoji, L':', 1);
        parts.emoji.m_fontFace = GetTextField(emoji, L':', 0);
        // The cell's own size comes first, then the grid's standard one, so 9 points give 12. In
        // the plain form the emoji keeps the cell's font.
        parts.emoji.m_fontSize = style.m_fontSize.value_or(Grid()->GetStandardStyle().m_fontSize.value_or(0)) + kLargerPoints;
    } else {
        parts.emoji.m_value = emoji;
    }
    return parts;
}

CSize CListCtrlEmoji::MeasureEmoji(CDC* dc, const CRect& rect, const CGXStyle& emoji, UINT format)
{
    const int saved = dc->SaveDC();
    Grid()->SelectFontForStyle(dc, emoji);
    // DT_CALCRECT makes DrawText change this rectangle instead of drawing. On a single line it
    // sets the right edge to fit the text, so the starting width does not limit the result.
    CRect measured(rect.left, rect.top, rect.left + kMeasureWidth, rect.bottom);
    dc->DrawText(emoji.m_value.value_or(CString()), &measured, format);
    dc->RestoreDC(saved);
    return CSize(std::abs(measured.Width()), std::abs(measured.Height()));
}

CSize CListCtrlEmoji::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    const std::optional<Parts> parts = Split(style);
    if (!parts)
        return CListCtrlStatic::CalcSize(dc, row, col, style, vertical);
    const CSize text = CListCtrlStatic::CalcSize(dc, row, col, parts->text, vertical);
    const CSize emoji = MeasureEmoji(dc, CRect(0, 0, 0, 0), parts->emoji, DT_CALCRECT | DT_SINGLELINE);
    return CSize(text.cx + emoji.cx, std::max(text.cy, emoji.cy));
}

void CListCtrlEmoji::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    if (CListCellText::IsDegenerate(rect))
        return;
    DrawBackground(dc, rect, style, false);
    const std::optional<Parts> parts = Split(style);
    if (!parts) {
        CListCtrlStatic::Draw(dc, rect, row, col, style);
        return;
    }
    const int w = MeasureEmoji(dc, rect, parts->emoji, DT_CALCRECT | DT_SINGLELINE | DT_CENTER).cx;
    // With a cell from 0 to 100 and w of 20, left alignment gives the emoji 1 to 21 and starts the
    // text at 20; right alignment gives the emoji 79 to 99 and ends the text at 80; centring gives
    // the emoji 41 to 61.
    CRect emoji(rect.left + 1, rect.top + 1, rect.left + 1 + w, rect.bottom + 1);
    CRect text(rect.left + w, rect.top, rect.right, rect.bottom);
    switch (style.m_horizontalAlignment.value_or(DT_LEFT)) {
    case DT_RIGHT:
        emoji = CRect(rect.right - w - 1, rect.top + 1, rect.right - 1, rect.bottom + 1);
        text = CRect(rect.left, rect.top, rect.right - w, rect.bottom);
        break;
    case DT_CENTER:
        emoji.left = (rect.left + rect.right) / 2 - w / 2 + 1;
        emoji.right = emoji.left + w;
        break;
    default:
        break;
    }
    const int saved = dc->SaveDC();
    Grid()->SelectFontForStyle(dc, parts->emoji);
    dc->SetTextColor(parts->emoji.m_textColour.value_or(0));
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(parts->emoji.m_value.value_or(CString()), &emoji, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // Restored before the text is drawn, so the emoji's font, colour and background mode do not
    // carry over to it.
    dc->RestoreDC(saved);
    CListCtrlStatic::Draw(dc, text, row, col, parts->text);
}
