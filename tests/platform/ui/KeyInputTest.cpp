/*
 * Posts keystrokes and button presses to logged windows, pumps until the thread is idle, and then
 * reads the logs, the focus and the key state. The key state moves on as messages are taken rather
 * than as they are posted, so a check before the pump would be too early, and what a handler saw
 * has to be recorded inside that handler. Key state and lock toggles belong to the thread and
 * survive the window, so tests release what they press and put the Caps Lock toggle back.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

namespace {

// Gives each test one visible, active window and an empty log.
class KeyInputTest : public testing::Test {
protected:
    void SetUp() override
    {
        window = script.Create(nullptr, WS_VISIBLE, RECT{14000, 14000, 14100, 14100});
        SetActiveWindow(window);
        // Creation and activation log messages of their own, so these are pumped first and then
        // cleared away.
        PumpUntilIdle();
        log.Clear();
    }
    void TearDown() override
    {
        DestroyWindow(window);
        PumpUntilIdle();
    }

    // GetKeyState reports a pressed key in its top bit and a lock's toggle in its lowest, so the
    // two are tested separately.
    bool Down(int key) const { return (GetKeyState(key) & 0x8000) != 0; }

    // Stands before the logged window because members are built in order of declaration and the
    // window is given this log.
    InputLog log;
    // The key state of each character as its handler sees it.
    std::vector<std::pair<WPARAM, SHORT>> shiftAtChar;
    // The state is read while WM_CHAR is being handled; read after the pump, it would show only
    // how the keys ended up.
    LoggedWindow script{log, false, [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                            if (message == WM_CHAR)
                                shiftAtChar.emplace_back(wParam, GetKeyState(VK_SHIFT));
                            return std::nullopt;
                        }};
    HWND window = nullptr;
};

}  // namespace

TEST_F(KeyInputTest, AHandlerSeesTheKeysAsTheyWereWhenItsMessageCame)
{
    // All of it is queued before the first key is taken.
    Type(window, L"Ab");
    PumpUntilIdle();
    ASSERT_EQ(shiftAtChar.size(), 2u);
    EXPECT_EQ(shiftAtChar[0].first, static_cast<WPARAM>(L'A'));
    // The key state is a signed SHORT, so a value below zero means that the top bit is set and the
    // key is down.
    EXPECT_LT(shiftAtChar[0].second, 0) << "Shift was down when A came";
    EXPECT_GE(shiftAtChar[1].second, 0) << "and up again for b";
    EXPECT_FALSE(Down(VK_SHIFT));
    EXPECT_FALSE(Down(VK_LSHIFT));
}

TEST_F(KeyInputTest, TheSidedKeysAreToldApartAndTheGenericOnesFollowBoth)
{
    // Ctrl and Alt are pressed by their generic codes, with a third value marking the right-hand
    // key, while each Shift has a code of its own. In every case the sided code and the generic
    // code must read as down and the opposite side as up.
    const struct {
        const char* name;
        KeyStroke press;
        int generic;
        int pressed;
        int other;
    } cases[] = {
        {"left Ctrl", {VK_CONTROL, true}, VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
        {"right Ctrl", {VK_CONTROL, true, true}, VK_CONTROL, VK_RCONTROL, VK_LCONTROL},
        {"left Shift", {VK_LSHIFT, true}, VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
        {"right Shift", {VK_RSHIFT, true}, VK_SHIFT, VK_RSHIFT, VK_LSHIFT},
        {"left Alt", {VK_MENU, true}, VK_MENU, VK_LMENU, VK_RMENU},
        {"right Alt", {VK_MENU, true, true}, VK_MENU, VK_RMENU, VK_LMENU},
    };
    for (const auto& c : cases) {
        Key(window, c.press);
        PumpUntilIdle();
        EXPECT_TRUE(Down(c.generic)) << c.name;
        EXPECT_TRUE(Down(c.pressed)) << c.name;
        EXPECT_FALSE(Down(c.other)) << c.name;
        // Copied from the press, so that the release keeps the same key and side.
        KeyStroke release = c.press;
        release.down = false;
        Key(window, release);
        PumpUntilIdle();
        EXPECT_FALSE(Down(c.generic)) << c.name;
        EXPECT_FALSE(Down(c.pressed)) << c.name;
    }
    // Both Ctrl keys go down and the left one comes up. The generic code has to stay down until
    // the right one is released as well.
    Key(window, {VK_CONTROL, true});
    Key(window, {VK_CONTROL, true, true});
    Key(window, {VK_CONTROL, false});
    PumpUntilIdle();
    EXPECT_TRUE(Down(VK_CONTROL)) << "the right key still holds it";
    Key(window, {VK_CONTROL, false, true});
    PumpUntilIdle();
    EXPECT_FALSE(Down(VK_CONTROL));
}

TEST_F(KeyInputTest, CapsLockTogglesTheLowBitOnEachPress)
{
    const bool before = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // Starting from off, three presses give on, off, on. The expectations are relative to the
    // state found, as the thread's toggle need not be off at the start.
    for (const bool expected : {!before, before, !before}) {
        Key(window, {VK_CAPITAL, true});
        Key(window, {VK_CAPITAL, false});
        PumpUntilIdle();
        EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, expected);
        EXPECT_FALSE(Down(VK_CAPITAL));
    }
    // A fourth press returns the toggle to the value it had before the test.
    Key(window, {VK_CAPITAL, true});
    Key(window, {VK_CAPITAL, false});
    PumpUntilIdle();
}

TEST_F(KeyInputTest, TheTogglesThatADeviceReportsHoldBeforeItsKey)
{
    std::vector<SHORT> capsAtKey;
    LoggedWindow reporting{log, false, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
                               if (message == WM_KEYDOWN)
                                   capsAtKey.push_back(GetKeyState(VK_CAPITAL));
                               return std::nullopt;
                           }};
    const HWND target = reporting.Create(nullptr, WS_VISIBLE, RECT{14200, 14000, 14300, 14100});
    SetActiveWindow(target);
    const bool before = (GetKeyState(VK_CAPITAL) & 1) != 0;
    // The first toggle value is Caps Lock, reported here as the opposite of what the thread holds.
    // If the lock was off, A has to see it on; the Caps Lock press then arrives with it reported
    // on and turns it off again.
    PostKeyInput(target, WM_KEYDOWN, 'A', 1 | (0x1E << 16), L'A', KeyToggles{!before, false});
    // The lock key's own press still flips the toggle that came with it.
    PostKeyInput(target, WM_KEYDOWN, VK_CAPITAL, 1 | (0x3A << 16), 0, KeyToggles{!before, false});
    PumpUntilIdle();
    // Two presses were posted, A and Caps Lock; the release comes only after this check.
    ASSERT_EQ(capsAtKey.size(), 2u);
    EXPECT_EQ((capsAtKey[0] & 1) != 0, !before) << "the reported lock";
    EXPECT_EQ((GetKeyState(VK_CAPITAL) & 1) != 0, before) << "flipped by the press";
    EXPECT_EQ(log.MessagesOf(target, {WM_CHAR}).size(), 1u) << "the character still goes with the key";
    // Reports the state that the press left, so the thread ends with the toggle it started with.
    PostKeyInput(target, WM_KEYUP, VK_CAPITAL, 1 | (0x3A << 16) | kKeyWasDown | kKeyReleased, 0, KeyToggles{before, false});
    PumpUntilIdle();
    DestroyWindow(target);
}

TEST_F(KeyInputTest, TheMouseButtonsArePartOfTheKeyState)
{
    // With the capture set, the presses reach this window whatever may lie over the point.
    SetCapture(window);
    // The left button is compared with its state beforehand and not with up, so the test shows
    // only that the right button leaves it alone.
    const bool leftBefore = Down(VK_LBUTTON);
    Press(POINT{14050, 14050}, MouseButton::Right);
    PumpUntilIdle();
    EXPECT_TRUE(Down(VK_RBUTTON));
    EXPECT_EQ(Down(VK_LBUTTON), leftBefore);
    Release(POINT{14050, 14050}, MouseButton::Right);
    PumpUntilIdle();
    EXPECT_FALSE(Down(VK_RBUTTON));
    ReleaseCapture();
}

TEST_F(KeyInputTest, ShiftF10AndTheMenuKeyAskForTheContextMenuAtNoPoint)
{
    // Shift+F10 and the menu key each ask for one context menu, and F10 without Shift for none.
    const struct {
        const char* name;
        std::vector<KeyStroke> strokes;
        std::size_t menus;
    } cases[] = {
        {"Shift+F10", {{VK_SHIFT, true}, {VK_F10, true}, {VK_F10, false}, {VK_SHIFT, false}}, 1},
        {"F10 alone", {{VK_F10, true}, {VK_F10, false}}, 0},
        {"the menu key", {{VK_APPS, true}, {VK_APPS, false}}, 1},
    };
    for (const auto& c : cases) {
        log.Clear();
        for (const KeyStroke& stroke : c.strokes)
            Key(window, stroke);
        PumpUntilIdle();
        const auto menus = log.Of(window, {WM_CONTEXTMENU});
        ASSERT_EQ(menus.size(), c.menus) << c.name;
        if (c.menus > 0) {
            // An lParam of -1 is how WM_CONTEXTMENU says that it came from the keyboard and has no
            // cursor position.
            EXPECT_EQ(menus[0].lParam, LPARAM(-1)) << c.name;
        }
    }
}

TEST_F(KeyInputTest, ADisabledWindowGetsNoKeys)
{
    EnableWindow(window, FALSE);
    Type(window, L"x");
    PumpUntilIdle();
    EXPECT_TRUE(log.Of(window, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}).empty());
    EnableWindow(window, TRUE);
    Type(window, L"x");
    PumpUntilIdle();
    // The log was not cleared after the first "x", so finding exactly one press, character and
    // release also shows that the keys sent while the window was disabled were dropped and not
    // held back.
    EXPECT_EQ(log.MessagesOf(window, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
        (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
}

TEST_F(KeyInputTest, AFocusedChildThatIsDisabledLosesTheFocusAndTheKeysGoToTheActiveWindow)
{
    LoggedWindow childScript(log, false);
    const HWND child = childScript.Create(window, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    SetFocus(child);
    // Disabling the focused child leaves the thread without a focus, so the next key goes to the
    // active top-level window.
    EnableWindow(child, FALSE);
    EXPECT_EQ(GetFocus(), nullptr);
    // Both windows write to this log; clearing it leaves only the keys typed after the focus was
    // lost.
    log.Clear();
    Type(window, L"x");
    PumpUntilIdle();
    EXPECT_TRUE(log.Of(child, {WM_KEYDOWN, WM_CHAR}).empty());
    EXPECT_EQ(log.MessagesOf(window, {WM_KEYDOWN, WM_KEYUP}), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    DestroyWindow(child);
}

TEST_F(KeyInputTest, ActivationMovesTheFocusInUnlessItIsThereAlready)
{
    // A log apart from the fixture's, shared by the second window and its child, so the
    // activations are picked out by window below.
    InputLog otherLog;
    LoggedWindow otherScript(otherLog, false);
    LoggedWindow childScript(otherLog, false);
    const HWND other = otherScript.Create(nullptr, WS_VISIBLE, RECT{14200, 14000, 14300, 14100});
    const HWND child = childScript.Create(other, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    EXPECT_EQ(GetActiveWindow(), other) << "activated as it was shown";
    EXPECT_EQ(GetFocus(), other);
    EXPECT_EQ(GetForegroundWindow(), other);
    SetFocus(child);
    SetActiveWindow(window);
    EXPECT_EQ(GetFocus(), window);
    // The focus moves into the inactive window while the fixture's window stays active, as the
    // return value of the next call shows.
    SetFocus(child);
    EXPECT_EQ(SetActiveWindow(other), window);
    EXPECT_EQ(GetFocus(), child) << "the focus was inside already";
    const auto activations = otherLog.Of(other, {WM_ACTIVATE});
    // The three are the activation on being shown, the loss to the fixture's window and the
    // activation that followed. On the loss, lParam names the window that became active.
    ASSERT_EQ(activations.size(), 3u);
    EXPECT_EQ(LOWORD(activations[1].wParam), WA_INACTIVE);
    EXPECT_EQ(activations[1].lParam, reinterpret_cast<LPARAM>(window));
    EXPECT_EQ(LOWORD(activations[2].wParam), WA_ACTIVE);
    DestroyWindow(other);
    EXPECT_EQ(GetActiveWindow(), window) << "the thread's next window takes over from the one destroyed";
    EXPECT_EQ(GetForegroundWindow(), window);
    DestroyWindow(window);
    EXPECT_EQ(GetActiveWindow(), nullptr) << "the active window goes with its window";
    EXPECT_EQ(GetForegroundWindow(), nullptr);
}
