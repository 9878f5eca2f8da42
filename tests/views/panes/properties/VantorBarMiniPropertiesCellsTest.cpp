/*
 * Drives the properties pane with lessons taken from the open timetable grid and checks the rows
 * it builds, the editors those rows offer and what an edit does to the document. The fixture picks
 * an activity off the grid, ShowCells hands its lessons to the pane and switches the pane to the
 * cell kind, and the tests then find rows by property id. Edits go in as tree notices or window
 * messages, and their outcome is read back from the document instead of the pane. Rows are looked
 * up after a selection is shown, because another selection can bring a different set of rows.
 */
#include "tests/views/panes/properties/TestPropertyRows.h"
#include "tests/document/TestAnsweringMessageWindow.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/drop/CtrlDrop.h"
#include "schedule/conflicts/SchedConflictMessage.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "grid/cells/GridCells.h"
#include "views/panes/properties/VantorBarMiniProperties.h"
#include "vocabulary/KindNames.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

namespace test {
namespace {

// Adds to the opened sample the ways to select lessons, empty slots and kinds, and to ask which
// editor a row would open. The helpers return null where nothing fits, so a test asserts on the
// result before going on.
class SampleCellRowsTest : public SamplePropertyRowsTest {
protected:
    // The first activity the timetable shows in at least the given number of lessons, and those
    // lessons, as the grid has them.
    CObjActivity* ActivityWithCells(int count, CSchedCellPtr& cells, const CObjActivity* other = nullptr) const
    {
        CGridCells* const grid = m_view->m_gridView.GetGrid();
        const CSchedBrowse* const browse = m_view->GetTabBrowse(0);
        if (grid == nullptr || browse == nullptr)
            return nullptr;
        // Pending painting is carried out first, so the positions are read from a grid that is up
        // to date.
        grid->UpdateWindow();
        // An activity with several lessons turns up at several positions; remembering it here
        // keeps the full collecting pass below to one run per activity.
        std::vector<CObjActivity*> tried;
        for (int row = grid->GetFixedRowCount(); row < grid->GetRowCount(); ++row)
            for (int col = grid->GetFixedColCount(); col < grid->GetColCount(); ++col) {
                const CSchedCellPtr lessons = m_view->GetGridPositionCells(*browse, row, col);
                CObjActivity* const activity = lessons.IsEmpty() ? nullptr : lessons.GetFirst()->GetActivity();
                // Just the first lesson at a position decides: an empty position, the excluded
                // activity, a blocked lesson or an activity already tried moves the search on.
                if (activity == nullptr || activity == other || lessons.GetFirst()->IsBlocked()
                    || std::ranges::count(tried, activity) > 0)
                    continue;
                tried.push_back(activity);
                // Emptied for each candidate, so lessons of an activity that fell short don't
                // count towards the next one.
                cells = CSchedCellPtr();
                // A second walk over the whole grid gathers this activity's lessons, including
                // those at positions the outer loops have already passed.
                for (int r = grid->GetFixedRowCount(); r < grid->GetRowCount(); ++r)
                    for (int c = grid->GetFixedColCount(); c < grid->GetColCount(); ++c)
                        cells.AddCells(m_view->GetGridPositionCells(*browse, r, c)
                                           .SelectByObject(activity->m_selfRef)
                                           .GetFirst());
                if (cells.GetCount(false) >= count)
                    return activity;
            }
        // On failure the output still holds the lessons of the last candidate tried, so callers
        // check the returned activity before they use the cells.
        return nullptr;
    }
    // The kind's button pressed on the caption strip.
    void PressKind(int kind) const
    {
        // The phrase id of the kind's name serves as the command id. The high word and the last
        // parameter are zero, as in a command that comes from a menu.
        Pane().SendMessage(WM_COMMAND, static_cast<WPARAM>(GetKindNamePhrase(kind).GetPhraseId()), 0);
        DrainMessages();
    }
    void ShowCells(const CSchedCellPtr& cells) const
    {
        // No objects are passed: the selection is described by the lessons' filter and the first
        // lesson of the chain. The kind button is pressed afterwards, so the pane stands on the
        // cell rows whatever kind it would have opened on.
        Pane().ShowProperties(
            CSchedPropBrowse(7, *m_view->GetActiveBrowse(), CDataObjs(), cells.GetFilter(), cells.GetFirst()), true,
            true, false);
        PressKind(kKindCell);
    }
    // An empty time slot of the object on the first day of the sample's week.
    CSchedFilter Slot(CObj& day, int start, int end) const
    {
        // Times are minutes since midnight: a start of 22 * 60 = 1320 is read back from the pane
        // as 22:00.
        CSchedFilter filter;
        filter.m_days.Add(day.m_selfRef);
        filter.m_start = start;
        filter.m_end = end;
        return filter;
    }
    // Gives null once n runs past the last object, which is what ends a loop that counts upwards.
    CObj* Nth(int kind, int n) const { return School().GetObjs(kind)->FindObj(n, false, nullptr, true); }
    // The row's drop-down opened, its list; null when it opens none.
    CCtrlTree* OpenDrop(int propId) const
    {
        // The drop-down is asked for only after the edit has started. It stays open on return, so
        // the caller can change its checks and send the choice.
        return Tree().EditItem(Row(propId), 2, true, 0) && Tree().GetEditDrop() != nullptr
            ? Tree().GetEditDrop()->GetDropTree()
            : nullptr;
    }
    int EditKind(int propId) const { return EditKindOf(Row(propId)); }
    // The call's own result is ignored and kind starts at 0, so 0 also comes back when the tree
    // leaves the value unset. Tests read 0 as a cell that can't be edited.
    int EditKindOf(HTREEITEM row) const
    {
        int kind = 0;
        Tree().GetItemEditKind(row, 2, kind, false);
        return kind;
    }
};

TEST_F(SampleCellRowsTest, CellsOfOneActivityShowTheirDaysAndTheMergedTimes)
{
    CSchedCellPtr cells;
    CObjActivity* const activity = ActivityWithCells(3, cells);
    ASSERT_NE(activity, nullptr);
    ShowCells(cells);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindCell);

