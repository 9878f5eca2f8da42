// The pointer over the sample's week: the handle that arms a drag or the hold, their cursors and the
// drag tip, and the double click's drill-down.

#include "tests/views/TestSampleDrag.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/Timers.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/windows/Window.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace test {
namespace {

// The ids of the popup that the pointer's click opened, read as its loop waits, and Escape to end it.
std::vector<UINT> g_mouseTestMenu;
// The window that gets the Escape. A timer callback has no access to the fixture, so the test must
// set this before it opens the menu.
HWND g_mouseTestTop = nullptr;

// Runs as a timer callback inside the popup's own message loop, at a time when the test body is
// blocked behind its right click. It kills its timer first, so one SetTimer gives one reading.
// With no menu open it returns early and leaves the id list empty, which the test's own checks
// then report.
void VantorViewMouseTestReadMenu(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    const std::vector<OpenMenuLevel> levels = TrackedMenuLevels();
    if (levels.empty())
        return;
    const CMenu& menu = *CMenu::FromHandle(levels.front().menu);
    // GetMenuItemID answers 0 for a separator and (UINT)-1 for an item with a submenu. Both land
    // in the list too, but they match none of the command ids looked for.
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        g_mouseTestMenu.push_back(menu.GetMenuItemID(position));
    // Without the Escape the menu would go on waiting for a choice and the test would not get past
    // its click.
    Tap(g_mouseTestTop, VK_ESCAPE);
}

// The helpers work in two coordinate systems. CellCentre, GetHandleRect and HoverAt use the grid's
// client coordinates, while Click, Press, MoveTo and Release take screen points, so a client point
// passes through ScreenPoint first.
class VantorViewMouseTest : public SampleDragTest {
protected:
    void TearDown() override
    {
        // The balloon goes while the view and its grid still stand, so none is carried over into
        // the next test.
        HideTip();
        SampleDragTest::TearDown();
    }

    // Away from the handle, which a press on the selection's corner would take.
    CPoint CellCentre(const CGridRowCol& cell) const
    {
        // The offset is half of the cell's size: a column 80 wide and a row 40 high give (40, 20).
        return CellPoint(cell, CPoint(m_grid->GetColWidth(cell.m_nCol, false) / 2, m_grid->GetRowHeight(cell.m_nRow, false) / 2));
    }
    // The position alone selected, its handle laid out.
    CRect SelectPosition(const CGridRowCol& cell)
    {
        // The old selection goes first so that the handle read below belongs to the clicked cell
        // alone. The pump handles the click and UpdateWindow paints at once; asking for the
        // rectangle before both could give that of an earlier state.
        m_grid->ClearSelection(false);
        Click(ScreenPoint(CellCentre(cell)));
        PumpUntilIdle();
        m_grid->UpdateWindow();
        return m_grid->GetHandleRect();
    }
    CRect SelectLesson(const LessonCase& lesson) { return SelectPosition(lesson.lesson); }
    CPoint ScreenToGrid(CPoint screen) const
    {
        // The point came by value, so converting it in place leaves the caller's screen point as
        // it was.
        m_grid->ScreenToClient(&screen);
        return screen;
    }
    void HoverAt(CPoint client)
    {
        // Pumping until idle lets the move be handled before the helper returns, so a caller can
        // read the armed flags and the cursor straight away.
        MoveTo(ScreenPoint(client));
        PumpUntilIdle();
    }
    // The cursor shows the picture of the resource.
    static bool CursorShows(WORD id)
    {
        // Pictures and hot spots are compared instead of handles, so two handles made from the
        // same resource count as equal. A handle that Cursor::Find does not know gives false,
        // never a match.
        const auto shown = Cursor::Find(::GetCursor());
        const auto wanted = Cursor::Find(::LoadCursorW(nullptr, MAKEINTRESOURCE(id)));
        return shown != nullptr && wanted != nullptr && std::ranges::equal(shown->Png(), wanted->Png())
            && shown->HotSpot().x == wanted->HotSpot().x && shown->HotSpot().y == wanted->HotSpot().y;
    }
    // The balloon shown, once its short delay has passed; empty without one.
    static CString TipText()
    {
        // Waits at most 20 rounds of 10 ms, about 200 ms, and stops as soon as a tip window
        // exists. A test that expects no tip pays for the full wait, which is what gives a late
        // balloon its chance to show up.
        for (int wait = 0; wait < 20 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            PumpUntilIdle();
        }
        // A missing tip window gives a null pointer here, and dynamic_cast keeps it null, so "no
        // tip" ends as an empty text and not as a failure.
        const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        return tip != nullptr ? tip->Text() : CString();
    }
    // A free position of the week with a lesson in its column: its body cell.
    std::optional<CGridRowCol> FindFree() const
    {
        // The scan starts behind the fixed rows and columns, so a header is never returned. It
        // goes row by row and takes the first match; with none the result is empty and the caller
        // has to assert on it.
        for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount(); ++row) {
            for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount(); ++col) {
                if (m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty() && IsSinglePosition(CGridRowCol(row, col)))
                    return CGridRowCol(row, col);
            }
        }
        return std::nullopt;
    }
    CSchedCellPtr SelectedLessons() const { return m_view->GetSelectionLessons(*m_browse); }
};

