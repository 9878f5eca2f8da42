/*
 * Draws curved arrows between cell ranges of a grid, and the same arrows in small as a thumbnail.
 * CGridArrows::Draw asks the grid for the current rectangles, stores them in the arrows and, when
 * the client area has changed, lets ComputeBends choose the side each one curves to. The thumbnail
 * works from what the last Draw stored, so it stays empty until Draw has run: LayoutThumbnail
 * turns those rectangles into boxes, which are painted beneath the arrows. Both ways end in
 * CGridArrow::BuildPath, which makes the outline and fills it.
 */
#include "grid/cell/GridArrows.h"

#include "controls/paint/GradientFills.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridBase.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/gdi/gdiplus/GdiplusRegion.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr int kMinimumThumbnailCell = 5;
constexpr int kBoxFrameSlot = 5;

// SizedFor reaches this cap at a length of 200 pixels; longer arrows get no thicker.
constexpr int kMaximumBodyWidth = 14;
constexpr double kQuarterTurn = std::numbers::pi / 2;

CPoint Centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// With y growing downwards, a positive angle turns clockwise on the screen: from 10, 10 a length
// of 5 at a quarter turn ends at 10, 15. The result is cut to whole pixels.
CPoint PolarPoint(CPoint from, double length, double angle)
{
    return CPoint(static_cast<int>(from.x + std::cos(angle) * length),
                  static_cast<int>(from.y + std::sin(angle) * length));
}

int PointDistance(CPoint p, CPoint q)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

double PointAngle(CPoint p, CPoint q)
{
    // Two equal points give an angle of 0, not an error, so arrows of no length count as pointing
    // right.
    return std::atan2(q.y - p.y, q.x - p.x);
}

int Degrees(double radians)
{
    return static_cast<int>(radians * 180 / std::numbers::pi);
}

// The direction from one centre to the other in whole degrees from 0 to 359, y growing downwards.
int Direction(const CRect& from, const CRect& to)
{
    // The arc tangent gives upward directions as negative angles: straight up is -90 and becomes
    // 270.
    const int degrees = Degrees(PointAngle(Centre(from), Centre(to)));
    return degrees < 0 ? degrees + 360 : degrees;
}

Gdiplus::Point GdipPoint(CPoint point)
{
    return Gdiplus::Point{point.x, point.y};
}

// Each channel the percent of the way toward the target, alpha kept.
Gdiplus::Color Blend(const Gdiplus::Color& colour, int target, int percent)
{
    // A channel of 200 taken 30 percent toward 0 becomes 140, and 50 percent toward 255 becomes
    // 227.
    const auto channel = [&](BYTE value) { return static_cast<BYTE>(value + (target - value) * percent / 100); };
    return Gdiplus::Color(colour.GetA(), channel(colour.GetR()), channel(colour.GetG()), channel(colour.GetB()));
}

// The shades of an arrow: red unless its start has a colour, whose hue it takes at full saturation.
struct CArrowShades {
    explicit CArrowShades(const CDataColorsList& fromColours)
    {
        CDataColors colours;
        fromColours.Flatten(colours);
        // The red shades set by the member initializers stand. With colours present, only the
        // first one counts.
        if (colours.IsEmpty())
            return;
        WORD hue = 0;
        WORD lightness = 0;
        WORD saturation = 0;
        RgbToHls(colours[0].GetRgb(), hue, lightness, saturation);
        // A grey has no hue to bring out, so its saturation stays 0 and the arrow stays grey
        // instead of taking an arbitrary colour.
        const COLORREF full = HlsToRgb(hue, lightness, saturation > 0 ? 255 : 0);
        light = Gdiplus::Color(GetRValue(full), GetGValue(full), GetBValue(full));
        dark = Blend(light, 0, 30);
        outline = Blend(light, 0, 50);
        highlight = Blend(light, 255, 50);
        // The same colour at alpha 0, so that the gleam fades out without shifting toward another
        // hue.
        fade = Gdiplus::Color(0, GetRValue(full), GetGValue(full), GetBValue(full));
    }

    Gdiplus::Color dark{255, 180, 0, 0};
    Gdiplus::Color light{255, 255, 64, 64};
    Gdiplus::Color outline{255, 120, 0, 0};
    Gdiplus::Color highlight{255, 255, 192, 192};
    Gdiplus::Color fade{0, 255, 57, 57};
};

