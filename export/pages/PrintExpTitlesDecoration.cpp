#include "export/pages/PrintExpTitlesView.h"

#include "controls/paint/GradientFills.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxGradient.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/GdiObject.h"
#include "vocabulary/ProgramLanguage.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kStyleImages = 6;
constexpr int kCurveSteps = 24;
// The slant of style 3's shapes, in degrees from the vertical.
constexpr double kSlantDegrees = 30;
constexpr COLORREF kBandWhite = RGB(255, 255, 255);
constexpr COLORREF kBandBlack = RGB(0, 0, 0);

// Points of a band in band heights: across from its starting side, inward from its outer edge.
class BandPoints {
public:
    BandPoints(const CRect& band, bool top, bool fromRight) : m_band(band), m_top(top), m_fromRight(fromRight) {}

    double Height() const { return m_band.Height(); }
    double Width() const { return m_band.Width() / Height(); }
    POINT At(double across, double inward) const
    {
        const int dx = static_cast<int>(std::lround(across * Height()));
        const int dy = static_cast<int>(std::lround(inward * Height()));
        return {m_fromRight ? m_band.right - dx : m_band.left + dx, m_top ? m_band.top + dy : m_band.bottom - dy};
    }
    // The cubic curve from the first point to the last, without its first point.
    void AddCurve(std::vector<POINT>& points, std::array<std::pair<double, double>, 4> controls) const
    {
        for (int step = 1; step <= kCurveSteps; ++step) {
            const double t = static_cast<double>(step) / kCurveSteps;
            const double u = 1 - t;
            const double weights[] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
            double across = 0;
            double inward = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                across += weights[i] * controls[i].first;
                inward += weights[i] * controls[i].second;
            }
            points.push_back(At(across, inward));
        }
    }

private:
    CRect m_band;
    bool m_top;
    bool m_fromRight;
};

