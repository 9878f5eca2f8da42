/*
 * Records what an edit is about to overwrite and puts it back on undo or redo. An edit passes
 * through BeginStep, which takes the locks and appends a step to the undo list, then the recording
 * calls, then EndStep, which has the document apply the step and releases the locks. Undo and redo
 * share one path: an inverse step opens at the tail, the old step's records are restored while the
 * inverse records what they replace, and the old step is dropped. While m_open is set,
 * m_undo.back() is the open step, and the recording methods rely on that.
 */
#include "document/SchedUndo.h"

#include "document/SchedUndoDocument.h"
#include "document/VantorAppThread.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/win/processes/Thread.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/browse/SchedBrowse.h"

#include <iterator>

namespace {

// The Undo command, which also stands for being allowed to edit at all; the phrases of the commands'
// depths, and the toolbar buttons they are placed at.
constexpr UINT kUndoCommand = 2965;
constexpr UINT kUndoPhrase = 2965;
constexpr UINT kRedoPhrase = 2964;
constexpr UINT kUndoButton = 3922;
constexpr UINT kRedoButton = 3923;

// The view of the calling thread's main frame; null without one.
CVantorThreadView* CurrentUndoView()
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    return thread != nullptr ? thread->GetView() : nullptr;
}

// The days that show the planned day's timetable besides the day itself.
template <class Visit>
void ForEachSecondDay(CSchedUndoDocument& document, const CDataObj& day, Visit visit)
{
    // Objects of another kind, and days without a schedule in the document, have no second days,
    // so visit is not called for them.
    if (day.GetKind() != kKindDay)
        return;
    CSchedDay* record = document.GetDaySchedule(day);
    if (record == nullptr)
        return;
    for (int i = 0; i < record->m_days2.GetCount(); ++i) {
        if (const CSchedDay* second = record->m_days2.GetAt(i); second != nullptr)
            visit(second->m_day);
    }
}

}  // namespace

// Opening and closing.

bool CSchedUndo::BeginStep(const CSchedBrowse* browse, const CString& title, DWORD updateMask, const RECT& rect,
                           bool fromServer)
{
    // A refused step asks the server for nothing.
    if (!fromServer && !m_document.IsCommandEnabled(kUndoCommand))
        return false;
    const CVantorThreadView* view = CurrentUndoView();
    // Without a place of its own the step is placed at the grid that shows the browse.
    const bool placed = rect.left != 0 || rect.top != 0 || rect.right != 0 || rect.bottom != 0;
    const RECT place = placed || browse == nullptr || view == nullptr ? rect : view->GetBrowseRect(*browse);
    // Once this succeeds the depth holds the write lock, so a later failure has to go through
    // EndDepth. A step from the server does not ask for the server's lock.
    if (!BeginDepth(title, !fromServer, place))
        return false;
    CStepContext context;
    if (view != nullptr) {
        context.scheduleMode = view->GetScheduleMode();
        context.propertiesSelection = view->GetPropertiesSelection();
    }
    context.browse = browse;
    context.title = title;
    context.updateMask = updateMask;
    context.rect = place;
    context.received = fromServer;
    if (StartStep(context)) {
        // Dropped only once the new step is open, so a refused edit leaves the redo steps as they
        // were.
        ClearRedo();
        return true;
    }
    EndDepth();
    return false;
}

bool CSchedUndo::StartStep(const CStepContext& context)
{
    // Undo and Redo come here without passing BeginStep, so for them this is the check that
    // editing is allowed. Nothing has been added yet when it refuses.
    if (!context.received && !m_document.IsCommandEnabled(kUndoCommand))
        return false;
    CSchedUndoDepth& step = m_undo.emplace_back();
    step.CreateData();
    step.m_activitiesOnly = true;
    step.m_title = context.title;
    step.m_scheduleMode = context.scheduleMode;
    if (context.browse != nullptr) {
        step.m_browse = *context.browse;
        step.m_browse.ResetBrowseDays();
    }
    step.m_rangesBefore = context.rangesBefore;
    step.m_rangesAfter = context.rangesAfter;
    step.m_propertiesSelection = context.propertiesSelection;
    step.m_updateMask = context.updateMask;
    step.m_received = context.received;
    step.m_inverse = context.inverse;
    step.m_rect = context.rect;
    m_open = true;
    // The limit counts the step just opened: with 29 steps kept, opening the 30th drops the oldest
    // at once, even if the new one later turns out empty. Erasing from a list leaves iterators to
    // the other steps valid, which Undo and Redo depend on while they hold one.
    if (static_cast<int>(m_undo.size()) > kMaxSteps)
        DeleteUndoNode(m_undo.begin());
    m_document.NotifyStepBegin(m_undo.back());
    m_document.SendToViews(kOpUndoStepBegun);
    return true;
}

