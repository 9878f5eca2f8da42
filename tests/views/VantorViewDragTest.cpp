/*
 * Plays mouse and keyboard input against a timetable view and checks each result on two sides: the
 * document, through its lessons and the undo journal, and the grid, through what it shows. Most
 * tests start from a LessonCase, which joins a lesson's position, a free position to drop on and
 * the lesson's cell as it was before the drag. One fixture serves drags within the grid, and a
 * second derives from it and lays a small drop window over the grid's corner. Input is pumped
 * until idle before results are read, because the drag runs on the thread's messages. The
 * auto-scroll tests check the pause table by itself and then the scrolling on a clock that
 * advances as it is read.
 */
#include "tests/views/TestSampleDrag.h"
#include "tests/views/TestStandInSidePane.h"

#include "document/SchedUndo.h"
#include "grid/cell/GridInnerTextCell.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/images/ImageListDrag.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "vocabulary/ProgramLanguage.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"

#include "model/Objs.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/PostMessage.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace test {
namespace {

// The message window lives as long as the fixture and answers with continue. A test that needs
// another answer, or wants to count the messages, sets up a second window in its own scope.
class VantorViewDragTest : public SampleDragTest {
protected:
    // The lesson's copy that the grid shows, which a drag takes.
    CSchedCell* ShownLesson(const LessonCase& drag) const
    {
        // Null when the position has no cell or the cell has no inner cells, so callers assert the
        // result first. It is a pointer into the grid's cell, not a copy: a flag set through it is
        // what the next drag from this position finds.
        CGridTextCell* const cell = m_grid->GetCell(drag.lesson.m_nRow, drag.lesson.m_nCol, false);
        return cell != nullptr && !cell->m_innerCells.IsEmpty() ? cell->m_innerCells.GetHead().m_cells.GetFirst()
                                                                : nullptr;
    }

    // With Ctrl held, dragged to the free position.
    void CopyLesson(const LessonCase& drag)
    {
        const HWND top = m_frame->GetSafeHwnd();
        // Ctrl goes down before the press and comes up after the drop, with the queue emptied
        // after both, so the whole drag runs with the key held and a later one starts without it.
        Key(top, {VK_CONTROL, true});
        PumpUntilIdle();
        DragLesson(drag);
        Key(top, {VK_CONTROL, false});
        PumpUntilIdle();
    }

    // A move that makes conflicts keeps them.
    AnsweringMessageWindow m_messages{CSchedConflictMessage::kContinueAnswer};
};

TEST_F(VantorViewDragTest, ALessonDraggedToAFreePeriodMovesThereInOneStepThatUndoTakesBack)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    // Both times are taken before the drag, since the checks after the drop and after Undo compare
    // against the same two.
    const CSchedTime before = drag->cell.m_time;
    const CSchedTime after = TimeOf(drag->free);
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    DragLesson(*drag);
    EXPECT_FALSE(m_view->m_bDragging);
    // Fatal on failure, because without exactly one new step the Undo below would take back
    // something else and the remaining checks would say nothing about the drag.
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(HasLessonAt(drag->cell, after));
    EXPECT_FALSE(HasLessonAt(drag->cell, before));
    EXPECT_TRUE(GridShowsActivity(drag->free, drag->cell.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->lesson, drag->cell.m_activity));

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(HasLessonAt(drag->cell, before));
    EXPECT_FALSE(HasLessonAt(drag->cell, after));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
    EXPECT_FALSE(GridShowsActivity(drag->free, drag->cell.m_activity));
}

TEST_F(VantorViewDragTest, TheDroppedLessonIsSelectedWhereItWentAndAgainWhereUndoPutsIt)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    // True for a selection of exactly one range that begins at the given position; where the range
    // ends is not compared.
    auto selectedAt = [this](const CGridRowCol& cell) {
        const CGridCellRanges& selection = m_grid->GetSelection();
        return selection.GetCount() == 1 && selection.GetHead().GetFirstRow() == cell.m_nRow &&
               selection.GetHead().GetFirstCol() == cell.m_nCol;
    };
    DragLesson(*drag);
    EXPECT_TRUE(selectedAt(drag->free));
    TypeUndo();
    // Undo has to restore the selection as well as the lesson: it returns to the position the drag
    // started from.
    EXPECT_TRUE(selectedAt(drag->lesson));
}

