// The run: the problems worst first under growing budgets, the workers' searches, the thread's
// messages served meanwhile, repairs that move lessons one after another, and the timetable written
// back at the end.
#include "document/SchedUndo.h"
#include "document/VantorFrameMessages.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoConstraints.h"
#include "engine/AutoEjectionChains.h"
#include "engine/AutoEngine.h"
#include "engine/AutoKempeSwaps.h"
#include "engine/AutoMove.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/sync/Wait.h"
#include "tests/engine/TestEngineMoves.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

namespace test {
namespace {

// The message clock moving a second every few milliseconds, so that the run's pauses pass quickly.
class FastClock {
public:
    FastClock()
        : m_driver([this] {
              while (!m_stop.load()) {
                  m_clock.Advance(1000);
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~FastClock()
    {
        m_stop = true;
        m_driver.join();
    }
    FastClock(const FastClock&) = delete;
    FastClock& operator=(const FastClock&) = delete;

private:
    ManualClock m_clock;
    std::atomic<bool> m_stop = false;
    std::thread m_driver;
};

class AutoEngineRunTest : public EngineMovesTest {
protected:
    AutoEngineRunTest() { m_thread.m_mainWnd = m_frame.Create(); }
    ~AutoEngineRunTest() override
    {
        m_engine.reset();
        DestroyWindow(m_thread.m_mainWnd);
        m_thread.m_mainWnd = nullptr;
    }

    // Activities of one lesson each, a teacher apiece.
    std::vector<CObjActivity*> AddSingles(int count)
    {
        std::vector<CObjActivity*> made;
        for (int i = 0; i < count; ++i) {
            const CString id = CString(L"A") + std::to_wstring(i + 1).c_str();
            made.push_back(&AddLessons(id, {&AddObject(kKindTeacher, CString(L"T") + id)}, 1));
        }
        return made;
    }
    // One more lesson of one teacher than the periods the teacher is free at, the first ones of the
    // first day: one of them can never be placed. The capacity check says so, and the run goes on.
    void AddOneLessonTooMany(int freePeriods)
    {
        CObj& teacher = AddObject(kKindTeacher, L"TX");
        for (int i = 0; i <= freePeriods; ++i)
            AddLessons(CString(L"X") + std::to_wstring(i + 1).c_str(), {&teacher}, 1);
        for (int day = 0; day < 3; ++day) {
            for (int period = 0; period < 6; ++period) {
                if (day != 0 || period >= freePeriods)
                    BlockAt(teacher, day, period);
            }
        }
    }
    void BuildReady(bool contradictions = false)
    {
        Build();
        ASSERT_EQ(m_engine->m_messages.empty(), !contradictions) << (m_engine->m_messages.empty() ? "" : static_cast<const char*>(CStringA(m_engine->m_messages.front())));
        m_engine->m_bReady = 1;
        m_engine->SetWorkerCount(1);
    }
    int CountTexts(UINT phrase) const
    {
        int count = 0;
        for (const CString& text : m_view.m_texts)
            count += text.Find(GetPhrase(phrase)) >= 0 ? 1 : 0;
        return count;
    }
    CAutoScore TotalScore() const
    {
        CAutoScore total;
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances())
            total.Add(instance->ComputeScore(nullptr));
        return total;
    }
    bool IsPlacedInDocument(const CObj& activity)
    {
        for (int day = 0; day < m_view.m_browse.m_filter.m_days.GetCount(); ++day) {
            const CSchedTime whole(m_view.m_browse.m_filter.m_days.GetAt(day), 0, 1440);
            if (!m_document->GetSchedules().GetCells(activity.m_selfRef, whole, CSchedCellQuery{}).IsEmpty())
                return true;
        }
        return false;
    }

    ScriptedWindow m_frame;
};

TEST_F(AutoEngineRunTest, ARunThatSolvesEveryProblemInItsFirstStageNeverPausesAndWritesBack)
{
    const std::vector<CObjActivity*> activities = AddSingles(3);
    BuildReady();
    const int steps = m_document->GetUndo().GetUndoCount();

    m_engine->Run(0);

    EXPECT_EQ(m_engine->m_nStageBudget, 3);
    EXPECT_EQ(CountTexts(5385), 0) << "no pause";
    EXPECT_EQ(CountTexts(5388), 3) << "one text per problem";
    for (const CObjActivity* activity : activities)
        EXPECT_TRUE(IsPlacedInDocument(*activity)) << static_cast<LPCTSTR>(activity->m_strId);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps + 1);
    EXPECT_EQ(m_document->GetUndo().GetUndoTitle(), GetPhrase(3610));
    EXPECT_EQ(m_view.m_violationRebuilds, 1);
    EXPECT_TRUE(m_engine->IsWrittenBack());
}

TEST_F(AutoEngineRunTest, OneIncludedProblemRunsOnlyTheLongestStage)
{
    AddSingles(2);
    BuildReady();
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_engine->m_constraints.GetWorstProblem(problem, score));
    m_engine->m_constraints.ExcludeAll();
    m_engine->m_constraints.Include(problem);

    m_engine->Run(0);

    EXPECT_EQ(m_engine->m_nStageBudget, 28800);
    EXPECT_EQ(CountTexts(5385), 0);
    EXPECT_EQ(CountTexts(5388), 1);
    EXPECT_TRUE(problem->ComputeScore(nullptr).IsZero());
    EXPECT_EQ(m_engine->m_constraints.CountIncluded(), static_cast<int>(m_engine->m_constraints.GetInstances().size()))
        << "every problem is included again";
}

TEST_F(AutoEngineRunTest, AProblemWithoutSolutionStaysPendingThroughEveryStageAndTheRunEndsAfterTheLongest)
{
    const FastClock clock;
    AddSingles(1);
    AddOneLessonTooMany(2);
    BuildReady(true);
    std::vector<int> pendingShown;
    m_view.m_onText = [&](const CString& text) {
        if (text.Find(GetPhrase(5392)) >= 0)
            pendingShown.push_back(text.Find(GetPhrase(5392) + L": 1.") >= 0 ? 1 : 0);
    };
    const auto start = std::chrono::steady_clock::now();

    m_engine->Run(0);

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60)) << "each exhausted search ends at once";
    EXPECT_EQ(m_engine->m_nStageBudget, 28800);
    // A pause before each stage after the first, with the budget it raises to.
    const auto shows = [this](const CString& part) {
        return std::ranges::count_if(m_view.m_texts, [&](const CString& text) { return text.Find(part) >= 0; });
    };
    for (const int budget : {3, 15, 90, 300, 1200, 7200, 28800}) {
        CString raised = GetPhrase(5386);
        raised.Replace(L"5", std::to_wstring(budget).c_str());
        EXPECT_EQ(shows(raised) > 0, budget != 3) << budget;
    }
    EXPECT_EQ(shows(GetPhrase(5387)), 6) << "each pause starts its countdown at five seconds";
    EXPECT_EQ(shows(GetPhrase(5385) + L": 1"), shows(GetPhrase(5385))) << "the one pending problem is queued again";
    EXPECT_FALSE(pendingShown.empty());
    EXPECT_EQ(pendingShown.back(), 0) << "the pending list starts empty in each stage";
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 1);
}

