// The decorations of CGrfxDC: the hand-drawn circle mark, the percentage circle, the progress frame
// and the waves.

#include "graphics/GrfxDC.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxColors.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The box of the whole ellipse from which an arc is cut, as an origin and a size rather than
// edges.
struct ArcBox {
    int x;
    int y;
    int width;
    int height;
};

}  // namespace

// The stroke is two arcs of up to 220 degrees, both counterclockwise: the first from the upper
// right over the top and left to the bottom, the second from there up the right side and over the
// top. Percent is meant to lie between 0 and 100.
void CGrfxDC::DrawCircleMark(int left, int top, int right, int bottom, int percent, int thickness,
    Gdiplus::ARGB colour, Gdiplus::ARGB innerColour)
{
    if (!m_graphics)
        return;
    const int margin = thickness < 7 ? 2 : 5;
    const int drop = thickness <= 4 ? 6 : thickness <= 6 ? 8 : 15;
    right -= 2;
    bottom -= thickness > 2 ? 3 : 1;
    const int width = right - left;
    const int height = bottom - top;
    const ArcBox first{left + margin, top + margin, width - 2 * margin, height - 2 * margin};
    // Starts lower than the first box but ends at the same bottom, so the arcs join there and part
    // at the top. For 0, 0, 42, 43 and thickness 3 the boxes are 2, 2, 36, 36 and 2, 6, 36, 32,
    // both ending at 38.
    const ArcBox second{left + margin, top + drop, width - 2 * margin, height - drop - margin};

    const auto arc = [this](const ArcBox& box, Gdiplus::ARGB penColour, int penWidth, int start, int sweep) {
        Gdiplus::Pen pen(Gdiplus::Color(penColour), static_cast<Gdiplus::REAL>(penWidth));
        DrawArc(&pen, box.x, box.y, box.width, box.height, start, sweep);
    };
    // Ever thinner pens, each 2 degrees further from the stroke, in the colour and then inside it.
    const auto taper = [&](const ArcBox& box, int start, int direction) {
        const int thinnest = thickness < 3 ? thickness : 3;
        // Thickness 5 gives pens of 5, 4 and 3, each covering 2 degrees. Below 3 a single pen of
        // the full thickness is used.
        for (int penWidth = thickness, angle = start; penWidth >= thinnest; --penWidth, angle += 2 * direction)
            arc(box, colour, penWidth, angle, -2);
        if (thickness > 2) {
            // Pens two thinner at the same angles, 3, 2 and 1 for thickness 5, leave a rim of the
            // outer colour. They come after all the outer ones, which would otherwise paint over
            // them.
            for (int penWidth = thickness - 2, angle = start; penWidth >= 1; --penWidth, angle += 2 * direction)
                arc(box, innerColour, penWidth, angle, -2);
        }
    };

    if (percent > 0)
        taper(first, -48, 1);
    const auto stroke = [&](Gdiplus::ARGB penColour, int penWidth) {
        // Each half of the percentage drives one arc: 25 sweeps the first by 110 degrees, 75
        // sweeps it by the full 220 and the second by 110. The second starts at -269, one degree
        // inside the first one's end at -270, so no gap shows.
        arc(first, penColour, penWidth, -50, -440 * std::min(percent, 50) / 100);
        if (percent >= 50)
            arc(second, penColour, penWidth, -269, -220 * (2 * percent - 100) / 100);
    };
    // The whole stroke in the outer colour comes before the inner, so that the inner runs unbroken
    // through the joint of the arcs.
    stroke(colour, thickness + 1);
    if (thickness > 2)
        stroke(innerColour, thickness - 2);
    // Sits at -269 - 220 = -489, the end of a complete stroke, and so is drawn only then.
    if (percent >= 100)
        taper(second, -489, -1);
}

