#include "controls/tree/CtrlTreeCombo.h"

#include "controls/tree/CtrlTree.h"

#include "controls/ControlMessages.h"
#include "graphics/GrfxServices.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "tests/controls/tree/TestTreeParent.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// A list-only combo of three days over a cell of the tree, as the tree makes it.
class CtrlTreeComboTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.CreateEx(0, nullptr, L"Tree", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
        m_combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
            CRect(10, 10, 210, 160), &m_tree, kTreeComboId);
        m_combo.AddItem(L"Monday", kComboItemCheck);
        m_combo.AddItem(L"Tuesday", kComboItemCheck);
        m_combo.AddItem(L"Wednesday", kComboItemCheck);
        m_combo.SetCurSel(0);
        m_combo.SetFocus();
        PumpUntilIdle();
        m_tree.told.clear();
    }
    void TearDown() override { m_tree.DestroyWindow(); }

    void Open()
    {
        m_combo.ShowDropDown(TRUE);
        PumpUntilIdle();
        m_tree.told.clear();
    }
    bool Dropped() const { return m_combo.GetDroppedState() != FALSE; }
    void ExpectToldOnce(UINT message) const
    {
        ASSERT_EQ(m_tree.told.size(), 1u);
        EXPECT_EQ(m_tree.told[0].message, message);
        EXPECT_EQ(m_tree.told[0].wParam, kTreeComboId);
        EXPECT_EQ(m_tree.told[0].lParam, reinterpret_cast<LPARAM>(m_combo.m_hWnd));
    }

    CGrfxServices m_services;
    test::TestTreeParent m_tree{WM_APP_TREE_EDIT_RETURN, WM_APP_TREE_END_EDIT, WM_APP_TREE_EDIT_KEY,
        WM_APP_TREE_EDIT_KILLFOCUS};
    CCtrlTreeCombo m_combo;
};

TEST_F(CtrlTreeComboTest, EnterAndEscapeEndTheEditWhileOtherCharactersChooseAsUsual)
{
    struct Case {
        const char* name;
        UINT character;
        UINT told;  // 0: the tree hears nothing
        int selection;
    };
    const Case cases[] = {
        {"enter", VK_RETURN, WM_APP_TREE_EDIT_RETURN, 0},
        {"escape", VK_ESCAPE, WM_APP_TREE_END_EDIT, 0},
        {"a first letter", L'w', 0, 2},
        {"tab", VK_TAB, 0, 0},
    };
    for (const Case& c : cases) {
        m_combo.SetCurSel(0);
        m_tree.told.clear();
        m_combo.SendMessage(WM_CHAR, c.character, 0);
        if (c.told == 0) {
            EXPECT_TRUE(m_tree.told.empty()) << c.name;
        } else {
            SCOPED_TRACE(c.name);
            ExpectToldOnce(c.told);
        }
        EXPECT_EQ(m_combo.GetCurSel(), c.selection) << c.name;
    }
    EXPECT_EQ(m_combo.SendMessage(WM_GETDLGCODE) & (DLGC_WANTALLKEYS | DLGC_WANTARROWS),
        DLGC_WANTALLKEYS | DLGC_WANTARROWS)
        << "even inside dialogs, and the combo's own keys kept";
}

// Typed into the open list, the keys close it before the tree hears of them, so that the tree reads
// the day that the list's arrows moved to.
TEST_F(CtrlTreeComboTest, KeysTypedIntoTheOpenListCloseItBeforeTheTreeHears)
{
    for (const auto& [key, character, told] :
        {std::tuple{VK_RETURN, L'\r', WM_APP_TREE_EDIT_RETURN}, std::tuple{VK_ESCAPE, L'\x1B', WM_APP_TREE_END_EDIT}}) {
        SCOPED_TRACE(told);
        m_combo.SetCurSel(0);
        Open();
        Tap(m_tree.m_hWnd, VK_DOWN);
        Key(m_tree.m_hWnd, {static_cast<WPARAM>(key), true, false, character});
        Key(m_tree.m_hWnd, {static_cast<WPARAM>(key), false});
        PumpUntilIdle();
        EXPECT_FALSE(Dropped());
        EXPECT_EQ(m_combo.GetCurSel(), 1);
        ExpectToldOnce(told);
    }
}

TEST_F(CtrlTreeComboTest, LosingTheFocusTellsTheTreeButAClickInTheOpenListDoesNot)
{
    Open();
    RECT item{};
    const HWND list = m_combo.GetListWindow();
    ASSERT_NE(list, nullptr);
    ::SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
    POINT box{item.left + 8, (item.top + item.bottom) / 2};
    ::ClientToScreen(list, &box);
    Click(box);
    PumpUntilIdle();
    EXPECT_EQ(m_combo.GetItem(1)->state, 1) << "the click reached the list";
    EXPECT_TRUE(m_tree.told.empty());
    EXPECT_EQ(::GetFocus(), m_combo.m_hWnd);
    ASSERT_TRUE(Dropped()) << "a check leaves the list open";

    m_tree.SetFocus();
    PumpUntilIdle();
    ExpectToldOnce(WM_APP_TREE_EDIT_KILLFOCUS);
    EXPECT_FALSE(Dropped()) << "the combo's own handling closes the list first";
}

}  // namespace
