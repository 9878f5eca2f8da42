// Applying a step: its records are put back through the same setters that edits use, so that the
// open step records what they overwrite. Undo and redo apply alike; only a received step applies its
// objects in the order they were recorded, a local one from the last back.

#include "document/SchedUndo.h"

#include "document/SchedUndoDocument.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ObjInstitution.h"
#include "platform/win/TickCount.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

#include <map>

namespace {

// An apply shorter than this shows no progress.
constexpr DWORD kUndoProgressDelay = 500;

// The objects moved in a step, in the order of their moves.
struct CUndoMoves {
    std::map<int, CObj*> up;
    std::map<int, CObj*> down;
    std::map<int, CObj*> upActivities;
    std::map<int, CObj*> downActivities;

    void Add(CObj& obj, int index, int bits)
    {
        const bool activity = obj.m_kind == kKindActivity || obj.m_kind == kKindSet;
        if ((bits & CSchedUndoObjectData::kMovedUp) != 0) {
            up[index] = &obj;
            if (activity)
                upActivities[index] = &obj;
        }
        if ((bits & CSchedUndoObjectData::kMovedDown) != 0) {
            down[index] = &obj;
            if (activity)
                downActivities[index] = &obj;
        }
    }
};

CDataObjs UndoMovedList(const std::map<int, CObj*>& moved)
{
    CDataObjs list;
    for (const auto& [index, obj] : moved)
        list.AddUnchecked(obj->m_selfRef);
    return list;
}

// A property row moves back one place within its kind's schema, past its neighbour whether or not
// a tree shows it, as its recorded move passed it.
void MoveUndoPropertyRow(CObj& obj, int bits)
{
    auto* row = dynamic_cast<CObjPropertyInfo*>(&obj);
    CObjInstitution* school = GetCurrentSchool();
    CObjs* owner = row != nullptr && school != nullptr ? school->GetObjs(row->m_nOwnerKind) : nullptr;
    const int index = owner != nullptr ? owner->m_infos.IndexOf(row->GetPropertyId()) : -1;
    if (index < 0)
        return;
    CObjPropertyInfos& schema = owner->m_infos;
    if ((bits & CSchedUndoObjectData::kMovedUp) != 0 && index + 1 < schema.GetCount())
        schema.MoveAfter(index, schema.GetAt(index + 1)->GetPropertyId());
    if ((bits & CSchedUndoObjectData::kMovedDown) != 0 && index > 0)
        schema.MoveAfter(index - 1, row->GetPropertyId());
    owner->m_bSchemaChanged = true;
}

// A raw copy of the chain, for a slot that adopts it.
CSchedCell* CopyUndoChain(const CSchedCell* first)
{
    return first != nullptr ? CSchedCellPtr(first, false).CopyCells() : nullptr;
}

}  // namespace

void CSchedUndo::RestoreStep(CSchedUndoDepth& step)
{
    CSchedUndoRecords* records = step.GetData();
    if (records == nullptr)
        return;
    m_restoreRemaining = static_cast<int>(records->m_objects.size() + records->m_activities.size()
                                          + records->m_electives.size() + records->m_constraints.size()
                                          + records->m_cells.size());
    m_restoreStart = GetTickCount();
    m_restoreProgress = false;
    // The enrolments before the other values: a group's student list put back through its setter
    // would otherwise file a group the student is only enrolled in among the student's own groups.
    RestoreElectives(step);
    RestoreProperties(step);
    RestoreActivities(step);
    RestoreConstraintValues(step);
    RestoreCells(step);
    if (m_restoreProgress)
        m_document.EndUndoProgress();
    m_restoreProgress = false;
}

void CSchedUndo::StepRestoreProgress()
{
    if (!m_restoreProgress && GetTickCount() - m_restoreStart >= kUndoProgressDelay) {
        m_document.BeginUndoProgress(m_restoreRemaining);
        m_restoreProgress = true;
    }
    if (m_restoreProgress)
        m_document.StepUndoProgress();
    --m_restoreRemaining;
}

