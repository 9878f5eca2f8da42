#include "controls/scroll/CtrlScrollBar.h"

#include "controls/paint/GradientFills.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxGradient.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kMinThumbLength = 26;
constexpr UINT_PTR kFirstDelayTimer = 200;   // + the action: the first repeat
constexpr UINT_PTR kFirstRepeatTimer = 204;  // + the action: the repeats after it
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatInterval = 70;
constexpr int kPartFullHover = 10;
constexpr int kPartFadeStep = 3;

enum ScrollAction { kLineFirst = 0, kLineSecond = 1, kPageFirst = 2, kPageSecond = 3, kThumbReleased = 4, kThumbDragged = 5 };

const CRect kAbsentPart(-1, -1, -1, -1);

LPCTSTR BarClass()
{
    static const LPCTSTR name =
        AfxRegisterWndClass(CS_DBLCLKS | CS_SAVEBITS, nullptr, GetSysColorBrush(COLOR_BTNFACE), nullptr);
    return name;
}

// A nested synchronisation (the bar's own moves reach the target's procedure) must not run.
thread_local bool t_syncing = false;

bool LeftScrollBar(HWND target)
{
    return (::GetWindowLongPtr(target, GWL_EXSTYLE) & (WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR)) != 0;
}

bool LeftButtonHeld()
{
    return ::GetKeyState(VK_LBUTTON) < 0;
}

// The range's number of positions less the page's, as the bar's own unsigned arithmetic takes it.
std::int64_t ScrollExtent(int minimum, int maximum, UINT page)
{
    return std::int64_t{maximum} - page - minimum + 1;
}

void PaintPartHighlight(CGrfxDC& dc, const CRect& rect, bool vertical, int level)
{
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    dc.PaintThemedElement(nullptr, nullptr, MakeGdipRect(rect.left, rect.top, rect.right, rect.bottom), false, 6,
        vertical, false, false, level, nullptr);
    dc.RestoreGraphics(previous);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCtrlScrollBar, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_NCPAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGING()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_APP_FADE_STEP, &CCtrlScrollBar::OnFadeStep)
END_MESSAGE_MAP()

CCtrlScrollBar::CCtrlScrollBar() : m_rightToLeft(g_bRightToLeft)
{
    m_parts.fill(kAbsentPart);
    RebuildArrowImages();
}

CCtrlScrollBar::~CCtrlScrollBar()
{
    if (m_hWnd)
        DestroyWindow();
}

BOOL CCtrlScrollBar::Create(DWORD style, const RECT&, CWnd* parent, UINT id)
{
    const HWND parentHandle = parent ? parent->m_hWnd : nullptr;
    const BOOL made = (style & WS_POPUP)
        ? CreateEx(0, BarClass(), L"", WS_POPUP | (style & kScrollBarVerticalStyle), 0, 0, 0, 0, parentHandle, nullptr)
        : CreateEx(0, BarClass(), nullptr, style | WS_CHILD, 0, 0, 0, 0, parentHandle, nullptr);
    if (made)
        SetDlgCtrlID(static_cast<int>(id));
    return made;
}

void CCtrlScrollBar::SetTarget(HWND target)
{
    m_target = target;
    SetOwner(CWnd::FromHandle(target));
}

void CCtrlScrollBar::RebuildArrowImages()
{
    BuildScrollArrowImages(
        m_arrows, m_colors.Rgb(CCtrlScrollBarColors::kGlyph), m_colors.Rgb(CCtrlScrollBarColors::kDisabledGlyph));
}

bool CCtrlScrollBar::IsVertical() const
{
    return m_hWnd && (GetStyle() & kScrollBarVerticalStyle) != 0;
}

int CCtrlScrollBar::SetPos(int position)
{
    const int previous = m_position;
    m_position = position;
    ClampPos();
    if (m_position != previous && m_hWnd)
        Invalidate(FALSE);
    return previous;
}

void CCtrlScrollBar::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CCtrlScrollBar::SetTrackPos(int position)
{
    m_trackPosition = position;
}