// The partner of a Simultaneously set is not shown in its partner's teacher's timetable, yet moves
// along in the same step.
TEST_F(VantorViewDragTest, ADraggedSetMemberTakesItsPartnersLessonAlongInTheSameStep)
{
    const std::optional<Pair> pair = ShowPairMember();
    ASSERT_TRUE(pair.has_value()) << "a language lesson in its teacher's timetable without its partner";
    const CGridRowCol at = pair->at;
    const CSchedTime before = TimeOf(at);
    // The same period of another day, free for the teacher.
    std::optional<CGridRowCol> free;
    // Both loops stop at the first match. A candidate must have a time, lie on another day than
    // the lesson, start and end exactly as it does, and hold no lessons: a lesson in Monday's
    // third period can go to the third period of another day, but not to Monday's fourth.
    for (int row = m_grid->GetFixedRowCount(); !free && row < m_grid->GetRowCount(); ++row) {
        for (int col = m_grid->GetFixedColCount(); !free && col < m_grid->GetColCount(); ++col) {
            CSchedTime time;
            if (m_view->GetCellTime(m_grid, row, col, time) && !time.m_obj.IsSame(before.m_obj)
                && time.m_start == before.m_start && time.m_end == before.m_end
                && m_view->GetGridPositionCells(*m_browse, row, col).IsEmpty())
                free = CGridRowCol(row, col);
        }
    }
    ASSERT_TRUE(free.has_value()) << "the period free for the teacher on another day";
    const CSchedTime after = TimeOf(*free);
    CSchedSchedules& schedules = m_view->GetDoc()->GetSchedules();
    const auto partnerAt = [&](const CSchedTime& time) {
        // Asks the document rather than the grid, because the partner's lesson does not appear in
        // this teacher's timetable.
        return !schedules.GetActivityCells(pair->partner, time, false, false, false, false, true).IsEmpty();
    };
    // Shows that the partner starts out beside the lesson; otherwise its absence from the old time
    // after the drag would prove nothing.
    ASSERT_TRUE(partnerAt(before));
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    // The case is put together by hand because the target was chosen here: the lesson's position,
    // the free one, and the first cell found at the lesson's position.
    DragLesson(LessonCase{at, *free, *m_view->GetGridPositionCells(*m_browse, at.m_nRow, at.m_nCol).GetFirst()});
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_TRUE(GridShowsActivity(*free, pair->own->m_selfRef));
    EXPECT_TRUE(partnerAt(after)) << "the partner moved with it";
    EXPECT_FALSE(partnerAt(before));

    TypeUndo();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(partnerAt(before));
    EXPECT_FALSE(partnerAt(after));
}

// The copy gives its activity a lesson too many: the new-conflicts message asks, and the answer
// decides whether the copy stays.
TEST_F(VantorViewDragTest, ACtrlDragLeavesTheLessonAndPlacesACopyThatTheConflictsAnswerKeepsOrTakesBack)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // The order matters. The cancelled pass leaves the journal at 0 and the target free, so the
    // continued pass can expect exactly 1; the other way round, the second pass would begin with a
    // step and with a copy already in the free period.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "continued" : "cancelled");
        AnsweringMessageWindow messages(keep ? CSchedConflictMessage::kContinueAnswer : CSchedConflictMessage::kCancelAnswer);
        CopyLesson(*drag);
        // The message has to appear in both passes, as its answer is the one thing that differs
        // between them.
        EXPECT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(journal.GetUndoCount(), keep ? 1 : 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_EQ(HasLessonAt(drag->cell, TimeOf(drag->free)), keep);
        EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
        EXPECT_EQ(GridShowsActivity(drag->free, drag->cell.m_activity), keep);
    }
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
}

