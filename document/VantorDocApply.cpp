// What the document does around a step of the journal: it tells the views as the step opens and
// ends, and applies the finished step: what the step recorded is marked for the schedules' caches,
// the change tracking and the conflict store, both are recalculated, and the views refresh what the
// step touched. Only what the step recorded is marked, so that a small step stays small in a large
// timetable.

#include "document/VantorDoc.h"

#include "document/SchedUndoDepth.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/seams/UndoChangeMasks.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictKinds.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

constexpr UINT kCheckingConflictsPhrase = 5490;
constexpr UINT kExaminingChangesPhrase = 5491;
constexpr UINT kUpdatingCellsPhrase = 5769;

// The activity's lists of students and of teachers changed (the recording masks without the bit of
// the resources that both carry).
constexpr int kApplyMemberListsMask = (kUndoStudents | kUndoTeachers) & ~kUndoResources;

bool IsAppliedProperty(int propId, std::initializer_list<int> ids)
{
    // Nothing is cached between calls, and an id missing from the list simply gives false.
    return std::ranges::find(ids, propId) != ids.end();
}

// The objects whose timetable a property of the list shapes on every day: membership, overlap
// rules, whether conflicts are checked, room limits, the deleted mark.
bool ShapesTimetable(int propId)
{
    return IsAppliedProperty(propId, {kPropStudentGroups, kPropTeacherGroups, kPropGroupStudents, kPropGroupTeachers,
                                      kPropGroupMayNotOverlap, kPropGroupMayOverlap, kPropCheckConflicts,
                                      kPropRoomMaxStudents, kPropRoomMaxPeople, kPropRoomMaxGroups,
                                      kPropRoomMaxActivities, kPropDeleted});
}

bool IsParticipantLimit(int propId)
{
    return IsAppliedProperty(propId, {kPropMaxStudents, kPropMaxStudentsMale, kPropMaxStudentsFemale,
                                      kPropMaxStudentsPerGroup});
}

// The properties that the totals checks (participants and enrolment) read.
bool ShapesTotals(int propId)
{
    // The participant limits count here as well, so in MarkChangedProperty a change of
    // kPropMaxStudents asks for the totals check and can also ask for the check by days.
    return IsParticipantLimit(propId)
        || IsAppliedProperty(propId, {kPropManualStudents, kPropSubjectStudents, kPropSubjectMaxStudents,
                                      kPropGroupStudents, kPropGroupManualStudents, kPropGroupStudentLimit,
                                      kPropStudentSubjects, kPropStudentTermSubjects, kPropSubjectTermStudents});
}

// An activity that counts its participants per cell: no students of its own, or students chosen.
bool CountsParticipantsPerCell(const CObj& obj)
{
    if (obj.m_kind != kKindActivity)
        return false;
    // static_cast does no check of its own, so the kind test above has to come first. A list that
    // holds students and carries neither the choice nor the open flag gives false.
    const CDataObjs& students = static_cast<const CObjActivity&>(obj).GetRefs(kKindStudent);
    return students.IsEmpty() || (students.GetFlags() & (CObjActivity::kListChoice | CObjActivity::kListOpen)) != 0;
}

// How the choices of one kind in an activity's cells follow a change of its list of that kind.
enum class CChoicesChange { kKeep, kClear, kOldList, kKeepNew, kExchange, kNewList };

