/*
 * Opens a real popup through TrackContextMenu, from a menu resource registered out of the text
 * below, and checks what removing commands leaves and what choosing one returns. Track supplies
 * the keys before it opens the menu, because the call does not return until the menu closes.
 * Meanwhile the scripted window notes the items and the help id as the popup initialises, and the
 * tests compare those notes afterwards.
 */
#include "controls/menu/ContextMenu.h"

#include "platform/mfc/Menu.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/Menu.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/Resources.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace context_menu_test {
namespace {

constexpr UINT kContextMenu = 61901;
// The id has to agree with kContextMenu and with the resource name the fixture registers. The
// separators are placed so that one removal can leave one at an end or two side by side.
constexpr char kContextMenuText[] = "<menu id=\"61901\"><popup>"
                                    "<item id=\"1\"/><separator/><item id=\"2\"/><item id=\"3\"/><separator/>"
                                    "<item id=\"4\"/><separator/><item id=\"5\"/>"
                                    "</popup></menu>";

// The items by id, a separator as 0.
std::vector<UINT> ItemsOf(HMENU menu)
{
    std::vector<UINT> items;
    for (int position = 0; position < GetMenuItemCount(menu); ++position)
        items.push_back(GetMenuItemID(menu, position) == static_cast<UINT>(-1) ? 0 : GetMenuItemID(menu, position));
    return items;
}

class ContextMenuTest : public testing::Test {
protected:
    ContextMenuTest()
    {
        // Static, so the record outlives the fixture of a single test. Type #4 is a menu resource,
        // and the size leaves out the text's terminating zero.
        static const ProgramResource menu{L"#4", L"#61901", reinterpret_cast<const BYTE*>(kContextMenuText),
            sizeof(kContextMenuText) - 1};
        RegisterProgramResources({&menu, 1});
        m_hWnd = m_window.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
        PumpUntilIdle();
    }
    ~ContextMenuTest() override
    {
        DestroyWindow(m_hWnd);
        PumpUntilIdle();
    }

    // The popup's items as it opened, chosen by the keys or closed by Escape.
    UINT Track(const std::vector<UINT>& removeIds, const std::vector<WPARAM>& keys = {VK_ESCAPE})
    {
        for (const WPARAM key : keys)
            Tap(m_hWnd, key);
        // The id list ends with a 0, so removing nothing still passes a valid list holding just
        // the terminator.
        std::vector<UINT> list = removeIds;
        list.push_back(0);
        return TrackContextMenu(CWnd::FromHandle(m_hWnd), kContextMenu, 200, 200, list.data());
    }

    std::vector<UINT> m_items;
    DWORD m_helpId = 0;
    HWND m_hWnd = nullptr;
    // Declared after the members its handler writes, so they exist before the window does and are
    // destroyed after it. WM_INITMENUPOPUP carries the menu in wParam, already without the removed
    // items.
    ScriptedWindow m_window{[this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITMENUPOPUP) {
            m_items = ItemsOf(reinterpret_cast<HMENU>(wParam));
            m_helpId = CMenu::FromHandle(reinterpret_cast<HMENU>(wParam))->GetMenuContextHelpId();
        }
        return std::nullopt;
    }};
};

TEST_F(ContextMenuTest, RemovedCommandsLeaveNoSeparatorAtAnEndOrTwiceInARow)
{
    const struct {
        const char* name;
        std::vector<UINT> removed;
        std::vector<UINT> items;
    } cases[] = {
        {"none", {}, {1, 0, 2, 3, 0, 4, 0, 5}},
        {"the last", {5}, {1, 0, 2, 3, 0, 4}},
        {"the first", {1}, {2, 3, 0, 4, 0, 5}},
        {"a middle one between separators", {4}, {1, 0, 2, 3, 0, 5}},
        {"a middle one beside another", {2}, {1, 0, 3, 0, 4, 0, 5}},
        {"a command the menu lacks", {9}, {1, 0, 2, 3, 0, 4, 0, 5}},
        {"the last, the first and a middle one", {5, 1, 4}, {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that a popup which failed to open cannot pass with the previous case's items.
        m_items.clear();
        EXPECT_EQ(Track(c.removed), 0u);
        EXPECT_EQ(m_items, c.items);
        EXPECT_EQ(m_helpId, kContextMenu);
    }
}

TEST_F(ContextMenuTest, TheChosenCommandIsAnsweredAndNotSent)
{
    // Without item 1 and its separator the popup starts at 2, so one Down and Return choose 2.
    EXPECT_EQ(Track({1}, {VK_DOWN, VK_RETURN}), 2u);
    PumpUntilIdle();
    // The answer is the return value alone; pumping first gives a posted WM_COMMAND the chance to
    // show up.
    EXPECT_EQ(m_window.Seen({WM_COMMAND}), std::vector<UINT>{});
    // No menu is registered here under 61902, so the answer is 0, and the null removal list is
    // accepted.
    EXPECT_EQ(TrackContextMenu(CWnd::FromHandle(m_hWnd), 61902, 200, 200, nullptr), 0u);
}

}  // namespace
}  // namespace context_menu_test
