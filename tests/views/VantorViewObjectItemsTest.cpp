/*
 * Checks the menu items the view adds for a grid selection or for a kind of object, and what the
 * tab shows after one is chosen. The tests set a selection or a tab, let the view fill a popup
 * menu and compare the item ids by position. A command then goes to the view as a window message,
 * and the active tab is read back once the queue is drained. The fixture adds small helpers to the
 * view, grid and browse it inherits.
 */
#include "tests/views/TestSampleWeek.h"

#include "controls/ControlMessages.h"
#include "model/Obj.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/Menu.h"
#include "schedule/cells/SchedCellPtr.h"
#include "vocabulary/KindNames.h"

#include <vector>

namespace test {
namespace {

constexpr UINT kObjectItemsAllOfKind = 28060;
constexpr UINT kObjectItemsActivities = 28061;
// An inclusive range with one id per listed object: 28070 - 28062 + 1 gives nine.
constexpr UINT kObjectItemsFirst = 28062;
constexpr UINT kObjectItemsLast = 28070;
constexpr UINT kObjectItemsTopGroups = 33885;
constexpr UINT kObjectItemsSubGroups = 33886;
constexpr UINT kObjectItemsTeachersDrop = 20414;
constexpr UINT kObjectItemsTeachersButton = 20404;

// GetMenuItemID returns 0 for a separator, so separators stay in the result and the expected lists
// spell them out as 0.
std::vector<UINT> ObjectItemsIds(const CMenu& menu)
{
    std::vector<UINT> ids;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        ids.push_back(menu.GetMenuItemID(position));
    return ids;
}

// Counts ids in the object range wherever they stand. Separators (0) and the two commands just
// below the range, 28060 and 28061, add nothing.
int CountObjectItems(const std::vector<UINT>& ids)
{
    int count = 0;
    for (const UINT id : ids)
        count += id >= kObjectItemsFirst && id <= kObjectItemsLast ? 1 : 0;
    return count;
}

class VantorViewObjectItemsTest : public SampleWeekTest {
protected:
    void SelectPosition(const CGridRowCol& cell)
    {
        // Both corners are the same cell, which makes a range of exactly one position.
        m_grid->SetSelection(CGridCellRanges(CGridCellRange(cell.m_nRow, cell.m_nCol, cell.m_nRow, cell.m_nCol)), true, 0,
                             nullptr);
    }
    // Needs a CMenu with no menu attached yet, since CreatePopupMenu attaches a new one. The menu
    // stays with the caller, who can still read the item texts. The view must report that it added
    // items, even when none of them is an object.
    std::vector<UINT> BuildItems(CMenu& menu)
    {
        menu.CreatePopupMenu();
        EXPECT_TRUE(m_view->AddCellObjectMenuItems(menu));
        return ObjectItemsIds(menu);
    }
    void Command(UINT id)
    {
        // With a zero high word and no control handle this arrives as a menu choice. SendMessage
        // returns only after the handler has run; the two calls below then let posted messages and
        // idle work finish, so callers can check the tab at once.
        m_view->SendMessage(WM_COMMAND, id, 0);
        DrainMessages();
        PumpUntilIdle();
    }
    // The two collections differ only in the third argument. Fewer top groups than groups overall
    // means that some group lies below another.
    bool GroupsHaveLevels() const
    {
        CObjs* const groups = m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup);
        CDataObjs top;
        CDataObjs all;
        groups->CollectRefs(top, false, true, false, false, true, false);
        groups->CollectRefs(all, false, false, false, false, true, false);
        return top.GetCount() < all.GetCount();
    }
};

// A lesson's cell lists the objects it shows, each once with its kind's icon, then the activities and
// the whole kind; choosing one shows its timetable with the lesson's time selected.
TEST_F(VantorViewObjectItemsTest, ALessonsCellListsItsObjectsAndChoosingOneShowsItsTimetableAtTheLessonsTime)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    SelectPosition(found->lesson);
    const CSchedCellPtr lessons = m_view->GetGridPositionCells(*m_browse, found->lesson.m_nRow, found->lesson.m_nCol);
    CMenu menu;
    const std::vector<UINT> ids = BuildItems(menu);
    const int objects = CountObjectItems(ids);
    ASSERT_GE(objects, 1);
    for (int item = 0; item < objects; ++item) {
        // Ids follow positions without gaps: position 0 has 28062, position 1 has 28063.
        ASSERT_EQ(ids[static_cast<size_t>(item)], kObjectItemsFirst + static_cast<UINT>(item));
        CString text;
        menu.GetMenuString(static_cast<UINT>(item), text, MF_BYPOSITION);
        EXPECT_EQ(text.Left(1), CString(L"[")) << "the icon's key comes first";
        EXPECT_NE(text.Find(L']'), -1);
    }
    const std::vector<UINT> rest(ids.begin() + objects, ids.end());
    // The kind sits in the low 16 bits of m_viewKind. AddKindMenuItems gives groups a longer list,
    // so the tail expected below holds only for a tab of another kind.
    ASSERT_NE(m_browse->m_viewKind & 0xFFFF, kKindGroup);
    EXPECT_EQ(rest, (std::vector<UINT>{0, kObjectItemsActivities, 0, kObjectItemsAllOfKind}));

