#include "platform/ui/WindowClass.h"

#include "platform/ui/AtomTable.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"

#include <map>
#include <mutex>

namespace {

struct Classes {
    std::mutex lock;
    std::map<std::wstring, std::shared_ptr<const WindowClass>, NoCaseLess> byName;
};

// Never destroyed: windows of threads that outlive main still name their classes.
Classes& TheClasses()
{
    static Classes* const classes = new Classes;
    return *classes;
}

}  // namespace

WindowClass::WindowClass(const WNDCLASS& description)
    : m_name(description.lpszClassName)
    , m_style(description.style)
    , m_procedure(description.lpfnWndProc)
    , m_instance(description.hInstance)
{
}

std::shared_ptr<const WindowClass> WindowClass::Find(LPCTSTR name)
{
    if (!name)
        return nullptr;
    Classes& classes = TheClasses();
    const std::lock_guard guard(classes.lock);
    const auto found = classes.byName.find(std::wstring_view(name));
    return found == classes.byName.end() ? nullptr : found->second;
}

WNDCLASS WindowClass::Description(LPCTSTR name) const
{
    return WNDCLASS{m_style, m_procedure, m_instance, name};
}

ATOM RegisterClass(const WNDCLASS* description)
{
    if (!description || !description->lpfnWndProc || !description->lpszClassName || !*description->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The atom comes first: the table of atoms is not used under the classes' lock.
    const std::wstring_view name(description->lpszClassName);
    const ATOM atom = AtomTable::Add(name);
    if (atom == 0)
        return 0;
    Classes& classes = TheClasses();
    const std::lock_guard guard(classes.lock);
    if (!classes.byName.emplace(name, std::make_shared<const WindowClass>(*description)).second) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return atom;
}

BOOL GetClassInfo(HINSTANCE /*instance*/, LPCTSTR className, WNDCLASS* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto windowClass = WindowClass::Find(className);
    if (!windowClass) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *description = windowClass->Description(className);
    return TRUE;
}