TEST_F(AutoEngineRunTest, AnExhaustedSearchEndsItsWaitAtOnceWithoutAMove)
{
    AddOneLessonTooMany(0);
    BuildReady(true);
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_engine->m_constraints.GetWorstProblem(problem, score));
    ASSERT_EQ(problem->m_pConstraint->m_typeCode, 0) << "a lesson not placed";
    m_engine->m_nStageBudget = 28800;
    const auto start = std::chrono::steady_clock::now();

    EXPECT_EQ(m_engine->SolveProblem(problem), nullptr);

    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_FALSE(problem->m_strText.IsEmpty()) << "the search's description";
}

// A period range's only repair takes the lesson out; the lesson, then missing, is the next target and
// goes back in at a period within the range.
TEST_F(AutoEngineRunTest, OneSearchMovesALessonPastItsTeachersRangeBackIntoIt)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    const CObjActivity& activity = AddLessons(L"A1", {&teacher}, 1);
    CConstInstance& limits = InstanceOf(kConstraintLessonRange, teacher);
    limits.SetMinText(0, -1, L"1");
    limits.SetMaxText(0, -1, L"5");
    BuildReady();
    CAutoIDInfo* record = Record(activity);
    Place({{record, CAutoTimeSlot(5, 1, 0)}});
    CAutoConstraintInstance* range = nullptr;
    for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
        if (instance->m_pConstraint->m_typeCode == kConstraintLessonRange)
            range = instance.get();
    }
    ASSERT_NE(range, nullptr);
    ASSERT_EQ(range->ComputeScore(nullptr), CAutoScore(0, 0, 1, 0, 0));
    m_engine->m_nStageBudget = 28800;

    CAutoMove* move = m_engine->SolveProblem(range);

    ASSERT_NE(move, nullptr);
    EXPECT_LT(move->m_score, CAutoScore());
    m_engine->ApplyMove(move);
    move->Release();
    EXPECT_TRUE(range->ComputeScore(nullptr).IsZero());
    EXPECT_TRUE(record->m_pSchedulingInstance->ComputeScore(nullptr).IsZero()) << "the lesson is placed again";
}

TEST_F(AutoEngineRunTest, ClosingTheWindowOrALostConnectionStopsTheRunWhichStillWritesBack)
{
    const struct {
        UINT message;
        WPARAM wParam;
        bool staysQueued;
    } cases[] = {
        {WM_SYSCOMMAND, SC_CLOSE, false},
        {WM_APP_SHARING_CONNECTION_LOST, 0, true},
    };
    const std::vector<CObjActivity*> activities = AddSingles(2);
    BuildReady();
    for (const auto& c : cases) {
        ASSERT_TRUE(PostMessage(m_thread.m_mainWnd, c.message, c.wParam, 0));
        const int steps = m_document->GetUndo().GetUndoCount();

        m_engine->Run(0);

        EXPECT_TRUE(m_engine->IsRunStopRequested()) << c.message;
        EXPECT_TRUE(IsWindow(m_thread.m_mainWnd)) << "the window stays";
        EXPECT_FALSE(IsPlacedInDocument(*activities[0])) << "no problem was solved";
        EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps + 1) << "written back all the same";
        MSG left{};
        EXPECT_EQ(PeekMessage(&left, m_thread.m_mainWnd, c.message, c.message, PM_REMOVE) != 0, c.staysQueued)
            << c.message;
    }
}

TEST_F(AutoEngineRunTest, WhileTheRunServesTheThreadInputReachesOnlyTheSolverPaneAndAQuitIsKeptForTheThreadsLoop)
{
    AddSingles(1);
    BuildReady();
    ScriptedWindow pane;
    ScriptedWindow stop;
    ScriptedWindow grid;
    m_view.m_solverWindow = pane.Create(m_thread.m_mainWnd, WS_CHILD);
    const HWND stopButton = stop.Create(m_view.m_solverWindow, WS_CHILD);
    const HWND gridWindow = grid.Create(m_thread.m_mainWnd, WS_CHILD);
    const struct {
        HWND window;
        UINT message;
        WPARAM wParam;
    } posted[] = {
        {gridWindow, WM_KEYDOWN, 'A'},          // to the pane
        {gridWindow, WM_LBUTTONDOWN, 0},        // to the pane
        {stopButton, WM_LBUTTONDOWN, 0},        // the pane's own control keeps it
        {gridWindow, WM_NCLBUTTONDOWN, 0},      // dropped
        {m_thread.m_mainWnd, WM_COMMAND, 3973}, // dropped
        {m_thread.m_mainWnd, WM_COMMAND, 3974}, // dispatched
        {m_thread.m_mainWnd, WM_NCLBUTTONDOWN, 0},
    };
    for (const auto& p : posted)
        ASSERT_TRUE(PostMessage(p.window, p.message, p.wParam, 0));

    EXPECT_TRUE(m_engine->ContinueRun());

    EXPECT_EQ(pane.Seen({WM_KEYDOWN, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}), (std::vector<UINT>{WM_KEYDOWN, WM_LBUTTONDOWN}));
    EXPECT_EQ(stop.Seen({WM_LBUTTONDOWN}), (std::vector<UINT>{WM_LBUTTONDOWN}));
    EXPECT_TRUE(grid.Seen({WM_KEYDOWN, WM_LBUTTONDOWN, WM_NCLBUTTONDOWN}).empty());
    EXPECT_EQ(m_frame.Seen({WM_COMMAND, WM_NCLBUTTONDOWN}), (std::vector<UINT>{WM_COMMAND, WM_NCLBUTTONDOWN}))
        << "the other command and the top-level window's own input";
    MSG left{};
    EXPECT_FALSE(PeekMessage(&left, nullptr, 0, 0, PM_NOREMOVE)) << "every message was served";

    PostQuitMessage(3);
    EXPECT_FALSE(m_engine->ContinueRun()) << "a quit ends the run";
    ASSERT_TRUE(PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) << "and stays for the thread's loop";
    EXPECT_EQ(left.message, WM_QUIT);
    EXPECT_EQ(left.wParam, 3u);
    DestroyWindow(gridWindow);
    DestroyWindow(m_view.m_solverWindow);
}

