// The unit states and markers that the owner places over the grid, and the drawing of the states.

#include "grid/cell/GridBase.h"

#include "controls/paint/GradientFills.h"
#include "foundation/color/SolidFill.h"
#include "graphics/GrfxColors.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/InvalidArgException.h"

#include <algorithm>
#include <initializer_list>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Stands for units anywhere. RemoveStates compares with it before intersecting, since an
// intersection with this empty rectangle would match nothing.
constexpr CRect kAnyUnits(-1, -1, -1, -1);

// A bar seen along its length and across its thickness: rows run along y, columns along x.
struct CBar {
    // Set from m_bUnitsAcross: true for a bar that lies in a row and runs over its columns, false
    // for one that lies in a column and runs over its rows.
    bool alongX;
    int AlongStart(const CRect& r) const { return alongX ? r.left : r.top; }
    int AlongEnd(const CRect& r) const { return alongX ? r.right : r.bottom; }
    int AcrossStart(const CRect& r) const { return alongX ? r.top : r.left; }
    int AcrossEnd(const CRect& r) const { return alongX ? r.bottom : r.right; }
    // Puts the two directions back into x and y: At(10, 3) is the point (10, 3) along x and (3,
    // 10) along y.
    CPoint At(int along, int across) const { return alongX ? CPoint(along, across) : CPoint(across, along); }
    // The line across comes second here, while CGridRowCol takes the row first; along x the across
    // value is therefore the row.
    CGridRowCol Cell(int along, int across) const
    {
        return alongX ? CGridRowCol(across, along) : CGridRowCol(along, across);
    }
    int Across(const CGridRowCol& cell) const { return alongX ? cell.m_nRow : cell.m_nCol; }
    int FirstAlong(const CGridCellRange& r) const { return alongX ? r.GetFirstCol() : r.GetFirstRow(); }
    int LastAlong(const CGridCellRange& r) const { return alongX ? r.GetLastCol() : r.GetLastRow(); }
    int FirstAcross(const CGridCellRange& r) const { return alongX ? r.GetFirstRow() : r.GetFirstCol(); }
};

CRect UnitsOf(const CGridUnitsState& state)
{
    return CRect(state.m_nLeft, state.m_nTop, state.m_nRight, state.m_nBottom);
}

// Kinds are not compared, so neighbouring states of different kinds that look alike can run into
// each other without a line between them.
bool SameColours(const CGridUnitsState& a, const CGridUnitsState& b)
{
    return a.m_fill == b.m_fill && a.m_shade == b.m_shade;
}

// From the first point through the others, each line without its last point.
void Polyline(CDC* dc, std::initializer_list<CPoint> points)
{
    // The list needs at least one point, as the first is read without a test.
    dc->MoveTo(points.begin()->x, points.begin()->y);
    for (auto point = points.begin() + 1; point != points.end(); ++point)
        dc->LineTo(point->x, point->y);
}

}  // namespace

// Files a copy of the state under its line and asks for the bar to be painted. An index outside
// the lines is ignored, and the list of a line is created with its first state.
void CGridBase::AddState(bool rows, int index, const CUnitsState& state)
{
    CStatesArray& states = StatesOf(rows);
    if (index < 0 || index >= states.GetSize())
        return;
    if (!states[index])
        states[index] = std::make_unique<CUnitsStates>(10);
    states[index]->AddTail(state);
    // Without a window the origin stays at zero and the state is still stored.
    CRect client(0, 0, 0, 0);
    if (GetSafeHwnd())
        GetClientRect(&client);
    // The area is widened by one pixel before the bar's start, because DrawUnitsState puts the
    // opening line there.
    CRect bar = GetUnitsStateRect(state.m_nLeft, state.m_nTop, state.m_nRight, state.m_nBottom, client, false);
    (rows ? bar.left : bar.top) -= 1;
    InvalidateArea(&bar);
}

void CGridBase::AddRowUnitsState(int row, int kind, int left, int top, int right, int bottom, COLORREF fill,
                                 COLORREF shade)
{
    AddState(true, row, CUnitsState(kind, left, top, right, bottom, fill, shade));
}

void CGridBase::AddColUnitsState(int col, int kind, int left, int top, int right, int bottom, COLORREF fill,
                                 COLORREF shade)
{
    AddState(false, col, CUnitsState(kind, left, top, right, bottom, fill, shade));
}