// Call this only after a BeginStep that returned true: EndDepth runs even when no step is open,
// and would then close a depth this step did not begin.
bool CSchedUndo::EndStep(bool apply, const CSchedCellPtr* cellsAfter)
{
    const bool ended = m_open && EndStepInternal(apply, false, nullptr, cellsAfter);
    EndDepth();
    return ended;
}

// Closes the step at the tail and leaves the depth to the caller. True means that the step stayed
// in the undo list, where Undo picks it up to move it to the redo list.
bool CSchedUndo::EndStepInternal(bool apply, bool rollingBack, const CSchedCellPtr* cellsBefore,
                                 const CSchedCellPtr* cellsAfter)
{
    CSchedUndoDepth& step = m_undo.back();
    if (cellsBefore != nullptr)
        step.m_cellsBefore = *cellsBefore;
    if (cellsAfter != nullptr)
        step.m_cellsAfter = *cellsAfter;
    const bool plain = !step.m_received && !step.m_inverse;
    if (plain)
        m_document.ReplaceActivityCells(step);
    step.m_lessonRecalcCount += m_document.RebuildAfterChange(step.m_changedKinds, plain);
    m_document.SendToViews(kOpUndoStepEnded);
    // Read once, before the refused placements are cleared. An empty step never reaches ApplyStep;
    // if it holds refused placements, those are shown instead.
    const bool empty = step.IsEmpty();
    CSchedObjectListConflicts* refused = step.GetPlacementConflicts();
    if (apply && !empty) {
        // The step is still open here, so without the suspension the changes ApplyStep makes on
        // this thread could be recorded into the very step being applied.
        SuspendRecording();
        apply = m_document.ApplyStep(step);
        ResumeRecording();
    } else if (apply && refused != nullptr && !refused->IsEmpty()) {
        m_document.ShowRefusedPlacements(step);
    }
    if (refused != nullptr)
        refused->RemoveAll(true);
    // Has to come before the Undo(true) below, which returns at once while a step is open.
    m_open = false;
    if (empty) {
        DeleteUndoNode(std::prev(m_undo.end()));
        // A blank entry takes the place of the dropped step, so that the NotifyStepBegin sent by
        // StartStep still gets its NotifyStepEnd when the depth ends.
        m_ended.emplace_back();
        return false;
    }
    const CSchedUndoDepth ended = step;
    if (!apply) {
        // A step the document refused is taken back; a refused taking back stays as it is, as taking
        // it back again could only be refused again.
        if (rollingBack)
            DeleteUndoNode(std::prev(m_undo.end()));
        else
            Undo(true);
        m_ended.emplace_back();
        return false;
    }
    // A rollback is not sent to the other users, because the step it takes back returned above
    // before SendStep and never reached them.
    if (!rollingBack) {
        if (!step.m_received)
            SendStep();
        m_document.ClearAddedMarks(m_undo.back());
    }
    m_ended.push_back(ended);
    return true;
}

// Takes the server's lock first, where one is needed, and the document's write lock second. On
// false neither is held, and EndDepth must not be called.
bool CSchedUndo::BeginDepth(const CString& title, bool askServer, const RECT& rect)
{
    const bool sharing = GetCurrentSharingClient() != nullptr;
    if (!sharing && m_document.IsReservedByOtherThread()) {
        ShowWaitForUser(CString(), rect);
        return false;
    }
    const bool serverLocked = askServer && sharing;
    if (serverLocked && !RequestServerLock(title, rect))
        return false;
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    if (m_document.LockWrite(thread != nullptr ? thread->GetUserName() : CString(), rect)) {
        // Every depth pushes an entry, also a false one, since EndDepth pops one per depth to
        // learn whether it has a server lock to give back.
        m_depthServerLocks.push_back(serverLocked);
        return true;
    }
    // No depth began, so no EndDepth gives the server's lock back, and the other users wait for it.
    if (serverLocked)
        ReleaseServerLock();
    return false;
}

