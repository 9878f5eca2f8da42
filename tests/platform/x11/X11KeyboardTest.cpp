/*
 * Sends keystrokes through the virtual X server to a focused window and checks the Win32 key
 * messages, characters and key states that arrive. The window's handler appends to m_keys and
 * m_text; Type empties both, runs xdotool and waits until its keys have come through, after which
 * a test reads the records directly or through Pressed. The keyboard layout and the Caps Lock
 * state belong to the X server, not to the window, so tests that change them have to put them
 * back.
 */
#include "platform/ui/input/KeyState.h"
#include "platform/ui/input/KeyboardLayout.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/Locale.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// The states are taken while the message is handled, because asking after the typing would only
// show the keys released again.
struct KeyMessage {
    UINT message;
    WPARAM virtualKey;
    LPARAM keyData;
    bool rightControl;  // GetKeyState(VK_RCONTROL) down as it came
    bool leftControl;
    bool capsLock;  // GetKeyState(VK_CAPITAL) toggled as it came
};

// A focused window on the display that keeps the key messages and the characters that reach it.
class X11KeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_window = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 400, 300});
        SetWindowText(m_window, L"Keys");
        ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Keys") != 0; }));
        // The keys go to whichever window has the focus, so typing must wait for this.
        RunCommand("xdotool windowfocus --sync " + std::to_string(XWindowTitled("Keys")));
    }
    // The layout outlives the window and would otherwise carry over into the next test.
    void TearDown() override
    {
        if (m_window)
            DestroyWindow(m_window);
        UseLayout("us");
    }

    // The low word of a layout handle is its language identifier.
    static LANGID Language() { return LOWORD(reinterpret_cast<std::uintptr_t>(GetKeyboardLayout(0))); }
    static void UseLayout(const std::string& layout)
    {
        RunCommand("setxkbmap " + layout);
        // Only "de" is awaited as German; any other layout is awaited as English, so a further
        // language needs its own case here.
        const LANGID wanted = MAKELANGID(layout == "de" ? LANG_GERMAN : LANG_ENGLISH, SUBLANG_DEFAULT);
        PumpUntil([&] { return Language() == wanted; });
    }
    // Types with xdotool until the last key has come back up.
    void Type(const std::string& arguments)
    {
        m_keys.clear();
        m_text.clear();
        // Pause marks the end: once its release has arrived, everything typed before it has too.
        // It is sent only if the first command succeeded, and the arguments pass through the
        // shell.
        RunCommand("xdotool " + arguments + " && xdotool key Pause");
        EXPECT_TRUE(PumpUntil([&] { return !m_keys.empty() && m_keys.back().virtualKey == VK_PAUSE
                                           && m_keys.back().message == WM_KEYUP; }))
            << arguments;
        // Takes off Pause's own press and release, so "key a" leaves just the two messages of A.
        m_keys.pop_back();
        m_keys.pop_back();
    }
    std::vector<KeyMessage> Pressed() const
    {
        // Keeps the order of arrival and counts modifiers as presses too, so Shift+8 gives two
        // entries.
        std::vector<KeyMessage> pressed;
        for (const KeyMessage& key : m_keys) {
            if (key.message == WM_KEYDOWN || key.message == WM_SYSKEYDOWN)
                pressed.push_back(key);
        }
        return pressed;
    }

    std::vector<KeyMessage> m_keys;
    std::wstring m_text;
    // Declared after the two records its handler writes to, so it is destroyed before them.
    ScriptedWindow m_script{[this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP) {
            // A negative key state means that the key is down; the lowest bit means that a lock is
            // on.
            m_keys.push_back(KeyMessage{message, wParam, lParam, GetKeyState(VK_RCONTROL) < 0,
                GetKeyState(VK_LCONTROL) < 0, (GetKeyState(VK_CAPITAL) & 1) != 0});
        } else if (message == WM_CHAR) {
            m_text.push_back(static_cast<wchar_t>(wParam));
        } else if (message == WM_SYSCHAR) {
            // Answered here, so that the character of an Alt combination goes no further.
            return 0;
        }
        return std::nullopt;
    }};
    HWND m_window = nullptr;
};

}  // namespace

TEST_F(X11KeyboardTest, AGermanLayoutTypesItsLettersAndDeadKeysAndNamesItsLanguage)
{
    UseLayout("de");
    ASSERT_EQ(Language(), MAKELANGID(LANG_GERMAN, SUBLANG_DEFAULT));
    wchar_t name[32];
    ASSERT_GT(GetLocaleInfoW(MAKELCID(Language(), SORT_DEFAULT), LOCALE_SNATIVELANGNAME, name, 32), 0);
    EXPECT_EQ(std::wstring(name), L"Deutsch");

    Type("type Grüße");
    EXPECT_EQ(m_text, L"Grüße");
    // A dead key gives no character of its own: four keys leave two characters.
    Type("key dead_acute e dead_circumflex o");
    EXPECT_EQ(m_text, L"éô") << "dead keys compose";
    // The German layout has Z where the US one has Y, so the virtual key has to follow the layout.
    Type("key z");
    ASSERT_EQ(Pressed().size(), 1u);
    EXPECT_EQ(Pressed()[0].virtualKey, WPARAM{'Z'}) << "the layout's letter, not the place's";

    UseLayout("us");
    EXPECT_EQ(Language(), MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT));
}