bool CCtrlScrollBar::SetInfo(const SCROLLINFO& info)
{
    const auto before = std::make_tuple(m_minimum, m_maximum, m_page, m_position, m_trackPosition);
    if (info.fMask & SIF_PAGE)
        m_page = info.nPage;
    if (info.fMask & SIF_POS)
        m_position = info.nPos;
    if (info.fMask & SIF_RANGE) {
        m_minimum = info.nMin;
        m_maximum = info.nMax;
    }
    if (info.fMask & SIF_TRACKPOS)
        m_trackPosition = info.nTrackPos;
    ClampPos();
    const bool changed = before != std::make_tuple(m_minimum, m_maximum, m_page, m_position, m_trackPosition);
    if (changed && m_hWnd)
        Invalidate(FALSE);
    return changed;
}

void CCtrlScrollBar::GetInfo(SCROLLINFO& info, UINT mask) const
{
    if (mask & SIF_PAGE)
        info.nPage = m_page;
    if (mask & SIF_POS)
        info.nPos = m_position;
    if (mask & SIF_RANGE) {
        info.nMin = m_minimum;
        info.nMax = m_maximum;
    }
    if (mask & SIF_TRACKPOS)
        info.nTrackPos = m_trackPosition;
}

int CCtrlScrollBar::GetMaxPos() const
{
    if (m_minimum < m_maximum && m_page > 0)
        return static_cast<int>(std::int64_t{m_maximum} - m_page + 1);
    return 0;
}

void CCtrlScrollBar::ClampPos()
{
    m_position = std::max(m_position, m_minimum);
    const UINT upper = static_cast<UINT>(m_maximum) - m_page + 1;
    if (static_cast<UINT>(m_position) > upper)
        m_position = static_cast<int>(upper);
}

bool CCtrlScrollBar::FirstArrowEnabled() const
{
    return m_position > m_minimum;
}

bool CCtrlScrollBar::SecondArrowEnabled() const
{
    return static_cast<UINT>(m_position) < static_cast<UINT>(m_maximum) - m_page + 1;
}

bool CCtrlScrollBar::IsNeeded(CWnd* target, bool vertical) const
{
    if (!target->IsWindowVisible() || !(target->GetStyle() & (vertical ? WS_VSCROLL : WS_HSCROLL)))
        return false;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    return ::GetScrollInfo(target->m_hWnd, vertical ? SB_VERT : SB_HORZ, &info) && info.nMin < info.nMax;
}

