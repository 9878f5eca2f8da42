/*
 * Checks what the edit box of a tree cell tells the tree and what it handles itself. In the first
 * fixture a window that records the messages it gets plays the tree: a test puts the caret
 * somewhere, sends one key, a focus change or a capture change, and looks at the record. The
 * second fixture types into a password edit on the main window and reads the balloon notes about
 * Caps Lock and the input language. Both subclass a plain Edit window, which must be done anew
 * whenever the window is.
 */
#include "controls/tree/CtrlTreeEdit.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/controls/TestTips.h"
#include "tests/controls/tree/TestTreeParent.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace {

// The handle does not exist yet when the table is written, so this value marks the place and the
// loop puts the current handle in.
constexpr LPARAM kTheEditItself = -1;  // in a case's expected lParam

class CtrlTreeEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.CreateEx(0, nullptr, L"Tree", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }
    void TearDown() override { m_tree.DestroyWindow(); }

    // A plain Edit window is made first and then subclassed, so that each case can choose its
    // styles. The id goes in as the menu argument, as for child windows, and must come back as the
    // wParam of what the tree is told. The edit has to be without a window when this is called.
    void MakeEdit(DWORD style, DWORD exStyle, const wchar_t* text)
    {
        const HWND window = ::CreateWindowEx(exStyle, L"Edit", text, WS_CHILD | WS_VISIBLE | style, 10, 10, 200, 60,
            m_tree.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTreeEditId)), nullptr, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(window));
    }

    test::TestTreeParent m_tree{WM_APP_TREE_EDIT_RETURN, WM_APP_TREE_END_EDIT, WM_APP_TREE_EDIT_KEY,
        WM_APP_TREE_EDIT_KILLFOCUS, WM_CAPTURECHANGED};
    CCtrlTreeEdit m_edit;
};

