/*
 * Places the inner cells of one text cell, measures the size they need and draws them with their
 * borders. Draw puts the grid's line width and colour into the thread's text settings and calls
 * DrawInnerCells, which lays out the lanes and reads the border from those settings.
 * LayoutInnerCells leaves its result in the inner cells' own lane fields, which measuring and
 * drawing then work from. MeasureContent lays out in a space of its own, so the lane rectangles it
 * leaves are not in pixels.
 */
#include "grid/cell/GridTextCell.h"

#include "foundation/color/SolidFill.h"
#include "graphics/GrfxTextSettings.h"
#include "grid/cell/GridBase.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

// Four zero sides stand for no span; an empty span elsewhere, such as (5, 0, 5, 0), still counts
// as one.
bool HasSpan(const CGridInnerTextCell& inner)
{
    return inner.m_span != CRect(0, 0, 0, 0);
}

}  // namespace

int CGridTextCell::LayoutInnerCells(bool axis, int left, int top, int right, int bottom, const CGridRectMap& map)
{
    const auto startOf = [axis](const CGridInnerTextCell& inner) { return axis ? inner.m_span.top : inner.m_span.left; };
    const auto endOf = [axis](const CGridInnerTextCell& inner) { return axis ? inner.m_span.bottom : inner.m_span.right; };

    // The inner cells in the lanes; those without a span have the whole cell.
    std::vector<CGridInnerTextCell*> laned;
    std::set<int> boundaries;
    bool anyWhole = false;
    for (POSITION position = m_innerCells.GetHeadPosition(); position;) {
        CGridInnerTextCell& inner = m_innerCells.GetNext(position);
        if (!HasSpan(inner)) {
            inner.m_laneRect = CRect(0, 0, right - left, bottom - top);
            anyWhole = true;
            continue;
        }
        boundaries.insert(startOf(inner));
        boundaries.insert(endOf(inner));
        // Results of an earlier layout are wiped here: the count passes below only raise m_nLanes,
        // and the lane pass skips a cell whose m_nLane is not -1.
        inner.m_laneRect = CRect(-1, -1, -1, -1);
        inner.m_nLanes = 0;
        inner.m_nLane = -1;
        laned.push_back(&inner);
    }
    if (laned.empty())
        return anyWhole ? 1 : 0;

    // The slots between consecutive boundaries within the map's units, across the whole of them: a
    // span outside the units meets none.
    const CPoint least = map.GetUnitsMin();
    const CPoint most = map.GetUnitsMax();
    const int low = axis ? least.y : least.x;
    const int high = axis ? most.y : most.x;
    std::vector<CRect> slots;
    int previous = low;
    boundaries.insert(high);
    // The set gives the boundaries in ascending order, and those outside the units clamp onto an
    // end and add no slot. Spans 0 to 60 and 30 to 90 in units 0 to 100 give the slots 0-30,
    // 30-60, 60-90 and 90-100.
    for (const int boundary : boundaries) {
        const int next = std::clamp(boundary, low, high);
        if (previous < next)
            slots.push_back(axis ? CRect(least.x, previous, most.x, next) : CRect(previous, least.y, next, most.y));
        previous = std::max(previous, next);
    }
    std::vector<std::vector<CGridInnerTextCell*>> meeting(slots.size());
    for (std::size_t slot = 0; slot < slots.size(); ++slot) {
        const CRect& box = slots[slot];
        for (CGridInnerTextCell* inner : laned) {
            if (inner->SpanIntersects(box.left, box.top, box.right, box.bottom, false))
                meeting[slot].push_back(inner);
        }
    }
    const auto largestCount = [](const std::vector<CGridInnerTextCell*>& cells) {
        int largest = 0;
        for (const CGridInnerTextCell* inner : cells)
            largest = std::max(largest, inner->m_nLanes);
        return largest;
    };

    // Cells that overlap, directly or through others, share the largest count of any slot they meet.
    for (bool changed = true; changed;) {
        changed = false;
        for (const auto& cells : meeting) {
            // A raised count has to travel back to earlier slots, hence the repeated passes. With
            // the spans 0-60 and 30-90, the first slot gives its cell 1, the second raises both
            // cells to 2, and the third keeps 2. Counts never fall and never pass the size of the
            // fullest slot, so the loop ends.
            const int count = std::max(static_cast<int>(cells.size()), largestCount(cells));
            for (CGridInnerTextCell* inner : cells) {
                changed = changed || inner->m_nLanes != count;
                inner->m_nLanes = count;
            }
        }
    }

    // Each cell takes the first lane free at its start, in the first slot it meets.
    std::vector<int> laneEnds(laned.size(), 0);
    // laneEnds holds where the last span put in each lane ends, and the slots run in ascending
    // order. With spans 0-60, 30-90 and 60-90, the first takes lane 0, the second finds it taken
    // until 60 and goes to lane 1, and the third gets lane 0 again.
    for (const auto& cells : meeting) {
        const int count = largestCount(cells);
        for (CGridInnerTextCell* inner : cells) {
            if (inner->m_nLane != -1)
                continue;
            inner->m_nLanes = count;
            for (int lane = 0; lane < count; ++lane) {
                if (laneEnds[lane] <= startOf(*inner)) {
                    inner->m_nLane = lane;
                    laneEnds[lane] = endOf(*inner);
                    break;
                }
            }
        }
    }

    // Across the lanes the cell's extent is shared, the remainder going to the first lanes.
    const int extent = axis ? right - left : bottom - top;
    int lanes = anyWhole ? 1 : 0;
    for (CGridInnerTextCell* inner : laned) {
        const int count = inner->m_nLanes;
        // A count of 0 means that the cell met no slot; skipping it keeps the rectangle that
        // DrawInnerCells passes over and avoids a division by zero.
        if (count <= 0)
            continue;
        lanes = std::max(lanes, count);
        const int size = extent / count;
        const int remainder = extent % count;
        const int lane = inner->m_nLane;
        CRect rect = map.MapRect(inner->m_span.left, inner->m_span.top, inner->m_span.right, inner->m_span.bottom);
        rect.OffsetRect(-left, -top);
        LONG& nearSide = axis ? rect.left : rect.top;
        LONG& farSide = axis ? rect.right : rect.bottom;
        // For spans mapped from the cell's near edge, an extent of 100 in 3 lanes gives 0-34,
        // 34-67 and 67-100, without gap or overlap.
        nearSide += lane * size + std::min(lane, remainder);
        farSide = std::min(nearSide + size + (lane < remainder ? 1 : 0), extent);
        inner->m_laneRect = rect;
    }
    return lanes;
}