// Whether an arrow in direction a, followed by one in direction b, curves to its set side. The quarter
// of a holds its upper bound (90 belongs to the first), the quarter of b its lower bound.
bool BendFor(int a, int b)
{
    const int quarterA = a <= 90 ? 0 : a <= 180 ? 1 : a <= 270 ? 2 : 3;
    // The number of quarters from a on to b, the added 4 keeping the remainder from going
    // negative. For differing directions the answer is true when the turn is clockwise by less
    // than half a circle: from 30 to 100 is one quarter on and true, to 200 is two quarters on and
    // true since 210 is not below 200, to 300 is three quarters on and false.
    switch ((b / 90 - quarterA + 4) % 4) {
    case 0:
        return a < b;
    case 1:
        return true;
    case 2:
        return (quarterA < 2 ? a + 180 : a - 180) >= b;
    default:
        return false;
    }
}

// The values must be sorted and contain the value; for one that is missing this would give the
// place of the next larger one.
int IndexOf(const std::vector<int>& values, int value)
{
    return static_cast<int>(std::ranges::lower_bound(values, value) - values.begin());
}

// Strips of the colour sets left to right, as equal as whole pixels allow, the first ones a pixel wider;
// white without colours. Each strip is framed with its right and bottom lines on its own edges.
void DrawBox(CGrfxDC& dc, const CRect& box, const CDataColorsList& colours)
{
    const COLORREF frame = GetThemeColor(kBoxFrameSlot);
    const int count = static_cast<int>(colours.GetCount());
    if (count == 0) {
        dc.FillRect(box.left, box.top, box.right, box.bottom, RGB(255, 255, 255));
        dc.DrawFrame(CRect(box.left, box.top, box.right + 1, box.bottom + 1), frame, 1);
        return;
    }
    int left = box.left;
    int index = 0;
    for (POSITION at = colours.GetHeadPosition(); at != nullptr; ++index) {
        const CDataColors& strip = colours.GetNext(at);
        // A box 10 pixels wide with three colour sets gets strips of 4, 3 and 3, so the last one
        // ends exactly on the box's right edge.
        const int right = left + box.Width() / count + (index < box.Width() % count ? 1 : 0);
        // A box with more colour sets than pixels gives the later strips no width, and they are
        // left out.
        if (right > left && box.Height() > 0) {
            FillGradientColors(dc.m_pDC, left, box.top, right, box.bottom, &strip, true);
            // The extra pixel puts this frame's right line on the column where the next strip
            // begins, so neighbours share one line instead of showing two.
            dc.DrawFrame(CRect(left, box.top, right + 1, box.bottom + 1), frame, 1);
        }
        left = right;
    }
}

}  // namespace

// Makes a copy and leaves the original as the template for the next arrow. A length of 100 gives a
// body width of 9, barbs of 12 and a head of 18; a length of 0 still gives 4, 2 and 3, so the head
// never vanishes.
CGridArrowStyle CGridArrowStyle::SizedFor(int length) const
{
    CGridArrowStyle sized = *this;
    sized.m_nBodyWidth = std::min(length / 20 + 4, kMaximumBodyWidth);
    sized.m_nBarbLength = 2 * (sized.m_nBodyWidth - 3);
    sized.m_nHeadLength = 3 * (sized.m_nBodyWidth - 3);
    return sized;
}

