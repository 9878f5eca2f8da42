/*
 * Draws a strip of tabs and turns mouse clicks into activation or selection. The strip keeps no
 * positions: each rectangle is worked out on demand from the scroll offset and the widths stored
 * in the tab records, and painting, hit testing, scrolling and invalidation share that one
 * calculation. A tab's state picks its font, pen, brush and text colour, so widths have to be
 * measured again when a change of state changes the font.
 */
#include "platform/grid/TabControl.h"

#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/grid/GridText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/KeyState.h"

#include <algorithm>

namespace {

// Room on each side of a tab's label.
constexpr int kTabLabelMargin = 8;

}  // namespace

IMPLEMENT_DYNCREATE(SECTabControl, SECTabControlBase)

BEGIN_MESSAGE_MAP(SECTabControl, SECTabControlBase)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void SECTabControl::Initialize(DWORD)
{
    LOGFONT description{};
    ::GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    m_fonts[0].CreateFontIndirect(&description);
    m_fonts[1].CreateFontIndirect(&description);
    // Only the third font, the active tab's, is bold, because the weight changes after the first
    // two are made.
    description.lfWeight = FW_BOLD;
    m_fonts[2].CreateFontIndirect(&description);
    const COLORREF faces[3] = {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_WINDOW)};
    for (int state = 0; state < 3; ++state) {
        m_pens[state].CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        m_brushes[state].CreateSolidBrush(faces[state]);
        m_crText[state] = GetSysColor(state == 0 ? COLOR_BTNTEXT : COLOR_WINDOWTEXT);
    }
}

void SECTabControl::RecalcLayout()
{
    for (int index = 0; index < GetTabCount(); ++index)
        CalcTabWidth(index);
}

void SECTabControl::ScrollToTab(int index)
{
    const CRect tab = GetTabRect(index);
    CRect client;
    GetClientRect(&client);
    // In a client area 300 wide, a tab from 320 to 380 moves the offset by -80, so its right edge
    // lands on 300. A tab wider than the client area is not pulled left, which would push its
    // start out of view.
    if (tab.left < 0)
        m_nScrollOffset -= tab.left;
    else if (tab.right > client.right && tab.Width() <= client.Width())
        m_nScrollOffset -= tab.right - client.right;
    m_nScrollOffset = std::min(m_nScrollOffset, 0);
    Invalidate();
}

void SECTabControl::InvalidateTab(int index)
{
    const CRect tab = GetTabRect(index);
    InvalidateRect(&tab);
}

int SECTabControl::CalcTabWidth(int index)
{
    SECTab& tab = GetTab(index);
    CClientDC dc(this);
    // Measured in the font of the tab's present state: activation can widen a tab, while toggling
    // its selection cannot, as fonts 0 and 1 are alike.
    CFont* const before = dc.SelectObject(&m_fonts[StateOf(index)]);
    tab.m_nWidth = static_cast<int>(dc.GetTextExtent(tab.m_strLabel).cx) + 2 * kTabLabelMargin;
    dc.SelectObject(before);
    return tab.m_nWidth;
}

CRect SECTabControl::GetTabRect(int index) const
{
    CRect client;
    GetClientRect(&client);
    // With an offset of -30 and widths 40 and 50, tab 1 spans 10 to 60.
    int left = m_nScrollOffset;
    for (int before = 0; before < index; ++before)
        left += GetTab(before).m_nWidth;
    return CRect(left, client.top, left + GetTab(index).m_nWidth, client.bottom);
}

int SECTabControl::TabFromPoint(CPoint point) const
{
    for (int index = 0; index < GetTabCount(); ++index)
        if (GetTabRect(index).PtInRect(point))
            return index;
    return -1;
}

void SECTabControl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, &m_brushes[0]);
    dc.SetBkMode(TRANSPARENT);
    for (int index = 0; index < GetTabCount(); ++index) {
        const int state = StateOf(index);
        CRect tab = GetTabRect(index);
        CPen* const pen = dc.SelectObject(&m_pens[state]);
        CBrush* const brush = dc.SelectObject(&m_brushes[state]);
        CFont* const font = dc.SelectObject(&m_fonts[state]);
        dc.Rectangle(tab.left, tab.top, tab.right, tab.bottom);
        dc.SetTextColor(m_crText[state]);
        GridDrawText(dc.GetSafeHdc(), GetTab(index).m_strLabel, -1, tab, DT_CENTER | DT_VCENTER | DT_NOPREFIX);
        dc.SelectObject(font);
        dc.SelectObject(brush);
        dc.SelectObject(pen);
    }
}

void SECTabControl::OnLButtonDown(UINT flags, CPoint point)
{
    const int index = TabFromPoint(point);
    if (index == -1)
        return;
    if ((flags & MK_CONTROL) != 0 && m_bCtrlClickSelects)
        SelectTab(index);
    else
        ActivateTab(index);
}

// The window class asks for double clicks, so the second of two quick presses arrives here;
// passing it on makes it count as a click of its own.
void SECTabControl::OnLButtonDblClk(UINT flags, CPoint point)
{
    OnLButtonDown(flags, point);
}

int SECTabControl::StateOf(int index) const
{
    // Tested before the selection flag, since the active tab is normally selected too and would
    // otherwise be drawn as state 1.
    if (m_bActiveTab && index == m_nActiveTab)
        return 2;
    return GetTab(index).m_bSelected ? 1 : 0;
}