CSize CGridTextCell::MeasureContent(CDC* dc, bool axis, const CRect& margins, int extra, CSize available, bool natural)
{
    // The lanes are laid out in a space large enough for their proportions.
    constexpr int kSpace = 10000;
    constexpr int kMostLanesMeasured = 3;
    LayoutInnerCells(axis, 0, 0, kSpace, kSpace, CGridRectMap(CRect(0, 0, kSpace, kSpace), GetSpanBounds(true, true)));
    int along = 0;
    CSize groupLargest(0, 0);
    CSize across(0, 0);
    int lanes = 1;
    // Lanes of a group are equally wide, so its largest cell decides: widths 30 and 50 in 2 lanes
    // need 100.
    const auto closeGroup = [&] {
        across.cx = std::max(across.cx, groupLargest.cx * lanes);
        across.cy = std::max(across.cy, groupLargest.cy * lanes);
    };
    for (POSITION position = m_innerCells.GetHeadPosition(); position;) {
        CGridInnerTextCell& inner = m_innerCells.GetNext(position);
        // Past three lanes the room stops shrinking, while the total still counts every lane: 5
        // lanes in 120 pixels are measured at 40 each, and the widest is taken 5 times.
        const int shared = std::clamp(inner.m_nLanes, 1, kMostLanesMeasured);
        const CSize room = axis ? CSize(available.cx / shared, available.cy) : CSize(available.cx, available.cy / shared);
        CSize size = inner.Measure(m_nFlags, dc, margins, room, natural);
        const CRect& lane = inner.m_laneRect;
        if (size.cx == 0 || size.cy == 0 || lane.Width() == 0 || lane.Height() == 0)
            continue;
        size += CSize(extra, extra);
        inner.m_neededSize[natural ? 1 : 0] = size;
        // Groups follow the list order: a cell in lane 0 opens a new one, so the group before it
        // is settled first. The first call adds nothing, as groupLargest is still zero.
        if (inner.m_nLane == 0) {
            closeGroup();
            groupLargest = CSize(0, 0);
        }
        groupLargest.cx = std::max(groupLargest.cx, size.cx);
        groupLargest.cy = std::max(groupLargest.cy, size.cy);
        lanes = inner.m_nLanes;
        // The need is scaled up from the lane's share of the length: 40 pixels in a lane of 5000
        // ask for 40 * 10000 / 5000 + 1 = 81, the 1 making up for the rounding down.
        along = std::max(along, axis ? static_cast<int>(size.cy) * kSpace / lane.Height() + 1
                                     : static_cast<int>(size.cx) * kSpace / lane.Width() + 1);
    }
    closeGroup();
    return axis ? CSize(across.cx, along) : CSize(along, across.cy);
}

