/*
 * Times how soon the feasible cells of a held lesson appear in a real view window, and how far
 * computing them delays pointer moves. Show fills the tab and keeps a copy of one lesson, which
 * the measuring methods of CFeasibleBench then hold; they need a Show that returned true. A
 * request puts a job on the view's thread list, and the job sends its results to the window. The
 * bench therefore has to keep serving messages on its own thread until that list is empty.
 * EvaluationsAlone runs the same work directly as the peer figure.
 */
#include "tools/view/ViewFeasibleBench.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/ListThreads.h"
#include "grid/cells/GridCells.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchViewWindow.h"
#include "tools/timetable/BenchTimetable.h"
#include "views/FeasibleCellsJob.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// An odd number of rounds, so the median is a measured middle value: index 3 of 7.
constexpr int kRounds = 7;
constexpr int kTenTeachers = 10;
constexpr int kBurst = 20;
constexpr auto kBurstSpacing = std::chrono::milliseconds(5);
// Half a second at this spacing makes about 63 moves, on and off the handle in turn.
constexpr auto kMoveSpacing = std::chrono::milliseconds(8);
constexpr auto kMovesTime = std::chrono::milliseconds(500);
// The groups' tab lays its groups and days down the rows.
constexpr int kSchoolLayout = 2;

// Read from the steady clock, so a change of the system time cannot distort a measurement.
double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Sorts its own copy. For an even count it takes the upper of the two middle values, and an empty
// list gives 0.
double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

class CFeasibleBench {
public:
    explicit CFeasibleBench(CVantorView& view) : m_view(view), m_queue(view.GetThreadList(CVantorView::kFeasibleCellsList)) {}