    // The opposite extremes let the first lesson set both bounds. Lessons of 480 to 525 and 600 to
    // 645 give 480 and 645, that is 08:00 and 10:45, and the gap between them isn't shown.
    int earliest = INT_MAX;
    int latest = INT_MIN;
    CDataObjs days;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        earliest = std::min<int>(earliest, cell->m_time.m_start);
        latest = std::max<int>(latest, cell->m_time.m_end);
        days.Add(cell->m_time.m_obj);
    }
    EXPECT_EQ(Value(kPropCellStartTime), FormatTimeOfDay(earliest));
    EXPECT_EQ(Value(kPropCellEndTime), FormatTimeOfDay(latest));
    EXPECT_EQ(EditKind(kPropCellStartTime), 13);
    // A count is expected in the caption only for more than one day; the singular caption is
    // checked further down with a single lesson.
    if (days.GetCount() > 1) {
        CString caption;
        caption.Format(L"Days (%d)", days.GetCount());
        EXPECT_EQ(Caption(kPropCellDays), caption);
    }
    EXPECT_EQ(EditKind(kPropCellDays), 15) << "a weekly day is chosen from the list";

    // The activity's teachers over the cells stand as the cells' own teacher row.
    const HTREEITEM teachers = Row(kPropCellChoicesFirst) != nullptr ? Row(kPropCellChoicesFirst)
                                                                      : Row(kPropChosenMainTeachers);
    // The teachers may stand under either of two row ids, so whichever is present is accepted and
    // only the absence of both fails.
    ASSERT_NE(teachers, nullptr);
    EXPECT_EQ(RowIds().front(), kPropCellDays);
    EXPECT_EQ(Row(kPropName), nullptr) << "the activity's name has no row among the cells'";
    EXPECT_EQ(Row(kPropDays), nullptr);

    // One cell reads the singular without a count.
    ShowCells(CSchedCellPtr(*cells.GetFirst(), false));
    EXPECT_EQ(Caption(kPropCellDays), L"Day");
    EXPECT_EQ(Value(kPropCellStartTime), FormatTimeOfDay(cells.GetFirst()->m_time.m_start));
}