void CSchedUndo::EndDepth()
{
    // Moved into locals while the write lock is still held: once it is released, another thread
    // may begin a depth and fill these members. The clear calls give the moved-from lists a known
    // empty state.
    CUndoDepths applied = std::move(m_applied);
    CUndoDepths ended = std::move(m_ended);
    m_applied.clear();
    m_ended.clear();
    const bool serverLocked = !m_depthServerLocks.empty() && m_depthServerLocks.back();
    if (!m_depthServerLocks.empty())
        m_depthServerLocks.pop_back();
    m_document.UnlockWrite();
    if (serverLocked)
        ReleaseServerLock();
    // Reported after this depth's locks are given back. An enclosing depth of the same thread may
    // still hold the write lock, and then the kept work waits for that one to end.
    NotifyAppliedSteps(applied, ended);
    if (!m_document.HoldsWriteLock())
        RunKeptWork();
}

// The entries are copies, so a step that has since been moved or dropped from the journal can
// still be reported. The command state is refreshed last, even when both lists are empty.
void CSchedUndo::NotifyAppliedSteps(CUndoDepths& applied, CUndoDepths& ended)
{
    for (CSchedUndoDepth& step : applied) {
        step.DetachData();
        m_document.ShowStepPlace(step, 0);
    }
    for (CSchedUndoDepth& step : ended) {
        step.DetachData();
        m_document.NotifyStepEnd(step);
    }
    m_document.SendToViews(kOpUpdateCommandState);
}

bool CSchedUndo::GetOpenStep(bool* received) const
{
    // The open flag is tested first because the undo list may be empty when no step is open;
    // received then becomes false.
    if (received != nullptr)
        *received = m_open && m_undo.back().m_received;
    return m_open;
}

// Recording.

bool CSchedUndo::IsRecordingSuspended() const
{
    CUtilThreadSafeLock lock(m_suspendedThreads);
    return m_suspendedThreads.contains(GetCurrentThreadId());
}

void CSchedUndo::SuspendRecording()
{
    CUtilThreadSafeLock lock(m_suspendedThreads);
    // A thread's count starts at 0, so two suspensions make 2; the first resume leaves 1 and the
    // thread stays suspended, the second removes the entry.
    ++m_suspendedThreads[GetCurrentThreadId()];
}

void CSchedUndo::ResumeRecording()
{
    CUtilThreadSafeLock lock(m_suspendedThreads);
    const auto found = m_suspendedThreads.find(GetCurrentThreadId());
    // A resume without a suspension is ignored. The entry must go at 0, as IsRecordingSuspended
    // only looks whether one exists.
    if (found != m_suspendedThreads.end() && --found->second == 0)
        m_suspendedThreads.erase(found);
}

CSchedUndoDepth* CSchedUndo::GetRecordingStep()
{
    return m_open && !IsRecordingSuspended() ? &m_undo.back() : nullptr;
}

CSchedUndoObjectData& CSchedUndo::ObjectRecord(CSchedUndoDepth& step, CObj& obj)
{
    CSchedUndoRecords& records = *step.GetData();
    const auto [found, added] = records.m_objects.try_emplace(&obj);
    // An object enters the order list once, at its first recording in the step, however many
    // properties or moves follow.
    if (added)
        records.m_objectOrder.push_back(&obj);
    return found->second;
}

