/*
 * Narrows the window's scroll members to a bar that is a window itself: they pass SB_CTL, which
 * stands for the control rather than for a WS_HSCROLL or WS_VSCROLL bar at a window's edge.
 */
#include "platform/mfc/controls/ScrollBar.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/controls/ScrollBar.h"

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kScrollBarClassName, L"", style, rect, parent, id);
}

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw)
{
    // The CWnd:: is needed, as this class's member of the same name hides the inherited one.
    return CWnd::SetScrollInfo(SB_CTL, info, redraw);
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask)
{
    return CWnd::GetScrollInfo(SB_CTL, info, mask);
}

int CScrollBar::SetScrollPos(int position, BOOL redraw)
{
    return CWnd::SetScrollPos(SB_CTL, position, redraw);
}

int CScrollBar::GetScrollPos() const
{
    return CWnd::GetScrollPos(SB_CTL);
}

void CScrollBar::SetScrollRange(int minimum, int maximum, BOOL redraw)
{
    CWnd::SetScrollRange(SB_CTL, minimum, maximum, redraw);
}

void CScrollBar::GetScrollRange(LPINT minimum, LPINT maximum) const
{
    CWnd::GetScrollRange(SB_CTL, minimum, maximum);
}

// For a range of 0 to 100 and a page of 10 it is 91, as the page then covers 91 to 100.
int CScrollBar::GetScrollLimit()
{
    return CWnd::GetScrollLimit(SB_CTL);
}

void CScrollBar::ShowScrollBar(BOOL show)
{
    CWnd::ShowScrollBar(SB_CTL, show);
}

BOOL CScrollBar::EnableScrollBar(UINT arrows)
{
    return CWnd::EnableScrollBar(SB_CTL, arrows);
}
