/*
 * Paints the grid, either straight to the target or through a bitmap of the grid's size that is
 * copied over at the end. DrawGrid works in layers: the cells, the background beside and below
 * them, the current cell's frame, then the mark line, so later layers lie on top. A cell is drawn
 * from one looked-up style, as fill, borders and value. Fonts made on the way stay in m_fonts and
 * are shared by later cells that need the same one.
 */
#include "platform/grid/GridCoreDrawing.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/TextOutput.h"
#include "platform/grid/GridText.h"
#include "platform/mfc/DC.h"

#include <algorithm>
#include <vector>

namespace {

// The width of the current cell's frame, inside the cell.
constexpr int kGridCurrentFrame = 2;

}  // namespace

void CGXGridCoreDrawing::OnGridDraw(CDC* dc)
{
    const CRect grid = GetGridRect();
    CDC memory;
    CBitmap bitmap;
    // Without the memory, the grid is drawn straight to the target.
    const bool offScreen = GetParam().m_bDrawOffScreen && !dc->IsPrinting() && !grid.IsRectEmpty()
                           && memory.CreateCompatibleDC(dc)
                           && bitmap.CreateCompatibleBitmap(dc, grid.Width(), grid.Height());
    if (!offScreen) {
        DrawGrid(dc);
        return;
    }
    CBitmap* const before = memory.SelectObject(&bitmap);
    memory.SetLayout(dc->GetLayout());
    // Shifts the grid's corner to the bitmap's origin, so DrawGrid uses the same coordinates on
    // both paths. With the grid at (100, 50), the point (100, 50) lands on bitmap pixel (0, 0),
    // and the copy below can name grid.left and grid.top for source and target alike.
    memory.SetViewportOrg(-grid.left, -grid.top);
    // A new bitmap's pixels are undefined, and cells without a fill or a background left undrawn
    // would let them through to the target.
    memory.FillSolidRect(&grid, GetSysColor(COLOR_WINDOW));
    DrawGrid(&memory);
    dc->BitBlt(grid.left, grid.top, grid.Width(), grid.Height(), &memory, grid.left, grid.top, SRCCOPY);
    // The bitmap is declared after the memory context and so destroyed before it; GDI does not
    // delete a bitmap that is still selected.
    memory.SelectObject(before);
}

void CGXGridCoreDrawing::DrawGrid(CDC* dc)
{
    // The cells set fonts, colours and modes as each needs and leave them; the context gets back
    // what it had once, at the end.
    const int saved = dc->SaveDC();
    const CRect grid = GetGridRect();
    DrawCells(dc, CGXRange(0, 0, GetRowCount(), GetColCount()));
    const CRect shown = CalcRectFromRange(CGXRange::Table());
    if (!GetParam().m_bLeaveBackground) {
        const COLORREF background = GetProperties().GetColor(kGridColourBackground);
        // With no cells shown, both edges fall back to the grid's top left corner: the first strip
        // then covers the whole grid and the second has no width.
        const int right = shown.IsRectEmpty() ? grid.left : shown.right;
        const int bottom = shown.IsRectEmpty() ? grid.top : shown.bottom;
        // The right strip takes the full height and the bottom one stops at its edge, so they do
        // not overlap. For a grid of 300 by 200 at (0, 0) with cells up to (240, 150), they are 60
        // by 200 at x 240 and 240 by 50 at y 150.
        if (right < grid.right)
            dc->FillSolidRect(right, grid.top, grid.right - right, grid.Height(), background);
        if (bottom < grid.bottom)
            dc->FillSolidRect(grid.left, bottom, right - grid.left, grid.bottom - bottom, background);
    }
    int row = -1;
    int col = -1;
    if (GetCurrentCell(row, col) && ShowsCurrentCell(dc)) {
        CRect frame = GetCellRect(row, col);
        CBrush brush;
        if (!frame.IsRectEmpty() && brush.CreateSolidBrush(GetProperties().GetColor(kGridColourCurrentCell))) {
            // Draws one-pixel rings inwards from the cell's edge: a cell from (10, 10) to (30, 30)
            // gets that rectangle, then (11, 11) to (29, 29). A cell too small for the second ring
            // ends the loop early.
            for (int ring = 0; ring < kGridCurrentFrame && !frame.IsRectEmpty(); ++ring) {
                dc->FrameRect(&frame, &brush);
                frame.DeflateRect(1, 1);
            }
        }
    }
    // The line shows only while its pixel lies within the shown cells; the right and bottom edges
    // are exclusive, so an empty rectangle shows no line.
    const bool marks = m_markLine.vertical ? m_markLine.at >= shown.left && m_markLine.at < shown.right
                                           : m_markLine.at >= shown.top && m_markLine.at < shown.bottom;
    if (m_markLine.kind != GridMarkLine::none && marks && !dc->IsPrinting()) {
        const COLORREF colour = GetProperties().GetColor(
            m_markLine.kind == GridMarkLine::tracking ? kGridColourTrackingLine : kGridColourDraggingLine);
        if (m_markLine.vertical)
            dc->FillSolidRect(m_markLine.at, shown.top, 1, shown.Height(), colour);
        else
            dc->FillSolidRect(shown.left, m_markLine.at, shown.Width(), 1, colour);
    }
    dc->RestoreDC(saved);
}