// On a changes day the copy is a lesson of the day's changes, as the dragged one is.
TEST_F(VantorViewDragTest, ACtrlDragOnAChangesDayPlacesACopyAmongTheDaysChangesThatUndoTakesBack)
{
    constexpr UINT kCopyCommand = 3925;
    constexpr UINT kPasteCommand = 3927;
    const std::optional<LessonCase> week = FindCase();
    ASSERT_TRUE(week.has_value());
    const auto select = [this](const CGridRowCol& cell) {
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol)), true, 0,
                             nullptr);
        PumpUntilIdle();
    };
    // Selected and copied while the week is still shown; the paste after the change of mode puts
    // this lesson onto the changes day.
    select(week->lesson);
    m_view->SendMessage(WM_COMMAND, kCopyCommand, 0);
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeChanges);
    DrainMessages();
    // The next window of the thread opens in the mode its last view showed.
    struct BackToInteractive {
        CVantorView* view;
        ~BackToInteractive()
        {
            // Being in a destructor, this also runs when a failed ASSERT below returns from the
            // test early.
            view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeInteractive);
            DrainMessages();
        }
    } const restore{m_view};
    // The change of mode can bring another grid and browse, and the fixture's helpers work through
    // these two members, so they are read again before anything is selected or searched.
    m_grid = m_view->m_gridView.GetGrid();
    m_browse = m_view->GetActiveBrowse();
    m_grid->UpdateWindow();
    select(week->lesson);
    m_view->SendMessage(WM_COMMAND, kPasteCommand, 0);
    DrainMessages();
    m_grid->UpdateWindow();
    // Searched again, since the lesson to drag is now the pasted one and its free position has to
    // be one of the changes day.
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value()) << "the lesson pasted onto a changes day";
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    const int steps = journal.GetUndoCount();

    CopyLesson(*drag);
    ASSERT_EQ(journal.GetUndoCount(), steps + 1);
    EXPECT_EQ(journal.GetUndoTitle(), CString(L"Drag and Drop"));
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    const CSchedCellPtr copies = m_view->GetGridPositionCells(*m_browse, drag->free.m_nRow, drag->free.m_nCol);
    // The target was free, so exactly one lesson there must be the copy. It is examined before the
    // Undo, which empties the position again.
    ASSERT_TRUE(copies.IsSingle());
    const CObjActivity* const copy = copies.GetFirst()->GetActivity();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->m_isChange);
    const CObjActivity* const dragged = drag->cell.GetActivity();
    ASSERT_NE(dragged, nullptr);
    // Copy and dragged lesson refer to the same source activity, so the copy is a change of the
    // same lesson and not of the change it was dragged from.
    EXPECT_TRUE(copy->m_sourceActivity.IsSame(dragged->m_sourceActivity));

    TypeUndo();
    m_grid->UpdateWindow();
    EXPECT_EQ(journal.GetUndoCount(), steps);
    EXPECT_TRUE(m_view->GetGridPositionCells(*m_browse, drag->free.m_nRow, drag->free.m_nCol).IsEmpty());
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
}

// Each ends the drag without a step: the lesson stays where it was, in the document and the grid.
TEST_F(VantorViewDragTest, ADropThatPlacesNothingChangesNothing)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    // The object itself is needed because the last case sets its deleted flag directly, in place
    // of another window's deletion.
    CObj* const activity = drag->cell.m_activity.m_pObj;
    ASSERT_NE(activity, nullptr);
    const struct {
        const char* name;
        // Gets the screen point where the button went down and must end with the button up, as the
        // next case presses again.
        std::function<void(CPoint press)> release;
    } cases[] = {
        {"back where it began",
         [&](CPoint press) {
             // Goes to the target first, so that this is a real drag that returns and not a mere
             // click on the handle.
             MoveTo(AtTarget(*drag, press));
             PumpUntilIdle();
             ReleaseAt(press);
         }},
        // The release comes with the move: out there the grid scrolls until the button comes up.
        {"outside the program's windows",
         [&](CPoint) {
             MoveTo(CPoint(5000, 5000));
             Release(CPoint(5000, 5000));
             PumpUntilIdle();
             DrainMessages();
         }},
        {"its activity deleted meanwhile by another window",
         [&](CPoint press) {
             // The flag is set just for the release and cleared at once, so the checks after it
             // see a live activity again.
             activity->m_deleted = true;
             ReleaseAt(AtTarget(*drag, press));
             activity->m_deleted = false;
         }},
    };
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.release(PressOnHandle(*drag));
        EXPECT_FALSE(m_view->m_bDragging);
        // An absolute count: the journal starts empty and no case may add to it, so a step left by
        // one case would also fail those after it.
        EXPECT_EQ(journal.GetUndoCount(), 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_FALSE(HasLessonAt(drag->cell, TimeOf(drag->free)));
        EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
        EXPECT_FALSE(GridShowsActivity(drag->free, drag->cell.m_activity));
    }
}

