#include "platform/ui/ScrollBarTracking.h"

#include "platform/ui/FocusAndCapture.h"
#include "platform/ui/HitTest.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/Painting.h"
#include "platform/ui/PostMessage.h"
#include "platform/ui/ScrollBars.h"
#include "platform/ui/SendMessage.h"
#include "platform/ui/Timers.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowState.h"
#include "platform/ui/WindowTable.h"

#include <optional>

namespace {

constexpr UINT_PTR kRepeatTimer = 0xFFFA;
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 70;

// A press being held on one of a window's bars.
struct BarPress {
    HWND window;
    bool vertical;
    ScrollBarPart part;
    // The mouse, in the bar's own layout, as it was last seen.
    POINT mouse;
    bool over = true;
};

// The press that the repeat timer of the calling thread serves.
thread_local BarPress* t_press = nullptr;

// The bar in its own layout.
std::optional<RECT> BarIn(const ScrollBarFrame& frame, bool vertical)
{
    const std::optional<RECT>& strip = vertical ? frame.vertical : frame.horizontal;
    if (strip && frame.mirrored && !vertical)
        return MirroredIn(frame.width, *strip);
    return strip;
}

const ScrollBarState* StateIn(const ScrollBarFrame& frame, bool vertical)
{
    return vertical ? &frame.verticalState : &frame.horizontalState;
}

// The mouse, from the screen into the bar's own layout.
POINT InBar(HWND window, bool vertical, POINT screen)
{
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
    SendMessage(press.window, press.vertical ? WM_VSCROLL : WM_HSCROLL,
        MAKEWPARAM(code, static_cast<WORD>(position)), 0);
}

// The part under the mouse now: a page area shrinks as the window moves its thumb towards the mouse.
ScrollBarPart PartUnderMouse(const BarPress& press)
{
    const auto frame = ScrollBarFrameOf(press.window);
    const auto bar = frame ? BarIn(*frame, press.vertical) : std::nullopt;
    if (!bar)
        return ScrollBarPart::None;
    return PartAt(PartsOf(*bar, press.vertical, *StateIn(*frame, press.vertical)), press.vertical, press.mouse);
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
            press.mouse = InBar(press.window, press.vertical, message.pt);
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

void RepaintFrame(HWND window)
{
    if (IsWindowVisible(window))
        PaintFrame(window);
}

void Repeating(BarPress& press)
{
    t_press = &press;
    RepaintFrame(press.window);
    SetSystemTimer(press.window, kRepeatTimer, kFirstRepeat, Repeat);
    Send(press, CodeOf(press.part));
    HoldUntilRelease(press, [&] {
        const bool over = PartUnderMouse(press) == press.part;
        if (over != press.over) {
            press.over = over;
            RepaintFrame(press.window);
        }
    });
    KillSystemTimer(press.window, kRepeatTimer);
    t_press = nullptr;
    RepaintFrame(press.window);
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
    const auto frame = ScrollBarFrameOf(window);
    const auto bar = frame ? BarIn(*frame, vertical) : std::nullopt;
    if (!bar)
        return;
    const ScrollBarState state = *StateIn(*frame, vertical);
    const ScrollBarParts parts = PartsOf(*bar, vertical, state);
    BarPress press{window, vertical, ScrollBarPart::None, InBar(window, vertical, screen)};
    press.part = PartAt(parts, vertical, press.mouse);
    const bool arrowDisabled = (press.part == ScrollBarPart::FirstArrow && (state.disabledArrows & ESB_DISABLE_LTUP))
        || (press.part == ScrollBarPart::SecondArrow && (state.disabledArrows & ESB_DISABLE_RTDN));
    if (press.part == ScrollBarPart::None || !state.Enabled() || arrowDisabled)
        return;
    SetCapture(window);
    if (press.part == ScrollBarPart::Thumb)
        Dragging(press, parts, state);
    else
        Repeating(press);
    if (GetCapture() == window)
        ReleaseCapture();
    Send(press, SB_ENDSCROLL);
}
