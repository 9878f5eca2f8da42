/*
 * Counts what the cells of a day hold for an object, and works out lesson numbers and the subjects
 * a student has met. FillDayStats gathers the figures of one day; GetLessonNumber adds up such
 * figures over the earlier days of the term and then walks the cells of the day itself. The manual
 * numbers of cells link the two: the first condenses them into a base and a correction, which the
 * second applies day by day. The election methods form a separate group, in which CountElection
 * judges one subject and the others choose subjects, terms and outputs.
 */
#include "document/VantorDoc.h"

#include "foundation/data/DataObjChoices.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjSet.h"
#include "model/ObjStudent.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsPlannedDays.h"
#include "model/collections/ObjsSemesters.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/SchedObject.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedLessonArray.h"
#include "schedule/comparison/SchedComparisonSectionList.h"

#include <algorithm>
#include <cmath>

namespace {

// Each period of the lessons that the time overlaps, with the minutes of the overlap.
void AddCoveredPeriods(const CSchedLessonArray& lessons, const CSchedTime& time, CDataObjs& periods)
{
    int first = 0;
    int last = -1;
    if (!lessons.FindLessons(time, first, last))
        return;
    for (int i = first; i <= last; ++i) {
        const CSchedLesson& lesson = lessons[i];
        const CSchedTime overlap = time.Intersect(CSchedTime(time.m_obj, lesson.m_start, lesson.m_end));
        // The minutes of overlap travel as the quantity of the period. A time of 500 to 600 over a
        // lesson of 480 to 525 adds that period with 25; a lesson without a period adds nothing.
        if (lesson.m_period.IsSet() && overlap.GetLength() > 0)
            periods.Add(CDataObj(lesson.m_period.m_pObj, static_cast<short>(overlap.GetLength())));
    }
}

// The choices of the cell, each counted once.
CDataObjChoices CountedChoices(const CSchedCell& cell)
{
    CDataObjChoices choices;
    if (const CDataObjChoices* own = cell.GetChoicesRecord()) {
        choices.Add(*own);
        choices.SetQuantity(1);
    }
    return choices;
}

}  // namespace

// The minutes and cells are added to what stats already holds, so a fresh count needs empty stats.
// The day is read from the first cell and applied to the whole chain, whose cells must therefore
// belong to one day.
void CVantorDoc::FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats,
                              bool wholeChain)
{
    const CDataObj& day = first.m_time.m_obj;
    const bool changes = day.GetKind() == kKindChangesDay;
    const CSchedLessonArray* own = GetLessonArray(object, day, false, changes, true);
    // A plain time grid is not taken as the object's own lessons; each cell is then measured
    // against the lessons of its activity.
    if (own != nullptr && own->m_kind == CSchedLessonArray::kTimeGrid)
        own = nullptr;
    const bool ofActivity = object.GetKind() == kKindActivity;
    const bool withDetails = ofActivity && day.GetKind() == kKindDay;
    CSchedStatsChoices* details = withDetails ? stats.GetChoices(true) : nullptr;
    CSchedComparisonSectionList sections(CSchedComparisonSectionList::kCombineOr, CDataObj());
    int earliest = CSchedTime::kUnset;
    int latest = CSchedTime::kUnset;
    for (const CSchedCell* cell = &first; cell != nullptr; cell = wholeChain ? cell->m_next : nullptr) {
        CObjActivity* activity = cell->GetActivity();
        // When the object is an activity, cells of other activities in the chain are passed over.
        if (activity == nullptr || (ofActivity && !cell->m_activity.IsSame(object)))
            continue;
        // Each counted cell goes into exactly one of two slots, so their sum is the number of
        // cells. GetLessonNumber depends on this.
        const int slot = activity->CanUse(object) != 0 ? CSchedObjectStats::kFigureOpenCells
                                                       : CSchedObjectStats::kFigureNamedCells;
        sections.Add(CSchedComparisonSection(cell->m_time, 1));
        stats.m_minutes[slot] += cell->m_time.GetLength();
        ++stats.m_cells[slot];
        const CSchedLessonArray* lessons = own != nullptr ? own : GetActivityLessonArray(cell->m_activity, day, false);
        if (lessons != nullptr)
            AddCoveredPeriods(*lessons, cell->m_time, stats.m_periods[slot]);
        if (details == nullptr)
            continue;
        details->CDataObjChoices::Add(CountedChoices(*cell));
        // The unset mark is no time of day, so the first start replaces it instead of being
        // compared with it.
        earliest = earliest == CSchedTime::kUnset ? cell->m_time.m_start
                                                  : std::min<int>(earliest, cell->m_time.m_start);
        latest = std::max<int>(latest, cell->m_time.m_end);
        const int manual = cell->GetSequenceNumber();
        // A cell marked -1 is not to be numbered and is only tallied as a correction. Any other
        // manual number restarts the base, and later unnumbered cells advance it: cells with 0, 5,
        // 0 leave a base of 6. The result depends on the order of the chain.
        if (manual == -1)
            ++details->m_lessonCorrection;
        else if (manual != 0)
            details->m_lessonBase = manual;
        else if (details->m_lessonBase >= 1)
            ++details->m_lessonBase;
    }
    // The units are the ranges left after compacting, not the cells, so their count can differ
    // from that of the two slots.
    sections.Compact();
    for (const CSchedComparisonSection& merged : sections.GetSections()) {
        const CSchedTime range(day, merged.m_time.m_start, merged.m_time.m_end);
        stats.m_minutes[CSchedObjectStats::kFigureUnits] += range.GetLength();
        ++stats.m_cells[CSchedObjectStats::kFigureUnits];
        if (own != nullptr)
            AddCoveredPeriods(*own, range, stats.m_periods[CSchedObjectStats::kFigureUnits]);
    }
    // Without lessons of its own the object has no periods to measure the ranges against, so the
    // periods of both slots are joined. This assignment replaces earlier unit periods.
    if (own == nullptr) {
        CDataObjs& units = stats.m_periods[CSchedObjectStats::kFigureUnits];
        units = stats.m_periods[CSchedObjectStats::kFigureNamedCells];
        units.AddArray(stats.m_periods[CSchedObjectStats::kFigureOpenCells]);
    }
    // An unset start means that no cell was counted, so the day must not appear among the dates,
    // times, weeks and terms.
    if (details == nullptr || earliest == CSchedTime::kUnset)
        return;
    // The whole part of an OLE date is the day and the fraction the time: 45000.75 is stored as
    // 45000.
    if (const CObjDay* dayObject = CObjDay::FromRef(day); dayObject != nullptr && dayObject->IsDated())
        details->m_dates.AddOne(static_cast<int>(std::floor(static_cast<double>(dayObject->m_date))));
    details->m_times.AddOne(earliest);
    details->m_times.AddOne(latest);
    details->m_days.Add(CDataObj(day.m_pObj, 1));
    if (const CDataObj week = day.m_pObj->GetParent(); week.IsSet())
        details->m_weeks.Add(CDataObj(week.m_pObj, 1));
    if (CObjsPlannedDays* planned = GetPlannedDays()) {
        CDataObjs terms;
        planned->m_terms.CollectTermRefs(terms, false, true);
        const CDataObjs holding = CSchedFilter::GetTermsContaining(terms, day);
        for (int i = 0; i < holding.GetCount(); ++i)
            details->m_terms.Add(CDataObj(holding.GetPtrAt(i)->m_pObj, 1));
    }
}