// Compares the list's members and flags before and after the step. The tests overlap, so their
// order counts: the first that matches decides. For example, {A, B} with only the fixed flag that
// becomes {A, B, C} with the choice flag gives kOldList, and each cell then chooses {A, B}.
CChoicesChange ChoicesChangeOf(const CDataObjs& before, const CDataObjs& after)
{
    // True only when every bit asked for is set, so kFixed | kOpen means both flags together and
    // not either of them.
    const auto has = [](const CDataObjs& list, WORD bits) { return (list.GetFlags() & bits) == bits; };
    constexpr WORD kFixed = CObjActivity::kListFixed;
    constexpr WORD kChoice = CObjActivity::kListChoice;
    constexpr WORD kOpen = CObjActivity::kListOpen;
    if (before.IsEmpty() && has(before, kChoice) && after.IsEmpty() && has(after, kFixed))
        return CChoicesChange::kKeep;
    // The emptied list leaves nothing to choose from, so the cells' records of the kind go. If the
    // emptied list is open too, this test is passed over, and a list that was fixed and not open
    // before reaches kOldList below.
    if (!before.IsEmpty() && after.IsEmpty() && has(after, kFixed) && !has(after, kOpen))
        return CChoicesChange::kClear;
    // An exact list made a choice, or opened: each cell chooses what it had.
    if (!before.IsEmpty() && has(before, kFixed) && !has(before, kOpen) && (has(after, kChoice) || has(after, kOpen)))
        return CChoicesChange::kOldList;
    // The old list may have been empty here: only its choice flag counts. Cells keep those of
    // their choices that are still in the new list and gain none.
    if (has(before, kChoice) && !after.IsEmpty() && has(after, kChoice) && !has(after, kOpen))
        return CChoicesChange::kKeepNew;
    // Both lists are fixed and open, so a cell may hold choices besides the list's own objects.
    // Only the difference between the lists is carried over, which leaves those extra choices
    // alone.
    if (!before.IsEmpty() && has(before, kFixed | kOpen) && !after.IsEmpty() && has(after, kFixed | kOpen))
        return CChoicesChange::kExchange;
    // Here the cell's choices are replaced by the new list as a whole, unlike the exchange above,
    // which keeps what the cell chose in addition.
    if (!before.IsEmpty() && has(before, kChoice | kOpen) && !after.IsEmpty() && has(after, kFixed | kOpen))
        return CChoicesChange::kNewList;
    // All other changes leave the cells as they are, for instance an empty list without the choice
    // flag that gains objects.
    return CChoicesChange::kKeep;
}

// An empty list leaves the cell no record of the kind.
void StoreCellChoices(CSchedCell& cell, int kind, const CDataObjs& chosen)
{
    if (chosen.IsEmpty())
        cell.ClearChoices(kind);
    else
        cell.SetChoices(kind, chosen);
}

void ChangeCellChoices(CSchedCell& cell, int kind, CChoicesChange change, const CDataObjs& before,
                       const CDataObjs& after)
{
    switch (change) {
    case CChoicesChange::kKeep: break;
    case CChoicesChange::kClear: cell.ClearChoices(kind); break;
    case CChoicesChange::kOldList: cell.SetChoices(kind, before); break;
    case CChoicesChange::kKeepNew: cell.IntersectChoices(kind, after); break;
    case CChoicesChange::kNewList: cell.SetChoices(kind, after); break;
    case CChoicesChange::kExchange: {
        // The objects that left the list leave the choices, those that joined it join them; a cell
        // that did not choose every object that left keeps its choices.
        CDataObjs left = before;
        // With before {A, B} and after {B, C}, left is {A} and joined is {C}. A cell that chose
        // {A, D} ends with D and C, while a cell that chose only {B} lacks A and stays as it was.
        left.RemoveArray(after);
        CDataObjs chosen = cell.GetChoices(kind);
        if (!left.IsSubsetOf(chosen))
            break;
        CDataObjs joined = after;
        joined.RemoveArray(before);
        chosen.RemoveArray(left);
        chosen.AddArray(joined);
        // The exchange can leave nothing: with before {A, B} and after {B}, a cell that chose only
        // A ends empty. Storing through the helper then removes the record instead of keeping an
        // empty one.
        StoreCellChoices(cell, kind, chosen);
        break;
    }
    }
}

// A cell placed again chooses no object that the step deleted.
void DropDeletedChoices(CSchedCell& cell)
{
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        CDataObjs chosen = cell.GetChoices(kind);
        // The cell is written only when something was removed, so a kind without deleted objects
        // keeps its record untouched.
        if (chosen.RemoveDeleted())
            StoreCellChoices(cell, kind, chosen);
    }
}

}  // namespace