TEST_F(VantorViewDragTest, APressOnTheHandleOfOnlyFixatedLessonsStartsNoMovingDrag)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedCell* const shown = ShownLesson(*drag);
    ASSERT_NE(shown, nullptr);
    // Set on the copy the grid shows, before the click that selects it, so the press on the handle
    // meets a selection made up of fixated lessons alone.
    shown->m_flags |= CSchedCell::kFixated;
    Click(ScreenPoint(CellPoint(drag->lesson, CPoint(6, 6))));
    PumpUntilIdle();
    m_grid->UpdateWindow();
    // The handle belongs to the selection, so its rectangle is read after the click has been
    // handled and the grid painted.
    const CPoint press = ScreenPoint(m_grid->GetHandleRect().CenterPoint());
    MoveTo(press);
    PumpUntilIdle();
    Press(press);
    PumpUntilIdle();
    // Checked while the button is still down; after the release the flag would be false even if a
    // drag had started.
    EXPECT_FALSE(m_view->m_bDragging);
    ReleaseAt(AtTarget(*drag, press));
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
}

// The side pane's activities list as a window of its own over the grid's corner, which takes drops;
// owned by the frame, it stays above it when a click activates the frame.
class CDropTargetList final : public StandInActivitiesList {
public:
    HWND GetDropWindow() const override { return window.m_hWnd; }

    CWnd window;
};

// Shown, as a window of its own.
class CDropTargetSidePane final : public CWnd, public StandInSidePane {
public:
    // Destroys the pane's window while its object is still whole. The list's window is owned by
    // the frame and not by the pane, so it is not destroyed by this call but goes with its own
    // member.
    ~CDropTargetSidePane() override { DestroyWindow(); }
    CVantorActivitiesList* GetActivitiesList() override { return &list; }

    CDropTargetList list;
};

class VantorViewDropOnListTest : public VantorViewDragTest {
protected:
    void SetUp() override
    {
        VantorViewDragTest::SetUp();
        // A failed ASSERT in the base class returns from its SetUp alone, so without this check
        // the code below could use a grid that was never set.
        if (HasFatalFailure())
            return;
        auto pane = std::make_unique<CDropTargetSidePane>();
        CRect corner;
        m_grid->GetWindowRect(&corner);
        // Created at the corner of the grid's window, 30 by 20 pixels, so that a drag can reach it
        // without leaving the grid's area.
        ASSERT_TRUE(pane->list.window.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, corner.left, corner.top, 30, 20,
                                               m_frame->GetSafeHwnd(), nullptr));
        ASSERT_TRUE(pane->CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 1, 1, m_frame->GetSafeHwnd(), nullptr));
        // The middle of the list's window: with the grid's corner at (100, 200) this is (115,
        // 210).
        m_list = corner.TopLeft() + CSize(15, 10);
        // Read before the pane moves into the view, after which the local pointer is empty. The
        // view owns the pane from then on, until TearDown resets it.
        m_listWindow = pane->list.window.m_hWnd;
        m_view->m_pObjectsBar = std::move(pane);
    }
    void TearDown() override
    {
        // The stand-in goes before the view could ask it anything more.
        m_view->m_pObjectsBar.reset();
        VantorViewDragTest::TearDown();
    }
    // Pressed on the lesson's handle, dragged and released on the list, with Ctrl held to copy.
    void DropOnList(const LessonCase& drag, bool copy)
    {
        const HWND top = m_frame->GetSafeHwnd();
        // For a moving drag this sends Ctrl as released, so both kinds start from a stated key
        // state.
        Key(top, {VK_CONTROL, copy});
        PumpUntilIdle();
        const CPoint press = PressOnHandle(drag);
        // A stop halfway, so the drag travels before it reaches the list: from a press at (300,
        // 200) to a list at (100, 100) it passes (200, 150).
        MoveTo(CPoint((press.x + m_list.x) / 2, (press.y + m_list.y) / 2));
        ReleaseAt(m_list);
        Key(top, {VK_CONTROL, false});
        PumpUntilIdle();
    }

    CPoint m_list;
    HWND m_listWindow = nullptr;
};

