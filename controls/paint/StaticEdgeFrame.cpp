/*
 * Draws through a window DC, which reaches the non-client edge that a client DC would clip away.
 */
#include "controls/paint/StaticEdgeFrame.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"

void PaintStaticEdgeFrame(CWnd& window)
{
    if ((window.GetExStyle() & WS_EX_STATICEDGE) == 0)
        return;
    CWindowDC dc(&window);
    CRect bounds;
    window.GetWindowRect(&bounds);
    // A window DC starts at the window's own corner, so a window at 200 to 300 on the screen is
    // framed at 0 to 100.
    bounds.OffsetRect(-bounds.left, -bounds.top);
    CBrush line(GetThemeColor(THEME_LINE));
    dc.FrameRect(&bounds, &line);
}
