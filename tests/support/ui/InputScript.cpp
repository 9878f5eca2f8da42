/*
 * Plays mouse and keyboard input to windows and records the messages that arrive. The mouse and
 * key helpers build records and post them; Drag alone also pumps, after each of its moves.
 * LoggedWindow wraps a ScriptedWindow and writes each message to an InputLog before its handler
 * sees it, so several windows can share one ordered log. Key remembers across calls whether Alt is
 * down, and a test listener clears that and the thread's key state before each test.
 */
#include "tests/support/ui/InputScript.h"

#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>

namespace {

// The messages of one button, and the MK_ flag that goes with its press. A release is posted with
// no flag, since the button is up by then.
struct ButtonMessages {
    UINT down;
    UINT up;
    WPARAM held;
};

ButtonMessages MessagesOfButton(MouseButton button)
{
    switch (button) {
    case MouseButton::Right: return {WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON};
    case MouseButton::Middle: return {WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON};
    default: return {WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON};
    }
}

// What a display's keyboard tells besides the key: whether Alt is held, for the system keys.
bool g_altHeld = false;

// Every test starts as a new process would, with no key or button held and no lock key on, whatever
// the test before pressed and left: it is linked with the helpers that press them.
class ReleasedKeys : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        g_altHeld = false;
        KeyState::OfThread() = KeyState();
    }
};

// Runs during static initialization, so the listener is in place before the tests start. The
// listener list takes ownership of the object.
[[maybe_unused]] const bool g_releasedKeys = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new ReleasedKeys);
    return true;
}();

// An empty list lets every message through.
bool Listed(std::initializer_list<UINT> only, UINT message)
{
    return only.size() == 0 || std::find(only.begin(), only.end(), message) != only.end();
}

}  // namespace

std::vector<LoggedMessage> InputLog::Of(HWND window, std::initializer_list<UINT> only) const
{
    std::vector<LoggedMessage> found;
    for (const LoggedMessage& message : m_messages) {
        if ((!window || message.window == window) && Listed(only, message.message))
            found.push_back(message);
    }
    return found;
}

std::vector<UINT> InputLog::MessagesOf(HWND window, std::initializer_list<UINT> only) const
{
    std::vector<UINT> numbers;
    for (const LoggedMessage& message : Of(window, only))
        numbers.push_back(message.message);
    return numbers;
}

// The log is held by reference and must outlive the window. Without a handler the answer is
// nullopt, which leaves the message to default processing.
LoggedWindow::LoggedWindow(InputLog& log, bool doubleClicks, Handler handler)
    : m_window(
          [&log, handler = std::move(handler)](
              HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
              log.Add(LoggedMessage{window, message, wParam, lParam});
              return handler ? handler(window, message, wParam, lParam) : std::nullopt;
          },
          doubleClicks)
{
}

HWND LoggedWindow::Create(HWND parent, DWORD style, RECT rect, DWORD exStyle)
{
    return m_window.Create(parent, style, rect, 0, exStyle);
}

void Press(POINT screen, MouseButton button)
{
    const ButtonMessages messages = MessagesOfButton(button);
    PostMouseInput(messages.down, screen, messages.held);
}

void Release(POINT screen, MouseButton button)
{
    PostMouseInput(MessagesOfButton(button).up, screen, 0);
}

void MoveTo(POINT screen)
{
    PostMouseInput(WM_MOUSEMOVE, screen, 0);
}

void Click(POINT screen, MouseButton button)
{
    MoveTo(screen);
    Press(screen, button);
    Release(screen, button);
}

// Posts two plain clicks and no double-click message of its own.
void DoubleClick(POINT screen)
{
    Click(screen);
    Click(screen);
}

void Drag(POINT from, POINT to, int steps)
{
    MoveTo(from);
    Press(from);
    // Multiplying before dividing makes the last step land exactly on the end point: from x 0 to
    // 100 in 4 steps gives 25, 50, 75, 100. With no steps the loop is skipped, leaving only the
    // press and the release.
    for (int step = 1; step <= steps; ++step) {
        // Each move is taken before the next comes, as a display's would be while the thread keeps up.
        MoveTo(POINT{from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps});
        PumpUntilIdle();
    }
    Release(to);
}

void Wheel(POINT screen, int delta)
{
    // The delta sits in the high word as a signed 16-bit value: -120 becomes 0xFF88, giving
    // 0xFF880000.
    PostMouseInput(WM_MOUSEWHEEL, screen, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta))));
}

// Builds the message number and its lParam from one stroke. The low word is a repeat count of 1
// and the scan code starts at bit 16, so a plain press carries 0x00100001.
void Key(HWND topLevel, const KeyStroke& stroke)
{
    if (stroke.key == VK_MENU)
        g_altHeld = stroke.down;
    // Alt's state is updated first. Its release thus goes without the Alt bit, but is still a
    // system key through the VK_MENU test.
    const bool system = g_altHeld || stroke.key == VK_F10 || stroke.key == VK_MENU;
    const BYTE scanCode = stroke.key == VK_RSHIFT ? kRightShiftScanCode : 0x10;
    LPARAM data = 1 | (static_cast<LPARAM>(scanCode) << 16);
    if (stroke.extended)
        data |= kKeyExtended;
    if (g_altHeld)
        data |= kKeyAltDown;
    if (!stroke.down)
        data |= kKeyWasDown | kKeyReleased;
    // Window messages name both Shift keys VK_SHIFT; the scan code chosen above still tells the
    // right one.
    const WPARAM key = stroke.key == VK_RSHIFT || stroke.key == VK_LSHIFT ? VK_SHIFT : stroke.key;
    const UINT message = stroke.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    PostKeyInput(topLevel, message, key, data, stroke.down ? stroke.character : 0);
}

void Tap(HWND topLevel, WPARAM key)
{
    Key(topLevel, {key, true});
    Key(topLevel, {key, false});
}

// The key is the upper-case form and the character keeps its case: 'a' posts key 'A' with
// character 'a', while 'A' does so between a Shift press and release.
void Type(HWND topLevel, std::wstring_view text)
{
    for (const wchar_t character : text) {
        const bool capital = std::iswupper(static_cast<wint_t>(character)) != 0;
        const auto key = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(character)));
        if (capital)
            Key(topLevel, {VK_SHIFT, true});
        Key(topLevel, {key, true, false, character});
        Key(topLevel, {key, false});
        if (capital)
            Key(topLevel, {VK_SHIFT, false});
    }
}

std::vector<UINT> PumpUntilIdle()
{
    return DrainMessages(nullptr, true);
}