void CSchedUndo::RestoreProperties(CSchedUndoDepth& step)
{
    CSchedUndoRecords& records = *step.GetData();
    if (!records.m_objects.empty())
        m_document.SetModified(CVantorDoc::kPartProperties, 1, CDataObj());
    CUndoMoves moves;
    const auto restore = [&](CObj* obj) {
        const auto found = records.m_objects.find(obj);
        if (found == records.m_objects.end())
            return;
        StepRestoreProgress();
        CSchedUndoObjectData& record = found->second;
        record.ForEachMove([&moves, obj](int index, int bits) {
            if (obj->m_kind == kKindPropertyInfo)
                MoveUndoPropertyRow(*obj, bits);
            moves.Add(*obj, index, bits);
        });
        // The parents first: the other values may depend on where the object is.
        if (const int parents = record.Find(CObjPropertyNoValueCompare(kPropParents, nullptr)); parents >= 0) {
            obj->SetPropertyValue(record.GetAt(parents));
            record.RemoveAt(parents, false);
        }
        for (int i = 0; i < record.GetCount(); ++i)
            obj->SetPropertyValue(record.GetAt(i));
    };
    if (step.m_received) {
        for (CObj* obj : records.m_objectOrder)
            restore(obj);
    } else {
        for (auto obj = records.m_objectOrder.rbegin(); obj != records.m_objectOrder.rend(); ++obj)
            restore(*obj);
    }
    for (auto moved = moves.up.rbegin(); moved != moves.up.rend(); ++moved) {
        RecordObjectMove(*moved->second, CSchedUndoObjectData::kMovedDown);
        moved->second->UpdateTreeNodes(false, nullptr);
    }
    for (auto moved = moves.down.rbegin(); moved != moves.down.rend(); ++moved) {
        RecordObjectMove(*moved->second, CSchedUndoObjectData::kMovedUp);
        moved->second->UpdateTreeNodes(true, nullptr);
    }
    m_document.MoveActivities(UndoMovedList(moves.downActivities), true);
    m_document.MoveActivities(UndoMovedList(moves.upActivities), false);
}

void CSchedUndo::RestoreActivities(CSchedUndoDepth& step)
{
    for (auto& [obj, record] : step.GetData()->m_activities) {
        StepRestoreProgress();
        auto* activity = dynamic_cast<CObjActivity*>(obj);
        if (activity == nullptr)
            continue;
        if ((record.m_mask & kUndoDeleted) != 0) {
            if (activity->IsDeleted())
                m_document.DeleteActivity(*activity);
            else
                m_document.RestoreActivity(*activity);
        }
        if (CObjActivity* copy = record.m_copy.get(); copy != nullptr) {
            if ((record.m_mask & kUndoResources) != 0) {
                activity->CopyFrom(*copy);
            } else {
                if ((record.m_mask & kUndoLength) != 0)
                    activity->SetLengthText(copy->GetLengthText(), false);
                if ((record.m_mask & kUndoSpan) != 0)
                    activity->SetSpanText(copy->GetSpanText());
                if ((record.m_mask & kUndoQuantity) != 0)
                    activity->SetQuantityText(copy->GetQuantityText(), false);
            }
        }
        if ((record.m_mask & kUndoDays) != 0)
            activity->RecordDaysChange(record.m_days);
    }
}

void CSchedUndo::RestoreElectives(CSchedUndoDepth& step)
{
    CSchedUndoRecords& records = *step.GetData();
    if (!records.m_electives.empty())
        m_document.SetModified(CVantorDoc::kPartElectives, 1, CDataObj());
    for (const auto& [obj, electives] : records.m_electives) {
        StepRestoreProgress();
        if (auto* student = dynamic_cast<CObjStudent*>(obj); student != nullptr)
            student->SetElectiveGroups(electives, true);
    }
}

void CSchedUndo::RestoreCells(CSchedUndoDepth& step)
{
    CSchedUndoRecords& records = *step.GetData();
    CSchedSchedules* schedules = m_document.GetUndoSchedules();
    if (schedules == nullptr)
        return;
    const CDataObjs* days = step.m_allActivitiesDays.IsEmpty() ? nullptr : &step.m_allActivitiesDays;
    if (step.m_allActivities) {
        RecordAllActivityCells(days);
        SuspendRecording();
        schedules->ClearDays(true, true, false, days);
    }
    for (auto& [schedule, slots] : records.m_cells) {
        StepRestoreProgress();
        const bool activitySchedule = schedule->GetObject().GetKind() == kKindActivity;
        for (const auto& [slot, record] : slots) {
            m_document.SetModified(CVantorDoc::kPartSchedules, 1, slot.m_day);
            const int dayKind = slot.m_day.GetKind();
            // A planned day that shares its timetable with others is put back through those days.
            if (CSchedDay* day = m_document.GetDaySchedule(slot.m_day);
                dayKind == kKindDay && day != nullptr && day->GetLinkedDayCount() != 0)
                continue;
            if (!step.m_activitiesOnly || dayKind == kKindChangesDay) {
                schedule->SetSlotCells(slot, CopyUndoChain(record.GetCells()));
            } else if (activitySchedule) {
                if (!step.m_allActivities) {
                    const CSchedCellPtr present = schedule->GetSlotChain(slot, false, false);
                    for (const CSchedCell* cell = present.GetFirst(); cell != nullptr; cell = cell->m_next)
                        schedules->RemoveCell(*cell);
                }
                schedules->AddCells(record.GetCells());
            } else if (!step.m_allActivities) {
                // Its lessons come back with their activities' slots, some of which this step never
                // touched: only its blocked cells are its own.
                schedule->RemoveBlockedFromSlot(slot);
                schedule->AddCells(record.GetCells(), false);
            } else if (record.GetCells() == nullptr) {
                schedule->ClearSlot(slot);
            }
        }
    }
    if (step.m_allActivities)
        ResumeRecording();
}
