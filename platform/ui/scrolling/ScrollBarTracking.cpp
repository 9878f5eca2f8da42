#include "platform/ui/scrolling/ScrollBarTracking.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/WindowTree.h"

#include <optional>

namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFFA;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 70;

// A press being held on one of a window's bars, or on a scroll bar control.
struct BarPress {
    HWND window;
    bool vertical;
    // A control tells its parent, with its own handle; a window's bar tells the window.
    bool control;
    ScrollBarPart part;
    // The mouse, in the bar's own layout, as it was last seen.
    POINT mouse;
    bool over = true;
};

// The press that the repeat timer of the calling thread serves.
thread_local BarPress* t_press = nullptr;

// The bar in its own layout and its state.
struct PlacedBar {
    RECT bar;
    ScrollBarState state;
};

std::optional<PlacedBar> PlacedBarOf(HWND window, bool vertical, bool control)
{
    if (control) {
        const auto bar = ScrollBarControlOf(window);
        return bar ? std::optional(PlacedBar{bar->bar, bar->state}) : std::nullopt;
    }
    const auto frame = ScrollBarFrameOf(window);
    if (!frame)
        return std::nullopt;
    const std::optional<RECT>& strip = vertical ? frame->vertical : frame->horizontal;
    if (!strip)
        return std::nullopt;
    const ScrollBarState& state = vertical ? frame->verticalState : frame->horizontalState;
    return PlacedBar{frame->mirrored && !vertical ? MirroredIn(frame->width, *strip) : *strip, state};
}

// The mouse, from the screen into the bar's own layout.
POINT InBar(HWND window, bool vertical, bool control, POINT screen)
{
    if (control) {
        ScreenToClient(window, &screen);
        return screen;
    }
    RECT rect{};
    GetWindowRect(window, &rect);
    POINT point{screen.x - rect.left, screen.y - rect.top};
    const auto frame = ScrollBarFrameOf(window);
    if (frame && frame->mirrored && !vertical)
        point.x = frame->width - 1 - point.x;
    return point;
}

WORD CodeOf(ScrollBarPart part)
{
    switch (part) {
    case ScrollBarPart::FirstArrow: return SB_LINEUP;
    case ScrollBarPart::SecondArrow: return SB_LINEDOWN;
    case ScrollBarPart::FirstPage: return SB_PAGEUP;
    default: return SB_PAGEDOWN;
    }
}

void Send(const BarPress& press, WORD code, int position = 0)
{
    const HWND told = press.control ? GetParent(press.window) : press.window;
    const LPARAM from = press.control ? reinterpret_cast<LPARAM>(press.window) : 0;
    SendMessage(told, press.vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)), from);
}

// The part under the mouse now: a page area shrinks as the window moves its thumb towards the mouse.
ScrollBarPart PartUnderMouse(const BarPress& press)
{
    const auto placed = PlacedBarOf(press.window, press.vertical, press.control);
    if (!placed)
        return ScrollBarPart::None;
    return PartAt(PartsOf(placed->bar, press.vertical, placed->state), press.vertical, press.mouse);
}

void Repeat(HWND window, UINT, UINT_PTR, DWORD)
{
    if (!t_press || t_press->window != window)
        return;
    // The period counts from when the timer came due, not from when the window is done scrolling.
    SetSystemTimer(window, kRepeatTimer, kNextRepeat, Repeat);
    if (PartUnderMouse(*t_press) == t_press->part)
        Send(*t_press, CodeOf(t_press->part));
}

void SetTrackPosition(HWND window, bool vertical, int position)
{
    WindowTable::WithWindow(window, false, [&](Window& found) {
        ScrollBarState& state = vertical ? found.ScrollBars().vertical : found.ScrollBars().horizontal;
        state.trackPosition = state.Clamped(position);
        return true;
    });
}

