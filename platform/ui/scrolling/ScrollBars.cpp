#include "platform/ui/scrolling/ScrollBars.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/win/ErrorCodes.h"

#include <cstddef>
#include <optional>

namespace {

struct ShownBars {
    bool horizontal;
    bool vertical;
    bool operator==(const ShownBars&) const = default;
};

ShownBars ShownBarsOf(const Window& window)
{
    return ShownBars{(window.Style() & WS_HSCROLL) && window.ScrollBars().horizontal.Shown(),
        (window.Style() & WS_VSCROLL) && window.ScrollBars().vertical.Shown()};
}

bool IsScrollBarControl(const Window& window)
{
    return window.Class() && window.Class()->Procedure() == &ScrollBarWindowProc;
}

// The bar of its record that SB_HORZ, SB_VERT or SB_BOTH name, or that a scroll bar control keeps
// its SB_CTL bar in; nothing for another bar.
std::optional<int> RecordBar(const Window& window, int bar)
{
    if (bar == SB_HORZ || bar == SB_VERT || bar == SB_BOTH)
        return bar;
    if (bar == SB_CTL && IsScrollBarControl(window))
        return (window.Style() & SBS_VERT) ? SB_VERT : SB_HORZ;
    return std::nullopt;
}

// The bar of SB_HORZ or SB_VERT; SB_BOTH reads the vertical one.
const ScrollBarState& ReadBar(const Window& window, int bar)
{
    return bar == SB_HORZ ? window.ScrollBars().horizontal : window.ScrollBars().vertical;
}

// A bar that came or went changes the frame; otherwise a bar that changed is drawn again when asked,
// a control's in its client area.
void ShowChange(HWND window, bool frameChanged, bool redraw, bool control)
{
    if (frameChanged)
        SetWindowPos(window, nullptr, 0, 0, 0, 0,
            SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else if (redraw && control)
        InvalidateRect(window, nullptr, FALSE);
    else if (redraw && IsWindowVisible(window))
        PaintFrame(window);
}

// Runs change on each bar named, under the table's lock, and then shows what changed. change answers
// its result, or nothing when it refuses, which leaves every bar as it was.
template <class Change>
std::optional<int> ChangeBars(HWND window, int bar, bool redraw, Change&& change)
{
    struct Outcome {
        int result;
        bool frameChanged;
        bool changed;
        bool control;
    };
    const auto outcome = WindowTable::WithWindow(window, std::optional<Outcome>(), [&](Window& found) {
        const auto named = RecordBar(found, bar);
        if (!named) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::optional<Outcome>();
        }
        const ShownBars before = ShownBarsOf(found);
        WindowScrollBars changed = found.ScrollBars();
        std::optional<int> result;
        if (*named != SB_VERT)
            result = change(changed.horizontal);
        if (*named != SB_HORZ && (*named == SB_VERT || result))
            result = change(changed.vertical);
        if (!result) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return std::optional<Outcome>();
        }
        const bool differs = changed != found.ScrollBars();
        found.ScrollBars() = changed;
        return std::optional(Outcome{*result, ShownBarsOf(found) != before, differs, bar == SB_CTL});
    });
    if (!outcome)
        return std::nullopt;
    ShowChange(window, outcome->frameChanged, redraw && outcome->changed, outcome->control);
    return outcome->result;
}

// The new position, or nothing for a range whose maximum is below its minimum.
std::optional<int> Apply(const SCROLLINFO& info, ScrollBarState& state)
{
    if (info.fMask & SIF_RANGE) {
        if (info.nMax < info.nMin)
            return std::nullopt;
        state.minimum = info.nMin;
        state.maximum = info.nMax;
        state.keptShown = (info.fMask & SIF_DISABLENOSCROLL) != 0 && !state.HasRange();
    }
    if (info.fMask & SIF_PAGE)
        state.page = info.nPage;
    if (info.fMask & SIF_POS)
        state.position = info.nPos;
    state.Clamp();
    return state.position;
}

}  // namespace

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw)
{
    if (!info || info->cbSize < offsetof(SCROLLINFO, nTrackPos)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return ChangeBars(window, bar, redraw, [&](ScrollBarState& state) { return Apply(*info, state); }).value_or(0);
}

BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info)
{
    if (!info || info->cbSize < offsetof(SCROLLINFO, nTrackPos)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto state = WindowTable::WithWindow(window, std::optional<ScrollBarState>(), [&](const Window& found) {
        const auto named = RecordBar(found, bar);
        if (!named)
            SetLastError(ERROR_INVALID_PARAMETER);
        return named ? std::optional(ReadBar(found, *named)) : std::nullopt;
    });
    if (!state)
        return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = state->minimum;
        info->nMax = state->maximum;
    }
    if (info->fMask & SIF_PAGE)
        info->nPage = state->page;
    if (info->fMask & SIF_POS)
        info->nPos = state->position;
    if ((info->fMask & SIF_TRACKPOS) && info->cbSize >= sizeof(SCROLLINFO))
        info->nTrackPos = state->trackPosition;
    return TRUE;
}

int SetScrollPos(HWND window, int bar, int position, BOOL redraw)
{
    return ChangeBars(window, bar, redraw, [&](ScrollBarState& state) -> std::optional<int> {
        const int previous = state.position;
        state.position = state.Clamped(position);
        return previous;
    }).value_or(0);
}

int GetScrollPos(HWND window, int bar)
{
    SCROLLINFO info{.fMask = SIF_POS};
    return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL redraw)
{
    const SCROLLINFO info{.fMask = SIF_RANGE, .nMin = minimum, .nMax = maximum};
    return ChangeBars(window, bar, redraw, [&](ScrollBarState& state) { return Apply(info, state); }).has_value();
}

BOOL GetScrollRange(HWND window, int bar, LPINT minimum, LPINT maximum)
{
    SCROLLINFO info{.fMask = SIF_RANGE};
    if (!minimum || !maximum || !GetScrollInfo(window, bar, &info)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *minimum = info.nMin;
    *maximum = info.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND window, int bar, BOOL show)
{
    if (bar == SB_CTL) {
        const bool control = WindowTable::WithWindow(window, false, [](const Window& found) { return IsScrollBarControl(found); });
        if (!control) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        ShowWindow(window, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    const auto done = ChangeBars(window, bar, false, [&](ScrollBarState& state) -> std::optional<int> {
        state.keptShown = show != FALSE;
        return 0;
    });
    if (!done)
        return FALSE;
    const DWORD bits = bar == SB_HORZ ? WS_HSCROLL : bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL | WS_VSCROLL;
    const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE));
    const DWORD wanted = show ? style | bits : style & ~bits;
    if (wanted != style) {
        SetWindowLongPtr(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
        ShowChange(window, true, false, false);
    }
    return TRUE;
}

BOOL EnableScrollBar(HWND window, int bar, UINT arrows)
{
    if (arrows > ESB_DISABLE_BOTH) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    bool changed = false;
    const auto done = ChangeBars(window, bar, true, [&](ScrollBarState& state) -> std::optional<int> {
        changed = changed || state.disabledArrows != arrows;
        state.disabledArrows = arrows;
        return 0;
    });
    return done && changed;
}
