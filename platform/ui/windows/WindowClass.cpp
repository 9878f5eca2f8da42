/*
 * Keeps the process's window classes by name and implements the calls that register, read and
 * change them. One table, built on first use with the system classes already in it, maps names to
 * shared WindowClass objects. Calls that take a name search the table; calls that take a window
 * get the class from the window itself. The table's lock guards the map, while the words that can
 * change after registration are atomics, used without that lock. Those words hold handles as
 * integers, converted on the way in and out.
 */
#include "platform/ui/windows/WindowClass.h"

#include "platform/gdi/SystemColors.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/AtomTable.h"
#include "platform/ui/CopyToBuffer.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/windows/MdiClient.h"
#include "platform/ui/menus/MenuLevel.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/DateTimePick.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/MonthPopup.h"
#include "platform/ui/controls/Progress.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/controls/ScrollBar.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/controls/TabControl.h"
#include "platform/ui/controls/Tooltip.h"
#include "platform/ui/controls/UpDown.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NoCaseLess.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// The lock covers byName. NoCaseLess ignores case, so names that differ only in case are one
// entry.
struct Classes {
    std::mutex lock;
    std::map<std::wstring, std::shared_ptr<WindowClass>, NoCaseLess> byName;
};

// Takes no lock: it runs while the table is still being built, before another thread can reach it.
void AddSystemClass(Classes* classes, const WNDCLASSEX& description)
{
    AtomTable::Add(description.lpszClassName);
    classes->byName.emplace(description.lpszClassName, std::make_shared<WindowClass>(description));
}

// How one of the classes that every process has is registered.
struct SystemClass {
    LPCWSTR name;
    WNDPROC procedure;
    UINT style;
    LPCWSTR cursor;  // null: none
    int colour;      // the background's system colour, -1: none
};

// The classes that every process has: the dialog class, whose copies programs register under
// names of their own, the controls' (the rich edit's under both its names), the multi-document
// client (the system colours have no workspace colour of their own: the shadow stands in) and the
// popup menus'.
Classes* WithSystemClasses(Classes* classes)
{
    // Two classes may share a procedure: kComboListClassName runs the list box's and adds
    // CS_SAVEBITS, and the two rich edit entries differ only in name.
    const SystemClass systemClasses[] = {
        {kDialogClassName, &DefDlgProcW, CS_DBLCLKS | CS_SAVEBITS, nullptr, COLOR_BTNFACE},
        {kEditClassName, &EditWindowProc, CS_DBLCLKS, IDC_IBEAM, -1},
        {kListBoxClassName, &ListBoxWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kComboListClassName, &ListBoxWindowProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW, -1},
        {kComboBoxClassName, &ComboBoxWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kTabControlClassName, &TabControlWindowProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, -1},
        {kTooltipClassName, &TooltipWindowProc, CS_SAVEBITS, IDC_ARROW, -1},
        {kButtonClassName, &ButtonWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kStaticClassName, &StaticWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kUpDownClassName, &UpDownWindowProc, 0, IDC_ARROW, -1},
        {kDateTimePickClassName, &DateTimePickWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kMonthPopupClassName, &MonthPopupWindowProc, CS_SAVEBITS, IDC_ARROW, -1},
        {kProgressClassName, &ProgressWindowProc, 0, IDC_ARROW, -1},
        {kToolbarClassName, &ToolbarWindowProc, 0, IDC_ARROW, -1},
        {kScrollBarClassName, &ScrollBarWindowProc, CS_DBLCLKS, IDC_ARROW, -1},
        {kRichEditClassName, &RichEditWindowProc, CS_DBLCLKS, IDC_IBEAM, -1},
        {kRichEdit20ClassName, &RichEditWindowProc, CS_DBLCLKS, IDC_IBEAM, -1},
        {kMdiClientClassName, &MdiClientProc, 0, nullptr, COLOR_BTNSHADOW},
        {kPopupMenuClassName, &PopupMenuWindowProc, CS_SAVEBITS, IDC_ARROW, -1},
    };
    for (const SystemClass& each : systemClasses) {
        // Fields not set below keep the values that a new WNDCLASSEX starts with, as do the cursor
        // and background when the table has none.
        WNDCLASSEX description;
        description.style = each.style;
        description.lpfnWndProc = each.procedure;
        if (each.cursor)
            description.hCursor = Cursor::SystemCursor(each.cursor);
        // Win32 lets a class name a system colour in place of a brush, as its index plus one, so
        // that index 0 differs from no brush. COLOR_BTNFACE, 15, is stored as 16.
        if (each.colour >= 0)
            description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(each.colour + 1));
        description.lpszClassName = each.name;
        AddSystemClass(classes, description);
    }
    return classes;
}