void CGXGridCoreDrawing::SetMarkLine(GridMarkLine kind, bool vertical, int at, UINT redraw)
{
    // Redraws under the old line while m_markLine still holds it; the second call does the same
    // for the new one. Going to or from none makes one of the two calls do nothing.
    RedrawMarkLine(redraw);
    m_markLine = {kind, vertical, at};
    RedrawMarkLine(redraw);
}

void CGXGridCoreDrawing::RedrawMarkLine(UINT redraw)
{
    if (m_markLine.kind == GridMarkLine::none)
        return;
    // Redraws the whole shown column or row whose pixels hold the line. A position outside all of
    // them redraws nothing, just as DrawGrid draws no line beyond the cells.
    const std::vector<Shown> lines = m_markLine.vertical ? GetShownCols() : GetShownRows();
    const auto under = std::find_if(lines.begin(), lines.end(),
        [this](const Shown& line) { return m_markLine.at >= line.start && m_markLine.at < line.end; });
    if (under != lines.end()) {
        RedrawRange(m_markLine.vertical ? CGXRange::Columns(under->line, under->line)
                                        : CGXRange::Rows(under->line, under->line), redraw);
    }
}

bool CGXGridCoreDrawing::ShowsCurrentCell(const CDC* dc) const
{
    if (dc->IsPrinting())
        return false;
    // A setting other than the two named here hides the frame, whatever the focus.
    switch (GetParam().m_hideCurrentCell) {
    case kGridShowCurrentCell:
        return true;
    case kGridHideCurrentCellWithoutFocus:
        return HasGridFocus();
    default:
        return false;
    }
}

void CGXGridCoreDrawing::DrawCells(CDC* dc, const CGXRange& cells)
{
    const CGXRange range = cells.AsCells(0, 0, GetRowCount(), GetColCount());
    if (!range.m_bValid)
        return;
    const auto within = [](std::vector<Shown> shown, int first, int last) {
        std::erase_if(shown, [&](const Shown& each) { return each.line < first || each.line > last; });
        return shown;
    };
    const std::vector<Shown> rows = within(GetShownRows(), range.m_nTop, range.m_nBottom);
    const std::vector<Shown> cols = within(GetShownCols(), range.m_nLeft, range.m_nRight);
    std::vector<CGXRange> blocksDrawn;
    for (const Shown& row : rows) {
        for (const Shown& col : cols) {
            const CGXRange block = GetCells().GetCoveredCells(row.line, col.line);
            if (!block.m_bValid) {
                DrawCell(dc, row.line, col.line, CRect(col.start, row.start, col.end, row.end));
                continue;
            }
            // A block is drawn once, when the loop meets the first of its shown cells; its other
            // cells are skipped.
            if (std::find(blocksDrawn.begin(), blocksDrawn.end(), block) != blocksDrawn.end())
                continue;
            blocksDrawn.push_back(block);
            const CRect rect = CalcRectFromRange(block);
            // Value and style come from the block's top left cell even when that cell is scrolled
            // away. If a block covers rows 2 to 3 and row 2 is out of view, a cell of row 3 sets
            // off the drawing, still as row 2's.
            if (!rect.IsRectEmpty())
                DrawCell(dc, block.m_nTop, block.m_nLeft, rect);
        }
    }
}

