// Times the timetable view on the sample timetable of tools/timetable (1,500 lessons) with the factory
// cell formats, on the headless back end. Mode "compose": every lesson block of the week of each of the
// 60 groups composed by FillGridCell, beside its peer, the same blocks' property texts alone
// (CSchedCell::GetPropertyText of every visible item), and the colours of every cell (GetCellColors).
// Medians per block of several rounds. Mode "open": the timetable written as a file and opened into the
// main frame until the first tab's grid is painted, beside the document's open alone; mode "switch":
// the current tab gone to each teacher with its grid painted, beside the same grid painted again; mode
// "caption": Next Resource from the first teacher to the 50th, each step painted, beside "switch"; mode
// "zoom": Zoom In and Out on a tab of one teacher's week, every grid rebuilt and painted, beside the same
// refresh without the format change; mode "history": Back on that tab, its grid rebuilt and painted;
// mode "school": a tab of all 60 groups refreshed on a working thread, its headers and its last position
// timed and the longest message it holds the window with, beside the same refresh at once; mode "edit":
// a step that moves a lesson of the tab, applied through the journal with its positions repainted,
// beside the same step without views; mode "automatic": the automatic mode entered and Solve All run
// (tools/view/ViewAutomaticBench.h); mode "feasible": the feasible cells of a held lesson
// (tools/view/ViewFeasibleBench.cpp); modes "drag" and "drop": a lesson dragged and dropped
// (tools/view/ViewDragBench.cpp). Used by tools/bench-view.

#include "controls/ControlMessages.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorDoc.h"
#include "document/VantorDocPart.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/ListThreads.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/institution/ObjSchool.h"
#include "grid/cell/GridInnerTextCell.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "options/Opts.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativePath.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestTimetableFiles.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchViewWindow.h"
#include "tools/document/DocumentBenchFile.h"
#include "tools/document/DocumentStepBench.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/timetable/BenchTimetable.h"
#include "tools/view/ViewAutomaticBench.h"
#include "tools/view/ViewDragBench.h"
#include "tools/view/ViewFeasibleBench.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorCellCodes.h"
#include "views/VantorGridJob.h"
#include "views/VantorView.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kRounds = 7;
// The groups' tab lays its groups and days down the rows.
constexpr int kSchoolLayout = 2;
constexpr int kEditSteps = 20;
constexpr int kEditShift = 60;

// One lesson block of a group's week.
struct Block {
    CSchedBrowse* browse;
    const CSchedCell* lesson;
    CDataObjs header;
};

