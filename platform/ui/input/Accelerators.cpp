/*
 * Turns accelerator resources or arrays of entries into tables behind handles, and matches
 * key-down messages against them. Loading parses each element's key and modifier names into
 * entries, then opens a slot for them; translating looks the slot up, compares the key and the
 * held modifiers, and sends the command. The slots are shared by all threads under one lock, which
 * is held for the lookup but not while a command is sent. Key names and key labels come from the
 * same list, so a key that a table can name also has a label.
 */
#include "platform/ui/input/Accelerators.h"

#include "platform/ui/HandleSlots.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"

#include <array>
#include <mutex>
#include <string>
#include <string_view>

namespace {

struct AcceleratorTables {
    std::mutex lock;
    HandleSlots<std::vector<ACCEL>> slots;
};

AcceleratorTables& TheAcceleratorTables()
{
    // Never deleted, so the tables can still be reached while static objects are destroyed at
    // exit.
    static AcceleratorTables* const tables = new AcceleratorTables;
    return *tables;
}

// The keys other than letters, digits, F keys and keypad digits: the name a table gives each and the
// label it is shown with.
struct NamedAcceleratorKey {
    std::wstring_view name;
    std::wstring_view label;
    int key;
};

// Searched by name when a table is parsed and by key when a label is wanted, so a new key needs
// just one entry here.
constexpr std::array kNamedAcceleratorKeys{
    NamedAcceleratorKey{L"VK_BACK", L"\u2190 Backspace", VK_BACK},
    NamedAcceleratorKey{L"VK_TAB", L"Tab", VK_TAB},
    NamedAcceleratorKey{L"VK_RETURN", L"Enter", VK_RETURN},
    NamedAcceleratorKey{L"VK_ESCAPE", L"Esc", VK_ESCAPE},
    NamedAcceleratorKey{L"VK_SPACE", L"Space", VK_SPACE},
    NamedAcceleratorKey{L"VK_PRIOR", L"Page Up", VK_PRIOR},
    NamedAcceleratorKey{L"VK_NEXT", L"Page Down", VK_NEXT},
    NamedAcceleratorKey{L"VK_END", L"End", VK_END},
    NamedAcceleratorKey{L"VK_HOME", L"Home", VK_HOME},
    NamedAcceleratorKey{L"VK_LEFT", L"\u2190", VK_LEFT},
    NamedAcceleratorKey{L"VK_UP", L"\u2191", VK_UP},
    NamedAcceleratorKey{L"VK_RIGHT", L"\u2192", VK_RIGHT},
    NamedAcceleratorKey{L"VK_DOWN", L"\u2193", VK_DOWN},
    NamedAcceleratorKey{L"VK_INSERT", L"Insert", VK_INSERT},
    NamedAcceleratorKey{L"VK_DELETE", L"Del", VK_DELETE},
    NamedAcceleratorKey{L"VK_MULTIPLY", L"*", VK_MULTIPLY},
    NamedAcceleratorKey{L"VK_ADD", L"+", VK_ADD},
    NamedAcceleratorKey{L"VK_SUBTRACT", L"-", VK_SUBTRACT},
    NamedAcceleratorKey{L"VK_DECIMAL", L".", VK_DECIMAL},
    NamedAcceleratorKey{L"VK_DIVIDE", L"/", VK_DIVIDE},
};

std::optional<WORD> AcceleratorKeyOf(std::wstring_view name)
{
    // The virtual-key codes of letters and digits equal their upper-case characters, so the
    // character is the key. A lower-case letter is refused.
    if (name.size() == 1 && ((name[0] >= L'A' && name[0] <= L'Z') || (name[0] >= L'0' && name[0] <= L'9')))
        return static_cast<WORD>(name[0]);
    if (name.size() >= 2 && name[0] == L'F') {
        const auto number = ParseResourceNumber(name.substr(1));
        // "F5" gives VK_F1 + 4. The test for a leading zero refuses "F05", and "F" alone was taken
        // as a letter above.
        if (number && *number >= 1 && *number <= VK_F24 - VK_F1 + 1 && name[1] != L'0')
            return static_cast<WORD>(VK_F1 + *number - 1);
    }
    // The prefix has nine characters, so the length of ten leaves exactly one digit.
    if (name.starts_with(L"VK_NUMPAD") && name.size() == 10 && name[9] >= L'0' && name[9] <= L'9')
        return static_cast<WORD>(VK_NUMPAD0 + (name[9] - L'0'));
    for (const NamedAcceleratorKey& named : kNamedAcceleratorKeys) {
        if (named.name == name)
            return static_cast<WORD>(named.key);
    }
    return std::nullopt;
}

// Empty text means no modifiers. "ctrl+shift" gives 0x08 | 0x04, that is 0x0C; an unknown, empty
// or repeated word refuses the whole text.
std::optional<BYTE> AcceleratorModifiersOf(std::wstring_view text)
{
    BYTE modifiers = 0;
    while (!text.empty()) {
        const size_t plus = text.find(L'+');
        const std::wstring_view word = text.substr(0, plus);
        const BYTE flag = word == L"ctrl" ? FCONTROL : word == L"shift" ? FSHIFT : word == L"alt" ? FALT : 0;
        if (flag == 0 || (modifiers & flag))
            return std::nullopt;
        modifiers |= flag;
        if (plus == std::wstring_view::npos)
            break;
        text.remove_prefix(plus + 1);
        // Without this check "ctrl+" would end the loop and pass as "ctrl".
        if (text.empty())
            return std::nullopt;
    }
    return modifiers;
}

BYTE HeldModifiers()
{
    BYTE held = 0;
    // A negative state means that the key is down; the toggle bit does not make it negative.
    if (GetKeyState(VK_CONTROL) < 0)
        held |= FCONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= FSHIFT;
    if (GetKeyState(VK_MENU) < 0)
        held |= FALT;
    return held;
}

HACCEL OpenAcceleratorTable(std::vector<ACCEL> entries)
{
    AcceleratorTables& tables = TheAcceleratorTables();
    const std::lock_guard guard(tables.lock);
    return reinterpret_cast<HACCEL>(tables.slots.Open(std::make_shared<std::vector<ACCEL>>(std::move(entries))));
}

std::shared_ptr<std::vector<ACCEL>> FindAcceleratorTable(HACCEL table)
{
    AcceleratorTables& tables = TheAcceleratorTables();
    const std::lock_guard guard(tables.lock);
    const auto* found = tables.slots.Find(reinterpret_cast<UINT_PTR>(table));
    // Hands out a share in the entries, so they outlive the lock and also a
    // DestroyAcceleratorTable call made while they are in use.
    return found ? *found : nullptr;
}

}  // namespace

