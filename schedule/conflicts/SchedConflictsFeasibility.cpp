// The cell state flags of CSchedConflicts: what occupies an object at the times of a filter, and the
// flags read back from a comparison table of conflict codes. Nothing here changes the timetable.

#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/DataObjs.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "model/seams/ObjInstitution.h"
#include "model/temporary/ListTempActivities.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/SchedSchedules.h"

#include <atomic>
#include <functional>
#include <map>
#include <vector>

namespace {

// Without a flag the work counts as not cancelled. The relaxed load is enough because the flag is
// only polled and no other data is read on the strength of it.
bool IsCancelled(const std::atomic<bool>* cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The filter's time ranges, in order.
std::vector<CSchedTime> FilterRanges(const CSchedFilter& filter)
{
    CSchedTimes times;
    filter.GetTimes(times, true);
    std::vector<CSchedTime> ranges;
    for (POSITION position = times.GetHeadPosition(); position != nullptr;)
        ranges.push_back(times.GetNext(position));
    return ranges;
}

}  // namespace

// Activities and sets are tried as trial cells through a comparison table; for other objects the
// cells they already have in the filter's ranges are read directly. The suitability flag is found
// first and joined to either answer. After a cancel the flags cover only the ranges read so far,
// so the caller has to look at the cancel flag itself.
int CSchedConflicts::GetCellConflicts(const CDataObj& obj, const CSchedFilter& filter, const CDataObj& activity,
                                      CObj* excluded, const std::atomic<bool>* cancel, bool mainPass)
{
    int result = 0;
    if (auto* tried = dynamic_cast<CObjActivity*>(activity.m_pObj);
        tried != nullptr && tried->IsIncompatible(obj, nullptr, nullptr, nullptr))
        result = kCellUnsuitable;
    // With no times to look at, only suitability can be answered: the result is 0 or
    // kCellUnsuitable, not kCellFree.
    if (!filter.HasTimeRestriction())
        return result;
    const int kind = obj.GetKind();
    if (kind == kKindActivity || kind == kKindSet) {
        CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
        // The table is read back as conflict codes, so the lesson boundary marks are kept out of
        // it.
        table.m_addLessonSections = false;
        FillFeasibility(MakeTrialCells(obj, CDataObj()), table, nullptr, nullptr, excluded, cancel, mainPass);
        return CellFlagsFromTable(filter, table, cancel) | result;
    }
    CSchedCellQuery query;
    query.withDescendants = true;
    query.withBlocked = true;
    int state = kCellFree;
    for (const CSchedTime& range : FilterRanges(filter)) {
        if (IsCancelled(cancel))
            break;
        const CSchedCellPtr cells = m_schedules.GetCells(obj, range, query);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // A blocked cell settles the answer: it returns at once, without the flags gathered so
            // far and without the suitability flag.
            if (cell->IsBlocked())
                return kCellBlocked;
            CObjActivity* placed = cell->GetActivity();
            if (placed == nullptr)
                continue;
            // The activity's own cell changes the state only while it is still free, so it does
            // not hide what another cell has already reported.
            if (cell->m_activity.m_pObj == activity.m_pObj) {
                if (state == kCellFree)
                    state = kCellSameActivity;
                continue;
            }
            if (excluded != nullptr && IsExcludedBy(*placed, *excluded))
                continue;
            // A fixated cell replaces the flags gathered so far, while cells read after it still
            // add theirs.
            if (cell->IsFixated()) {
                state = kCellFixated;
                continue;
            }
            // Once something takes the time it is no longer free.
            state = (state == kCellFree ? 0 : state) | (cell->HasDatedActivity() ? kCellDated : kCellUndated);
        }
    }
    // The state starts as kCellFree, so an object without cells in the ranges stays free. An
    // undated cell turns it into kCellUndated, and a dated one after that into kCellUndated and
    // kCellDated together.
    return state | result;
}

