/*
 * Paints a cell in layers: the background, then either a bitmap that the text names or the text
 * itself, turned, wrapped or on one line. Draw and CalcSize select the style's font between SaveDC
 * and RestoreDC, so the caller gets its context back unchanged. An unset style attribute falls
 * back to a default at the place where it is used.
 */
#include "platform/grid/controls/GridStatic.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridText.h"
#include "platform/mfc/DC.h"

IMPLEMENT_DYNAMIC(CGXStatic, CGXControl)

namespace {

constexpr UINT kWrapped = DT_WORDBREAK | DT_NOPREFIX;
constexpr UINT kOneLine = DT_SINGLELINE | DT_NOPREFIX;

}  // namespace

CGXStatic::CGXStatic(CGXGridCore* grid)
    : CGXControl(grid)
{
}

CString CGXStatic::GetDisplayedText(int row, int col, const CGXStyle& style)
{
    CString text;
    if (Grid()->GetParam().m_bDisplayRawValue)
        text = style.m_value.value_or(CString());
    else if (!GetControlText(text, row, col, nullptr, style))
        text.Empty();
    return text;
}

void CGXStatic::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    // The background is already down at this point, so an empty text or an empty rectangle still
    // leaves a painted cell.
    const CString text = GetDisplayedText(row, col, style);
    const CRect textRect = GetTextRect(row, col, &rect, &style);
    if (text.IsEmpty() || textRect.IsRectEmpty())
        return;
    if (const CBitmap* const bitmap = Grid()->GetRegisteredBitmap(text)) {
        DrawBitmap(dc, textRect, *bitmap, style);
        return;
    }
    const int saved = dc->SaveDC();
    Grid()->SelectFontForStyle(dc, style);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(style.m_textColour.value_or(0));
    const UINT format = style.m_horizontalAlignment.value_or(DT_LEFT) | style.m_verticalAlignment.value_or(DT_VCENTER);
    // DrawText takes a rectangle it may write to, hence the copy.
    RECT where = textRect;
    if (const int orientation = style.m_fontOrientation.value_or(0); orientation == 900 || orientation == 2700)
        Grid()->DrawRotatedText(dc, text, text.GetLength(), textRect, format, orientation);
    else if (style.m_wrapText.value_or(false))
        dc->DrawText(text, &where, format | kWrapped);
    else
        GridDrawText(*dc, text, text.GetLength(), where, format | kOneLine | DT_END_ELLIPSIS);
    dc->RestoreDC(saved);
}

void CGXStatic::DrawBitmap(CDC* dc, const CRect& rect, const CBitmap& bitmap, const CGXStyle& style)
{
    BITMAP size{};
    CDC memory;
    if (!bitmap.GetBitmap(&size) || !memory.CreateCompatibleDC(dc))
        return;
    // With neither flag set the bitmap stays at the near edge. An extent of 40 in a room of 100 is
    // moved by 30 when centred and by 60 at the far edge; an extent of 140 centred is moved by
    // -20, and the clipping below cuts both sides.
    const auto place = [](UINT flags, UINT centre, UINT end, int from, int room, int extent) {
        return from + (flags & centre ? (room - extent) / 2 : flags & end ? room - extent : 0);
    };
    const int x = place(style.m_horizontalAlignment.value_or(DT_LEFT), DT_CENTER, DT_RIGHT, rect.left, rect.Width(),
        size.bmWidth);
    const int y = place(style.m_verticalAlignment.value_or(DT_VCENTER), DT_VCENTER, DT_BOTTOM, rect.top, rect.Height(),
        size.bmHeight);
    CBitmap* const before = memory.SelectObject(const_cast<CBitmap*>(&bitmap));
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&rect);
    dc->BitBlt(x, y, size.bmWidth, size.bmHeight, &memory, 0, 0, SRCCOPY);
    dc->RestoreDC(saved);
    // The pool's bitmap must leave the memory context before that context goes, as a bitmap can be
    // selected into only one context at a time.
    memory.SelectObject(before);
}

CSize CGXStatic::CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical)
{
    const int saved = dc->SaveDC();
    // The base class measures with whatever font the context holds, so the style's font has to be
    // in it first.
    Grid()->SelectFontForStyle(dc, style);
    const CSize size = CGXControl::CalcSize(dc, row, col, style, vertical);
    dc->RestoreDC(saved);
    return size;
}