// With Alt held a press on the handle or on the lesson only tells the tutorial: its own window, then
// the grid, the side pane being hidden; no drag starts. Each press comes elsewhere than the one before,
// which would make a double click.
TEST_F(VantorViewMouseTest, AnAltClickReportsTheTutorialsCheckPointsAndStartsNoDrag)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    const CRect handle = SelectLesson(*lesson);
    ASSERT_FALSE(handle.IsRectEmpty());
    // Created after the selecting click, so that click is not among the reported check points. It
    // listens until the end of the test.
    const ListeningTutorial tutorial;
    const struct {
        const char* name;
        CPoint at;
    } presses[] = {{"on the handle", handle.CenterPoint()}, {"on the lesson", CellCentre(lesson->lesson)}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        // Cleared for each press, as the count of two below is meant for one press alone.
        g_tutorialCheckPoints.clear();
        // The hover comes before Alt goes down and arms the handle as for an ordinary drag. That
        // m_bDragging stays false afterwards is then the effect of Alt and not of a handle that
        // was never armed.
        HoverAt(press.at);
        // Held as the press comes; a real Alt release would open the menu bar.
        KeyState::OfThread().NoteKey(WM_SYSKEYDOWN, VK_MENU, kKeyAltDown);
        Press(ScreenPoint(press.at));
        PumpUntilIdle();
        EXPECT_FALSE(m_view->m_bDragging);
        Release(ScreenPoint(press.at));
        PumpUntilIdle();
        // Alt is taken back before the first ASSERT, which would leave the test at once and keep
        // the key noted as held in the thread's state.
        KeyState::OfThread().NoteKey(WM_SYSKEYUP, VK_MENU, kKeyReleased | kKeyWasDown);
        // An ASSERT, because the lines below index both entries. The order matters as well: the
        // two share their starting step and differ in the step they lead to.
        ASSERT_EQ(g_tutorialCheckPoints.size(), 2u);
        EXPECT_EQ(g_tutorialCheckPoints[0].fromStep, 60213u);
        EXPECT_EQ(g_tutorialCheckPoints[0].toStep, 60216u);
        EXPECT_EQ(g_tutorialCheckPoints[1].fromStep, 60213u);
        EXPECT_EQ(g_tutorialCheckPoints[1].toStep, 60218u);
        EXPECT_EQ(g_tutorialCheckPoints[1].target, m_grid->GetSafeHwnd());
    }
}

TEST_F(VantorViewMouseTest, APlainClickReportsNothing)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    // Here the listener exists before the selection is made, since the selecting click is itself
    // the plain click under test.
    const ListeningTutorial tutorial;
    SelectLesson(*lesson);
    EXPECT_TRUE(g_tutorialCheckPoints.empty());
}