// Finds the line from the units. A rectangle over several lines is filed under the first of them,
// which is also where RemoveUnitsStatesIn looks.
void CGridBase::AddUnitsState(int kind, int left, int top, int right, int bottom, COLORREF fill, COLORREF shade)
{
    const CGridCellRange range = GetRangeAtUnits(left, top, right, bottom);
    const bool rows = m_bUnitsAcross != 0;
    AddState(rows, rows ? range.GetFirstRow() : range.GetFirstCol(),
             CUnitsState(kind, left, top, right, bottom, fill, shade));
}

// An index of -1 goes through the lines. There a kind of -1 drops whole lists whatever the
// rectangle says; with a single index the kind has to match exactly. Unlike AddState, this
// invalidates nothing, so the repaint is left to the caller.
void CGridBase::RemoveStates(bool rows, int kind, int index, const CRect& rect)
{
    CStatesArray& states = StatesOf(rows);
    if (index == -1) {
        for (INT_PTR i = 0; i < states.GetSize(); ++i) {
            if (kind == -1)
                states[i].reset();
            else
                RemoveStates(rows, kind, static_cast<int>(i), rect);
        }
        return;
    }
    if (index < 0 || index >= states.GetSize() || !states[index])
        return;
    CUnitsStates& list = *states[index];
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the entry goes, so removing the entry at the saved position
        // does not disturb the walk.
        const POSITION at = pos;
        const CUnitsState& state = list.GetNext(pos);
        CRect common;
        // Rectangles that just touch do not intersect: a state over units 0 to 10 survives a
        // removal over 10 to 20.
        if (state.m_nKind == kind && (rect == kAnyUnits || common.IntersectRect(UnitsOf(state), rect)))
            list.RemoveAt(at);
    }
}

void CGridBase::RemoveRowUnitsStates(int kind, int row, int left, int top, int right, int bottom)
{
    RemoveStates(true, kind, row, CRect(left, top, right, bottom));
}

void CGridBase::RemoveColUnitsStates(int kind, int col, int left, int top, int right, int bottom)
{
    RemoveStates(false, kind, col, CRect(left, top, right, bottom));
}

void CGridBase::RemoveUnitsStatesIn(int kind, int left, int top, int right, int bottom)
{
    const CGridCellRange range = GetRangeAtUnits(left, top, right, bottom);
    const bool rows = m_bUnitsAcross != 0;
    RemoveStates(rows, kind, rows ? range.GetFirstRow() : range.GetFirstCol(), CRect(left, top, right, bottom));
}

// Clears the kind from the row lists, the column lists and the frames of AddUnitsMarker; -1 clears
// every kind from the three.
void CGridBase::RemoveUnitsStates(int kind)
{
    RemoveStates(true, kind, -1, kAnyUnits);
    RemoveStates(false, kind, -1, kAnyUnits);
    for (POSITION pos = m_unitsFrames.GetHeadPosition(); pos;) {
        const POSITION at = pos;
        // The kind is copied out, because its entry may be removed on the next line.
        const int frameKind = m_unitsFrames.GetNext(pos).m_nKind;
        if (kind == -1 || frameKind == kind)
            m_unitsFrames.RemoveAt(at);
    }
}

// Stores a frame over the grid, separate from the markers that AddMarker hangs on single lines. It
// goes away through RemoveUnitsStates with its kind.
void CGridBase::AddUnitsMarker(int kind, int left, int top, int right, int bottom)
{
    m_unitsFrames.AddTail(CUnitsFrame(kind, CRect(left, top, right, bottom)));
    CRect area = GetUnitsRangeRect(left, top, right, bottom, true);
    area.InflateRect(m_nGridLineWidth, m_nGridLineWidth);
    InvalidateArea(&area);
}

// Null means either an index outside the lines or a line without a list. The list still belongs to
// the grid, and removing states of kind -1 destroys it, so the pointer should not be kept.
const CGridBase::CUnitsStates* CGridBase::GetRowUnitsStates(int row) const
{
    return row >= 0 && row < m_rowStates.GetSize() ? m_rowStates[row].get() : nullptr;
}

const CGridBase::CUnitsStates* CGridBase::GetColUnitsStates(int col) const
{
    return col >= 0 && col < m_colStates.GetSize() ? m_colStates[col].get() : nullptr;
}