void CVantorDoc::NotifyStepBegin()
{
    SendToViews(kOpEditBegun);
}

void CVantorDoc::NotifyStepEnd(const CSchedUndoDepth& step)
{
    SendToViews(kOpUpdateCommandState);
    // The views get the address of this local pointer, not the step itself. It is gone when the
    // function returns, so a receiver must read the step during the call and not keep the address.
    const CSchedUndoDepth* ended = &step;
    SendToViews(kOpStepTip, {&ended});
}

// Brings the view to where the step was made. A selection of -1 means that the step recorded none.
// Any of the first three selections leads to the timetable page; with none of them the current
// page stays. Does nothing when the thread has no main window or no view.
void CVantorDoc::ShowStepPlace(const CSchedUndoDepth& step)
{
    CVantorAppThread* thread = GetCurrentVantorAppThread();
    CVantorThreadView* view = thread != nullptr && GetThreadMainWnd() != nullptr ? thread->GetView() : nullptr;
    if (view == nullptr)
        return;
    const std::array<int, 5>& selections = step.m_browse.m_selections;
    const bool objectType = selections[0] != -1;
    const bool browsed = selections[1] != -1;
    const bool constraints = selections[2] != -1;
    const int page = objectType || browsed || constraints ? CVantorThreadView::kPageTimetable : view->GetViewPage();
    // A step that recorded no mode (-1) leaves the view in the mode it has.
    int mode = step.m_scheduleMode != -1 ? step.m_scheduleMode : view->GetScheduleMode();
    // The automatic mode is not entered again for an undo.
    if (mode == CVantorThreadView::kModeAutomatic && view->GetScheduleMode() != CVantorThreadView::kModeAutomatic)
        mode = CVantorThreadView::kModeInteractive;
    if (page != view->GetViewPage() || mode != view->GetScheduleMode())
        view->SetPageAndMode(page, mode);
    // Read from the view again after the switch, so that what follows depends on the mode the view
    // is really in and not on the one requested.
    const bool automatic = view->GetScheduleMode() == CVantorThreadView::kModeAutomatic;
    // Only one selection is shown: the object type goes before the browsed place, and that before
    // the constraints, which are shown in automatic mode only.
    if (objectType) {
        if (CVantorThreadPane* pane = thread->GetSidePane())
            pane->ShowObjectType(selections[0]);
    } else if (browsed) {
        view->GoToBrowse(step.m_browse, step.m_rangesBefore);
    } else if (constraints && automatic) {
        view->ShowConstraintObjects(step.m_browse);
    }
    if (automatic)
        view->ShowStepViolations(step);
}

// Takes the activity's cells out of the timetable into the record's list, from which
// ReplaceActivityCells places them again once the activity has its new lists.
void CVantorDoc::LiftActivityCells(CObjActivity& activity, CSchedUndoActivityData& record)
{
    RemoveObjectCells(&activity, &record.m_cells, GetDataPhrase(kUpdatingCellsPhrase), true, nullptr);
}

// Places the lifted cells again after fitting their choices to the activity's changed lists.
// Activities that are deleted or have no lifted cells are passed over, and the record of a deleted
// one keeps its cells.
void CVantorDoc::ReplaceActivityCells(CSchedUndoDepth& step)
{
    CSchedUndoRecords* records = step.GetData();
    if (records == nullptr)
        return;
    for (auto& [obj, record] : records->m_activities) {
        auto* activity = dynamic_cast<CObjActivity*>(obj);
        if (activity == nullptr || activity->IsDeleted() || record.m_cells.IsEmpty())
            continue;
        // The copy holds the activity's lists as they were before the change. Without it there is
        // nothing to compare, and the cells only lose deleted objects below.
        if (const CObjActivity* copy = record.m_copy.get(); copy != nullptr) {
            for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
                const CDataObjs& before = copy->GetRefs(kind);
                const CDataObjs& after = activity->GetRefs(kind);
                if (before == after)
                    continue;
                const CChoicesChange change = ChoicesChangeOf(before, after);
                for (CSchedCell* cell = record.m_cells.GetFirst(); cell != nullptr; cell = cell->m_next)
                    ChangeCellChoices(*cell, kind, change, before, after);
            }
        }
        // Has to follow the changes above: kOldList writes the old list into the cells, and that
        // list may name objects which the step deleted.
        for (CSchedCell* cell = record.m_cells.GetFirst(); cell != nullptr; cell = cell->m_next)
            DropDeletedChoices(*cell);
        PlaceCells(record.m_cells.GetFirst(), nullptr, false, false, nullptr, nullptr, nullptr);
        // The count is taken before the record releases the cells. It adds up over the activities
        // of the step.
        step.m_recalcCount += record.m_cells.GetCount(true);
        record.m_cells.Release();
    }
}