TEST_F(AutoEngineRunTest, EveryAppliedMoveLowersTheTotalScoreWithOneWorkerAndWithFour)
{
    for (const int workers : {1, 4}) {
        SCOPED_TRACE(workers);
        m_engine.reset();
        CObjRoom& room = AddRoom(CString(L"R") + std::to_wstring(workers).c_str());
        // Lessons that meet in one room and one teacher's lessons, so that moves change others.
        CObj& teacher = AddObject(kKindTeacher, CString(L"TT") + std::to_wstring(workers).c_str());
        for (int i = 0; i < 4; ++i) {
            const CString id = CString(L"M") + std::to_wstring(workers * 10 + i).c_str();
            AddLessons(id, {&teacher, &room}, 2);
        }
        BuildReady();
        m_engine->SetWorkerCount(workers);
        std::vector<CAutoScore> totals;
        m_view.m_onText = [&](const CString& text) {
            if (text.Find(GetPhrase(5391)) >= 0)
                totals.push_back(TotalScore());
        };

        m_engine->Run(0);

        ASSERT_GE(totals.size(), 2u);
        for (size_t i = 1; i < totals.size(); ++i)
            EXPECT_LT(totals[i], totals[i - 1]) << i;
        EXPECT_TRUE(TotalScore() < totals.back());
        m_view.m_onText = nullptr;
    }
}

TEST_F(AutoEngineRunTest, OneOrTwoProcessorsGiveOneWorkerAndTheHostMaySetItsOwn)
{
    Build();
    cpu_set_t saved;
    CPU_ZERO(&saved);
    ASSERT_EQ(sched_getaffinity(0, sizeof(saved), &saved), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &saved))
            allowed.push_back(cpu);
    }
    for (size_t count = 1; count <= std::min<size_t>(3, allowed.size()); ++count) {
        cpu_set_t some;
        CPU_ZERO(&some);
        for (size_t i = 0; i < count; ++i)
            CPU_SET(allowed[i], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof(some), &some), 0);
        EXPECT_EQ(m_engine->GetWorkerCount(), count < 3 ? 1 : 2) << count;
    }
    sched_setaffinity(0, sizeof(saved), &saved);
    m_engine->SetWorkerCount(4);
    EXPECT_EQ(m_engine->GetWorkerCount(), 4);
}

// A worker of the engine that asks the run to stop, stays busy a while after the stop reached the
// workers, then sends to the waiting thread's window before it ends.
struct SendingWorker {
    static int Work(CAutoEngine* engine, SendingWorker* self)
    {
        self->started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine->RequestRunStop();
        while (!engine->IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        self->answer = SendMessage(self->window, kAsked, 0, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        self->ended = true;
        return 0;
    }

    static constexpr UINT kAsked = WM_USER + 77;
    HWND window = nullptr;
    LRESULT answer = 0;
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;
};

TEST_F(AutoEngineRunTest, AStopDuringASearchOfFourWorkersReturnsOnlyOnceAllHaveEndedWhileOneSendsToTheWaitingThread)
{
    AddSingles(6);
    AddOneLessonTooMany(5);
    BuildReady(true);
    m_engine->SetWorkerCount(4);
    m_engine->m_nStageBudget = 28800;
    std::atomic<DWORD> answeredOn = 0;
    ScriptedWindow target([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != SendingWorker::kAsked)
            return std::nullopt;
        answeredOn = GetCurrentThreadId();
        return 42;
    });
    SendingWorker sender;
    sender.window = target.Create();
    ASSERT_NE(CUtilThreadSafeBase::LaunchWorkerThread(
                  m_engine->StartThread2(nullptr, &SendingWorker::Work, m_engine.get(), &sender)),
              0u);
    // A worker that has not begun when a search ends skips its work, as every stopped worker does.
    while (!sender.started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    CAutoConstraintInstance* problem = nullptr;
    CAutoScore score;
    ASSERT_TRUE(m_engine->m_constraints.GetWorstProblem(problem, score));

    CAutoMove* move = m_engine->SolveProblem(problem);

    EXPECT_TRUE(sender.ended) << "the wait outlasts every worker";
    EXPECT_EQ(sender.answer, 42);
    EXPECT_EQ(answeredOn.load(), GetCurrentThreadId()) << "served inside the wait";
    EXPECT_EQ(m_engine->WaitAllDone(0), WAIT_OBJECT_0) << "no worker left";
    if (move != nullptr)
        move->Release();
    DestroyWindow(sender.window);
}

TEST_F(AutoEngineRunTest, OnAWorkerThreadContinueRunOnlyReadsTheStopAndLeavesTheThreadsMessages)
{
    AddSingles(1);
    BuildReady();
    std::atomic<bool> started = false;
    bool messageLeft = false;
    int checks = 0;
    std::thread worker([&] {
        MSG message{};
        PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        PostThreadMessage(GetCurrentThreadId(), WM_USER + 5, 0, 0);
        started = true;
        while (m_engine->ContinueRun())
            ++checks;
        messageLeft = PeekMessage(&message, nullptr, WM_USER + 5, WM_USER + 5, PM_REMOVE) != 0;
    });
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    m_engine->RequestRunStop();
    worker.join();

    EXPECT_GT(checks, 0);
    EXPECT_TRUE(messageLeft) << "the worker's queue is not the run's to serve";
}

// A single lesson of the class with a teacher of its own.
struct ClassSingle {
    int period;
    std::vector<int> teacherBlocked;  // on the first day
};
struct ChainCase {
    const char* what;
    std::vector<ClassSingle> singles;
};
void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.what;
}

// The class is free only on the first day; its double lesson sits at periods 5 and 6, past its
// teacher's range of 1 to 4, and the singles leave no two free periods side by side within it.
const ChainCase kChainCases[] = {
    {"two moves: the double displaces a single, which goes to the day's end", {{1, {}}, {3, {}}}},
    {"three moves: the displaced single can only take the place of the other, which takes the last free one",
     {{1, {3, 4, 5}}, {2, {0, 4, 5}}}},
};

// A place of the week: the day and the period.
struct Slot {
    int day;
    int period;
    auto operator<=>(const Slot&) const = default;
};
void PrintTo(const Slot& slot, std::ostream* out)
{
    *out << "day " << slot.day << " period " << slot.period;
}

// Solving one problem where lessons have to move one after another.
class ChainFixture : public AutoEngineRunTest {
protected:
    void PlaceAt(const CObj& activity, Slot slot)
    {
        const int start = kStarts[slot.period];
        m_document->GetSchedules().AddCell(Cell(activity, m_view.m_browse.m_filter.m_days.GetAt(slot.day), start, start + kMinutes));
    }
    // The places of the activity's cells, day by day.
    std::vector<Slot> SlotsOf(const CObj& activity)
    {
        std::vector<Slot> slots;
        for (int day = 0; day < m_view.m_browse.m_filter.m_days.GetCount(); ++day) {
            const CSchedTime whole(m_view.m_browse.m_filter.m_days.GetAt(day), 0, 1440);
            const CSchedCellPtr found = m_document->GetSchedules().GetCells(activity.m_selfRef, whole, CSchedCellQuery{});
            for (const CSchedCell* cell = found.GetFirst(); cell != nullptr; cell = cell->m_next) {
                for (int period = 0; period < 6; ++period) {
                    if (cell->m_time.m_start < kStarts[period] + kMinutes && kStarts[period] < cell->m_time.m_end)
                        slots.push_back({day, period});
                }
            }
        }
        std::ranges::sort(slots);
        return slots;
    }
    std::vector<int> PeriodsOf(const CObj& activity)
    {
        std::vector<int> periods;
        for (const Slot& slot : SlotsOf(activity))
            periods.push_back(slot.period);
        return periods;
    }
    // A chain case's lessons at their start, the double first, and its teacher's range; not yet built.
    using Placed = std::pair<const CObj*, std::vector<int>>;
    std::vector<Placed> StartChainCase(const ChainCase& c)
    {
        CObj& teacher = AddObject(kKindTeacher, L"T");
        CObj& group = AddObject(kKindGroup, L"C");
        const CObjActivity& twice = AddLessons(L"D", {&teacher, &group}, 2, 2);
        CConstInstance& limits = InstanceOf(kConstraintLessonRange, teacher);
        limits.SetMinText(0, -1, L"1");
        limits.SetMaxText(0, -1, L"4");
        std::vector<Placed> start = {{&twice, {4, 5}}};
        for (const ClassSingle& single : c.singles) {
            const CString id = std::to_wstring(single.period).c_str();
            CObj& other = AddObject(kKindTeacher, L"U" + id);
            const CObjActivity& lesson = AddLessons(L"S" + id, {&other, &group}, 1);
            for (const int period : single.teacherBlocked)
                BlockAt(other, 0, period);
            start.push_back({&lesson, {single.period}});
        }
        for (int day = 1; day < 3; ++day) {
            for (int period = 0; period < 6; ++period)
                BlockAt(group, day, period);
        }
        for (const auto& [activity, periods] : start) {
            for (const int period : periods)
                PlaceAt(*activity, {0, period});
        }
        return start;
    }
    // The instance of the kind that the start breaks, the only problem "Solve" is given.
    CAutoConstraintInstance* SelectBrokenOnly(int kind)
    {
        CAutoConstraintInstance* broken = nullptr;
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances()) {
            if (instance->m_pConstraint->m_typeCode == kind && !instance->ComputeScore(nullptr).IsZero())
                broken = instance.get();
        }
        if (broken != nullptr) {
            m_engine->m_constraints.ExcludeAll();
            m_engine->m_constraints.Include(broken);
        }
        return broken;
    }
};

