#pragma once
// Helpers of the input tests: windows that log what they get into one log shared between them, so
// that a test reads the order across windows, and the input records that a display's devices
// would hand over for clicks, drags, the wheel and keys.

#include "platform/ui/WindowTypes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

struct LoggedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The messages of the windows that write into it, in the order they came.
class InputLog {
public:
    void Add(const LoggedMessage& message) { m_messages.push_back(message); }
    // Those of the window (null: every window), only those listed when a list is given.
    std::vector<LoggedMessage> Of(HWND window, std::initializer_list<UINT> only = {}) const;
    std::vector<UINT> MessagesOf(HWND window, std::initializer_list<UINT> only = {}) const;
    void Clear() { m_messages.clear(); }

private:
    std::vector<LoggedMessage> m_messages;
};

// A scripted window that also writes every message it gets, with its parameters, to the log. Its
// class has CS_DBLCLKS or not. The object must outlive its window.
class LoggedWindow {
public:
    using Handler = ScriptedWindow::Handler;

    LoggedWindow(InputLog& log, bool doubleClicks, Handler handler = {});

    // A child window when the style has WS_CHILD.
    HWND Create(HWND parent, DWORD style, RECT rect, DWORD exStyle = 0);

private:
    ScriptedWindow m_window;
};

enum class MouseButton { Left, Right, Middle };

// Records as a display posts them (PostMouseInput, PostKeyInput); none is taken until the test
// pumps.
void Press(POINT screen, MouseButton button = MouseButton::Left);
void Release(POINT screen, MouseButton button = MouseButton::Left);
void MoveTo(POINT screen);
void Click(POINT screen, MouseButton button = MouseButton::Left);
void DoubleClick(POINT screen);
// Press at one point, moves on the way, release at the other.
void Drag(POINT from, POINT to, int steps = 4);
void Wheel(POINT screen, int delta);

struct KeyStroke {
    WPARAM key;
    bool down;
    bool extended = false;   // right Ctrl, right Alt
    WCHAR character = 0;
};

// Alt held (VK_MENU down before) or F10 make system keys; the scan code of VK_RSHIFT is the right
// one's.
void Key(HWND topLevel, const KeyStroke& stroke);
// The key pressed and released.
void Tap(HWND topLevel, WPARAM key);
// Each character pressed and released, with Shift around capitals.
void Type(HWND topLevel, std::wstring_view text);

// Takes and dispatches every message of the calling thread, translating keys, until none is left;
// returns the numbers of those taken.
std::vector<UINT> PumpUntilIdle();