// Returns false when the user refuses the new conflicts. In that case neither the side effects nor
// the message to the views follow, and the caller has to deal with the step.
bool CVantorDoc::ApplyStep(CSchedUndoDepth& step)
{
    {
        // The new conflicts' message waits for the user's answer, serving the thread's messages.
        const CBusyScope applying(*this);
        if (!RecalculateStep(step, step.m_updateMask))
            return false;
        ApplyStepSideEffects(step);
    }
    // The busy scope has ended by now, so the views refresh outside it.
    CSchedUndoDepth* applied = &step;
    SendToViews(kOpStepApplied, {&applied});
    return true;
}

void CVantorDoc::ShowRefusedPlacements(CSchedUndoDepth& step)
{
    // Nothing changed, so there is nothing to take back whatever the answer.
    if (step.m_updateMask != 0)
        m_Conflicts.ShowNewConflicts(step.m_rect, static_cast<int>(step.m_updateMask), step.GetPlacementConflicts());
}

// Opens the recalculation of conflicts and changes, marks what the step recorded, then lets both
// work through the marks. An updateMask of 0 is the quiet pass: it is used for the second run and
// leaves out the period checks. The answer of the conflict check decides the result: 0 refuses the
// step, 2 runs the pass again, and other values accept it.
bool CVantorDoc::RecalculateStep(CSchedUndoDepth& step, DWORD updateMask)
{
    if (step.m_allActivities)
        m_Conflicts.RecalculateAll();
    else
        m_Conflicts.BeginRecalc(GetDataPhrase(kCheckingConflictsPhrase), step.m_received || updateMask == 0);
    m_Changes.BeginRecalc(GetDataPhrase(kExaminingChangesPhrase));
    if (const CSchedUndoRecords* records = step.GetData(); records != nullptr) {
        for (const auto& [schedule, slots] : records->m_cells) {
            // The slots come by day: one mark for each day.
            const CObj* marked = nullptr;
            for (const auto& [slot, cells] : slots) {
                // Comparing with the previous slot is enough because slots of one day are
                // neighbours. Slots on Monday, Monday and Tuesday give two marks.
                if (slot.m_day.m_pObj == marked)
                    continue;
                marked = slot.m_day.m_pObj;
                OnObjectChanged(schedule->GetObject(), slot.m_day, false);
            }
        }
        for (const auto& [obj, members] : records->m_electives)
            OnObjectChanged(obj->m_selfRef, CDataObj(), true);
        for (const auto& [obj, properties] : records->m_objects) {
            if (obj->m_kind < kKindTeacher || obj->m_kind > kKindSet)
                continue;
            for (int i = 0; i < properties.GetCount(); ++i)
                MarkChangedProperty(*obj, *properties.GetPtrAt(i));
        }
        // With 0, MarkChangedActivity skips the conflict marks for quantity and days, but still
        // makes those for terms and member lists.
        const int periodChecks = updateMask != 0 ? CONFLICT_CHECK_PERIODS : 0;
        for (const auto& [obj, record] : records->m_activities) {
            if (auto* activity = dynamic_cast<CObjActivity*>(obj); activity != nullptr)
                MarkChangedActivity(*activity, record, periodChecks);
        }
    }
    // Must come after all the marking above, since an object marked later would miss this
    // recalculation.
    m_Changes.Recalc();
    const int answer =
        m_Conflicts.RecheckPending(static_cast<int>(updateMask), step.m_rect, true, step.GetPlacementConflicts());
    if (answer == 0)
        return false;
    // The user had the conflicting parts taken out: what that changed is marked once more, quietly.
    if (answer == 2)
        RecalculateStep(step, 0);
    // Also reached after the second pass, whose own result is not looked at: the user has already
    // accepted the step in its reduced form.
    return true;
}