// The armed area is larger than the handle and not even on all sides: it runs from left + 1 to
// right + 13 and from top - 3 to bottom + 13, both ends included. For a handle with left 100 and
// right 107, x = 101 and x = 120 arm, while 100 and 121 do not.
TEST_F(VantorViewMouseTest, TheHandleArmsTheGridAPixelOrSoAroundItsTab)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    const CRect handle = SelectLesson(*lesson);
    ASSERT_FALSE(handle.IsRectEmpty());
    // Probes to the side keep the centre's y and probes above or below keep its x, so each one
    // tests a single edge.
    const CPoint centre = handle.CenterPoint();
    // Right and bottom are exclusive.
    const struct {
        CPoint point;
        bool arms;
    } cases[] = {
        {centre, true},
        {CPoint(handle.right + 13, centre.y), true},
        {CPoint(handle.right + 14, centre.y), false},
        {CPoint(handle.left, centre.y), false},
        {CPoint(handle.left + 1, centre.y), true},
        {CPoint(centre.x, handle.bottom + 13), true},
        {CPoint(centre.x, handle.bottom + 14), false},
        {CPoint(centre.x, handle.top - 3), true},
        {CPoint(centre.x, handle.top - 4), false},
    };
    for (const auto& probe : cases) {
        SCOPED_TRACE(testing::Message() << "at " << probe.point.x - handle.left << ", " << probe.point.y - handle.top);
        HoverAt(probe.point);
        EXPECT_EQ(m_grid->IsOwnerDragArmed(), probe.arms);
        // The selection holds a lesson, so only the drag may arm; the hold belongs to an empty
        // selection.
        EXPECT_FALSE(m_grid->IsOwnerHoldArmed());
        // The cursor is checked only where the drag is armed. Outside that area the test makes no
        // demand on it.
        if (probe.arms) {
            EXPECT_TRUE(CursorShows(20806));
        }
    }
}

TEST_F(VantorViewMouseTest, ArrivingOnTheHandleShowsTheDragTipOnceAndWithTheButtonDownNothingArms)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    const CRect handle = SelectLesson(*lesson);
    ASSERT_FALSE(handle.IsRectEmpty());
    // A balloon left from the selecting click would otherwise be read as the tip of the hover.
    HideTip();
    // A user can dismiss this tip for good and the profile remembers it, in which case the hover
    // below could not show it.
    if (IsTipDismissed(6186))
        GTEST_SKIP() << "the profile has the drag tip dismissed";

    HoverAt(handle.CenterPoint());
    EXPECT_TRUE(m_grid->IsOwnerDragArmed());
    EXPECT_EQ(TipText(), CString(L"Tip - Hold left mouse button to move the cell or right mouse button to copy the cell."));
    HideTip();
    // One pixel further is still inside the armed area, so this is a move on the handle and not a
    // new arrival.
    HoverAt(handle.CenterPoint() + CPoint(1, 0));
    EXPECT_TRUE(TipText().IsEmpty()) << "still on the handle: no second tip";

    // Both flags are cleared by hand, so a drag found armed below could only come from the move
    // handler. The handler is called directly with MK_LBUTTON, because really pressing the button
    // here would start a drag.
    m_grid->SetOwnerClicks(false, false);
    m_view->OnGridMouseMove(m_grid, MK_LBUTTON, handle.CenterPoint().x, handle.CenterPoint().y);
    EXPECT_FALSE(m_grid->IsOwnerDragArmed());
    EXPECT_TRUE(TipText().IsEmpty());
}

TEST_F(VantorViewMouseTest, ADragShowsTheMoveOrWithCtrlTheCopyCursorOverTheGridAndNoDropOutsideIt)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    const HWND top = m_frame->GetSafeHwnd();
    // Each pass selects the lesson anew and runs a whole drag, from hover to release, so the
    // second does not depend on where the first one ended.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "with Ctrl" : "without");
        // Kept in screen coordinates, as both the press and the short move after it are made from
        // this point; only the hover needs it turned back into a client point.
        const CPoint press = ScreenPoint(SelectLesson(*lesson).CenterPoint());
        HoverAt(ScreenToGrid(press));
        // Ctrl goes down before the press, so the copy cursor is already expected at the press
        // itself and not only after the first move.
        if (copy)
            Key(top, {VK_CONTROL, true});
        Press(press);
        PumpUntilIdle();
        ASSERT_TRUE(m_view->m_bDragging);
        EXPECT_TRUE(CursorShows(copy ? 20800 : 20805));
        // Three pixels keep the pointer over the grid, so the cursor has to stay what it was at
        // the press.
        MoveTo(press + CSize(3, 3));
        PumpUntilIdle();
        EXPECT_TRUE(CursorShows(copy ? 20800 : 20805));
        // Over the caption strip, which takes no drop; the release comes with the move, as the grid
        // scrolls toward the pointer until the button comes up.
        CRect caption;
        m_view->m_caption.GetWindowRect(&caption);
        MoveTo(caption.CenterPoint());
        Release(caption.CenterPoint());
        PumpUntilIdle();
        // Comparing handles is enough here: IDC_NO is a shared system cursor, and LoadCursorW
        // returns the same handle for it each time.
        EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_NO));
        // Ctrl comes up only after the drag has ended, so the release is still handled as that of
        // a copy.
        if (copy)
            Key(top, {VK_CONTROL, false});
        DrainMessages();
        EXPECT_FALSE(m_view->m_bDragging);
        // A drag released where nothing can be dropped must leave no step to undo, in either mode.
        EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
    }
}

