/*
 * Drives a real view window with mouse messages and times how it follows a dragged lesson, or how
 * soon the grid is repainted after a drop. CDragBench holds the state: Show fills the tab and
 * picks the lesson, the free position and the target points, and has to succeed before Drag or
 * Drops, which use them unchecked. Both start through Press, then steer the pointer with MoveTo
 * and ReleaseAt, which turn grid points into view points. RunDragBench runs this for two tabs and
 * prints the figures in milliseconds. In drop mode it also times the step on a document without
 * views.
 */
#include "tools/view/ViewDragBench.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tools/BenchSeconds.h"
#include "tools/BenchViewWindow.h"
#include "tools/document/DocumentStepBench.h"
#include "tools/timetable/BenchDocumentThread.h"
#include "tools/timetable/BenchTimetable.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorView.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// With 500 samples the 99th percentile is the sorted value at index 495, so four slower moves may
// lie above the printed figure.
constexpr int kMoves = 500;
constexpr int kDrops = 10;
// The groups' tab lays its groups and days down the rows.
constexpr int kSchoolLayout = 2;

// The values are taken by copy, so sorting leaves the caller's order alone. The index is cut to a
// whole number and held to the last element: 10 values with share 0.5 give index 5, the sixth
// smallest. An empty list gives 0.
double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[std::min(values.size() - 1, static_cast<std::size_t>(values.size() * share))];
}

class CDragBench {
public:
    explicit CDragBench(CVantorView& view) : m_view(view) {}

    // The tab shows the objects, painted, with its first lesson and a free position; false without.
    bool Show(int kind, const std::vector<std::wstring>& ids)
    {
        // A working copy of the tab's browse is altered and then handed to GoToBrowse as one
        // change.
        CSchedBrowse browse = *m_view.GetTabBrowse(0);
        browse.m_viewKind = kind;
        browse.m_objectKind = kind;
        browse.m_objects.RemoveAll(true);
        for (const std::wstring& id : ids) {
            // An id the school does not know is passed over, so the tab may show fewer objects
            // than ids were given.
            if (CObj* const object = m_view.GetDoc()->GetSchool()->FindObjectById(id.c_str()))
                browse.m_objects.Add(CDataObj(object));
        }
        BrowseOwnLayout(browse, true) = kSchoolLayout;
        m_view.GoToBrowse(browse, false, nullptr, false);
        m_view.WaitForPendingJobs();
        bench::ViewWindow::Paint(m_view);
        m_grid = m_view.m_gridView.GetGrid();
        // The same bench serves one tab after another, and points found in the previous tab would
        // not fit this one's cells.
        m_lesson.reset();
        m_free.reset();
        m_positions.clear();
        CRect client;
        m_grid->GetClientRect(&client);
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                // The point lies 4 pixels inside the cell's top left corner. It counts only if the
                // point 40 pixels further right and down is still in the client area, which leaves
                // out cells cut off at the right or lower edge.
                const CPoint at(m_grid->GetColLeft(col) + 4, m_grid->GetRowTop(row) + 4);
                if (!client.PtInRect(at + CSize(40, 40)))
                    continue;
                m_positions.push_back(at);
                const CSchedCellPtr cells = m_view.GetGridPositionCells(Filled(), row, col);
                // The first match wins for both points. The lesson has to be alone in its position
                // and not blocked; the free position holds no cells at all.
                if (!m_lesson && cells.IsSingle() && !cells.GetFirst()->IsBlocked())
                    m_lesson = at;
                else if (!m_free && cells.IsEmpty())
                    m_free = at;
            }
        }
        return m_lesson && m_free;
    }

    // The lesson's handle pressed: the drag begun as the grid's owner click begins it.
    bool Press()
    {
        // The click selects the lesson, and only after the paint is the handle's rectangle read.
        // The pointer then moves onto the handle before the button goes down there.
        m_grid->ClearSelection(false);
        m_grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m_lesson->x, m_lesson->y));
        m_grid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(m_lesson->x, m_lesson->y));
        bench::ViewWindow::Paint(m_view);
        const CPoint handle = m_grid->GetHandleRect().CenterPoint();
        m_grid->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(handle.x, handle.y));
        m_grid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(handle.x, handle.y));
        // Remembered even if no drag began; the result tells the caller whether one did.
        m_pressed = handle;
        return m_view.m_bDragging;
    }
    // The pointer at the grid's point, as the captured view gets it.
    void MoveTo(CPoint grid)
    {
        // The grid and the view have client areas of their own, so the point goes through screen
        // coordinates.
        CPoint view = grid;
        m_grid->ClientToScreen(&view);
        m_view.ScreenToClient(&view);
        m_view.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(view.x, view.y));
        bench::ViewWindow::Paint(m_view);
        // What the message loop does between two moves: the feasible cells' results are served.
        bench::DrainMessages();
    }
    void ReleaseAt(CPoint grid)
    {
        CPoint view = grid;
        m_grid->ClientToScreen(&view);
        m_view.ScreenToClient(&view);
        m_view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(view.x, view.y));
    }
    // Where the pointer takes the lesson to the position.
    CPoint Towards(CPoint position) const { return m_pressed + (position - *m_lesson); }

    // Seconds of each move over a new position, and of a plain repaint of the grid.
    void Drag(std::vector<double>& moves, std::vector<double>& repaints)
    {
        // Without a drag both lists stay empty, and the caller prints 0 moves and zero times.
        if (!Press())
            return;
        for (int i = 0; i < kMoves; ++i) {
            // The targets are walked in turn and start over at the end: with 120 positions, move
            // 120 goes to the first again. The list holds at least the lesson's and the free
            // position once Show has returned true, so the remainder is defined and neighbouring
            // moves differ in target.
            const CPoint target = Towards(m_positions[static_cast<std::size_t>(i) % m_positions.size()]);
            moves.push_back(SecondsOf([&] { MoveTo(target); }));
            // Repainting directly after the move gives a peer figure for the same cells in the
            // same state of the drag.
            repaints.push_back(SecondsOf([&] {
                m_grid->Invalidate();
                bench::ViewWindow::Paint(m_view);
            }));
        }
        // Back where it began: nothing changes.
        ReleaseAt(m_pressed);
        m_view.EndFeasibleCells(Filled());
    }

    // Seconds from the release on the free position to the grid repainted, each drop undone after.
    std::vector<double> Drops()
    {
        // Every drop stands, new conflicts or not.
        const test::AnsweringMessageWindow answers(CSchedConflictMessage::kContinueAnswer);
        std::vector<double> times;
        // Each round needs a new press, because the release ended the drag before. A press that
        // starts no drag ends the loop, leaving fewer times than kDrops.
        for (int i = 0; i < kDrops && Press(); ++i) {
            // The way to the free position lies outside the timing, which begins at the release.
            MoveTo(Towards(*m_free));
            times.push_back(SecondsOf([&] {
                ReleaseAt(Towards(*m_free));
                m_view.WaitForPendingJobs();
                bench::ViewWindow::Paint(m_view);
            }));
            // Undoing puts the lesson back, so that m_lesson and m_free are right for the next
            // press.
            m_view.OnUndo();
            m_view.WaitForPendingJobs();
        }
        m_view.GetDoc()->GetUndo().ClearAll();
        return times;
    }

