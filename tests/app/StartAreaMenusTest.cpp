#include "controls/menu/CtrlMenu.h"
#include "platform/mfc/Menu.h"
#include "tests/app/TestMainFrame.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// The start area's file and server menus show the phrases of their items' ids.
TEST_F(MainFrameTest, TheStartAreasMenusShowThePhrasesOfTheirItems)
{
    const struct {
        UINT menu;
        std::vector<CString> texts;  // "" for a separator
    } cases[] = {
        {280, {L"Show Folder...", L"Download...", L"", L"Duplicate...", L"Rename...", L"", L"Restore...", L"",
                  L"Delete", L"Remove"}},
        {290, {L"Restart Server...", L"", L"Update Server..."}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.menu);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(test.menu));
        CMenu* const popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        CCtrlMenu owner;
        owner.MakeOwnerDraw(popup);
        std::vector<CString> texts;
        for (const auto& item : owner.Items())
            texts.push_back(item->text);
        EXPECT_EQ(texts, test.texts);
    }
    // The sample folder's menu holds only the placeholder that its files replace.
    CMenu samples;
    ASSERT_TRUE(samples.LoadMenu(283));
    ASSERT_NE(samples.GetSubMenu(0), nullptr);
    EXPECT_EQ(samples.GetSubMenu(0)->GetMenuItemCount(), 1);
}

}  // namespace
}  // namespace test
