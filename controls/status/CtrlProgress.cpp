/*
 * Paints the common control's range and position as a themed gradient bar, all in one pass through
 * a memory DC, which is why erasing is turned off.
 */
#include "controls/status/CtrlProgress.h"

#include "controls/paint/GradientFills.h"
#include "controls/paint/StaticEdgeFrame.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxMemDC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

IMPLEMENT_DYNAMIC(CCtrlProgress, CProgressCtrl)

BEGIN_MESSAGE_MAP(CCtrlProgress, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCPAINT()
END_MESSAGE_MAP()

void CCtrlProgress::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxMemDC dc(&paint, &client);
    dc.FillSolidRect(&client, GetThemeColor(THEME_WINDOW));

    int lower = 0;
    int upper = 0;
    GetRange(lower, upper);
    const long long position = GetPos();
    const long long span = static_cast<long long>(upper) - lower;
    // An inverted range leaves just the background.
    if (span < 0)
        return;
    // The 64-bit product cannot overflow for large ranges, and an empty range gives no width. At
    // 50 of 0 to 200 in 190 pixels the bar is 50 * 190 / 200 = 47 wide.
    const int width = span > 0 ? static_cast<int>((position - lower) * client.Width() / span) : 0;
    const COLORREF start = GetThemeColor(THEME_ACCENT);
    // The added 1 keeps the divisor above zero for an empty range; at 100 of 0 to 100 the blend is
    // 10000 / 101 = 99.
    const COLORREF end = BlendColor(start, GetThemeColor(THEME_LINK), static_cast<int>(position * 100 / (span + 1)));
    if (g_bRightToLeft)
        FillGradientRect(&dc, client.right - width, client.top, client.right, client.bottom, start, end,
            GRADIENT_RIGHT_TO_LEFT);
    else
        FillGradientRect(&dc, client.left, client.top, client.left + width, client.bottom, start, end,
            GRADIENT_LEFT_TO_RIGHT);
}

BOOL CCtrlProgress::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CCtrlProgress::OnNcPaint()
{
    PaintStaticEdgeFrame(*this);
}
