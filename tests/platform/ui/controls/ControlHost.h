#pragma once
// Helpers of the control tests: a shown, active top-level window that holds controls and writes
// down what they tell it, and the points of a control that a test clicks.

#include "platform/ui/WindowTypes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <string_view>
#include <vector>

class ControlHost {
public:
    struct Command {
        UINT id;
        int code;
    };

    // The handler sees the host's messages first; what it answers the host does not write down.
    explicit ControlHost(RECT rect = RECT{16000, 16000, 16300, 16150}, DWORD exStyle = 0,
        ScriptedWindow::Handler first = {});
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    HWND Window() const { return m_window; }
    // A control of the class and styles (WS_CHILD and WS_VISIBLE added), painted before it returns.
    HWND Add(const wchar_t* className, DWORD style, std::wstring_view text, RECT rect, UINT_PTR id = 100,
        DWORD exStyle = 0) const;
    // The WM_COMMAND notifications that came, in order.
    const std::vector<Command>& Commands() const { return m_commands; }
    int Count(int code) const;
    // The messages of the host's own, in order, only those listed when a list is given.
    std::vector<UINT> Seen(std::initializer_list<UINT> only = {}) const { return m_script.Seen(only); }
    void Clear();

private:
    std::vector<Command> m_commands;
    ScriptedWindow m_script;
    HWND m_window = nullptr;
};

// A point of the control on the screen, from its client area's top left corner.
POINT ScreenPoint(HWND control, POINT client);
POINT ScreenCentre(HWND control);
