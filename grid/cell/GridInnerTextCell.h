#pragma once
// One coloured block of a text cell, standing for one placed lesson or header item: nine blocks of
// formatted text, one for each anchor position, with the block's colours, marks, units span, lanes and
// the lessons it shows. Copied by value.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataColors.h"
#include "graphics/GrfxFormattedText.h"
#include "grid/cell/GridCellIndices.h"
#include "platform/mfc/values/Rect.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedCellPtr.h"

#include <array>

class CDC;

// The rectangle a layout was made for belongs to the object laid out: a copy starts without one (so
// it is laid out afresh), and an assignment keeps the target's.
class CGridLayoutRect : public CRect {
public:
    CGridLayoutRect() = default;
    CGridLayoutRect(const CGridLayoutRect&) : CRect() {}
    CGridLayoutRect& operator=(const CGridLayoutRect&) { return *this; }
    CGridLayoutRect& operator=(const RECT& rect)
    {
        CRect::operator=(rect);
        return *this;
    }
};

class CGridInnerTextCell {
public:
    // A block's position code is the alignment part of its flags: 0, 1, 2 across (left, centre, right)
    // and 0, 4, 8 down (top, middle, bottom).
    static constexpr UINT kPositionMask = 0x0F;
    static constexpr int kBlocks = 9;

    CGridInnerTextCell();

    // True when no block has a section.
    bool IsEmpty() const;
    // The first block of the code, or -1.
    int FindBlock(int code) const;
    // Only the first block of the code counts.
    bool IsBlockEmpty(int code) const;
    void SetTextColor(const CDataColor& color);
    // Top to bottom, left to right, the empty blocks last.
    void SortBlocks();

    // The box meets the span; an end of 0 is open on either side. Meeting ends touch, and count only
    // with touching.
    bool SpanIntersects(int x1, int y1, int x2, int y2, bool touching) const;
    bool SpanContainedIn(int x1, int y1, int x2, int y2) const;
    bool SpanContains(int x1, int y1, int x2, int y2) const;

    // The size the blocks need around their anchors in the available size, with the margins (left, top,
    // right, bottom); natural keeps the text from shrinking. At least 18 x 18 with the corner mark. The
    // next drawing lays the blocks out again.
    CSize Measure(DWORD cellFlags, CDC* dc, const CRect& margins, CSize available, bool natural);
    // Fills the rectangle with the background, lighter when hot (no background without colours or with
    // a plain black first one), and draws the blocks laid out in the rectangle less the margins, laid
    // out again only when that size changed. The draw flags go to the blocks; with DT_CALCRECT this is
    // Measure, kSinglePass being natural. The hover point marks the section under it. The rectangle's
    // size, or the measure.
    CSize Draw(DWORD cellFlags, CDC* dc, const CRect& rect, const CRect& margins, UINT drawFlags, CPoint hover);
    // 270 when the text would stand upright in a rectangle at most two letters wide and at least two
    // high in the font (the user-interface font when null), else -1.
    static int GetNarrowTextAngle(CDC* dc, int width, int height, CGrfxFont* font);
    // The area of the block at the index, kept clear of the placed rectangles of the blocks before it by
    // their bands and positions.
    CRect ClipBlockRect(int index, CRect area) const;
    // The symbols of the corner and status marks, each at its corner of the rectangle in the context's
    // text colour when it fits there; a red status mark in red on screen.
    void DrawCornerSymbol(CDC* dc, const CRect& rect);
    void DrawStatusSymbol(CDC* dc, const CRect& rect);
    // For the list cells: the rectangle filled, made lighter when asked.
    static void FillCellRect(CDC* dc, int x, int y, int width, int height, bool lighter, COLORREF colour);
    static void FillCellRectPlain(CDC* dc, int x, int y, int width, int height, COLORREF colour);
    // Image 4 of the activity-type strip when set, else 5, 16 pixels square at the rectangle's top
    // right; a non-zero style draws the strip's alternative images. Nothing before the strip is loaded.
    static void DrawActivityTypeMark(CDC* dc, const CRect& rect, BYTE style, bool set);

    std::array<CGrfxFormattedText, kBlocks> m_blocks;
    CGridLayoutRect m_layoutRect;
    CDataColors m_bkColors;  // several paint a gradient through them
    CDataColor m_textColor;
    bool m_bCornerMark = false;
    BYTE m_nStatusMark = 0;  // 1 "(o)", 2 "(o)" in red, 3 "(f)" in red
    bool m_bHot = false;     // under the mouse: drawn lighter
    bool m_bMayRotate = true;
    bool m_bCircled = false;
    CRect m_span;  // in units: start x, start y, end x, end y; an end of 0 is open
    CGridCellIndices m_firstIndices;
    CGridCellIndices m_lastIndices;
    CRect m_laneRect;  // inside the text cell, from its top left corner
    int m_nLanes = 1;
    int m_nLane = 0;
    std::array<CSize, 2> m_neededSize;  // by measuring mode: [1] natural
    CSchedCellPtr m_cells;

private:
    // The first pass gives each block the band height and position width it needs, the blocks before
    // it first; the second places every block in its share.
    void LayOutBlocks(DWORD cellFlags, CDC* dc, const CRect& inner);
    bool HasBackground() const;
    // Around a block of the centre column, within the cell's rectangle.
    static void DrawCircleMark(CDC* dc, CRect around, const CRect& rect);
    static UINT PositionOf(const CGrfxFormattedText& block) { return block.defaultFlags & kPositionMask; }
};