// The tests are independent, and one property may meet several. kPropGroupStudents, for example,
// shapes both timetable and totals, so the group is marked on all days and for the totals check.
void CVantorDoc::MarkChangedProperty(CObj& obj, const CObjProperty& recorded)
{
    const int propId = recorded.GetPropertyId();
    if (ShapesTimetable(propId))
        OnObjectChanged(obj.m_selfRef, CDataObj(), true);
    if (propId == kPropParents) {
        OnObjectChanged(obj.m_selfRef, CDataObj(), true);
        if (obj.m_kind != kKindActivity) {
            if (const CDataObjs* parents = obj.GetParents(); parents != nullptr)
                OnObjectsChanged(*parents, CDataObj(), true);
        }
        // The references in the record are marked besides the present parents, so that an object
        // on either side of the move is recalculated. For an activity only the recorded ones are
        // marked.
        OnObjectsChanged(recorded.GetRefs(), CDataObj(), true);
    }
    if (ShapesTotals(propId))
        MarkObjectConflicts(obj.m_selfRef, false);
    // When participants are counted per cell, a new limit can change the result in each cell, so
    // the totals check alone would not be enough.
    if (IsParticipantLimit(propId) && CountsParticipantsPerCell(obj))
        MarkConflicts(obj.m_selfRef, CDataObj(), true, false, CONFLICT_CHECK_DAYS);
    if (propId == kPropSection && obj.m_kind == kKindActivity)
        MarkConflictsOfObjects(static_cast<CObjActivity&>(obj).GetRefs(kKindGroup), CDataObj(), true, false,
                               CONFLICT_CHECK_DAYS);
}

// Each bit of the record's mask leads to its own marks. checkFlags of 0 suppresses the conflict
// marks for quantity and days; the caches are invalidated regardless.
void CVantorDoc::MarkChangedActivity(CObjActivity& activity, const CSchedUndoActivityData& record, int checkFlags)
{
    const CDataObj& ref = activity.m_selfRef;
    if ((record.m_mask & kUndoQuantity) != 0 && checkFlags != 0)
        m_Conflicts.MarkObject(ref, CDataObj(), true, checkFlags, false);
    if ((record.m_mask & kUndoDays) != 0) {
        // Only the recorded days lose their cached schedules, while the conflict mark below covers
        // all days and is left out for an activity without cells.
        for (int i = 0; i < record.m_days.GetCount(); ++i)
            m_Schedules.InvalidateObject(ref, *record.m_days.GetPtrAt(i), false);
        if (checkFlags != 0 && activity.CountCells() > 0)
            m_Conflicts.MarkObject(ref, CDataObj(), true, checkFlags, false);
    }
    if ((record.m_mask & kUndoTerms) != 0)
        m_Conflicts.MarkObject(ref, CDataObj(), true, CONFLICT_CHECK_PERIODS, false);
    if ((record.m_mask & kApplyMemberListsMask) != 0) {
        MarkObjectConflicts(ref, false);
        // An activity in a set also has the set's totals checked, as its member lists may count
        // there too.
        if (const CDataObj set = activity.GetParent(); set.IsSet())
            MarkObjectConflicts(set, false);
    }
}