bool CCtrlScrollBar::SyncWithTarget(CWnd* target)
{
    if (t_syncing || !m_hWnd || !target || !::IsWindow(target->m_hWnd))
        return false;
    t_syncing = true;
    const bool vertical = IsVertical();
    const bool needed = IsNeeded(target, vertical);
    const bool otherShown = IsNeeded(target, !vertical);
    const bool left = LeftScrollBar(target->m_hWnd);
    bool changed = false;

    const auto corners = std::make_tuple(m_bothBars, m_leftCorner, m_rightCorner, m_leftSide);
    if (vertical) {
        m_bothBars = otherShown;
        m_leftSide = left;
    } else {
        m_leftCorner = otherShown && left;
        m_rightCorner = otherShown && !left;
    }
    changed |= corners != std::make_tuple(m_bothBars, m_leftCorner, m_rightCorner, m_leftSide);

    SCROLLINFO info;
    info.fMask = SIF_ALL;
    if (!::GetScrollInfo(target->m_hWnd, vertical ? SB_VERT : SB_HORZ, &info))
        info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    info.fMask = SIF_ALL;
    changed |= SetInfo(info);

    const bool popup = (target->GetStyle() & WS_CHILD) == 0;
    const HWND parent = ::GetParent(m_hWnd);
    CRect area;
    target->GetWindowRect(&area);
    if (!popup && parent)
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&area), 2);
    if ((target->GetStyle() & WS_BORDER) || (target->GetExStyle() & WS_EX_STATICEDGE))
        area.DeflateRect(1, 1);

    const int w = ::GetSystemMetrics(SM_CXVSCROLL) + (m_exactWidth ? 0 : 1);
    const int h = ::GetSystemMetrics(SM_CYHSCROLL);
    CRect wanted;
    if (!vertical) {
        wanted = CRect(area.left, std::max(area.top, area.bottom - h), area.right, area.bottom);
    } else {
        const int bottom = otherShown ? area.bottom - h : area.bottom;
        wanted = left ? CRect(area.left, area.top, std::min(area.right, area.left + w), bottom)
                      : CRect(std::max(area.left, area.right - w), area.top, area.right, bottom);
    }

    if (needed) {
        CRect current;
        GetWindowRect(&current);
        if (!popup && parent)
            ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&current), 2);
        const HWND above = (target->GetExStyle() & WS_EX_TOPMOST) ? HWND_TOPMOST : HWND_TOP;
        constexpr UINT kRaise = SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW;
        if (current != wanted) {
            ::SetWindowPos(m_hWnd, above, wanted.left, wanted.top, wanted.Width(), wanted.Height(),
                SWP_NOACTIVATE | SWP_SHOWWINDOW);
            changed = true;
        } else if (IsWindowVisible()) {
            for (HWND below = ::GetWindow(target->m_hWnd, GW_HWNDNEXT); below; below = ::GetWindow(below, GW_HWNDNEXT)) {
                if (below == m_hWnd) {
                    ::SetWindowPos(m_hWnd, above, 0, 0, 0, 0, kRaise);
                    break;
                }
            }
        } else {
            ::SetWindowPos(m_hWnd, above, 0, 0, 0, 0, kRaise);
            changed = true;
        }
        if (changed)
            Repaint();
    } else if (IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        changed = true;
    }
    t_syncing = false;
    return changed;
}

bool CCtrlScrollBar::PreFilterTargetMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd || !::IsWindow(window) || !IsWindowVisible())
        return false;
    const bool client = message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP ||
        message == WM_LBUTTONDBLCLK;
    const bool frame = message == WM_NCMOUSEMOVE || message == WM_NCLBUTTONDOWN || message == WM_NCLBUTTONUP ||
        message == WM_NCLBUTTONDBLCLK;
    if (!client && !frame)
        return false;
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::MapWindowPoints(frame ? nullptr : window, m_hWnd, &point, 1);
    const bool pressedBefore = m_pressed;
    const UINT flags = client ? static_cast<UINT>(wParam) : 0;
    switch (message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: OnMouseMove(flags, point); break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK: OnLButtonDown(flags, point); break;
    default: OnLButtonUp(flags, point); break;
    }
    return pressedBefore || m_pressed || m_dragging;
}

void CCtrlScrollBar::PostFilterTargetMessage(HWND window, UINT message, WPARAM, LPARAM lParam)
{
    if (!m_hWnd || !::IsWindow(window))
        return;
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
        if ((message == WM_VSCROLL) != IsVertical())
            break;
        [[fallthrough]];
    case WM_MOVE:
    case WM_SIZE:
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_WINDOWPOSCHANGED:
    case WM_NCPAINT: SyncWithTarget(CWnd::FromHandle(window)); break;
    case WM_MOUSEMOVE: {
        POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::MapWindowPoints(window, m_hWnd, &point, 1);
        OnMouseMove(0, point);
        break;
    }
    default: break;
    }
}

int CCtrlScrollBar::HitTest(int x, int y) const
{
    if (LeftButtonHeld() && !m_pressed)
        return kNoPart;
    return PartAt(x, y);
}

int CCtrlScrollBar::PartAt(int x, int y) const
{
    POINT screen{x, y};
    ::ClientToScreen(m_hWnd, &screen);
    if (::WindowFromPoint(screen) != m_hWnd)
        return kNoPart;
    for (const int part : {kThumb, kFirstArrow, kSecondArrow, kFirstPage, kSecondPage}) {
        if (m_parts[part].PtInRect(CPoint(x, y)))
            return part;
    }
    return kNoPart;
}

CRect CCtrlScrollBar::GetPartRect(int part) const
{
    return m_parts[part];
}

