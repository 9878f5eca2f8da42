#pragma once
// The grid kit's row sort: one key record per row of the range, sorted by a comparison that a list
// replaces, the permutation then applied through the row move. A comparison that throws leaves the
// grid as it was, as nothing moves until every record is sorted.

#include "platform/grid/GridSortInfo.h"
#include "platform/grid/components/GridMoveRowsColsImp.h"

#include <vector>

struct CGXSortKeyRecord {
    // The row's offset from the first row of the range.
    int m_nRow = 0;
    // One text per sort key, in the keys' order.
    std::vector<CString> m_keys;
};

class CGXGridSortImp : public CGXGridMoveRowsColsImp {
public:
    // The rows of the range (a cell range's rows, whole rows or the table's body rows) by the keys,
    // the first deciding first; rows that compare equal keep their order. FALSE, moving nothing, for
    // whole columns, a range outside the grid, no keys, a key's column outside the grid or a
    // refused move.
    BOOL SortRows(const CGXRange& range, const CGXSortInfoArray& keys, UINT redraw = kGridInvalidate);
    // The first key's column and direction of the last sort done; -1 before any.
    int GetLastSortColumn() const { return m_lastSortColumn; }
    bool IsLastSortAscending() const { return m_lastSortAscending; }

protected:
    // The text of the cell that a sort key compares: its value.
    virtual CString GetSortKeyText(int row, int col);
    // Below 0 when the first record goes before the second, above 0 after, 0 for either order. Texts
    // by their characters, with or without case; numeric keys by the numbers they start with; dates
    // as texts, which the lists store in an order that sorts so.
    virtual int CompareSortKeys(const CGXSortKeyRecord& first, const CGXSortKeyRecord& second, const CGXSortInfoArray& keys) const;

private:
    int m_lastSortColumn = -1;
    bool m_lastSortAscending = true;
};