void CGridTextCell::DrawInnerCells(DWORD cellFlags, CDC* dc, bool axis, const CRect& rect, const CGridRectMap& map,
                                   const CRect& margins, CPoint hover, const CRect& clip)
{
    LayoutInnerCells(axis, rect.left, rect.top, rect.right, rect.bottom, map);
    if (!dc)
        return;
    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    const int border = settings.laneBorderWidth;
    const COLORREF colour = settings.laneBorderColor.GetRgb();
    for (POSITION position = m_innerCells.GetHeadPosition(); position;) {
        CGridInnerTextCell& inner = m_innerCells.GetNext(position);
        if (inner.m_laneRect == CRect(-1, -1, -1, -1))
            continue;
        CRect lane = inner.m_laneRect;
        lane.OffsetRect(rect.left, rect.top);
        CRect content(lane.left, lane.top, lane.right - border, lane.bottom - border);
        if (clip != CRect())
            content.IntersectRect(&content, &clip);
        inner.Draw(cellFlags, dc, content, margins, 0, hover);
        // Neighbours share one border: for lanes 0-50 and 50-100 with width 1, the right strip of
        // the first and the left strip of the second both cover 49-50.
        const CRect strips[] = {
            CRect(lane.left - border, lane.top - border, lane.right, lane.top),
            CRect(lane.left - border, lane.bottom - border, lane.right, lane.bottom),
            CRect(lane.left - border, lane.top - border, lane.left, lane.bottom),
            CRect(lane.right - border, lane.top - border, lane.right, lane.bottom),
        };
        for (const CRect& strip : strips)
            FillSolidRectCompat(dc, &strip, colour);
    }
}

void CGridTextCell::Draw(const CGridBase* grid, CDC* dc, const CRect& rect, const CGridRectMap& map,
                         const CRect& margins, const CRect& clip)
{
    CGrfxTextSettings& settings = GetGrfxTextSettings();
    // Kept as copies, because settings refers to the thread's live settings, which are overwritten
    // below.
    const int keptWidth = settings.laneBorderWidth;
    const CDataColor keptColour = settings.laneBorderColor;
    if (grid) {
        settings.laneBorderWidth = grid->GetGridLineWidth();
        settings.laneBorderColor = CDataColor(grid->GetGridLineColor());
    }
    DrawInnerCells(m_nFlags, dc, !grid || !grid->IsSecondUnitsOrientation(), rect, map, margins,
                   grid ? grid->GetHoverPoint() : CPoint(-1, -1), clip);
    settings.laneBorderWidth = keptWidth;
    settings.laneBorderColor = keptColour;
}