void CGXGridCoreDrawing::DrawCell(CDC* dc, int row, int col, const CRect& rect)
{
    const CGXStyle style = LookupStyleRowCol(row, col);
    // The fill has to come first, since it covers the whole rectangle and would wipe out borders
    // and text drawn before it.
    DrawBackground(dc, rect, style, false);
    for (int side = kGridBorderLeft; side < kGridBorderSides; ++side) {
        const auto& pen = style.m_borders[side];
        if (pen && pen->m_nStyle != PS_NULL)
            DrawBorder(dc, rect, static_cast<GridBorderSide>(side), *pen);
    }
    DrawCellValue(dc, row, col, GetInnerRect(row, col, rect, style), style);
}

void CGXGridCoreDrawing::DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase)
{
    // With erase, the fill is drawn even under the transparent background setting; a missing or
    // hollow interior stays unfilled either way.
    if (!style.m_interior || style.m_interior->m_bHollow || (GetParam().m_bTransparentBackground && !erase))
        return;
    dc->FillSolidRect(&rect, style.m_interior->m_colour);
}

void CGXGridCoreDrawing::DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen)
{
    const bool across = side == kGridBorderTop || side == kGridBorderBottom;
    // Right and bottom are exclusive, so a cell ending at 100 has its border on pixel 99, inside
    // the cell.
    const int at = side == kGridBorderLeft ? cell.left
                   : side == kGridBorderTop ? cell.top
                   : side == kGridBorderRight ? cell.right - 1
                                              : cell.bottom - 1;
    const int from = across ? cell.left : cell.top;
    const int to = across ? cell.right : cell.bottom;
    // Any style but dotted comes out as a solid line one pixel thick.
    if (pen.m_nStyle != kGridPenDotted) {
        dc->FillSolidRect(across ? from : at, across ? at : from, across ? to - from : 1, across ? 1 : to - from,
            pen.m_colour);
        return;
    }
    // Every other pixel, counted from the grid's origin so that neighbouring cells line up.
    const int origin = across ? GetGridRect().left : GetGridRect().top;
    // Moves an odd start on by one, so dots sit at even distances from the origin. With the origin
    // at 0, a cell from 13 has dots at 14, 16 and so on, and one from 14 starts at 14 too.
    for (int step = from + ((from - origin) & 1); step < to; step += 2)
        dc->SetPixelV(across ? step : at, across ? at : step, pen.m_colour);
}

// Returns the font that was selected before, or null when the font could not be made, in which
// case the context keeps the one it has. The selected font belongs to m_fonts; DrawGrid's
// RestoreDC takes it out of the context again.
CFont* CGXGridCoreDrawing::SelectFontForStyle(CDC* dc, const CGXStyle& style)
{
    // The height is in tenths of a point with the zoom worked in: size 8 at 150 percent gives 8 *
    // 10 * 150 / 100 = 120, or 12 points. The device's resolution is part of the key because the
    // same point size needs another pixel height on a printer than on a screen.
    FontKey key{static_cast<LPCTSTR>(style.m_fontFace.value_or(CString())), style.m_fontSize.value_or(8) * 10 * GetZoom() / 100,
        style.m_fontWeight.value_or(FW_NORMAL), style.m_fontItalic.value_or(false), style.m_fontOrientation.value_or(0),
        dc->GetDeviceCaps(LOGPIXELSY)};
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        LOGFONT description{};
        description.lfHeight = key.tenthsOfPoint;
        description.lfWeight = key.weight;
        description.lfItalic = key.italic ? TRUE : FALSE;
        description.lfEscapement = description.lfOrientation = key.orientation;
        // Cuts a long face name to leave room for the terminator, which the zeroed structure
        // already supplies.
        std::copy_n(key.face.c_str(), std::min<std::size_t>(key.face.size(), LF_FACESIZE - 1), description.lfFaceName);
        auto font = std::make_unique<CFont>();
        if (!font->CreatePointFontIndirect(&description, dc))
            return nullptr;
        found = m_fonts.emplace(std::move(key), std::move(font)).first;
    }
    return dc->SelectObject(found->second.get());
}

