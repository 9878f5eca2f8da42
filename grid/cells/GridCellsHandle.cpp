// The handle tab of a selected range, by which the range is dragged, and the inner text cells it asks
// about: the one under the tab gives the tab its colour.

#include "grid/cells/GridCells.h"

#include "graphics/GrfxColors.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Region.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>

namespace {

// Computes where the handle tab of a range lies and, when asked, paints it. A range with little
// room gets a short thick line inside its top left corner, any other a tab with a sloped right
// side that rises above its top edge. For the sloped tab the inner cell beneath it is looked up,
// kept in m_pHandleInnerCell and used for the colour; the tab's outline can also be added to a
// region.
constexpr int kTabWidth = 18;
constexpr int kTabRise = 5;
constexpr int kFocusedFrameSlot = 6;
constexpr int kFrameSlot = 7;
constexpr int kHotLighter = 20;  // percent toward white
constexpr COLORREF kWhite = RGB(255, 255, 255);

}  // namespace

CRect CGridCells::DrawSelectionHandle(const CGridCellRange& range, CDC* dc, bool fill, bool outline, CRgn* region,
                                      bool mirror)
{
    // Reset before anything else, so that every early return, the small tab included, leaves no
    // inner cell from an earlier call.
    m_pHandleInnerCell = nullptr;
    if (!range.IsValid())
        return CRect(0, 0, 0, 0);
    const CRect r = GetRangeRect(range, false);
    // A range whose corner lies over the fixed rows or columns gets no tab.
    if (r.left < GetFixedColsWidth() || r.top < GetFixedRowsHeight())
        return CRect(0, 0, 0, 0);
    const int line = m_nGridLineWidth;
    const int left = r.left - line;
    const int top = r.top - line;
    const int height = m_nSelectionFrame;
    // With a frame of 4 pixels the full tab needs a range wider than 22 and higher than 5. The
    // small form is also cut at the range's right and bottom edges, so it does not stick out of a
    // tiny range.
    const bool small = !(r.right - left > height + kTabWidth && r.bottom - top > kTabRise);
    const CRect tab = small ? CRect(left, top, std::min<int>(r.right, left + kTabWidth),
                                    std::min<int>(r.bottom, top + height))
                            : CRect(left, top - kTabRise, left + kTabWidth, top + height);
    // Lets a caller ask for the tab's place without painting. The region is not touched then
    // either.
    if ((!fill && !outline) || !dc)
        return tab;
    const COLORREF frame = GetThemeColor(::GetFocus() == GetSafeHwnd() ? kFocusedFrameSlot : kFrameSlot, m_nTheme);

    if (small) {
        // The pen is as thick as the frame if the tab has room for it in both directions,
        // otherwise as thick as its shorter side.
        const int width = tab.Width() >= height && tab.Height() >= height ? height
                                                                           : std::min(tab.Width(), tab.Height());
        CPen pen(PS_SOLID, width, frame);
        CPen* oldPen = dc->SelectObject(&pen);
        dc->MoveTo(tab.left + 1, tab.top + 1);
        dc->LineTo(tab.right - (width - 1), tab.top + 1);
        dc->SetPixel(tab.left, tab.top + 2, frame);
        dc->SetPixel(tab.right - 1, tab.top + 2, frame);
        dc->SetPixel(tab.right - 1, tab.top, frame);
        // The pen is a local object and must not be selected in the context when it is destroyed.
        dc->SelectObject(oldPen);
        return tab;
    }

    COLORREF colour = kWhite;
    // Both stay -1 unless an inner cell is found; handleTop also stays -1 when that cell reaches
    // up to the tab's top.
    int handleTop = -1;
    int handleRight = -1;
    CGridCellIndicesList indices;
    CollectInnerCellIndices(range, indices, false, true);
    for (POSITION pos = indices.GetHeadPosition(); pos;) {
        const CGridCellIndices& entry = indices.GetNext(pos);
        CGridInnerTextCell* inner = GetInnerCell(entry, entry.m_bMerged);
        if (!inner)
            continue;
        const CRect cell = GetInnerCellRect(entry);
        // Looks for the inner cell at the range's top left corner, with a little slack for the
        // grid line, that reaches down at least to the tab's bottom. The first match wins.
        if (cell.top - 1 <= top + line && cell.left <= left + line + 1 && cell.bottom >= tab.bottom) {
            m_pHandleInnerCell = inner;
            colour = inner->m_bkColors.GetAt(0).GetRgb();
            handleRight = std::min<int>(tab.right, cell.right);
            if (cell.top > tab.top)
                handleTop = cell.top;
            break;
        }
    }

    // The corners run from the bottom left over the top to the bottom right. The top edge ends 6
    // pixels short of the right side, 7 when right to left, which makes the slope.
    const std::array<CPoint, 4> points = {CPoint(tab.left, tab.bottom - 1), CPoint(tab.left, tab.top),
                                          CPoint(tab.right - (g_bRightToLeft ? 7 : 6), tab.top),
                                          CPoint(tab.right, tab.bottom - 1)};
    if (region) {
        std::array<CPoint, 4> placed = points;
        if (mirror) {
            CRect client(0, 0, 0, 0);
            if (GetSafeHwnd())
                GetClientRect(&client);
            // Mirrors the shape within the client area: in a client 400 wide, x 30 becomes 370.
            // Only the region is mirrored, not the painting below.
            for (CPoint& point : placed)
                point.x = client.right - point.x;
        }
        CRgn tabRegion;
        tabRegion.CreatePolygonRgn(placed.data(), static_cast<int>(placed.size()), ALTERNATE);
        // Adds the tab to what the region already holds. CombineRgn needs both regions to exist,
        // so the caller must have created its own.
        region->CombineRgn(region, &tabRegion, RGN_OR);
    }
    if (m_pHandleInnerCell && m_pHandleInnerCell->m_bHot)
        colour = BlendColor(colour, kWhite, kHotLighter);

    CBrush brush(colour);
    // Same colour as the brush, so the polygon gets no visible edge.
    CPen pen(PS_SOLID, 0, colour);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // The strip is filled only when the cell starts below the tab's top and reaches its right
    // side; it covers the part of the tab above the cell.
    if (fill && handleTop != -1 && handleRight == tab.right) {
        const std::array<CPoint, 4> above = {CPoint(tab.left + height, handleTop), CPoint(tab.left + height, tab.top),
                                             CPoint(tab.right - 6, tab.top), CPoint(tab.right, handleTop)};
        dc->Polygon(above.data(), static_cast<int>(above.size()));
    }
    CPen framePen(PS_SOLID, 3, frame);
    if (outline) {
        // Replaces the coloured pen. oldPen still holds the context's own pen, so the one restore
        // at the end releases both.
        dc->SelectObject(&framePen);
        dc->MoveTo(points[0].x + 1, points[0].y - 1);
        dc->LineTo(points[1].x + 1, points[1].y);
        dc->LineTo(points[2].x + 1, points[2].y);
        dc->LineTo(points[3].x + 1, points[3].y - 1);
        for (const CPoint& pixel : {points[3], CPoint(points[1].x, points[1].y - 1),
                                    CPoint(points[0].x + height - 1, points[0].y), points[0]})
            dc->SetPixel(pixel.x, pixel.y, frame);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
    return tab;
}
