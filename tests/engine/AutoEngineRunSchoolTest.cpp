// "Solve" of the teachers' ranges on the generated small school's planted timetable, changed into the
// shape that the run leaves unsolved on the generated schools: a class's double pushed to the day's last
// two periods, past its teacher's range, its place before them taken by the last single of another day,
// so that the class has a day of seven lessons and one of five. The class may have no gap and from four
// to seven lessons a day, so the double goes back only when the single moves away first in the same
// move, a chain of two; the rooms, options and other teachers of the real school stand in the way.
// And the search of one problem on a timetable where the run, from an empty one, stalled: a single in
// the seventh period, past its teacher's range, whose class's one free place is held in its lab by
// another class, whose own free places are held in turn.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoMove.h"
#include "engine/constraints/Constraint.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/engine/TestGeneratedSchool.h"
#include "tests/support/ThreadSanitizer.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

namespace test {
namespace {

using bench::BenchSchool;
using bench::BenchSchoolFile;

const bench::BenchSchoolSize& GeneratedSmallSize()
{
    return *std::ranges::find_if(bench::kBenchSchoolSizes,
                                 [](const bench::BenchSchoolSize& size) { return std::strcmp(size.name, "S") == 0; });
}

// The school with the nth such pair changed, in the generator's order: a double at the fifth and sixth
// periods, and a single of the class at the sixth of another day whose teacher and room are free at
// the fifth of the double's day, where the single goes; the double goes to the last two periods.
// Made before the school's file, which is written from it.
struct PushedDouble {
    explicit PushedDouble(int nth);

    BenchSchool m_changed{GeneratedSmallSize(), 1};
    // The activities of the double and of the single that took its place.
    size_t m_twice = 0;
    size_t m_single = 0;
};

PushedDouble::PushedDouble(int nth)
{
    BenchSchool& school = m_changed;
    const int last = school.Size().periods - 1;
    for (size_t d = 0; d < school.m_activities.size(); ++d) {
        BenchSchool::Activity& twice = school.m_activities[d];
        if (twice.classIndex < 0 || twice.teacher < 0)
            continue;
        for (BenchSchool::Lesson& two : twice.lessons) {
            if (two.length != 2 || two.period != 4)
                continue;
            for (size_t s = 0; s < school.m_activities.size(); ++s) {
                BenchSchool::Activity& single = school.m_activities[s];
                if (s == d || single.classIndex != twice.classIndex || single.teacher < 0)
                    continue;
                const BenchSchool::Room& room = school.m_rooms[static_cast<size_t>(single.room)];
                for (BenchSchool::Lesson& one : single.lessons) {
                    if (one.length != 1 || one.period != 5 || one.day == two.day ||
                        school.m_teachers[static_cast<size_t>(single.teacher)].busy[two.day][4] ||
                        room.used[two.day][4] >= room.capacity || nth-- > 0)
                        continue;
                    two.period = last - 1;
                    one = {two.day, 4, 1};
                    m_twice = d;
                    m_single = s;
                    return;
                }
            }
        }
    }
    ADD_FAILURE() << "no such pair";
}

// An engine's run on the school, on this thread with a main window for the run's timers.
class SchoolRunTest : public GeneratedSchoolTest {
protected:
    explicit SchoolRunTest(const BenchSchool& school) : GeneratedSchoolTest(BenchSchoolFile::kFull, school)
    {
        m_thread.m_mainWnd = m_frame.Create();
    }
    ~SchoolRunTest() override
    {
        m_engine.reset();
        DestroyWindow(m_thread.m_mainWnd);
        m_thread.m_mainWnd = nullptr;
    }

    // The instances that break a hard limit.
    std::vector<CAutoConstraintInstance*> HardInstances() const
    {
        std::vector<CAutoConstraintInstance*> hard;
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
            const CAutoScore score = instance->ComputeScore(nullptr);
            if (score.Get(0) != 0 || score.Get(1) != 0 || score.Get(2) != 0)
                hard.push_back(instance.get());
        }
        return hard;
    }
    // Their kinds.
    std::vector<int> HardKinds() const
    {
        std::vector<int> kinds;
        for (const CAutoConstraintInstance* instance : HardInstances())
            kinds.push_back(instance->m_pConstraint->m_typeCode);
        return kinds;
    }

