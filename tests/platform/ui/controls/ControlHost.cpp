/*
 * Sets up a shown top-level window as the parent of the controls under test. Its message handler,
 * in place before the window is created, appends each WM_COMMAND it gets to a list, which Count
 * searches and Clear empties. Construction, Add and destruction all pump until idle, so a test's
 * next step starts with nothing left over in the queue.
 */
#include "tests/platform/ui/controls/ControlHost.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/InputScript.h"

#include <algorithm>
#include <string>

ControlHost::ControlHost(RECT rect, DWORD exStyle, ScriptedWindow::Handler first)
    : m_script([this, first](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
          if (first) {
              if (const auto answer = first(window, message, wParam, lParam))
                  return answer;
          }
          if (message == WM_COMMAND)
              m_commands.push_back(Command{LOWORD(static_cast<DWORD>(wParam)), HIWORD(static_cast<DWORD>(wParam))});
          return std::nullopt;
      })
{
    m_window = m_script.Create(nullptr, WS_VISIBLE, rect, 0, exStyle);
    SetActiveWindow(m_window);
    PumpUntilIdle();
}

ControlHost::~ControlHost()
{
    // The members are still alive here, so messages that the destruction and the pumping bring can
    // be recorded as usual.
    DestroyWindow(m_window);
    PumpUntilIdle();
}

HWND ControlHost::Add(const wchar_t* className, DWORD style, std::wstring_view text, RECT rect, UINT_PTR id,
    DWORD exStyle) const
{
    // A string view need not end in a null, which CreateWindowEx relies on, hence the copy.
    const std::wstring initial(text);
    const HWND control = CreateWindowEx(exStyle, className, initial.c_str(), WS_CHILD | WS_VISIBLE | style, rect.left,
        rect.top, rect.right - rect.left, rect.bottom - rect.top, m_window, reinterpret_cast<HMENU>(id), nullptr,
        nullptr);
    PumpUntilIdle();
    return control;
}

int ControlHost::Count(int code) const
{
    return static_cast<int>(std::ranges::count_if(m_commands, [code](const Command& each) { return each.code == code; }));
}

void ControlHost::Clear()
{
    m_commands.clear();
    m_script.ClearSeen();
}

POINT ScreenPoint(HWND control, POINT client)
{
    ClientToScreen(control, &client);
    return client;
}

POINT ScreenCentre(HWND control)
{
    RECT client{};
    GetClientRect(control, &client);
    return ScreenPoint(control, POINT{client.right / 2, client.bottom / 2});
}