// Takes the thread's messages until the left button comes up; each move of the mouse goes to the
// action. Whether the release ended it.
template <class Moved>
bool HoldUntilRelease(BarPress& press, Moved&& moved)
{
    for (;;) {
        MSG message;
        const BOOL got = GetMessage(&message, nullptr, 0, 0);
        if (got == FALSE) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (got < 0 || GetCapture() != press.window)
            return false;
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
            press.mouse = InBar(press.window, press.vertical, press.control, message.pt);
            moved();
            if (message.message == WM_LBUTTONUP)
                return true;
        } else if (!IsMouseOrKeyMessage(message.message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        if (GetCapture() != press.window)
            return false;
    }
}

void Repaint(const BarPress& press)
{
    if (!IsWindowVisible(press.window))
        return;
    if (!press.control) {
        PaintFrame(press.window);
        return;
    }
    InvalidateRect(press.window, nullptr, FALSE);
    UpdateWindow(press.window);
}

void Repeating(BarPress& press)
{
    t_press = &press;
    Repaint(press);
    SetSystemTimer(press.window, kRepeatTimer, kFirstRepeat, Repeat);
    Send(press, CodeOf(press.part));
    HoldUntilRelease(press, [&] {
        const bool over = PartUnderMouse(press) == press.part;
        if (over != press.over) {
            press.over = over;
            Repaint(press);
        }
    });
    KillSystemTimer(press.window, kRepeatTimer);
    t_press = nullptr;
    Repaint(press);
}

void Dragging(BarPress& press, const ScrollBarParts& parts, const ScrollBarState& state)
{
    const LONG grabbed = press.vertical ? press.mouse.y - parts.thumb.top : press.mouse.x - parts.thumb.left;
    int track = state.position;
    SetTrackPosition(press.window, press.vertical, track);
    const bool released = HoldUntilRelease(press, [&] {
        const int now = TrackedPosition(parts, press.vertical, state, (press.vertical ? press.mouse.y : press.mouse.x) - grabbed);
        if (now == track)
            return;
        track = now;
        SetTrackPosition(press.window, press.vertical, track);
        Send(press, SB_THUMBTRACK, track);
    });
    if (released)
        Send(press, SB_THUMBPOSITION, track);
}

void Track(BarPress& press)
{
    const auto placed = PlacedBarOf(press.window, press.vertical, press.control);
    if (!placed)
        return;
    const ScrollBarState& state = placed->state;
    const ScrollBarParts parts = PartsOf(placed->bar, press.vertical, state);
    press.part = PartAt(parts, press.vertical, press.mouse);
    const bool arrowDisabled = (press.part == ScrollBarPart::FirstArrow && (state.disabledArrows & ESB_DISABLE_LTUP))
        || (press.part == ScrollBarPart::SecondArrow && (state.disabledArrows & ESB_DISABLE_RTDN));
    if (press.part == ScrollBarPart::None || !state.Enabled() || arrowDisabled)
        return;
    SetCapture(press.window);
    if (press.part == ScrollBarPart::Thumb)
        Dragging(press, parts, state);
    else
        Repeating(press);
    if (GetCapture() == press.window)
        ReleaseCapture();
    Send(press, SB_ENDSCROLL);
}

}  // namespace

std::optional<HeldScrollBarPart> HeldScrollBarPartOf(HWND window)
{
    const bool arrow = t_press
        && (t_press->part == ScrollBarPart::FirstArrow || t_press->part == ScrollBarPart::SecondArrow);
    if (!arrow || t_press->window != window || !t_press->over)
        return std::nullopt;
    return HeldScrollBarPart{t_press->vertical, t_press->part};
}

void TrackScrollBar(HWND window, LRESULT hit, POINT screen)
{
    if (t_press || (hit != HTHSCROLL && hit != HTVSCROLL))
        return;
    const bool vertical = hit == HTVSCROLL;
    BarPress press{window, vertical, false, ScrollBarPart::None, InBar(window, vertical, false, screen)};
    Track(press);
}

void TrackScrollBarControl(HWND control, POINT screen)
{
    const auto bar = ScrollBarControlOf(control);
    if (t_press || !bar)
        return;
    BarPress press{control, bar->vertical, true, ScrollBarPart::None, InBar(control, bar->vertical, true, screen)};
    Track(press);
}
