#include "document/VantorDoc.h"

#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "model/SchedTimes.h"
#include "schedule/SchedCell.h"

CSchedCellPtr CVantorDoc::GetObjectsCells(const CDataObjs& objects, int start, int end, bool withBlocked,
                                          bool blockedOnly, bool undatedOnly)
{
    CSchedCellPtr result;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CSchedCellPtr cells =
            GetObjectCells(objects.GetAt(i).m_pObj, start, end, withBlocked, blockedOnly, undatedOnly);
        result.AddCells(cells.GetFirst());
    }
    return result;
}

int CVantorDoc::RemoveObjectCells(CObj* obj, CSchedCellPtr* removed, const CString& title, bool withFixated,
                                  int* fixatedCount)
{
    CSchedCellPtr cells = GetObjectCells(obj, -1, -1, false, false, false);
    if (!withFixated) {
        CSchedCellPtr loose;
        int fixated = 0;
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->IsFixated())
                ++fixated;
            else
                loose.AddCell(*cell);
        }
        if (fixatedCount != nullptr)
            *fixatedCount += fixated;
        cells = loose;
    }
    m_Schedules.RemoveCells(cells.GetFirst(), title);
    if (removed != nullptr)
        removed->AddCells(cells.GetFirst());
    return cells.GetCount(true);
}

int CVantorDoc::RemoveObjectsCells(const CDataObjs& objects, CSchedCellPtr* removed, bool withFixated,
                                   int* fixatedCount)
{
    int count = 0;
    for (int i = 0; i < objects.GetCount(); ++i)
        count += RemoveObjectCells(objects.GetAt(i).m_pObj, removed, CString(), withFixated, fixatedCount);
    return count;
}

int CVantorDoc::PlaceCell(CSchedCell& cell, bool /*checkDuplicate*/, bool /*allocate*/, CSchedTimes* /*times*/,
                          CSchedCellPtr* /*placed*/, CListTempActivities* /*temp*/)
{
    m_Schedules.AddCell(cell);
    return kPlaced;
}

int CVantorDoc::PlaceCells(CSchedCell* first, const CDataObjs* /*objects*/, bool checkDuplicate, bool allocateAfter,
                           CSchedTimes* times, CSchedCellPtr* placed, CListTempActivities* temp)
{
    int result = 0;
    for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next)
        result |= PlaceCell(*cell, checkDuplicate, allocateAfter, times, placed, temp);
    return result;
}

CSchedCellPtr CVantorDoc::MakeCellsForObjects(CSchedCell& cell, const CDataObjs& /*objects*/,
                                              CListTempActivities* /*temp*/)
{
    return CSchedCellPtr(cell, false);
}

int CVantorDoc::ScheduleByPattern(const CDataObj& /*obj*/, CSchedFilter /*pattern*/, const CPatternPlacement& /*how*/)
{
    return kPlaceRefused;
}

// Allocation comes later: until then nothing is allocated.

void CVantorDoc::AllocateResources(CSchedCellPtr& /*cells*/, int /*kind*/, bool /*skipEmptyChoices*/,
                                   CSchedCellPtr* /*changed*/, CSchedCellPtr* /*unallocated*/)
{
}