TEST_F(X11KeyboardTest, KeysArriveWithTheirVirtualKeysScanCodesAndSides)
{
    struct Case {
        const char* keys;
        UINT message;
        WPARAM virtualKey;
        BYTE scanCode;
        bool extended;
    };
    // Some keys share a scan code and differ only in the extended flag, such as Return and the
    // keypad's Enter, both 0x1C. The right Shift is told by its scan code instead and is not
    // extended.
    const Case cases[] = {
        {"a", WM_KEYDOWN, 'A', 0x1E, false},
        {"8", WM_KEYDOWN, '8', 0x09, false},
        {"KP_Multiply", WM_KEYDOWN, VK_MULTIPLY, 0x37, false},
        {"KP_Divide", WM_KEYDOWN, VK_DIVIDE, 0x35, true},
        {"KP_Enter", WM_KEYDOWN, VK_RETURN, 0x1C, true},
        {"Return", WM_KEYDOWN, VK_RETURN, 0x1C, false},
        {"Home", WM_KEYDOWN, VK_HOME, 0x47, true},
        {"Delete", WM_KEYDOWN, VK_DELETE, 0x53, true},
        {"F5", WM_KEYDOWN, VK_F1 + 4, 0x3F, false},
        {"F10", WM_SYSKEYDOWN, VK_F10, 0x44, false},
        {"Menu", WM_KEYDOWN, VK_APPS, 0x5D, true},
        {"semicolon", WM_KEYDOWN, VK_OEM_1, 0x27, false},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, 0x01, false},
        {"Control_R", WM_KEYDOWN, VK_CONTROL, 0x1D, true},
        {"Control_L", WM_KEYDOWN, VK_CONTROL, 0x1D, false},
        {"Shift_R", WM_KEYDOWN, VK_SHIFT, kRightShiftScanCode, false},
        {"Alt_L", WM_SYSKEYDOWN, VK_MENU, 0x38, false},
    };
    for (const Case& each : cases) {
        Type(std::string("key ") + each.keys);
        const auto pressed = Pressed();
        // xdotool presses a modifier's other side first.
        ASSERT_FALSE(pressed.empty()) << each.keys;
        EXPECT_EQ(pressed.back().message, each.message) << each.keys;
        EXPECT_EQ(pressed.back().virtualKey, each.virtualKey) << each.keys;
        // Bits 16 to 23 of the key data hold the scan code.
        EXPECT_EQ((pressed.back().keyData >> 16) & 0xFF, each.scanCode) << each.keys;
        EXPECT_EQ((pressed.back().keyData & kKeyExtended) != 0, each.extended) << each.keys;
    }

    // Exactly two presses are expected, the held key and A, and A must arrive with the right
    // Control down and the left one up.
    Type("keydown 105 key a keyup 105");
    ASSERT_EQ(Pressed().size(), 2u);
    EXPECT_TRUE(Pressed()[1].rightControl);
    EXPECT_FALSE(Pressed()[1].leftControl);

    // Three presses: Shift, 8 and the keypad's key. The characters are equal, so only the virtual
    // keys tell the last two apart.
    Type("key shift+8 KP_Multiply");
    EXPECT_EQ(m_text, L"**") << "the same character";
    ASSERT_EQ(Pressed().size(), 3u);
    EXPECT_EQ(Pressed()[1].virtualKey, WPARAM{'8'});
    EXPECT_EQ(Pressed()[2].virtualKey, WPARAM{VK_MULTIPLY}) << "from different keys";

    Type("key alt+f");
    ASSERT_EQ(Pressed().size(), 2u);
    EXPECT_EQ(Pressed()[1].message, UINT{WM_SYSKEYDOWN});
    EXPECT_EQ(Pressed()[1].virtualKey, WPARAM{'F'});
    EXPECT_NE(Pressed()[1].keyData & kKeyAltDown, 0);
    // Searched in m_keys, since Pressed leaves releases out.
    EXPECT_TRUE(std::ranges::any_of(m_keys, [](const KeyMessage& key) {
        return key.message == WM_SYSKEYUP && key.virtualKey == VK_MENU;
    })) << "Alt's release";
}

TEST_F(X11KeyboardTest, ALockSetWhileAnotherWindowHadTheKeysHolds)
{
    const std::string focus = "xdotool windowfocus --sync ";
    const std::string ours = std::to_string(XWindowTitled("Keys"));
    // The focus moves to the root window, whose id is the fourth word of xwininfo's line, and Caps
    // Lock is pressed there. The test window gets no message for that key, so the lock has to be
    // known by other means once the focus is back.
    RunCommand(focus + "$(xwininfo -root | awk '/Window id/ {print $4}') && xdotool key Caps_Lock && " + focus + ours);
    Type("key a");
    // Turns the lock off again before the checks, as a failed ASSERT would leave the test with it
    // still on. The records stay as they are, because only Type clears them.
    RunCommand(focus + "$(xwininfo -root | awk '/Window id/ {print $4}') && xdotool key Caps_Lock && " + focus + ours);
    EXPECT_EQ(m_text, L"A");
    ASSERT_EQ(Pressed().size(), 1u);
    EXPECT_TRUE(Pressed()[0].capsLock);
}
