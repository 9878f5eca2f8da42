/*
 * Tells which keys invoke a command, as separate parts such as "Ctrl" and "C". There are two
 * independent ways: GetCommandShortcutKeys reads an accelerator table from the resources, while
 * GetCommandShortcut uses the fixed tables here and a few special cases. Both give an empty array
 * when no shortcut is found. Some parts are phrases or depend on the reading direction, so they
 * are built at each call.
 */
#include "vocabulary/CommandShortcuts.h"

#include "platform/mfc/values/String.h"
#include "platform/ui/input/Accelerators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

struct Shortcut {
    // Unused places are null and turn into empty strings, which Keys leaves out.
    std::array<const wchar_t*, 3> keys;
    // A full list needs no closing 0, as the search runs over the whole array; the Insert row uses
    // all ten places.
    std::array<UINT, 10> commands;  // 0 ends the list
};

constexpr Shortcut kShortcuts[] = {
    {{L"Del"}, {3919, 3924}},
    {{L"Ctrl", L"Del"}, {5589, 6311}},
    {{L"Shift", L"Del"}, {3674}},
    {{L"Ctrl", L"M"}, {6230}},
    {{L"Ctrl", L"Enter"}, {5339, 6305}},
    {{L"Ctrl", L"C"}, {3717, 3920, 3925}},
    {{L"Ctrl", L"X"}, {3361, 3926}},
    {{L"Ctrl", L"V"}, {3360, 3921, 3927}},
    {{L"Ctrl", L"Shift", L"V"}, {6547}},
    {{L"Ctrl", L"1"}, {5516}},
    {{L"Ctrl", L"2"}, {5560, 6548}},
    {{L"Ctrl", L"3"}, {6050}},
    {{L"Ctrl", L"\u2191"}, {3688}},
    {{L"Ctrl", L"\u2193"}, {3687}},
    {{L"Ctrl", L"A"}, {6460}},
    {{L"Ctrl", L"E"}, {5316}},
    {{L"Ctrl", L"Z"}, {3922}},
    {{L"Ctrl", L"Y"}, {3923}},
    {{L"Ctrl", L"S"}, {3908}},
    {{L"Ctrl", L"Tab"}, {5419}},
    {{L"Ctrl", L"+"}, {5336}},
    {{L"+"}, {3928}},
    {{L"-"}, {3929}},
    {{L"*"}, {5382}},
    {{L"/"}, {5383}},
    {{L"\u2190 Backspace"}, {3974}},
    {{L"Insert"}, {2575, 2576, 2577, 2581, 3441, 3615, 3616, 3842, 3843, 3890}},
    {{L"Shift", L"Insert"}, {3877, 5928}},
    {{L"F1"}, {5211}},
    {{L"Alt", L"/"}, {3944}},
    {{L"Alt", L"*"}, {5941}},
    {{L"Alt", L"."}, {6521}},
    {{L"Alt", L"+"}, {5903}},
    {{L"Alt", L"-"}, {5904}},
    {{L"Alt", L"\u2191"}, {3716}},
    {{L"Alt", L"\u2193"}, {3715}},
    {{L"Alt", L"="}, {5506}},
    {{L"Alt", L"\\"}, {5507}},
    {{L"Alt", L"Z"}, {5738}},
    {{L"Alt", L"X"}, {3677}},
    {{L"Alt", L"A"}, {28060}},
    {{L"Alt", L"Q"}, {33885}},
    {{L"Alt", L"S"}, {33886}},
};

// Commands whose one key is a field name: the command and the phrase named in brackets.
constexpr std::array<std::array<UINT, 2>, 11> kBracketed = {{
    {3867, 3867}, {5244, 5244}, {5272, 5272}, {3415, 3821}, {1772, 1772}, {1773, 1773},
    {3882, 3882}, {6084, 6084}, {33887, 3886}, {33888, 3671}, {33893, 3615},
}};

constexpr UINT kBack = 2889;
constexpr UINT kForward = 2890;
constexpr UINT kFirstAltDigit = 28061;  // "Alt" "0"; "Alt" "9" is 28070
constexpr UINT kPrevious = 6165;
constexpr UINT kNext = 6166;
constexpr UINT kApply = 5427;
constexpr UINT kMouseWheelPhrase = 6167;
constexpr UINT kDoubleClickPhrase = 6173;

