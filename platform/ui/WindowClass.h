#pragma once
// Window classes: a name, the window procedure that every window of the class starts with, and
// class styles. Classes are the process's and stay registered for its life; names are compared
// without regard to case. The icon, cursor and background brush join with their handle kinds.

#include "platform/ui/WindowTypes.h"

#include <memory>
#include <string>

struct WNDCLASS {
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    HINSTANCE hInstance = nullptr;
    LPCTSTR lpszClassName = nullptr;
};

class WindowClass {
public:
    explicit WindowClass(const WNDCLASS& description);

    // The registered class of the name; null when there is none.
    static std::shared_ptr<const WindowClass> Find(LPCTSTR name);

    const std::wstring& Name() const { return m_name; }
    WNDPROC Procedure() const { return m_procedure; }
    // The description as RegisterClass had it, naming the class with the text given.
    WNDCLASS Description(LPCTSTR name) const;

private:
    const std::wstring m_name;
    const UINT m_style;
    const WNDPROC m_procedure;
    const HINSTANCE m_instance;
};

// The class's atom; 0 with ERROR_CLASS_ALREADY_EXISTS for a name in use, ERROR_INVALID_PARAMETER
// without a procedure or a name.
ATOM RegisterClass(const WNDCLASS* description);

// FALSE with ERROR_CLASS_DOES_NOT_EXIST for a name that is not registered. The instance is not
// looked at: the process is one module.
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* description);
