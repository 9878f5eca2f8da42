/*
 * Draws the ellipse first and the curve over it, both with antialiased edges, so the pages hold
 * partly covered pixels as well as solid ones.
 */
#include "tests/support/gdi/SmoothedShapes.h"

#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusPath.h"

void DrawSmoothedShapes(HDC dc, const RECT& ellipse, const std::array<POINT, 4>& curve)
{
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // The first number is alpha: 160 of 255 lets about 37% of the page show through.
    const Gdiplus::SolidBrush translucent(Gdiplus::Color(160, 200, 0, 0));
    graphics.FillEllipse(&translucent, ellipse.left, ellipse.top, ellipse.right - ellipse.left,
                         ellipse.bottom - ellipse.top);
    Gdiplus::GraphicsPath wave;
    wave.AddBezier(curve[0].x, curve[0].y, curve[1].x, curve[1].y, curve[2].x, curve[2].y, curve[3].x, curve[3].y);
    // Adds the straight line from the curve's end back to its start.
    wave.CloseFigure();
    // Both points have y 0, so the colour changes along x alone.
    const Gdiplus::LinearGradientBrush gradient(Gdiplus::Point(curve[0].x, 0), Gdiplus::Point(curve[3].x, 0),
                                                Gdiplus::Color(255, 0, 0, 255), Gdiplus::Color(255, 0, 200, 0));
    graphics.FillPath(&gradient, &wave);
}