void CSchedUndo::RecordObject(CObj& obj, int propId)
{
    CSchedUndoDepth* step = GetRecordingStep();
    if (step == nullptr)
        return;
    ++step->m_actionCounter;
    step->m_changedKinds.Add(obj.m_kind);
    if (propId == kPropStudentElectives) {
        CObjProperty members;
        // Electives are kept as a list of references apart from the other property values;
        // try_emplace leaves the list recorded first in place.
        step->GetData()->m_electives.try_emplace(&obj, obj.GetPropertyValue(members, propId).GetRefs());
        return;
    }
    CSchedUndoObjectData& record = ObjectRecord(*step, obj);
    // Only the value from before the step counts: if a property goes from 1 to 2 and then to 3,
    // the second call ends here and the record keeps 1.
    if (record.Lookup(CObjPropertyNoValueCompare(propId, nullptr)) != nullptr)
        return;
    CObjPropertyNoValueCompare value;
    obj.GetPropertyValue(value, propId);
    value.SetPropertyId(propId);
    // The record outlives the change that follows, so the value must own its data before it is
    // added.
    value.MakeOwned();
    record.Add(value);
}

void CSchedUndo::RecordAllProperties(CObj& obj)
{
    const CObjs* objs = obj.GetObjs(-1);
    if (objs == nullptr)
        return;
    for (int i = 0; i < objs->m_infos.GetCount(); ++i)
        RecordObject(obj, objs->m_infos.GetAt(i)->GetPropertyId());
}

// Goes into the open step even while recording is suspended on this thread, unlike RecordObject.
// Moves add up: bits 1 and then 4 leave 5 in m_action, while m_moves keeps both with their own
// counters and m_actionIndex holds the later one. Without an open step the result is 0.
int CSchedUndo::RecordObjectMove(CObj& obj, int moves)
{
    if (!m_open)
        return 0;
    CSchedUndoDepth& step = m_undo.back();
    ++step.m_actionCounter;
    step.m_changedKinds.Add(obj.m_kind);
    CSchedUndoObjectData& record = ObjectRecord(step, obj);
    record.m_action |= moves;
    record.m_actionIndex = step.m_actionCounter;
    record.m_moves.emplace_back(step.m_actionCounter, moves);
    return step.m_actionCounter;
}

void CSchedUndo::RecordObjectMoves(const CDataObjs& objs, int moves)
{
    for (int i = 0; i < objs.GetCount(); ++i) {
        if (CObj* obj = objs.GetAt(i).m_pObj; obj != nullptr)
            RecordObjectMove(*obj, moves);
    }
}

void CSchedUndo::RecordActivity(CObjActivity& activity, int changeMask, const CDataObjs& days)
{
    if (CSchedUndoDepth* step = GetRecordingStep(); step != nullptr)
        RecordActivityIn(*step, activity, changeMask, days, true);
}

// May be called several times for one activity in a step. The copy and the cells are taken the
// first time a bit of their mask arrives, so they show the state before the step; days are added
// at every call with kUndoDays.
void CSchedUndo::RecordActivityIn(CSchedUndoDepth& step, CObjActivity& activity, int changeMask,
                                  const CDataObjs& days, bool liftCells)
{
    ++step.m_actionCounter;
    CSchedUndoActivityData& record = step.GetData()->m_activities[&activity];
    if ((changeMask & CSchedUndoActivityData::kCopyMask) != 0 && (record.m_mask & CSchedUndoActivityData::kCopyMask) == 0
        && record.m_copy == nullptr) {
        const CObjUndoRecordingPause pause;  // the copy belongs to no collection
        record.m_copy = std::make_unique<CObjActivity>(activity);
        if (const CDataObj set = activity.GetParent(); set.IsSet())
            record.m_copy->m_parents.Add(set);
    }
    if (liftCells && (changeMask & CSchedUndoActivityData::kCellsMask) != 0
        && (record.m_mask & CSchedUndoActivityData::kCellsMask) == 0 && record.m_cells.IsEmpty())
        m_document.LiftActivityCells(step, activity, record);
    if ((changeMask & kUndoDays) != 0) {
        // An empty list stands for all the document's days. Listed days bring their second days
        // along, as those show the same timetable.
        if (days.IsEmpty()) {
            record.m_days.AddArray(m_document.GetDocumentDays());
        } else {
            record.m_days.AddArray(days);
            for (int i = 0; i < days.GetCount(); ++i)
                ForEachSecondDay(m_document, days.GetAt(i), [&record](const CDataObj& second) { record.m_days.Add(second); });
        }
    }
    // Joined last, because the tests above need the mask as it was before this call.
    record.m_mask |= changeMask;
}

