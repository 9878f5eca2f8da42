/*
 * Marks activities, sets and periods as deleted or restored, moves activity rows, and takes a
 * deleted object out of whatever still refers to it. Deletion here sets a property and frees
 * nothing, so the object stays usable while its cells, set and references are cleaned up. The mark
 * therefore comes first: the clean-up of references refuses an object that does not carry it. That
 * clean-up goes through the activities first and then through the cells of the loaded days.
 */
#include "document/VantorDoc.h"

#include "foundation/data/DataObjChoices.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjUndoJournal.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

#include <vector>

namespace {

constexpr UINT kPhraseRemovingFromActivities = 5764;
constexpr UINT kPhraseRemovingFromCells = 5765;
// The shares of the progress bar: the activities go quickly, the days' cells take the time.
constexpr int kActivitiesProgressShare = 20;
constexpr int kCellsProgressShare = 80;

// Deleting and restoring record the activity's deleted state first.
void RecordDeletedState(CObj& activity)
{
    // An activity that belongs to no collection, or a thread without a current undo journal,
    // leaves no record; the mark is still changed.
    auto* recorded = dynamic_cast<CObjActivity*>(&activity);
    CObjUndoJournal* undo = GetCurrentUndo();
    if (recorded != nullptr && activity.m_pObjs != nullptr && undo != nullptr)
        undo->RecordActivity(*recorded, kUndoDeleted, CDataObjs());
}

}  // namespace

void CVantorDoc::SetDeletedMark(CObj& obj, bool deleted)
{
    obj.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(deleted)));
}

void CVantorDoc::DeleteActivity(CObj* activity)
{
    if (activity == nullptr)
        return;
    RecordDeletedState(*activity);
    SetDeletedMark(*activity, true);
    RemoveObjectCells(activity, nullptr, CString(), true, nullptr);
    // Asked only after the activity has been marked, so that deleting the last live activity of a
    // set takes the set with it.
    const CDataObj set = activity->GetParent();
    if (set.IsSet() && !set.m_pObj->GetChildren()->HasLiveObj())
        DeleteSet(set.m_pObj);
}

void CVantorDoc::DeleteSet(CObj* set)
{
    if (set == nullptr)
        return;
    // Detaching a child changes the set's list.
    const CDataObjs children = *set->GetChildren();
    // Only live children are detached; those already deleted keep their link to the set.
    for (int i = children.GetCount() - 1; i >= 0; --i) {
        CObj* child = children.GetPtrAt(i)->m_pObj;
        if (!child->IsDeleted())
            child->SetPropertyValue(CObjProperty(kPropActivitySet, CObjPropertyValue(CDataObjs())));
    }
    SetDeletedMark(*set, true);
}

void CVantorDoc::RestoreActivity(CObj* activity)
{
    if (activity == nullptr)
        return;
    RecordDeletedState(*activity);
    SetDeletedMark(*activity, false);
}

void CVantorDoc::MoveActivities(CDataObjs& activities, bool up)
{
    MoveActivityRows(activities, up, true);
}

void CVantorDoc::ShowActivityMoves(CDataObjs& activities, bool up)
{
    MoveActivityRows(activities, up, false);
}

// Sorts the caller's list in place. Both callers mark the collection modified and notify the
// views; only MoveActivities leaves an undo record.
void CVantorDoc::MoveActivityRows(CDataObjs& activities, bool up, bool record)
{
    if (activities.IsEmpty())
        return;
    if (CObjs* collection = m_pSchool != nullptr ? m_pSchool->GetObjs(kKindActivity) : nullptr)
        collection->SetModified(true);
    // Up, the first in order passes its neighbour first; down, the last.
    activities.SortWith([up](const CDataObj& a, const CDataObj& b) {
        // With rows A, B, C and the last two moving up, B passes A and then C passes A, giving B,
        // C, A. Taking C first would let B pass it back and leave the order unchanged.
        const int order = a.ThreeWayCompare(b);
        return up ? order : -order;
    });
    if (record)
        m_Undo.RecordObjectMoves(activities, up ? CSchedUndoObjectData::kMovedUp : CSchedUndoObjectData::kMovedDown);
    SendToViews(kOpActivitiesMoved, {&activities, &up});
}

int CVantorDoc::DeletePeriod(CObj* period)
{
    if (period == nullptr)
        return 0;
    SetDeletedMark(*period, true);
    return FitCellsToPeriods(CDataObjs(period->m_selfRef));
}

// Does nothing for an object not yet marked as deleted. A period returns the result of fitting the
// cells; every other kind returns 0.
int CVantorDoc::RemoveDeletedObjectRefs(CObj* object)
{
    if (object == nullptr || !object->IsDeleted())
        return 0;
    if (object->m_kind == kKindPeriod)
        return DeletePeriod(object);
    HWND bar = nullptr;
    HWND text = nullptr;
    const bool hasWindows = GetProgressWindows(bar, text);
    CUtilProgressDelayed progress(hasWindows, bar, text);
    progress.BeginPhase(kActivitiesProgressShare);
    if (object->m_kind >= kKindTeacher && object->m_kind <= kKindLastResource)
        RemoveFromActivities(*object, progress);
    progress.BeginPhase(kCellsProgressShare);
    // Only kinds that have a choice slot can appear among a cell's choices, so the days are not
    // walked for the others.
    if (g_ChoiceSlots.Lookup(object->m_kind) != nullptr)
        RemoveFromCellChoices(*object, progress);
    return 0;
}

void CVantorDoc::RemoveFromActivities(CObj& object, CUtilProgressDelayed& progress)
{
    // Each activity that lets go of the object leaves these lists: walk copies.
    std::vector<CDataObj> activities;
    for (const CDataObjs* list : {&object.m_activities, &object.m_activitiesTagged}) {
        for (int i = 0; i < list->GetCount(); ++i)
            activities.push_back(list->GetAt(i));
    }
    const CString title = CDataStringID(kPhraseRemovingFromActivities).GetText();
    int remaining = static_cast<int>(activities.size());
    for (const CDataObj& ref : activities) {
        if (auto* activity = dynamic_cast<CObjActivity*>(ref.m_pObj))
            activity->RemoveDeletedRefs(object.m_kind);
        // Counts down after each activity: three of them report 2, 1, 0.
        progress.Step(--remaining, title);
    }
}

void CVantorDoc::RemoveFromCellChoices(CObj& object, CUtilProgressDelayed& progress)
{
    const CString title = CDataStringID(kPhraseRemovingFromCells).GetText();
    // Copies the pointers, not the days, so the walk does not depend on m_Days staying unchanged
    // while cells are edited.
    const std::vector<CSchedDay*> days = m_Days;
    int remaining = static_cast<int>(days.size());
    CSchedCellQuery query;
    query.withBlocked = true;
    for (CSchedDay* day : days) {
        // Stepping before the test lets skipped days advance the bar too.
        progress.Step(--remaining, title);
        // Days that are not loaded are left alone and not read in for this.
        if (!day->IsLoaded() || m_Schedules.GetDayCellCount(object.m_selfRef, day->m_day) <= 0)
            continue;
        const CSchedCellPtr cells =
            m_Schedules.GetCells(object.m_selfRef, CSchedTime(day->m_day, m_Lessons.m_dayStart, m_Lessons.m_dayEnd), query);
        for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            CDataObjs choices = cell->GetChoices(object.m_kind);
            if (choices.Find(object.m_selfRef) < 0)
                continue;
            // The shortened list takes effect only when SetCellChoices hands it back to the cell.
            choices.Remove(object.m_selfRef);
            SetCellChoices(*cell, object.m_kind, choices, nullptr);
        }
    }
}
