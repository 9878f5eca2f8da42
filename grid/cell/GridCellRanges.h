#pragma once
// A list of ranges, in order: the grid's selection, and what the views select, scroll to, repaint and
// drag. Adding ranges merges those that make one range together; one range of the list is primary.

#include "grid/cell/GridCellRange.h"
#include "platform/mfc/values/List.h"

class CGridCellRanges : public CList<CGridCellRange> {
public:
    CGridCellRanges() : CList(10) {}
    explicit CGridCellRanges(const CGridCellRange& range);
    CGridCellRanges(const CGridCellRanges& other);
    CGridCellRanges& operator=(const CGridCellRanges& other);
    CGridCellRanges& operator=(const CGridCellRange& range);

    // Without merging.
    void AppendRanges(const CGridCellRanges& ranges);
    void AddRange(const CGridCellRange& range);
    void AddRanges(const CGridCellRanges& ranges);
    // The first range equal to each given one goes.
    void RemoveRanges(const CGridCellRanges& ranges);

    bool IsSubsetOf(const CGridCellRanges& other) const;
    // The same ranges in any order and count, and the same primary range.
    bool operator==(const CGridCellRanges& other) const;

    bool IsFirstValid() const { return !IsEmpty() && GetHead().IsValid(); }
    // The empty range for an empty list.
    CGridCellRange GetFirst() const { return IsEmpty() ? CGridCellRange() : GetHead(); }
    // The first range flagged primary, or null.
    const CGridCellRange* GetPrimary() const;
    // The empty range when none is primary.
    CGridCellRange TakePrimary();
    void MovePrimaryToEnd();
    void ClearPrimary();
    // The first flagged range alone keeps its flag; the first range takes it when none had it.
    void NormalizePrimary();

    // Joins ranges that make one range until no two do; a complete set of lanes of one inner text cell's
    // area becomes the area. A merged range keeps the place of the earlier of the two.
    void MergeRanges();

    // By first row, first column, last row and last column; inner ranges of one cell by inner index,
    // the last first.
    void Sort();
    // Only the inner ranges of each cell among themselves, the last inner index first; the others stay.
    void SortByInnerIndex();
};