void CCtrlScrollBar::LayOutParts(CRect r)
{
    const bool vertical = IsVertical();
    const int cornerWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    if (!vertical) {
        if (m_rightCorner)
            r.right -= cornerWidth;
        else if (m_leftCorner)
            r.left += cornerWidth;
        r.top += 1;
        r.bottom -= 1;
    } else {
        r.right -= 1;
    }

    const int borders = vertical ? CCtrlScrollBarColors::kVerticalBorders : CCtrlScrollBarColors::kHorizontalBorders;
    const bool leading = m_colors.IsSet(borders);
    const bool top = m_colors.IsSet(borders + 1);
    const bool trailing = m_colors.IsSet(borders + 2);
    const bool bottom = m_colors.IsSet(borders + 3);
    if (!leading && !trailing) {
        r.left += 1;
        r.right -= 1;
    } else {
        if (m_rightToLeft ? trailing : leading)
            r.left += 1;
        if (m_rightToLeft ? leading : trailing)
            r.right -= 1;
    }
    if (!top && !bottom) {
        r.top += 1;
    } else {
        if (top)
            r.top += 1;
        if (bottom)
            r.bottom -= 1;
    }

    const int side = vertical ? r.Width() : r.Height();
    m_parts[kFirstArrow] = CRect(r.left, r.top, r.left + side, r.top + side);
    m_parts[kSecondArrow] = vertical ? CRect(r.left, r.bottom - side, r.left + side, r.bottom)
                                     : CRect(r.right - side, r.top, r.right, r.top + side);
    const CRect& first = m_parts[kFirstArrow];
    const CRect& second = m_parts[kSecondArrow];
    m_parts[kTrack] = vertical ? CRect(r.left, first.bottom + 1, r.right, second.top - 1)
                               : CRect(first.right + 1, r.top, second.left - 1, r.bottom);
    LayOutThumb();
}

void CCtrlScrollBar::LayOutThumb()
{
    const CRect& track = m_parts[kTrack];
    if (m_minimum >= m_maximum || m_position < m_minimum || m_position > m_maximum) {
        m_parts[kThumb] = m_parts[kFirstPage] = m_parts[kSecondPage] = kAbsentPart;
        return;
    }
    const bool vertical = IsVertical();
    const int trackStart = Start(track);
    const int trackEnd = End(track);
    const std::int64_t length = trackEnd - trackStart;
    const std::int64_t positions = std::int64_t{m_maximum} - m_minimum + 1;
    const int thumbLength = std::max<int>(kMinThumbLength, static_cast<int>(m_page * length / positions));
    // A page that reaches past the range leaves the thumb nowhere to move: it stands at the start.
    const std::int64_t extent = ScrollExtent(m_minimum, m_maximum, m_page);
    std::int64_t offset = 0;
    if (extent > 0 && length > thumbLength) {
        const std::int64_t numerator = (std::int64_t{m_position} - m_minimum) * (length - thumbLength);
        offset = (numerator + extent - 1) / extent;
    }
    int start = static_cast<int>(std::min<std::int64_t>(trackStart + offset, trackEnd - kMinThumbLength));
    start = std::max(start, trackStart);
    const int end = std::min(std::max(start + thumbLength, start + kMinThumbLength), trackEnd);

    CRect thumb = vertical ? CRect(track.left + 1, start, track.right, end) : CRect(start, track.top, end, track.bottom);
    if (MirroredThumb()) {
        thumb.left = track.left + track.right - end;
        thumb.right = track.left + track.right - start;
    }
    m_parts[kThumb] = thumb;
    const CRect& first = m_parts[kFirstArrow];
    const CRect& second = m_parts[kSecondArrow];
    if (vertical) {
        m_parts[kFirstPage] = CRect(track.left, first.bottom, track.right, thumb.top);
        m_parts[kSecondPage] = CRect(track.left, thumb.bottom, track.right, second.top);
    } else if (MirroredThumb()) {
        // The thumb runs from the right: the first page area lies after it.
        m_parts[kFirstPage] = CRect(thumb.right, track.top, second.left, track.bottom);
        m_parts[kSecondPage] = CRect(first.right, track.top, thumb.left, track.bottom);
    } else {
        m_parts[kFirstPage] = CRect(first.right, track.top, thumb.left, track.bottom);
        m_parts[kSecondPage] = CRect(thumb.right, track.top, second.left, track.bottom);
    }
}