// Adds a closed outline to the path: a curve from the start to one corner of the head, out to the
// barb, to the tip, and back by the other barb and corner. With fill false it stops there and
// leaves the graphics untouched, which is how the shadow layers get their shape; with fill true it
// also paints the body, the gleam and the outline.
void CGridArrow::BuildPath(Gdiplus::GraphicsPath& path, Gdiplus::Graphics& graphics, CPoint start, int length,
                           double angle, const CGridArrowStyle& style, bool fill, int extra) const
{
    // The bend only flips this sign, which tilts the head and moves the curves to the other side
    // of the straight line. The side is relative to the arrow's direction, so two opposite arrows
    // with the same bend curve apart.
    const int side = m_bBend ? -1 : 1;
    const CPoint tip = PolarPoint(start, length, angle);
    // This direction leads from the tip to the base of the head, so the base lies behind the tip
    // only when the head angle is more than a quarter turn.
    const double head = angle + side * style.m_dHeadAngle;
    const CPoint base = PolarPoint(tip, style.m_nHeadLength, head);
    const CPoint corners[2] = {PolarPoint(base, style.m_nBodyWidth, head + kQuarterTurn),
                               PolarPoint(base, style.m_nBodyWidth, head - kQuarterTurn)};
    // The body's sides bulge by a share of their length, as far as the head's angle asks.
    const double bulge = std::tan(360 - 2 * style.m_dHeadAngle * 180 / std::numbers::pi);
    CPoint controls[2][2];
    for (int k = 0; k < 2; ++k) {
        const int distance = PointDistance(start, corners[k]);
        const double direction = PointAngle(start, corners[k]);
        // Both curves are pushed to the same side, so the body bends as a whole. The extra pixels
        // of a shadow layer act here only: start, head and barbs stay where they are in every
        // layer.
        const int offset = static_cast<int>(distance / -4 * bulge + extra);
        controls[k][0] = PolarPoint(PolarPoint(start, distance / 4, direction), offset, direction + side * kQuarterTurn);
        controls[k][1] =
            PolarPoint(PolarPoint(start, 3 * distance / 4, direction), offset, direction + side * kQuarterTurn);
    }
    const CPoint barbs[2] = {PolarPoint(corners[0], style.m_nBarbLength, head + style.m_dBarbAngle),
                             PolarPoint(corners[1], style.m_nBarbLength, head - style.m_dBarbAngle)};
    path.AddBezier(GdipPoint(start), GdipPoint(controls[0][0]), GdipPoint(controls[0][1]), GdipPoint(corners[0]));
    path.AddLine(GdipPoint(corners[0]), GdipPoint(barbs[0]));
    path.AddLine(GdipPoint(barbs[0]), GdipPoint(tip));
    path.AddLine(GdipPoint(tip), GdipPoint(barbs[1]));
    path.AddLine(GdipPoint(barbs[1]), GdipPoint(corners[1]));
    // This curve runs back from the head to the start, so its control points go in reverse order;
    // in the order of the first curve it would cross itself.
    path.AddBezier(GdipPoint(corners[1]), GdipPoint(controls[1][1]), GdipPoint(controls[1][0]), GdipPoint(start));
    if (!fill)
        return;

    const CArrowShades shades(m_fromColours);
    Gdiplus::Rect bounds;
    path.GetBounds(&bounds);
    // The gradient follows the arrow, dark at the start and light toward the tip.
    const Gdiplus::LinearGradientBrush body(bounds, shades.dark, shades.light,
                                            static_cast<Gdiplus::REAL>(Degrees(angle)));
    graphics.FillPath(&body, &path);
    // A gleam on the head: the triangle of the tip and its barbs, inside a circle around the tip.
    Gdiplus::GraphicsPath gleam;
    Gdiplus::Point triangle[3] = {GdipPoint(tip), {}, {}};
    for (int k = 0; k < 2; ++k)
        triangle[k + 1] = GdipPoint(PolarPoint(tip, PointDistance(tip, barbs[k]), PointAngle(tip, barbs[k])));
    gleam.AddPolygon(triangle, 3);
    Gdiplus::Region region(&gleam);
    // The distance from tip to barb is used as the diameter, so the gleam reaches only halfway
    // along the head's edges.
    const int diameter = PointDistance(tip, barbs[0]);
    Gdiplus::GraphicsPath circle;
    circle.AddEllipse(tip.x - diameter / 2, tip.y - diameter / 2, diameter, diameter);
    region.Intersect(&circle);
    const Gdiplus::LinearGradientBrush shine(GdipPoint(tip), GdipPoint(base), shades.highlight, shades.fade);
    graphics.FillRegion(&shine, &region);
    // The outline comes last, so that neither the body nor the gleam covers its line.
    const Gdiplus::Pen pen(shades.outline, 1);
    graphics.DrawPath(&pen, &path);
}

// The shadow layers go down before the arrow itself. With four layers they are built for 4, 3 and
// 2 at alphas 10, 15 and 20, and where they overlap the darkness adds up; with one layer or none
// there is no shadow.
void CGridArrow::DrawFrom(Gdiplus::Graphics& graphics, CPoint start, int length, double angle,
                          const CGridArrowStyle& style) const
{
    if (style.m_bShadow) {
        // Wider layers first, each a little darker, for a soft edge.
        for (int layer = style.m_nShadowLayers, drawn = 0; layer >= 2; --layer, ++drawn) {
            Gdiplus::GraphicsPath shadow;
            BuildPath(shadow, graphics, start, length, angle, style, false, layer);
            const Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(10 + 5 * drawn), 0, 0, 0));
            graphics.FillPath(&brush, &shadow);
        }
    }
    Gdiplus::GraphicsPath path;
    BuildPath(path, graphics, start, length, angle, style, true, 0);
}

