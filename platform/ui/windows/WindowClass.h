#pragma once
// Window classes: a name, the window procedure that every window of the class starts with, class
// styles, and the cursor, icons and background brush that the class's windows share. Classes are
// the process's and stay registered for their life; names are compared without regard to case.
// The cursor, the icons and the brush may change while windows of the class exist
// (SetClassLongPtr); the rest is fixed at registration.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>

// A size change of the window repaints all of it: across (CS_HREDRAW) or down (CS_VREDRAW).
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
// Kept for the layers that give them their meaning: double clicks with the mouse input, the saved
// pixels and the drop shadow with the back end; every window has a device context of its own and
// every class is the process's, so CS_CLASSDC and CS_GLOBALCLASS change nothing.
inline constexpr UINT CS_DBLCLKS = 0x0008;
inline constexpr UINT CS_CLASSDC = 0x0040;
inline constexpr UINT CS_SAVEBITS = 0x0800;
inline constexpr UINT CS_GLOBALCLASS = 0x4000;
inline constexpr UINT CS_DROPSHADOW = 0x00020000;

// The class words that GetClassLongPtr and SetClassLongPtr (and their 32-bit forms) name.
inline constexpr int GCLP_HBRBACKGROUND = -10;
inline constexpr int GCLP_HCURSOR = -12;
inline constexpr int GCLP_HICONSM = -34;
inline constexpr int GCL_HBRBACKGROUND = GCLP_HBRBACKGROUND;
inline constexpr int GCL_HCURSOR = GCLP_HCURSOR;
inline constexpr int GCL_HICONSM = GCLP_HICONSM;

// The background brush is a brush handle or a system colour's index + 1 (COLOR_BTNFACE + 1); null
// leaves erasing to the window.
struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCTSTR lpszClassName = nullptr;
};

struct WNDCLASSEX {
    UINT cbSize = sizeof(WNDCLASSEX);
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    LPCTSTR lpszClassName = nullptr;
    HICON hIconSm = nullptr;
};

class WindowClass {
public:
    explicit WindowClass(const WNDCLASSEX& description);

    // The registered class of the name; null when there is none.
    static std::shared_ptr<WindowClass> Find(LPCTSTR name);

    const std::wstring& Name() const { return m_name; }
    UINT Style() const { return m_style; }
    WNDPROC Procedure() const { return m_procedure; }
    HBRUSH Background() const { return reinterpret_cast<HBRUSH>(m_background.load()); }
    // The description as registered, with the changes made since, naming the class with the text
    // given.
    WNDCLASSEX Description(LPCTSTR name) const;
    // Both give the word's value before, or nothing for an index that names none.
    std::optional<ULONG_PTR> Word(int index) const;
    std::optional<ULONG_PTR> SetWord(int index, ULONG_PTR value);

private:
    // The word that the index names, or null.
    const std::atomic<ULONG_PTR>* Changeable(int index) const;
    std::atomic<ULONG_PTR>* Changeable(int index);

    const std::wstring m_name;
    const UINT m_style;
    const WNDPROC m_procedure;
    const HINSTANCE m_instance;
    const HICON m_icon;
    std::atomic<ULONG_PTR> m_cursor;
    std::atomic<ULONG_PTR> m_background;
    std::atomic<ULONG_PTR> m_smallIcon;
};

// The class's atom; 0 with ERROR_CLASS_ALREADY_EXISTS for a name in use, ERROR_INVALID_PARAMETER
// without a procedure or a name (or, for the extended form, with another cbSize).
ATOM RegisterClass(const WNDCLASS* description);
ATOM RegisterClassEx(const WNDCLASSEX* description);

// FALSE with ERROR_CLASS_DOES_NOT_EXIST for a name that is not registered. The instance is not
// looked at: the process is one module.
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* description);
BOOL GetClassInfoEx(HINSTANCE instance, LPCTSTR className, WNDCLASSEX* description);

// The word of the window's class; 0 with ERROR_INVALID_INDEX for an index other than those above.
// A change shows in every window of the class, at its next erase for the brush.
ULONG_PTR GetClassLongPtr(HWND window, int index);
ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value);
// The 32-bit forms: handles fit in 32 bits.
DWORD GetClassLong(HWND window, int index);
DWORD SetClassLong(HWND window, int index, LONG value);

// The name of the window's class as it was registered; copies at most capacity - 1 characters and a
// terminating null and returns the characters copied, 0 for a window that has gone.
int GetClassNameW(HWND window, LPWSTR buffer, int capacity);