TEST_F(VantorViewDropOnListTest, AMovingOrCopyingDragReleasedOnTheListDeletesTheLessonInOneStepThatUndoTakesBack)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedUndo& journal = m_view->GetDoc()->GetUndo();
    // Ctrl makes no difference on the list: both passes must delete the lesson. Each ends with an
    // Undo, which is why the second can again expect a count of exactly 1.
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copying" : "moving");
        DropOnList(*drag, copy);
        EXPECT_FALSE(m_view->m_bDragging);
        ASSERT_EQ(journal.GetUndoCount(), 1);
        EXPECT_EQ(journal.GetUndoTitle(), CString(L"Delete"));
        EXPECT_FALSE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_FALSE(GridShowsActivity(drag->lesson, drag->cell.m_activity));

        TypeUndo();
        EXPECT_EQ(journal.GetUndoCount(), 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
        EXPECT_TRUE(GridShowsActivity(drag->lesson, drag->cell.m_activity));
    }
}

namespace {

// The picture's pixels are premultiplied and opaque.
std::uint32_t OpaquePixel(COLORREF colour)
{
    // A COLORREF keeps red in its lowest byte while the pixel keeps blue there, so the channels
    // change places: RGB(1, 2, 3) is 0x00030201 and becomes 0xFF010203. With full alpha,
    // premultiplying leaves the channels as they are.
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16)
        | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

}  // namespace

// The list is narrower than the smallest picture, which it does not shrink.
TEST_F(VantorViewDropOnListTest, ADragMakesAFramedPictureOfTheLessonsThatGoesAtTheDrop)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    PressOnHandle(*drag);
    const ImageListDrag* const picture = ImageListDrag::Current();
    ASSERT_NE(picture, nullptr) << "made as the drag starts";
    EXPECT_EQ(picture->Window(), nullptr) << "over the grid the grid shows the lessons";
    // The pointer's copy lies one pixel left of the picture, under it.
    const PixelImage& image = picture->Image();
    EXPECT_GE(image.Width(), 51);
    EXPECT_GE(image.Height(), 25);
    const std::uint32_t frame = OpaquePixel(GetThemeColor(6));
    // Column 0 is left to the pointer's copy, so the outer frame's top left corner is at x = 1 and
    // the inner frame's at (2, 1).
    EXPECT_EQ(image.At(1, 0), frame);
    EXPECT_EQ(image.At(2, 1), frame) << "framed twice";
    EXPECT_EQ(image.At(image.Width() - 1, image.Height() - 1), frame);

    ReleaseAt(m_list);
    // Asked through Current again, as the pointer taken above must not be used once the drop has
    // removed the picture.
    EXPECT_EQ(ImageListDrag::Current(), nullptr) << "gone at the drop";
}

