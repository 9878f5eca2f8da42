#pragma once
// The grid core's drawing into a device context, in the grid's coordinates: the frozen and the
// scrolling cells that show, each with its background, its borders side by side and its value;
// the area beyond the last row and column; the current cell's frame. In the parameter object's
// off-screen mode the grid is drawn into one memory context, first filled with the window colour
// that a window's erasing leaves, and copied to the target once. A
// printing context gets neither the frame of the current cell nor the off-screen copy.

#include "platform/grid/GridCoreUserSelection.h"
#include "platform/mfc/GdiObject.h"

#include <map>
#include <memory>
#include <string>

class CDC;

enum class GridMarkLine {
    none,
    // Follows the pointer while a row or column is resized.
    tracking,
    // Shows where moved rows or columns go.
    dragging,
};

class CGXGridCoreDrawing : public CGXGridCoreUserSelection {
public:
    // The whole grid rectangle.
    void OnGridDraw(CDC* dc);
    // The interior colour of the style, which the cells and their controls paint under their
    // content; nothing for a hollow interior, nor under the transparent-background flag unless
    // the caller erases.
    virtual void DrawBackground(CDC* dc, const CRect& rect, const CGXStyle& style, bool erase);
    // Selects the style's font (face, size at the zoom, weight, orientation) into the context and
    // gives back the font selected before, or null when the font could not be made. Each font is
    // made once for the context's resolution and kept while the grid lives, as every cell of a
    // paint asks for one.
    virtual CFont* SelectFontForStyle(CDC* dc, const CGXStyle& style);
    // The one line that a resize or a move of rows or columns shows while it runs, across the
    // cells that show, over them, in the properties' colour of its kind: vertical at x for
    // columns, horizontal at y for rows; a line beyond the cells is not drawn; none takes it
    // away. Not printed.
    void SetMarkLine(GridMarkLine kind, bool vertical = false, int at = 0, UINT redraw = kGridInvalidate);

    // The bitmaps that cell texts name, which the grid keeps: a bitmap given under a name taken
    // replaces the one there. An empty name or a bitmap without a handle is refused.
    BOOL RegisterBitmap(const CString& name, std::unique_ptr<CBitmap> bitmap);
    // Null for a name not registered.
    CBitmap* GetRegisteredBitmap(const CString& name) const;

    // A text in the font selected, turned by its orientation: 900 reads upwards, 2700 downwards.
    // The horizontal alignment flags place it along its reading direction, the vertical ones
    // across it (DT_TOP towards the glyphs' tops); clipped to the rectangle.
    virtual void DrawRotatedText(CDC* dc, LPCTSTR text, int length, const CRect& rect, UINT format, int orientation);

protected:
    // Every cell of the cell range that shows, a covered block once, in the order rows show.
    virtual void DrawCells(CDC* dc, const CGXRange& cells);
    // One side's line inside the cell rectangle: the left and top sides on the cell's first
    // column and row of pixels, the right and bottom ones on its last.
    virtual void DrawBorder(CDC* dc, const CRect& cell, GridBorderSide side, const CGXPen& pen);
    // The plain static drawing of the value in the cell's inner rectangle.
    virtual void DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style);
    // Whether the grid's window holds the focus, which the hide-current-cell value reads.
    virtual bool HasGridFocus() const { return false; }

private:
    void DrawGrid(CDC* dc);
    void DrawCell(CDC* dc, int row, int col, const CRect& rect);
    bool ShowsCurrentCell(const CDC* dc) const;
    // The rows (or columns) under the mark line show anew.
    void RedrawMarkLine(UINT redraw);

    struct MarkLine {
        GridMarkLine kind = GridMarkLine::none;
        bool vertical = false;
        int at = 0;
    };
    MarkLine m_markLine;
    std::map<std::wstring, std::unique_ptr<CBitmap>> m_bitmaps;

    struct FontKey {
        std::wstring face;
        int tenthsOfPoint = 0;
        int weight = 0;
        bool italic = false;
        int orientation = 0;
        int dotsPerInch = 0;
        auto operator<=>(const FontKey&) const = default;
    };
    std::map<FontKey, std::unique_ptr<CFont>> m_fonts;
};