// Keeps the three stores in step: schedule caches, change tracking and conflicts get the same
// object and days. The conflicts are marked as not immediate, so they wait for RecheckPending.
void CVantorDoc::OnObjectChanged(const CDataObj& obj, const CDataObj& day, bool allDays)
{
    m_Schedules.InvalidateObject(obj, day, allDays);
    m_Changes.MarkChanged(obj, day, allDays, true);
    MarkConflicts(obj, day, allDays, false, CONFLICT_CHECK_DAYS);
}

void CVantorDoc::OnObjectsChanged(const CDataObjs& objs, const CDataObj& day, bool allDays)
{
    for (int i = 0; i < objs.GetCount(); ++i)
        OnObjectChanged(*objs.GetPtrAt(i), day, allDays);
}

// Marks the object and those whose conflicts depend on it. A group passes the mark on to its
// members and linked objects. An activity does so only when its parent is a set whose members may
// not overlap; without a parent the cast gives null and nothing more is marked.
void CVantorDoc::MarkConflicts(const CDataObj& obj, const CDataObj& day, bool allDays, bool immediate, int checkFlags)
{
    m_Conflicts.MarkObject(obj, day, allDays, checkFlags, immediate);
    const int kind = obj.GetKind();
    if (kind == kKindGroup) {
        m_Conflicts.MarkGroupMembers(obj, day, allDays, checkFlags, immediate);
        m_Conflicts.MarkLinkedObjects(obj, day, allDays, checkFlags, immediate);
    } else if (kind == kKindActivity) {
        const auto* set = dynamic_cast<const CObjSet*>(obj.m_pObj->GetParent().m_pObj);
        if (set != nullptr && set->m_setType == CObjSet::SET_MAY_NOT_OVERLAP)
            m_Conflicts.MarkLinkedObjects(obj, day, allDays, checkFlags, immediate);
    }
}

void CVantorDoc::MarkConflictsOfObjects(const CDataObjs& objs, const CDataObj& day, bool allDays, bool immediate,
                                        int checkFlags)
{
    for (int i = 0; i < objs.GetCount(); ++i)
        MarkConflicts(*objs.GetPtrAt(i), day, allDays, immediate, checkFlags);
}

void CVantorDoc::MarkObjectConflicts(const CDataObj& obj, bool immediate)
{
    // Totals are not tied to a day, hence the empty day with allDays false.
    m_Conflicts.MarkObject(obj, CDataObj(), false, CONFLICT_CHECK_TOTALS, immediate);
}

void CVantorDoc::ApplyStepSideEffects(const CSchedUndoDepth& step)
{
    const CSchedUndoRecords* records = step.GetData();
    if (records == nullptr || records->m_objects.empty())
        return;
    // Reached only when the step recorded object properties; a step that only moved cells returns
    // above.
    SetModified(kPartProperties, 1);
    bool calendarChanged = false;
    bool resourcesChanged = false;
    for (const auto& [obj, properties] : records->m_objects) {
        const int kind = obj->m_kind;
        calendarChanged |= kind == kKindDay || kind == kKindWeek;
        resourcesChanged |= kind >= kKindTeacher && kind <= kKindLastResource;
    }
    m_pSchool->FlushTreeUpdates(true);
    // The rows of period lists show their days, those of time scales the objects they apply to.
    if (CObjs* lists = m_pSchool->GetObjs(kKindPeriodList); calendarChanged && lists != nullptr)
        lists->RefreshTreeNodes();
    if (CObjs* scales = m_pSchool->GetObjs(kKindTimeScale); resourcesChanged && scales != nullptr)
        scales->RefreshTreeNodes();
}

// Resets the marks of the recorded objects only. The two pointers are cleared and not deleted, so
// what they pointed to is left alone.
void CVantorDoc::ClearAddedMarks(CSchedUndoDepth& step)
{
    CSchedUndoRecords* records = step.GetData();
    if (records == nullptr)
        return;
    for (const auto& [obj, properties] : records->m_objects) {
        obj->m_undoAdded = false;
        obj->m_pUndoAfterObj = nullptr;
        obj->m_pUndoTree = nullptr;
    }
}
