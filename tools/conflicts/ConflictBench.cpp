// Times the conflict checks on the sample timetable (tools/timetable) at the scale given (1: 1,500
// lessons, 8: 12,000), each figure the best of five rounds: the full check, that is RecalculateAll
// and then every object rechecked on every day of the week for every check, no message, the records
// stored; beside it GetCells of the same objects on the same days, the cells the checks read. Then
// the feasibility of a two-period lesson tried over every candidate time of the week, and over twice
// as many, the starts a period apart and then half a period. Used by tools/bench-conflicts.

#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/comparison/SchedComparisonTable.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/SchedSchedules.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "tools/BenchSeconds.h"
#include "tools/timetable/BenchDocument.h"
#include "tools/timetable/BenchTimetable.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int kConflictBenchRounds = 5;
constexpr int kTwoPeriods = 2 * bench::BenchTimetable::kLessonMinutes + 5;
// The two-period lesson's starts in a day of the sample timetable, a period apart.
constexpr int kFeasibilityStarts = 4;

template <class Work>
double BestSecondsOf(Work work)
{
    double best = std::numeric_limits<double>::max();
    for (int round = 0; round < kConflictBenchRounds; ++round)
        best = std::min(best, SecondsOf(work));
    return best;
}

CDataObjs CheckedObjects(const bench::BenchTimetable& timetable)
{
    CDataObjs objects;
    for (CObj* teacher : timetable.teachers)
        objects.Add(teacher->m_selfRef);
    for (CObj* group : timetable.groups)
        objects.Add(group->m_selfRef);
    for (CObj* student : timetable.students)
        objects.Add(student->m_selfRef);
    for (CObj* room : timetable.rooms)
        objects.Add(room->m_selfRef);
    for (CObj* activity : timetable.activities)
        objects.Add(activity->m_selfRef);
    return objects;
}

// The records the last check stored on the days.
long StoredRecords(CSchedConflicts& store, const CDataObjs& objects, const CDataObjs& days)
{
    long records = 0;
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CSchedConflicts::CObjectConflictsHandle entry = store.GetObjectConflicts(*objects.GetPtrAt(i), false);
        if (!entry)
            continue;
        for (int j = 0; j < days.GetCount(); ++j) {
            if (const CSchedObjectListConflicts* list = entry->GetList(*days.GetPtrAt(j), false); list != nullptr)
                records += static_cast<long>(list->GetCount());
        }
    }
    return records;
}

// The lesson tried at the given number of starts of every day, the step apart.
double FeasibilitySeconds(CSchedConflicts& store, const CSchedCellPtr& trial, const CDataObjs& days, int starts,
                          int step)
{
    return BestSecondsOf([&] {
        for (int i = 0; i < starts; ++i) {
            CSchedFilter filter;
            filter.m_days = days;
            filter.m_start = bench::BenchTimetable::kFirstStart + i * step;
            filter.m_end = filter.m_start + kTwoPeriods;
            CSchedComparisonTable table(filter, CSchedComparisonSectionList::kCombineOr);
            store.FillFeasibility(trial, table, nullptr, nullptr, nullptr, nullptr, true);
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    const int scale = bench::BenchTimetable::ScaleOf(argc, argv);
    if (scale == 0)
        return 2;
    bench::BenchTimetable timetable(scale);
    bench::BenchDocument standIn(timetable);
    standIn.AddLessons(timetable);
    CSchedConflicts store(standIn.document, standIn.schedules);

    const CDataObjs objects = CheckedObjects(timetable);
    CDataObjs days;
    for (const CDataObj& day : timetable.days)
        days.Add(day);

    const double check = BestSecondsOf([&] {
        store.RecalculateAll();
        standIn.document.m_generation = store.GetGeneration();
        store.RecheckObjectsOnDays(objects, days, CONFLICT_CHECK_DAYS | CONFLICT_CHECK_PERIODS | CONFLICT_CHECK_TOTALS,
                                   false);
    });
    const long records = StoredRecords(store, objects, days);

    long cells = 0;
    const double walk = BestSecondsOf([&] {
        cells = 0;
        for (int i = 0; i < objects.GetCount(); ++i) {
            for (const CDataObj& day : timetable.days)
                cells += standIn.schedules.GetCells(*objects.GetPtrAt(i), CSchedTime(day, 0, 1440), CSchedCellQuery())
                             .GetCount(true);
        }
    });

    const CSchedCellPtr trial = CSchedConflicts::MakeTrialCells(timetable.activities.front()->m_selfRef, CDataObj());
    constexpr int kStep = bench::BenchTimetable::kPeriodStep;
    const double once = FeasibilitySeconds(store, trial, days, kFeasibilityStarts, kStep);
    const double twice = FeasibilitySeconds(store, trial, days, 2 * kFeasibilityStarts, kStep / 2);

    const int lessons = static_cast<int>(timetable.lessons.size());
    if (records == 0 || cells == 0 || trial.IsEmpty()) {
        std::fprintf(stderr, "%d lessons: %ld records, %ld cells read, %d trial cells\n", lessons, records, cells,
                     trial.GetCount(true));
        return 1;
    }
    const int candidates = kFeasibilityStarts * days.GetCount();
    std::printf("%d lessons, %d objects: full check %.6f s (%ld records) beside GetCells %.6f s (%ld cells): %.2f times; "
                "feasibility over %d candidate times %.6f s, over %d %.6f s: %.2f times; check %.6f s\n",
                lessons, objects.GetCount(), check, records, walk, cells, check / walk, candidates, once,
                2 * candidates, twice, twice / once, check);
    return 0;
}