// The filters a chain case runs under: every kind, and the limits other than scheduling, where no
// placement adds a missing lesson, so that a displaced lesson goes back in only within the move that
// displaced it: an ejection chain made as one move.
constexpr int kChainFilters[] = {0, CAutoConstraints::kFilterOthers};
// And the workers: with four, one searches as a single one does and the others search beside it.
constexpr int kChainWorkers[] = {1, 4};

// "Solve" on a teacher's range that a double lesson breaks, where the double fits within the range
// only once the class's singles have moved out of its way, one displacing the next.
class AutoEngineChainTest : public ChainFixture,
                            public ::testing::WithParamInterface<std::tuple<ChainCase, int, int>> {};

TEST_P(AutoEngineChainTest, SolveEndsWithNoViolationWhereTheOnlyRepairIsAChainOfMovesAndItsUndoRestoresTheStart)
{
    const auto& [c, filter, workers] = GetParam();
    const std::vector<Placed> start = StartChainCase(c);
    const CObj& twice = *start.front().first;
    BuildReady();
    m_engine->SetWorkerCount(workers);
    ASSERT_NE(SelectBrokenOnly(kConstraintLessonRange), nullptr);
    CSchedUndo& journal = m_document->GetUndo();
    const int steps = journal.GetUndoCount();

    m_engine->Run(filter);

    EXPECT_TRUE(TotalScore().IsZero()) << "every lesson placed, every limit kept";
    EXPECT_NE(PeriodsOf(twice), start.front().second);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    for (const auto& [activity, periods] : start)
        EXPECT_EQ(PeriodsOf(*activity), periods) << static_cast<LPCTSTR>(activity->m_strId);
}

INSTANTIATE_TEST_SUITE_P(Chains, AutoEngineChainTest,
                         ::testing::Combine(::testing::ValuesIn(kChainCases), ::testing::ValuesIn(kChainFilters),
                                            ::testing::ValuesIn(kChainWorkers)));

// The chains themselves on the case of three moves: each leaves no lesson out and lowers the range,
// the shorter ones come first, and among them is the repair that moves all three lessons.
TEST_F(ChainFixture, EjectionChainsLeaveNoLessonOutComeShortestFirstAndReachTheRepairOfThreeMoves)
{
    StartChainCase(kChainCases[1]);
    BuildReady();
    CAutoConstraintInstance* range = SelectBrokenOnly(kConstraintLessonRange);
    ASSERT_NE(range, nullptr);
    const CAutoScore present = range->ComputeScore(nullptr);
    std::vector<size_t> movedLessons;
    size_t firstRepair = 0;
    const auto never = CAutoEjectionChains::Clock::time_point::max();
    CAutoEjectionChains chains(*m_engine, *range);
    chains.Walk(never, [&](CAutoMove* move) {
        const MovePtr held(move);
        for (const auto& [record, amount] : move->m_amounts)
            EXPECT_EQ(amount, 0) << static_cast<LPCTSTR>(record->GetName());
        EXPECT_LT(range->ComputeScore(move), present);
        std::set<CAutoIDInfo*> added;
        size_t moved = 0;
        for (const auto& [key, changes] : move->GetSlots()) {
            for (const auto& [record, notes] : changes->m_addedRecords)
                moved += added.insert(record).second ? 1 : 0;
        }
        movedLessons.push_back(moved);
        CAutoScore total;
        for (const auto& [id, instance] : m_engine->m_constraints.GetInstances())
            total.Add(instance->ComputeScore(move));
        if (firstRepair == 0 && total.IsZero())
            firstRepair = movedLessons.size();
        return true;
    });

    EXPECT_TRUE(std::ranges::is_sorted(movedLessons));
    ASSERT_NE(firstRepair, 0u) << "the repair is among the chains";
    EXPECT_EQ(movedLessons[firstRepair - 1], 3u);
}

