#pragma once
// The grid kit's changes of whole rows that keep a list's row data in step: the storing of inserted
// and removed rows, each with a hook after it, and the move of rows by a permutation or as a block,
// with a hook before anything moves and one after. Each row moves with its values, styles, height and hidden
// state; the current cell follows its row, and leaves the grid with a removed one.

#include "platform/grid/GridCore.h"

#include <vector>

class CGXGridMoveRowsColsImp : public CGXGridCore {
public:
    // These stand in for the geometry's operations of the same name, with the hooks. FALSE,
    // changing nothing, for rows outside the grid or an inverted range.
    BOOL InsertRows(int before, int count, UINT redraw = kGridInvalidate);
    BOOL RemoveRows(int first, int last, UINT redraw = kGridInvalidate);
    // The rows from first on take the order given: each entry is the offset from first that the row
    // going there had before. A covered block of several of these rows is uncovered. FALSE, moving
    // nothing, when the order is no permutation of rows of the grid or the hook refuses.
    BOOL MoveRowsByOrder(int first, const std::vector<int>& order, UINT redraw = kGridInvalidate);
    // Rows first to last go so that the first of them becomes row to, by the same path.
    BOOL MoveRowsTogether(int first, int last, int to, UINT redraw = kGridInvalidate);

protected:
    // The store alone, without the hooks, the current cell or the redraw.
    virtual BOOL StoreInsertRows(int before, int count);
    virtual BOOL StoreRemoveRows(int first, int last);
    virtual void OnInsertedRows(int /*before*/, int /*count*/) {}
    virtual void OnRemovedRows(int /*first*/, int /*last*/) {}
    // Before anything moves, with the order as given; FALSE refuses the move.
    virtual BOOL OnMovingRows(int /*first*/, const std::vector<int>& /*order*/) { return TRUE; }
    // After the rows moved and the current cell followed its row.
    virtual void OnMovedRows(int /*first*/, const std::vector<int>& /*order*/) {}

    // After a change of whole lines.
    void Relaid(UINT redraw);
};