// A manual number is returned as it is, including -1, and a cell without an activity gives 0.
// Otherwise the result is one more than the lessons counted before the cell, over the terms that
// contain its day.
int CVantorDoc::GetLessonNumber(const CSchedCell& cell)
{
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return 0;
    if (cell.GetSequenceNumber() != 0)
        return cell.GetSequenceNumber();
    CDataObj counted = cell.m_activity;
    // The activities of a successive set share one sequence, so the set is counted in place of the
    // cell's own activity.
    if (const CObjSet* set = dynamic_cast<const CObjSet*>(cell.GetActivitySet());
        set != nullptr && set->m_setType == CObjSet::SET_SUCCESSIVE)
        counted = set->m_selfRef;
    CSchedObject* schedule = m_Schedules.GetSchedObject(counted, true);
    const CDataObj& day = cell.m_time.m_obj;
    int count = 0;
    if (CObjsPlannedDays* planned = GetPlannedDays(); planned != nullptr && schedule != nullptr) {
        CDataObjs terms;
        planned->m_terms.CollectTermRefs(terms, false, true);
        CDataObjs days;
        CObjsSemesters::CollectTermDays(CSchedFilter::GetTermsContaining(terms, day),
                                        day.GetKind() == kKindChangesDay, days);
        // The order matters: a day with a base overwrites the running count, so days must be taken
        // from earliest to latest.
        days.Sort(true);
        for (int i = 0; i < days.GetCount(); ++i) {
            const CDataObj& earlier = *days.GetPtrAt(i);
            if (earlier.IsSame(day) || !CDataArrMapOrder<CDataObj>::Before(earlier, day))
                continue;
            if (earlier.IsDeleted())
                continue;
            const CSchedObjectStats* stats = schedule->GetStats(earlier, -1, true);
            if (stats == nullptr)
                continue;
            count += stats->m_cells[CSchedObjectStats::kFigureNamedCells]
                + stats->m_cells[CSchedObjectStats::kFigureOpenCells];
            const CSchedStatsChoices& details = stats->GetChoiceDetails();
            // The base already includes the cells that follow the manual number, so it replaces
            // the count instead of adding to it. Without a base only the unnumbered cells are
            // taken off: 4 lessons so far and a day of 3 cells, one marked -1, give 4 + 3 - 1 = 6.
            if (details.m_lessonBase > 0)
                count = details.m_lessonBase;
            else if (details.m_lessonCorrection > 0)
                count -= details.m_lessonCorrection;
        }
    }
    CSchedCellQuery query;
    const CSchedCellPtr cells = m_Schedules.GetCells(counted, CSchedTime(day, 0, cell.m_time.m_end), query);
    for (const CSchedCell* before = cells.GetFirst(); before != nullptr; before = before->m_next) {
        // Only cells that end by the start of this one count. For a cell from 600 to 645, one from
        // 540 to 585 counts, while the cell itself ends the loop. Stopping here relies on the
        // chain being in order of time.
        if (before->m_time.m_end > cell.m_time.m_start)
            break;
        const int manual = before->GetSequenceNumber();
        // A cell marked -1 meets neither condition and leaves the count as it is.
        if (manual == 0)
            ++count;
        else if (manual > 0)
            count = manual;
    }
    return count + 1;
}