void CGridArrow::DrawBetween(Gdiplus::Graphics& graphics, CPoint from, CPoint to, const CGridArrowStyle& style) const
{
    DrawFrom(graphics, from, PointDistance(from, to), PointAngle(from, to), style);
}

void CGridArrow::DrawBetweenRects(Gdiplus::Graphics& graphics, const CRect& from, const CRect& to,
                                  const CGridArrowStyle& style) const
{
    DrawBetween(graphics, Centre(from), Centre(to), style);
}

CGridArrow::CGridArrow(const CGridCellRange& from, const CGridCellRange& to, const CDataColorsList& fromColours,
                       const CDataColorsList& toColours, bool fromHeader)
    : m_bFromHeader(fromHeader), m_from(from), m_to(to)
{
    m_fromColours.Copy(fromColours);
    m_toColours.Copy(toColours);
}

CGridArrow::CGridArrow(const CGridArrow& other)
{
    *this = other;
}

// The copy constructor relies on this as well, so a new field has to be added here or copied
// arrows silently lose it.
CGridArrow& CGridArrow::operator=(const CGridArrow& other)
{
    m_bBend = other.m_bBend;
    m_bFromHeader = other.m_bFromHeader;
    m_from = other.m_from;
    m_to = other.m_to;
    m_fromColours.Copy(other.m_fromColours);
    m_toColours.Copy(other.m_toColours);
    m_fromRect = other.m_fromRect;
    m_toRect = other.m_toRect;
    m_fromBox = other.m_fromBox;
    m_toBox = other.m_toBox;
    return *this;
}

CGridArrows& CGridArrows::operator=(const CGridArrows& other)
{
    // Without this test, assigning a list to itself would empty it in RemoveAll before it could be
    // copied.
    if (&other == this)
        return *this;
    m_pGrid = other.m_pGrid;
    m_bFillThumbnail = other.m_bFillThumbnail;
    m_thumbnailBackground = other.m_thumbnailBackground;
    m_lastClient = other.m_lastClient;
    m_lastThumbnail = other.m_lastThumbnail;
    m_arrows.RemoveAll();
    m_arrows.AddTail(&other.m_arrows);
    return *this;
}

// Refreshes every rectangle first and draws afterwards, since the bend of one arrow depends on the
// rectangles of the next. An empty clip means no clipping. False means there is no grid window,
// and then nothing stored has changed.
bool CGridArrows::Draw(CGrfxDC& dc, bool withExtra, const CRect& clip)
{
    if (!m_pGrid || !m_pGrid->GetSafeHwnd())
        return false;
    CRect client;
    m_pGrid->GetClientRect(&client);
    // Bends are worked out anew only when the client rectangle differs from that of the last
    // drawing; in between, the arrows keep their sides even if their cells have moved.
    const bool moved = client != m_lastClient;
    m_lastClient = client;
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        CGridArrow& arrow = m_arrows.GetNext(at);
        const CRect to = m_pGrid->GetRangeRect(arrow.m_to, withExtra);
        arrow.m_toRect = to;
        // An arrow without a start range gets a flat rectangle to start from: the lower edge of
        // the fixed rows above its target for a header arrow, otherwise the right edge of the
        // client area level with its target, so that it runs straight in.
        if (arrow.m_from.IsValid())
            arrow.m_fromRect = m_pGrid->GetRangeRect(arrow.m_from, withExtra);
        else if (arrow.m_bFromHeader)
            arrow.m_fromRect = CRect(to.left, m_pGrid->GetFixedRowsHeight(), to.right, m_pGrid->GetFixedRowsHeight());
        else
            arrow.m_fromRect = CRect(client.right, to.top, client.right, to.bottom);
    }
    if (moved)
        ComputeBends();
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    // The DC borrows this local object, so the previous one has to be put back before the function
    // ends and destroys it.
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    if (!clip.IsRectEmpty())
        graphics.IntersectClip(Gdiplus::Rect{clip.left, clip.top, clip.Width(), clip.Height()});
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        const CGridArrow& arrow = m_arrows.GetNext(at);
        const int length = PointDistance(Centre(arrow.m_fromRect), Centre(arrow.m_toRect));
        arrow.DrawBetweenRects(graphics, arrow.m_fromRect, arrow.m_toRect, m_style.SizedFor(length));
    }
    dc.RestoreGraphics(previous);
    return true;
}

