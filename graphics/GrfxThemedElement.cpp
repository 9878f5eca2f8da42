// CGrfxDC::PaintThemedElement, the highlight that buttons, tabs, rows and links share.

#include "graphics/GrfxDC.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "platform/gdi/gdiplus/GdiplusMatrix.h"

#include <memory>
#include <optional>

namespace {

constexpr int kElementRadius = 5;

// The theme whose element colours a glossy element takes: the fill only picks one.
int GlossyPaletteTheme(const Gdiplus::ARGB* fill)
{
    if (!fill)
        return 0;
    // Alpha is masked off, so a fill matches by its red, green and blue alone, at any opacity.
    const Gdiplus::ARGB colour = *fill & 0x00FFFFFF;
    if (colour == (ArgbFromColorRef(GetThemeColor(THEME_TIP_BORDER), 0) & 0x00FFFFFF))
        return 4;
    if (colour == (ArgbFromColorRef(GetThemeColor(THEME_CLOSE_HOT), 0) & 0x00FFFFFF))
        return 8;
    return 0;
}

// A copy of the outline moved by the offset, drawn with the pen inside the triangle only.
void DrawLightEdge(Gdiplus::Graphics& graphics, const Gdiplus::GraphicsPath& outline, int offset,
    const Gdiplus::Pen& pen, const Gdiplus::Point (&triangle)[3])
{
    // The shift works on a clone because the caller still needs the outline in place for the
    // border and the glow.
    const std::unique_ptr<Gdiplus::GraphicsPath> moved(outline.Clone());
    if (!moved)
        return;
    const Gdiplus::Matrix shift(1, 0, 0, 1, static_cast<Gdiplus::REAL>(offset), static_cast<Gdiplus::REAL>(offset));
    moved->Transform(&shift);
    Gdiplus::GraphicsPath clip;
    clip.AddPolygon(triangle, 3);
    graphics.SetClip(&clip);
    graphics.DrawPath(&pen, moved.get());
    graphics.ResetClip();
}

}  // namespace

