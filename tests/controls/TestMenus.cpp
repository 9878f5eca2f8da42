/*
 * Prepares what the menu tests work on: a shortcut table, a vocabulary and a popup with submenus.
 * LoadMenuFixtures supplies the table whose id MakeMarkerMenu writes into the popup, and
 * MenuRecord reads back the data attached to an item.
 */
#include "tests/controls/TestMenus.h"

#include "platform/win/Resources.h"
#include "tests/support/TestData.h"
#include "vocabulary/ProgramLanguage.h"

namespace test {

namespace {

constexpr char kShortcutTable[] = "<accelerators id=\"61778\">"
                                  "<accel key=\"Z\" mods=\"ctrl\" cmd=\"3922\"/>"
                                  "<accel key=\"VK_DELETE\" cmd=\"3924\"/>"
                                  "</accelerators>";

void AppendSubmenu(CMenu& menu, const wchar_t* text, UINT command, const wchar_t* commandText)
{
    // Once appended as a popup, the submenu belongs to its parent and is destroyed with it, so it
    // is not freed here.
    const HMENU submenu = ::CreatePopupMenu();
    ::AppendMenuW(submenu, MF_STRING, command, commandText);
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
}

}  // namespace

void LoadMenuFixtures()
{
    // The size leaves out the literal's closing zero, so the resource ends with the last tag.
    static const ProgramResource table{
        L"#9", L"#61778", reinterpret_cast<const BYTE*>(kShortcutTable), sizeof(kShortcutTable) - 1};
    static const bool registered = RegisterProgramResources({&table, 1});
    (void)registered;
    // Unlike the registration above, this runs at each call.
    g_programLanguage.LoadVocabulary(CString(TestDataPath("controls/menu-vocabulary.xml").wstring().c_str()), true);
}

void MakeMarkerMenu(CMenu& menu)
{
    menu.CreatePopupMenu();
    menu.SetMenuContextHelpId(kMenuShortcutTable);
    const struct {
        UINT flags;
        UINT id;
        const wchar_t* text;
    } items[] = {
        {MF_STRING, 60001, L"Header"},
        {MF_STRING, 3906, L""},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING, 3922, L"~"},
        {MF_STRING, 4100, L">Lessons only"},
        {MF_STRING, 3950, L"^"},
        {MF_STRING, 3951, L"^Small words"},
        {MF_STRING, 3952, L"|"},
        {MF_STRING | MF_CHECKED, 3953, L"#..."},
        {MF_STRING, 3955, L"..."},
        {MF_STRING, 3954, L"[Icons\\Missing.png:3]Pictured"},
        {MF_STRING, 5534, L""},
        {MF_STRING | MF_GRAYED, 3904, L""},
    };
    for (const auto& item : items)
        menu.AppendMenu(item.flags, item.id, item.text);
    // The submenus follow the 13 items above, at positions 13 to 15; an item added before them
    // shifts these.
    AppendSubmenu(menu, L"Switch to", 3910, L"");
    AppendSubmenu(menu, L"Tutorials", 3950, L"");
    AppendSubmenu(menu, L"", 3924, L"~");
}

CCtrlMenu::CCtrlMenuItem* MenuRecord(CMenu* menu, int position)
{
    MENUITEMINFOW info;
    info.fMask = MIIM_DATA;
    // TRUE makes the number a position, not a command id; ids would be ambiguous, as 3950 stands
    // both in the popup and under "Tutorials".
    menu->GetMenuItemInfo(position, &info, TRUE);
    // MakeMarkerMenu attaches no data, so the menu must have been given its records before this is
    // called. The pointer is borrowed, not a copy.
    return reinterpret_cast<CCtrlMenu::CCtrlMenuItem*>(info.dwItemData);
}

}  // namespace test