void CSchedUndo::RecordSlotCells(CSchedule& schedule, const CSchedSlot& slot)
{
    CSchedUndoDepth* step = GetRecordingStep();
    if (step != nullptr && KeepsCellsOn(schedule, slot.m_day))
        RecordSlotCellsIn(*step, schedule, slot);
}

// A schedule with a base schedule keeps no cells of its own here, and a day unknown to the
// document has none to keep.
bool CSchedUndo::KeepsCellsOn(const CSchedule& schedule, const CDataObj& day)
{
    return schedule.GetBaseSchedule() == nullptr && m_document.GetDaySchedule(day) != nullptr;
}

void CSchedUndo::RecordSlotCellsIn(CSchedUndoDepth& step, CSchedule& schedule, const CSchedSlot& slot)
{
    // Conflicts are marked on every call, also for a slot already recorded. Inverse steps have an
    // update mask of 0 and skip this.
    if (step.m_updateMask != 0)
        m_document.MarkConflicts(schedule.GetObject(), slot.m_day);
    ++step.m_actionCounter;
    CSchedUndoRecords::CSlots& slots = step.GetData()->m_cells[&schedule];
    if (slots.contains(slot))
        return;
    // The record exists even when the slot has no cell, so an empty slot is remembered as empty.
    CSchedSlotCell& record = slots[slot];
    const bool plannedDay = slot.m_day.GetKind() == kKindDay;
    if (const CSchedSlotCell* current = schedule.GetSlotCell(slot, false); current != nullptr) {
        const bool onlyBlocked = step.m_activitiesOnly && plannedDay && schedule.GetObject().GetKind() != kKindActivity;
        record.CopyFrom(*current, CDataObj(), onlyBlocked);
    }
    // The same slot on each second day gets an empty record, unless it already has one.
    ForEachSecondDay(m_document, slot.m_day,
                     [&slots, &slot](const CDataObj& second) { slots.try_emplace(CSchedSlot(second, slot.m_slot)); });
}

void CSchedUndo::RecordTimeCells(CSchedule& schedule, const CSchedTime& time)
{
    // A range lies on one day.
    const CSchedSlot first = time.GetFirstSlot();
    CSchedUndoDepth* step = GetRecordingStep();
    if (step == nullptr || !KeepsCellsOn(schedule, first.m_day))
        return;
    const CSchedSlot last = time.GetLastSlot();
    // Both ends are included: a range from slot 3 to slot 5 records 3, 4 and 5. The day was
    // checked once above, which covers them all.
    for (CSchedSlot slot = first; slot <= last; ++slot)
        RecordSlotCellsIn(*step, schedule, slot);
}

// Marks the open step as covering all activities even when recording is suspended; only the cells
// themselves need a recording step. With a list, each planned day in it is recorded slot by slot;
// with null, the days each activity's schedule holds.
void CSchedUndo::RecordAllActivityCells(const CDataObjs* days)
{
    if (!m_open)
        return;
    CSchedUndoDepth& step = m_undo.back();
    ++step.m_actionCounter;
    step.m_scheduleMode = 0;
    step.m_activitiesOnly = true;
    step.m_allActivities = true;
    if (days != nullptr)
        step.m_allActivitiesDays = *days;
    CSchedSchedules* schedules = m_document.GetUndoSchedules();
    CSchedUndoDepth* recording = GetRecordingStep();
    if (schedules == nullptr || recording == nullptr)
        return;
    const auto recordDay = [this, recording](CSchedule& schedule, const CDataObj& day) {
        if (day.GetKind() != kKindDay || !KeepsCellsOn(schedule, day))
            return;
        for (int number = 0; number < CSchedSlot::SLOTS_PER_DAY; ++number)
            RecordSlotCellsIn(*recording, schedule, CSchedSlot(day, number));
    };
    CSchedSchedules::CWalk walk(*schedules);
    CObj* obj = nullptr;
    CSchedObject* data = nullptr;
    while (walk.Next(obj, data)) {
        CSchedule* schedule = obj->m_kind == kKindActivity ? data->GetSchedule() : nullptr;
        if (schedule == nullptr)
            continue;
        if (days != nullptr) {
            for (int i = 0; i < days->GetCount(); ++i)
                recordDay(*schedule, days->GetAt(i));
        } else {
            std::vector<CDataObj> held;
            // The days are gathered first, so that recording does not run inside the schedule's
            // own walk over them.
            schedule->GetDays().ForEachDay([&held](CObj* day, const CScheduleDay&) { held.push_back(day->m_selfRef); });
            for (const CDataObj& day : held)
                recordDay(*schedule, day);
        }
    }
}