TEST_F(VantorViewMouseTest, ABlockedSelectionArmsWithoutTheTip)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    SelectPosition(lesson->free);
    // Runs the block command on the free position. The undo title checked below shows that it
    // really took effect before the hover is judged.
    m_view->SendMessage(WM_COMMAND, 3928, 0);
    DrainMessages();
    m_grid->UpdateWindow();
    ASSERT_EQ(m_view->GetDoc()->GetUndo().GetUndoTitle(), CString(L"Block"));
    // The selection is set by code as a range of one cell, with the same row and column at both
    // ends. No click is involved, so the pointer has not yet come to the handle.
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(lesson->free.m_nRow, lesson->free.m_nCol, lesson->free.m_nRow,
                                                        lesson->free.m_nCol, true)),
                         true, 0, nullptr);
    m_grid->UpdateWindow();
    const CRect handle = m_grid->GetHandleRect();
    const CSchedCellPtr blocked = SelectedLessons();
    ASSERT_FALSE(blocked.IsEmpty());
    ASSERT_TRUE(blocked.IsBlocked());
    // Any earlier balloon is removed, so the empty text below speaks for this hover alone.
    HideTip();
    HoverAt(handle.CenterPoint());
    EXPECT_TRUE(m_grid->IsOwnerDragArmed());
    EXPECT_TRUE(TipText().IsEmpty());
}

// On a position without lessons the same handle arms the hold in place of the drag. The press then
// sets m_bHolding and swaps the cursor, and the release must undo both the flag and the mouse
// capture.
TEST_F(VantorViewMouseTest, AnEmptySelectionArmsTheHoldWhoseCursorsFollowTheButton)
{
    const std::optional<CGridRowCol> free = FindFree();
    ASSERT_TRUE(free.has_value());
    const CRect handle = SelectPosition(*free);
    ASSERT_FALSE(handle.IsRectEmpty());

    HoverAt(handle.CenterPoint());
    EXPECT_TRUE(m_grid->IsOwnerHoldArmed());
    EXPECT_FALSE(m_grid->IsOwnerDragArmed());
    EXPECT_TRUE(CursorShows(20975));

    const CPoint press = ScreenPoint(handle.CenterPoint());
    Press(press);
    PumpUntilIdle();
    EXPECT_TRUE(m_view->m_bHolding);
    EXPECT_FALSE(m_view->m_bDragging);
    EXPECT_TRUE(CursorShows(20976));
    Release(press);
    PumpUntilIdle();
    EXPECT_FALSE(m_view->m_bHolding);
    // A capture left on the view would go on sending it the mouse input meant for other windows.
    EXPECT_NE(::GetCapture(), m_view->m_hWnd);
}