TEST_F(SampleCellRowsTest, ATimeTypedIntoACellRowMovesTheCellInOneStep)
{
    CSchedCellPtr cells;
    CObjActivity* const activity = ActivityWithCells(1, cells);
    ASSERT_NE(activity, nullptr);
    // A selection of one lesson, so the typed time has a single lesson to act on even if the
    // activity has more.
    const CSchedCellPtr one(*cells.GetFirst(), false);
    // Start and length are noted before the edit, as the expected values are worked out from the
    // old times.
    const int start = one.GetFirst()->m_time.m_start;
    const int length = one.GetFirst()->m_time.m_end - start;
    ShowCells(one);
    const int undos = m_view->GetDoc()->GetUndo().GetUndoCount();
    // Typing a start moves the start and leaves the end where it was. A lesson of 480 to 525 is
    // given 485, so it should run from 485 to 525 and last 40 minutes instead of 45.
    ASSERT_TRUE(Edit(Row(kPropCellStartTime), FormatTimeOfDay(start + 5)));
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), undos + 1);
    // The lessons are fetched again from the document, so the check sees what the edit stored and
    // not the selection made before it.
    const CSchedCellPtr moved = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
    bool found = false;
    // Start and length must match in the same lesson; two lessons that each meet one half don't
    // pass.
    for (const CSchedCell* cell = moved.GetFirst(); cell != nullptr; cell = cell->m_next)
        found = found || (cell->m_time.m_start == start + 5 && cell->m_time.m_end - cell->m_time.m_start == length - 5);
    EXPECT_TRUE(found);
}

TEST_F(SampleCellRowsTest, ALessonsDayIsChosenInItsDropDownAndTheLessonMovesThere)
{
    CSchedCellPtr cells;
    CObjActivity* const activity = ActivityWithCells(1, cells);
    ASSERT_NE(activity, nullptr);
    // Held by value, so the old day and start are still at hand for comparison after the lesson
    // has moved.
    const CSchedCell lesson(*cells.GetFirst());
    ShowCells(CSchedCellPtr(lesson, false));
    CCtrlTree* const list = OpenDrop(kPropCellDays);
    ASSERT_NE(list, nullptr);
    // The drop-down shows the day collection's own tree, which is why days can be looked up in it
    // by object.
    EXPECT_EQ(list->GetDataTree(), &School().GetObjs(kKindDay)->m_tree);
    const HTREEITEM current = list->FindItemByObject(lesson.m_time.m_obj.m_pObj, TVI_ROOT, true);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(list->GetCheck(current)) << "the lesson's day is checked";
    EXPECT_EQ(list->GetCheckCount(), 1);

    CObj* other = nullptr;
    // Takes the first day that isn't the lesson's. The loop also ends when the days run out, and
    // the assertion below then reports that there was no other day.
    for (int index = 0; other == nullptr && Nth(kKindDay, index) != nullptr; ++index)
        if (Nth(kKindDay, index) != lesson.m_time.m_obj.m_pObj)
            other = Nth(kKindDay, index);
    ASSERT_NE(other, nullptr);
    // Set up before the choice is sent and kept until the test ends, because moving a lesson can
    // bring up a conflict question that would otherwise wait for an answer.
    AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
    // The old day is unchecked before the new one is checked, so a single day stands checked when
    // the choice is sent. Changing the checks doesn't by itself apply them here.
    list->SetCheck(current, false, 1, false);
    list->SetCheck(list->FindItemByObject(other, TVI_ROOT, true), true, 1, false);
    // This is the notice a combo box sends when its selection changes: id in the low word, code in
    // the high word, and the field's window as the sender.
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeDropTreeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Tree().GetEditDrop()->GetField().m_hWnd));
    DrainMessages();
    const CSchedCellPtr moved = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
    bool onOther = false;
    for (const CSchedCell* cell = moved.GetFirst(); cell != nullptr; cell = cell->m_next)
        onOther = onOther
            || (cell->m_time.m_obj.m_pObj == other && cell->m_time.m_start == lesson.m_time.m_start);
    EXPECT_TRUE(onOther);
}