void FillShape(CDC* dc, const std::vector<POINT>& points, COLORREF colour)
{
    CBrush brush(colour);
    CPen pen(PS_NULL, 0, colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

}  // namespace

CPrintExpTitlesView::Colours CPrintExpTitlesView::GetColours(bool colour)
{
    if (!colour)
        return {RGB(0xE4, 0xE4, 0xE4), RGB(0xC0, 0xC0, 0xC0), RGB(0xB6, 0xB6, 0xB6), RGB(0xF2, 0xF2, 0xF2)};
    const COLORREF first = GetThemeColor(14);
    return {first, GetThemeColor(5), BlendColor(first, kBandBlack, 20), BlendColor(first, kBandWhite, 20)};
}

void CPrintExpTitlesView::FillMirroredGradient(CDC* dc, const CRect& strip, const Colours& colours)
{
    const int middle = strip.left + strip.Width() / 2;
    FillGradientRect(dc, strip.left, strip.top, middle, strip.bottom, colours.first, colours.second,
                     GRADIENT_LEFT_TO_RIGHT);
    FillGradientRect(dc, middle, strip.top, strip.right, strip.bottom, colours.second, colours.first,
                     GRADIENT_LEFT_TO_RIGHT);
}

void CPrintExpTitlesView::DrawDecoration(int layer, CDC* dc, const CRect& body, const CRect& page, int style,
                                         bool colour) const
{
    if (style == 0 || dc == nullptr)
        return;
    const bool top = layer == 1;
    const CRect band(page.left, top ? page.top : body.bottom, page.right, top ? body.top : page.bottom);
    if (band.IsRectEmpty())
        return;
    if (style == kStyleImages) {
        DrawImageFile(top, top ? m_headerImageFile : m_footerImageFile, dc, band);
        return;
    }
    dc->SaveDC();
    DrawBandShapes(dc, band, top, style, GetColours(colour));
    dc->RestoreDC(-1);
}

void CPrintExpTitlesView::DrawBandShapes(CDC* dc, const CRect& band, bool top, int style, const Colours& colours)
{
    const BandPoints at(band, top, g_bRightToLeft);
    const double width = at.Width();
    // The mirrored gradient inside a shape of the band.
    const auto gradientIn = [&](const std::vector<POINT>& shape) {
        CRgn region;
        region.CreatePolygonRgn(shape.data(), static_cast<int>(shape.size()), WINDING);
        dc->SaveDC();
        dc->SelectClipRgn(&region);
        FillMirroredGradient(dc, band, colours);
        dc->RestoreDC(-1);
    };
    const auto triangle = [&](double legs, COLORREF fill) { FillShape(dc, {at.At(0, 0), at.At(legs, 0), at.At(0, legs)}, fill); };

    switch (style) {
    case 1: {
        const int third = band.Height() / 3;
        FillMirroredGradient(dc, CRect(band.left, top ? band.top : band.bottom - third, band.right,
                                       top ? band.top + third : band.bottom), colours);
        triangle(0.9, kBandWhite);
        triangle(0.8, colours.second);
        triangle(0.6, colours.first);
        break;
    }
    case 2: {
        // Three waves, each deeper at the start and rising towards the far side.
        const double depths[][2] = {{1.0, 0.5}, {2.0 / 3, 1.0 / 3}, {0.5, 1.0 / 6}};
        const COLORREF fills[] = {colours.light, colours.first};
        for (std::size_t wave = 0; wave < 3; ++wave) {
            const double start = depths[wave][0];
            const double end = depths[wave][1];
            std::vector<POINT> shape{at.At(0, 0), at.At(width, 0), at.At(width, end)};
            at.AddCurve(shape, {{{width, end}, {width * 2 / 3, end / 2}, {width / 3, start}, {0, start}}});
            if (wave < 2)
                FillShape(dc, shape, fills[wave]);
            else
                gradientIn(shape);
        }
        break;
    }
    case 3: {
        const double slant = std::tan(kSlantDegrees * std::numbers::pi / 180);
        for (const double from : {0.2, 0.8})
            FillShape(dc, {at.At(from, 0), at.At(from + 0.4, 0), at.At(from + 0.4 + slant, 1), at.At(from + slant, 1)},
                      colours.second);
        std::vector<POINT> curve{at.At(1.5, 0), at.At(width, 0), at.At(width, 0.5)};
        at.AddCurve(curve, {{{width, 0.5}, {width * 2 / 3, 0.5}, {width / 2, 1.0 / 3}, {1.5, 0}}});
        gradientIn(curve);
        for (const double from : {0.0, 0.6})
            FillShape(dc, {at.At(from, 0), at.At(from + 0.2, 0), at.At(from + 0.2 + slant / 2, 0.5), at.At(from + slant / 2, 0.5)},
                      colours.first);
        break;
    }
    case 4: {
        std::vector<POINT> curve{at.At(0, 0), at.At(width, 0), at.At(width, 1.0 / 3)};
        at.AddCurve(curve, {{{width, 1.0 / 3}, {width / 2, 0.5}, {width / 2, 1}, {0, 2.0 / 3}}});
        gradientIn(curve);
        std::vector<POINT> ribbon{at.At(0, 2.0 / 3)};
        at.AddCurve(ribbon, {{{0, 2.0 / 3}, {width / 2, 1}, {width / 2, 0.5}, {width, 1.0 / 3}}});
        at.AddCurve(ribbon, {{{width, 1.0 / 3}, {width / 2, 2.0 / 3}, {width / 2, 1}, {0, 0.8}}});
        FillShape(dc, ribbon, colours.dark);
        break;
    }
    case 5: {
        const double middle = width / 2;
        const struct {
            double from;
            double reach;
        } shapes[] = {{middle - 3.0 / 40, 0.8}, {middle - 1.0 / 40, 0.7}, {middle + 1.0 / 40, 0.8}};
        for (std::size_t i = 0; i < 3; ++i) {
            const double from = shapes[i].from;
            const double reach = shapes[i].reach;
            const std::vector<POINT> shape{at.At(from - reach, 0), at.At(from, 0), at.At(from + reach / 2, reach),
                                           at.At(from - reach / 2, reach)};
            if (i == 1)
                FillShape(dc, shape, colours.second);
            else
                gradientIn(shape);
        }
        break;
    }
    default: break;
    }
}