// Needs the client rectangle and the cell rectangles of an earlier Draw. The boxes are laid out
// when the target differs from the last one and reused while it stays the same.
void CGridArrows::DrawThumbnail(CGrfxDC& dc, const CRect& target)
{
    if (m_lastClient.IsRectEmpty() || target.IsRectEmpty())
        return;
    if (target != m_lastThumbnail) {
        m_lastThumbnail = target;
        LayoutThumbnail(target);
    }
    // Fixed small measures instead of SizedFor, and a shadow of a single layer.
    CGridArrowStyle style;
    style.m_nBodyWidth = 4;
    style.m_nBarbLength = 5;
    style.m_nHeadLength = 10;
    style.m_nShadowLayers = 2;
    if (m_bFillThumbnail)
        dc.FillRect(target.left, target.top, target.right, target.bottom, m_thumbnailBackground);
    // All target boxes come before all start boxes, so where one cell is the target of one arrow
    // and the start of another, its colours as a start are on top. The arrows follow in a pass of
    // their own, so no box covers them.
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        const CGridArrow& arrow = m_arrows.GetNext(at);
        DrawBox(dc, arrow.m_toBox, arrow.m_toColours);
    }
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        const CGridArrow& arrow = m_arrows.GetNext(at);
        DrawBox(dc, arrow.m_fromBox, arrow.m_fromColours);
    }
    Gdiplus::Graphics graphics(dc.m_pDC->GetSafeHdc());
    Gdiplus::Graphics* const previous = dc.SetGraphics(&graphics);
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        CGridArrow& arrow = m_arrows.GetNext(at);
        // The thumbnail is mirrored as a whole, so an arrow curves to its side only when turned back.
        arrow.m_bBend = arrow.m_bBend != g_bRightToLeft;
        arrow.DrawBetweenRects(graphics, arrow.m_fromBox, arrow.m_toBox, style);
        // Applying the same exclusive or again restores the bend, which Draw goes on using
        // unturned.
        arrow.m_bBend = arrow.m_bBend != g_bRightToLeft;
    }
    dc.RestoreGraphics(previous);
}

// Treats the list as a ring, the last arrow being followed by the first. An arrow that ends where
// the next one starts curves according to the turn between them; one that does not keeps the bend
// it had. The rectangles must be up to date, since chains are recognised by equal rectangles and
// not by equal ranges.
void CGridArrows::ComputeBends()
{
    const POSITION head = m_arrows.GetHeadPosition();
    for (POSITION at = head; at != nullptr; m_arrows.GetNext(at)) {
        CGridArrow& arrow = m_arrows.GetAt(at);
        POSITION next = at;
        m_arrows.GetNext(next);
        if (next == nullptr)
            next = head;
        if (arrow.m_toRect == m_arrows.GetAt(next).m_fromRect) {
            const int a = Direction(arrow.m_fromRect, arrow.m_toRect);
            // Measured from this arrow's target to the next one's target, so that when straight
            // arrows are skipped, b is still the direction in which the chain leaves this cell.
            int b = Direction(arrow.m_toRect, m_arrows.GetAt(next).m_toRect);
            // Arrows on one line continue the chain, round the list up to the arrow before this one: on
            // a line that holds every target the walk would never end.
            for (INT_PTR moved = 1; a == b && moved < m_arrows.GetCount() - 1; ++moved) {
                m_arrows.GetNext(next);
                if (next == nullptr)
                    next = head;
                b = Direction(arrow.m_toRect, m_arrows.GetAt(next).m_toRect);
            }
            arrow.m_bBend = BendFor(a, b);
            CGridArrow& following = m_arrows.GetAt(next);
            // The arrow where the walk stopped takes over the side, and may get another when its
            // own turn comes. The head has had its turn already and is not overwritten; instead,
            // an arrow that starts where the head ends adopts the head's side, so a pair running
            // there and back curves apart.
            if (next != head)
                following.m_bBend = arrow.m_bBend;
            else if (arrow.m_fromRect == following.m_toRect)
                arrow.m_bBend = following.m_bBend;
        }
        // This overrides what the chain gave: an arrow from the header or the right edge is bent
        // exactly when its target begins in the first row below the fixed ones.
        if (!arrow.m_from.IsValid() && m_pGrid)
            arrow.m_bBend = m_pGrid->ResolveRange(arrow.m_to).GetFirstRow() == m_pGrid->GetFixedRowCount();
    }
}