TEST_F(SampleCellRowsTest, ALessonsPeriodIsChosenInItsDropDownAndTheLessonMovesThere)
{
    CSchedCellPtr cells;
    CObjActivity* const activity = ActivityWithCells(1, cells);
    ASSERT_NE(activity, nullptr);
    const CSchedCell lesson(*cells.GetFirst());
    ShowCells(CSchedCellPtr(lesson, false));
    ASSERT_NE(Row(kPropCellPeriods), nullptr) << "the sample's lessons lie in periods";
    CCtrlTree* const list = OpenDrop(kPropCellPeriods);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetColumnCount(), 3);
    EXPECT_EQ(list->GetDataTree()->GetColumn(0)->title.GetText(), L"Period");

    // Each period with its times, the lesson's own checked.
    std::vector<HTREEITEM> rows;
    for (HTREEITEM row = list->GetRootItem(); row != nullptr; row = CCtrlTree::GetNextSiblingItem(row, false))
        rows.push_back(row);
    ASSERT_GE(rows.size(), 2U);
    HTREEITEM checked = nullptr;
    HTREEITEM other = nullptr;
    for (const HTREEITEM row : rows) {
        auto* const period = dynamic_cast<CObjLesson*>(list->GetItemObject(row));
        ASSERT_NE(period, nullptr);
        // Both comparisons are strict, so periods that only touch the lesson don't overlap it. For
        // a lesson of 480 to 525, a period of 480 to 525 does, while one of 525 to 570 fails on
        // 525 < 525.
        const bool overlaps = period->m_start < lesson.m_time.m_end && lesson.m_time.m_start < period->m_end;
        EXPECT_EQ(list->GetCheck(row), overlaps) << static_cast<const char*>(CStringA(period->m_strName));
        EXPECT_EQ(list->GetItemText(row, 1), FormatTimeOfDay(period->m_start));
        if (overlaps && checked == nullptr)
            checked = row;
        // The target is the first period that is neither under the lesson nor a break.
        if (!overlaps && other == nullptr && period->m_break == CObjLesson::kNoBreak)
            other = row;
    }
    ASSERT_NE(checked, nullptr);
    ASSERT_NE(other, nullptr);
    const auto* const target = dynamic_cast<CObjLesson*>(list->GetItemObject(other));

    AnsweringMessageWindow messages(CSchedConflictMessage::kContinueAnswer);
    const int undos = m_view->GetDoc()->GetUndo().GetUndoCount();
    // Each row is set, not just two, because a lesson that overlaps several periods starts with
    // several checks and all but the target's must go.
    for (const HTREEITEM row : rows)
        list->SetCheck(row, row == other, 1, false);
    Tree().SendMessage(WM_COMMAND, MAKEWPARAM(kTreeDropTreeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Tree().GetEditDrop()->GetField().m_hWnd));
    DrainMessages();
    // Taking over the new period is a single step for the user to undo, even though several checks
    // changed.
    EXPECT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), undos + 1);
    const CSchedCellPtr moved = m_view->GetDoc()->GetObjectCells(activity, -1, -1, false, false, false);
    bool inOther = false;
    // The day must be unchanged and the start must be the period's; the end isn't compared.
    for (const CSchedCell* cell = moved.GetFirst(); cell != nullptr; cell = cell->m_next)
        inOther = inOther || (cell->m_time.m_obj == lesson.m_time.m_obj && cell->m_time.m_start == target->m_start);
    EXPECT_TRUE(inOther);
}

