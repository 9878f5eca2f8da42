#pragma once
// What a cell grid tells the object that owns it, and what it asks it. Every operation does nothing or
// answers false unless the owner overrides it; a grid without an owner calls none of them. The grid
// never deletes its owner, so the destructor is not for it.

#include "grid/cell/GridCellIndices.h"
#include "grid/cell/GridCellRange.h"
#include "grid/cell/GridCellRanges.h"
#include "grid/cell/GridRowCol.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CGridBase;
class CGridInnerTextCell;

class CGridOwner {
public:
    // The list is the one that becomes the selection.
    virtual void OnSelectionChanging(CGridBase* /*grid*/, CGridCellRanges& /*selection*/) {}
    virtual void OnSelectionChanged(CGridBase* /*grid*/) {}
    // The texts of the left, top, right and bottom edge handles of a selected frame.
    virtual void GetSelectionLabels(CGridBase* /*grid*/, const CRect& /*units*/, CString /*texts*/[4]) {}
    // What the owner adds to the working selection of a press becomes part of the selection.
    virtual void OnExtendSelection(CGridBase* /*grid*/, CGridCellRanges* /*selection*/) {}
    virtual void OnLayoutChanged(CGridBase* /*grid*/) {}
    virtual void OnCellDblClick(CGridBase* /*grid*/) {}
    virtual void OnHoverChanged(CGridBase* /*grid*/) {}
    // A range handle carries the inner cells of its range; the result list, which the owner fills for
    // the adjusted range, is what the grid shows.
    virtual void OnDragBegin(CGridBase* /*grid*/, const CList<CGridInnerTextCell>& /*carried*/) {}
    virtual void OnDragMove(CGridBase* /*grid*/, const CList<CGridInnerTextCell>& /*carried*/,
                            CList<CGridInnerTextCell>& /*result*/, CGridCellRange /*range*/, CGridCellRange /*previous*/)
    {
    }
    virtual void OnDragEnd(CGridBase* /*grid*/, const CList<CGridInnerTextCell>& /*result*/) {}
    virtual void OnOwnerClick(CGridBase* /*grid*/, int /*x*/, int /*y*/) {}
    virtual void OnOwnerRightClick(CGridBase* /*grid*/, int /*x*/, int /*y*/) {}
    virtual void OnGridFocus(CGridBase* /*grid*/) {}
    virtual void OnCellsDragBegin(CGridBase* /*grid*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                                  bool /*copy*/)
    {
    }
    // True when the position in units is a target; the list gets the dragged cells as they would be
    // placed there.
    virtual bool GetDropCells(CGridBase* /*grid*/, int /*x*/, int /*y*/, CList<CGridInnerTextCell>& /*cells*/)
    {
        return false;
    }
    // True accepts the drop.
    virtual bool OnCellsDrop(CGridBase* /*grid*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/,
                             int /*x*/, int /*y*/)
    {
        return false;
    }
    virtual bool CanJoinCells(CGridBase* /*grid*/, CGridRowCol /*first*/, CGridRowCol /*second*/) { return false; }
    // True lets the joined cell replace the two.
    virtual bool OnJoinInnerCells(CGridBase* /*grid*/, CGridInnerTextCell* /*joined*/, CGridInnerTextCell* /*first*/,
                                  CGridInnerTextCell* /*second*/)
    {
        return false;
    }
    virtual void OnGridMouseMove(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnGridLButtonDown(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnGridRButtonDown(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnGridLButtonUp(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnGridRButtonUp(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void OnCellClicked(CGridBase* /*grid*/, CGridCellIndices /*pressed*/, CGridInnerTextCell* /*first*/) {}

protected:
    CGridOwner() = default;
    CGridOwner(const CGridOwner&) = default;
    CGridOwner& operator=(const CGridOwner&) = default;
    ~CGridOwner() = default;
};