TEST_F(VantorViewMouseTest, DoubleClickingALessonSelectsEveryLessonOfItsActivityAndCtrlKeepsTheEarlierOnes)
{
    // A lesson whose activity has another lesson in the week, and a lesson of another activity.
    std::optional<CGridRowCol> at;
    std::optional<CGridRowCol> other;
    CDataObj activity;
    int lessons = 0;
    // Both loops also stop on !at, so the first suitable lesson ends the search with activity and
    // lessons still describing it.
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !at; ++row) {
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !at; ++col) {
            const CSchedCellPtr cells = m_view->GetGridPositionCells(*m_browse, row, col);
            // A position with several lessons would not tell which activity the double click
            // means, so only a single lesson qualifies.
            if (!cells.IsSingle() || !IsSinglePosition(CGridRowCol(row, col)))
                continue;
            const CDataObj candidate = cells.GetFirst()->m_activity;
            int count = 0;
            for (int r = m_grid->GetFixedRowCount(); r < m_grid->GetRowCount(); ++r) {
                // Counts positions, not lessons: a position adds 1 if the activity is among its
                // lessons, however many others share it. An activity alone in one cell and beside
                // another in a second gives 2, which is enough.
                for (int c = m_grid->GetFixedColCount(); c < m_grid->GetColCount(); ++c)
                    count += m_view->GetGridPositionCells(*m_browse, r, c).SelectByObject(candidate).IsEmpty() ? 0 : 1;
            }
            if (count >= 2) {
                at = CGridRowCol(row, col);
                activity = candidate;
                lessons = count;
            }
        }
    }
    ASSERT_TRUE(at.has_value()) << "the sample's week has an activity with two lessons";
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !other; ++row) {
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !other; ++col) {
            const CSchedCellPtr cells = m_view->GetGridPositionCells(*m_browse, row, col);
            // The position must hold one lesson of a different activity. If it also held the
            // searched one, its block would pass onlyActivity and the last check would prove
            // nothing.
            if (cells.IsSingle() && !cells.GetFirst()->m_activity.IsSame(activity))
                other = CGridRowCol(row, col);
        }
    }
    ASSERT_TRUE(other.has_value());
    // Every selected block shows the activity (beside others that share its block).
    const auto onlyActivity = [&]() {
        const CGridCellRanges& selection = m_grid->GetSelection();
        for (POSITION position = selection.GetHeadPosition(); position != nullptr;) {
            if (m_view->GetRangeLessons(*m_browse, selection.GetNext(position)).SelectByObject(activity).IsEmpty())
                return false;
        }
        // The loop accepts an empty selection without looking at anything, so that case has to be
        // turned into false here.
        return !selection.IsEmpty();
    };

    DoubleClick(ScreenPoint(CellCentre(*at)));
    PumpUntilIdle();
    EXPECT_TRUE(onlyActivity());
    EXPECT_GE(m_grid->GetSelection().GetCount(), lessons);

    // A click without Ctrl replaces the selection, which leaves the other activity's lesson as the
    // one that the Ctrl step must keep.
    Click(ScreenPoint(CellCentre(*other)));
    PumpUntilIdle();
    // With Ctrl the grid takes a double click as a click of its own: the owner's answer is asked
    // directly, at the pointer.
    Key(m_frame->GetSafeHwnd(), {VK_CONTROL, true});
    PumpUntilIdle();
    // OnCellDblClick gets only the grid and no cell, so the pointer has to rest on the lesson
    // before the call.
    MoveTo(ScreenPoint(CellCentre(*at)));
    PumpUntilIdle();
    m_view->OnCellDblClick(m_grid);
    PumpUntilIdle();
    Key(m_frame->GetSafeHwnd(), {VK_CONTROL, false});
    PumpUntilIdle();
    EXPECT_FALSE(onlyActivity()) << "the earlier lesson stays selected";
    // Together with the check above this shows an addition: the earlier lesson is still there and
    // the activity's lessons have joined it.
    EXPECT_FALSE(SelectedLessons().SelectByObject(activity).IsEmpty());
}