TEST_F(SampleCellRowsTest, CellsOfAnotherDepartmentAreLeftOutBesideOthersAndReadOnlyAlone)
{
    CSchedCellPtr foreign;
    CObjActivity* const theirs = ActivityWithCells(1, foreign);
    ASSERT_NE(theirs, nullptr);
    CSchedCellPtr own;
    // The first activity is excluded, so the two sets of lessons belong to different activities.
    ASSERT_NE(ActivityWithCells(1, own, theirs), nullptr);
    // The school now works as one department while the first activity is assigned to another,
    // which makes that activity's lessons foreign.
    School().SetCurrentDepartment(L"North");
    theirs->m_departments.Add(CDataObjStr(L"South"));
    // Starts from the chain of own lessons and adds the foreign ones, so the pane has to tell them
    // apart itself.
    CSchedCellPtr mixed(own.GetFirst(), false);
    mixed.AddCells(foreign.GetFirst());
    ShowCells(mixed);
    EXPECT_TRUE(Tree().m_bEditable);
    int earliest = INT_MAX;
    for (const CSchedCell* cell = own.GetFirst(); cell != nullptr; cell = cell->m_next)
        earliest = std::min<int>(earliest, cell->m_time.m_start);
    EXPECT_EQ(Value(kPropCellStartTime), FormatTimeOfDay(earliest)) << "only the own department's lessons count";
    // With nothing but foreign lessons selected there is no own lesson left to edit, so the rows
    // appear but the whole tree is locked.
    ShowCells(foreign);
    EXPECT_FALSE(Tree().m_bEditable);
}

TEST_F(SampleCellRowsTest, AnEmptySlotOffersTheRowsOfANewActivityThere)
{
    CObj* const teacher = First(kKindTeacher);
    CObj* const day = First(kKindDay);
    ASSERT_NE(teacher, nullptr);
    ASSERT_NE(day, nullptr);
    // New lessons are made only on the timetable page outside the automatic mode.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    DrainMessages();
    // No lesson is passed, just a filter of one day from 1320 to 1380 minutes, with the teacher as
    // the selected object. ShowCells can't be used for this, since it passes no objects.
    CSchedPropBrowse slot(7, *m_view->GetActiveBrowse(), CDataObjs(teacher->m_selfRef), Slot(*day, 22 * 60, 23 * 60),
                          nullptr);
    Pane().ShowProperties(slot, true, true, false);
    PressKind(kKindCell);
    ASSERT_EQ(Pane().GetBrowses().GetCurrentType(), kKindCell);
    EXPECT_TRUE(Pane().IsNewActivitySelected());
    EXPECT_EQ(Caption(kPropCellDays), L"Day");
    EXPECT_EQ(Value(kPropCellStartTime), L"22:00");
    EXPECT_EQ(EditKind(kPropCellStartTime), 0) << "the slot's times are the selection's";

    // The selected teacher is the new activity's and stays; the other resources are chosen.
    const HTREEITEM teachers = Row(kPropActivityTeachers);
    ASSERT_NE(teachers, nullptr);
    EXPECT_EQ(Tree().GetItemText(teachers, 2), teacher->GetName());
    EXPECT_EQ(EditKind(kPropActivityTeachers), 0);
    // Row ids of an activity's resources are the teachers' id plus the kind. The room row is
    // checked only when the pane shows one.
    if (Row(kPropActivityTeachers + kKindRoom) != nullptr) {
        EXPECT_EQ(EditKind(kPropActivityTeachers + kKindRoom), 15);
    }
}

TEST_F(SampleCellRowsTest, CellsWithoutTimesShowTheirObjectsOwnRows)
{
    CSchedCellPtr cells;
    ASSERT_NE(ActivityWithCells(1, cells), nullptr);
    // Lessons are shown first so the pane stands on the cell kind; the checks below then prove
    // that it leaves that kind.
    ShowCells(cells);
    CObj* const teacher = First(kKindTeacher);
    ASSERT_NE(teacher, nullptr);
    // The filter is empty and there is no first lesson, so nothing gives a time and the teacher's
    // own rows are what remains.
    Pane().ShowProperties(
        CSchedPropBrowse(7, *m_view->GetActiveBrowse(), CDataObjs(teacher->m_selfRef), CSchedFilter(), nullptr), true,
        true, false);
    EXPECT_EQ(Row(kPropCellStartTime), nullptr);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindTeacher);
    EXPECT_EQ(Value(kPropName), teacher->GetName());
}