TEST_F(CtrlTreeEditTest, KeysThatLeaveOrEndTheEditGoToTheTree)
{
    struct Case {
        const char* name;
        bool multiLine, rightAligned, rightToLeft;
        // Equal numbers place a caret; 0 and 3 select the whole text.
        int selStart, selEnd;  // in the text "abc"
        UINT message;          // WM_KEYDOWN or WM_CHAR
        UINT key;
        UINT told;             // 0: the tree hears nothing
        LPARAM lParam;
    };
    // An arrow key leaves the edit when the caret is at the edge it points to. Right alignment
    // turns the edges round: at position 0 it is the right key that leaves. The key the tree hears
    // is swapped when exactly one of right alignment and right-to-left is set: with both set, left
    // at position 3 is told as left.
    const Case cases[] = {
        {"left at the start", false, false, false, 0, 0, WM_KEYDOWN, VK_LEFT, WM_APP_TREE_EDIT_KEY, VK_LEFT},
        {"left inside the text", false, false, false, 1, 1, WM_KEYDOWN, VK_LEFT, 0, 0},
        {"right with the whole text selected", false, false, false, 0, 3, WM_KEYDOWN, VK_RIGHT, 0, 0},
        {"right at the end", false, false, false, 3, 3, WM_KEYDOWN, VK_RIGHT, WM_APP_TREE_EDIT_KEY, VK_RIGHT},
        {"left at the end", false, false, false, 3, 3, WM_KEYDOWN, VK_LEFT, 0, 0},
        {"right to left, a left-aligned cell swaps", false, false, true, 0, 0, WM_KEYDOWN, VK_LEFT,
            WM_APP_TREE_EDIT_KEY, VK_RIGHT},
        {"right to left, a left-aligned cell at the end", false, false, true, 3, 3, WM_KEYDOWN, VK_RIGHT,
            WM_APP_TREE_EDIT_KEY, VK_LEFT},
        {"a right-aligned cell starts at the right", false, true, false, 0, 0, WM_KEYDOWN, VK_RIGHT,
            WM_APP_TREE_EDIT_KEY, VK_LEFT},
        {"a right-aligned cell, left inside", false, true, false, 0, 0, WM_KEYDOWN, VK_LEFT, 0, 0},
        {"right to left, a right-aligned cell keeps the key", false, true, true, 3, 3, WM_KEYDOWN, VK_LEFT,
            WM_APP_TREE_EDIT_KEY, VK_LEFT},
        {"up", false, false, false, 1, 1, WM_KEYDOWN, VK_UP, WM_APP_TREE_EDIT_KEY, VK_UP},
        {"down", false, false, false, 1, 1, WM_KEYDOWN, VK_DOWN, WM_APP_TREE_EDIT_KEY, VK_DOWN},
        {"multi-line, up moves the caret", true, false, false, 1, 1, WM_KEYDOWN, VK_UP, 0, 0},
        {"multi-line, left at the start", true, false, false, 0, 0, WM_KEYDOWN, VK_LEFT, 0, 0},
        {"tab", false, false, false, 1, 1, WM_CHAR, VK_TAB, WM_APP_TREE_EDIT_KEY, VK_TAB},
        {"enter", false, false, false, 1, 1, WM_CHAR, VK_RETURN, WM_APP_TREE_EDIT_RETURN, kTheEditItself},
        {"multi-line, enter breaks the line", true, false, false, 1, 1, WM_CHAR, VK_RETURN, 0, 0},
        {"escape", false, false, false, 1, 1, WM_CHAR, VK_ESCAPE, WM_APP_TREE_END_EDIT, kTheEditItself},
        {"multi-line, escape", true, false, false, 1, 1, WM_CHAR, VK_ESCAPE, WM_APP_TREE_END_EDIT, kTheEditItself},
    };
    for (const Case& c : cases) {
        ScopedValue<bool> rightToLeft(g_bRightToLeft, c.rightToLeft);
        MakeEdit(c.multiLine ? ES_MULTILINE : 0, c.rightAligned ? WS_EX_RIGHT : 0, L"abc");
        m_edit.SetSel(c.selStart, c.selEnd);
        // Emptied after the edit is made and the caret set, so that the record holds what the key
        // alone caused.
        m_tree.told.clear();
        m_edit.SendMessage(c.message, c.key, 0);
        if (c.told == 0) {
            EXPECT_TRUE(m_tree.told.empty()) << c.name;
        } else {
            ASSERT_EQ(m_tree.told.size(), 1u) << c.name;
            EXPECT_EQ(m_tree.told[0].message, c.told) << c.name;
            EXPECT_EQ(m_tree.told[0].wParam, kTreeEditId) << c.name;
            const LPARAM expected = c.lParam == kTheEditItself ? reinterpret_cast<LPARAM>(m_edit.m_hWnd) : c.lParam;
            EXPECT_EQ(m_tree.told[0].lParam, expected) << c.name;
        }
        CString text;
        m_edit.GetWindowText(text);
        // Enter at position 1 of a multi-line edit turns "abc" into "a\r\nbc". In the other cases
        // the text must stay as it was, also for a tab, Enter or Escape that goes to the tree.
        const bool breaksLine = c.multiLine && c.key == VK_RETURN;
        EXPECT_EQ(text, CString(breaksLine ? L"a\r\nbc" : L"abc")) << c.name;
        // Frees m_edit for the window of the next case.
        m_edit.DestroyWindow();
    }
}

TEST_F(CtrlTreeEditTest, ChangesFocusCaptureAndRelayedKeysReachTheTree)
{
    MakeEdit(0, 0, L"abc");
    EXPECT_EQ(m_edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS) << "even inside dialogs";
    m_edit.SetFocus();
    EXPECT_FALSE(m_edit.m_bModified);
    m_edit.SetSel(3, 3);
    m_edit.SendMessage(WM_CHAR, L'd', 0);
    EXPECT_TRUE(m_edit.m_bModified);

    // From here on the record is emptied before each step, so that one entry is expected for one
    // event.
    m_tree.told.clear();
    m_tree.SetFocus();
    ASSERT_EQ(m_tree.told.size(), 1u);
    EXPECT_EQ(m_tree.told[0].message, WM_APP_TREE_EDIT_KILLFOCUS);
    EXPECT_EQ(m_tree.told[0].lParam, reinterpret_cast<LPARAM>(m_edit.m_hWnd));

    // A key that another window hands the edit goes on to the tree as the edit's own.
    m_tree.told.clear();
    // Sent with a foreign id, 20488, which the edit must replace by its own before it passes the
    // key on.
    m_edit.SendMessage(WM_APP_TREE_EDIT_KEY, 20488, VK_UP);
    ASSERT_EQ(m_tree.told.size(), 1u);
    EXPECT_EQ(m_tree.told[0].wParam, kTreeEditId);
    EXPECT_EQ(m_tree.told[0].lParam, VK_UP);

    m_edit.SetCapture();
    m_tree.told.clear();
    ::ReleaseCapture();
    ASSERT_EQ(m_tree.told.size(), 1u);
    EXPECT_EQ(m_tree.told[0].message, WM_CAPTURECHANGED);
    EXPECT_EQ(m_tree.told[0].wParam, kTreeEditId);
    // ReleaseCapture gives the capture to no window, so the lParam, which names the new holder, is
    // 0.
    EXPECT_EQ(m_tree.told[0].lParam, 0);
}

