// "Solve" of the teachers' ranges on the generated small school's planted timetable, changed into the
// shape that the run leaves unsolved on the generated schools: a class's double pushed to the day's last
// two periods, past its teacher's range, its place before them taken by the last single of another day,
// so that the class has a day of seven lessons and one of five. The class may have no gap and from four
// to seven lessons a day, so the double goes back only when the single moves away first in the same
// move, a chain of two; the rooms, options and other teachers of the real school stand in the way.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/constraints/Constraint.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/engine/TestGeneratedSchool.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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

class AutoEngineRunSchoolTest : protected PushedDouble,
                                public GeneratedSchoolTest,
                                public ::testing::WithParamInterface<int> {
protected:
    AutoEngineRunSchoolTest()
        : PushedDouble(::testing::WithParamInterface<int>::GetParam()),
          GeneratedSchoolTest(BenchSchoolFile::kFull, m_changed)
    {
        m_thread.m_mainWnd = m_frame.Create();
    }
    ~AutoEngineRunSchoolTest() override
    {
        m_engine.reset();
        DestroyWindow(m_thread.m_mainWnd);
        m_thread.m_mainWnd = nullptr;
    }

    // The instances that break a hard limit, by kind.
    std::vector<int> HardKinds() const
    {
        std::vector<int> kinds;
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
            const CAutoScore score = instance->ComputeScore(nullptr);
            if (score.Get(0) != 0 || score.Get(1) != 0 || score.Get(2) != 0)
                kinds.push_back(instance->m_pConstraint->m_typeCode);
        }
        return kinds;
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

    ScriptedWindow m_frame;
    EnginePtr m_engine;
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

INSTANTIATE_TEST_SUITE_P(PushedDoubles, AutoEngineRunSchoolTest, ::testing::Values(0, 3, 6));

}  // namespace
}  // namespace test
