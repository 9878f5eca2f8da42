#pragma once
// The grid kit's static control, which draws a cell's text and is the control of every cell that
// names no registered one: the background, then the control's text of the value (or the stored
// value under the parameter object's raw-value flag) in the style's font at the grid's zoom, its
// colour and alignment. A wrapped text breaks at words (DrawText's flags 0x810), any other stays
// on one line (0x820). A font turned by 900 or 2700 draws the text through the grid's
// turned drawing (CGXGridCoreDrawing::DrawRotatedText). A text that names a bitmap of the grid's
// pool (CGXGridCoreDrawing::RegisterBitmap) shows that bitmap instead, placed by the alignment and
// clipped to the text rectangle.

#include "platform/grid/controls/GridControl.h"

class CBitmap;

class CGXStatic : public CGXControl {
    DECLARE_DYNAMIC(CGXStatic)

public:
    explicit CGXStatic(CGXGridCore* grid);

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // The text measured in the style's font.
    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;

protected:
    // The text that Draw shows for the cell.
    CString GetDisplayedText(int row, int col, const CGXStyle& style);

private:
    static void DrawBitmap(CDC* dc, const CRect& rect, const CBitmap& bitmap, const CGXStyle& style);
};
