#pragma once
// The grid core's selection by the user, with the mouse and the keys, without a window: the view
// hands its messages to these operations in the grid's coordinates.
//
// A press on a cell selects it and makes it the current cell; on a row header whole rows, on a
// column header whole columns, on the corner the table. Ctrl adds the range to the selection,
// Shift extends it from the current cell; a drag extends it from the press. In the parameter
// object's single-row mode a press selects its whole row, one row at a time; in multi-row mode
// a press selects its whole row and Ctrl and Shift add and extend whole rows.
//
// Every change by the user runs three hooks: a selection starts (and may be refused), it
// changes (once per step of a drag), it ends with the range changed.

#include "platform/grid/GridCoreSelection.h"

enum : int {
    // What the mouse is doing while its button is down.
    kGridTrackNone = 0,
    kGridTrackSelecting = 3,
};

class CGXGridCoreUserSelection : public CGXGridCoreSelection {
public:
    // The MK_ flags of the message; TRUE when the grid took the message.
    virtual BOOL OnGridLButtonDown(UINT flags, CPoint point);
    virtual BOOL OnGridMouseMove(UINT flags, CPoint point);
    virtual BOOL OnGridLButtonUp(UINT flags, CPoint point);
    int GetMouseTracking() const { return m_tracking; }

    // Sees every key message first (WM_KEYDOWN and WM_KEYUP, with its wParam and lParam); TRUE
    // when the grid took it. The arrows, Page Up and Page Down, Home and End (with Ctrl to the
    // table's corners) move the current cell over the rows and columns that show; with Shift held
    // they extend the selection from the current cell instead.
    virtual BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData);

    // The start of a selection by the user: the start hook, then the range selected (with select)
    // or deselected after the change hook. FALSE when the hook or the range is refused.
    BOOL StartUserSelection(const CGXRange& range, bool select);
    // The end of a selection by the user, which a caller that selected by StartUserSelection runs
    // itself: the end hook with the range changed.
    void UserSelectionChanged(const CGXRange& changed);

protected:
    // TRUE lets the selection start with the range.
    virtual BOOL OnStartSelection(const CGXRange& range);
    // The selection is to become what it was with the range; null when no range is given.
    virtual void OnChangingSelection(const CGXRange* range);
    virtual void OnEndSelection(const CGXRange& changed);

private:
    enum class Kind { cells, rows, columns, table };
    // The range of the kind from one cell to another.
    static CGXRange Spanning(Kind kind, int row, int col, int toRow, int toCol);
    Kind KindAt(GridHit hit) const;
    // The range being made takes the place of the one made before it; FALSE when it is the same.
    BOOL Extend(const CGXRange& range);
    BOOL MoveByKey(WPARAM key, bool ctrl, bool shift);
    int NextShown(int from, int step, bool rows) const;

    int m_tracking = kGridTrackNone;
    Kind m_kind = Kind::cells;
    int m_anchorRow = -1;
    int m_anchorCol = -1;
    // Where Shift and the arrows have taken the selection's far corner.
    int m_extentRow = -1;
    int m_extentCol = -1;
    // The ranges selected before the one being made, which each step of a drag replaces.
    CGXRangeList m_before;
    CGXRange m_making;
};