// Over the list the picture follows the pointer, right of it or, right to left, before it; back over
// the grid it goes, and a release where the drag began changes nothing.
TEST_F(VantorViewDropOnListTest, OverTheListThePictureFollowsThePointerOnItsSideOfTheLayout)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const CPoint press = PressOnHandle(*drag);
        const ImageListDrag* const picture = ImageListDrag::Current();
        ASSERT_NE(picture, nullptr);
        // Set after the press, so the direction is in force for the moves and the release, and
        // restored at the end of the pass.
        const ScopedValue direction(g_bRightToLeft, rightToLeft);
        // Wide enough that the picture moves inside it across.
        CRect list;
        ::GetWindowRect(m_listWindow, &list);
        ::SetWindowPos(m_listWindow, nullptr, list.left, list.top, 400, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        // This point and the next, 30 right and 7 down at (230, 27) from the window's corner, both
        // lie inside the enlarged 400 by 60 window; in its usual 30 by 20 they would be outside.
        const CPoint first(list.left + 200, list.top + 20);
        MoveTo(first);
        PumpUntilIdle();
        const HWND shown = picture->Window();
        ASSERT_NE(shown, nullptr) << "over the list";
        EXPECT_TRUE(::IsWindowVisible(shown));
        CRect at;
        ::GetWindowRect(shown, &at);
        // Right to left, the picture must end at or before the pointer. Left to right, it may
        // begin earlier by its hot spot and the one extra pixel column: with the pointer at x =
        // 500 and a hot spot of 0, from 499 on.
        if (rightToLeft)
            EXPECT_LE(at.right, first.x) << "before the pointer";
        else
            EXPECT_GE(at.left, first.x - picture->HotSpot().x - 1) << "after the pointer";

        MoveTo(first + CSize(30, 7));
        PumpUntilIdle();
        CRect moved;
        ::GetWindowRect(shown, &moved);
        // The same offset as the pointer's, so the picture keeps its distance and does not jump to
        // a new place at each move.
        EXPECT_EQ(moved.TopLeft(), at.TopLeft() + CSize(30, 7));

        MoveTo(press);
        PumpUntilIdle();
        EXPECT_EQ(picture->Window(), nullptr) << "back over the grid";
        ::SetWindowPos(m_listWindow, nullptr, list.left, list.top, list.Width(), list.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
        // The list has its usual size again by now, so the second pass meets the same windows as
        // the first.
        ReleaseAt(press);
        EXPECT_EQ(ImageListDrag::Current(), nullptr);
        EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
        EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
    }
}

// A copying drag carries fixated lessons along; the list does not delete them.
TEST_F(VantorViewDropOnListTest, AFixatedLessonCopiedOntoTheListStays)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedCell* const shown = ShownLesson(*drag);
    ASSERT_NE(shown, nullptr);
    shown->m_flags |= CSchedCell::kFixated;
    // A copying drag, because a moving one does not start from a lesson that is fixated.
    DropOnList(*drag, true);
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
}

// New lessons that the list's drag brings were never placed: released on the list, nothing happens.
TEST_F(VantorViewDropOnListTest, NewLessonsDraggedBackOntoTheListChangeNothing)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedCell fresh(drag->cell);
    // Cut from the chain the original cell may belong to, so the drag brings this one lesson and
    // not those after it.
    fresh.m_next = nullptr;
    MoveTo(m_list);
    PumpUntilIdle();
    Press(m_list);
    // The button is already down on the list when the drag is begun directly, just as if it had
    // started there; the release below then ends it.
    ASSERT_TRUE(m_view->BeginNewLessonsDrag(*m_browse, CSchedCellPtr(fresh, false)));
    ReleaseAt(m_list);
    EXPECT_FALSE(m_view->m_bDragging);
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), 0);
    EXPECT_TRUE(HasLessonAt(drag->cell, drag->cell.m_time));
}

TEST_F(VantorViewDragTest, ACopyOfAFixatedLessonIsPlacedUnfixated)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    CSchedCell* const shown = ShownLesson(*drag);
    ASSERT_NE(shown, nullptr);
    shown->m_flags |= CSchedCell::kFixated;
    // The fixture's message window answers with continue, so the copy stays even if it makes
    // conflicts.
    CopyLesson(*drag);
    // Narrowed to the dragged activity, so another lesson at the same time cannot be taken for the
    // copy.
    const CSchedCellPtr copies =
        m_view->GetCellsOfTime(*m_browse, TimeOf(drag->free), m_browse->m_objects).SelectByObject(drag->cell.m_activity);
    ASSERT_FALSE(copies.IsEmpty());
    EXPECT_FALSE(copies.GetFirst()->IsFixated());
}