    ScriptedWindow m_frame;
    EnginePtr m_engine;
};

class AutoEngineRunSchoolTest : protected PushedDouble,
                                public SchoolRunTest,
                                public ::testing::WithParamInterface<int> {
protected:
    AutoEngineRunSchoolTest()
        : PushedDouble(::testing::WithParamInterface<int>::GetParam()), SchoolRunTest(m_changed)
    {
    }

    // Each cell of the activity in the document: its day and minutes.
    std::vector<std::tuple<int, int, int>> CellsOf(size_t activity)
    {
        const CObj* object = School().FindObjectById(BenchSchoolFile::Id(L"A", static_cast<int>(activity)).c_str());
        std::vector<std::tuple<int, int, int>> cells;
        for (int day = 0; day < m_view.m_browse.m_filter.m_days.GetCount(); ++day) {
            const CSchedTime whole(m_view.m_browse.m_filter.m_days.GetAt(day), 0, 1440);
            const CSchedCellPtr found = m_document->GetSchedules().GetCells(object->m_selfRef, whole, CSchedCellQuery{});
            for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next)
                cells.emplace_back(day, cell->m_time.m_start, cell->m_time.m_end);
        }
        return cells;
    }
};

TEST_P(AutoEngineRunSchoolTest, SolvingTheRangesEndsWithNoHardViolationAndItsUndoRestoresTheStart)
{
    const auto twice = CellsOf(m_twice);
    const auto single = CellsOf(m_single);
    m_engine = BuildEngine();
    m_engine->m_bReady = 1;
    m_engine->SetWorkerCount(1);
    ASSERT_EQ(HardKinds(), std::vector<int>{kConstraintLessonRange}) << "the double's teacher's range alone";
    m_engine->m_constraints.ExcludeAll();
    for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
        if (instance->m_pConstraint->m_typeCode == kConstraintLessonRange)
            m_engine->m_constraints.Include(instance.get());
    }
    CSchedUndo& journal = m_document->GetUndo();
    const int steps = journal.GetUndoCount();

    m_engine->Run(0);

    EXPECT_EQ(HardKinds(), std::vector<int>{});
    EXPECT_NE(CellsOf(m_twice), twice);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    EXPECT_EQ(CellsOf(m_twice), twice);
    EXPECT_EQ(CellsOf(m_single), single);
}

// More workers are never slower: one of them searches the problem exactly as a single worker does,
// so its search ends with the single one's repair after as many admitted moves, unless the others'
// repair ends it sooner.
TEST_P(AutoEngineRunSchoolTest, TwoOrFourWorkersSearchAsOneDoesOrEndItSooner)
{
    m_engine = BuildEngine();
    m_engine->m_bReady = 1;
    m_engine->m_constraints.SelectByFilter(0, nullptr);
    const std::vector<CAutoConstraintInstance*> hard = HardInstances();
    ASSERT_EQ(hard.size(), 1u);
    // Far beyond the search's need, so that the clock never cuts it short.
    m_engine->m_nStageBudget = 30;
    const auto solve = [&](int workers) {
        m_engine->SetWorkerCount(workers);
        CAutoMove* move = m_engine->SolveProblem(hard.front());
        CString key;
        if (move != nullptr) {
            move->GetKeyText(key);
            move->Release();
        }
        return std::pair(std::wstring(static_cast<LPCTSTR>(key)), m_engine->m_runFigures.lastSearch.admitted);
    };
    const auto [single, admitted] = solve(1);
    ASSERT_FALSE(single.empty());
    EXPECT_EQ(solve(1), std::pair(single, admitted)) << "a single worker's search is the same each time";
    for (const int workers : {2, 4}) {
        const auto [key, firstQueue] = solve(workers);
        EXPECT_FALSE(key.empty()) << workers;
        EXPECT_LE(firstQueue, admitted) << workers << " workers' first queue went on past the single's repair";
    }
}