void CGrfxDC::DrawPercentCircle(int left, int top, int right, int bottom, int percent, Gdiplus::ARGB outlineColour,
    Gdiplus::ARGB backgroundColour, Gdiplus::ARGB fillColour)
{
    if (!m_graphics)
        return;
    Gdiplus::Pen pen{Gdiplus::Color(outlineColour)};
    Gdiplus::SolidBrush background{Gdiplus::Color(backgroundColour)};
    Gdiplus::SolidBrush fill{Gdiplus::Color(fillColour)};
    const int width = right - left;
    const int height = bottom - top;
    // A full circle is drawn as an ellipse, because the pen would outline a pie's radius at twelve
    // o'clock.
    if (percent >= 100) {
        DrawEllipse(&pen, &fill, left, top, width, height);
        return;
    }
    DrawEllipse(&pen, &background, left, top, width, height);
    // 3.6 degrees for each percent, multiplied before dividing and then truncated: 25 gives 90 and
    // 33 gives 118.
    if (percent > 0)
        DrawPie(&pen, &fill, left, top, width, height, -90, percent * 36 / 10);
}

void CGrfxDC::DrawProgressFrame(int left, int top, int right, int bottom, int percent, int thickness,
    Gdiplus::ARGB firstColour, Gdiplus::ARGB secondColour)
{
    const int width = right - left;
    const int height = bottom - top;
    if (!m_graphics || percent <= 0 || width < 2 || height < 2)
        return;
    // The size check above keeps the upper limit at 1 or more, as clamp needs. Thickness 8 in a
    // height of 10 gives radius 5.
    const int radius = std::clamp(thickness, 1, std::min(width, height) / 2);
    Gdiplus::GraphicsPath path;
    if (percent >= 100) {
        AddRoundRectPath(&path, left, top, width, height, radius);
    } else {
        // The pieces of the outline in drawing order: a line (from, to) or a corner's quarter arc
        // (its box's corner in from, its start angle in to.X).
        using gp = Gdiplus::PointF;
        const auto x0 = static_cast<Gdiplus::REAL>(left);
        const auto y0 = static_cast<Gdiplus::REAL>(top);
        const auto x1 = static_cast<Gdiplus::REAL>(right - 1);
        const auto y1 = static_cast<Gdiplus::REAL>(bottom - 1);
        const auto r = static_cast<Gdiplus::REAL>(radius);
        const Gdiplus::REAL d = 2 * r;
        struct Piece {
            bool arc;
            gp from;
            gp to;
        };
        // The top edge is split at its middle so that the outline starts and ends there. Each
        // piece begins where the one before it ends, which keeps a partial path in one stroke.
        const std::array<Piece, 9> pieces{{
            {false, gp((x0 + x1) / 2, y0), gp(x1 - r, y0)},
            {true, gp(x1 - d, y0), gp(270, 0)},
            {false, gp(x1, y0 + r), gp(x1, y1 - r)},
            {true, gp(x1 - d, y1 - d), gp(0, 0)},
            {false, gp(x1 - r, y1), gp(x0 + r, y1)},
            {true, gp(x0, y1 - d), gp(90, 0)},
            {false, gp(x0, y1 - r), gp(x0, y0 + r)},
            {true, gp(x0, y0), gp(180, 0)},
            {false, gp(x0 + r, y0), gp((x0 + x1) / 2, y0)},
        }};
        const Gdiplus::REAL quarter = 3.14159265F * r / 2;
        const auto lengthOf = [&](const Piece& piece) {
            // The lines are all level or upright, so the sum of the two differences is the length.
            return piece.arc ? quarter : std::abs(piece.to.X - piece.from.X) + std::abs(piece.to.Y - piece.from.Y);
        };
        Gdiplus::REAL total = 0;
        for (const Piece& piece : pieces)
            total += lengthOf(piece);
        // For a square of 101 and radius 10 the outline is 320 + 62.8 = 382.8 long. At 25 percent
        // 95.7 remain: the half top edge takes 40, the corner 15.7, and the last 40 reach halfway
        // down the right edge of 80.
        Gdiplus::REAL remaining = total * static_cast<Gdiplus::REAL>(percent) / 100;
        for (const Piece& piece : pieces) {
            const Gdiplus::REAL length = lengthOf(piece);
            // A line has no length when the corners meet, as at width 11 and radius 5; it counts
            // as whole instead of dividing by zero.
            const Gdiplus::REAL share = length > 0 ? std::min(remaining / length, 1.0F) : 1.0F;
            if (piece.arc)
                path.AddArc(piece.from.X, piece.from.Y, d, d, piece.to.X, 90 * share);
            else
                path.AddLine(piece.from.X, piece.from.Y, piece.from.X + (piece.to.X - piece.from.X) * share,
                    piece.from.Y + (piece.to.Y - piece.from.Y) * share);
            remaining -= length;
            if (remaining <= 0)
                break;
        }
    }
    Gdiplus::Pen frame{Gdiplus::Color(firstColour), static_cast<Gdiplus::REAL>(thickness)};
    Gdiplus::Pen middle{Gdiplus::Color(secondColour), static_cast<Gdiplus::REAL>(std::max(thickness / 3, 1))};
    // The wide pen goes first, or it would cover the middle one. No brush is given, since GDI+
    // would fill a partial outline across its open ends.
    DrawPath(&frame, nullptr, &path);
    DrawPath(&middle, nullptr, &path);
}