TEST_F(VantorViewMouseTest, DoubleClickingADayHeaderShowsThatDayAndAgainTheWeek)
{
    // Remembered for the way back. With a single day in the filter, the narrowing to one day could
    // not be told from no change.
    const int days = m_browse->m_filter.m_days.GetCount();
    ASSERT_GT(days, 1);
    // The first day's header, the top row over the first body column.
    std::optional<CGridRowCol> header;
    for (int row = 0; row < m_grid->GetFixedRowCount() && !header; ++row) {
        const CGridTextCell* const text = m_grid->GetCell(row, m_grid->GetFixedColCount(), false);
        // The day's header is the cell with flag 4 set and flag 16 clear. The teacher test further
        // down looks for the opposite pair.
        if (text != nullptr && (text->m_nFlags & 4) != 0 && (text->m_nFlags & 16) == 0)
            header = CGridRowCol(row, m_grid->GetFixedColCount());
    }
    ASSERT_TRUE(header.has_value());
    // Read before the double click, since afterwards the same row and column may belong to a
    // different layout.
    const CDataObj day = m_view->GetCellDay(m_grid, header->m_nRow, header->m_nCol);
    const int history = m_browse->GetHistoryCount();

    DoubleClick(ScreenPoint(CellPoint(*header, CPoint(6, 4))));
    PumpUntilIdle();
    // The browse is fetched again from the tab, so the check looks at what the tab shows now and
    // not at an object held from before.
    CSchedBrowse* const shown = m_view->GetTabBrowse(0);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->m_filter.m_days.GetCount(), 1);
    EXPECT_TRUE(shown->m_filter.m_days.GetAt(0).IsSame(day));
    EXPECT_GT(shown->GetHistoryCount(), history) << "a step of the tab's history";

    // The grid is fetched and painted again for the same reason, and the header is searched anew
    // because one day can be laid out differently from a week.
    m_grid = m_view->m_gridView.GetGrid();
    m_grid->UpdateWindow();
    std::optional<CGridRowCol> again;
    for (int row = 0; row < m_grid->GetFixedRowCount() && !again; ++row) {
        const CGridTextCell* const text = m_grid->GetCell(row, m_grid->GetFixedColCount(), false);
        if (text != nullptr && (text->m_nFlags & 4) != 0 && (text->m_nFlags & 16) == 0)
            again = CGridRowCol(row, m_grid->GetFixedColCount());
    }
    ASSERT_TRUE(again.has_value());
    DoubleClick(ScreenPoint(CellPoint(*again, CPoint(6, 4))));
    PumpUntilIdle();
    EXPECT_EQ(m_view->GetTabBrowse(0)->m_filter.m_days.GetCount(), days);
}

TEST_F(VantorViewMouseTest, DoubleClickingTheOnlyTeachersHeaderShowsAllTeachersAndThenThatOneAgain)
{
    const CDataObjs teachers = Teachers();
    ASSERT_GT(teachers.GetCount(), 1);
    const CDataObj teacher = teachers.GetAt(0);
    ShowTimetableOf(kKindTeacher, CDataObjs(teacher));
    // A header block over (beside) a body line that shows the object alone.
    const auto headerOf = [this](const CDataObj& object) -> std::optional<CGridRowCol> {
        const int rows = m_grid->GetFixedRowCount();
        const int cols = m_grid->GetFixedColCount();
        for (int row = 0; row < m_grid->GetRowCount(); ++row) {
            for (int col = 0; col < m_grid->GetColCount(); ++col) {
                const CGridTextCell* const text = m_grid->GetCell(row, col, false);
                // The comparison skips the corner, where both sides are true, and the body, where
                // both are false. With 2 fixed rows and 1 fixed column, (0, 0) and (3, 4) are
                // skipped while (0, 3) and (3, 0) are looked at.
                if ((row < rows) == (col < cols) || text == nullptr || (text->m_nFlags & 16) == 0
                    || (text->m_nFlags & 4) != 0)
                    continue;
                // The objects are read from the body line the header belongs to: the first body
                // row for a header on top, the first body column for one at the side. A line that
                // shows several objects does not count.
                const CDataObjs line = row < rows ? m_view->GetCellObjects(m_grid, rows, col)
                                                  : m_view->GetCellObjects(m_grid, row, cols);
                if (line.GetCount() == 1 && line.GetAt(0).IsSame(object))
                    return CGridRowCol(row, col);
            }
        }
        return std::nullopt;
    };
    std::optional<CGridRowCol> header = headerOf(teacher);
    ASSERT_TRUE(header.has_value());
    DoubleClick(ScreenPoint(CellCentre(*header)));
    PumpUntilIdle();
    DrainMessages();
    // After the double click the browse and the grid are taken from the view again, as the old
    // pointers may no longer be the ones shown.
    m_browse = m_view->GetActiveBrowse();
    m_grid = m_view->m_gridView.GetGrid();
    ASSERT_NE(m_browse, nullptr);
    EXPECT_EQ(m_browse->m_objects.GetCount(), teachers.GetCount());
    // With all teachers merged into one line, no line would show this teacher alone and headerOf
    // would find nothing.
    ASSERT_FALSE(m_view->GetDefaultMerge(*m_browse)) << "the sample's teachers show a line each";
    m_grid->UpdateWindow();
    // Searched by object and not by position, since the teacher's line may stand elsewhere among
    // all the teachers.
    header = headerOf(teacher);
    ASSERT_TRUE(header.has_value());
    DoubleClick(ScreenPoint(CellCentre(*header)));
    PumpUntilIdle();
    DrainMessages();
    ASSERT_EQ(m_view->GetActiveBrowse()->m_objects.GetCount(), 1);
    EXPECT_TRUE(m_view->GetActiveBrowse()->m_objects.GetAt(0).IsSame(teacher));
}