const CGridBase::CUnitsMarkers* CGridBase::GetRowUnitsMarkers(int row) const
{
    return row >= 0 && row < m_rowMarkers.GetSize() ? m_rowMarkers[row].get() : nullptr;
}

const CGridBase::CUnitsMarkers* CGridBase::GetColUnitsMarkers(int col) const
{
    return col >= 0 && col < m_colMarkers.GetSize() ? m_colMarkers[col].get() : nullptr;
}

// The end marks apply to the whole grid, not to the kind: the latest call decides for all states,
// even a call that disables a kind.
void CGridBase::EnableUnitsStateKind(int kind, bool enable, bool endMarks)
{
    if (enable)
        m_enabledStateKinds.SetAt(kind, true);
    else
        m_enabledStateKinds.RemoveKey(kind);
    m_bStateEndMarks = endMarks;
}

bool CGridBase::IsUnitsStateKindEnabled(int kind) const
{
    bool enabled = false;
    // Disabled kinds are removed from the map rather than stored as false, so finding the key is
    // the answer and the value read is not needed. A kind of -1 asks whether any kind is enabled.
    return kind == -1 ? !m_enabledStateKinds.IsEmpty() : m_enabledStateKinds.Lookup(kind, enabled);
}

int CGridBase::GetUnitsStateThickness(bool printing) const
{
    return printing ? 4 * m_nGridLineWidth : m_nMarkerSize;
}

CRect CGridBase::GetUnitsStateRect(int left, int top, int right, int bottom, const CRect& origin, bool printing)
{
    return ToStateBar(GetRangeRect(CGridCellRange::Units(left, top, right, bottom), false), origin, printing);
}

// Gives the bar for the part of a state inside one cell, from pixels and units the caller already
// holds, which saves DrawUnitsState a search for the cell.
CRect CGridBase::GetCellStateRect(const CRect& pixels, const CRect& cellUnits, const CRect& units, const CRect& origin,
                                  bool printing) const
{
    // A state that misses the cell gives a bar without length, which the drawing loop then passes
    // over.
    if (units.left >= units.right || units.top >= units.bottom)
        return ToStateBar(CRect(0, 0, 0, 0), origin, printing);
    // The units run along the cell's line and span it across, as GetUnitsRangeRect maps them.
    const CPoint from = MapUnitsToPoint(pixels, cellUnits, units.TopLeft());
    const CPoint to = MapUnitsToPoint(pixels, cellUnits, units.BottomRight());
    CRect r = IsColumnsFirst() ? CRect(pixels.left, from.y, pixels.right, to.y) : CRect(from.x, pixels.top, to.x, pixels.bottom);
    // A stretch too short for a pixel is widened to one, so that it remains visible and does not
    // count as empty.
    if (r.right == r.left)
        r.right = r.left + 1;
    if (r.bottom == r.top)
        r.bottom = r.top + 1;
    return ToStateBar(r, origin, printing);
}

// Keeps the length of the rectangle and its near side across, and pulls the far side in to the
// bar's thickness.
CRect CGridBase::ToStateBar(CRect r, const CRect& origin, bool printing) const
{
    const int base = GetUnitsStateThickness(printing);
    r.OffsetRect(origin.left, origin.top);
    // The body's first line starts below the header's line already, which the bar so leaves alone.
    const CBar bar{m_bUnitsAcross != 0};
    const int across = bar.AcrossEnd(r) - bar.AcrossStart(r);
    // On screen the bar takes at most a quarter of the line but no less than 4 pixels: with a base
    // of 8, a line of 40 gives 8, one of 24 gives 6 and one of 12 gives 4. Print uses the base as
    // it is.
    const int thickness = printing ? base : std::max(4, std::min(base, across / 4));
    (bar.alongX ? r.bottom : r.right) = bar.AcrossStart(r) + thickness;
    return r;
}