    // The first item is an object the lesson involves; its timetable takes the lesson's time selected.
    const CSchedCell lesson = *lessons.GetFirst();
    // The lesson was copied by value just above, so it can still be compared after the command has
    // changed what the tab shows.
    Command(kObjectItemsFirst);
    const CSchedBrowse* const shown = m_view->GetActiveBrowse();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->m_objects.GetCount(), 1);
    const CDataObj object = shown->m_objects.GetAt(0);
    EXPECT_EQ(shown->m_viewKind & 0xFFFF, object.GetKind());
    EXPECT_TRUE(lesson.Involves(object));
    const CSchedCellPtr selected = m_view->GetSelectionLessons(*shown);
    ASSERT_FALSE(selected.IsEmpty());
    EXPECT_TRUE(selected.GetFirst()->m_time.m_start == lesson.m_time.m_start);
}

// A range over many lessons lists the first nine of their objects; a blocked cell lists none.
TEST_F(VantorViewObjectItemsTest, NineObjectsAtMostAndNoneOfABlockedCell)
{
    // Runs from the first body cell, just past the fixed rows and columns, to the last one; the
    // end indexes are inclusive, hence the - 1.
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(m_grid->GetFixedRowCount(), m_grid->GetFixedColCount(),
                                                        m_grid->GetRowCount() - 1, m_grid->GetColCount() - 1)),
                         true, 0, nullptr);
    CMenu many;
    const std::vector<UINT> all = BuildItems(many);
    EXPECT_EQ(CountObjectItems(all), 9);
    // The ninth item, index 8, carries 28062 + 8 = 28070, the end of the range.
    EXPECT_EQ(all[8], kObjectItemsLast);

    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    SelectPosition(found->lesson);
    // The block shows its lesson blocked, as a blocked lesson's cell is composed.
    CGridInnerTextCell* const block = m_grid->GetInnerCell(found->lesson.m_nRow, found->lesson.m_nCol, 0);
    ASSERT_NE(block, nullptr);
    // Set in the grid's own cell after the selection and before the menu is built, so the view has
    // to read the flag at that moment.
    block->m_cells.GetFirst()->m_flags |= CSchedCell::kBlocked;
    CMenu blocked;
    const std::vector<UINT> ids = BuildItems(blocked);
    EXPECT_EQ(CountObjectItems(ids), 0);
    // Keeps the read of ids[1] within bounds; index 0 is taken by the separator that leads the
    // kind's items.
    ASSERT_GE(ids.size(), 2U);
    EXPECT_EQ(ids[1], kObjectItemsAllOfKind) << "no object, so no activities item either";
}

// A tab of activities offers its cell's objects and nothing else.
TEST_F(VantorViewObjectItemsTest, ATabOfActivitiesListsOnlyTheObjectItems)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    ASSERT_NE(found->cell.GetActivity(), nullptr);
    const CDataObjs activities(found->cell.GetActivity()->m_selfRef);
    ASSERT_FALSE(activities.IsEmpty());
    ShowTimetableOf(kKindActivity, activities);
    // The tab now shows other rows and columns, so the position from FindCase no longer applies
    // and the lesson is looked up again.
    const std::optional<CGridRowCol> lesson = FindLessonOf(*activities.GetAt(0).m_pObj);
    ASSERT_TRUE(lesson);
    SelectPosition(*lesson);
    CMenu menu;
    const std::vector<UINT> ids = BuildItems(menu);
    // Without this an empty menu would pass the next check as 0 == 0.
    ASSERT_FALSE(ids.empty());
    // A separator or any other command would raise the size but not the count, so equality means
    // object items alone.
    EXPECT_EQ(CountObjectItems(ids), static_cast<int>(ids.size()));
}

