/*
 * Tests an up-down control paired with an edit control, including a derived spin button that
 * handles its own step notification and writes the edit's text itself. A key press on the focused
 * edit makes the control notify its parent, and the message map reflects that notification back to
 * the spin button, which reads, moves and rewrites the number. The text holds the full value while
 * the control is told only part of it, so the tests judge a step by the text. The remaining tests
 * cover attaching and releasing the edit and the position and range members.
 */
#include "platform/mfc/controls/SpinButtonCtrl.h"

#include "platform/mfc/controls/Edit.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace spin_test {

constexpr UINT kSpinId = 20488;

// The program's spin button, which keeps its buddy's text itself: the control never writes the
// buddy, and each step reads the buddy's number, tells the control its low 16 bits, and writes the
// number moved by the step within the range; the answer 0 lets the control step as well.
class CTextSpin : public CSpinButtonCtrl {
public:
    int steps = 0;

protected:
    void PreSubclassWindow() override
    {
        CSpinButtonCtrl::PreSubclassWindow();
        // Runs while the window is being attached to the object, so the styles passed to Create
        // are already there to be removed.
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        ModifyStyle(UDS_SETBUDDYINT, 0);
    }
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        ++steps;
        // NMUPDOWN begins with the NMHDR that every notification carries, which is what makes this
        // cast valid for UDN_DELTAPOS.
        const auto* const change = reinterpret_cast<const NMUPDOWN*>(header);
        CWnd* const buddy = GetBuddy();
        if (buddy != nullptr) {
            // The buddy must hold a number by now: stoll throws on empty or non-numeric text. The
            // tests set the text before they press a key.
            const long long value = std::stoll(WindowTextOf(buddy->m_hWnd));
            // For 70000 this passes 70000 - 65536 = 4464.
            SetPos(static_cast<int>(value & 0xFFFF));
            int lower = 0;
            int upper = 0;
            GetRange32(lower, upper);
            // Computed in long long, so adding the step cannot overflow an int. With a range of 0
            // to 99999, 70000 becomes 70001, while 99999 + 1 is cut back to 99999.
            const long long moved = std::max<long long>(lower, std::min<long long>(upper, value + change->iDelta));
            buddy->SetWindowText(std::to_wstring(moved).c_str());
        }
        *result = 0;
    }

    DECLARE_MESSAGE_MAP()
};

// Reflection lets the spin button handle the notification although the control sends it to its
// parent, which needs no handler of its own.
BEGIN_MESSAGE_MAP(CTextSpin, CSpinButtonCtrl)
    ON_NOTIFY_REFLECT(UDN_DELTAPOS, &CTextSpin::OnDeltaPos)
END_MESSAGE_MAP()

class MfcSpinButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 19000, 19000, 300, 120, nullptr, nullptr));
        // The edit can take the keyboard focus in the tests only while its top-level window is
        // active.
        SetActiveWindow(parent.m_hWnd);
        ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_NUMBER, RECT{10, 10, 110, 34}, &parent, 120));
        // UDS_SETBUDDYINT is asked for on purpose, so that a test can see it removed.
        // UDS_ARROWKEYS makes the up-down act on arrow keys pressed in its buddy.
        ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_ALIGNRIGHT, RECT{0, 0, 16, 20},
            &parent, kSpinId));
    }
    void TearDown() override
    {
        parent.DestroyWindow();
        PumpUntilIdle();
    }
    // The caller gives the edit the focus first. Pumping afterwards lets the step finish before
    // the result is read.
    void PressUp()
    {
        Key(parent.m_hWnd, {VK_UP, true});
        Key(parent.m_hWnd, {VK_UP, false});
        PumpUntilIdle();
    }

    CWnd parent;
    CEdit edit;
    CTextSpin spin;
};

}  // namespace spin_test

using spin_test::MfcSpinButtonTest;

TEST_F(MfcSpinButtonTest, ASpinThatWritesItsBuddyStepsValuesBeyondSixteenBits)
{
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtr(spin.m_hWnd, GWL_STYLE)) & UDS_SETBUDDYINT, 0u);
    spin.SetRange32(0, 99999);
    // SetBuddy returns the previous buddy, and there was none.
    EXPECT_EQ(spin.SetBuddy(&edit), nullptr);
    EXPECT_EQ(spin.GetBuddy(), &edit) << "the buddy's own object";
    SetWindowText(edit.m_hWnd, L"70000");
    SetFocus(edit.m_hWnd);
    PressUp();
    EXPECT_EQ(spin.steps, 1);
    EXPECT_EQ(WindowTextOf(edit.m_hWnd), L"70001");
    SetWindowText(edit.m_hWnd, L"99999");
    PressUp();
    EXPECT_EQ(WindowTextOf(edit.m_hWnd), L"99999");
    // The control was last told 99999 & 0xFFFF = 34463 rather than the number in the text, so just
    // the range is checked.
    const int position = spin.GetPos32();
    EXPECT_TRUE(position >= 0 && position <= 99999) << position;
}

TEST_F(MfcSpinButtonTest, AFrameworkBuddyGetsItsProcedureBackWhenLetGo)
{
    // Taken before the edit becomes a buddy: the control replaces the window procedure to see the
    // arrow keys and has to put this exact one back.
    const auto framework = GetWindowLongPtr(edit.m_hWnd, GWLP_WNDPROC);
    spin.SetBuddy(&edit);
    EXPECT_NE(GetWindowLongPtr(edit.m_hWnd, GWLP_WNDPROC), framework);
    EXPECT_EQ(spin.SetBuddy(nullptr), &edit);
    EXPECT_EQ(GetWindowLongPtr(edit.m_hWnd, GWLP_WNDPROC), framework);
    EXPECT_EQ(spin.GetBuddy(), nullptr);
    SetWindowText(edit.m_hWnd, L"5");
    SetFocus(edit.m_hWnd);
    PressUp();
    // The edit has the focus and a number, so a procedure still hooked by the spin would have
    // counted a step.
    EXPECT_EQ(spin.steps, 0);
}

TEST_F(MfcSpinButtonTest, TheMembersSendTheUpDownsMessages)
{
    spin.SetRange32(-10, 200000);
    int lower = 0;
    int upper = 0;
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -10);
    EXPECT_EQ(upper, 200000);
    EXPECT_EQ(spin.SetPos32(150000), 0);
    EXPECT_EQ(spin.GetPos32(), 150000);
    // The 16-bit call returns the low word of the old position: 150000 - 2 * 65536 = 18928.
    EXPECT_EQ(spin.SetPos(-3), static_cast<SHORT>(150000 & 0xFFFF));
    // The position is in the low word alone, and the cast to SHORT brings back its sign.
    EXPECT_EQ(static_cast<SHORT>(LOWORD(static_cast<DWORD>(spin.GetPos()))), -3);
    // Starts as TRUE, so the FALSE checked below must have been written by the call.
    BOOL failed = TRUE;
    EXPECT_EQ(spin.GetPos32(&failed), -3);
    EXPECT_FALSE(failed) << "without a buddy there is no text to read";
}
