#include "tests/platform/ui/controls/EditFixture.h"

#include "platform/ui/input/Activation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Edit.h"
#include "tests/support/ui/InputScript.h"

#include <algorithm>
#include <cwctype>

std::vector<EditKey> TypedKeys(std::wstring_view text)
{
    std::vector<EditKey> keys;
    for (const wchar_t character : text) {
        const auto key = static_cast<WPARAM>(std::towupper(static_cast<wint_t>(character)));
        keys.push_back(EditKey{key, false, false, character});
    }
    return keys;
}

EditHost::EditHost(RECT rect, DWORD exStyle)
    : m_script([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
          if (message == WM_COMMAND)
              m_notifications.push_back(HIWORD(static_cast<DWORD_PTR>(wParam)));
          else if (message == WM_NOTIFY)
              m_notifications.push_back(static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code));
          return std::nullopt;
      })
{
    m_window = m_script.Create(nullptr, WS_VISIBLE, rect, 0, exStyle);
    SetActiveWindow(m_window);
    PumpUntilIdle();
}

EditHost::~EditHost()
{
    DestroyWindow(m_window);
    PumpUntilIdle();
}

HWND EditHost::AddEdit(DWORD style, DWORD exStyle, std::wstring_view text, RECT rect, UINT_PTR id, LPCWSTR className)
{
    const std::wstring initial(text);
    const HWND edit = CreateWindowEx(exStyle, className, initial.c_str(), WS_CHILD | WS_VISIBLE | style,
        rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_window, reinterpret_cast<HMENU>(id),
        nullptr, nullptr);
    PumpUntilIdle();
    return edit;
}

void EditHost::Press(const std::vector<EditKey>& keys) const
{
    for (const EditKey& key : keys) {
        if (key.control)
            Key(m_window, {VK_CONTROL, true});
        if (key.shift)
            Key(m_window, {VK_SHIFT, true});
        Key(m_window, {key.key, true, false, key.character});
        Key(m_window, {key.key, false});
        if (key.shift)
            Key(m_window, {VK_SHIFT, false});
        if (key.control)
            Key(m_window, {VK_CONTROL, false});
    }
    PumpUntilIdle();
}

int EditHost::Count(int code) const
{
    return static_cast<int>(std::ranges::count(m_notifications, code));
}

std::wstring TextOf(HWND edit)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLength(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowText(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::pair<DWORD, DWORD> SelectionOf(HWND edit)
{
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
}