// Alt+A shows every object of the tab's kind; Alt+Q and Alt+S the top and the lower groups.
TEST_F(VantorViewObjectItemsTest, TheGoToCommandsPutTheWholeKindOrAGroupLevelIntoTheTab)
{
    CObjs* const groups = m_view->GetDoc()->GetSchool()->GetObjs(kKindGroup);
    CDataObjs top;
    groups->CollectRefs(top, false, true, false, false, true, false);
    ASSERT_TRUE(GroupsHaveLevels()) << "the sample's classes have subgroups";
    for (const auto& [kind, expected] :
         {std::pair{kKindGroup, std::vector<UINT>{0, kObjectItemsAllOfKind, 0, kObjectItemsTopGroups, kObjectItemsSubGroups}},
          std::pair{kKindTeacher, std::vector<UINT>{0, kObjectItemsAllOfKind}}}) {
        CMenu menu;
        menu.CreatePopupMenu();
        m_view->AddKindMenuItems(menu, kind);
        EXPECT_EQ(ObjectItemsIds(menu), expected) << kind;
    }
    ShowTimetableOf(kKindGroup, CDataObjs(top.GetAt(0)));
    Command(kObjectItemsAllOfKind);
    // For groups the whole kind means the top groups; the subgroups are not included.
    EXPECT_TRUE(m_view->GetActiveBrowse()->m_objects.HasSameElements(top));

    CDataObjs lower;
    // Differs from the full collection in GroupsHaveLevels only in the fifth argument.
    groups->CollectRefs(lower, false, false, false, true, true, false);
    for (const auto& [command, expected] : {std::pair{kObjectItemsSubGroups, lower}, std::pair{kObjectItemsTopGroups, top}}) {
        // Each round starts from a teacher's tab, so the kind check proves that the command itself
        // switched to groups and nothing is left from the round before.
        ShowTimetableOf(kKindTeacher, CDataObjs(Teachers().GetAt(0)));
        Command(command);
        const CSchedBrowse* const shown = m_view->GetActiveBrowse();
        EXPECT_EQ(shown->m_viewKind & 0xFFFF, kKindGroup) << command;
        EXPECT_TRUE(shown->m_objects.HasSameElements(expected)) << command;
    }
}

// The teachers' drop-down's menu ends with the whole kind: chosen, the tab shows every teacher.
TEST_F(VantorViewObjectItemsTest, TheTeachersDropDownsMenuShowsAllTeachers)
{
    ClickCaptionButton(kObjectItemsTeachersButton);
    CDataObjs first(Teachers().GetAt(0));
    ChooseInDrop(kObjectItemsTeachersDrop, first);
    // The tab must hold one teacher first, or the final check could pass without the menu having
    // done anything.
    ASSERT_TRUE(m_view->GetTabBrowse(0)->m_objects.HasSameElements(first));
    const HWND field = m_view->m_caption.GetDrop(kObjectItemsTeachersDrop)->GetField().GetSafeHwnd();
    const HWND top = m_frame->GetSafeHwnd();
    // Previous, Next, then the separator is stepped over.
    for (int step = 0; step < 3; ++step)
        Tap(top, VK_DOWN);
    // Down is pressed three times: Previous, Next, then the whole kind.
    Tap(top, VK_RETURN);
    // The keys are already waiting when this opens the menu. A popup menu runs its own message
    // loop, so the call would not return in time to send them afterwards.
    m_view->SendMessage(WM_APP_CAPTION_CONTEXT_MENU, reinterpret_cast<WPARAM>(field), MAKELPARAM(4, 4));
    DrainMessages();
    PumpUntilIdle();
    const CSchedBrowse* const shown = m_view->GetTabBrowse(0);
    EXPECT_EQ(shown->m_viewKind & 0xFFFF, kKindTeacher);
    EXPECT_TRUE(shown->m_objects.HasSameElements(Teachers()));
}

}  // namespace
}  // namespace test