BOOL CCtrlScrollBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlScrollBar::OnNcPaint()
{
}

void CCtrlScrollBar::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(m_hWnd, true, &paint, client, 0);
    Paint(dc);
}

void CCtrlScrollBar::Paint(CGrfxDC& dc)
{
    using Colors = CCtrlScrollBarColors;
    const bool vertical = IsVertical();
    CRect client;
    GetClientRect(&client);
    CDC* const target = dc.m_pDC;
    const COLORREF from = m_colors.Rgb(Colors::kBackgroundStart);
    const COLORREF to = m_colors.Rgb(Colors::kBackgroundEnd);
    if (!vertical)
        FillGradientRect(target, client.left, client.top, client.right, client.bottom, to, from, GRADIENT_BOTTOM_TO_TOP);
    else
        FillGradientRect(target, client.left, client.top, client.right, client.bottom, from, to,
            m_leftSide ? GRADIENT_LEFT_TO_RIGHT : GRADIENT_RIGHT_TO_LEFT);

    CRect lined = client;
    const int cornerWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    if (!vertical && m_rightCorner) {
        FillGradientTriangles(target, client.right - cornerWidth, client.top, client.right, client.bottom, from, to, true);
        lined.right -= cornerWidth;
    } else if (!vertical && m_leftCorner) {
        FillGradientTriangles(target, client.left, client.top, client.left + cornerWidth, client.bottom, from, to, false);
        lined.left += cornerWidth;
    }
    LayOutParts(client);

    PaintArrow(dc, m_parts[kFirstArrow], true);
    PaintArrow(dc, m_parts[kSecondArrow], false);
    const CRect& thumb = m_parts[kThumb];
    if (thumb.left != -1 && !thumb.IsRectEmpty()) {
        CRect inside = thumb;
        inside.DeflateRect(1, 1);
        dc.FillRect(inside.left, inside.top, inside.right, inside.bottom, m_colors.Rgb(Colors::kThumb));
        if (m_hoverLevels[kThumb] > 0)
            PaintPartHighlight(dc, thumb, !vertical, m_hoverLevels[kThumb]);
    }
    PaintBorders(dc, lined);
}

void CCtrlScrollBar::PaintArrow(CGrfxDC& dc, const CRect& arrow, bool first)
{
    const bool vertical = IsVertical();
    const bool towardStart = first != MirroredThumb();
    const bool enabled = towardStart ? FirstArrowEnabled() : SecondArrowEnabled();
    const int level = m_hoverLevels[first ? kFirstArrow : kSecondArrow];
    const bool highlighted = enabled && level >= 1;
    CPoint at = arrow.TopLeft();
    if (highlighted) {
        PaintPartHighlight(dc, arrow, true, level);
        if (LeftButtonHeld())
            at.Offset(1, 1);
    }
    // Left, right, up, down; in black, grey and white.
    const int direction = (vertical ? 2 : 0) + (first ? 0 : 1);
    const int image = direction + (highlighted ? 8 : enabled ? 0 : 4);
    m_arrows.Draw(dc.m_pDC, image, at, ILD_TRANSPARENT);
}

void CCtrlScrollBar::PaintBorders(CGrfxDC& dc, const CRect& client)
{
    const int borders = IsVertical() ? CCtrlScrollBarColors::kVerticalBorders : CCtrlScrollBarColors::kHorizontalBorders;
    const int leadingX = m_rightToLeft ? client.right - 1 : client.left;
    const int trailingX = m_rightToLeft ? client.left : client.right - 1;
    if (m_colors.IsSet(borders))
        dc.FillRect(leadingX, client.top, leadingX + 1, client.bottom, m_colors.Rgb(borders));
    if (m_colors.IsSet(borders + 1))
        dc.FillRect(client.left, client.top, client.right, client.top + 1, m_colors.Rgb(borders + 1));
    if (m_colors.IsSet(borders + 2))
        dc.FillRect(trailingX, client.top, trailingX + 1, client.bottom, m_colors.Rgb(borders + 2));
    if (m_colors.IsSet(borders + 3) && !(IsVertical() && m_bothBars))
        dc.FillRect(client.left, client.bottom - 1, client.right, client.bottom, m_colors.Rgb(borders + 3));
}

