#include "platform/mfc/views/ScrollView.h"

#include "platform/mfc/DC.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/scrolling/ScrollWindow.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdint>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr int kWheelDelta = 120;
// Lines a notch of the wheel scrolls: the desktops' usual setting.
constexpr int kWheelLines = 3;

// The position that an SB_ code moves to from at, or at itself for a code that moves nothing.
std::int64_t Moved(UINT code, int at, int position, int line, int page)
{
    switch (code) {
    case SB_TOP: return 0;
    case SB_BOTTOM: return INT_MAX;
    case SB_LINEUP: return std::int64_t{at} - line;
    case SB_LINEDOWN: return std::int64_t{at} + line;
    case SB_PAGEUP: return std::int64_t{at} - page;
    case SB_PAGEDOWN: return std::int64_t{at} + page;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return position;
    default: return at;
    }
}

int Clamped(std::int64_t wanted, int limit)
{
    return static_cast<int>(std::clamp<std::int64_t>(wanted, 0, std::max(limit, 0)));
}

}  // namespace

void CScrollView::SetScrollSizes(int mapMode, SIZE total, const SIZE& page, const SIZE& line)
{
    assert(mapMode == MM_TEXT && "only the text mapping mode is supported");
    m_nMapMode = mapMode;
    m_totalLog = total;
    m_pageDev = CSize(page.cx ? page.cx : total.cx / 10, page.cy ? page.cy : total.cy / 10);
    m_lineDev = CSize(line.cx ? line.cx : m_pageDev.cx / 10, line.cy ? line.cy : m_pageDev.cy / 10);
    UpdateBars();
}

CPoint CScrollView::GetDeviceScrollPosition() const
{
    if (m_hWnd == nullptr)
        return CPoint(0, 0);
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::ScrollToPosition(POINT position)
{
    ScrollToDevicePosition(POINT{Clamped(position.x, GetScrollLimit(SB_HORZ)), Clamped(position.y, GetScrollLimit(SB_VERT))});
}

void CScrollView::ScrollToDevicePosition(POINT position)
{
    const CPoint before = GetDeviceScrollPosition();
    SetScrollPos(SB_HORZ, position.x);
    SetScrollPos(SB_VERT, position.y);
    ScrollContentsFrom(before);
}

void CScrollView::ScrollContentsFrom(CPoint before)
{
    const CPoint after = GetDeviceScrollPosition();
    if (after != before)
        ::ScrollWindow(m_hWnd, before.x - after.x, before.y - after.y, nullptr, nullptr);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    assert(dc != nullptr);
    dc->SetMapMode(m_nMapMode);
    const CPoint position = dc->IsPrinting() ? CPoint(0, 0) : GetDeviceScrollPosition();
    dc->SetViewportOrg(-position.x, -position.y);
    CView::OnPrepareDC(dc, info);
}

BOOL CScrollView::OnScroll(UINT code, UINT position, BOOL doScroll)
{
    const CPoint at = GetDeviceScrollPosition();
    const auto thumb = static_cast<int>(position);
    const std::int64_t x = Moved(LOBYTE(code), at.x, thumb, m_lineDev.cx, m_pageDev.cx);
    const std::int64_t y = Moved(HIBYTE(code), at.y, thumb, m_lineDev.cy, m_pageDev.cy);
    return OnScrollBy(CSize(Clamped(x, INT_MAX) - at.x, Clamped(y, INT_MAX) - at.y), doScroll);
}

BOOL CScrollView::OnScrollBy(CSize by, BOOL doScroll)
{
    const DWORD style = GetStyle();
    const CPoint from = GetDeviceScrollPosition();
    const CPoint to((style & WS_HSCROLL) ? Clamped(std::int64_t{from.x} + by.cx, GetScrollLimit(SB_HORZ)) : from.x,
        (style & WS_VSCROLL) ? Clamped(std::int64_t{from.y} + by.cy, GetScrollLimit(SB_VERT)) : from.y);
    if (to == from)
        return FALSE;
    if (doScroll)
        ScrollToDevicePosition(to);
    return TRUE;
}

void CScrollView::UpdateBars()
{
    if (m_hWnd == nullptr || m_bInsideUpdate)
        return;
    m_bInsideUpdate = true;
    // The room that the client area has without the bars that show now.
    CRect client;
    GetClientRect(client);
    CSize room = client.Size();
    if (const auto frame = ScrollBarFrameOf(m_hWnd)) {
        if (frame->vertical)
            room.cx += frame->vertical->right - frame->vertical->left;
        if (frame->horizontal)
            room.cy += frame->horizontal->bottom - frame->horizontal->top;
    }
    const CSize bar(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    bool horizontal = m_totalLog.cx > room.cx;
    bool vertical = m_totalLog.cy > room.cy;
    // Each bar takes room from the other direction.
    vertical = vertical || (horizontal && m_totalLog.cy > room.cy - bar.cy);
    horizontal = horizontal || (vertical && m_totalLog.cx > room.cx - bar.cx);
    const CSize page(std::max<LONG>(0, room.cx - (vertical ? bar.cx : 0)), std::max<LONG>(0, room.cy - (horizontal ? bar.cy : 0)));

    const CPoint before = GetDeviceScrollPosition();
    const auto set = [&](int which, bool needed, LONG total, LONG visible) {
        SCROLLINFO info{.fMask = SIF_RANGE | SIF_PAGE};
        if (needed) {
            info.nMax = static_cast<int>(total - 1);
            info.nPage = static_cast<UINT>(visible);
        } else {
            info.fMask |= SIF_POS;
        }
        SetScrollInfo(which, &info, TRUE);
        ShowScrollBar(static_cast<UINT>(which), needed);
    };
    set(SB_HORZ, horizontal, m_totalLog.cx, page.cx);
    set(SB_VERT, vertical, m_totalLog.cy, page.cy);
    ScrollContentsFrom(before);
    m_bInsideUpdate = false;
}

void CScrollView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    if (scrollBar != nullptr)
        Default();
    else
        OnScroll(MAKEWORD(static_cast<BYTE>(code), 0xFF), position);
}

void CScrollView::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    if (scrollBar != nullptr)
        Default();
    else
        OnScroll(MAKEWORD(0xFF, static_cast<BYTE>(code)), position);
}

BOOL CScrollView::OnMouseWheel(UINT, short delta, CPoint)
{
    const DWORD style = GetStyle();
    const bool vertical = (style & WS_VSCROLL) != 0;
    if (!vertical && (style & WS_HSCROLL) == 0)
        return FALSE;
    const int line = vertical ? m_lineDev.cy : m_lineDev.cx;
    const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
    const int by = std::clamp(-delta * kWheelLines / kWheelDelta * line, -page, page);
    const BOOL moved = OnScrollBy(vertical ? CSize(0, by) : CSize(by, 0));
    if (moved)
        UpdateWindow();
    return moved;
}
