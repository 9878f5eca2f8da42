/*
 * Both routines draw with Draw3dRect; the frame reuses the rectangle for its outer ring, then
 * swaps the two colours for the inner one.
 */
#include "controls/paint/EtchedFrame.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"

namespace {

constexpr COLORREF kEtchedLight = RGB(255, 255, 255);

}  // namespace

void DrawEtchedRect(CDC& dc, const CRect& rect)
{
    dc.Draw3dRect(&rect, GetThemeColor(THEME_FRAME), kEtchedLight);
}

void DrawEtchedFrame(CDC& dc, CRect frame)
{
    DrawEtchedRect(dc, frame);
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(&frame, kEtchedLight, GetThemeColor(THEME_FRAME));
}