private:
    // Valid only after Show, which sets m_grid.
    const CSchedBrowse& Filled() const { return *m_grid->m_pOwnBrowse; }

    CVantorView& m_view;
    CGridCells* m_grid = nullptr;
    std::optional<CPoint> m_lesson;
    std::optional<CPoint> m_free;
    // Grid point where the handle was pressed. Towards shifts it by the way from the lesson to the
    // target: pressed at (110, 60), lesson at (54, 54) and target at (254, 154) give (310, 160).
    CPoint m_pressed;
    std::vector<CPoint> m_positions;
};

// Numbers start at 1: prefix T and count 3 give T1, T2 and T3.
std::vector<std::wstring> Ids(const wchar_t* prefix, int count)
{
    std::vector<std::wstring> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(prefix + std::to_wstring(i));
    return ids;
}

}  // namespace

int RunDragBench(const CString& path, bool drop)
{
    {
        // The window lives in this inner block, so it is gone before the document thread below
        // opens the same path.
        bench::ViewWindow window("vantor-view-bench");
        CVantorView* const view = window.IsMade() ? window.Open(path) : nullptr;
        if (view == nullptr || view->m_gridView.GetGrid() == nullptr) {
            std::fprintf(stderr, "the timetable did not open into the view\n");
            return 1;
        }
        CDragBench bench(*view);
        const struct {
            const char* name;
            int kind;
            std::vector<std::wstring> ids;
        } tabs[] = {{"a teacher's week", kKindTeacher, Ids(L"T", 1)},
                    {"the tab of the groups", kKindGroup, Ids(L"G", bench::BenchTimetable::kGroups)}};
        for (const auto& tab : tabs) {
            if (!bench.Show(tab.kind, tab.ids)) {
                std::fprintf(stderr, "%s shows no lesson with a free position\n", tab.name);
                return 1;
            }
            if (drop) {
                const std::vector<double> drops = bench.Drops();
                std::printf("%s, median of %zu drops:\n", tab.name, drops.size());
                std::printf("  release to the grid repainted  %7.2f ms  (goal at most 40 ms)\n", Percentile(drops, 0.5) * 1e3);
                continue;
            }
            std::vector<double> moves;
            std::vector<double> repaints;
            bench.Drag(moves, repaints);
            std::printf("%s, %zu moves with the feasible cells computed beside them:\n", tab.name, moves.size());
            std::printf("  a move handled and painted, 99th percentile  %7.2f ms  (goal within 16.7 ms)\n",
                        Percentile(moves, 0.99) * 1e3);
            std::printf("  the median move                              %7.2f ms\n", Percentile(moves, 0.5) * 1e3);
            std::printf("  a plain repaint, 99th percentile (peer)      %7.2f ms\n", Percentile(repaints, 0.99) * 1e3);
        }
        window.Close();
    }
    if (!drop)
        return 0;
    // The same step without views, on a document of its own.
    bench::BenchDocumentThread thread;
    // If the document does not open here, only the peer line is left out; the result is still 0.
    if (CVantorDoc* const document = thread.Open(path)) {
        // Done before the clock starts, so that preparing the schedules is not counted in the
        // step.
        document->PrepareSchedules();
        std::printf("the whole step without views (peer)  %7.2f ms\n", TimeLessonStep(*document) * 1e3);
    }
    thread.Close();
    return 0;
}