int CCtrlScrollBar::ThumbPosition(CPoint point) const
{
    const CRect& track = m_parts[kTrack];
    const CRect& thumb = m_parts[kThumb];
    const bool vertical = IsVertical();
    const int trackLength = End(track) - Start(track);
    const int thumbLength = End(thumb) - Start(thumb);
    const std::int64_t extent = ScrollExtent(m_minimum, m_maximum, m_page);
    // A thumb that fills its track, or a page past the range, has no position but the first.
    if (thumb.left == -1 || trackLength <= thumbLength || extent <= 0)
        return m_minimum;
    double offset = 0;
    if (vertical)
        offset = std::min(point.y - m_grab.y - track.top, trackLength - thumbLength + 1);
    else if (m_rightToLeft)
        offset = track.right - point.x - m_grab.x + 1;
    else
        offset = point.x - m_grab.x - track.left;
    const double position = std::trunc(offset / (double(trackLength - thumbLength) / double(extent))) + m_minimum;
    return static_cast<int>(std::clamp(position, double(m_minimum), double(std::max(m_minimum, GetMaxPos()))));
}

void CCtrlScrollBar::DoScrollAction(int action)
{
    if (!m_target)
        return;
    const UINT message = IsVertical() ? WM_VSCROLL : WM_HSCROLL;
    WORD code = 0;
    switch (action) {
    case kThumbReleased:
    case kThumbDragged: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        m_trackPosition = ThumbPosition(cursor);
        ::SendMessage(m_target, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(m_trackPosition)), 0);
        return;
    }
    case kLineFirst:
    case kLineSecond: code = (action == kLineFirst) != MirroredThumb() ? SB_LINEUP : SB_LINEDOWN; break;
    default: code = (action == kPageFirst) != MirroredThumb() ? SB_PAGEUP : SB_PAGEDOWN; break;
    }
    ::SendMessage(m_target, message, code, 0);
}

void CCtrlScrollBar::CaptureMouse()
{
    if (::GetCapture() != m_hWnd && !m_captureRemembered) {
        m_capturedBefore = ::GetCapture();
        m_cursorBefore = ::GetCursor();
        m_captureRemembered = true;
    }
    SetCapture();
}

void CCtrlScrollBar::ReleaseMouse()
{
    if (::GetCapture() != m_hWnd)
        return;
    const HWND before = m_capturedBefore;
    const HCURSOR cursor = m_cursorBefore;
    m_captureRemembered = false;
    m_capturedBefore = nullptr;
    m_cursorBefore = nullptr;
    if (before && ::IsWindow(before)) {
        ::SetCapture(before);
        ::SetCursor(cursor);
    } else {
        ::ReleaseCapture();
    }
}

