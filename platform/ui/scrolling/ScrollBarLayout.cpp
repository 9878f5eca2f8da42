#include "platform/ui/scrolling/ScrollBarLayout.h"

#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/controls/ScrollBar.h"

#include <algorithm>
#include <cstdint>

namespace {

// Along the bar's length: its start and end, and the same of a rectangle inside it.
LONG Start(const RECT& rect, bool vertical)
{
    return vertical ? rect.top : rect.left;
}

LONG End(const RECT& rect, bool vertical)
{
    return vertical ? rect.bottom : rect.right;
}

RECT Span(const RECT& bar, bool vertical, LONG start, LONG end)
{
    return vertical ? RECT{bar.left, start, bar.right, end} : RECT{start, bar.top, end, bar.bottom};
}

// The thumb's length and its room to move in a track of the length.
struct ThumbRun {
    LONG length;
    LONG room;
};

std::optional<ThumbRun> ThumbRunOf(LONG track, bool vertical, const ScrollBarState& state)
{
    if (!state.HasRange())
        return std::nullopt;
    if (state.PageCoversRange())
        return ThumbRun{track, 0};
    const LONG smallest = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
    if (track < smallest)
        return std::nullopt;
    const std::int64_t positions = std::int64_t{state.maximum} - state.minimum + 1;
    const auto share = static_cast<LONG>(track * std::int64_t{std::max<UINT>(state.page, 1)} / positions);
    const LONG length = std::clamp(share, smallest, track);
    return ThumbRun{length, track - length};
}

}  // namespace

ScrollBarFrame LayOutScrollBars(const RECT& inside, DWORD style, DWORD exStyle, const WindowScrollBars& bars)
{
    ScrollBarFrame frame;
    frame.horizontalState = bars.horizontal;
    frame.verticalState = bars.vertical;
    const bool horizontal = (style & WS_HSCROLL) && bars.horizontal.Shown();
    const bool vertical = (style & WS_VSCROLL) && bars.vertical.Shown();
    const bool leftSide = (exStyle & (WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR)) != 0;
    const LONG height = std::min<LONG>(GetSystemMetrics(SM_CYHSCROLL), inside.bottom - inside.top);
    const LONG bottom = horizontal ? inside.bottom - height : inside.bottom;
    if (vertical) {
        const LONG width = std::min<LONG>(GetSystemMetrics(SM_CXVSCROLL), inside.right - inside.left);
        frame.vertical = leftSide ? RECT{inside.left, inside.top, inside.left + width, bottom}
                                  : RECT{inside.right - width, inside.top, inside.right, bottom};
    }
    if (horizontal) {
        frame.horizontal = RECT{inside.left, bottom, inside.right, inside.bottom};
        if (frame.vertical) {
            frame.corner = RECT{frame.vertical->left, bottom, frame.vertical->right, inside.bottom};
            if (leftSide)
                frame.horizontal->left = frame.corner->right;
            else
                frame.horizontal->right = frame.corner->left;
        }
    }
    return frame;
}

RECT BesideScrollBars(const RECT& inside, const ScrollBarFrame& frame)
{
    RECT client = inside;
    if (frame.vertical) {
        if (frame.vertical->left == inside.left)
            client.left = std::min(frame.vertical->right, client.right);
        else
            client.right = std::max(frame.vertical->left, client.left);
    }
    if (frame.horizontal)
        client.bottom = frame.horizontal->top;
    return client;
}

std::optional<ScrollBarFrame> ScrollBarFrameOf(HWND window)
{
    return WindowTable::WithWindow(window, std::optional<ScrollBarFrame>(), [](const Window& found) {
        const RECT& rect = found.Rect();
        const RECT whole{0, 0, rect.right - rect.left, rect.bottom - rect.top};
        ScrollBarFrame frame = LayOutScrollBars(InsideFrame(whole, found.Style(), found.ExStyle()), found.Style(),
            found.ExStyle(), found.ScrollBars());
        frame.mirrored = found.LaysOutRightToLeft();
        frame.width = whole.right;
        return std::optional(frame);
    });
}

