/*
 * Drives a spin button beside an edit with real clicks, key messages and hand-made step notices,
 * and checks which of them change the number and which reach the tree as a request for another
 * row. The fixture puts both controls on a recording parent, whose told list is the evidence.
 * Tests clear that list before each input, so an expected size of one also rules out duplicates.
 */
#include "controls/tree/CtrlTreeSpin.h"

#include "controls/ControlMessages.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/controls/tree/TestTreeParent.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The cell's edit (20487) and its spin button (20488) of 20 x 40 on a tree at (15000, 15000).
class CtrlTreeSpinTest : public testing::Test {
protected:
    static constexpr int kLeft = 15000;
    static constexpr int kTop = 15000;

    void SetUp() override
    {
        m_tree.CreateEx(0, nullptr, L"Tree", WS_POPUP | WS_VISIBLE, kLeft, kTop, 200, 100, nullptr, nullptr);
        m_edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(10, 10, 60, 34), &m_tree, 20487);
        m_spin.Create(WS_CHILD | WS_VISIBLE, CRect(60, 10, 80, 50), &m_tree, 20488);
        m_spin.SetBuddy(&m_edit);
        // The lower bound comes first, so a step up adds: the starting 4 becomes 5.
        m_spin.SetRange32(0, 10);
        m_edit.SetWindowText(L"4");
        PumpUntilIdle();
    }
    void TearDown() override { m_tree.DestroyWindow(); }

    CString Number() const
    {
        CString text;
        m_edit.GetWindowText(text);
        return text;
    }

    ManualClock m_clock;
    test::TestTreeParent m_tree{WM_APP_TREE_EDIT_KEY, WM_CAPTURECHANGED};
    CEdit m_edit;
    CCtrlTreeSpin m_spin;
};

TEST_F(CtrlTreeSpinTest, AClickStepsTheNumber)
{
    // The spin covers y 10 to 50 in the tree, so y 15 lies in its upper half, the up arrow.
    Click(POINT{kLeft + 70, kTop + 15});
    PumpUntilIdle();
    EXPECT_EQ(Number(), CString(L"5"));
    for (const auto& told : m_tree.told)
        EXPECT_NE(told.message, WM_APP_TREE_EDIT_KEY);
}

TEST_F(CtrlTreeSpinTest, ArrowKeysAskTheTreeForAnotherRow)
{
    struct Case {
        UINT message;
        UINT key;
    };
    // VK_UP is sent as WM_CHAR too, and has to give the same request as the key-down.
    for (const Case c : {Case{WM_KEYDOWN, VK_UP}, Case{WM_KEYDOWN, VK_DOWN}, Case{WM_CHAR, VK_UP}}) {
        m_tree.told.clear();
        m_spin.SendMessage(c.message, c.key, 0);
        ASSERT_EQ(m_tree.told.size(), 1u) << c.key;
        EXPECT_EQ(m_tree.told[0].message, WM_APP_TREE_EDIT_KEY);
        EXPECT_EQ(m_tree.told[0].wParam, 20488u);
        EXPECT_EQ(m_tree.told[0].lParam, static_cast<LPARAM>(c.key));
    }
    EXPECT_EQ(Number(), CString(L"4"));
}

TEST_F(CtrlTreeSpinTest, AStepWithoutTheButtonDownMovesRowsInstead)
{
    // Only the sign of the step picks the key: 1 asks for VK_UP, and -3 asks for VK_DOWN once, not
    // three times.
    for (const auto& [delta, key] : {std::pair{1, VK_UP}, std::pair{-3, VK_DOWN}}) {
        m_tree.told.clear();
        NMUPDOWN change;
        change.hdr.hwndFrom = m_spin.m_hWnd;
        change.hdr.idFrom = 20488;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        m_tree.SendMessage(WM_NOTIFY, 20488, reinterpret_cast<LPARAM>(&change));
        ASSERT_EQ(m_tree.told.size(), 1u) << delta;
        // A step is reported under the edit's id, whereas a key sent to the spin is reported under
        // 20488.
        EXPECT_EQ(m_tree.told[0].wParam, 20487u) << "the edit's step";
        EXPECT_EQ(m_tree.told[0].lParam, key);
    }
    EXPECT_EQ(Number(), CString(L"4"));

    m_spin.SetCapture();
    // Clearing after SetCapture leaves only what the release causes.
    m_tree.told.clear();
    ::ReleaseCapture();
    ASSERT_EQ(m_tree.told.size(), 1u);
    EXPECT_EQ(m_tree.told[0].message, WM_CAPTURECHANGED);
    EXPECT_EQ(m_tree.told[0].wParam, 20488u);
}

}  // namespace
