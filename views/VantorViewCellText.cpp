// The composition of cell texts, and the grid's joins of inner cells that ask for it again.
#include "views/VantorView.h"

#include "grid/cell/GridInnerTextCell.h"
#include "grid/cells/GridCells.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorCellComposer.h"

// Packs the arguments into one request for the composer, which works on this view and writes into
// the block. The request points at the browse and the block instead of copying them, so both must
// stay alive until Compose returns.
void CVantorView::FillGridCell(const CSchedBrowse& browse, CGridInnerTextCell& block, bool combine,
                               const CSchedCell* cells, const CDataObjs& headerObjects, const COptFormatTextCell* format,
                               const CDataMapPtrToString* fieldMap, int forcedAngle, CDataObjs* objectList,
                               const CDataObj* headerObject) const
{
    CVantorCellComposer::CRequest request;
    request.browse = &browse;
    request.block = &block;
    request.combine = combine;
    request.cells = cells;
    request.headerObjects = headerObjects;
    request.format = format;
    request.fieldMap = fieldMap;
    request.forcedAngle = forcedAngle;
    request.objectList = objectList;
    request.headerObject = headerObject;
    CVantorCellComposer(*this, request).Compose();
}

// Returns true in every case, so the join itself is never refused; only the text is composed
// again, and only when needed.
bool CVantorView::OnJoinInnerCells(CGridBase* grid, CGridInnerTextCell* joined, CGridInnerTextCell* /*first*/,
                                   CGridInnerTextCell* /*second*/)
{
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    const CSchedCell* const cells = joined != nullptr ? joined->m_cells.GetFirst() : nullptr;
    // With a single schedule cell there is nothing to combine, so the joined cell keeps its text.
    if (browse == nullptr || cells == nullptr || cells->m_next == nullptr)
        return true;
    const CGridCellIndices& at = joined->m_firstIndices;
    // The header objects are those at the joined cell's first row and column. No special format,
    // field map or object list is passed.
    FillGridCell(*browse, *joined, true, cells, GetCellObjects(grid, at.m_nRow, at.m_nCol), nullptr, nullptr, -1,
                 nullptr, nullptr);
    return true;
}
