/*
 * Registers window classes on demand and names each after its attributes, so that the name serves
 * as the key for finding it again. FrameworkWindowClass and AfxRegisterWndClass share one table of
 * names, and AfxRegisterClass does the registering for both.
 */
#include "platform/mfc/WindowClasses.h"

#include "platform/mfc/Wnd.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

namespace {

// The names handed out: each stays valid for the process's life.
class RegisteredClassNames {
public:
    LPCTSTR Register(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
    {
        const std::lock_guard lock(m_lock);
        // Style 3 without handles gives "Framework:3:0:0:0". Handles count by value, so two
        // equal-looking brushes make two classes.
        const std::wstring name = L"Framework:" + std::to_wstring(classStyle) + L":" + Text(cursor) + L":" +
                                  Text(background) + L":" + Text(icon);
        if (const auto found = m_names.find(name); found != m_names.end())
            return found->c_str();
        WNDCLASS description;
        description.style = classStyle;
        description.lpfnWndProc = &CWnd::FrameworkWindowProc;
        description.hCursor = cursor;
        description.hbrBackground = background;
        description.hIcon = icon;
        description.lpszClassName = name.c_str();
        if (!AfxRegisterClass(&description))
            return nullptr;
        // Entered only after registration succeeded, so a failed request is tried again. The set
        // never moves its strings, which keeps the returned pointers good as it grows.
        return m_names.insert(name).first->c_str();
    }

private:
    template <class Handle>
    static std::wstring Text(Handle handle)
    {
        return std::to_wstring(reinterpret_cast<std::uintptr_t>(handle));
    }

    std::mutex m_lock;
    std::set<std::wstring> m_names;
};

}  // namespace

LPCTSTR FrameworkWindowClass()
{
    static const LPCTSTR name = AfxRegisterWndClass(0);
    return name;
}

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    static RegisteredClassNames names;
    return names.Register(classStyle, cursor, background, icon);
}

BOOL AfxRegisterClass(WNDCLASS* description)
{
    WNDCLASS registered;
    // Only the name is compared: an existing class keeps its own attributes and the description is
    // ignored.
    if (GetClassInfo(nullptr, description->lpszClassName, &registered))
        return TRUE;
    return RegisterClass(description) != 0 ? TRUE : FALSE;
}