void CGXGridCoreDrawing::DrawCellValue(CDC* dc, int, int, const CRect& inner, const CGXStyle& style)
{
    if (!style.m_value || style.m_value->IsEmpty() || inner.IsRectEmpty())
        return;
    SelectFontForStyle(dc, style);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(style.m_textColour.value_or(0));
    const UINT format = style.m_horizontalAlignment.value_or(DT_LEFT) | style.m_verticalAlignment.value_or(DT_VCENTER);
    // Orientation counts in tenths of a degree. Quarter turns are placed by DrawRotatedText; any
    // other angle takes the ordinary path below.
    if (const int orientation = style.m_fontOrientation.value_or(0); orientation == 900 || orientation == 2700) {
        DrawRotatedText(dc, *style.m_value, style.m_value->GetLength(), inner, format, orientation);
        return;
    }
    RECT text = inner;
    GridDrawText(*dc, *style.m_value, style.m_value->GetLength(), text, format | DT_NOPREFIX | DT_END_ELLIPSIS);
}

BOOL CGXGridCoreDrawing::RegisterBitmap(const CString& name, std::unique_ptr<CBitmap> bitmap)
{
    if (name.IsEmpty() || !bitmap || !bitmap->GetSafeHandle())
        return FALSE;
    // Registering a name again destroys its earlier bitmap, so pointers that GetRegisteredBitmap
    // gave out for it no longer hold. A refused bitmap is destroyed with the parameter.
    m_bitmaps[static_cast<LPCTSTR>(name)] = std::move(bitmap);
    return TRUE;
}

CBitmap* CGXGridCoreDrawing::GetRegisteredBitmap(const CString& name) const
{
    const auto found = m_bitmaps.find(static_cast<LPCTSTR>(name));
    return found == m_bitmaps.end() ? nullptr : found->second.get();
}

void CGXGridCoreDrawing::DrawRotatedText(
    CDC* dc, LPCTSTR text, int length, const CRect& rect, UINT format, int orientation)
{
    // Along the reading direction and across it, from the start of each.
    const SIZE extent = dc->GetTextExtent(text, length);
    const bool upwards = orientation == 900;
    const auto place = [](UINT flags, UINT centre, UINT end, int room, int size) {
        // In a room of 100, a text of 40 starts at 30 when centred, at 60 when set to the end and
        // at 0 otherwise. A text longer than the room gets a negative start, and the clipping
        // below cuts what sticks out.
        return flags & centre ? (room - size) / 2 : flags & end ? room - size : 0;
    };
    // The turned text runs along the cell's height, so the horizontal alignment works on the
    // height and the vertical one on the width.
    const int along = place(format, DT_CENTER, DT_RIGHT, rect.Height(), extent.cx);
    const int across = place(format, DT_VCENTER, DT_BOTTOM, rect.Width(), extent.cy);
    // The text's origin is its first glyph's top corner: at the bottom left of the turned text
    // reading upwards, at the top right reading downwards.
    const int x = upwards ? rect.left + across : rect.right - across;
    // Reading upwards, the start is measured from the bottom: a start of 30 puts the origin 30
    // above the bottom edge, and the text climbs from there.
    const int y = upwards ? rect.bottom - along : rect.top + along;
    // The origin worked out above is right only for this alignment, so it is set whatever the
    // context had.
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->ExtTextOut(x, y, ETO_CLIPPED, &rect, text, static_cast<UINT>(length), nullptr);
}