std::optional<std::vector<ACCEL>> AcceleratorsOfElement(const ResourceElement& element)
{
    // The id has to be there as an integer, although its value is not used here.
    if (element.name != L"accelerators" || !element.IntegerAttribute(L"id"))
        return std::nullopt;
    std::vector<ACCEL> entries;
    for (const ResourceElement& child : element.children) {
        const std::wstring* keyName = child.Attribute(L"key");
        const std::wstring* modifierText = child.Attribute(L"mods");
        const auto key = keyName ? AcceleratorKeyOf(*keyName) : std::nullopt;
        // A missing attribute means no modifiers, while a malformed one leaves this empty and
        // fails the check below.
        const auto modifiers = modifierText ? AcceleratorModifiersOf(*modifierText) : std::optional<BYTE>(0);
        const auto command = child.CommandIdAttribute(L"cmd");
        // One bad child refuses the whole element, so a caller does not get part of a table.
        if (child.name != L"accel" || !key || !modifiers || !command || !child.children.empty())
            return std::nullopt;
        entries.push_back(ACCEL{static_cast<BYTE>(FVIRTKEY | *modifiers), *key, *command});
    }
    return entries;
}

std::wstring AcceleratorKeyLabel(WORD key)
{
    if ((key >= L'A' && key <= L'Z') || (key >= L'0' && key <= L'9'))
        return std::wstring(1, static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    // A keypad digit gets the same label as the digit in the main row, so the two cannot be told
    // apart by it.
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9)
        return std::wstring(1, static_cast<wchar_t>(L'0' + (key - VK_NUMPAD0)));
    for (const NamedAcceleratorKey& named : kNamedAcceleratorKeys) {
        if (named.key == key)
            return std::wstring(named.label);
    }
    return std::wstring();
}

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count)
{
    if (!entries || count <= 0)
        return nullptr;
    // The entries are copied, so the caller's array need not outlive the call.
    return OpenAcceleratorTable(std::vector<ACCEL>(entries, entries + count));
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR name)
{
    const auto root = LoadResourceElements(name, RT_ACCELERATOR);
    auto entries = root ? AcceleratorsOfElement(*root) : std::nullopt;
    return entries ? OpenAcceleratorTable(std::move(*entries)) : nullptr;
}

BOOL DestroyAcceleratorTable(HACCEL table)
{
    AcceleratorTables& tables = TheAcceleratorTables();
    const std::lock_guard guard(tables.lock);
    // The check and the close happen under one lock, so of two threads destroying the same table
    // only one gets TRUE.
    if (!tables.slots.Find(reinterpret_cast<UINT_PTR>(table)))
        return FALSE;
    tables.slots.Close(reinterpret_cast<UINT_PTR>(table));
    return TRUE;
}

int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message)
{
    if (!message || (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN))
        return FALSE;
    // The lock is free again from here on, so the WM_COMMAND handler may itself create, look up or
    // destroy tables.
    const auto entries = FindAcceleratorTable(table);
    if (!entries)
        return FALSE;
    const BYTE held = HeldModifiers();
    for (const ACCEL& entry : *entries) {
        // The mask leaves FVIRTKEY out of the comparison. Equality is needed, not just the entry's
        // bits being held: with Ctrl and Shift down, an entry for Ctrl+S does not match.
        if (entry.key == message->wParam && (entry.fVirt & (FSHIFT | FCONTROL | FALT)) == held) {
            // The first matching entry wins. TRUE says that the command was sent, whatever the
            // window answered to it.
            SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return TRUE;
        }
    }
    return FALSE;
}