std::optional<ControlScrollBar> ScrollBarControlOf(HWND control)
{
    RECT client{};
    if (!GetClientRect(control, &client))
        return std::nullopt;
    return WindowTable::WithWindow(control, std::optional<ControlScrollBar>(), [&](const Window& found) {
        const bool vertical = (found.Style() & SBS_VERT) != 0;
        const WindowScrollBars& bars = found.ScrollBars();
        return std::optional(ControlScrollBar{client, vertical, vertical ? bars.vertical : bars.horizontal});
    });
}

RECT MirroredIn(LONG width, const RECT& rect)
{
    return RECT{width - rect.right, rect.top, width - rect.left, rect.bottom};
}

ScrollBarParts PartsOf(const RECT& bar, bool vertical, const ScrollBarState& state)
{
    const LONG start = Start(bar, vertical);
    const LONG end = End(bar, vertical);
    const LONG arrow = std::min<LONG>(GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL), (end - start) / 2);
    ScrollBarParts parts{Span(bar, vertical, start, start + arrow), Span(bar, vertical, end - arrow, end),
        Span(bar, vertical, start + arrow, end - arrow), RECT{}};
    const LONG track = end - start - 2 * arrow;
    if (const auto run = ThumbRunOf(track, vertical, state)) {
        const std::int64_t positions = std::int64_t{state.Limit()} - state.minimum;
        const LONG offset = positions > 0
            ? static_cast<LONG>(run->room * (std::int64_t{state.position} - state.minimum) / positions)
            : 0;
        const LONG thumbStart = start + arrow + offset;
        parts.thumb = Span(bar, vertical, thumbStart, thumbStart + run->length);
    }
    return parts;
}

ScrollBarPart PartAt(const ScrollBarParts& parts, bool vertical, POINT point)
{
    if (PtInRect(&parts.firstArrow, point))
        return ScrollBarPart::FirstArrow;
    if (PtInRect(&parts.secondArrow, point))
        return ScrollBarPart::SecondArrow;
    if (!PtInRect(&parts.track, point))
        return ScrollBarPart::None;
    if (IsRectEmpty(&parts.thumb))
        return ScrollBarPart::None;
    if (PtInRect(&parts.thumb, point))
        return ScrollBarPart::Thumb;
    const LONG along = vertical ? point.y : point.x;
    return along < Start(parts.thumb, vertical) ? ScrollBarPart::FirstPage : ScrollBarPart::SecondPage;
}

int TrackedPosition(const ScrollBarParts& parts, bool vertical, const ScrollBarState& state, int thumbStart)
{
    const LONG room = (End(parts.track, vertical) - Start(parts.track, vertical))
        - (End(parts.thumb, vertical) - Start(parts.thumb, vertical));
    if (room <= 0)
        return state.minimum;
    const LONG offset = std::clamp<LONG>(thumbStart - Start(parts.track, vertical), 0, room);
    const std::int64_t positions = std::int64_t{state.Limit()} - state.minimum;
    return state.Clamped(static_cast<int>(state.minimum + (positions * offset + room / 2) / room));
}

std::optional<ScrollBarHit> ScrollBarAt(const ScrollBarFrame& frame, POINT inWindow)
{
    if (frame.vertical && PtInRect(&*frame.vertical, inWindow))
        return ScrollBarHit{true, *frame.vertical, inWindow};
    if (!frame.horizontal || !PtInRect(&*frame.horizontal, inWindow))
        return std::nullopt;
    if (!frame.mirrored)
        return ScrollBarHit{false, *frame.horizontal, inWindow};
    return ScrollBarHit{false, MirroredIn(frame.width, *frame.horizontal), POINT{frame.width - 1 - inWindow.x, inWindow.y}};
}