// A chain by where it puts which lesson.
std::vector<std::pair<uint32_t, CAutoIDInfo*>> ChainWalkPlaces(const CAutoMove& move)
{
    std::vector<std::pair<uint32_t, CAutoIDInfo*>> places;
    for (const auto& [key, changes] : move.GetSlots()) {
        for (const auto& [record, notes] : changes->m_addedRecords)
            places.emplace_back(key, record);
    }
    std::ranges::sort(places);
    return places;
}

// A walk cut short after every chain, by the visit or by the time, goes on where it ended: the pieces
// bring the chains of one whole walk in its order, none twice.
TEST_F(ChainFixture, EjectionChainsWalkedInPiecesComeAsInOneWalk)
{
    StartChainCase(kChainCases[1]);
    BuildReady();
    CAutoConstraintInstance* range = SelectBrokenOnly(kConstraintLessonRange);
    ASSERT_NE(range, nullptr);
    const auto never = CAutoEjectionChains::Clock::time_point::max();
    std::vector<std::vector<std::pair<uint32_t, CAutoIDInfo*>>> whole;
    CAutoEjectionChains once(*m_engine, *range);
    EXPECT_FALSE(once.Walk(never, [&](CAutoMove* move) {
        const MovePtr held(move);
        whole.push_back(ChainWalkPlaces(*move));
        return true;
    }));
    EXPECT_TRUE(once.IsDone());
    ASSERT_GT(whole.size(), 2u);

    std::vector<std::vector<std::pair<uint32_t, CAutoIDInfo*>>> pieces;
    CAutoEjectionChains cut(*m_engine, *range);
    EXPECT_TRUE(cut.Walk(CAutoEjectionChains::Clock::now(), [](CAutoMove* move) {
        move->Release();
        return true;
    })) << "nothing walked once the time is up";
    for (size_t walks = 0; walks <= whole.size() && !cut.IsDone(); ++walks) {
        cut.Walk(never, [&](CAutoMove* move) {
            const MovePtr held(move);
            pieces.push_back(ChainWalkPlaces(*move));
            return false;
        });
    }
    EXPECT_TRUE(cut.IsDone());
    EXPECT_EQ(pieces, whole);
}

// Lessons of one activity of the class, with a teacher of its own.
struct ChainLessons {
    int periods;  // in all
    int length;
    std::vector<Slot> start;  // each period taken; a lesson left out is not placed
    std::vector<Slot> teacherFree;  // on the class's open days; none, free all the time
};
struct LimitChainCase {
    const char* what;
    int kind;
    bool onFirstActivity;  // else on the class
    const wchar_t* min;
    const wchar_t* max;
    int openDays;  // the class's, from the first day
    std::vector<ChainLessons> activities;
};
void PrintTo(const LimitChainCase& c, std::ostream* out)
{
    *out << c.what;
}
std::vector<Slot> OnDay(int day, std::initializer_list<int> periods)
{
    std::vector<Slot> slots;
    for (const int period : periods)
        slots.push_back({day, period});
    return slots;
}

// Each start breaks one hard limit of the class (or of its first activity) that no single move mends:
// the lesson that would mend it has to take a place another lesson holds, which moves on in turn.
const LimitChainCase kLimitChainCases[] = {
    {"no late start, two moves: the double takes the first period from a single, which goes to a free one",
     kConstraintWeeklyLateStarts, false, nullptr, L"0", 1,
     {{2, 2, OnDay(0, {4, 5}), {}}, {1, 1, OnDay(0, {1}), OnDay(0, {1, 2, 3, 4, 5})},
      {1, 1, OnDay(0, {3}), OnDay(0, {1, 2, 3, 4, 5})}}},
    {"no late start, three moves: the displaced single can only take the other's place",
     kConstraintWeeklyLateStarts, false, nullptr, L"0", 1,
     {{2, 2, OnDay(0, {4, 5}), {}}, {1, 1, OnDay(0, {1}), OnDay(0, {1, 3})}, {1, 1, OnDay(0, {3}), OnDay(0, {2, 3})}}},
    {"two consecutive periods at most, two moves: the double goes to the day's start, a single to its place",
     kConstraintAdjacency, false, nullptr, L"2", 1,
     {{2, 2, OnDay(0, {4, 5}), OnDay(0, {0, 1, 4, 5})}, {1, 1, OnDay(0, {3}), OnDay(0, {3})},
      {1, 1, OnDay(0, {2}), OnDay(0, {2, 5})}}},
    {"two consecutive periods at most, three moves: the double's place goes to one single, its place to the other",
     kConstraintAdjacency, false, nullptr, L"2", 1,
     {{2, 2, OnDay(0, {4, 5}), OnDay(0, {0, 1, 4, 5})}, {1, 1, OnDay(0, {3}), OnDay(0, {3, 5})},
      {1, 1, OnDay(0, {2}), OnDay(0, {2, 3})}}},
    {"a lesson whose one free period the class takes, two moves: the class's lesson there goes to a free one",
     kConstraintScheduling, false, nullptr, nullptr, 1,
     {{1, 1, {}, OnDay(0, {1})}, {1, 1, OnDay(0, {1}), OnDay(0, {1, 2})}, {1, 1, OnDay(0, {3}), OnDay(0, {3})}}},
    {"a lesson whose one free period the class takes, three moves: the lesson there can only take another's",
     kConstraintScheduling, false, nullptr, nullptr, 1,
     {{1, 1, {}, OnDay(0, {1})}, {1, 1, OnDay(0, {1}), OnDay(0, {1, 3})}, {1, 1, OnDay(0, {3}), OnDay(0, {3, 4})}}},
    {"a split activity on two days at least, two moves: its lesson takes the other day's one place from a single",
     kConstraintFilledDays, true, L"2", nullptr, 2,
     {{2, 1, OnDay(0, {0, 1}), {}}, {1, 1, OnDay(1, {0}), OnDay(1, {0, 1})}}},
    {"a split activity on two days at least, three moves: the displaced single can only take the other's place",
     kConstraintFilledDays, true, L"2", nullptr, 2,
     {{2, 1, OnDay(0, {0, 1}), {}}, {1, 1, OnDay(1, {0}), OnDay(1, {0, 1})}, {1, 1, OnDay(1, {1}), OnDay(1, {1, 2})}}},
};

class AutoEngineLimitChainTest : public ChainFixture,
                                 public ::testing::WithParamInterface<std::tuple<LimitChainCase, int, int>> {};

