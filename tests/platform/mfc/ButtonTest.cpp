/*
 * Drives CButton through real child windows of a parent that records the commands it receives.
 * Input and invalidation only queue work, so the tests call PumpUntilIdle before looking at what
 * was drawn or commanded. Owner-draw requests go to the parent window and come back to the
 * button's DrawItem, where the two derived classes record them. Each button is destroyed by its
 * own test, and the fixture then destroys the parent.
 */
#include "platform/mfc/controls/Button.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/controls/Button.h"
#include "tests/platform/ui/controls/ControlHost.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace button_test {

constexpr UINT kCheckId = 301;
constexpr UINT kNavigationId = 302;

// The program's themed check box: the owner-draw bits OR-ed into the template's type as it is
// subclassed, its own check answered to the check messages, toggled and told on every press, and
// painted by the default painting's owner-draw request when it is a check box.
class CThemedCheck : public CButton {
public:
    bool checked = false;
    // Copies of the requests, because the structure passed to DrawItem belongs to the caller and
    // is looked at only after painting has ended.
    std::vector<DRAWITEMSTRUCT> drawn;

    void DrawItem(LPDRAWITEMSTRUCT item) override { drawn.push_back(*item); }

protected:
    void PreSubclassWindow() override
    {
        CButton::PreSubclassWindow();
        // The bits are added without clearing the old type, which works for an automatic check
        // box: 3 | 11 is 11, exactly BS_OWNERDRAW. Other types can end up different, as the radio
        // button test shows.
        ModifyStyle(0, BS_OWNERDRAW);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case BM_GETCHECK: return checked ? 1 : 0;
        case BM_SETCHECK:
            // Only 1 checks the box; BST_INDETERMINATE is 2 and so clears it.
            checked = wParam == 1;
            Invalidate();
            return 0;
        // The second press of a quick pair arrives as a double click, so it has to toggle as well
        // or every other fast click would be lost.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            checked = !checked;
            Invalidate();
            ::PostMessage(::GetParent(m_hWnd), WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()),
                reinterpret_cast<LPARAM>(m_hWnd));
            // Neither the press nor the release reaches CButton, so the command posted above is
            // the one command a click produces. Its high word is 0, which is BN_CLICKED, and that
            // is what the parent's map entry matches.
            return 0;
        case WM_LBUTTONUP: return 0;
        default: return CButton::WindowProc(message, wParam, lParam);
        }
    }
};

// The calendar kit's navigation buttons: owner-drawn children with command ids.
class CNavigationButton : public CButton {
public:
    std::vector<UINT> states;

    void DrawItem(LPDRAWITEMSTRUCT item) override { states.push_back(item->itemState); }
};

class CButtonParent : public CWnd {
public:
    // The ids in order of arrival, so a command sent twice fails a test just as a missing one
    // does.
    std::vector<UINT> commands;

protected:
    void OnCheck() { commands.push_back(kCheckId); }
    void OnNavigate() { commands.push_back(kNavigationId); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonParent, CWnd)
    ON_BN_CLICKED(kCheckId, &CButtonParent::OnCheck)
    ON_COMMAND(kNavigationId, &CButtonParent::OnNavigate)
END_MESSAGE_MAP()

class MfcButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_VISIBLE, 19000, 19000, 300, 200, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override
    {
        // Pumping after the destruction drains messages still queued, so that they don't reach the
        // next test.
        parent.DestroyWindow();
        PumpUntilIdle();
    }

    CButtonParent parent;
};

}  // namespace button_test

using button_test::MfcButtonTest;

TEST_F(MfcButtonTest, ASubclassedCheckBoxAnswersItsOwnCheckAndIsDrawnThroughTheDefaultPainting)
{
    // As a dialog template makes it, then subclassed.
    const HWND window = CreateWindowEx(0, kButtonClassName, L"Keep backups", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX,
        10, 10, 150, 20, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button_test::kCheckId)),
        nullptr, nullptr);
    button_test::CThemedCheck check;
    ASSERT_TRUE(check.SubclassDlgItem(button_test::kCheckId, &parent));
    EXPECT_EQ(check.m_hWnd, window);
    EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, BS_OWNERDRAW) << "the automatic check box became owner-drawn";

    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    check.SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED) << "any other state unchecks";

    check.drawn.clear();
    // The invalidations left by the two SetCheck calls merge with this one into a single paint,
    // hence exactly one request below.
    InvalidateRect(window, nullptr, TRUE);
    PumpUntilIdle();
    ASSERT_EQ(check.drawn.size(), 1u) << "the owner-draw request came back to the control";
    EXPECT_EQ(check.drawn[0].CtlType, ODT_BUTTON);
    EXPECT_EQ(check.drawn[0].itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(check.drawn[0].hwndItem, window);

    // The box was left unchecked by the indeterminate state, so one click checks it.
    Click(ScreenCentre(window));
    PumpUntilIdle();
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{button_test::kCheckId}));
    // The object is local and ends before TearDown runs, so its window goes first, while the
    // object can still take its messages.
    check.DestroyWindow();
}