// Clears the two counters before summing, which CountElection does not do. An object that is not a
// student has no subjects and gives 0. The result is the number of activities on offer, not of
// subjects.
int CVantorDoc::CountElections(bool onlyOpen, CObj& object, const CDataObjs& terms, CDataObjsMap<CDataObjs>* offered,
                               int* considered, int* met, CDataObjs* unmet)
{
    if (considered != nullptr)
        *considered = 0;
    if (met != nullptr)
        *met = 0;
    CDataObjs elections;
    if (auto* student = dynamic_cast<CObjStudent*>(&object))
        student->GetTermSubjects(terms, elections);
    int offering = 0;
    for (int i = 0; i < elections.GetCount(); ++i) {
        offering += CountElection(onlyOpen, object, *elections.GetPtrAt(i)->m_pObj, terms, offered, considered, met,
                                  unmet);
    }
    return offering;
}

// Finds the activities one subject offers the student, adds to the counters and lists the caller
// passed, and returns how many are on offer. Every output may be null.
int CVantorDoc::CountElection(bool onlyOpen, CObj& student, CObj& election, const CDataObjs& terms,
                              CDataObjsMap<CDataObjs>* offered, int* considered, int* met, CDataObjs* unmet)
{
    if (election.IsDeleted())
        return 0;
    // A subject without activities is judged through its children, at any depth. They move the
    // counters, but get no unmet list, so neither they nor this subject are ever reported as
    // unmet.
    if (election.m_activities.IsEmpty() && election.m_activitiesTagged.IsEmpty()) {
        int offering = 0;
        const CDataObjs children = *election.GetChildren();
        for (int i = 0; i < children.GetCount(); ++i) {
            offering += CountElection(onlyOpen, student, *children.GetPtrAt(i)->m_pObj, terms, offered, considered, met,
                                      nullptr);
        }
        return offering;
    }
    CDataObjs named;
    CDataObjs admitting;
    bool inGroup = false;
    for (const CDataObjs* list : {&election.m_activities, &election.m_activitiesTagged}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* activity = dynamic_cast<CObjActivity*>(list->GetPtrAt(i)->m_pObj);
            if (activity == nullptr || !CSchedFilter::ListsMatch(activity->m_occurrence.m_terms, terms))
                continue;
            bool byName = false;
            if (!activity->TestStudent(student.m_selfRef, &byName))
                continue;
            (byName ? named : admitting).AddArray(activity->m_activities);
            inGroup = inGroup || student.BelongsToAny(activity->m_groups);
        }
    }
    // A subject already settled through a group is left out before any output changes, so with
    // onlyOpen it counts neither as considered nor as met.
    if (onlyOpen && inGroup)
        return 0;
    const CDataObjs& offering = named.IsEmpty() ? admitting : named;
    if (offered != nullptr) {
        if (CDataObjs* stored = offered->GetOrCreate(election.m_selfRef))
            *stored = offering;
    }
    if (considered != nullptr)
        ++*considered;
    // Belonging to a group of a matching activity is enough; otherwise one of the student's own
    // activities, tagged or not, must be on offer.
    if (inGroup || student.m_activities.Intersects(offering) || student.m_activitiesTagged.Intersects(offering)) {
        if (met != nullptr)
            ++*met;
    } else if (unmet != nullptr) {
        unmet->Add(election.m_selfRef);
    }
    return offering.GetCount();
}

// Each term is counted by itself, so a subject met in two terms counts twice: three met subjects
// in each of two terms give 6. Subjects settled through a group are not included, and objects
// other than students are skipped.
int CVantorDoc::CountMetElections(const CDataObjs& objects, const CDataObjs& terms)
{
    int total = 0;
    for (int t = 0; t < terms.GetCount(); ++t) {
        const CDataObjs term(*terms.GetPtrAt(t));
        for (int i = 0; i < objects.GetCount(); ++i) {
            CObj* object = objects.GetPtrAt(i)->m_pObj;
            if (object == nullptr || object->m_kind != kKindStudent)
                continue;
            int met = 0;
            CountElections(true, *object, term, nullptr, nullptr, &met, nullptr);
            total += met;
        }
    }
    return total;
}

// Required is the number of subjects considered and enrolled the number met, here including those
// settled through a group. CountElections zeroes both, so the caller need not.
void CVantorDoc::CountStudentEnrolments(CObj& student, const CSchedFilter& filter, int& required, int& enrolled)
{
    CountElections(false, student, filter.m_terms, nullptr, &required, &enrolled, nullptr);
}
