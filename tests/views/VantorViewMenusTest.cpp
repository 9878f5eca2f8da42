#include "tests/views/TestSampleWeek.h"

#include "platform/mfc/Menu.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/Timers.h"
#include "tests/support/ui/InputScript.h"

#include <vector>

namespace test {
namespace {

// The items of the popup being tracked and of its "Switch to" sub-menu, read as the popup waits for input.
std::vector<UINT> g_menusTestItems;
std::vector<UINT> g_menusTestSwitchTo;
HWND g_menusTestTop = nullptr;

std::vector<UINT> VantorViewMenusTestIds(const CMenu& menu)
{
    std::vector<UINT> ids;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        ids.push_back(menu.GetMenuItemID(position));
    return ids;
}

void VantorViewMenusTestRead(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    const std::vector<OpenMenuLevel> levels = TrackedMenuLevels();
    if (levels.empty())
        return;
    const CMenu& menu = *CMenu::FromHandle(levels.front().menu);
    g_menusTestItems = VantorViewMenusTestIds(menu);
    for (int position = 0; position < menu.GetMenuItemCount(); ++position)
        if (const CMenu* const sub = menu.GetSubMenu(position))
            g_menusTestSwitchTo = VantorViewMenusTestIds(*sub);
    Tap(g_menusTestTop, VK_ESCAPE);
}

class VantorViewMenusTest : public SampleWeekTest {
protected:
    // The popup that the view's command opens under its button.
    std::vector<UINT> PopupOf(UINT command)
    {
        g_menusTestTop = m_frame->GetSafeHwnd();
        g_menusTestItems.clear();
        g_menusTestSwitchTo.clear();
        ::SetTimer(nullptr, 0, 0, &VantorViewMenusTestRead);
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
        PumpUntilIdle();
        return g_menusTestItems;
    }
};

// The Edit and View buttons and keys open the page's popups; the View popup's "Switch to" leads to the
// objects of the selected lesson.
TEST_F(VantorViewMenusTest, TheEditAndViewCommandsOpenThePagesPopupsAndSwitchToListsTheCellsObjects)
{
    const std::vector<UINT> edit{3922, 3923, 0,    3924, 3925, 3926, 3927, 0,    3928, 3929,
                                 5336, 0,    5382, 5383, 3974, 0,    5419, 5431, 3932};
    EXPECT_EQ(PopupOf(33589), edit);
    EXPECT_EQ(PopupOf(3962), edit);

    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(found->lesson.m_nRow, found->lesson.m_nCol, found->lesson.m_nRow,
                                                        found->lesson.m_nCol)),
                         true, 0, nullptr);
    const std::vector<UINT> view = PopupOf(33590);
    ASSERT_GE(view.size(), 3U);
    EXPECT_EQ(view.back(), 3677U);
    ASSERT_FALSE(g_menusTestSwitchTo.empty());
    EXPECT_EQ(g_menusTestSwitchTo.front(), 28062U);
    EXPECT_EQ(g_menusTestSwitchTo.back(), 28060U);

    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    DrainMessages();
    EXPECT_EQ(PopupOf(3963).back(), 3945U);
    EXPECT_EQ(PopupOf(3962), std::vector<UINT>{3936});
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    DrainMessages();
}

}  // namespace
}  // namespace test