// With the side pane shown, the tutorial's balloon goes on to the activities list.
TEST_F(VantorViewDropOnListTest, AnAltClickOnALessonPointsTheTutorialAtTheList)
{
    const std::optional<LessonCase> drag = FindCase();
    ASSERT_TRUE(drag.has_value());
    const ListeningTutorial tutorial;
    const CPoint at = ScreenPoint(CellPoint(drag->lesson, CPoint(6, 6)));
    MoveTo(at);
    PumpUntilIdle();
    // Held as the press comes; a real Alt release would open the menu bar.
    KeyState::OfThread().NoteKey(WM_SYSKEYDOWN, VK_MENU, kKeyAltDown);
    Press(at);
    Release(at);
    PumpUntilIdle();
    // Takes the noted Alt back. The key state belongs to the thread, so it would otherwise still
    // count as held for whatever runs next.
    KeyState::OfThread().NoteKey(WM_SYSKEYUP, VK_MENU, kKeyReleased | kKeyWasDown);
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(g_tutorialCheckPoints.size(), 2u);
    EXPECT_EQ(g_tutorialCheckPoints[0].toStep, 60216u);
    EXPECT_EQ(g_tutorialCheckPoints[1].toStep, 60217u);
    EXPECT_EQ(g_tutorialCheckPoints[1].target, m_listWindow);
}

TEST(VantorViewAutoScrollTest, ThePauseFallsFrom170To20MillisecondsOverTheFirst1300)
{
    // The expected values fit 170 less the square of the whole hundreds elapsed: 500 gives 170 -
    // 25 = 145, and 1299 gives 170 - 144 = 26. At 1300 that would be 1, but the pause stays at 20
    // from there on, however long the drag lasts.
    const std::pair<DWORD, int> cases[] = {{0, 170}, {99, 170}, {100, 169}, {500, 145}, {1200, 26}, {1299, 26},
                                           {1300, 20}, {60000, 20}};
    for (const auto& [elapsed, pause] : cases)
        EXPECT_EQ(CVantorView::AutoScrollPause(elapsed), pause) << elapsed;
}

// Moves on at every reading, noting on the test's thread when the grid's first visible column changed.
class VantorViewAutoScrollClock final : public MessageClock {
public:
    // The clock is in use from construction to destruction. Copying is deleted below because a
    // copy's destructor would take the clock out of use while the original still counts on it.
    explicit VantorViewAutoScrollClock(const CGridCells& grid) : m_grid(grid) { MessageClock::Use(this); }
    ~VantorViewAutoScrollClock() override { MessageClock::Use(nullptr); }
    VantorViewAutoScrollClock(const VantorViewAutoScrollClock&) = delete;
    VantorViewAutoScrollClock& operator=(const VantorViewAutoScrollClock&) = delete;

    DWORD Now() const override
    {
        // A reading costs 2 milliseconds, so a wait of 170 passes after 85 readings, whatever the
        // machine's speed. The counter is atomic since the test's second thread reads it too.
        const DWORD now = m_now += 2;
        // Readings on other threads advance the time but leave the grid and the list of lines
        // alone, as neither is guarded by a lock.
        if (std::this_thread::get_id() == m_thread) {
            int vertical = 0;
            int horizontal = 0;
            m_grid.GetScrollPositions(vertical, horizontal);
            // The last column starts at -1, which no scroll position equals, so the first reading
            // notes an entry even though nothing has scrolled yet.
            if (horizontal != m_lastColumn) {
                m_lastColumn = horizontal;
                lines.push_back(now);
            }
        }
        return now;
    }

    mutable std::vector<DWORD> lines;
    mutable std::atomic<DWORD> m_now = 1000;

private:
    const CGridCells& m_grid;
    // Taken at construction, so the clock has to be created on the thread that owns the grid.
    const std::thread::id m_thread = std::this_thread::get_id();
    mutable int m_lastColumn = -1;
};