TEST_P(AutoEngineLimitChainTest, SolveEndsWithNoViolationWhereTheOnlyRepairIsAChainOfMovesAndItsUndoRestoresTheStart)
{
    const auto& [c, filter, workers] = GetParam();
    if (filter != 0 && c.kind == kConstraintScheduling)
        GTEST_SKIP() << "the other limits' run places no missing lesson";
    CObj& group = AddObject(kKindGroup, L"C");
    std::vector<std::pair<const CObjActivity*, std::vector<Slot>>> start;
    for (size_t i = 0; i < c.activities.size(); ++i) {
        const ChainLessons& lessons = c.activities[i];
        const CString id = std::to_wstring(i).c_str();
        CObj& teacher = AddObject(kKindTeacher, L"T" + id);
        start.push_back({&AddLessons(L"A" + id, {&teacher, &group}, lessons.periods, lessons.length), lessons.start});
        for (int day = 0; day < c.openDays && !lessons.teacherFree.empty(); ++day) {
            for (int period = 0; period < 6; ++period) {
                if (std::ranges::find(lessons.teacherFree, Slot{day, period}) == lessons.teacherFree.end())
                    BlockAt(teacher, day, period);
            }
        }
    }
    for (int day = c.openDays; day < 3; ++day) {
        for (int period = 0; period < 6; ++period)
            BlockAt(group, day, period);
    }
    for (const auto& [activity, slots] : start) {
        for (const Slot& slot : slots)
            PlaceAt(*activity, slot);
    }
    if (c.min != nullptr || c.max != nullptr) {
        CConstInstance& limit = InstanceOf(c.kind, c.onFirstActivity ? static_cast<const CObj&>(*start.front().first) : group);
        if (c.min != nullptr)
            limit.SetMinText(0, -1, c.min);
        if (c.max != nullptr)
            limit.SetMaxText(0, -1, c.max);
    }
    BuildReady();
    m_engine->SetWorkerCount(workers);
    ASSERT_NE(SelectBrokenOnly(c.kind), nullptr);
    CSchedUndo& journal = m_document->GetUndo();
    const int steps = journal.GetUndoCount();

    m_engine->Run(filter);

    EXPECT_TRUE(TotalScore().IsZero()) << "every lesson placed, every limit kept";
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    for (const auto& [activity, slots] : start)
        EXPECT_EQ(SlotsOf(*activity), slots) << static_cast<LPCTSTR>(activity->m_strId);
}

INSTANTIATE_TEST_SUITE_P(Chains, AutoEngineLimitChainTest,
                         ::testing::Combine(::testing::ValuesIn(kLimitChainCases), ::testing::ValuesIn(kChainFilters),
                                            ::testing::ValuesIn(kChainWorkers)));

// Three classes' full first day, the other days closed: C1's lesson L is in the last period, past its
// teacher's range of 1 to 4. The one repair swaps the first period with the last: L goes to the first,
// A (the class's lesson there) to the last, where its teacher's and its room's lessons of the other
// classes go to the first, whose lessons of those classes go to the last. Each of the other lessons
// keeps to its period (its teacher is free nowhere else), so L cannot take another, and A going across
// leaves two lessons out at once, which no ejection chain of one displaced lesson at a time passes.
class KempeFixture : public ChainFixture {
public:
    struct KempeLesson {
        const CObjActivity* activity;
        Slot start;
        Slot repaired;
    };
    std::vector<KempeLesson> StartKempeCase()
    {
        CObj* classes[] = {&AddObject(kKindGroup, L"C1"), &AddObject(kKindGroup, L"C2"), &AddObject(kKindGroup, L"C3")};
        CObjRoom& room = AddRoom(L"R");
        CObj& ranged = AddObject(kKindTeacher, L"T");
        CConstInstance& limits = InstanceOf(kConstraintLessonRange, ranged);
        limits.SetMinText(0, -1, L"1");
        limits.SetMaxText(0, -1, L"4");
        // A teacher free only at the first and the last period of the first day.
        const auto atEnds = [&](const wchar_t* id) -> CObj& { return FreeOnlyAt(id, {0, 5}); };
        CObj& shared = atEnds(L"U");
        std::vector<KempeLesson> lessons = {
            {&AddLessons(L"L", {&ranged, classes[0]}, 1), {0, 5}, {0, 0}},
            {&AddLessons(L"A", {&shared, classes[0], &room}, 1), {0, 0}, {0, 5}},
            {&AddLessons(L"V", {&shared, classes[1]}, 1), {0, 5}, {0, 0}},
            {&AddLessons(L"X", {&atEnds(L"UX"), classes[2], &room}, 1), {0, 5}, {0, 0}},
            {&AddLessons(L"W2", {&atEnds(L"U2"), classes[1]}, 1), {0, 0}, {0, 5}},
            {&AddLessons(L"W3", {&atEnds(L"U3"), classes[2]}, 1), {0, 0}, {0, 5}},
        };
        for (int c = 0; c < 3; ++c) {
            for (int period = 1; period < 5; ++period) {
                const CString id = (L"F" + std::to_wstring(c + 1) + std::to_wstring(period)).c_str();
                lessons.push_back({&AddLessons(id, {&FreeOnlyAt(L"T" + id, {period}), classes[c]}, 1), {0, period}, {0, period}});
            }
            for (int day = 1; day < 3; ++day) {
                for (int period = 0; period < 6; ++period)
                    BlockAt(*classes[c], day, period);
            }
        }
        for (const KempeLesson& lesson : lessons)
            PlaceAt(*lesson.activity, lesson.start);
        return lessons;
    }
    // A teacher free only at the periods of the first day.
    CObj& FreeOnlyAt(const CString& id, std::initializer_list<int> periods)
    {
        CObj& teacher = AddObject(kKindTeacher, id);
        for (int period = 0; period < 6; ++period) {
            if (std::ranges::find(periods, period) == periods.end())
                BlockAt(teacher, 0, period);
        }
        return teacher;
    }
    // C1's full first day and two lessons of C3, the other days closed: C1's lesson L is in the last
    // period, past its teacher's range of 1 to 5, and its teacher is free only at the first besides.
    // A, the class's lesson there, may not take the last either, past its own teacher's range of 1 to
    // 5. Every other lesson of C1 keeps to its period but F14, free at the fifth and the last. The one
    // repair puts L first and A fifth, where F14 of C1 and X, in A's room, go to the last, whose W3 of
    // C3 goes to the fifth: the swap of the first and the last period, which lowers the range and
    // breaks A's as much, then A's swap of the last and the fifth, which no swap of the cells as they
    // are reaches (A is in the first period there).
    std::vector<KempeLesson> StartKempePairCase()
    {
        CObj& c1 = AddObject(kKindGroup, L"C1");
        CObj& c3 = AddObject(kKindGroup, L"C3");
        CObjRoom& room = AddRoom(L"R");
        CObj& ranged = FreeOnlyAt(L"T", {0, 5});
        CObj& early = AddObject(kKindTeacher, L"U");
        for (CObj* teacher : {&ranged, &early}) {
            CConstInstance& range = InstanceOf(kConstraintLessonRange, *teacher);
            range.SetMinText(0, -1, L"1");
            range.SetMaxText(0, -1, L"5");
        }
        std::vector<KempeLesson> lessons = {
            {&AddLessons(L"L", {&ranged, &c1}, 1), {0, 5}, {0, 0}},
            {&AddLessons(L"A", {&early, &c1, &room}, 1), {0, 0}, {0, 4}},
            {&AddLessons(L"F14", {&FreeOnlyAt(L"TF14", {4, 5}), &c1}, 1), {0, 4}, {0, 5}},
            {&AddLessons(L"X", {&FreeOnlyAt(L"UX", {4, 5}), &c3, &room}, 1), {0, 4}, {0, 5}},
            {&AddLessons(L"W3", {&FreeOnlyAt(L"U3", {4, 5}), &c3}, 1), {0, 5}, {0, 4}},
        };
        for (int period = 1; period < 4; ++period) {
            const CString id = (L"F1" + std::to_wstring(period)).c_str();
            lessons.push_back({&AddLessons(id, {&FreeOnlyAt(L"T" + id, {period}), &c1}, 1), {0, period}, {0, period}});
        }
        for (CObj* group : {&c1, &c3}) {
            for (int day = 1; day < 3; ++day) {
                for (int period = 0; period < 6; ++period)
                    BlockAt(*group, day, period);
            }
        }
        for (const KempeLesson& lesson : lessons)
            PlaceAt(*lesson.activity, lesson.start);
        return lessons;
    }
    // The moves of the walk lower the range and leave no lesson out; those that keep every limit move
    // the lessons from their start to their repaired places and no other. Their count.
    template <typename Walk>
    int CountRepairs(Walk&& walk, const std::vector<KempeLesson>& lessons, CAutoConstraintInstance& range)
    {
        const CAutoScore present = range.ComputeScore(nullptr);
        int found = 0;
        walk([&](CAutoMove* move) {
            const MovePtr held(move);
            for (const auto& [record, amount] : move->m_amounts)
                EXPECT_EQ(amount, 0) << static_cast<LPCTSTR>(record->GetName());
            EXPECT_LT(range.ComputeScore(move), present);
            CAutoScore total;
            for (const auto& [id, instance] : m_engine->m_constraints.GetInstances())
                total.Add(instance->ComputeScore(move));
            if (!total.IsZero())
                return true;
            ++found;
            for (const KempeLesson& lesson : lessons) {
                CAutoIDInfo* record = Record(*lesson.activity);
                const bool moves = lesson.start != lesson.repaired;
                EXPECT_EQ(move->IsDeletedAt(record, {lesson.start.period, lesson.start.day, 0}), moves) << static_cast<LPCTSTR>(record->GetName());
                EXPECT_EQ(move->IsAddedAt(record, {lesson.repaired.period, lesson.repaired.day, 0}), moves) << static_cast<LPCTSTR>(record->GetName());
            }
            return true;
        });
        return found;
    }
    // "Solve" on the range alone, the engine built now: the undo steps before it.
    int SolveRangeOnly(int filter, int workers)
    {
        BuildReady();
        m_engine->SetWorkerCount(workers);
        EXPECT_NE(SelectBrokenOnly(kConstraintLessonRange), nullptr);
        const int steps = m_document->GetUndo().GetUndoCount();
        m_engine->Run(filter);
        return steps;
    }
};