TEST_F(SampleCellRowsTest, AResourceThatTheActivitySetsSaysSoAtTheActivityButton)
{
    CSchedCellPtr cells;
    ASSERT_NE(ActivityWithCells(1, cells), nullptr);
    ShowCells(CSchedCellPtr(*cells.GetFirst(), false));
    const int rowId = Row(kPropCellChoicesFirst) != nullptr ? kPropCellChoicesFirst : kPropChosenMainTeachers;
    const HTREEITEM teachers = Row(rowId);
    ASSERT_NE(teachers, nullptr);
    ASSERT_EQ(EditKind(rowId), 0) << "the sample's activities choose no teacher per cell";
    CCtrlTreeNotify clicked;
    clicked.item = teachers;
    clicked.column = 2;
    Notify(TREEN_ITEMCLICK, clicked);
    // Waits at most 50 times 10 ms, about half a second, and stops as soon as a tip exists.
    // Messages are handled in each round, since the tip's window can't appear while this thread
    // only sleeps.
    for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        DrainMessages();
    }
    // Looks up the existing window object without making a temporary one, which the cast to the
    // tip's class depends on. Without a tip the result is null and the assertion fails.
    const auto* const tip = dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), Caption(rowId)
                               + L"\rThe property you clicked on was set for the activity so it remains the same for "
                                 L"all the activity's cells.\n\nYou can change it in the activity's properties here.");
    // The current tip is shared beyond this test, so it is taken down before the test ends.
    HideTip();
}

TEST_F(SampleCellRowsTest, AResourceRowsColumnsShowTheirOwnRowsWithTheCodeFirst)
{
    CSchedCellPtr cells;
    ASSERT_NE(ActivityWithCells(1, cells), nullptr);
    CObjs& activities = *School().GetObjs(kKindActivity);
    CObjPropertyInfo* const teachersInfo = activities.m_infos.Find(kPropActivityTeachers);
    ASSERT_NE(teachersInfo, nullptr);
    // The columns are set before the lessons are shown, so the rows are built with them. The name
    // is added last, yet its row is expected in the middle.
    teachersInfo->m_colWidths.Add(CObjPropertyColWidth(kPropShortName, L"40"));
    teachersInfo->m_colWidths.Add(CObjPropertyColWidth(kPropEmail, L"80"));
    teachersInfo->m_colWidths.Add(CObjPropertyColWidth(kPropName, L"-1"));
    ShowCells(CSchedCellPtr(*cells.GetFirst(), false));

    const int rowId = Row(kPropCellChoicesFirst) != nullptr ? kPropCellChoicesFirst : kPropChosenMainTeachers;
    std::vector<HTREEITEM> rows;
    // The rows share one property id, so a lookup by id would give just one of them; walking the
    // top level finds them all in order.
    for (HTREEITEM row = Tree().GetRootItem(); row != nullptr; row = CCtrlTree::GetNextSiblingItem(row, false))
        if (static_cast<int>(Tree().GetItemData(row)) == rowId)
            rows.push_back(row);
    ASSERT_EQ(rows.size(), 3U) << "the row and one row per set column";
    const CSchedCell& lesson = *cells.GetFirst();
    const CDataObjs teachers = lesson.GetObjects(kKindTeacher);
    // A null caption marks the resource's own row, whose caption isn't compared.
    struct Expected {
        const wchar_t* caption;
        int propId;
    };
    // The code's row comes before the row, the e-mail's after it; the sample's lessons choose no
    // teacher of their own, so none is editable.
    const Expected expected[] = {{L"Code", kPropShortName}, {nullptr, kPropName}, {L"Email", kPropEmail}};
    for (size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(EditKindOf(rows[index]), 0);
        if (expected[index].caption != nullptr) {
            EXPECT_EQ(Tree().GetItemText(rows[index], 0), expected[index].caption);
        }
        // Each row holds its property for all the lesson's teachers, joined by a comma and a
        // space, in the format the collection itself produces.
        EXPECT_EQ(Tree().GetItemText(rows[index], 2), teachers.FormatWith(expected[index].propId, 0, L", ", 0, false, 0));
    }
}

}  // namespace
}  // namespace test
