/*
 * Opens message boxes, answers them with scripted keys and clicks, and checks the answer, the
 * texts, the layout and the refusals. Answer posts a message to the owner and then calls
 * MessageBoxW, which blocks; the box's own loop delivers the message, and the owner's handler runs
 * the test's action on the box. What the action captures is checked after Answer returns. The last
 * two tests call MessageBoxW directly, without an owner, because no box is to open.
 */
#include "platform/ui/dialogs/MessageBox.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Numbers from WM_USER up are private to a window class, so the system does not send this one by
// itself.
constexpr UINT kBoxIsOpen = WM_USER + 40;

// What a test does to the box once it is open: input that the box's loop takes next, which has to
// end the box.
using BoxAction = std::function<void(HWND box)>;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { ui::test::SetDriven(true); }
    void TearDown() override
    {
        // Tests that do not call Answer have no owner to destroy.
        if (m_owner)
            DestroyWindow(m_owner);
        ui::test::SetDriven(false);
    }

    // The box's answer, with the action run on it from the owner's queue while the box's loop runs.
    int Answer(const wchar_t* text, UINT type, BoxAction action)
    {
        // Stored before the message is posted, since the owner's handler runs whatever is stored
        // here.
        m_action = std::move(action);
        // One owner serves all the calls of a test, so a later call also shows that the earlier
        // box left it usable.
        if (!m_owner)
            m_owner = m_ownerWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, 0, m_ownerExStyle);
        // Posted, not sent: SendMessage would run the handler at once, before there is a box. The
        // posted message waits until the box's loop takes it.
        PostMessage(m_owner, kBoxIsOpen, 0, 0);
        return MessageBoxW(m_owner, text, L"Timetable", type);
    }

    HWND m_owner = nullptr;
    DWORD m_ownerExStyle = 0;  // of the owner made by the first Answer
    // Starts as TRUE, so that a first box whose action did not run fails the check for a disabled
    // owner.
    BOOL m_ownerEnabledMeanwhile = TRUE;

private:
    // An empty result marks the message as not handled here.
    std::optional<LRESULT> OwnerHandles(HWND owner, UINT message)
    {
        if (message == kBoxIsOpen) {
            // The open box is the active window by the time its loop delivers this message, so no
            // search by title is needed.
            m_box = GetActiveWindow();
            m_ownerEnabledMeanwhile = IsWindowEnabled(owner);
            m_action(m_box);
            return 0;
        }
        return std::nullopt;
    }

    BoxAction m_action;
    HWND m_box = nullptr;
    // Declared last and so destroyed first, while the action and the box that its handler uses
    // still exist.
    ScriptedWindow m_ownerWindow{[this](HWND window, UINT message, WPARAM, LPARAM) { return OwnerHandles(window, message); }};
};

BoxAction Pressing(WPARAM key)
{
    // The key is captured by value, because the action runs long after this function has returned.
    return [key](HWND box) { Tap(box, key); };
}

BoxAction Clicking(int id)
{
    return [id](HWND box) {
        // Measured when the action runs, as the box has no place on the screen before that. A
        // button from 100 to 180 is clicked at 140.
        RECT button{};
        GetWindowRect(GetDlgItem(box, id), &button);
        Click(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    };
}

// Esc, which is to leave the box open, then a click on the button.
BoxAction EscThenClicking(int id)
{
    return [id](HWND box) {
        Tap(box, VK_ESCAPE);
        Clicking(id)(box);
    };
}

// Runs through the button sets by key and by click, with one owner for the whole table.
TEST_F(MessageBoxTest, EachButtonSetAnswersItsKeysAndClicks)
{
    // Esc answers Cancel where there is such a button and OK where OK is the only one; the sets
    // without either ignore it, so those cases need a click to end the box. A default number past
    // the last button falls back to the first, as MB_DEFBUTTON3 with a lone OK shows.
    const struct {
        UINT type;
        const char* what;
        BoxAction action;
        int answer;
    } cases[] = {
        {MB_OK, "OK: Enter", Pressing(VK_RETURN), IDOK},
        {MB_OK, "OK: Esc", Pressing(VK_ESCAPE), IDOK},
        {MB_OKCANCEL, "OK Cancel: Enter", Pressing(VK_RETURN), IDOK},
        {MB_OKCANCEL, "OK Cancel: Esc", Pressing(VK_ESCAPE), IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON2, "OK Cancel, second default: Enter", Pressing(VK_RETURN), IDCANCEL},
        {MB_ABORTRETRYIGNORE, "Abort Retry Ignore: Esc does nothing", EscThenClicking(IDABORT), IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, "Abort Retry Ignore, third default: Enter", Pressing(VK_RETURN),
            IDIGNORE},
        {MB_ABORTRETRYIGNORE, "Abort Retry Ignore: click Retry", Clicking(IDRETRY), IDRETRY},
        {MB_YESNOCANCEL | MB_ICONQUESTION, "Yes No Cancel: Esc", Pressing(VK_ESCAPE), IDCANCEL},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, "Yes No Cancel, second default: Enter", Pressing(VK_RETURN), IDNO},
        {MB_YESNOCANCEL, "Yes No Cancel: click Cancel", Clicking(IDCANCEL), IDCANCEL},
        {MB_YESNO | MB_ICONEXCLAMATION, "Yes No: Enter", Pressing(VK_RETURN), IDYES},
        {MB_YESNO, "Yes No: Esc does nothing", EscThenClicking(IDYES), IDYES},
        {MB_YESNO | MB_TOPMOST | MB_SETFOREGROUND, "Yes No: click No", Clicking(IDNO), IDNO},
        {MB_RETRYCANCEL | MB_ICONHAND, "Retry Cancel: Enter", Pressing(VK_RETURN), IDRETRY},
        {MB_RETRYCANCEL | MB_ICONASTERISK, "Retry Cancel: Esc", Pressing(VK_ESCAPE), IDCANCEL},
        {MB_DEFBUTTON3, "OK, default past the buttons: Enter", Pressing(VK_RETURN), IDOK},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(Answer(L"Not all files could be copied.", each.type, each.action), each.answer) << each.what;
        // The owner is disabled while the box is open and has to be enabled again afterwards, or
        // the next case would start with a dead owner.
        EXPECT_FALSE(m_ownerEnabledMeanwhile) << each.what;
        EXPECT_TRUE(IsWindowEnabled(m_owner)) << each.what;
    }
}