// The swaps lower the range, leave no lesson out, and the repair is among them, as no ejection chain is.
TEST_F(KempeFixture, AKempeSwapMovesTheLessonsOfThreeClassesAcrossTwoPeriodsWhereNoEjectionChainReaches)
{
    const std::vector<KempeLesson> lessons = StartKempeCase();
    BuildReady();
    CAutoConstraintInstance* range = SelectBrokenOnly(kConstraintLessonRange);
    ASSERT_NE(range, nullptr);
    const auto never = CAutoKempeSwaps::Clock::time_point::max();
    CAutoKempeSwaps swaps(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { swaps.Walk(never, visit); }, lessons, *range), 1);
    EXPECT_TRUE(swaps.IsDone());
    CAutoEjectionChains chains(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { chains.Walk(never, visit); }, lessons, *range), 0);
}

// Where the swap that lowers the range breaks another teacher's, the second swap of the lesson it
// moved repairs both, as neither a single swap nor an ejection chain does.
TEST_F(KempeFixture, ASecondSwapOfALessonTheFirstMovedRepairsWhatTheFirstBroke)
{
    const std::vector<KempeLesson> lessons = StartKempePairCase();
    BuildReady();
    CAutoConstraintInstance* range = SelectBrokenOnly(kConstraintLessonRange);
    ASSERT_NE(range, nullptr);
    const auto never = CAutoKempeSwaps::Clock::time_point::max();
    CAutoKempeSwaps swaps(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { swaps.Walk(never, visit); }, lessons, *range), 0);
    EXPECT_FALSE(swaps.ArePairsDone());
    EXPECT_EQ(CountRepairs([&](const auto& visit) { swaps.WalkPairs(never, visit); }, lessons, *range), 1);
    EXPECT_TRUE(swaps.ArePairsDone());
    CAutoEjectionChains chains(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { chains.Walk(never, visit); }, lessons, *range), 0);
}

// The case of one swap and that of two.
using KempeCase = std::vector<KempeFixture::KempeLesson> (KempeFixture::*)();
void PrintTo(KempeCase start, std::ostream* out)
{
    *out << (start == &KempeFixture::StartKempePairCase ? "two swaps" : "one swap");
}
class AutoEngineKempeTest : public KempeFixture,
                            public ::testing::WithParamInterface<std::tuple<KempeCase, int, int>> {};

TEST_P(AutoEngineKempeTest, SolveEndsWithNoViolationWhereTheOnlyRepairIsAKempeSwapAndItsUndoRestoresTheStart)
{
    const auto& [start, filter, workers] = GetParam();
    const std::vector<KempeLesson> lessons = (this->*start)();
    CSchedUndo& journal = m_document->GetUndo();
    const int steps = SolveRangeOnly(filter, workers);

    EXPECT_TRUE(TotalScore().IsZero()) << "every lesson placed, every limit kept";
    for (const KempeLesson& lesson : lessons)
        EXPECT_EQ(SlotsOf(*lesson.activity), std::vector<Slot>{lesson.repaired}) << static_cast<LPCTSTR>(lesson.activity->m_strId);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    for (const KempeLesson& lesson : lessons)
        EXPECT_EQ(SlotsOf(*lesson.activity), std::vector<Slot>{lesson.start}) << static_cast<LPCTSTR>(lesson.activity->m_strId);
}

INSTANTIATE_TEST_SUITE_P(Chains, AutoEngineKempeTest,
                         ::testing::Combine(::testing::Values(&KempeFixture::StartKempeCase,
                                                              &KempeFixture::StartKempePairCase),
                                            ::testing::ValuesIn(kChainFilters), ::testing::ValuesIn(kChainWorkers)));


