/*
 * Puts cells into the timetable and takes them out again, for single cells, for objects dropped on
 * a cell and for whole time patterns. ScheduleByPattern expands a pattern into days and hands an
 * activity or a set on, and these routes end in PlaceCells, which calls PlaceCell for one cell at
 * a time. PlaceCell does the checks, turns a temporary activity into a real one and only then
 * writes to m_Schedules. Result codes are combined with a bitwise or on the way back up, so one
 * return value can report several outcomes. Holiday refusals are also kept as conflicts in the
 * open undo step.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/SchedTimes.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/institution/ObjSchool.h"
#include "model/temporary/ListTempActivities.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <algorithm>
#include <vector>

namespace {

// A placement refused on a holiday is an Unavailable conflict whose object bits are those the
// new-conflicts message reads for it, not the activity's own.
constexpr int kHolidayRefusalCode =
    MakeConflictCode(CONFLICT_UNAVAILABLE_EX, kKindGroup) | ConflictObjectBit(kKindRoom);
// Pins the composed code at compile time: if the conflict kinds or object bits are renumbered, the
// build stops here instead of the message reading other bits.
static_assert(kHolidayRefusalCode == 0x20000006);

// The object list's flag that asks for a blocked cell per listed object, even for the cell's own.
constexpr WORD kEveryListedObject = 0x1;

// An activity with departments of its own lies outside unless the current one is among them; one
// without lies outside when all of the cell's objects of some kind do. A block is never outside.
bool IsCellOutsideDepartment(const CSchedCell& cell)
{
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return false;
    if (!activity->m_departments.IsEmpty())
        return activity->CheckOutsideDepartment(CString());
    // One kind is enough: the loop stops at the first kind for which the whole list lies outside,
    // even if objects of other kinds belong to the current department.
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        if (cell.GetObjects(kind).AllCheckOutsideDepartment(CString()))
            return true;
    }
    return false;
}

// The object already is in the lesson: itself or by relation among the cell's objects of its kind, a
// group of the cell's persons, or a person of the cell's groups.
bool TakesPartInCell(const CSchedCell& cell, CObj& obj)
{
    if (obj.IsRelatedTo(cell.GetObjects(obj.m_kind)))
        return true;
    if (obj.m_kind == kKindGroup) {
        CDataObjs members;
        // The test is made on the group's members, so a group counts as taking part as soon as one
        // of its members is among the cell's students or teachers.
        obj.GetMembers(members, -1);
        return members.Intersects(cell.GetObjects(kKindStudent)) || members.Intersects(cell.GetObjects(kKindTeacher));
    }
    if (obj.m_kind == kKindStudent || obj.m_kind == kKindTeacher)
        return obj.IsRelatedTo(cell.GetObjects(kKindGroup));
    return false;
}

// The activity's list of the kind takes the object as a choice of a cell.
bool AdmitsChoice(const CObjActivity& activity, int kind, const CDataObj& obj)
{
    const CDataObjs& list = activity.GetRefs(kind);
    const WORD flags = list.GetFlags();
    // Three ways in: an empty list sets no limit, a choice list must contain the object itself,
    // and an open list takes any object. A list that is filled but has neither flag admits
    // nothing.
    return list.IsEmpty() || ((flags & CObjActivity::kListChoice) != 0 && list.Find(obj) >= 0)
        || (flags & CObjActivity::kListOpen) != 0;
}

bool IsOnChangesDay(const CSchedCell& cell)
{
    return cell.m_time.m_obj.GetKind() == kKindChangesDay;
}

// A copy of the cell for another activity.
CSchedCell CellFor(const CSchedCell& cell, CObj* activity)
{
    // Only the activity differs in the copy; the caller's cell keeps its own, so several cells for
    // different activities can be made from one source cell.
    CSchedCell copy(cell);
    copy.m_activity = activity->m_selfRef;
    return copy;
}

// How the objects of a drop go into the cell's lesson.
struct CDropLists {
    CDataObjs choices;    // chosen in the cell from the activity's lists
    CDataObjs extension;  // added to an open list of the activity
    CDataObjs changes;    // a change activity's own resources
    CDataObjs temporary;  // a temporary activity's own resources
    bool keepCell = false;  // an object the activity's choices already cover
};

// The lessons of the array within the pattern's periods, in the array's order.
std::vector<CSchedTime> PeriodTimesOnDay(const CSchedLessonArray* lessons, const CDataObjs& periods,
                                         const CDataObj& day)
{
    std::vector<CSchedTime> times;
    // With a period array the times come from the day's lessons, so they follow that day's own
    // start and end. If none of the wanted periods occurs in the array the result is empty; there
    // is no fallback to the period objects.
    if (lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods) {
        for (INT_PTR i = 0; i < lessons->GetSize(); ++i) {
            const CSchedLesson& lesson = (*lessons)[i];
            if (periods.Find(lesson.m_period) >= 0)
                times.emplace_back(day, lesson.m_start, lesson.m_end);
        }
        return times;
    }
    // Without a period array the times stored in the period objects are used, in the order of the
    // list. Entries that are not lessons are skipped.
    for (int i = 0; i < periods.GetCount(); ++i) {
        if (const auto* period = dynamic_cast<const CObjLesson*>(periods.GetAt(i).m_pObj))
            times.emplace_back(day, period->m_start, period->m_end);
    }
    return times;
}

// The range within the pattern's start and end where those are set.
CSchedTime ClipToPattern(const CSchedTime& time, const CSchedFilter& pattern)
{
    CSchedTime clipped = time;
    // A start of 0 counts as set, while an end of 0 does not. A period from 480 to 525 with a
    // pattern start of 500 and end of 0 becomes 500 to 525. A start of 540 would give 540 to 525,
    // which is why the callers test IsValid before they place the time.
    if (pattern.m_start >= 0)
        clipped.m_start = static_cast<short>(std::max<int>(clipped.m_start, pattern.m_start));
    if (pattern.m_end > 0)
        clipped.m_end = static_cast<short>(std::min<int>(clipped.m_end, pattern.m_end));
    return clipped;
}

// The periods an activity takes in a row: its length in periods, one for a length in minutes.
int PeriodsTaken(const CObjActivity& activity)
{
    // For activities counted in periods, m_length holds the periods after the first: 0 means one
    // period, 1 means two. The lesson loop in PlaceConsecutiveOnDay relies on the same counting.
    return activity.m_inMinutes ? 1 : activity.m_length + 1;
}

// The mark of a list's temporary activity: placed, it goes back into its source instead of becoming
// a copy of it.
bool MergesIntoSource(const CObjTempActivity& temp)
{
    return temp.m_bChangesDay;
}

std::vector<CObjActivity*> SetActivities(CObjSet& set)
{
    // Children that are not activities, such as nested sets, are left out rather than opened, and
    // so are deleted activities. The order of the children is kept, which decides who comes first
    // in consecutive and successive sets.
    std::vector<CObjActivity*> activities;
    const CDataObjs& children = *set.GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        if (auto* activity = dynamic_cast<CObjActivity*>(children.GetAt(i).m_pObj); activity != nullptr && !activity->IsDeleted())
            activities.push_back(activity);
    }
    return activities;
}

}  // namespace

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

void CVantorDoc::CopyCellNotes(const CSchedCellPtr& cells)
{
    // The cells of the list are changed in place. Blocks are skipped, and a cell without a
    // counterpart in the schedule at the same activity and time keeps the text and properties it
    // has.
    for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->GetActivity() == nullptr)
            continue;
        const CSchedCellPtr current = m_Schedules.GetCells(cell->m_activity, cell->m_time, CSchedCellQuery{});
        if (const CSchedCell* match = current.GetFirst(); match != nullptr) {
            cell->SetText(match->GetText());
            cell->SetUserProperties(match->GetUserProperties());
        }
    }
}

int CVantorDoc::RemoveObjectCells(CObj* obj, CSchedCellPtr* removed, const CString& title, bool withFixated,
                                  int* fixatedCount)
{
    CSchedCellPtr cells = GetObjectCells(obj, -1, -1, false, false, false);
    if (!withFixated) {
        // Counting has to come before RemoveFixated, which takes the fixated cells out of the
        // list. The count is added to the caller's value, so RemoveObjectsCells can sum over many
        // objects; the caller must set it to zero first. With withFixated true it is not touched.
        if (fixatedCount != nullptr)
            *fixatedCount += cells.CountFlagged(CSchedCell::kFixated);
        cells.RemoveFixated();
    }
    m_Schedules.RemoveCells(cells.GetFirst(), title);
    // The removed cells are appended to the caller's list, which lets SetActivityRefs lift the
    // cells of an activity and place them again afterwards.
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

bool CVantorDoc::RefuseOnHoliday(const CSchedCell& cell)
{
    // Returns true only if the conflict was recorded. When no undo step is open that collects
    // conflicts, AddStepConflict returns false and PlaceCell goes on with the placement. Blocks
    // have no activity and so are not held back by holidays.
    const CSchedDay* day = cell.m_time.GetScheduleDay();
    CObjsPlannedDays* planned = GetPlannedDays();
    CDataObj holiday;
    if (day == nullptr || !day->IsDated() || planned == nullptr || cell.GetActivity() == nullptr
        || !planned->m_holidays.FindBlocking(day->m_date, &holiday))
        return false;
    // The new conflict is handed over to AddStepConflict, which either passes it to the step's
    // list or releases it. It must not be used here after that call.
    auto* conflict = new CSchedConflict();
    conflict->m_obj = cell.m_activity;
    conflict->m_time = cell.m_time;
    conflict->m_nCode = kHolidayRefusalCode;
    conflict->m_cells.SetCell(cell);
    conflict->m_objOther = holiday;
    return AddStepConflict(conflict);
}

bool CVantorDoc::AddStepConflict(CSchedConflict* conflict)
{
    // Takes over the caller's reference in both outcomes: the conflict goes into the open step's
    // list, or it is released at once when there is no step or the step has no list.
    CSchedUndoDepth* step = m_Undo.GetOpenStepRecord();
    CSchedObjectListConflicts* conflicts = step != nullptr ? step->GetPlacementConflicts() : nullptr;
    if (conflicts == nullptr) {
        conflict->Release();
        return false;
    }
    conflicts->AddTail(conflict);
    return true;
}

CObjActivity* CVantorDoc::MakeTempActivityReal(CObjTempActivity& temp, CListTempActivities* list)
{
    // The first result is remembered in m_resolved, so several cells of one temporary activity end
    // up with the same real activity instead of one copy each.
    if (auto* resolved = dynamic_cast<CObjActivity*>(temp.m_resolved.m_pObj))
        return resolved;
    auto* source = dynamic_cast<CObjActivity*>(temp.m_source.m_pObj);
    CObjActivity* real = nullptr;
    if (MergesIntoSource(temp) && source != nullptr) {
        // Merged into its source: the source takes the copy's lists where they differ.
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            // Lists that are already equal are left alone, so the source gets no needless change.
            // From here on the source itself carries the new resources, which affects its other
            // cells too.
            const CDataObjs& wanted = temp.GetRefs(kind);
            if (!(source->GetRefs(kind) == wanted))
                source->ApplyRefs(kind, wanted);
        }
        real = source;
    } else if (source != nullptr) {
        // The copy brings its own resources into the source's set.
        real = CopyActivityWithSet(temp.m_selfRef, list != nullptr ? &list->m_map : nullptr, CString(),
                                   source->GetParent());
    }
    // Without a source activity there is nothing to copy or merge into; null is returned and
    // PlaceCell refuses the cell.
    if (real != nullptr)
        temp.m_resolved = real->m_selfRef;
    return real;
}

int CVantorDoc::PlaceCell(CSchedCell& cell, bool checkDuplicate, bool allocate, CSchedTimes* times,
                          CSchedCellPtr* placed, CListTempActivities* temp)
{
    // The order matters: the checks come first, so that a refused cell creates no activity and
    // leaves the schedule alone. The cell is passed by reference and may come back changed, with
    // another activity, a cleared mark or new choices.
    if (!cell.m_time.IsValid(false))
        return kPlaceRefused;
    if (IsCellOutsideDepartment(cell))
        return kPlaceOutsideDepartment;
    if (RefuseOnHoliday(cell))
        return kPlaceRefused;
    if (cell.IsBlocked()) {
        // A block is written straight to the schedule and returns here, so it appears in neither
        // times nor placed, though the result is kPlaced.
        m_Schedules.SetBlocked(true, cell.GetBlockedFor(), cell.m_time, cell.GetText(), cell.GetColor(), false);
        return kPlaced;
    }
    CObjActivity* activity = cell.GetActivity();
    const CSchedDay* day = cell.m_time.GetScheduleDay();
    if (activity == nullptr || day == nullptr)
        return kPlaceRefused;
    // An activity that belongs to a collection is a real one; without m_pObjs it is a temporary
    // activity that must be replaced before the cell can be stored.
    const bool inCollection = activity->m_pObjs != nullptr;
    // On a changes day, a cell whose activity is outside the collection, or which carries the
    // document mark, goes this way. A change activity already in the collection is kept as it is;
    // otherwise a new one is made from the cell. The mark is cleared in both cases, so the stored
    // cell does not carry it.
    if (day->m_isChangesDay && (!inCollection || (cell.m_flags & CSchedCell::kDocumentMark) != 0)) {
        if (!inCollection || !activity->m_isChange)
            cell.m_activity = NewChangeActivityFromCell(cell)->m_selfRef;
        cell.m_flags &= static_cast<BYTE>(~CSchedCell::kDocumentMark);
    } else if (!inCollection) {
        auto* temporary = dynamic_cast<CObjTempActivity*>(activity);
        CObjActivity* real = temporary != nullptr ? MakeTempActivityReal(*temporary, temp) : nullptr;
        if (real == nullptr)
            return kPlaceRefused;
        cell.m_activity = real->m_selfRef;
    } else if (checkDuplicate) {
        // Only a real activity on this path is checked for duplicates. The first cell found must
        // have exactly the same time; a cell at a different time does not count as a duplicate.
        const CSchedCellPtr same = m_Schedules.GetActivityCells(activity, cell.m_time, false, false, true, false, true);
        if (!same.IsEmpty() && same.GetFirst()->m_time == cell.m_time)
            return kPlaceDuplicate;
    }
    if (allocate) {
        // Read again because the branches above may have replaced the cell's activity; the pointer
        // from before could still be the temporary one.
        activity = cell.GetActivity();
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            // Choices already made in the cell win. If the allocation finds nothing, the cell is
            // still placed, just without a choice of that kind.
            if (!activity->IsChoiceList(kind) || cell.HasChoice(kind))
                continue;
            const CDataObjs allocated = AllocateForCell(cell, false, kind);
            if (!allocated.IsEmpty())
                cell.SetChoices(kind, allocated);
        }
    }
    // The cell must be complete by now: activity, flags and choices are settled above, and the
    // same state is added to the schedule and to the placed list.
    m_Schedules.AddCell(cell);
    if (times != nullptr)
        times->AddUnique(cell.m_time);
    if (placed != nullptr)
        placed->AddCell(cell);
    return kPlaced;
}

int CVantorDoc::PlaceCells(CSchedCell* first, const CDataObjs* objects, bool checkDuplicate, bool allocateAfter,
                           CSchedTimes* times, CSchedCellPtr* placed, CListTempActivities* temp)
{
    CListTempActivities localTemp;
    // One list for the whole call, so that cells of the same activity can share a temporary
    // activity. The local list serves only when the caller has none.
    if (temp == nullptr)
        temp = &localTemp;
    CSchedCellPtr localPlaced;
    // The allocation at the end works on the placed cells, so they have to be collected even if
    // the caller did not ask for them.
    if (allocateAfter && placed == nullptr)
        placed = &localPlaced;
    int result = 0;
    for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (objects == nullptr || objects->IsEmpty()) {
            result |= PlaceCell(*cell, checkDuplicate, false, times, placed, temp);
            continue;
        }
        // One source cell can turn into several cells or into none. If none is made, nothing is
        // placed and the result stays unchanged, so a return of 0 means that no cell was tried.
        const CSchedCellPtr made = MakeCellsForObjects(*cell, *objects, temp);
        for (CSchedCell* each = made.GetFirst(); each != nullptr; each = each->m_next)
            result |= PlaceCell(*each, checkDuplicate, false, times, placed, temp);
    }
    // Runs once, after the last cell is in, and only if the combined code equals kPlaced exactly:
    // a further bit from one cell skips it for all. The whole placed list is passed on, including
    // cells the caller had in it before.
    if (allocateAfter && result == kPlaced)
        AllocateResources(*placed, -1, true, nullptr, nullptr);
    return result;
}

CSchedCellPtr CVantorDoc::MakeCellsForObjects(CSchedCell& cell, const CDataObjs& objects, CListTempActivities* temp)
{
    CSchedCellPtr result;
    // A cell with the query mark goes back unchanged, whatever objects are dropped.
    if ((cell.m_flags & CSchedCell::kQueryMark) != 0) {
        result.AddCell(cell);
        return result;
    }
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr) {
        if (!cell.IsBlocked())
            return result;
        const CDataObj blockedFor = cell.GetBlockedFor();
        // A block for A with the list A, B stays a single block for A. With the flag set, or with
        // the list B, C, each listed object gets its own block and the original is not returned.
        if ((objects.GetFlags() & kEveryListedObject) == 0 && objects.Find(blockedFor) >= 0) {
            result.AddCell(cell);
            return result;
        }
        for (int i = 0; i < objects.GetCount(); ++i) {
            CSchedCell block(cell);
            block.m_blockedFor = objects.GetAt(i);
            result.AddCell(block);
        }
        return result;
    }
    if (!activity->HasContent())
        return result;
    for (int i = 0; i < objects.GetCount(); ++i) {
        // The first object that already takes part settles the matter: the cell is returned as it
        // is and the other objects of the drop are not looked at.
        if (CObj* obj = objects.GetAt(i).m_pObj; obj != nullptr && TakesPartInCell(cell, *obj)) {
            result.AddCell(cell);
            return result;
        }
    }

    CObjs& settings = *m_pSchool->GetObjs(kKindActivity);
    const bool inCollection = activity->m_pObjs != nullptr;
    CDropLists lists;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CDataObj& obj = objects.GetAt(i);
        const int kind = obj.GetKind();
        if (kind < kKindTeacher || kind > kKindLastResource)
            continue;
        // The order of these tests decides where an object goes. A choice the activity admits
        // comes first, then an object that a related entry of a choice list covers, then extending
        // the list, then a change activity, and last a temporary copy. Each object lands in one
        // place at most, and without a temp list the last kind is dropped.
        const bool perCell = settings.HasFlag(kind);
        if (perCell && AdmitsChoice(*activity, kind, obj))
            lists.choices.Add(obj);
        else if (perCell && activity->IsChoiceList(kind) && obj.m_pObj->IsRelatedTo(activity->GetRefs(kind)))
            lists.keepCell = true;
        else if (settings.IsPerCellMulti(kind) && inCollection)
            lists.extension.Add(obj);
        else if (activity->m_isChange || IsOnChangesDay(cell))
            lists.changes.Add(obj);
        else if (temp != nullptr)
            lists.temporary.Add(obj);
    }

    if (!lists.extension.IsEmpty()) {
        // The first object's kind is applied to the whole list, here and in the branches below, so
        // the objects of one drop must be of the same kind.
        const int kind = lists.extension.GetAt(0).GetKind();
        CObjActivity* target = FindOrAddTempActivity(activity->m_selfRef, temp, true);
        if (target == nullptr)
            target = activity;
        // The list keeps its entries and gains only the open flag. The new objects go into the
        // cell's choices, not into the activity's list, so they apply to this one cell.
        CDataObjs opened = activity->GetRefs(kind);
        opened.SetFlags(opened.GetFlags() | CObjActivity::kListOpen);
        target->ApplyRefs(kind, opened);
        CSchedCell extended = CellFor(cell, target);
        extended.SetChoices(kind, lists.extension);
        result.AddCell(extended);
    }
    // A change or temporary list becomes the resources of a copy of the activity that the list holds.
    const auto addOwnCopy = [&](const CDataObjs& own, bool change) {
        if (own.IsEmpty())
            return;
        // An activity outside the collection is already a temporary one and can take the lists
        // directly. One inside it must not be changed by a drop, so a temporary copy from the list
        // stands in for it.
        CObjActivity* target = inCollection ? FindOrAddTempActivity(activity->m_selfRef, temp, false) : activity;
        if (target == nullptr)
            return;
        if (change)
            target->m_isChange = true;
        target->ApplyRefs(own.GetAt(0).GetKind(), own);
        result.AddCell(CellFor(cell, target));
    };
    addOwnCopy(lists.changes, true);
    addOwnCopy(lists.temporary, false);
    if (!lists.choices.IsEmpty()) {
        CSchedCell chosen(cell);
        chosen.SetChoices(lists.choices.GetAt(0).GetKind(), lists.choices);
        result.AddCell(chosen);
    }
    // An object covered by the activity's choices asks for no change, so the plain cell is
    // returned only if no other object of the drop has produced one.
    if (result.IsEmpty() && lists.keepCell)
        result.AddCell(cell);
    return result;
}

int CVantorDoc::ScheduleByPattern(const CDataObj& obj, CSchedFilter pattern, const CPatternPlacement& how)
{
    const int kind = obj.GetKind();
    if (kind != kKindActivity && kind != kKindSet)
        return kPlaceRefused;
    if (obj.CheckOutsideDepartment(CString()))
        return kPlaceOutsideDepartment;
    // The pattern was passed by value, so the default terms and the expanded days written here do
    // not reach the caller.
    if (pattern.m_terms.IsEmpty() && how.defaultTerms != nullptr)
        pattern.m_terms = *how.defaultTerms;
    CDataObjs days;
    pattern.ExpandDays(how.changesMode, nullptr, days, nullptr, true, how.skippedCount);
    pattern.m_days = days;
    if (pattern.m_days.IsEmpty())
        return kPlaceRefused;
    auto* set = dynamic_cast<CObjSet*>(obj.m_pObj);
    // Activities of these sets bring times of their own in m_occurrence, so the pattern may come
    // without periods, start or time text. Any other object needs at least one of them, or it is
    // refused below.
    const bool followsInTime =
        set != nullptr && (set->m_setType == CObjSet::SET_SUCCESSIVE || set->m_setType == CObjSet::SET_NONE);
    if (pattern.m_periods.IsEmpty() && pattern.m_start < 0 && pattern.m_strTimes.IsEmpty() && !followsInTime)
        return kPlaceRefused;
    if (set != nullptr)
        return PlaceSetByPattern(*set, pattern, how);
    return PlaceActivityByPattern(*static_cast<CObjActivity*>(obj.m_pObj), pattern, how.times, how.choices, how.placed,
                                  how.checkDuplicate, how.allocateAfter);
}

int CVantorDoc::PlaceActivityByPattern(CObjActivity& activity, const CSchedFilter& pattern, CSchedTimes* times,
                                       const CDataObjChoices* choices, CSchedCellPtr* placed, bool checkDuplicate,
                                       bool allocateAfter)
{
    // A single cell is reused for all times. What PlaceCell changes in it, such as a replaced
    // activity, therefore carries over to the times that follow.
    CSchedCell cell(activity.m_selfRef);
    if (choices != nullptr)
        cell.SetAllChoices(*choices);
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        const CDataObjs& list = activity.GetRefs(kind);
        constexpr WORD kWholeListChosen = CObjActivity::kListFixed | CObjActivity::kListOpen;
        // Both flags are needed. Such a list goes into the cell as a whole and replaces choices of
        // that kind passed in by the caller.
        if ((list.GetFlags() & kWholeListChosen) == kWholeListChosen)
            cell.SetChoices(kind, list);
    }
    CSchedFilter clip = pattern;
    // For a length in minutes the missing end follows from the start: 480 with a length of 90
    // gives 570.
    if (clip.m_end <= 0 && activity.m_inMinutes)
        clip.m_end = clip.m_start + activity.m_length;
    int result = 0;
    const auto placeAt = [&](const CSchedTime& time) {
        cell.m_time = time;
        // Times that are not valid are passed over silently and add nothing to the result.
        if (cell.m_time.IsValid())
            result |= PlaceCells(&cell, nullptr, checkDuplicate, allocateAfter, times, placed, nullptr);
    };
    for (int i = 0; i < clip.m_days.GetCount(); ++i) {
        const CDataObj& day = clip.m_days.GetAt(i);
        // Looked up for each day, because the lessons can differ from day to day. Periods named in
        // the pattern take precedence over its start, end and time text, which then only clip
        // them.
        const CSchedLessonArray* lessons = GetActivityLessonArray(activity.m_selfRef, day, false);
        const bool periodLessons = lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods;
        if (!clip.m_periods.IsEmpty()) {
            for (const CSchedTime& period : PeriodTimesOnDay(lessons, clip.m_periods, day))
                placeAt(ClipToPattern(period, clip));
            continue;
        }
        CSchedTimes ranges;
        clip.GetTimesOnDay(day, ranges, m_Lessons.m_dayStart, false);
        for (POSITION position = ranges.GetHeadPosition(); position != nullptr;) {
            const CSchedTime range = ranges.GetNext(position);
            int first = 0;
            int last = -1;
            // The range is placed as one cell when the activity counts minutes, the day has no
            // period lessons or no lesson matches. Otherwise each lesson from first to last, both
            // included, gets a cell of its own, clipped to the pattern.
            if (activity.m_inMinutes || !periodLessons || !lessons->FindLessons(range, first, last)) {
                placeAt(range);
                continue;
            }
            for (int lesson = first; lesson <= last; ++lesson)
                placeAt(ClipToPattern(lessons->GetLessonTime(day, lesson), clip));
        }
    }
    return result;
}

int CVantorDoc::PlaceSetByPattern(CObjSet& set, CSchedFilter& pattern, const CPatternPlacement& how)
{
    const std::vector<CObjActivity*> activities = SetActivities(set);
    int result = 0;
    switch (set.m_setType) {
    case CObjSet::SET_SIMULTANEOUS:
        // Each activity gets the full pattern, so they fall on the same days and times. Choices
        // are not passed on, since they belong to a single activity.
        for (CObjActivity* activity : activities)
            result |= PlaceActivityByPattern(*activity, pattern, how.times, nullptr, how.placed, how.checkDuplicate,
                                             how.allocateAfter);
        return result;
    case CObjSet::SET_CONSECUTIVE:
        for (int i = 0; i < pattern.m_days.GetCount(); ++i)
            result |= PlaceConsecutiveOnDay(set, activities, pattern, pattern.m_days.GetAt(i), how);
        return result;
    case CObjSet::SET_SUCCESSIVE:
    case CObjSet::SET_NONE: {
        const bool changesMode = !pattern.m_days.IsEmpty() && pattern.m_days.GetAt(0).GetKind() == kKindChangesDay;
        for (CObjActivity* activity : activities) {
            // Past the pattern's last day the rest have nowhere to go.
            if (pattern.m_days.IsEmpty())
                break;
            // The activity's own occurrence wins, and the pattern fills only what is unset: an own
            // start of 600 stays 600 even if the pattern says 480. The days are the exception and
            // always come from the pattern's remaining days.
            CSchedFilter own = activity->m_occurrence;
            own.m_days = pattern.m_days;
            if (own.m_start < 0)
                own.m_start = pattern.m_start;
            if (own.m_end < 0)
                own.m_end = pattern.m_end;
            if (own.m_periods.IsEmpty())
                own.m_periods = pattern.m_periods;
            if (own.m_strTimes.IsEmpty())
                own.m_strTimes = pattern.m_strTimes;
            if (own.m_weekdays.IsEmpty())
                own.m_weekdays = pattern.m_weekdays;
            CDataObjs days;
            own.ExpandDays(changesMode, nullptr, days, nullptr, true, how.skippedCount);
            own.m_days = days;
            // Collected separately, so that GetLatest sees only this activity's times and not
            // those of earlier ones. They are merged into the caller's list at the end of the
            // round.
            CSchedTimes placedTimes;
            result |= PlaceActivityByPattern(*activity, own, &placedTimes, nullptr, how.placed, how.checkDuplicate,
                                             how.allocateAfter);
            // The next activity starts the day after the latest one placed.
            const CSchedTime latest = placedTimes.GetLatest();
            // If the latest placement is on day 5, days 1 to 5 are dropped and the next activity
            // starts from day 6. Undated days stay in any case. Without a dated latest day the
            // remaining days are unchanged, so the next activity starts from the same ones.
            if (latest.m_obj.IsDatedDay()) {
                const COleDateTime next = latest.m_obj.GetDayDate() + COleDateTimeSpan(1, 0, 0, 0);
                CDataObjs later;
                for (int i = 0; i < pattern.m_days.GetCount(); ++i) {
                    const CDataObj& day = pattern.m_days.GetAt(i);
                    if (!day.IsDatedDay() || day.GetDayDate() >= next)
                        later.Add(day);
                }
                pattern.m_days = later;
            }
            if (how.times != nullptr)
                how.times->AddUnique(placedTimes);
        }
        return result;
    }
    default:
        return 0;
    }
}

int CVantorDoc::PlaceConsecutiveOnDay(CObjSet& set, const std::vector<CObjActivity*>& activities,
                                      const CSchedFilter& pattern, const CDataObj& day, const CPatternPlacement& how)
{
    int result = 0;
    const auto place = [&](CObjActivity& activity, const CSchedTime& time) {
        CSchedCell cell(activity.m_selfRef);
        cell.m_time = time;
        if (cell.m_time.IsValid())
            result |= PlaceCells(&cell, nullptr, how.checkDuplicate, how.allocateAfter, how.times, how.placed, nullptr);
    };
    const CSchedLessonArray* lessons = GetActivityLessonArray(set.m_selfRef, day, false);
    if (!pattern.m_periods.IsEmpty()) {
        const std::vector<CSchedTime> periods = PeriodTimesOnDay(lessons, pattern.m_periods, day);
        // The index runs on across the activities. With three periods, an activity of length 1
        // takes the first two and one of length 0 the third; activities after that get nothing on
        // this day.
        std::size_t next = 0;
        for (CObjActivity* activity : activities) {
            for (int taken = PeriodsTaken(*activity); taken > 0 && next < periods.size(); --taken)
                place(*activity, ClipToPattern(periods[next++], pattern));
        }
        return result;
    }
    CSchedTimes ranges;
    pattern.GetTimesOnDay(day, ranges, m_Lessons.m_dayStart, false);
    const bool periodLessons = lessons != nullptr && lessons->m_kind == CSchedLessonArray::kPeriods;
    for (POSITION position = ranges.GetHeadPosition(); position != nullptr;) {
        CSchedTime range = ranges.GetNext(position);
        for (CObjActivity* activity : activities) {
            if (activity->m_inMinutes) {
                // The range start moves along as a cursor: from 480, a length of 45 gives 480 to
                // 525 and the next activity starts at 525. Each range of the day begins again with
                // the first activity.
                int end = range.m_start + activity->m_length;
                if (pattern.m_end > 0)
                    end = std::min(end, pattern.m_end);
                place(*activity, CSchedTime(day, range.m_start, end));
                range.m_start = static_cast<short>(end);
                continue;
            }
            int first = 0;
            int last = -1;
            // An activity counted in periods needs lessons to measure by. Without them it is
            // skipped and the cursor stays, so the next activity can use the time.
            if (!periodLessons || !lessons->FindLessons(range, first, last))
                continue;
            // If lessons 2 to 6 fit and m_length is 1, lessons 2 and 3 are taken. The cursor then
            // moves to the end of lesson 3, so the next search begins there.
            last = std::min(last, first + activity->m_length);
            for (int lesson = first; lesson <= last; ++lesson)
                place(*activity, ClipToPattern(lessons->GetLessonTime(day, lesson), pattern));
            range.m_start = static_cast<short>(lessons->GetEnd(last));
        }
    }
    return result;
}