void CCtrlScrollBar::UpdateCursor() const
{
    if (m_dragging)
        ::SetCursor(ScrollDragCursor());
    else if (m_hoveredPart == kThumb)
        ::SetCursor(ScrollThumbCursor());
    else
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

void CCtrlScrollBar::FadeIn(int part)
{
    if (g_pFadeThread)
        g_pFadeThread->StartFade(m_hWnd, static_cast<DWORD>(part), false, kPartFullHover, kPartFullHover, kPartFadeStep);
    else
        m_hoverLevels[part] = kPartFullHover;
}

void CCtrlScrollBar::FadeOut(int part)
{
    if (g_pFadeThread)
        g_pFadeThread->StartFade(m_hWnd, static_cast<DWORD>(part), true, 0, kPartFullHover, kPartFadeStep);
    else
        m_hoverLevels[part] = 0;
}

void CCtrlScrollBar::Repaint()
{
    Invalidate(FALSE);
    UpdateWindow();
}

void CCtrlScrollBar::StartPress(int part, CPoint point)
{
    if (part == kNoPart)
        return;
    Repaint();
    m_pressed = true;
    if (part == kThumb) {
        const CRect& thumb = m_parts[kThumb];
        m_grab = CPoint(MirroredThumb() ? thumb.right - point.x : point.x - thumb.left, point.y - thumb.top);
        m_dragging = true;
        CaptureMouse();
        UpdateCursor();
        DoScrollAction(kThumbDragged);
        return;
    }
    const int action = part - kFirstArrow;
    DoScrollAction(action);
    SetTimer(kFirstDelayTimer + action, kFirstRepeatDelay, nullptr);
}

// The button is down by the time its press arrives, which HitTest takes for a press elsewhere.
void CCtrlScrollBar::OnLButtonDown(UINT, CPoint point)
{
    StartPress(PartAt(point.x, point.y), point);
}

void CCtrlScrollBar::OnLButtonDblClk(UINT, CPoint point)
{
    StartPress(PartAt(point.x, point.y), point);
}

void CCtrlScrollBar::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_pressed) {
        OnMouseMove(flags, point);
        return;
    }
    m_pressed = false;
    const int part = HitTest(point.x, point.y);
    if (m_dragging) {
        m_dragging = false;
        UpdateCursor();
        DoScrollAction(kThumbReleased);
        if (part != kThumb) {
            FadeOut(kThumb);
            m_hoveredPart = part;
        }
    }
    Repaint();
    for (UINT_PTR timer = kFirstRepeatTimer; timer < kFirstRepeatTimer + 4; ++timer)
        KillTimer(timer);
}

void CCtrlScrollBar::OnMouseMove(UINT, CPoint point)
{
    Default();
    const int part = HitTest(point.x, point.y);
    if (!m_dragging) {
        if (part != kNoPart && ::GetCapture() != m_hWnd)
            CaptureMouse();
        else if (part == kNoPart && ::GetCapture() == m_hWnd)
            ReleaseMouse();
    }
    const int previous = m_hoveredPart;
    m_hoveredPart = part;
    if (part != kNoPart || part != previous || m_dragging) {
        UpdateCursor();
        if (m_dragging)
            DoScrollAction(kThumbDragged);
        Invalidate(FALSE);
    }
    UpdateWindow();
    if (!m_dragging && part != previous) {
        if (previous != kNoPart)
            FadeOut(previous);
        if (part != kNoPart)
            FadeIn(part);
    }
}

void CCtrlScrollBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    Invalidate(FALSE);
}

void CCtrlScrollBar::OnWindowPosChanging(WINDOWPOS* position)
{
    position->hwndInsertAfter = HWND_TOP;
    CWnd::OnWindowPosChanging(position);
}

void CCtrlScrollBar::OnTimer(UINT_PTR id)
{
    if (id < kFirstDelayTimer || id >= kFirstRepeatTimer + 4) {
        CWnd::OnTimer(id);
        return;
    }
    const bool first = id < kFirstRepeatTimer;
    const int action = static_cast<int>(id - (first ? kFirstDelayTimer : kFirstRepeatTimer));
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const bool still = m_parts[kFirstArrow + action].PtInRect(cursor) && LeftButtonHeld();
    if (!still) {
        KillTimer(id);
        return;
    }
    DoScrollAction(action);
    Repaint();
    if (first) {
        KillTimer(id);
        SetTimer(kFirstRepeatTimer + action, kRepeatInterval, nullptr);
    }
}

BOOL CCtrlScrollBar::OnSetCursor(CWnd*, UINT, UINT)
{
    UpdateCursor();
    return TRUE;
}

LRESULT CCtrlScrollBar::OnFadeStep(WPARAM part, LPARAM level)
{
    if (part < m_hoverLevels.size())
        m_hoverLevels[part] = static_cast<int>(level);
    Repaint();
    return 0;
}