// C's first day full to its last period, the double D of T, in room R, at the fifth and the last, past
// T's range of 1 to 5; T is free on the first day only, each single's teacher only at its period, and
// S3's, before D, also at the end of the second day, the class's one free period besides. The one repair
// puts S3 there and shifts D into its place, keeping the fifth. D's entry is the period it leaves and
// the one it gains.
class ShiftFixture : public KempeFixture {
protected:
    std::vector<KempeLesson> StartShiftCase()
    {
        CObj& c = AddObject(kKindGroup, L"C");
        CObj& ranged = AddObject(kKindTeacher, L"T");
        CConstInstance& range = InstanceOf(kConstraintLessonRange, ranged);
        range.SetMinText(0, -1, L"1");
        range.SetMaxText(0, -1, L"5");
        for (int day = 1; day < 3; ++day) {
            for (int period = 0; period < 6; ++period) {
                BlockAt(ranged, day, period);
                if (day == 2 || period < 5)
                    BlockAt(c, day, period);
            }
        }
        m_double = &AddLessons(L"D", {&ranged, &c, &AddRoom(L"R")}, 2, 2);
        std::vector<KempeLesson> lessons = {{m_double, {0, 5}, {0, 3}}};
        for (int period = 0; period < 4; ++period) {
            const CString id = (L"S" + std::to_wstring(period)).c_str();
            CObj& teacher = FreeOnlyAt(L"T" + id, {period});
            const bool moves = period == 3;
            for (int day = 1; day < 3; ++day) {
                for (int other = 0; other < 6; ++other) {
                    if (!moves || day != 1 || other != 5)
                        BlockAt(teacher, day, other);
                }
            }
            lessons.push_back({&AddLessons(id, {&teacher, &c}, 1), {0, period}, moves ? Slot{1, 5} : Slot{0, period}});
        }
        for (const int period : {4, 5})
            PlaceAt(*m_double, {0, period});
        for (size_t i = 1; i < lessons.size(); ++i)
            PlaceAt(*lessons[i].activity, lessons[i].start);
        return lessons;
    }
    // The room's use by the double at the period under the move.
    bool HoldsRoomAt(const CAutoMove& move, int period)
    {
        CAutoIDInfo* record = Record(*m_double);
        CAutoExObjectInfo* room = nullptr;
        for (const auto& [object, notes] : record->m_exCollections.GetAt(0).m_objects.GetObjects())
            room = object;
        return room != nullptr &&
               move.IsExclusiveUsedAt(UseOf(record, room).m_pOwner, *room->m_pGroup, record, {period, 0, 0}, room);
    }

    const CObjActivity* m_double = nullptr;
};

// The chain of the shift lowers the range and leaves no lesson out, takes D's room along, and is the
// one repair, which neither the swaps, their pairs nor the ejection chains of placements reach.
TEST_F(ShiftFixture, AShiftIntoThePlaceOfASingleMovedToAnotherDaysEndRepairsWhereNoOtherWalkReaches)
{
    const std::vector<KempeLesson> lessons = StartShiftCase();
    BuildReady();
    CAutoConstraintInstance* range = SelectBrokenOnly(kConstraintLessonRange);
    ASSERT_NE(range, nullptr);
    const auto never = CAutoEjectionChains::Clock::time_point::max();
    CAutoKempeSwaps swaps(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { swaps.WalkPairs(never, visit); }, lessons, *range), 0);
    CAutoEjectionChains chains(*m_engine, *range);
    EXPECT_EQ(CountRepairs([&](const auto& visit) { chains.Walk(never, visit); }, lessons, *range), 0);

    CAutoEjectionChains shifts(*m_engine, *range, CAutoEjectionChains::Start::kShift);
    int rooms = 0;
    const auto withRoom = [&](const auto& visit) {
        shifts.Walk(never, [&](CAutoMove* move) {
            rooms += HoldsRoomAt(*move, 3) && HoldsRoomAt(*move, 4) && !HoldsRoomAt(*move, 5) ? 1 : 0;
            return visit(move);
        });
    };
    EXPECT_EQ(CountRepairs(withRoom, lessons, *range), 1);
    EXPECT_GE(rooms, 1) << "the room goes along with the shift";
    EXPECT_TRUE(shifts.IsDone());
    EXPECT_FALSE(shifts.Walk(never, [](CAutoMove* move) {
        ADD_FAILURE() << "a shift visited twice";
        move->Release();
        return true;
    }));
}

class AutoEngineShiftTest : public ShiftFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(AutoEngineShiftTest, SolveEndsWithNoViolationWhereTheOnlyRepairIsAShiftAndItsUndoRestoresTheStart)
{
    const auto& [filter, workers] = GetParam();
    const std::vector<KempeLesson> lessons = StartShiftCase();
    CSchedUndo& journal = m_document->GetUndo();
    const int steps = SolveRangeOnly(filter, workers);

    EXPECT_TRUE(TotalScore().IsZero()) << "every lesson placed, every limit kept";
    EXPECT_EQ(SlotsOf(*m_double), (std::vector<Slot>{{0, 3}, {0, 4}}));
    for (size_t i = 1; i < lessons.size(); ++i)
        EXPECT_EQ(SlotsOf(*lessons[i].activity), std::vector<Slot>{lessons[i].repaired}) << i;
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    journal.UndoLastStep();
    EXPECT_EQ(SlotsOf(*m_double), (std::vector<Slot>{{0, 4}, {0, 5}}));
    for (size_t i = 1; i < lessons.size(); ++i)
        EXPECT_EQ(SlotsOf(*lessons[i].activity), std::vector<Slot>{lessons[i].start}) << i;
}

INSTANTIATE_TEST_SUITE_P(Chains, AutoEngineShiftTest,
                         ::testing::Combine(::testing::ValuesIn(kChainFilters), ::testing::ValuesIn(kChainWorkers)));

TEST(AutoEngineRunTexts, TheElapsedTimeShowsFromFiveSecondsInMinutesOrHours)
{
    const CString elapsed = GetPhrase(3552);
    const struct {
        int seconds;
        const wchar_t* shown;
    } cases[] = {
        {4, nullptr}, {5, L"0:05."}, {59, L"0:59."}, {61, L"1:01."}, {3599, L"59:59."}, {3600, L"1:00:00."}, {28799, L"7:59:59."},
    };
    for (const auto& c : cases) {
        const CString text = CAutoEngine::FormatElapsed(c.seconds);
        EXPECT_EQ(text, c.shown == nullptr ? CString() : L"\n" + elapsed + L": " + c.shown + L"}") << c.seconds;
    }
}

}  // namespace
}  // namespace test