// Never destroyed: windows of threads that outlive main still name their classes.
Classes& TheClasses()
{
    // A local static is initialised once even when threads race for it, so callers see the
    // finished table. Nothing that WithSystemClasses calls may come back here, since re-entering
    // the initialisation is undefined.
    static Classes* const classes = WithSystemClasses(new Classes);
    return *classes;
}

ULONG_PTR WordOfHandle(const void* handle)
{
    return reinterpret_cast<ULONG_PTR>(handle);
}

// The way back from WordOfHandle. The caller names the handle type, as the integer does not carry
// it.
template <class Handle>
Handle ClassHandle(ULONG_PTR value)
{
    return reinterpret_cast<Handle>(value);
}

// The shared pointer is copied during the lookup, so the class stays alive even if the window is
// destroyed right after. The result is null for the desktop too, which has no class.
std::shared_ptr<WindowClass> ClassOf(HWND window)
{
    return WindowTable::WithWindow(
        window, std::shared_ptr<WindowClass>(), [](const Window& found) { return found.Class(); });
}

}  // namespace

// Expects a checked description: RegisterClassEx refuses a null name or procedure beforehand, and
// the system classes supply both.
WindowClass::WindowClass(const WNDCLASSEX& description)
    : m_name(description.lpszClassName)
    , m_style(description.style)
    , m_procedure(description.lpfnWndProc)
    , m_instance(description.hInstance)
    , m_icon(description.hIcon)
    , m_cursor(WordOfHandle(description.hCursor))
    , m_background(WordOfHandle(description.hbrBackground))
    , m_smallIcon(WordOfHandle(description.hIconSm))
{
}

std::shared_ptr<WindowClass> WindowClass::Find(LPCTSTR name)
{
    if (!name)
        return nullptr;
    Classes& classes = TheClasses();
    // Held for the search alone; the shared pointer returned keeps the class usable after the lock
    // is released.
    const std::lock_guard guard(classes.lock);
    const auto found = classes.byName.find(std::wstring_view(name));
    return found == classes.byName.end() ? nullptr : found->second;
}

// The name handed out is the caller's own pointer, so it has the caller's spelling and lasts as
// long as the caller's string. The atomics are loaded one by one: a SetWord on another thread may
// fall between two of them.
WNDCLASSEX WindowClass::Description(LPCTSTR name) const
{
    WNDCLASSEX description;
    description.style = m_style;
    description.lpfnWndProc = m_procedure;
    description.hInstance = m_instance;
    description.hIcon = m_icon;
    description.hCursor = ClassHandle<HCURSOR>(m_cursor.load());
    description.hbrBackground = Background();
    description.lpszClassName = name;
    description.hIconSm = ClassHandle<HICON>(m_smallIcon.load());
    return description;
}

std::optional<ULONG_PTR> WindowClass::Word(int index) const
{
    // An empty result means an index without a word, which differs from a word that holds 0.
    const auto* const word = Changeable(index);
    return word ? std::optional(word->load()) : std::nullopt;
}

std::optional<ULONG_PTR> WindowClass::SetWord(int index, ULONG_PTR value)
{
    auto* const word = Changeable(index);
    // Storing the new value and fetching the old are one atomic step, so no other thread's value
    // is lost unseen between them.
    return word ? std::optional(word->exchange(value)) : std::nullopt;
}

const std::atomic<ULONG_PTR>* WindowClass::Changeable(int index) const
{
    // The one list of changeable words: a case added here serves both Word and SetWord, and an
    // index not listed ends as ERROR_INVALID_INDEX in the callers below.
    switch (index) {
    case GCLP_HBRBACKGROUND: return &m_background;
    case GCLP_HCURSOR: return &m_cursor;
    case GCLP_HICONSM: return &m_smallIcon;
    default: return nullptr;
    }
}

std::atomic<ULONG_PTR>* WindowClass::Changeable(int index)
{
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting const away is allowed because this overload runs on a non-const object.
    return const_cast<std::atomic<ULONG_PTR>*>(std::as_const(*this).Changeable(index));
}