// Image style 1 gets one flat translucent fill; otherwise the element is built up in layers: two
// gradients, two light edges, the border, then a glow from the bottom. The level scales the
// opacity of each layer. It has to stay between 0 and 10, since the alpha is cut to a byte: 10
// gives 250, while 11 would give 275 and wrap to 19.
void CGrfxDC::PaintThemedElement(const Gdiplus::ARGB* /*border*/, const Gdiplus::ARGB* fill, Gdiplus::Rect rect,
    bool /*shadow*/, int /*type*/, bool vertical, bool /*soft*/, bool /*inverted*/, int level,
    Gdiplus::GraphicsPath* path)
{
    if (!m_graphics)
        return;
    const auto alpha = static_cast<BYTE>(level * 25);
    if (CurrentImageStyle == 1) {
        Gdiplus::SolidBrush brush(
            fill ? SetArgbAlpha(*fill, alpha) : ArgbFromColorRef(GetThemeColor(THEME_LINK), alpha));
        if (path)
            DrawPath(nullptr, &brush, path);
        else
            DrawRoundRect(nullptr, &brush, rect.X, rect.Y, rect.Width, rect.Height,
                kElementRadius);
        return;
    }

    Gdiplus::Graphics& graphics = *m_graphics;
    std::optional<Gdiplus::Matrix> found;
    if (!vertical) {
        found.emplace();
        graphics.GetTransform(&*found);
        // Turned and moved to the rect before any transform in force, so that a mirrored context
        // mirrors the element where it stands.
        Gdiplus::Matrix turn;
        // Local x now runs up the screen and local y to the right, so the top-to-bottom shading
        // below becomes left-to-right. A rect at 10, 20 of 100 by 30 becomes 0, 0 of 30 by 100,
        // its origin landing on 10, 50. A path passed in with vertical false is read in these
        // turned coordinates too.
        turn.Translate(static_cast<Gdiplus::REAL>(rect.X), static_cast<Gdiplus::REAL>(rect.Y + rect.Height));
        turn.Rotate(-90, Gdiplus::MatrixOrderPrepend);
        graphics.MultiplyTransform(&turn, Gdiplus::MatrixOrderPrepend);
        rect = Gdiplus::Rect{0, 0, rect.Height, rect.Width};
    }
    const int left = rect.X;
    const int top = rect.Y;
    const int right = rect.X + rect.Width - 1;
    const int bottom = rect.Y + rect.Height - 1;
    Gdiplus::GraphicsPath roundRect;
    if (!path) {
        // One pixel less each way, because a pen draws on the far edges of a path and would
        // otherwise fall outside the rect.
        AddRoundRectPath(&roundRect, rect.X, rect.Y, rect.Width - 1, rect.Height - 1, kElementRadius);
        path = &roundRect;
    }
    const int theme = GlossyPaletteTheme(fill);
    const auto colour = [theme](int slot, int slotAlpha) {
        return Gdiplus::Color(ArgbFromColorRef(GetThemeColor(slot, theme), static_cast<BYTE>(slotAlpha)));
    };
    // The seam between the gradients lies six pixels below the centre: with top 0 and bottom 40 it
    // is at 26.
    const int middle = top + 6 + (bottom - top) / 2;

    // A gradient brush starts over beyond its end points, so both brushes reach a pixel past their
    // clip; otherwise a row of the starting colour could show at the seam or the bottom.
    const Gdiplus::LinearGradientBrush upper(Gdiplus::Point{0, top}, Gdiplus::Point{0, middle + 1},
        colour(THEME_ELEMENT_1, alpha), colour(THEME_ELEMENT_2, alpha));
    graphics.SetClip(Gdiplus::Rect{left, top, right - left, middle - top});
    graphics.FillPath(&upper, path);
    graphics.ResetClip();
    const Gdiplus::LinearGradientBrush lower(Gdiplus::Point{0, middle - 1}, Gdiplus::Point{0, bottom + 1},
        colour(THEME_ELEMENT_3, alpha), colour(THEME_ELEMENT_4, alpha));
    graphics.SetClip(Gdiplus::Rect{left, middle, right - left, bottom - middle});
    graphics.FillPath(&lower, path);
    graphics.ResetClip();

    const Gdiplus::Pen upperLight(Gdiplus::Color(static_cast<BYTE>(10 * level), 255, 255, 255));
    // Moved one pixel down and right, the outline shows just inside the top and left edges; the
    // triangle hides its other half.
    DrawLightEdge(graphics, *path, 1, upperLight, {{left, top}, {left, bottom}, {right, top}});
    const Gdiplus::Pen lowerLight(Gdiplus::Color(static_cast<BYTE>(7 * level), 255, 255, 255));
    DrawLightEdge(graphics, *path, -1, lowerLight, {{left, bottom}, {right, bottom}, {right, top}});
    // Drawn after the light edges, so that the border covers them where they meet.
    const Gdiplus::Pen borderPen(colour(THEME_ELEMENT_5, alpha));
    graphics.DrawPath(&borderPen, path);

    // The glow's ellipse is centred on the bottom edge and as high as the element, so its lower
    // half would spill out without this clip.
    graphics.SetClip(path);
    Gdiplus::GraphicsPath glow;
    glow.AddEllipse(left, bottom - (bottom - top) / 2, right - left, bottom - top);
    Gdiplus::PathGradientBrush glowBrush(&glow);
    glowBrush.SetCenterPoint(Gdiplus::Point{(right - left) / 2 + left, bottom});
    glowBrush.SetCenterColor(colour(THEME_ELEMENT_6, alpha));
    // The glow keeps its colour and only loses opacity outwards: at level 10 from 250 at the
    // centre to 20 at the rim.
    const Gdiplus::Color rim = colour(THEME_ELEMENT_6, 2 * level);
    INT rims = 1;
    glowBrush.SetSurroundColors(&rim, &rims);
    graphics.FillPath(&glowBrush, &glow);
    graphics.ResetClip();

    if (found)
        graphics.SetTransform(&*found);
}