// A password cell's edit on the main window, typed into a character at a time.
class CtrlTreeEditNotesTest : public test::TipTest {
protected:
    void SetUp() override
    {
        test::TipTest::SetUp();
        const HWND window = ::CreateWindowEx(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 10, 10, 200, 24,
            m_main.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTreeEditId)), nullptr, nullptr);
        ASSERT_TRUE(m_edit.SubclassWindow(window));
    }
    // Caps Lock and the keyboard layout are set for the thread and not for the window, so they are
    // put back to off and English for the tests that follow.
    void TearDown() override
    {
        KeyState::OfThread().SetToggled(VK_CAPITAL, false);
        ui::test::SetKeyboardLayout(MAKELANGID(9, 1));
        m_edit.DestroyWindow();
        test::TipTest::TearDown();
    }

    // The note showing after the character, empty for none.
    CString Type(wchar_t character)
    {
        m_edit.SendMessage(WM_CHAR, character, 0);
        // The balloon appears after a delay, so without letting time pass the note would be
        // missed.
        Pass(10);  // a balloon's delay
        CCtrlTip* const tip = CurrentTip();
        return tip != nullptr && Shown(Current()) ? tip->Text() : CString();
    }

    CCtrlTreeEdit m_edit;
};

// Three characters and three backspaces: the note shows at the first character, is closed by the
// second, stays away at the third, and comes back once the text has been empty.
TEST_F(CtrlTreeEditNotesTest, CapsLockIsNotedOnceUntilTheTextIsEmptied)
{
    KeyState::OfThread().SetToggled(VK_CAPITAL, true);
    EXPECT_EQ(Type(L'a'), CString(L"Note: Caps Lock is ON."));
    EXPECT_TRUE(m_edit.m_bCapsLockWarned);
    EXPECT_EQ(Type(L'b'), CString()) << "an English layout closes the note";
    EXPECT_EQ(Type(L'c'), CString()) << "noted once";
    for (int i = 0; i < 3; ++i)
        Type(VK_BACK);
    EXPECT_FALSE(m_edit.m_bCapsLockWarned) << "an empty text re-arms the note";
    EXPECT_EQ(Type(L'd'), CString(L"Note: Caps Lock is ON."));
}

// The same rule for the layout, here German, with a flag of its own.
TEST_F(CtrlTreeEditNotesTest, AnotherInputLanguageIsNotedOnceUntilTheTextIsEmptied)
{
    ui::test::SetKeyboardLayout(MAKELANGID(7, 1));
    EXPECT_EQ(Type(L'a'), CString(L"Note: The input language is: Deutsch."));
    EXPECT_TRUE(m_edit.m_bLanguageWarned);
    // Put away by hand, so that the empty answer for the next character means that no new note
    // came up.
    HideTip();
    EXPECT_EQ(Type(L'b'), CString()) << "noted once";
    Type(VK_BACK);
    Type(VK_BACK);
    EXPECT_FALSE(m_edit.m_bLanguageWarned);
    EXPECT_EQ(Type(L'c'), CString(L"Note: The input language is: Deutsch."));
}

// Both reasons for a note are present, Caps Lock and a German layout; the missing password style
// alone must keep the edit quiet.
TEST_F(CtrlTreeEditNotesTest, AnEditThatIsNoPasswordNotesNothing)
{
    m_edit.ModifyStyle(ES_PASSWORD, 0);
    KeyState::OfThread().SetToggled(VK_CAPITAL, true);
    ui::test::SetKeyboardLayout(MAKELANGID(7, 1));
    EXPECT_EQ(Type(L'a'), CString());
}

}  // namespace
