#pragma once
// The grid kit's check box control: a box in the cell, placed by the style's horizontal alignment
// and centred upright, ticked while the cell's value is the checked value. A press inside the box,
// or Space while the cell is current, is a click of the box (OnClickedButton), which stores the
// other of the two values through the grid's store path. The box and its tick are drawn with
// lines, from no bitmaps.

#include "platform/grid/controls/GridControl.h"

// The state bit of a mark's drawing for a ticked box.
inline constexpr UINT kGridMarkChecked = 0x4;

enum : UINT {
    // The user attributes that hold the values of a ticked box and a clear one; "1" and "0" when
    // they are not set or empty.
    kGridCheckedValue = 51019,
    kGridUncheckedValue = 51020,
};

class CGXCheckBox : public CGXControl {
    DECLARE_DYNAMIC(CGXCheckBox)

public:
    // The argument after the grid chooses the box's frame: sunken (1, the kit's default) or flat.
    explicit CGXCheckBox(CGXGridCore* grid, BOOL sunken = TRUE);

    void Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style) override;
    // The box with its margins and the style's borders.
    CSize CalcSize(CDC* dc, int row, int col, const CGXStyle& style, bool vertical) override;
    BOOL OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent) override;
    BOOL OnKeyDown(int row, int col, UINT key, UINT flags) override;
    void OnClickedButton(int row, int col) override;

    static CString GetCheckedValue(const CGXStyle& style);
    static CString GetUncheckedValue(const CGXStyle& style);

protected:
    // Where the box lies in the rectangle of the cell less its borders.
    virtual CRect GetMarkRect(const CRect& rect, const CGXStyle& style);
    // The box in the mark rectangle with the kGridMark... state bits.
    virtual void DrawMark(CDC* dc, const CRect& mark, UINT state, const CGXStyle& style);

    static constexpr int kMarkSize = 13;

private:
    BOOL m_bSunken;
};