// And so is their whole run: it makes the single worker's repairs, in the same order, unless the
// second queue repaired a problem first, and leaves the same timetable.
TEST_P(AutoEngineRunSchoolTest, AWholeRunOfTwoOrFourWorkersLeavesTheSingleWorkersTimetable)
{
    CSchedUndo& journal = m_document->GetUndo();
    const auto run = [&](int workers) {
        m_engine = BuildEngine();
        m_engine->m_bReady = 1;
        m_engine->SetWorkerCount(workers);
        m_engine->m_constraints.ExcludeAll();
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
            if (instance->m_pConstraint->m_typeCode == kConstraintLessonRange)
                m_engine->m_constraints.Include(instance.get());
        }
        m_engine->Run(0);
        std::vector<std::vector<std::tuple<int, int, int>>> cells;
        for (size_t a = 0; a < m_school.m_activities.size(); ++a)
            cells.push_back(CellsOf(a));
        const bool followed = m_engine->m_runFigures.secondRepairs == 0;
        EXPECT_EQ(HardKinds(), std::vector<int>{}) << workers;
        m_engine.reset();
        journal.UndoLastStep();
        return std::pair(cells, followed);
    };
    const auto single = run(1).first;
    for (const int workers : {2, 4}) {
        const auto [cells, followed] = run(workers);
        if (followed) {
            EXPECT_EQ(cells, single) << workers << " workers left the single worker's path";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(PushedDoubles, AutoEngineRunSchoolTest, ::testing::Values(0, 3, 6));

// Where the run's first stage on the small school left a problem unsolved, written back by the engine
// benchmark: each activity's lessons in the generator's order, a digit of the day and one of the period
// each, activities apart.
constexpr const char* kStalledTimetable =
    "0304051044 02214345 40 12 32 1420 0125 2235 00 23 1142 34 0405101112 00033240 20 30 34 2542 2243 "
    "1314 01 44 0224 15 1013202125 33343541 00 02 43 3240 2445 2342 31 04 1415 30 0102143545 13152021 41 "
    "22 03 0525 1144 1043 40 30 0034 24 0213233031 00012021 44 33 14 0541 0304 2425 11 42 1032 35 "
    "0001020322 12133240 24 10 41 0434 0523 2033 21 44 3543 14 2425324042 20303135 13 04 02 0015 4345 "
    "1112 10 21 0144 34 0102034043 20212332 04 13 30 2442 0010 1545 44 33 2541 35 1420212540 00133031 02 "
    "23 10 1543 0441 2236 05 34 0142 44 0304050613 20213435 10 14 30 0124 2343 3233 02 41 4445 25 153031 "
    "153031 233341 233341 111222 111222 123233 123233 122240 122240";

BenchSchool StalledSchool()
{
    BenchSchool school(GeneratedSmallSize(), 1);
    std::istringstream places(kStalledTimetable);
    for (BenchSchool::Activity& activity : school.m_activities) {
        std::string digits;
        places >> digits;
        EXPECT_EQ(digits.size(), 2 * activity.lessons.size());
        for (size_t l = 0; l < activity.lessons.size() && 2 * l + 1 < digits.size(); ++l) {
            activity.lessons[l].day = digits[2 * l] - '0';
            activity.lessons[l].period = digits[2 * l + 1] - '0';
        }
    }
    return school;
}

class AutoEngineStalledSchoolTest : public SchoolRunTest {
protected:
    AutoEngineStalledSchoolTest() : SchoolRunTest(StalledSchool()) {}
};

TEST_F(AutoEngineStalledSchoolTest, ASingleThatOnlyAChainOfMovesBringsIntoItsTeachersRangeIsRepaired)
{
    if (kThreadChecked)
        GTEST_SKIP() << "a search against the clock, ten times as slow under the thread checks";
    m_engine = BuildEngine();
    m_engine->m_bReady = 1;
    m_engine->SetWorkerCount(1);
    m_engine->m_constraints.SelectByFilter(0, nullptr);
    ASSERT_EQ(HardKinds(), std::vector<int>{kConstraintLessonRange}) << "the single's teacher's range alone";
    // The repair comes within seconds; a budget well beyond that keeps a loaded machine with the
    // address checks from cutting the capped searches short (each cap gets a share of what the
    // unbounded search leaves). The unbounded search alone finds nothing in forty seconds.
    m_engine->m_nStageBudget = 30;

    CAutoConstraintInstance* problem = HardInstances().front();

    CAutoMove* move = m_engine->SolveProblem(problem);

    ASSERT_NE(move, nullptr);
    m_engine->ApplyMove(move);
    move->Release();
    const CAutoScore score = problem->ComputeScore(nullptr);
    EXPECT_EQ(score.Get(0) + score.Get(1) + score.Get(2), 0) << "the single back in its teacher's range";
}

}  // namespace
}  // namespace test