    // The tab shows the objects, painted; false when it shows no lesson to hold.
    bool Show(int kind, const std::vector<std::wstring>& ids)
    {
        CSchedBrowse browse = *m_view.GetTabBrowse(0);
        browse.m_viewKind = kind;
        browse.m_objectKind = kind;
        browse.m_objects.RemoveAll(true);
        for (const std::wstring& id : ids) {
            if (CObj* const object = m_view.GetDoc()->GetSchool()->FindObjectById(id.c_str()))
                browse.m_objects.Add(CDataObj(object));
        }
        BrowseOwnLayout(browse, true) = kSchoolLayout;
        m_view.GoToBrowse(browse, false, nullptr, false);
        m_view.WaitForPendingJobs();
        bench::ViewWindow::Paint(m_view);
        m_grid = m_view.m_gridView.GetGrid();
        // Cleared first, since the loops below run only while no lesson is found and one from the
        // previous tab would end them at once.
        m_lesson.reset();
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && m_lesson == nullptr; ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && m_lesson == nullptr; ++col) {
                const CSchedCellPtr cells = m_view.GetGridPositionCells(Filled(), row, col);
                // The first cell of the position is enough here, even if others share the place,
                // but it has to carry an activity. It is copied, so the held lesson does not
                // depend on the grid's cells afterwards.
                if (!cells.IsEmpty() && !cells.GetFirst()->IsBlocked() && !cells.GetFirst()->m_activity.IsNull())
                    m_lesson = std::make_unique<CSchedCell>(*cells.GetFirst());
            }
        }
        if (m_lesson == nullptr)
            return false;
        // The request starts from the held lesson's place.
        m_view.SelectLessons(Filled(), CSchedCellPtr(*m_lesson, false), nullptr);
        bench::ViewWindow::Paint(m_view);
        return true;
    }

    // Seconds from the request to the first band painted and to the last result, medians of the rounds.
    struct Fill {
        double first = 0;
        double all = 0;
    };
    Fill Hold()
    {
        std::vector<double> firsts;
        std::vector<double> alls;
        for (int round = 0; round < kRounds; ++round) {
            const Clock::time_point start = Clock::now();
            Request();
            // Negative means no band seen yet. The grid is looked at after each served message, so
            // the time is taken once, at the first message that left a band.
            double first = -1;
            while (!IsDone()) {
                ServeOne();
                if (first < 0 && CountBands() > 0)
                    first = Seconds(start);
            }
            alls.push_back(Seconds(start));
            firsts.push_back(first);
            // Comes after both times are taken, so ending the request is in neither figure.
            m_view.EndFeasibleCells(Filled());
        }
        // The two medians are taken separately and may stem from different rounds.
        return {MedianOf(firsts), MedianOf(alls)};
    }

    // The same pairs evaluated on this thread, with nobody to tell.
    double EvaluationsAlone()
    {
        std::vector<double> times;
        for (int round = 0; round < kRounds; ++round) {
            // A list of its own that holds no thread: ShowFeasibleCellsThread finds no newer
            // request in it and computes the job instead of skipping it. It has to outlive the
            // job, which takes itself off this list at its end.
            CListThreads alone;
            auto job = std::make_unique<CFeasibleCellsJob>();
            job->threads = &alone;
            job->document = m_view.GetDoc();
            job->browse = Filled();
            job->browse.ResetBrowseDays();
            // Gathered before the clock starts, so the figure covers the evaluations and not the
            // search for candidates.
            job->candidates = m_view.GetDoc()->GetChainBrowseObjects(*m_lesson, Filled(), true);
            job->cells = CSchedCellPtr(m_lesson.get(), false);
            // Tells the job that the tab shows two or more objects side by side, which lets it try
            // the lesson with each candidate in place of its own object.
            job->severalObjects = Filled().m_objects.GetCount() >= 2 && !IsMergedBrowse(Filled());
            // The thread function is called directly and returns when the work is done. It takes
            // ownership and deletes the job, which is why each round builds a new one.
            times.push_back(SecondsOf([&job] { ShowFeasibleCellsThread(job.release()); }));
        }
        return MedianOf(times);
    }

    // Requests 5 ms apart while the window serves the jobs: seconds from the last to the end.
    double Burst()
    {
        for (int i = 0; i < kBurst; ++i) {
            Request();
            const Clock::time_point next = Clock::now() + kBurstSpacing;
            // No wait follows the last request, so the time after it starts at once; 19 waits lie
            // between the 20 requests. Messages are served meanwhile, because a job waits for the
            // window whenever it sends a result.
            while (i + 1 < kBurst && Clock::now() < next)
                ServeOne();
        }
        const Clock::time_point last = Clock::now();
        while (!IsDone())
            ServeOne();
        const double after = Seconds(last);
        m_view.EndFeasibleCells(Filled());
        return after;
    }

    struct Moves {
        double slowest = 0;   // from a move's posting to its end
        double longestGap = 0;  // between two handled moves
        double longestResult = 0;  // the longest stretch of results between two looks at the queue
        int count = 0;
    };
    // Pointer moves posted to the grid every 8 ms for half a second, on the handle of the selection and
    // off it in turn, with a request running all the while or without one.
    Moves MovePointer(bool withJob)
    {
        // Taken once for the whole run, so the moves alternate between two fixed points: the
        // handle's centre and a point 60 pixels right and below it.
        const CRect handle = m_grid->GetHandleRect();
        const CPoint on = handle.CenterPoint();
        const CPoint off(on.x + 60, on.y + 60);
        Moves moves;
        // Posting times of the moves not yet handled, oldest first; posted messages arrive in
        // order, so the front belongs to the next move.
        std::deque<Clock::time_point> posted;
        Clock::time_point lastHandled = Clock::now();
        Clock::time_point next = Clock::now();
        const Clock::time_point start = Clock::now();
        while (Clock::now() - start < kMovesTime) {
            // A new request follows as soon as the list is empty, which keeps the thread working
            // through the whole run.
            if (withJob && IsDone())
                Request();
            if (Clock::now() >= next) {
                const CPoint at = moves.count % 2 == 0 ? on : off;
                ::PostMessage(m_grid->m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
                posted.push_back(Clock::now());
                // Counted on from the planned time, not from now, so a delay loses no moves: if a
                // turn lasts 20 ms, the moves planned for 8 and 16 ms are posted in the next two
                // turns.
                next += kMoveSpacing;
                ++moves.count;
            }
            MSG message;
            const Clock::time_point look = Clock::now();
            // The results are sent: the look at the queue runs them.
            const bool got = ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE) != FALSE;
            // With no message returned, the time spent in PeekMessage is that of the sent results
            // it ran, possibly several in one look.
            if (!got) {
                moves.longestResult = std::max(moves.longestResult, Seconds(look));
                std::this_thread::yield();
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
            // The check for an empty list covers pointer moves that did not come from this loop,
            // such as those of the real mouse.
            if (message.message == WM_MOUSEMOVE && message.hwnd == m_grid->m_hWnd && !posted.empty()) {
                // Taken after the dispatch, so it includes the wait in the queue as well as the
                // handling.
                moves.slowest = std::max(moves.slowest, Seconds(posted.front()));
                posted.pop_front();
                moves.longestGap = std::max(moves.longestGap, Seconds(lastHandled));
                lastHandled = Clock::now();
            }
        }
        if (withJob)
            m_view.EndFeasibleCells(Filled());
        return moves;
    }

private:
    const CSchedBrowse& Filled() const { return *m_grid->m_pOwnBrowse; }
    // The bench keeps ownership of the lesson and passes a plain pointer.
    void Request() { m_view.StartFeasibleCellsForCell(Filled(), m_lesson.get(), nullptr, nullptr); }
    // The working thread takes its job off the list, hence the lock. It does so only after its
    // last SendMessage has returned, so an empty list means that the window has handled the
    // results too.
    bool IsDone() const
    {
        CUtilThreadSafeLock guard(m_queue);
        return m_queue.IsEmpty();
    }
    // Never waits, and takes at most one posted message. Messages sent by the working thread run
    // inside PeekMessage, even when it returns nothing.
    void ServeOne()
    {
        MSG message;
        if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        }
    }
    // Rows and columns are both counted, because the layout decides along which of them the bands
    // lie. A row or column without states gives a null pointer and adds nothing.
    int CountBands() const
    {
        int count = 0;
        for (int row = 0; row < m_grid->GetRowCount(); ++row) {
            const CGridBase::CUnitsStates* const states = m_grid->GetRowUnitsStates(row);
            count += states != nullptr ? static_cast<int>(states->GetCount()) : 0;
        }
        for (int col = 0; col < m_grid->GetColCount(); ++col) {
            const CGridBase::CUnitsStates* const states = m_grid->GetColUnitsStates(col);
            count += states != nullptr ? static_cast<int>(states->GetCount()) : 0;
        }
        return count;
    }

    CVantorView& m_view;
    // The view's own list for these jobs, only referred to; its emptiness is the sign that the
    // requests are finished.
    CListThreads& m_queue;
    CGridCells* m_grid = nullptr;
    std::unique_ptr<CSchedCell> m_lesson;
};