TEST_F(MessageBoxTest, TheButtonsAndTheTextAreTheBoxsOwn)
{
    std::wstring caption(32, L'\0');
    std::wstring texts;
    Answer(L"Cannot create polygon rgn", MB_YESNOCANCEL | MB_ICONQUESTION, [&](HWND box) {
        // GetWindowText returns the length without the terminator, so the 32 characters shrink to
        // the 9 of "Timetable" and compare equal.
        caption.resize(GetWindowText(box, caption.data(), 32));
        // Joining the texts with bars checks them and their order in one comparison, and a missing
        // control shows up as an empty piece.
        for (const int id : {IDYES, IDNO, IDCANCEL, kMessageBoxTextId}) {
            wchar_t text[64] = {};
            GetDlgItemTextW(box, id, text, 64);
            texts += std::wstring(text) + L"|";
        }
        EXPECT_NE(GetDlgItem(box, kMessageBoxSignId), nullptr) << "the question's sign";
        Tap(box, VK_ESCAPE);
    });
    EXPECT_EQ(caption, L"Timetable");
    EXPECT_EQ(texts, L"&Yes|&No|Cancel|Cannot create polygon rgn|");
}

TEST_F(MessageBoxTest, TheBoxIsMirroredOverARightToLeftOwner)
{
    // Has to be set before Answer, which creates the owner with this style.
    m_ownerExStyle = WS_EX_LAYOUTRTL;
    LONG_PTR boxStyle = 0;
    RECT yes{};
    RECT no{};
    Answer(L"x", MB_YESNO, [&](HWND box) {
        boxStyle = GetWindowLongPtr(box, GWL_EXSTYLE);
        // Window rectangles are in screen coordinates, which mirroring does not flip, so a larger
        // left does mean further to the right.
        GetWindowRect(GetDlgItem(box, IDYES), &yes);
        GetWindowRect(GetDlgItem(box, IDNO), &no);
        Tap(box, VK_RETURN);
    });
    EXPECT_TRUE(boxStyle & WS_EX_LAYOUTRTL);
    EXPECT_GT(yes.left, no.left) << "the first button at the right";
}

TEST_F(MessageBoxTest, ALongTextWrapsInsideTheWorkArea)
{
    const RECT work = PrimaryMonitor().work;
    std::wstring text;
    // A piece has 28 characters, so the loop stops after 72 of them, at 2016.
    while (text.size() < 2000)
        text += L"Failed to create status bar ";
    RECT box{};
    RECT shown{};
    Answer(text.c_str(), MB_OK, [&](HWND made) {
        GetWindowRect(made, &box);
        GetWindowRect(GetDlgItem(made, kMessageBoxTextId), &shown);
        Tap(made, VK_RETURN);
    });
    EXPECT_GE(box.left, work.left);
    EXPECT_LE(box.right, work.right);
    EXPECT_LE(box.bottom, work.bottom);
    // The text has to be taller than a twentieth of its width: at 600 wide, more than 30 high.
    EXPECT_GT(shown.bottom - shown.top, 5 * (shown.right - shown.left) / 100) << "many lines";
}

// With no caption given, the line starts with "Error", the title Windows itself uses then. The
// second default of Yes and No is No, and that is the answer.
TEST_F(MessageBoxTest, WithNoOneToAnswerTheTextGoesToTheErrorStreamAndTheDefaultAnswers)
{
    ui::test::SetDriven(false);
    // Capturing has to start before the call, or the line would go to the real stream.
    testing::internal::CaptureStderr();
    const int answer = MessageBoxW(nullptr, L"Failed to create status bar", nullptr, MB_YESNO | MB_DEFBUTTON2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Failed to create status bar\n");
    EXPECT_EQ(answer, IDNO);
}

TEST_F(MessageBoxTest, AButtonSetOrSignThatIsNoneIsRefused)
{
    // 0 is not the id of any button, so a caller can tell a refusal from an answer. The last error
    // is cleared for each type so that the code of the one before cannot satisfy the check.
    for (const UINT type : {0x6u, 0xFu, 0x50u, 0xF0u}) {
        SetLastError(0);
        EXPECT_EQ(MessageBoxW(nullptr, L"x", L"y", type), 0) << type;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << type;
    }
}

}  // namespace
