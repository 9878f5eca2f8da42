/*
 * Exercises the menu functions on a menu loaded from the resource fixtures and on popups built by
 * hand. A helper flattens one menu level into rows of kind, id and text, so that whole menus can
 * be compared after an edit, while another finds a command by position without entering sub-menus.
 * The fixture loads a fresh menu for each test and destroys it afterwards. Much of what is checked
 * concerns ownership: which handles die with a menu, which survive a removal, and what the
 * functions answer for a stale handle or an unknown command. The last test feeds malformed menu
 * texts to the loader.
 */
#include "platform/ui/menus/Menu.h"
#include "platform/ui/menus/MenuResource.h"
#include "tests/platform/ui/DialogFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Kind, command id (-1 for a popup) and text of each item.
using MenuRow = std::tuple<char, UINT, std::wstring>;

std::vector<MenuRow> MenuRowsOf(HMENU menu)
{
    std::vector<MenuRow> rows;
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
        const UINT state = GetMenuState(menu, static_cast<UINT>(at), MF_BYPOSITION);
        wchar_t text[64];
        GetMenuStringW(menu, static_cast<UINT>(at), text, 64, MF_BYPOSITION);
        // The popup test has to come first. For a popup the high byte of the state is its item
        // count, so one with 8 items has 8 << 8 = 0x800 set, which is the value of MF_SEPARATOR.
        const char kind = (state & MF_POPUP) ? 'P' : (state & MF_SEPARATOR) ? '-' : 'I';
        rows.emplace_back(kind, GetMenuItemID(menu, at), text);
    }
    return rows;
}

// Looks at this one level only, unlike MF_BYCOMMAND, which descends into sub-menus. Tests use it
// to tell which of two popups holds a command.
int PositionOfCommand(HMENU menu, UINT id)
{
    for (int at = 0; at < GetMenuItemCount(menu); ++at) {
        if (GetMenuItemID(menu, at) == id)
            return at;
    }
    return -1;
}

// What GetMenuItemID answers for an item that opens a sub-menu, and also for a position past the
// end.
constexpr UINT kPopupRow = static_cast<UINT>(-1);

class MenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The fixtures have to be registered before LoadMenuW can find menu 128 among them.
        RegisterResourceFixtures();
        menu = LoadMenuW(nullptr, MAKEINTRESOURCE(128));
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override { DestroyMenu(menu); }

    HMENU menu = nullptr;
};

}  // namespace

TEST_F(MenuTest, TheEditPopupTakesAnotherMenusPopupAfterPasteAndFileLosesExit)
{
    const HMENU file = GetSubMenu(menu, 1);
    // Removal by command is asked of the file popup itself, so the item with the same id in the
    // start popup is not reached.
    EXPECT_TRUE(RemoveMenu(file, 3904, MF_BYCOMMAND));
    EXPECT_EQ(MenuRowsOf(file), (std::vector<MenuRow>{{'I', 5440, L""}, {'I', 3906, L""}, {'I', 3907, L""},
                                    {'-', 0, L""}, {'I', 3910, L""}}));
    EXPECT_EQ(GetMenuState(GetSubMenu(menu, 0), 3904, MF_BYCOMMAND), MF_ENABLED) << "the start popup keeps its Exit";

    const HMENU other = LoadMenuW(nullptr, MAKEINTRESOURCE(33999));
    const HMENU edit = GetSubMenu(menu, 4);
    const int paste = PositionOfCommand(edit, 3927);
    // Positions count popups and separators too: Switch to is 0, the first separator 1, and so on
    // up to Paste at 7. The new popup therefore goes in at 8.
    ASSERT_EQ(paste, 7);
    const HMENU special = GetSubMenu(other, 0);
    ASSERT_TRUE(InsertMenuW(edit, static_cast<UINT>(paste + 1), MF_BYPOSITION | MF_POPUP | MF_STRING,
        reinterpret_cast<UINT_PTR>(special), L"Paste Special"));
    EXPECT_EQ(MenuRowsOf(edit),
        (std::vector<MenuRow>{{'P', kPopupRow, L"Switch to"}, {'-', 0, L""}, {'I', 3922, L"Undo"},
            {'I', 3923, L"Redo"}, {'-', 0, L""}, {'I', 3925, L"Copy"}, {'I', 3926, L"Cut"}, {'I', 3927, L"Paste"},
            {'P', kPopupRow, L"Paste Special"}, {'-', 0, L""}, {'I', 3928, L"Block"}}));
    EXPECT_EQ(GetSubMenu(edit, paste + 1), special);
    // For a popup the low byte holds the flags and the high byte the number of items in its
    // sub-menu, here 2.
    EXPECT_EQ(GetMenuState(edit, static_cast<UINT>(paste + 1), MF_BYPOSITION), MF_POPUP | (2u << 8));
    // Both menus are destroyed: the popup that two of them hold goes once.
    DestroyMenu(other);
    // The sub-menu goes with other although edit still refers to it. TearDown then destroys the
    // main menu, whose reference is stale by that time.
    EXPECT_FALSE(IsMenu(special));
    EXPECT_EQ(GetMenuItemCount(special), -1);
}