// Puts the object into a copy of each cell, tries that copy at the cell's own time and merges the
// codes that concern the object's kind. With allCells false only the first cell of the chain is
// tried. Without any cell the question goes to GetCellConflicts, with no activity to compare.
int CSchedConflicts::GetCellConflictsForCells(const CDataObj& obj, const CSchedFilter& filter, const CSchedCell* cells,
                                              const std::atomic<bool>* cancel, bool allCells)
{
    if (cells == nullptr)
        return GetCellConflicts(obj, filter, CDataObj(), nullptr, cancel, true);
    const int kind = obj.GetKind();
    const int objectBit = ConflictObjectBit(kind);
    CSchedComparisonTable found(filter, CSchedComparisonSectionList::kCombineOr);
    CListTempActivities temporary;
    int extra = 0;
    bool hasSubObjects = false;
    for (const CSchedCell* cell = cells; cell != nullptr && !IsCancelled(cancel); cell = allCells ? cell->m_next : nullptr) {
        CObjActivity* activity = cell->GetActivity();
        if (activity == nullptr)
            continue;
        CSchedCell tried(*cell);
        bool restrictionMismatch = false;
        if (activity->IsIncompatible(obj, &tried, &hasSubObjects, &restrictionMismatch))
            extra |= restrictionMismatch ? kCellUnsuitable | kCellRestricted : kCellUnsuitable;
        // Objects of a kind outside this range are not put into the copy; the cell is then tried
        // with the objects it has.
        if (kind >= kKindTeacher && kind <= kKindLastResource)
            m_document.SetCellCandidates(tried, kind, CDataObjs(obj), temporary);
        CSchedComparisonTable here(CSchedFilter(cell->m_time), CSchedComparisonSectionList::kCombineOr);
        here.m_addLessonSections = false;
        // The cell as it stands goes along as the one to skip, so that the trial is not held
        // against the place it already has.
        const CSchedCell placed(*cell);
        FillFeasibility(CSchedCellPtr(tried, false), here, &placed, nullptr, nullptr, cancel, true);
        // This code ranks first in CellFlagsFromTable, so an object that is already in the cell is
        // reported as kCellSameActivity whatever else the trial met.
        if (!cell->IsDisplayCopy() && cell->GetObjects(kind).Find(obj) >= 0)
            here.AddSection(cell->m_time, MakeConflictCode(CONFLICT_SAME_ACTIVITY, kind));
        // Only what the object's own kind meets, and its being in the cell already, tell about it.
        found.AddTable(here, -1, objectBit);
    }
    // The schedules filed the candidates' copies, which go with this list.
    for (POSITION position = temporary.GetHeadPosition(); position != nullptr;)
        m_schedules.ForgetObject(&temporary.GetNext(position));
    // The | belongs to the second branch only: with sub-objects the answer is plain 0, and the
    // flags in extra are dropped as well.
    return hasSubObjects ? 0 : CellFlagsFromTable(filter, found, cancel) | extra;
}

// Joins the codes of all ranges and then returns a single flag, chosen by the order of the tests.
// The joining comes first, so marks from different ranges mix: double booked in one range and a
// dated mark in another give kCellDated, because the test for kCellUndated requires that no dated
// mark is present.
int CSchedConflicts::CellFlagsFromTable(const CSchedFilter& filter, const CSchedComparisonTable& table,
                                        const std::atomic<bool>* cancel)
{
    const std::vector<CSchedTime> ranges = FilterRanges(filter);
    int codes = ranges.empty() ? kCellNoRanges : 0;
    for (const CSchedTime& range : ranges) {
        if (IsCancelled(cancel))
            break;
        // A range outside the table's answers -1, which names no code.
        if (const int value = table.GetValue(range); value > 0)
            codes |= value;
    }
    const int kind = ConflictKindOf(codes);
    if (kind == 0)
        return kCellFree;
    if ((kind & CONFLICT_SAME_ACTIVITY) != 0)
        return kCellSameActivity;
    if ((kind & CONFLICT_UNAVAILABLE) != 0)
        return kCellBlocked;
    if ((kind & CONFLICT_MARK_FIXATED) != 0)
        return kCellFixated;
    if ((kind & CONFLICT_DOUBLE_BOOKED) != 0 && (kind & CONFLICT_MARK_DATED) == 0)
        return kCellUndated;
    if ((kind & CONFLICT_MARK_DATED) != 0)
        return kCellDated;
    // A conflict of any other kind does not occupy the time and is reported as free.
    return kCellFree;
}

