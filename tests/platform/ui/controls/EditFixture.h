#pragma once
// Helpers of the edit tests: a shown top-level window that holds edits and counts what they tell
// it (the codes of WM_COMMAND and WM_NOTIFY), and keys pressed with the modifiers they need.

#include "platform/ui/WindowTypes.h"
#include "platform/ui/controls/Edit.h"
#include "tests/support/ui/UiTestSupport.h"

#include <string>
#include <string_view>
#include <vector>

// Keys and what a test pressed of them; characters carry the one the key types.
struct EditKey {
    WPARAM key = 0;
    bool shift = false;
    bool control = false;
    wchar_t character = 0;
};
std::vector<EditKey> TypedKeys(std::wstring_view text);

class EditHost {
public:
    // A visible window at the rectangle, active, its edits laid out right to left when asked.
    explicit EditHost(RECT rect = RECT{16000, 16000, 16300, 16100}, DWORD exStyle = 0);
    ~EditHost();
    EditHost(const EditHost&) = delete;
    EditHost& operator=(const EditHost&) = delete;

    HWND Window() const { return m_window; }
    // An edit of the styles (WS_CHILD and WS_VISIBLE added) with the text, focused when asked.
    HWND AddEdit(DWORD style, DWORD exStyle, std::wstring_view text, RECT rect = RECT{10, 10, 210, 34},
        UINT_PTR id = 100, LPCWSTR className = kEditClassName);
    // Presses and releases the keys for the window's focus, and takes what they bring.
    void Press(const std::vector<EditKey>& keys) const;
    // The notification codes the edits sent, in order.
    const std::vector<int>& Notifications() const { return m_notifications; }
    int Count(int code) const;
    void ClearNotifications() { m_notifications.clear(); }

private:
    std::vector<int> m_notifications;
    ScriptedWindow m_script;
    HWND m_window = nullptr;
};

std::wstring TextOf(HWND edit);
// EM_GETSEL's start and end.
std::pair<DWORD, DWORD> SelectionOf(HWND edit);