TEST_F(MenuTest, CommandsAreFoundInsideSubMenusDepthFirst)
{
    const HMENU help = GetSubMenu(menu, 2);
    const HMENU tutorials = GetSubMenu(help, 1);
    // The request names the top menu, yet the item goes from tutorials, two levels further down.
    EXPECT_TRUE(RemoveMenu(menu, 33895, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuItemCount(tutorials), 1);
    // The first 3904 is the start popup's.
    EXPECT_TRUE(DeleteMenu(menu, 3904, MF_BYCOMMAND));
    EXPECT_EQ(PositionOfCommand(GetSubMenu(menu, 0), 3904), -1);
    // The file popup's item of the same id is untouched, since one call deletes one match. Later
    // lookups of 3904 from the top therefore find this one.
    EXPECT_EQ(PositionOfCommand(GetSubMenu(menu, 1), 3904), 5);
    wchar_t text[16];
    // The count covers the characters of "E&xit", ampersand included and terminating null
    // excluded.
    EXPECT_EQ(GetMenuStringW(menu, 3904, text, 16, MF_BYCOMMAND), 5);
    EXPECT_EQ(std::wstring(text), L"E&xit");
    EXPECT_EQ(GetMenuStringW(menu, 3904, nullptr, 0, MF_BYCOMMAND), 5) << "the length alone";
    EXPECT_FALSE(RemoveMenu(menu, 12345, MF_BYCOMMAND));
    EXPECT_EQ(GetMenuState(menu, 12345, MF_BYCOMMAND), static_cast<UINT>(-1));
    // CheckMenuItem answers the state before the call, so the second call reports the mark that
    // the first one set.
    EXPECT_EQ(CheckMenuItem(menu, 3918, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(CheckMenuItem(menu, 3918, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(EnableMenuItem(menu, 5211, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(help, 5211, MF_BYCOMMAND), MF_GRAYED);
    // An unknown command is answered with -1, which keeps it apart from MF_ENABLED, whose value is
    // 0.
    EXPECT_EQ(EnableMenuItem(menu, 12345, MF_GRAYED), -1);
}

TEST_F(MenuTest, ItemsTurnedOwnerDrawnKeepTheirIdsStatesAndSubMenus)
{
    const HMENU help = GetSubMenu(menu, 2);
    // Two items get a state other than the default first, so that losing a state in the conversion
    // would show.
    CheckMenuItem(help, 5211, MF_CHECKED);
    EnableMenuItem(help, 3918, MF_GRAYED);
    const HMENU samples = GetSubMenu(help, 0);
    const int count = GetMenuItemCount(help);
    for (int at = 0; at < count; ++at) {
        MENUITEMINFOW before;
        before.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        ASSERT_TRUE(GetMenuItemInfoW(help, static_cast<UINT>(at), TRUE, &before));
        // A different value for each position, so data ending up on the wrong item would be
        // noticed. Position 3 gets 0x1003, which is read again at the end.
        const ULONG_PTR data = 0x1000 + static_cast<ULONG_PTR>(at);
        // ModifyMenuW replaces the whole item, so the state just read and the popup flag have to
        // be passed again or they would be lost.
        const UINT flags = MF_BYPOSITION | MF_OWNERDRAW | before.fState | (before.hSubMenu ? MF_POPUP : 0);
        const UINT_PTR idOrMenu = before.hSubMenu ? reinterpret_cast<UINT_PTR>(before.hSubMenu) : before.wID;
        // With MF_OWNERDRAW the text parameter carries the item's data value instead of a string.
        ASSERT_TRUE(ModifyMenuW(help, static_cast<UINT>(at), flags, idOrMenu, reinterpret_cast<LPCWSTR>(data)));
        MENUITEMINFOW after;
        after.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA;
        ASSERT_TRUE(GetMenuItemInfoW(help, static_cast<UINT>(at), TRUE, &after));
        EXPECT_EQ(after.fType, MFT_OWNERDRAW);
        EXPECT_EQ(after.fState, before.fState);
        EXPECT_EQ(after.hSubMenu, before.hSubMenu);
        EXPECT_EQ(after.wID, before.hSubMenu ? 0u : before.wID);
        EXPECT_EQ(after.dwItemData, data);
    }
    EXPECT_TRUE(IsMenu(samples)) << "a popup modified into itself keeps its sub-menu";
    EXPECT_EQ(GetMenuState(help, 5211, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(GetMenuState(help, 3918, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);

    // The right-to-left flags go on by type, the rest of the item kept.
    MENUITEMINFOW mirrored;
    mirrored.fMask = MIIM_FTYPE;
    mirrored.fType = MFT_OWNERDRAW | MFT_RIGHTJUSTIFY | MFT_RIGHTORDER;
    // Only MIIM_FTYPE is in the mask, so state and data must stay. FALSE means that 3918 is a
    // command id, not a position.
    ASSERT_TRUE(SetMenuItemInfoW(help, 3918, FALSE, &mirrored));
    MENUITEMINFOW read;
    read.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(help, 3918, FALSE, &read));
    EXPECT_EQ(read.fType, MFT_OWNERDRAW | MFT_RIGHTJUSTIFY | MFT_RIGHTORDER);
    EXPECT_EQ(read.fState, MF_GRAYED);
    EXPECT_EQ(read.dwItemData, 0x1003u);
}

TEST_F(MenuTest, RemoveLeavesTheSubMenuAndDeleteDestroysIt)
{
    const HMENU help = GetSubMenu(menu, 2);
    const HMENU samples = GetSubMenu(help, 0);
    const HMENU tutorials = GetSubMenu(help, 1);
    ASSERT_TRUE(RemoveMenu(help, 0, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(samples));
    EXPECT_EQ(GetMenuItemID(samples, 0), 33801u);
    // Once removed, the sub-menu no longer belongs to help, so it has to be destroyed separately.
    EXPECT_TRUE(DestroyMenu(samples));
    // Removing position 0 moved the following items up, so tutorials is now the first.
    ASSERT_EQ(GetSubMenu(help, 0), tutorials);
    ASSERT_TRUE(DeleteMenu(help, 0, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(tutorials));
    EXPECT_FALSE(DestroyMenu(tutorials)) << "a stale handle";

    const HMENU held = GetSubMenu(menu, 1);
    EXPECT_TRUE(DestroyMenu(menu));
    EXPECT_FALSE(IsMenu(held)) << "with its menu";
    // TearDown would otherwise pass on a handle that has already been destroyed.
    menu = nullptr;
}

TEST_F(MenuTest, AppendedItemsAndTheContextHelpIdComeBack)
{
    const HMENU popup = CreatePopupMenu();
    EXPECT_EQ(GetMenuContextHelpId(popup), 0u);
    EXPECT_TRUE(SetMenuContextHelpId(popup, 20961));
    EXPECT_EQ(GetMenuContextHelpId(popup), 20961u);
    const HMENU sub = CreatePopupMenu();
    EXPECT_TRUE(AppendMenuW(popup, MF_STRING | MF_CHECKED, 700, L"First"));
    EXPECT_TRUE(AppendMenuW(popup, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More"));
    EXPECT_TRUE(InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, 699, L"Zeroth"));
    // By command, the new item goes before the one with id 700, which stands at position 1 after
    // the insertion above. The order becomes 699, 698, 700.
    EXPECT_TRUE(InsertMenuW(popup, 700, MF_BYCOMMAND | MF_STRING, 698, L"Before first"));
    // A popup needs a sub-menu. The refused call must add no row, which the comparison below
    // confirms.
    EXPECT_FALSE(AppendMenuW(popup, MF_POPUP, reinterpret_cast<UINT_PTR>(HMENU{}), L"No sub-menu"));
    EXPECT_EQ(MenuRowsOf(popup), (std::vector<MenuRow>{{'I', 699, L"Zeroth"}, {'I', 698, L"Before first"},
                                     {'I', 700, L"First"}, {'-', 0, L""}, {'P', kPopupRow, L"More"}}));
    EXPECT_EQ(GetMenuState(popup, 700, MF_BYCOMMAND), MF_CHECKED);
    // Position 9 lies past the five items, and the answer is the same value as for a popup.
    EXPECT_EQ(GetMenuItemID(popup, 9), kPopupRow);
    DestroyMenu(popup);
    EXPECT_FALSE(IsMenu(sub));
}

TEST_F(MenuTest, MalformedMenusLoadAsNothing)
{
    // Each text breaks one rule, such as a missing id, an id too large for 16 bits, an unknown
    // element, an id on a separator, or an element left open. The fault inside a popup shows that
    // the menu is refused whole, not just in part.
    const char* const texts[] = {
        "<menu id=\"1\"><item/></menu>",
        "<menu id=\"1\"><item id=\"70000\"/></menu>",
        "<menu id=\"1\"><item id=\"0\"/></menu>",  // no command
        "<menu id=\"1\"><button id=\"5\"/></menu>",
        "<menu id=\"1\"><popup><item id=\"x\"/></popup></menu>",
        "<menu><item id=\"5\"/></menu>",
        "<menu id=\"1\"><separator id=\"3\"/></menu>",
        "<menu id=\"1\"><item id=\"5\">",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const auto root = ElementsOfText(text);
        // Text that cannot be parsed may give no root at all, so the null check comes before the
        // dereference. Either kind of refusal ends in a null menu.
        EXPECT_EQ(root ? MenuOfElement(*root) : nullptr, nullptr);
    }
}