// Draws the bar of one state cell by cell, joins the pieces into runs, and then decides on closing
// lines and end marks. The neighbours may be null; they serve only to settle how the two ends look
// and are not drawn here.
void CGridBase::DrawUnitsState(CDC* dc, const CUnitsState* state, const CUnitsState* previous,
                               const CUnitsState* next, const CRect& paintRect)
{
    const bool printing = dc->IsPrinting() != 0;
    const bool black = m_bDrawEveryBodyCell != 0;
    // With m_bDrawEveryBodyCell set, both ends of the gradient are black and the state's own
    // colours are not used for it.
    const COLORREF fill = black ? kBlack : state->m_fill;
    const COLORREF shade = black ? kBlack : BlendColor(state->m_shade, kBlack, 40);
    CPen pen(PS_SOLID, m_nGridLineWidth, BlendColor(shade, kBlack, 25));
    CPen* oldPen = dc->SelectObject(&pen);

    const CBar bar{m_bUnitsAcross != 0};
    const auto barOf = [&](const CUnitsState* s) {
        return s ? GetUnitsStateRect(s->m_nLeft, s->m_nTop, s->m_nRight, s->m_nBottom, paintRect, printing)
                 : CRect(0, 0, 0, 0);
    };
    const auto rangeOf = [&](const CUnitsState* s) {
        return s ? GetRangeAtUnits(s->m_nLeft, s->m_nTop, s->m_nRight, s->m_nBottom) : CGridCellRange();
    };
    const CRect bS = barOf(state);
    const CRect bN = barOf(next);
    const CRect bP = barOf(previous);
    const CGridCellRange rS = rangeOf(state);
    const CGridCellRange rN = rangeOf(next);
    const CGridCellRange rP = rangeOf(previous);
    // The bar lies on the first line of the state's range, even if the units reach over more
    // lines.
    const int across = bar.FirstAcross(rS);
    // A block reaching in from before the state's line belongs to that line's bar.
    const auto entered = [&](int along) {
        // For example, with a block over rows 3 to 5, a state of row 4 leaves out the columns of
        // that block, since the block starts in row 3.
        const CMergedCells block = GetMergedRange(bar.Cell(along, across));
        return block.IsValid() && bar.Across(block.m_first) < across;
    };

    // The shading runs across the bar, so segments that meet end to end are drawn as one run. A long
    // bar is mostly outside what is painted: only its segments in the clip box count.
    const auto drawRun = [&](const CRect& b) {
        // The run is still empty when the first segment arrives, and stays so if nothing lies in
        // the clip box.
        if (b.IsRectEmpty())
            return;
        if (bar.alongX)
            FillGradientRect(dc, b.left, b.top, b.right, b.bottom, shade, fill, 2);
        else
            FillGradientRect(dc, b.left, b.top, b.right, b.bottom, fill, shade, 0);
        // The line lies on the last pixel inside the bar, hence the - 1.
        Polyline(dc, {bar.At(bar.AlongStart(b), bar.AcrossEnd(b) - 1), bar.At(bar.AlongEnd(b), bar.AcrossEnd(b) - 1)});
    };
    CRect clip;
    dc->GetClipBox(&clip);
    CRect run(0, 0, 0, 0);
    // The cells along are stepped through, not searched for by their units.
    const auto lineSize = [&](int along, bool withExtra) {
        return bar.alongX ? GetColWidth(along, withExtra) : GetRowHeight(along, withExtra);
    };
    const CGridRowCol firstCell = bar.Cell(bar.FirstAlong(rS), across);
    CRect cellPixels = GetRangeRect(CGridCellRange(firstCell.m_nRow, firstCell.m_nCol), false);
    int alongStart = bar.AlongStart(cellPixels);
    // The increment adds the size of the line just handled and then moves on, also after a
    // continue. The step includes the extra while the cell's rectangle does not: from 100, with
    // sizes 41 and 40, the cell covers 100 to 140 and the next starts at 141.
    for (int along = bar.FirstAlong(rS); along <= bar.LastAlong(rS); alongStart += lineSize(along++, true)) {
        (bar.alongX ? cellPixels.left : cellPixels.top) = alongStart;
        (bar.alongX ? cellPixels.right : cellPixels.bottom) = alongStart + lineSize(along, false);
        if (entered(along))
            continue;
        const CGridRowCol cell = bar.Cell(along, across);
        const CRect cellUnits = GetRangeUnitsRect(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol);
        CRect units;
        // Cuts the state down to the units of this cell, since one state can reach over many
        // cells.
        units.IntersectRect(cellUnits, UnitsOf(*state));
        const CRect b = GetCellStateRect(cellPixels, cellUnits, units, paintRect, printing);
        if (CRect shown; !shown.IntersectRect(&b, &clip))
            continue;
        // Pieces join only if they meet exactly and have the same thickness: 100 to 140 and 140 to
        // 180 become one run, but a piece from 141 starts a new one.
        const bool continues = !run.IsRectEmpty() && bar.AlongStart(b) == bar.AlongEnd(run) &&
                               bar.AcrossStart(b) == bar.AcrossStart(run) && bar.AcrossEnd(b) == bar.AcrossEnd(run);
        if (continues) {
            run.UnionRect(&run, &b);
            continue;
        }
        drawRun(run);
        run = b;
    }
    // The loop draws a run when the next one begins, so the last run is still waiting here.
    drawRun(run);

    const int width = bar.AcrossEnd(bS) - bar.AcrossStart(bS);
    // Marks are as wide as the bar is thick, and a bar must have room for two of them and a gap:
    // with a thickness of 8 it has to be longer than 21 pixels.
    const bool long_ = bar.AlongEnd(bS) - bar.AlongStart(bS) > 2 * width + 5;
    // Across the bar at along; the rows' line runs back from the bar's far side.
    const auto closeAt = [&](int along) {
        const CPoint nearSide = bar.At(along, bar.AcrossStart(bS) - 1);
        const CPoint farSide = bar.At(along, bar.AcrossEnd(bS) - 1);
        if (bar.alongX)
            Polyline(dc, {nearSide, farSide});
        else
            Polyline(dc, {farSide, nearSide});
    };
    const auto markAt = [&](int along) {
        // The square hangs from the bar's far side into the line. Three of its sides are drawn,
        // and the bar's own edge line forms the fourth.
        const int acrossStart = bar.AcrossEnd(bS) - 1;
        const CPoint topLeft = bar.At(along, acrossStart);
        const CRect square(topLeft, CSize(width, width));
        FillSolidRectCompat(dc, &square, shade);
        Polyline(dc, {topLeft, bar.At(along, acrossStart + width), bar.At(along + width, acrossStart + width),
                   bar.At(along + width, acrossStart)});
    };

    // A following state that touches this one in the same colours continues it without a line. If
    // it ends at 200 and the next starts there in other colours, a line is drawn at 199.
    const bool runsOn = next && bar.AlongStart(bN) <= bar.AlongEnd(bS) && SameColours(*next, *state);
    if (!runsOn && !(next && entered(bar.FirstAlong(rN))))
        closeAt(bar.AlongEnd(bS) - 1);
    // The end mark requires a real gap before the next state, so two touching states show none
    // between them, whatever their colours.
    if (m_bStateEndMarks && (!next || bar.AlongStart(bN) > bar.AlongEnd(bS)) && long_)
        markAt(bar.AlongEnd(bS) - 1 - width);

    // If the previous state reaches this one, the border was already settled when that state's end
    // was drawn; an opening line here would double it.
    const bool closedBefore = !previous || bar.AlongEnd(bP) < bar.AlongStart(bS);
    if (closedBefore && !(previous && entered(bar.LastAlong(rP)))) {
        closeAt(bar.AlongStart(bS) - 1);
        if (m_bStateEndMarks && long_)
            markAt(bar.AlongStart(bS) - 1);
    }
    // The pen must leave the device context before it is destroyed at the end of this method.
    dc->SelectObject(oldPen);
}