TEST_F(MfcButtonTest, ARadioButtonWithTheOwnerDrawBitsKeepsItsMessages)
{
    CButton radio;
    ASSERT_TRUE(radio.Create(L"One", WS_VISIBLE | BS_RADIOBUTTON | BS_OWNERDRAW, RECT{10, 40, 160, 60}, &parent, 310));
    // BS_RADIOBUTTON is 4, and 4 | 11 is 15: every type bit is set, which is not BS_OWNERDRAW. The
    // button must still keep its check and answer WM_GETDLGCODE.
    EXPECT_EQ(radio.GetButtonStyle() & BS_TYPEMASK, BS_TYPEMASK);
    radio.SetCheck(BST_CHECKED);
    EXPECT_EQ(radio.GetCheck(), BST_CHECKED);
    EXPECT_EQ(radio.SendMessage(WM_GETDLGCODE), DLGC_BUTTON);
    radio.DestroyWindow();
}

TEST_F(MfcButtonTest, AnOwnerDrawnNavigationButtonSendsItsCommandAndIsDrawnPressed)
{
    button_test::CNavigationButton button;
    ASSERT_TRUE(button.Create(L"", WS_VISIBLE | BS_OWNERDRAW, RECT{10, 70, 40, 100}, &parent, button_test::kNavigationId));
    EXPECT_TRUE(button.IsKindOf(RUNTIME_CLASS(CButton)));
    EXPECT_FALSE(button.Create(L"", 0, RECT{0, 0, 10, 10}, &parent, 311)) << "one window per object";
    PumpUntilIdle();
    ASSERT_FALSE(button.states.empty());
    // Drops the requests of the first painting, so that the last state seen after the press comes
    // from the press.
    button.states.clear();
    Press(ScreenCentre(button.m_hWnd));
    PumpUntilIdle();
    ASSERT_FALSE(button.states.empty());
    EXPECT_NE(button.states.back() & ODS_SELECTED, 0u);
    Release(ScreenCentre(button.m_hWnd));
    PumpUntilIdle();
    EXPECT_EQ(button.states.back() & ODS_SELECTED, 0u);
    EXPECT_EQ(parent.commands, (std::vector<UINT>{button_test::kNavigationId}));
    button.DestroyWindow();
}

TEST_F(MfcButtonTest, TheMembersSendTheButtonsMessages)
{
    CButton button;
    ASSERT_TRUE(button.Create(L"Toggle", WS_VISIBLE | BS_CHECKBOX | BS_NOTIFY, RECT{10, 110, 160, 130}, &parent, 312));
    button.SetCheck(BST_CHECKED);
    EXPECT_EQ(button.GetCheck(), BST_CHECKED);
    button.SetState(TRUE);
    // The pushed state is a separate bit beside the check: 1 | 4 is 5, and neither setter may
    // disturb the other's part.
    EXPECT_EQ(button.GetState(), BST_CHECKED | BST_PUSHED);
    button.SetState(FALSE);
    EXPECT_EQ(button.GetButtonStyle(), BS_CHECKBOX | BS_NOTIFY);
    // Only the type bits are replaced; BS_NOTIFY lies above them and stays.
    button.SetButtonStyle(BS_PUSHBUTTON);
    EXPECT_EQ(button.GetButtonStyle(), BS_NOTIFY | BS_PUSHBUTTON);

    // Made-up handle values, good only for being stored and handed back; nothing may draw with
    // them.
    const auto cursor = reinterpret_cast<HCURSOR>(std::uintptr_t{0x44});
    const auto bitmap = reinterpret_cast<HBITMAP>(std::uintptr_t{0x55});
    EXPECT_EQ(button.SetCursor(cursor), nullptr);
    EXPECT_EQ(button.GetCursor(), cursor);
    EXPECT_EQ(button.GetBitmap(), nullptr);
    // The button has one image slot for all kinds: setting a bitmap hands back the cursor it
    // displaces, and a getter for another kind than the one held gives null.
    EXPECT_EQ(button.SetBitmap(bitmap), static_cast<HANDLE>(cursor));
    EXPECT_EQ(button.GetBitmap(), bitmap);
    EXPECT_EQ(button.SetCursor(nullptr), static_cast<HANDLE>(bitmap)) << "the hand cursor taken away";
    EXPECT_EQ(button.GetIcon(), nullptr);
    button.DestroyWindow();
}