// Scales from client to target coordinates, mirroring x first in a right-to-left language. With a
// client from 0 to 800 and a target from 10 to 210, x 400 lands on 110; mirrored, a rectangle from
// 100 to 300 is treated as 500 to 700. The client must not be empty, as its width and height are
// divisors.
CRect CGridArrows::MapToThumbnail(const CRect& rect, const CRect& client, const CRect& target)
{
    const int x1 = g_bRightToLeft ? client.left + client.right - rect.right : rect.left;
    const int x2 = g_bRightToLeft ? client.left + client.right - rect.left : rect.right;
    const auto mapX = [&](int x) { return target.left + (x - client.left) * target.Width() / client.Width(); };
    const auto mapY = [&](int y) { return target.top + (y - client.top) * target.Height() / client.Height(); };
    CRect mapped(mapX(x1), mapY(rect.top), mapX(x2), mapY(rect.bottom));
    // A start at the client's right edge has no width, and narrow cells can shrink to none. One
    // pixel gives them two distinct edges and thus a column of their own in the layout.
    if (mapped.left == mapped.right)
        --mapped.left;
    return mapped;
}

// Drops the true distances and keeps only the order of the edges: every distinct x and y becomes a
// line of an even raster, and each box spans the lines its edges fall on. Edges at 10, 12 and 90
// in a target 100 wide make two columns of 50, so a cell of two pixels becomes as wide as its
// large neighbour.
void CGridArrows::LayoutThumbnail(const CRect& target)
{
    if (m_arrows.IsEmpty() || m_lastClient.IsRectEmpty() || target.IsRectEmpty())
        return;
    struct Mapped {
        CGridArrow* arrow;
        CRect from;
        CRect to;
    };
    std::vector<Mapped> mapped;
    std::set<int> xs;
    std::set<int> ys;
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        CGridArrow& arrow = m_arrows.GetNext(at);
        const Mapped& each = mapped.emplace_back(Mapped{&arrow, MapToThumbnail(arrow.m_fromRect, m_lastClient, target),
                                                        MapToThumbnail(arrow.m_toRect, m_lastClient, target)});
        for (const CRect& rect : {each.from, each.to}) {
            xs.insert({rect.left, rect.right});
            ys.insert({rect.top, rect.bottom});
        }
    }
    // Fewer than two distinct edges make no column or no row, and the divisions below would be by
    // zero. The boxes then stay as they were.
    if (xs.size() < 2 || ys.size() < 2)
        return;
    const std::vector<int> x(xs.begin(), xs.end());
    const std::vector<int> y(ys.begin(), ys.end());
    const int columns = static_cast<int>(x.size()) - 1;
    const int rows = static_cast<int>(y.size()) - 1;
    // The minimum wins over the target's size: eight columns in 32 pixels get 5 each, so the
    // raster is 40 wide and runs past the target.
    const int cellWidth = std::max(kMinimumThumbnailCell, target.Width() / columns);
    const int cellHeight = std::max(kMinimumThumbnailCell, target.Height() / rows);
    // Which crossings of the edges a box covers, its own edges included.
    std::vector<std::vector<bool>> taken(x.size(), std::vector<bool>(y.size(), false));
    const auto box = [&](const CRect& rect) {
        const CRect indices(IndexOf(x, rect.left), IndexOf(y, rect.top), IndexOf(x, rect.right),
                            IndexOf(y, rect.bottom));
        for (int column = indices.left; column <= indices.right; ++column) {
            for (int row = indices.top; row <= indices.bottom; ++row)
                taken[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = true;
        }
        return CRect(target.left + indices.left * cellWidth, target.top + indices.top * cellHeight,
                     target.left + indices.right * cellWidth, target.top + indices.bottom * cellHeight);
    };
    for (const Mapped& each : mapped) {
        // Both edges were collected above, so the lookup finds them exactly.
        each.arrow->m_fromBox = box(each.from);
        each.arrow->m_toBox = box(each.to);
    }
    // The whole target serves as the label's place when no raster cell is free.
    m_labelCell = target;
    for (int step = 0; step < columns; ++step) {
        // Searches column by column from the left, or from the right in a right-to-left language,
        // and upwards from the bottom row, so the label lands as near that lower corner as it can.
        const int column = g_bRightToLeft ? columns - 1 - step : step;
        for (int row = rows - 1; row >= 0; --row) {
            // Only the crossing at the cell's upper left is tested. As boxes mark their right and
            // bottom edges too, a cell directly right of or below a box counts as taken, which
            // keeps the label off its frame.
            if (!taken[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]) {
                m_labelCell = CRect(CPoint(target.left + column * cellWidth, target.top + row * cellHeight),
                                    CSize(cellWidth, cellHeight));
                return;
            }
        }
    }
}