// Drops empty parts, so a caller can pass all three places of a Shortcut however many are filled.
CStringArray Keys(std::initializer_list<CString> keys)
{
    CStringArray parts;
    for (const CString& key : keys) {
        if (!key.IsEmpty())
            parts.Add(key);
    }
    return parts;
}

// The mouse wheel with an arrow, the arrow first when the text runs right to left.
CString WheelWithArrow(const wchar_t* arrow)
{
    const CString wheel = GetPhrase(kMouseWheelPhrase);
    return g_bRightToLeft ? CString(arrow) + L" " + wheel : wheel + L" " + arrow;
}

}  // namespace

// Fills the caller's array and returns that same array. It is cleared first, so old keys never
// remain when the ids are out of range, the table can't be read or the command isn't in it.
CStringArray& GetCommandShortcutKeys(int contextHelpId, CStringArray& keys, int command)
{
    keys.RemoveAll();
    // A resource id has 16 bits. Without the upper limit the cast to WORD below would cut a larger
    // number down to the id of some other table.
    if (contextHelpId <= 0 || contextHelpId > 0xFFFF || command <= 0)
        return keys;
    const std::optional<ResourceElement> table =
        LoadResourceElements(MAKEINTRESOURCE(static_cast<WORD>(contextHelpId)), RT_ACCELERATOR);
    // A table that was not found and one that could not be turned into entries end the same way,
    // with no keys.
    const std::optional<std::vector<ACCEL>> entries = table ? AcceleratorsOfElement(*table) : std::nullopt;
    if (!entries)
        return keys;
    for (const ACCEL& entry : *entries) {
        // The first entry for the command decides, even if the table gives it a second key
        // combination.
        if (entry.cmd != command)
            continue;
        // The modifiers are added in a fixed order before the key, so an entry for V with FCONTROL
        // and FSHIFT gives "Ctrl", "Shift", "V".
        if (entry.fVirt & FCONTROL)
            keys.Add(L"Ctrl");
        if (entry.fVirt & FSHIFT)
            keys.Add(L"Shift");
        if (entry.fVirt & FALT)
            keys.Add(L"Alt");
        keys.Add(CString(AcceleratorKeyLabel(entry.key).c_str()));
        break;
    }
    return keys;
}

// Tries the fixed table, then the bracketed field names, then the commands whose keys are
// computed. The first match ends the search.
CStringArray GetCommandShortcut(UINT command)
{
    // Needed because unused command places hold 0: the search would otherwise match the first row
    // that has one and return its keys.
    if (command == 0)
        return CStringArray();
    for (const Shortcut& shortcut : kShortcuts) {
        if (std::ranges::find(shortcut.commands, command) != shortcut.commands.end())
            return Keys({shortcut.keys[0], shortcut.keys[1], shortcut.keys[2]});
    }
    // The phrase shown can differ from the command: 3415 shows phrase 3821.
    for (const auto& [bracketed, phrase] : kBracketed) {
        if (bracketed == command)
            return Keys({GetPhraseInBrackets(phrase)});
    }
    // The comparison swaps the arrows when the text runs right to left: back is the left arrow
    // normally and the right arrow then, and forward the reverse.
    if (command == kBack || command == kForward)
        return Keys({L"Alt", (command == kBack) != g_bRightToLeft ? L"\u2190" : L"\u2192"});
    // The digit is the distance from the first command, so 28064 gives "Alt" and "3". The ten ids
    // must stay consecutive.
    if (command >= kFirstAltDigit && command <= kFirstAltDigit + 9)
        return Keys({L"Alt", CString(static_cast<wchar_t>(L'0' + (command - kFirstAltDigit)))});
    if (command == kPrevious)
        return Keys({WheelWithArrow(L"\u2191")});
    if (command == kNext)
        return Keys({WheelWithArrow(L"\u2193")});
    if (command == kApply)
        return Keys({GetPhrase(kDoubleClickPhrase)});
    return CStringArray();
}