// Builds the cells that stand for the object in a trial: one for an activity, those of all its
// children for a set, and for anything else a cell of the other object with this one chosen for
// its kind. When none of these applies the list stays empty, and FillFeasibility then leaves its
// table untouched.
CSchedCellPtr CSchedConflicts::MakeTrialCells(const CDataObj& obj, const CDataObj& other)
{
    CSchedCellPtr trial;
    if (auto* activity = dynamic_cast<CObjActivity*>(obj.m_pObj); activity != nullptr) {
        CSchedCell cell(obj);
        // Where the activity leaves a kind open but names its objects for good, the trial takes them all.
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            const CDataObjs& list = activity->GetRefs(kind);
            if (activity->IsRefsOpen(kind) && (list.GetFlags() & CObjActivity::kListFixed) != 0)
                cell.SetChoices(kind, list);
        }
        trial.AddCell(cell);
    } else if (obj.GetKind() == kKindSet) {
        // The children are passed on without another object, so a child that is neither an
        // activity nor a set adds no cell.
        if (const CDataObjs* children = obj.GetChildren(); children != nullptr) {
            for (int i = 0; i < children->GetCount(); ++i)
                trial.AddCells(MakeTrialCells(*children->GetPtrAt(i), CDataObj()).GetFirst());
        }
    } else if (other.IsSet()) {
        CSchedCell cell(other);
        cell.SetChoices(obj.GetKind(), CDataObjs(obj));
        trial.AddCell(cell);
    }
    return trial;
}

// Moves a copy of each cell to each candidate day, lets CheckObject write what the involved
// objects meet there into a table of that cell, and then merges the cell's table into the
// caller's. On a cancel the half-filled table is still merged, so the result is only complete if
// the flag is not set afterwards.
void CSchedConflicts::FillFeasibility(const CSchedCellPtr& cells, CSchedComparisonTable& table, const CSchedCell* others,
                                      const CDataObjs* objects, CObj* excluded, const std::atomic<bool>* cancel,
                                      bool mainPass, const std::function<void()>& between)
{
    if (cells.IsEmpty())
        return;
    // Works on a copy, so the unset ends can be filled in without changing the filter of the
    // caller's table.
    CSchedFilter filter = table.GetFilter();
    const CSchedTime dayRange = m_document.GetDayRange();
    if (filter.m_start == CSchedTime::kUnset)
        filter.m_start = dayRange.m_start;
    if (filter.m_end == CSchedTime::kUnset)
        filter.m_end = dayRange.m_end;
    const CDataObjs& candidates = filter.m_days;
    // The listed objects' cells at each candidate time, read once for the whole run.
    std::map<int, CSchedCellPtr> keptCells;
    if (objects != nullptr) {
        CSchedCellQuery query;
        query.withBlocked = true;
        for (int j = 0; j < candidates.GetCount() && !IsCancelled(cancel); ++j) {
            const CSchedTime time = filter.GetObjectTime(*candidates.GetPtrAt(j));
            // The entry is made even when the objects have no cells at this time. CheckObject
            // treats such an empty list like none and runs the main pass alone.
            CSchedCellPtr& kept = keptCells[j];
            for (int i = 0; i < objects->GetCount(); ++i)
                kept.AddCells(m_schedules.GetCells(*objects->GetPtrAt(i), time, query).GetFirst());
        }
    }
    // Cells that follow one another without times yet are tried apart: where one of them is not
    // tried, nothing is known.
    const bool single = cells.AllSameTime()
        && (cells.GetCount(true) < 2 || cells.AllTimesValid() || !cells.HasParentSetType(CObjSet::SET_CONSECUTIVE));
    CObjInstitution* school = GetCurrentSchool();
    bool checked = false;
    for (const CSchedCell* first = cells.GetFirst(); first != nullptr && !IsCancelled(cancel); first = first->m_next) {
        if (first->m_activity.IsNull())
            continue;
        // Each cell gets its own table, so that the replacement of 0 further down touches this
        // cell's answers and not those merged before.
        CSchedComparisonTable tried(filter, CSchedComparisonSectionList::kCombineOr);
        CDataObjs involved;
        CollectCellObjects(*first, involved, nullptr, true, true);
        CSchedCell moved(*first);
        for (int j = 0; j < candidates.GetCount() && !IsCancelled(cancel); ++j) {
            const CDataObj& candidate = *candidates.GetPtrAt(j);
            moved.m_time = filter.GetObjectTime(candidate);
            // Lays down a 0 for the whole time before any check runs. Without it a time that meets
            // no conflict would have no section and could not be told from one that was not tried.
            tried.AddSection(moved.m_time, 0);
            CSchedConflictCheck check;
            check.table = tried.GetSectionList(candidate, true);
            check.flags = CONFLICT_CHECK_DAYS;
            check.cell = &moved;
            check.filter = excluded;
            check.mainPass = mainPass;
            const auto kept = keptCells.find(j);
            const CSchedCellPtr* keptHere = kept != keptCells.end() ? &kept->second : nullptr;
            for (int i = 0; i < involved.GetCount() && !IsCancelled(cancel); ++i) {
                if (checked && between)
                    between();
                checked = true;
                const CDataObj& object = *involved.GetPtrAt(i);
                // Only those of the other cells that involve this object are skipped for it. The
                // list lives for this one turn of the loop, and check.skip points into it.
                const CSchedCellPtr skipped = InvolvingCells(others, object);
                check.skip = skipped.GetFirst();
                CheckObject(object, moved.m_time, check, keptHere);
            }
            // The pointer left by the loop refers to a list that is gone, so it has to be set
            // again before the check is used further.
            check.skip = others;
            AddChoiceConflicts(moved, check, keptHere, cancel);
            AddLessonLimits(tried, candidate, *first, moved.m_time, school);
        }
        if (!single)
            tried.ReplaceValue(0, kFeasibleNoSection);
        table.AddTable(tried);
    }
    table.Compact();
}