// Unlike AddState, this throws when the index is outside the lines.
void CGridBase::AddMarker(bool rows, int index, const CUnitsMarker& marker, bool atHead)
{
    CMarkersArray& markers = rows ? m_rowMarkers : m_colMarkers;
    if (index < 0 || index >= markers.GetSize())
        AfxThrowInvalidArgException();
    if (!markers[index])
        markers[index] = std::make_unique<CUnitsMarkers>(10);
    // The list holds plain pointers. The copy stays owned here until the list has taken it, so it
    // is not leaked if adding throws; release then hands it to the list.
    auto copy = std::make_unique<CUnitsMarker>(marker);
    if (atHead)
        markers[index]->AddHead(copy.get());
    else
        markers[index]->AddTail(copy.get());
    copy.release();
}

void CGridBase::AddRowUnitsMarker(int row, const CUnitsMarker& marker, bool atHead)
{
    AddMarker(true, row, marker, atHead);
}

void CGridBase::AddColUnitsMarker(int col, const CUnitsMarker& marker, bool atHead)
{
    AddMarker(false, col, marker, atHead);
}

void CGridBase::RemoveAllRowUnitsMarkers()
{
    DeleteMarkers(m_rowMarkers);
}

void CGridBase::RemoveAllColUnitsMarkers()
{
    DeleteMarkers(m_colMarkers);
}