// Undo and redo.

void CSchedUndo::UndoLastStep()
{
    if (!BeginDepth(CDataStringID(kUndoPhrase).GetText(), true, GetCurrentCommandButtonRect(kUndoButton)))
        return;
    Undo(false);
    EndDepth();
}

void CSchedUndo::RedoLastStep()
{
    if (!BeginDepth(CDataStringID(kRedoPhrase).GetText(), true, GetCurrentCommandButtonRect(kRedoButton)))
        return;
    Redo();
    EndDepth();
}

// The browse pointer refers into the given step, so that step must outlive the context. The update
// mask and the received flag keep their defaults, which makes the inverse count as a local step
// that is sent to the other users.
CSchedUndo::CStepContext CSchedUndo::InverseContext(const CSchedUndoDepth& step)
{
    CStepContext context;
    context.scheduleMode = step.m_scheduleMode;
    context.browse = &step.m_browse;
    context.propertiesSelection = step.m_propertiesSelection;
    context.title = step.m_title;
    context.rangesBefore = step.m_rangesAfter;
    context.rangesAfter = step.m_rangesBefore;
    context.inverse = true;
    return context;
}

// With A and B in the undo list, the inverse of B opens as a third step, B is restored and
// dropped, and the inverse moves to the redo list, leaving A. The caller must hold a depth, since
// none is taken here.
void CSchedUndo::Undo(bool rollBack)
{
    if (m_undo.empty() || m_open)
        return;
    const auto node = std::prev(m_undo.end());
    // A copy is needed besides the iterator: the node is deleted before its cells are handed over,
    // swapped, to EndStepInternal.
    const CSchedUndoDepth undone = *node;
    if (!StartStep(InverseContext(undone)))
        return;
    RestoreStep(*node);
    DeleteUndoNode(node);
    if (!EndStepInternal(true, rollBack, &undone.m_cellsAfter, &undone.m_cellsBefore))
        return;
    m_redo.splice(m_redo.end(), m_undo, std::prev(m_undo.end()));
    // Removes just the step moved in the line above; redo steps from before stay.
    if (rollBack)
        m_redo.pop_back();
    m_applied.push_back(undone);
}

void CSchedUndo::Redo()
{
    if (m_redo.empty() || m_open)
        return;
    // The step joins the undo list first, so that the inverse opens behind it as in Undo. The
    // inverse then stays there as the step to undo next, and the remaining redo steps are kept.
    m_undo.splice(m_undo.end(), m_redo, std::prev(m_redo.end()));
    const auto node = std::prev(m_undo.end());
    const CSchedUndoDepth redone = *node;
    if (!StartStep(InverseContext(redone))) {
        // Puts the step back as the next to redo. The iterator is still valid, as splicing moves
        // list nodes without copying them.
        m_redo.splice(m_redo.end(), m_undo, node);
        return;
    }
    RestoreStep(*node);
    DeleteUndoNode(node);
    if (EndStepInternal(true, false, &redone.m_cellsAfter, &redone.m_cellsBefore))
        m_applied.push_back(redone);
}

// Dropping steps.

void CSchedUndo::DeleteUndoNode(CUndoDepths::iterator node)
{
    // The records are released while the node still exists; afterwards references and iterators to
    // this step are invalid.
    node->ReleaseData();
    m_undo.erase(node);
}

void CSchedUndo::ClearRedo()
{
    m_redo.clear();
}

void CSchedUndo::ClearAll()
{
    ClearRedo();
    m_undo.clear();
    // With the list empty there is no last step, so the flag must not go on promising one.
    m_open = false;
}