// Handles the kinds where the activity offers a choice and the cell has not made one yet. Each
// candidate is checked into a list of its own, and a conflict reaches the caller's table only at
// times where no candidate is free. With no candidates at all nothing is added.
void CSchedConflicts::AddChoiceConflicts(const CSchedCell& moved, const CSchedConflictCheck& check,
                                         const CSchedCellPtr* kept, const std::atomic<bool>* cancel)
{
    CObjActivity* activity = moved.GetActivity();
    for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
        const CDataObjs& list = activity->GetRefs(kind);
        if ((list.GetFlags() & CObjActivity::kListChoice) == 0 || moved.HasChoice(kind))
            continue;
        CDataObjs candidates = list;
        if (candidates.IsEmpty())
            activity->GetRefsByRule(kind, candidates, nullptr);
        // Where any candidate is free the cell can take it; elsewhere all of them conflict.
        CSchedComparisonSectionList joint(CSchedComparisonSectionList::kCombineOr, CDataObj());
        for (int i = 0; i < candidates.GetCount() && !IsCancelled(cancel); ++i) {
            CSchedComparisonSectionList answers(CSchedComparisonSectionList::kCombineOr, CDataObj());
            // The marker is laid under the whole time and conflict codes are joined onto it. A
            // section that still equals the marker means the candidate is free there; elsewhere
            // the marker is stripped. In the joint list it therefore survives wherever at least
            // one candidate is free: with one double booked and one free, the section holds both
            // the code and the marker and is passed over below.
            answers.Add(CSchedComparisonSection(moved.m_time, kFeasibleNoSection));
            CSchedConflictCheck candidateCheck = check;
            candidateCheck.table = &answers;
            CheckObject(*candidates.GetPtrAt(i), moved.m_time, candidateCheck, kept);
            for (CSchedComparisonSection section : answers.GetSections()) {
                if (section.m_value != kFeasibleNoSection)
                    section.m_value &= ~kFeasibleNoSection;
                joint.Add(section);
            }
        }
        // The conflict kind sits from bit 8 upwards. A code that is unavailable and nothing else
        // keeps its low seven bits and gets its kind anew. In a mixed code the unavailable bit is
        // cleared: one candidate unavailable and another double booked leaves double booked.
        for (CSchedComparisonSection section : joint.GetSections()) {
            if ((section.m_value & kFeasibleNoSection) != 0)
                continue;
            // Blocked for every candidate: unavailable in the main pass, else taken.
            if (ConflictKindOf(section.m_value) == CONFLICT_UNAVAILABLE)
                section.m_value = (section.m_value & 0x7F) | (check.mainPass ? CONFLICT_UNAVAILABLE : CONFLICT_DOUBLE_BOOKED) << 8;
            else
                section.m_value &= ~(CONFLICT_UNAVAILABLE << 8);
            check.table->Add(section);
        }
    }
}

