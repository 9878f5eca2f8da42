#include "platform/grid/controls/GridCheckBox.h"

#include "platform/gdi/DrawText.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/GridCore.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/KeyState.h"

IMPLEMENT_DYNAMIC(CGXCheckBox, CGXControl)

namespace {

CString ValueOr(const CGXStyle& style, UINT id, const wchar_t* fallback)
{
    const CString* const value = style.GetUserAttribute(id);
    return value && !value->IsEmpty() ? *value : CString(fallback);
}

}  // namespace

CGXCheckBox::CGXCheckBox(CGXGridCore* grid, BOOL sunken)
    : CGXControl(grid)
    , m_bSunken(sunken)
{
}

CString CGXCheckBox::GetCheckedValue(const CGXStyle& style)
{
    return ValueOr(style, kGridCheckedValue, L"1");
}

CString CGXCheckBox::GetUncheckedValue(const CGXStyle& style)
{
    return ValueOr(style, kGridUncheckedValue, L"0");
}

void CGXCheckBox::Draw(CDC* dc, const CRect& rect, int, int, const CGXStyle& style)
{
    DrawBackground(dc, rect, style, false);
    const CRect mark = GetMarkRect(rect, style);
    if (mark.IsRectEmpty())
        return;
    const bool checked = style.m_value.value_or(CString()) == GetCheckedValue(style);
    DrawMark(dc, mark, checked ? kGridMarkChecked : 0, style);
}

CSize CGXCheckBox::CalcSize(CDC*, int, int, const CGXStyle& style, bool)
{
    return AddBorderSize(CSize(kMarkSize, kMarkSize), style);
}

CRect CGXCheckBox::GetMarkRect(const CRect& rect, const CGXStyle& style)
{
    const CRect room = GetTextRect(0, 0, &rect, &style);
    if (room.Width() < kMarkSize || room.Height() < kMarkSize)
        return {};
    const UINT alignment = style.m_horizontalAlignment.value_or(DT_LEFT);
    const int left = alignment == DT_CENTER ? room.left + (room.Width() - kMarkSize) / 2
                     : alignment == DT_RIGHT ? room.right - kMarkSize
                                             : room.left;
    const int top = room.top + (room.Height() - kMarkSize) / 2;
    return {left, top, left + kMarkSize, top + kMarkSize};
}

void CGXCheckBox::DrawMark(CDC* dc, const CRect& mark, UINT state, const CGXStyle& style)
{
    dc->FillSolidRect(&mark, GetSysColor(COLOR_WINDOW));
    const COLORREF ink = style.m_textColour.value_or(GetSysColor(COLOR_WINDOWTEXT));
    if (m_bSunken) {
        dc->Draw3dRect(&mark, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    } else {
        CBrush frame;
        if (frame.CreateSolidBrush(ink))
            dc->FrameRect(&mark, &frame);
    }
    if (!(state & kGridMarkChecked))
        return;
    // A tick three pixels thick: down to the right, then up to the top right.
    const int x = mark.left + 3;
    const int y = mark.top + 5;
    for (int step = 0; step < 7; ++step) {
        const int drop = step < 3 ? step : 4 - step;
        dc->FillSolidRect(x + step, y + drop, 1, 3, ink);
    }
}

BOOL CGXCheckBox::OnLButtonDown(int row, int col, UINT, CPoint point, bool)
{
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    const CRect inner = Grid()->GetInnerRect(row, col, Grid()->GetCellRect(row, col), style);
    if (!GetMarkRect(inner, style).PtInRect(point))
        return FALSE;
    OnClickedButton(row, col);
    return TRUE;
}

BOOL CGXCheckBox::OnKeyDown(int row, int col, UINT key, UINT)
{
    if (key != static_cast<UINT>(VK_SPACE))
        return FALSE;
    OnClickedButton(row, col);
    return TRUE;
}

void CGXCheckBox::OnClickedButton(int row, int col)
{
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    const bool checked = GetCurrentText(row, col) == GetCheckedValue(style);
    SetCurrentText(row, col, checked ? GetUncheckedValue(style) : GetCheckedValue(style));
}