TEST_F(VantorViewDragTest, RightOfTheGridTheDragScrollsALineEvery170MillisecondsAndEvery20After1300)
{
    // Every group's week, wider than the window.
    CObjs& groups = *m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup);
    CDataObjs all;
    for (POSITION at = groups.m_list.GetHeadPosition(); at != nullptr;)
        all.Add(CDataObj(groups.m_list.GetNext(at)));
    ShowTimetableOf(kKindGroup, all);
    // Without this much room the first visible column would soon stop changing, and the clock
    // would note too few lines to measure.
    ASSERT_GT(m_grid->GetMaxScrollPos(false), 30);
    // A lesson in sight, with room for its handle.
    CRect client;
    m_grid->GetClientRect(&client);
    // Trims 40 pixels at the right and bottom, so a lesson whose far corner still lies inside has
    // its handle in sight.
    client.DeflateRect(0, 0, 40, 40);
    std::optional<LessonCase> drag;
    for (int row = m_grid->GetFixedRowCount(); row < m_grid->GetRowCount() && !drag; ++row) {
        for (int col = m_grid->GetFixedColCount(); col < m_grid->GetColCount() && !drag; ++col) {
            const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, row, col);
            const CGridRowCol cell(row, col);
            const CPoint corner = CellPoint(cell, CPoint(m_grid->GetColWidth(col, false), m_grid->GetRowHeight(row, false)));
            // The position stands in for the target too, because this drag is released where it
            // began and needs no free one.
            if (lessons.IsSingle() && !lessons.GetFirst()->IsBlocked() && IsSinglePosition(cell) && client.PtInRect(corner))
                drag.emplace(LessonCase{cell, cell, *lessons.GetFirst()});
        }
    }
    ASSERT_TRUE(drag.has_value());
    const CPoint press = PressOnHandle(*drag);
    ASSERT_TRUE(m_view->m_bDragging);
    CRect window;
    m_grid->GetWindowRect(&window);

    // Put in use after the drag has started, so the start is read from it before the pointer
    // leaves the grid.
    VantorViewAutoScrollClock clock(*m_grid);
    const DWORD start = clock.m_now;
    // Two seconds on the clock later, a move back over the grid ends the scrolling.
    std::thread mover([&clock, start, view = m_view->m_hWnd, inside = press] {
        // A limit in real time: should the clock stop being read, the thread still ends after 20
        // seconds and the join below returns.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (clock.m_now - start < 2000 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        POINT client = inside;
        ::ScreenToClient(view, &client);
        ::PostMessage(view, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    });
    // The second thread is started before this move, because the scrolling may hold the test's
    // thread until the posted move arrives.
    MoveTo(CPoint(window.right + 20, press.y));
    PumpUntilIdle();
    // Joined before the clock goes out of scope, as the thread reads it by reference. No ASSERT
    // may stand between start and join: returning early would destroy a joinable std::thread,
    // which terminates the program.
    mover.join();
    ReleaseAt(press);

    ASSERT_GE(clock.lines.size(), 10U);
    std::vector<DWORD> gaps;
    // Starts at 2 to leave out the gap between the opening entry and the first scrolled line:
    // lines at 1004, 1010 and 1180 give a first gap of 170.
    for (std::size_t i = 2; i < clock.lines.size(); ++i)
        gaps.push_back(clock.lines[i] - clock.lines[i - 1]);
    // The first reading notes where the grid stood, the first line comes at once, the next after 170 ms;
    // the last ones after 20.
    EXPECT_GE(gaps.front(), 169U);
    // The margin above 170 allows for the readings that pass between the end of a pause and the
    // noted line; the bound of 50 for the last gap does the same for a pause of 20.
    EXPECT_LT(gaps.front(), 200U);
    EXPECT_GE(gaps.back(), 20U);
    EXPECT_LT(gaps.back(), 50U);
    // The move back is posted once 2000 milliseconds have passed on the clock, so the last line
    // but one must lie within 100 of that.
    EXPECT_LT(clock.lines[clock.lines.size() - 2] - start, 2100U);
}

}  // namespace
}  // namespace test