// Answers for each slice of the table's days what its cells would meet if moved to one of the
// filter's ranges. The two filters play different parts: the given one names the targets, the
// table's own names the days that are cut up. Codes are found at the target but filed under the
// slice the cells come from.
void CSchedConflicts::FillFeasibilityBySlices(const CSchedFilter& filter, const CDataObjs& objects,
                                              CSchedComparisonTable& table, const CDataObjs* candidates)
{
    const std::vector<CSchedTime> ranges = FilterRanges(filter);
    const CSchedFilter& slicing = table.GetFilter();
    CSchedCellQuery query;
    query.withBlocked = true;
    for (const CSchedTime& range : ranges) {
        for (int j = 0; j < slicing.m_days.GetCount(); ++j) {
            const CDataObj& day = *slicing.m_days.GetPtrAt(j);
            CSchedCellPtr cells;
            for (int i = 0; i < objects.GetCount(); ++i) {
                cells.AddCells(
                    m_schedules.GetCells(*objects.GetPtrAt(i), CSchedTime(day, slicing.m_start, slicing.m_end), query)
                        .GetFirst());
            }
            const std::vector<int> points = SliceBounds(cells, nullptr);
            // Each pair of neighbouring bounds makes a slice, so fewer than two bounds give none.
            // With cells from 8 to 10 and 9 to 11 and bounds 8, 9, 10 and 11, the first cell alone
            // covers 8 to 9, both cover 9 to 10, and the second alone covers 10 to 11.
            for (std::size_t p = 1; p < points.size(); ++p) {
                const CSchedTime slice(day, points[p - 1], points[p]);
                CSchedCellPtr covering;
                for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
                    if (cell->m_time.m_start <= slice.m_start && cell->m_time.m_end >= slice.m_end)
                        covering.AddCell(*cell);
                }
                // A slice with nothing to move, or with a blocked cell in it, gets no answer
                // instead of a conflict code.
                if (covering.IsEmpty() || covering.HasBlocked()) {
                    table.RemoveRange(slice);
                    continue;
                }
                // What the slice's cells would meet at the range, once per candidate they hold.
                const auto tryAt = [&](const CDataObj& candidate) {
                    const CSchedCellPtr moved(covering.GetFirst(), false);
                    if (candidate.IsSet())
                        moved.SetChoices(candidate.GetKind(), CDataObjs(candidate));
                    CSchedComparisonTable atRange(CSchedFilter(range), CSchedComparisonSectionList::kCombineOr);
                    atRange.m_addLessonSections = false;
                    atRange.AddSection(range, 0);
                    // All of the objects' cells on the day are passed as cells to skip, not just
                    // those of the slice.
                    FillFeasibility(moved, atRange, cells.GetFirst(), nullptr, nullptr, nullptr, true);
                    table.AddSection(slice, atRange.GetValue(range));
                };
                if (candidates == nullptr) {
                    tryAt(CDataObj());
                    continue;
                }
                for (int c = 0; c < candidates->GetCount(); ++c) {
                    if (covering.ContainsObject(*candidates->GetPtrAt(c)))
                        tryAt(*candidates->GetPtrAt(c));
                }
            }
        }
    }
    // The targets themselves are taken out of the answer. This has to follow the loop, which could
    // otherwise file sections there again.
    for (const CSchedTime& range : ranges)
        table.RemoveRange(range);
    table.Compact();
}

CSchedCellPtr CSchedConflicts::InvolvingCells(const CSchedCell* first, const CDataObj& obj)
{
    CSchedCellPtr involving;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (cell->Involves(obj))
            involving.AddCell(*cell);
    }
    return involving;
}

// The lesson array is fetched only when one of the two lesson options needs it. Cutting the
// holidays does not depend on it and also happens where there is no array.
void CSchedConflicts::AddLessonLimits(CSchedComparisonTable& table, const CDataObj& candidate, const CSchedCell& cell,
                                      const CSchedTime& time, CObjInstitution* school)
{
    if (table.m_removeOutsideLessons || table.m_addLessonSections) {
        const CSchedLessonArrayHold lessons = m_document.GetLessonArray(cell.m_activity, time);
        if (lessons != nullptr && table.m_removeOutsideLessons)
            table.RemoveOutsideLessons(candidate, lessons.get());
        if (lessons != nullptr && table.m_addLessonSections)
            table.AddLessonSections(candidate, lessons.get(), cell.IsOnline(), kFeasibleLessonBoundary);
    }
    if (table.m_cutHolidays)
        table.CutHolidays(candidate, school);
}