TEST_F(VantorViewMouseTest, TheSelectionsObjectsOfAKindAreEachOnceAndASetMemberStandsForItsSet)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    SelectLesson(*lesson);
    const CSchedCellPtr selected = SelectedLessons();
    ASSERT_FALSE(selected.IsEmpty());
    const CDataObjs teachers = m_view->GetSelectionObjectsOfKind(*m_browse, kKindTeacher);
    EXPECT_TRUE(teachers.MatchObjects(selected.GetObjects(kKindTeacher), false));

    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value());
    m_grid->ClearSelection(false);
    Click(ScreenPoint(CellPoint(pair->at, CPoint(6, 6))));
    PumpUntilIdle();
    const CDataObjs activities = m_view->GetSelectionObjectsOfKind(*m_browse, kKindActivity);
    // Find gives an index, or a negative number when the object is absent, so 0 already means
    // found.
    EXPECT_GE(activities.Find(pair->own->GetParent()), 0) << "the set";
    EXPECT_LT(activities.Find(CDataObj(pair->own)), 0) << "not the member";
}

TEST_F(VantorViewMouseTest, ARightClickShowsTheEditMenuWithoutTheWholeTimetableCommands)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    g_mouseTestTop = m_frame->GetSafeHwnd();
    // The order counts: the list is emptied, the timer is set, and only then comes the click,
    // because the menu's loop holds up the test until the callback ends it.
    const auto menuOfClick = [&] {
        g_mouseTestMenu.clear();
        ::SetTimer(nullptr, 0, 0, &VantorViewMouseTestReadMenu);
        Click(ScreenPoint(CellCentre(lesson->lesson)), MouseButton::Right);
        PumpUntilIdle();
        // Returned as a copy, since the next call empties the global list.
        return g_mouseTestMenu;
    };
    const auto has = [](const std::vector<UINT>& items, UINT id) { return std::ranges::find(items, id) != items.end(); };

    const std::vector<UINT> items = menuOfClick();
    ASSERT_FALSE(items.empty());
    for (const UINT kept : {3922u, 3924u, 3925u, 3926u, 3927u, 3928u, 5382u})
        EXPECT_TRUE(has(items, kept)) << kept;
    for (const UINT removed : {5336u, 5431u, 3932u, 5419u})
        EXPECT_FALSE(has(items, removed)) << removed;

    // Only the flag is set; the window itself does not change to full screen. It is put back right
    // after the click and before the checks, so teardown finds the view as it was.
    m_view->m_bFullScreen = true;
    const std::vector<UINT> fullScreen = menuOfClick();
    m_view->m_bFullScreen = false;
    EXPECT_TRUE(has(fullScreen, 5419u)) << "Combinations in the full screen";
    EXPECT_FALSE(has(fullScreen, 5336u));
}

class ReadOnlyViewMouseTest : public VantorViewMouseTest {
protected:
    // Set in the constructor because GoogleTest runs SetUp after it, so the flag already stands
    // when the fixture starts to prepare the document.
    ReadOnlyViewMouseTest() { m_readOnly = true; }
};

TEST_F(ReadOnlyViewMouseTest, AReadOnlyDocumentArmsNothing)
{
    const std::optional<LessonCase> lesson = FindCase();
    ASSERT_TRUE(lesson.has_value());
    const CRect handle = SelectLesson(*lesson);
    // A read-only document still shows the handle. That makes the two checks below meaningful,
    // since the hover really lands on a handle.
    ASSERT_FALSE(handle.IsRectEmpty());
    HoverAt(handle.CenterPoint());
    EXPECT_FALSE(m_grid->IsOwnerDragArmed());
    EXPECT_FALSE(m_grid->IsOwnerHoldArmed());
}

}  // namespace
}  // namespace test