void CGrfxDC::DrawWave(
    int left, int /*top*/, int right, int bottom, int height, COLORREF colour, BYTE fillAlpha, BYTE edgeAlpha)
{
    if (!m_graphics)
        return;
    // The five places a curve passes across, mirrored as a whole in a right-to-left UI.
    std::array<int, 5> across{0, (left + right) / 4, (left + right) * 2 / 4, (left + right) * 3 / 4, right};
    if (g_bRightToLeft)
        std::reverse(across.begin(), across.end());
    // The side where the curves start, to which the bottom line of each figure runs back.
    const int bottomEnd = g_bRightToLeft ? right : left;

    struct Wave {
        int start;  // heights above the bottom
        int firstControl;
        int secondControl;
        int end;
        int firstAcross;  // of the two control points
        int secondAcross;
        Gdiplus::ARGB gradientTop;
        int gradientFrom;  // height above the bottom where the gradient starts
        Gdiplus::ARGB gradientBottom;
    };
    const Gdiplus::ARGB full = ArgbFromColorRef(colour, fillAlpha);
    // The same colour with no alpha, so that the gradients change only in opacity and not in hue.
    const Gdiplus::ARGB none = ArgbFromColorRef(colour, 0);
    // With a height of 40 the first wave starts at 0, is pulled toward 40 and 30 and ends at 10;
    // the third starts at 30, is pulled toward 5 and 15 and ends at 20. The first is densest at
    // the bottom, the others at the top.
    const Wave waves[] = {
        {0, height, 3 * height / 4, height / 4, 1, 3, 0, height, full},
        {height, height, height / 2, height, 1, 2, full, height, none},
        {3 * height / 4, height / 8, 3 * height / 8, height / 2, 2, 3, full, 3 * height / 4, none},
    };
    // On Wine the edge is opaque, the colour moved 80 percent toward the window colour, and
    // edgeAlpha is not used; elsewhere it is translucent white.
    const Gdiplus::Color edgeColour = RunningOnWine
        ? Gdiplus::Color(ArgbFromColorRef(BlendColor(colour, GetThemeColor(THEME_WINDOW), 80), 255))
        : Gdiplus::Color(edgeAlpha, 255, 255, 255);
    Gdiplus::Pen edge(edgeColour, 3);
    for (const Wave& wave : waves) {
        Gdiplus::GraphicsPath path;
        path.AddBezier(across[0], bottom - wave.start, across[wave.firstAcross], bottom - wave.firstControl,
            across[wave.secondAcross], bottom - wave.secondControl, across[4], bottom - wave.end);
        // Down to the bottom, back along it and up to the start makes the area under the curve.
        // The pen follows all of this, not just the curve.
        path.AddLine(across[4], bottom - wave.end, across[4], bottom);
        path.AddLine(across[4], bottom, bottomEnd, bottom);
        path.CloseFigure();
        // No control point lies above gradientFrom, so the curve does not either, and the fill
        // stays out of the part where GDI+ would repeat the gradient. The two points must differ,
        // so the height has to be above 0.
        Gdiplus::LinearGradientBrush brush(Gdiplus::Point{0, bottom - wave.gradientFrom}, Gdiplus::Point{0, bottom},
            Gdiplus::Color(wave.gradientTop), Gdiplus::Color(wave.gradientBottom));
        DrawPath(&edge, &brush, &path);
    }
}