ATOM RegisterClass(const WNDCLASS* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // WNDCLASS has no cbSize or hIconSm, so both keep their initial values here; RegisterClassEx
    // refuses a cbSize other than sizeof(WNDCLASSEX).
    WNDCLASSEX extended;
    extended.style = description->style;
    extended.lpfnWndProc = description->lpfnWndProc;
    extended.hInstance = description->hInstance;
    extended.hIcon = description->hIcon;
    extended.hCursor = description->hCursor;
    extended.hbrBackground = description->hbrBackground;
    extended.lpszClassName = description->lpszClassName;
    return RegisterClassEx(&extended);
}

ATOM RegisterClassEx(const WNDCLASSEX* description)
{
    // The order matters: each pointer is tested before it is followed, and the last test refuses
    // an empty name.
    if (!description || description->cbSize != sizeof(WNDCLASSEX) || !description->lpfnWndProc
        || !description->lpszClassName || !*description->lpszClassName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The atom comes first: the table of atoms is not used under the classes' lock.
    const std::wstring_view name(description->lpszClassName);
    const ATOM atom = AtomTable::Add(name);
    // No error is set here; the last error is whatever AtomTable::Add left.
    if (atom == 0)
        return 0;
    Classes& classes = TheClasses();
    const std::lock_guard guard(classes.lock);
    // emplace leaves an existing entry alone, so the first registration stands. Registering
    // "MYCLASS" after "MyClass" fails, and so does a system class's name, since TheClasses has put
    // those in already.
    if (!classes.byName.emplace(name, std::make_shared<WindowClass>(*description)).second) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    return atom;
}

BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* description)
{
    if (!description) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    WNDCLASSEX extended;
    // GetClassInfoEx has set the last error, and the caller's structure is still untouched.
    if (!GetClassInfoEx(instance, className, &extended))
        return FALSE;
    description->style = extended.style;
    description->lpfnWndProc = extended.lpfnWndProc;
    description->hInstance = extended.hInstance;
    description->hIcon = extended.hIcon;
    description->hCursor = extended.hCursor;
    description->hbrBackground = extended.hbrBackground;
    description->lpszClassName = extended.lpszClassName;
    return TRUE;
}

// The instance is ignored: the table is keyed by name alone, so modules of the process share one
// set of classes.
BOOL GetClassInfoEx(HINSTANCE /*instance*/, LPCTSTR className, WNDCLASSEX* description)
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

ULONG_PTR GetClassLongPtr(HWND window, int index)
{
    const auto windowClass = ClassOf(window);
    if (!windowClass)
        return 0;
    const auto word = windowClass->Word(index);
    // A word may rightly be 0, so the last error is what marks a bad index. Success does not reset
    // it; a caller that must tell the two apart clears it beforehand.
    if (!word)
        SetLastError(ERROR_INVALID_INDEX);
    return word.value_or(0);
}

ULONG_PTR SetClassLongPtr(HWND window, int index, LONG_PTR value)
{
    const auto windowClass = ClassOf(window);
    if (!windowClass)
        return 0;
    // The previous value comes back, or 0 with ERROR_INVALID_INDEX when nothing was changed.
    const auto before = windowClass->SetWord(index, static_cast<ULONG_PTR>(value));
    if (!before)
        SetLastError(ERROR_INVALID_INDEX);
    return before.value_or(0);
}

DWORD GetClassLong(HWND window, int index)
{
    // Keeps the low 32 bits; a wider word has to be read through GetClassLongPtr.
    return static_cast<DWORD>(GetClassLongPtr(window, index));
}

DWORD SetClassLong(HWND window, int index, LONG value)
{
    // The value is sign-extended on the way to a 64-bit word, so -1 sets all its bits; the
    // previous value is cut to its low 32.
    return static_cast<DWORD>(SetClassLongPtr(window, index, value));
}

int GetClassNameW(HWND window, LPWSTR buffer, int capacity)
{
    const auto windowClass = ClassOf(window);
    // The capacity must be positive before the cast below, where a negative one would turn into a
    // huge size_t.
    if (!windowClass || !buffer || capacity <= 0)
        return 0;
    return static_cast<int>(CopyToBuffer(windowClass->Name(), buffer, static_cast<size_t>(capacity)));
}
