#include "platform/ui/scrolling/ScrollBarPainting.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBarTracking.h"

#include <optional>

void PaintScrollBar(HDC dc, const RECT& bar, bool vertical, const ScrollBarState& state, std::optional<ScrollBarPart> held)
{
    const ScrollBarParts parts = PartsOf(bar, vertical, state);
    const bool enabled = state.Enabled();
    const auto arrow = [&](RECT rect, ScrollBarPart part, UINT kind, UINT disabledBy) {
        const bool inactive = !enabled || (state.disabledArrows & disabledBy) != 0;
        DrawFrameControl(
            dc, &rect, DFC_SCROLL, kind | (inactive ? DFCS_INACTIVE : 0) | (held == part ? DFCS_PUSHED : 0));
    };
    arrow(parts.firstArrow, ScrollBarPart::FirstArrow, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT, ESB_DISABLE_LTUP);
    arrow(parts.secondArrow, ScrollBarPart::SecondArrow, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT,
        ESB_DISABLE_RTDN);
    FillRect(dc, &parts.track, GetSysColorBrush(COLOR_SCROLLBAR));
    if (!IsRectEmpty(&parts.thumb))
        DrawButtonFace(dc, parts.thumb, false);
}

void PaintScrollBars(HWND window, HDC windowDc)
{
    const auto frame = ScrollBarFrameOf(window);
    if (!frame)
        return;
    // The context mirrors what it draws in a right-to-left window: each part is drawn at the mirror
    // of where it shows.
    const auto drawnAt = [&](const RECT& shown) { return frame->mirrored ? MirroredIn(frame->width, shown) : shown; };
    const auto held = HeldScrollBarPartOf(window);
    const auto heldOn = [&](bool vertical) {
        return held && held->vertical == vertical ? std::optional(held->part) : std::nullopt;
    };
    if (frame->vertical)
        PaintScrollBar(windowDc, drawnAt(*frame->vertical), true, frame->verticalState, heldOn(true));
    if (frame->horizontal)
        PaintScrollBar(windowDc, drawnAt(*frame->horizontal), false, frame->horizontalState, heldOn(false));
    if (frame->corner) {
        const RECT corner = drawnAt(*frame->corner);
        FillRect(windowDc, &corner, GetSysColorBrush(COLOR_BTNFACE));
    }
}
