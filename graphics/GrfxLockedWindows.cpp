#include "graphics/GrfxLockedWindows.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxSetRedraw.h"
#include "platform/gdi/Blits.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowTree.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

int LockedWindowIndicatorHalfSize(int fontSizePercent)
{
    const int half = std::max(0, (fontSizePercent - 100) / 5) + 14;
    return half % 2 != 0 ? half + 1 : half;
}

void PaintLockedWindowProgress(HWND window, int percent, bool falling)
{
    const HWND parent = GetParent(window);
    if (!parent)
        return;
    RECT place{};
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    const int x = (place.left + place.right) / 2;
    const int y = (place.top + place.bottom) / 2;
    const int half = LockedWindowIndicatorHalfSize(g_nFontSizePercent);
    const CRect square(x - half, y - half, x + half - 1, y + half - 1);

    CDC screen;
    if (!screen.Attach(GetDC(parent)))
        return;
    {
        CGrfxDC dc(parent, true, &screen, square, 0);
        dc.m_pDC->BitBlt(square.left, square.top, square.Width(), square.Height(), &screen, square.left, square.top,
            SRCCOPY);
        Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
        Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
        const COLORREF background = GetThemeColor(falling ? THEME_LINK : THEME_WINDOW);
        const COLORREF foreground = GetThemeColor(falling ? THEME_WINDOW : THEME_LINK);
        dc.DrawPercentCircle(square.left, square.top, square.right, square.bottom, falling ? 100 - percent : percent,
            ArgbFromColorRef(GetThemeColor(THEME_LINE), 255), ArgbFromColorRef(background, 255),
            ArgbFromColorRef(foreground, 255));
        dc.RestoreGraphics(previous);
    }
    ReleaseDC(parent, screen.Detach());
}

void SwitchLockedWindowRedraw(HWND window, bool on, bool redrawAll)
{
    SetWindowRedraw(window, on, redrawAll, false);
}