std::vector<std::wstring> Ids(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(prefix + std::to_wstring(i));
    return ids;
}

}  // namespace

int RunFeasibleCellsBench(const CString& path)
{
    bench::ViewWindow window("vantor-view-bench");
    CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
    if (view == nullptr || view->m_gridView.GetGrid() == nullptr) {
        std::fprintf(stderr, "the timetable did not open into the view\n");
        return 1;
    }
    CFeasibleBench bench(*view);
    if (!bench.Show(kKindTeacher, Ids(L"T", 1))) {
        std::fprintf(stderr, "the first teacher's week shows no lesson\n");
        return 1;
    }
    // These three figures belong to the lesson and tab of the Show above; the next Show replaces
    // both.
    const CFeasibleBench::Fill one = bench.Hold();
    const double oneAlone = bench.EvaluationsAlone();
    const double burst = bench.Burst();
    std::printf("a lesson of one teacher held in the teacher's week, medians of %d rounds:\n", kRounds);
    std::printf("  first band painted            %7.2f ms  (goal within 15 ms)\n", one.first * 1e3);
    std::printf("  every band painted            %7.2f ms  (goal within 50 ms)\n", one.all * 1e3);
    std::printf("  the evaluations alone (peer)  %7.2f ms\n", oneAlone * 1e3);
    // If each request of the burst were computed, this figure would come near twenty times that of
    // one request. Staying close to one shows that the waiting ones were skipped.
    std::printf("  %d requests in %d ms: done %7.2f ms after the last  (goal: only the newest computed, as one"
                " request's %.2f ms)\n",
                kBurst, kBurst * static_cast<int>(kBurstSpacing.count()), burst * 1e3, one.all * 1e3);
    if (!bench.Show(kKindTeacher, Ids(L"T", kTenTeachers))) {
        std::fprintf(stderr, "the ten teachers' tab shows no lesson\n");
        return 1;
    }
    const CFeasibleBench::Fill ten = bench.Hold();
    std::printf("the same in a tab of %d teachers:\n", kTenTeachers);
    std::printf("  first band painted            %7.2f ms\n", ten.first * 1e3);
    std::printf("  every band painted            %7.2f ms  (goal within 250 ms)\n", ten.all * 1e3);
    std::printf("  the evaluations alone (peer)  %7.2f ms\n", bench.EvaluationsAlone() * 1e3);
    if (!bench.Show(kKindGroup, Ids(L"G", bench::BenchTimetable::kGroups))) {
        std::fprintf(stderr, "the groups' tab shows no lesson\n");
        return 1;
    }
    const CFeasibleBench::Moves busy = bench.MovePointer(true);
    // The same moves without requests show what the grid itself costs. Even here the gap includes
    // the 8 ms between two postings.
    const CFeasibleBench::Moves quiet = bench.MovePointer(false);
    std::printf("pointer moves every %d ms over the tab of %d groups, requests running all the while (%d moves):\n",
                static_cast<int>(kMoveSpacing.count()), bench::BenchTimetable::kGroups, busy.count);
    std::printf("  slowest move handled          %7.2f ms  (goal within 16 ms)\n", busy.slowest * 1e3);
    std::printf("  longest result message        %7.2f ms  (goal at most 4 ms)\n", busy.longestResult * 1e3);
    std::printf("  longest gap between moves     %7.2f ms\n", busy.longestGap * 1e3);
    std::printf("  the same without the thread   %7.2f ms  (gap; slowest move %.2f ms)\n", quiet.longestGap * 1e3,
                quiet.slowest * 1e3);
    window.Close();
    return 0;
}
