/*
 * Follows one menu from loading to destruction to show which handles a menu object owns, which it
 * only lends out and what detaching changes.
 */
#include "platform/mfc/Menu.h"
#include "tests/platform/ui/DialogFixtures.h"

#include <gtest/gtest.h>

TEST(MfcMenuTest, AMenuObjectOwnsItsMenuAndSubMenusComeAsTemporaries)
{
    RegisterResourceFixtures();
    HMENU file = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(128));
        EXPECT_FALSE(menu.LoadMenu(128)) << "one menu per object";
        EXPECT_EQ(CMenu::FromHandle(menu), &menu);
        CMenu* const sub = menu.GetSubMenu(1);
        ASSERT_NE(sub, nullptr);
        // The raw handle is kept because the test asks about it after the temporary object, and
        // then the owner, is gone.
        file = sub->GetSafeHmenu();
        EXPECT_EQ(menu.GetSubMenu(1), sub) << "one temporary per handle";
        CString text;
        EXPECT_EQ(sub->GetMenuString(3904, text, MF_BYCOMMAND), 5);
        EXPECT_EQ(text, CString(L"E&xit"));
        EXPECT_EQ(menu.GetMenuString(1, text, MF_BYPOSITION), 5);
        EXPECT_EQ(text, CString(L"&File"));
        EXPECT_TRUE(sub->RemoveMenu(3904, MF_BYCOMMAND));
        // Six entries before the removal, five after.
        EXPECT_EQ(sub->GetMenuItemCount(), 5);
        EXPECT_TRUE(menu.SetMenuContextHelpId(128));
        EXPECT_EQ(menu.GetMenuContextHelpId(), 128u);
        CMenu::DeleteTempMap();
        EXPECT_TRUE(IsMenu(file)) << "a temporary leaves its menu";
    }
    EXPECT_FALSE(IsMenu(file)) << "gone with the owning object";

    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    EXPECT_TRUE(popup.AppendMenu(MF_STRING, 10, L"Ten"));
    // Both calls return the state from before the change, so the first answers unchecked though
    // the item is now checked.
    EXPECT_EQ(popup.CheckMenuItem(10, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(popup.EnableMenuItem(10, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(popup.GetMenuState(10, MF_BYCOMMAND), MF_CHECKED | MF_GRAYED);
    // After detaching, the object no longer destroys the menu, so the test must.
    const HMENU detached = popup.Detach();
    EXPECT_EQ(popup.GetSafeHmenu(), nullptr);
    EXPECT_TRUE(::DestroyMenu(detached));
}