// The median of the calls' times over the rounds, in microseconds.
double MedianMicroseconds(const std::vector<Block>& blocks, const std::function<void(const Block&)>& work)
{
    std::vector<double> times;
    times.reserve(blocks.size() * kRounds);
    for (int round = 0; round < kRounds; ++round) {
        for (const Block& block : blocks) {
            const auto start = std::chrono::steady_clock::now();
            work(block);
            times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

int Compose(const CVantorView& view, const bench::BenchTimetable& timetable)
{
    std::vector<std::unique_ptr<CSchedBrowse>> browses;
    std::vector<Block> blocks;
    for (CObjGroup* group : timetable.groups) {
        browses.push_back(std::make_unique<CSchedBrowse>(kKindGroup, CDataObjs(group->m_selfRef), CDataObjs()));
        browses.back()->m_viewKind = kKindGroup;
        for (const CSchedCell& lesson : timetable.lessons) {
            if (lesson.GetActivity()->GetRefs(kKindGroup).Find(group->m_selfRef) >= 0)
                blocks.push_back({browses.back().get(), &lesson, CDataObjs(group->m_selfRef)});
        }
    }
    const COptFormatTextCell& format = view.GetCellOptions(*browses.front())->GetFormat(COptCellSettings::kKeyCell);
    std::vector<const COptFormatTextCellProperty*> items;
    for (int p = 0; p < COptFormatTextCellPart::kPositions; ++p)
        items.insert(items.end(), format.GetPosition(p).m_formats.begin(), format.GetPosition(p).m_formats.end());

    CGridInnerTextCell target;
    const double composed = MedianMicroseconds(blocks, [&](const Block& block) {
        view.FillGridCell(*block.browse, target, false, block.lesson, block.header, nullptr, nullptr, -1, nullptr, nullptr);
    });
    int length = 0;
    const double texts = MedianMicroseconds(blocks, [&](const Block& block) {
        for (const COptFormatTextCellProperty* item : items)
            length += block.lesson->GetPropertyText(CellObjectsCode(item->m_kind), item->m_propId).GetLength();
    });
    CDataColor text;
    CDataColors colors;
    const double colored = MedianMicroseconds(blocks, [&](const Block& block) {
        view.GetCellColors(block.browse, *block.lesson, text, colors);
    });
    std::printf("%zu lesson blocks of %zu groups, %zu visible items (%d characters of texts):\n", blocks.size(),
                timetable.groups.size(), items.size(), length / kRounds);
    std::printf("  composed (FillGridCell)      %7.2f us a block   (goal at most 20 us)\n", composed);
    std::printf("  property texts alone (peer)  %7.2f us a block   %.1f times (goal at most 3)\n", texts,
                texts > 0 ? composed / texts : 0.0);
    std::printf("  colours (GetCellColors)      %7.2f us a cell    (goal at most 3 us)\n", colored);
    return 0;
}

constexpr int kOpenRuns = 10;
constexpr int kSwitchTeachers = 50;
constexpr UINT kNextResource = 3715;

double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

using bench::DrainMessages;
using bench::ViewWindow;

enum class Mode { kOpen, kSwitch, kCaption };

int OpenAndSwitch(Mode mode, const CString& path, int lessons)
{
    // The document opened with its days read, as the main frame's open does before the view shows it.
    double documentAlone = 0;
    {
        bench::BenchDocumentThread thread;
        documentAlone = SecondsOf([&] {
            if (CVantorDoc* const document = thread.Open(path))
                document->PrepareSchedules();
        });
        thread.Close();
    }
    ViewWindow window("vantor-view-bench");
    if (!window.IsMade()) {
        std::fprintf(stderr, "the main frame could not be made\n");
        return 1;
    }
    if (mode == Mode::kOpen) {
        std::vector<double> times;
        std::vector<double> refreshes;
        for (int run = 0; run < kOpenRuns; ++run) {
            CVantorView* view = nullptr;
            times.push_back(SecondsOf([&] { view = window.Open(path); }));
            if (view == nullptr) {
                std::fprintf(stderr, "the timetable did not open into the view\n");
                return 1;
            }
            // The first tab's refresh job again, rebuilt and painted.
            refreshes.push_back(SecondsOf([&] {
                view->UpdateGrid(*view->GetTabBrowse(0), CGridJob::kAllSteps, false, nullptr, nullptr);
                ViewWindow::Paint(*view);
            }));
            window.Close();
            DrainMessages();
        }
        const double median = Median(times);
        std::printf("%d lessons, medians of %d opens to the first tab's grid painted:\n", lessons, kOpenRuns);
        std::printf("  opened and painted                      %7.3f s   (goal: after the load, under 0.3 s)\n", median);
        std::printf("  the document's open with its days read  %7.3f s   (peer); the rest %.3f s\n", documentAlone,
                    median - documentAlone);
        std::printf("  of which the first tab's refresh job    %7.3f s\n", Median(refreshes));
        return 0;
    }
    CVantorView* const view = window.Open(path);
    // The teachers T1 to T50 of the written timetable.
    CDataObjs teachers;
    for (int index = 0; view != nullptr && index < kSwitchTeachers; ++index) {
        if (CObj* const teacher = view->GetDoc()->GetSchool()->FindObjectById((L"T" + std::to_wstring(index + 1)).c_str()))
            teachers.Add(CDataObj(teacher));
    }
    if (teachers.IsEmpty()) {
        std::fprintf(stderr, "the timetable did not open into the view\n");
        return 1;
    }
    std::vector<double> switches;
    std::vector<double> repaints;
    for (int index = 0; index < teachers.GetCount(); ++index) {
        CSchedBrowse browse = *view->GetTabBrowse(0);
        browse.m_viewKind = kKindTeacher;
        browse.m_objectKind = kKindTeacher;
        browse.m_objects = CDataObjs(teachers.GetAt(index));
        switches.push_back(SecondsOf([&] {
            view->GoToBrowse(browse, false, nullptr, false);
            ViewWindow::Paint(*view);
        }));
        repaints.push_back(SecondsOf([&] {
            view->m_gridView.GetGrid()->Invalidate(FALSE);
            ViewWindow::Paint(*view);
        }));
    }
    if (mode == Mode::kCaption) {
        // From the first teacher, each Next Resource steps the teachers' drop-down to the next one.
        CSchedBrowse browse = *view->GetTabBrowse(0);
        browse.m_viewKind = kKindTeacher;
        browse.m_objectKind = kKindTeacher;
        browse.m_objects = CDataObjs(teachers.GetAt(0));
        view->GoToBrowse(browse, false, nullptr, false);
        ViewWindow::Paint(*view);
        std::vector<double> steps;
        for (int index = 1; index < teachers.GetCount(); ++index) {
            steps.push_back(SecondsOf([&] {
                view->SendMessage(WM_COMMAND, kNextResource, 0);
                ViewWindow::Paint(*view);
            }));
            if (!view->GetTabBrowse(0)->m_objects.HasSameElements(CDataObjs(teachers.GetAt(index)))) {
                std::fprintf(stderr, "Next Resource did not show the next teacher\n");
                return 1;
            }
        }
        std::printf("%d lessons, median over %zu steps:\n", lessons, steps.size());
        std::printf("  Next Resource, painted        %7.2f ms  (goal at most 30 ms)\n", Median(steps) * 1e3);
        std::printf("  switched and painted (peer)   %7.2f ms  (the caption's own work: under 5 ms more)\n",
                    Median(switches) * 1e3);
    } else {
        std::printf("%d lessons, median over %zu teachers:\n", lessons, switches.size());
        std::printf("  switched and painted          %7.2f ms  (goal at most 30 ms)\n", Median(switches) * 1e3);
        std::printf("  painted again (peer)          %7.2f ms\n", Median(repaints) * 1e3);
    }
    window.Close();
    return 0;
}

constexpr int kZoomRounds = 20;

// The current tab on the teacher's week, its refresh done and painted.
void ShowTeacher(CVantorView& view, const CDataObj& teacher)
{
    CSchedBrowse browse = *view.GetTabBrowse(0);
    browse.m_viewKind = kKindTeacher;
    browse.m_objectKind = kKindTeacher;
    browse.m_objects = CDataObjs(teacher);
    view.GoToBrowse(browse, false, nullptr, false);
    view.WaitForPendingJobs();
    ViewWindow::Paint(view);
}

int ZoomAndHistory(bool zoom, const CString& path, int lessons)
{
    ViewWindow window("vantor-view-bench");
    CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
    CVantorDoc* const document = view != nullptr ? view->GetDoc() : nullptr;
    CObj* const first = document != nullptr ? document->GetSchool()->FindObjectById(L"T1") : nullptr;
    CObj* const second = document != nullptr ? document->GetSchool()->FindObjectById(L"T2") : nullptr;
    if (first == nullptr || second == nullptr) {
        std::fprintf(stderr, "the timetable did not open into the view\n");
        return 1;
    }
    ShowTeacher(*view, CDataObj(first));
    std::vector<double> steps;
    std::vector<double> peers;
    const auto refreshed = [view] {
        view->WaitForPendingJobs();
        ViewWindow::Paint(*view);
    };
    for (int round = 0; round < kZoomRounds; ++round) {
        if (zoom) {
            // In and out in turn, so that no round meets the largest size.
            steps.push_back(SecondsOf([&] {
                view->SendMessage(WM_APP_TABS_ZOOM, round % 2 == 0 ? CVantorView::kZoomIn : CVantorView::kZoomOut);
                refreshed();
            }));
            peers.push_back(SecondsOf([&] {
                dynamic_cast<COpts*>(document->GetOptions())->UpdateViews();
                refreshed();
            }));
        } else {
            ShowTeacher(*view, CDataObj(round % 2 == 0 ? second : first));
            steps.push_back(SecondsOf([&] {
                view->OnBack();
                refreshed();
            }));
        }
    }
    std::printf("%d lessons, medians of %d rounds on one teacher's week:\n", lessons, kZoomRounds);
    if (zoom) {
        std::printf("  zoomed, rebuilt and painted   %7.2f ms  (goal at most 40 ms)\n", Median(steps) * 1e3);
        std::printf("  the same refresh (peer)       %7.2f ms\n", Median(peers) * 1e3);
    } else {
        std::printf("  back, rebuilt and painted     %7.2f ms  (goal at most 30 ms)\n", Median(steps) * 1e3);
    }
    window.Close();
    return 0;
}

// The 60 groups' tab, rebuilt on a working thread while the window's messages are served one by one.
// The longest stretch the thread goes without serving its queue while the work runs: another thread
// posts to a window of this one every fifth of a millisecond, and each message served notes the time.
class PumpGapProbe {
public:
    PumpGapProbe()
    {
        static const bool registered = [] {
            WNDCLASS description;
            description.lpfnWndProc = &Procedure;
            description.lpszClassName = kClass;
            return RegisterClass(&description) != 0;
        }();
        if (registered)
            m_window = CreateWindowEx(0, kClass, L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    }
    ~PumpGapProbe()
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    PumpGapProbe(const PumpGapProbe&) = delete;
    PumpGapProbe& operator=(const PumpGapProbe&) = delete;

    double Longest(const std::function<void()>& work)
    {
        if (m_window == nullptr)
            return -1;
        s_last = Clock::now();
        s_longest = 0;
        std::atomic<bool> running{true};
        std::thread poster([this, &running] {
            while (running) {
                ::PostMessage(m_window, WM_NULL, 0, 0);
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
        work();
        Note();
        const double longest = s_longest;
        running = false;
        poster.join();
        DrainMessages();
        return longest;
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr wchar_t kClass[] = L"VantorViewBenchPumpProbe";

    static void Note()
    {
        const Clock::time_point now = Clock::now();
        s_longest = std::max(s_longest, std::chrono::duration<double>(now - s_last).count());
        s_last = now;
    }
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message != WM_NULL)
            return DefWindowProc(window, message, wParam, lParam);
        Note();
        return 0;
    }

    static inline Clock::time_point s_last;
    static inline double s_longest = 0;
    HWND m_window = nullptr;
};

int SchoolTab(CVantorView& view)
{
    CSchedBrowse browse = *view.GetTabBrowse(0);
    browse.m_viewKind = kKindGroup;
    browse.m_objectKind = kKindGroup;
    browse.m_objects.RemoveAll(true);
    for (int index = 0; index < bench::BenchTimetable::kGroups; ++index) {
        if (CObj* const group = view.GetDoc()->GetSchool()->FindObjectById((L"G" + std::to_wstring(index + 1)).c_str()))
            browse.m_objects.Add(CDataObj(group));
    }
    BrowseOwnLayout(browse, true) = kSchoolLayout;
    view.GoToBrowse(browse, false, nullptr, false);
    ViewWindow::Paint(view);
    CGridCells* const grid = view.m_gridView.GetGrid();
    if (grid == nullptr || grid->IsBodyEmpty()) {
        std::fprintf(stderr, "the groups' tab shows no lessons\n");
        return 1;
    }
    CListThreads& jobs = view.GetThreadList(CVantorView::kGridJobList);
    const auto queued = [&jobs] {
        CUtilThreadSafeLock guard(jobs);
        return jobs.GetCount();
    };
    const auto start = std::chrono::steady_clock::now();
    const auto since = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const CGridTextCell* const corner = grid->GetCell(0, 0, false);
    view.UpdateGrid(*view.GetTabBrowse(0), CGridJob::kAllSteps, true, nullptr, nullptr);
    double headers = -1;
    double longest = 0;
    while (queued() > 0) {
        // The job's steps are sent: the peek itself runs them.
        longest = std::max(longest, SecondsOf([&] {
            MSG message;
            if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::TranslateMessage(&message);
                ::DispatchMessage(&message);
            }
        }));
        // The rebuild replaces the header cells.
        if (headers < 0 && grid->GetCell(0, 0, false) != corner) {
            ViewWindow::Paint(view);
            headers = since();
        }
    }
    ViewWindow::Paint(view);
    const double composed = since();
    const double atOnce = SecondsOf([&] {
        view.UpdateGrid(*view.GetTabBrowse(0), CGridJob::kAllSteps, false, nullptr, nullptr);
        ViewWindow::Paint(view);
    });
    std::printf("the tab of %d groups (%d x %d positions) refreshed on a working thread:\n", browse.m_objects.GetCount(),
                grid->GetRowCount(), grid->GetColCount());
    std::printf("  headers painted               %7.1f ms  (goal within 100 ms)\n", headers * 1e3);
    std::printf("  every position composed       %7.1f ms  (goal within 500 ms)\n", composed * 1e3);
    std::printf("  longest message of the job    %7.1f ms  (goal at most 16 ms)\n", longest * 1e3);
    PumpGapProbe probe;
    const double unserved = probe.Longest([&] {
        view.UpdateGrid(*view.GetTabBrowse(0), CGridJob::kAllSteps, false, nullptr, nullptr);
    });
    std::printf("  the same refresh at once      %7.1f ms  (peer)\n", atOnce * 1e3);
    // Before its first pump the job rebuilds the grid whole.
    const double rebuilt = SecondsOf([&] {
        view.UpdateGrid(*view.GetTabBrowse(0), CGridJob::kRebuild, false, nullptr, nullptr);
    });
    std::printf("  its longest stretch unpumped  %7.1f ms  (goal at most 16 ms)\n", unserved * 1e3);
    std::printf("  the rebuild alone             %7.1f ms\n", rebuilt * 1e3);
    return 0;
}

// Steps that move a lesson of a teacher's week by an hour and back, each applied through the journal and painted.
int LessonEdit(CVantorView& view)
{
    // The first teacher's week.
    CSchedBrowse week = *view.GetTabBrowse(0);
    week.m_viewKind = kKindTeacher;
    week.m_objectKind = kKindTeacher;
    week.m_objects.RemoveAll(true);
    if (CObj* const teacher = view.GetDoc()->GetSchool()->FindObjectById(L"T1"))
        week.m_objects.Add(CDataObj(teacher));
    view.GoToBrowse(week, false, nullptr, false);
    ViewWindow::Paint(view);
    CGridCells* const grid = view.m_gridView.GetGrid();
    const CSchedBrowse& browse = *view.GetTabBrowse(0);
    std::unique_ptr<CSchedCell> lesson;
    for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount() && lesson == nullptr; ++row) {
        for (int col = grid->GetFixedColCount(); col < grid->GetColCount() && lesson == nullptr; ++col) {
            const CSchedCellPtr cells = view.GetGridPositionCells(browse, row, col);
            if (!cells.IsEmpty() && !cells.GetFirst()->IsBlocked() && !cells.GetFirst()->m_activity.IsNull())
                lesson = std::make_unique<CSchedCell>(*cells.GetFirst());
        }
    }
    if (lesson == nullptr) {
        std::fprintf(stderr, "the first tab (%d x %d) shows no lesson\n", grid->GetRowCount(), grid->GetColCount());
        return 1;
    }
    CVantorDoc& document = *view.GetDoc();
    CSchedUndo& journal = document.GetUndo();
    // Every step stands, new conflicts or not.
    const test::AnsweringMessageWindow answers(CSchedConflictMessage::kContinueAnswer);
    std::vector<double> steps;
    for (int step = 0; step < kEditSteps; ++step) {
        if (!journal.BeginStep(&browse, L"Move", CSchedUndoDepth().m_updateMask, RECT{}))
            break;
        auto moved = std::make_unique<CSchedCell>(*lesson);
        const int shift = step % 2 == 0 ? kEditShift : -kEditShift;
        moved->m_time = CSchedTime(lesson->m_time.m_obj, lesson->m_time.m_start + shift, lesson->m_time.m_end + shift);
        document.GetSchedules().RemoveCell(*lesson);
        document.GetSchedules().AddCell(*moved);
        steps.push_back(SecondsOf([&] {
            journal.EndStep();
            ViewWindow::Paint(view);
        }));
        lesson = std::move(moved);
    }
    journal.ClearAll();
    std::printf("median over %zu steps that move one lesson of a teacher's week:\n", steps.size());
    std::printf("  step ended and its positions painted  %7.2f ms  (goal within 30 ms)\n", Median(steps) * 1e3);
    return 0;
}

int SchoolOrEdit(bool school, const CString& path)
{
    int result = 1;
    {
        ViewWindow window("vantor-view-bench");
        CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
        if (view == nullptr || view->m_gridView.GetGrid() == nullptr) {
            std::fprintf(stderr, "the timetable did not open into the view\n");
            return 1;
        }
        result = school ? SchoolTab(*view) : LessonEdit(*view);
        window.Close();
    }
    if (school || result != 0)
        return result;
    // The same step without views, on a document of its own.
    bench::BenchDocumentThread thread;
    if (CVantorDoc* const document = thread.Open(path)) {
        document->PrepareSchedules();
        std::printf("  the whole step without views (peer)   %7.2f ms\n", TimeLessonStep(*document) * 1e3);
    }
    thread.Close();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* const mode = argc == 2 ? argv[1] : "";
    const auto is = [mode](const char* name) { return std::strcmp(mode, name) == 0; };
    if (is("open") || is("switch") || is("caption") || is("zoom") || is("history") || is("school") || is("edit") ||
        is("automatic") || is("feasible") || is("drag") || is("drop")) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor-view-bench-open.plorx8";
        const CString path = WindowsPathFromNative(file.string()).c_str();
        bench::DocumentBenchFile written(1);
        if (!written.Write(path)) {
            std::fprintf(stderr, "%s: the timetable file could not be written\n", file.c_str());
            return 1;
        }
        int result = 0;
        if (is("zoom") || is("history"))
            result = ZoomAndHistory(is("zoom"), path, written.Lessons());
        else if (is("school") || is("edit"))
            result = SchoolOrEdit(is("school"), path);
        else if (is("automatic"))
            result = BenchAutomaticMode(path, written.Lessons());
        else if (is("feasible"))
            result = RunFeasibleCellsBench(path);
        else if (is("drag") || is("drop"))
            result = RunDragBench(path, is("drop"));
        else
            result = OpenAndSwitch(is("open") ? Mode::kOpen : is("caption") ? Mode::kCaption : Mode::kSwitch, path,
                                   written.Lessons());
        std::filesystem::remove(file);
        return result;
    }
    if (std::strcmp(mode, "compose") != 0) {
        std::fprintf(stderr, "usage: %s compose|open|switch|caption|zoom|history|school|edit|automatic|feasible|drag|drop\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "vantor-view-bench.plorx8";
    const CString path = WindowsPathFromNative(file.string()).c_str();
    if (!test::WriteTimetableParts(path, L"", {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}})) {
        std::fprintf(stderr, "%s: the timetable file could not be written\n", file.c_str());
        return 1;
    }
    // The sample's own institution outlives the document, whose close takes its look-ups away.
    const bench::BenchTimetable timetable;
    // The document keeps its options as the program's do.
    SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr});
    bench::BenchDocumentThread thread;
    int result = 1;
    if (thread.Open(path) != nullptr) {
        {
            // The view of the document's options, without a window.
            const CVantorView view;
            result = Compose(view, timetable);
        }
        thread.Close();
    } else {
        std::fprintf(stderr, "%s: the timetable file did not open\n", file.c_str());
    }
    SetDocPartFactories({});
    std::filesystem::remove(file);
    return result;
}
