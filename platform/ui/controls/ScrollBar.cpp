#include "platform/ui/controls/ScrollBar.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/scrolling/ScrollBarPainting.h"
#include "platform/ui/scrolling/ScrollBarTracking.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/ControlPaint.h"

namespace {

void Paint(HWND window)
{
    const ControlPaint paint(window);
    const auto bar = ScrollBarControlOf(window);
    if (!paint.Dc() || !bar)
        return;
    ScrollBarState state = bar->state;
    if (!IsWindowEnabled(window))
        state.disabledArrows = ESB_DISABLE_BOTH;
    const auto held = HeldScrollBarPartOf(window);
    PaintScrollBar(paint.Dc(), bar->bar, bar->vertical, state, held ? std::optional(held->part) : std::nullopt);
}

// The position before, when the new range moved it; else 0.
LRESULT SetRange(HWND window, int minimum, int maximum, bool redraw)
{
    const int before = GetScrollPos(window, SB_CTL);
    SetScrollRange(window, SB_CTL, minimum, maximum, redraw);
    return GetScrollPos(window, SB_CTL) != before ? before : 0;
}

}  // namespace

LRESULT ScrollBarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the bar fills its whole client area
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT screen{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ClientToScreen(window, &screen);
        TrackScrollBarControl(window, screen);
        return 0;
    }
    case WM_SIZE:
    case WM_ENABLE:
    case WM_STYLECHANGED: InvalidateRect(window, nullptr, FALSE); return 0;
    case SBM_SETPOS: return SetScrollPos(window, SB_CTL, static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case SBM_GETPOS: return GetScrollPos(window, SB_CTL);
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW:
        return SetRange(window, static_cast<int>(wParam), static_cast<int>(lParam), message == SBM_SETRANGEREDRAW);
    case SBM_GETRANGE:
        GetScrollRange(window, SB_CTL, reinterpret_cast<LPINT>(wParam), reinterpret_cast<LPINT>(lParam));
        return 0;
    case SBM_ENABLE_ARROWS: return EnableScrollBar(window, SB_CTL, static_cast<UINT>(wParam));
    case SBM_SETSCROLLINFO:
        return SetScrollInfo(window, SB_CTL, reinterpret_cast<LPCSCROLLINFO>(lParam), static_cast<BOOL>(wParam));
    case SBM_GETSCROLLINFO: return GetScrollInfo(window, SB_CTL, reinterpret_cast<LPSCROLLINFO>(lParam));
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}
