/*
 * Checks a recent file list of four entries from the stored profile to the menu: loading,
 * reordering, saving, shortening names and filling menu items. The tests seed the profile through
 * the fixture's application object, build a fresh list, change it and compare either its slots or
 * what was written back. The profile works under an environment variable that points to a scratch
 * folder, so the fixture's members depend on their order. A small menu helper plays the part of
 * the frame's update pass.
 */
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/RecentFileList.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/menus/Menu.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace recent_file_list_test {

constexpr LPCTSTR kSection = L"Recent Schedule Files";
constexpr UINT kFirstCommand = 57620;

class RecentFileListTest : public testing::Test {
protected:
    RecentFileListTest() { m_app.SetRegistryKey(L"Merova"); }

    // The main frame's list of schedule files.
    static CRecentFileList ScheduleFiles() { return CRecentFileList(0, kSection, L"ScheduleFile%d", 4, 30); }
    // A failed ASSERT_TRUE leaves only this helper; the calling test carries on with what was
    // stored so far.
    void Store(std::initializer_list<std::pair<LPCTSTR, LPCTSTR>> entries)
    {
        for (const auto& [entry, value] : entries)
            ASSERT_TRUE(m_app.WriteProfileString(kSection, entry, value));
    }
    // The default text tells an entry that is absent from one that is stored empty.
    CString Stored(LPCTSTR entry) { return m_app.GetProfileString(kSection, entry, L"(none)"); }
    static std::vector<CString> Names(CRecentFileList& list)
    {
        std::vector<CString> names;
        // Runs over the list's size, not its filled slots, so unused slots show up as empty
        // strings and the expected vectors have four elements.
        for (int index = 0; index < list.GetSize(); ++index)
            names.push_back(list[index]);
        return names;
    }

    // Declaration order matters: the folder's path goes into the variable, and the variable is in
    // place before the application object is built. Destruction runs in reverse, so the folder
    // goes last.
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"Ravolux"};
};

TEST_F(RecentFileListTest, ReadsWhatTheProfileHoldsAndWritesAnAddedFileBackAtTheTop)
{
    Store({{L"ScheduleFile1", L"C:\\A.rvx"}, {L"ScheduleFile2", L"C:\\B.rvx"}, {L"ScheduleFile3", L"C:\\C.rvx"}});
    CRecentFileList list = ScheduleFiles();
    list.ReadList();
    EXPECT_EQ(Names(list), (std::vector<CString>{L"C:\\A.rvx", L"C:\\B.rvx", L"C:\\C.rvx", L""}));

    // A file listed already, in another case, moves to the top; a new one pushes the oldest out.
    list.Add(L"c:\\b.RVX");
    // The new spelling replaces the old one. Only the entries above the old slot move down: A goes
    // from first to second, while C stays third.
    EXPECT_EQ(Names(list), (std::vector<CString>{L"c:\\b.RVX", L"C:\\A.rvx", L"C:\\C.rvx", L""}));
    list.Add(L"C:\\D.rvx");
    list.Add(L"C:\\E.rvx");
    // D takes the free fourth slot. E then finds the list full, so C, by now the last, drops out.
    EXPECT_EQ(Names(list), (std::vector<CString>{L"C:\\E.rvx", L"C:\\D.rvx", L"c:\\b.RVX", L"C:\\A.rvx"}));
    list.WriteList();
    EXPECT_EQ(Stored(L"ScheduleFile1"), CString(L"C:\\E.rvx"));
    EXPECT_EQ(Stored(L"ScheduleFile4"), CString(L"C:\\A.rvx"));

    // Removing shifts the rest up, so index 0 names E the first time and D the second, leaving b
    // and A.
    list.Remove(0);
    list.Remove(0);
    list.WriteList();
    EXPECT_EQ(Stored(L"ScheduleFile1"), CString(L"c:\\b.RVX"));
    // The earlier write had put b in this entry. Saving the shorter list must delete it, or the
    // file would come back on the next read.
    EXPECT_EQ(Stored(L"ScheduleFile3"), CString(L"(none)"));
}

TEST_F(RecentFileListTest, AnEntryThatNoPathCouldBeIsSkipped)
{
    const std::wstring huge(40000, L'x');
    // The first entry holds a control character and the third is longer than the 32,767 characters
    // a Windows path can reach. The two good ones close up into slots 0 and 1, without gaps.
    Store({{L"ScheduleFile1", L"C:\\Bad\x01Name.rvx"}, {L"ScheduleFile2", L"C:\\Good.rvx"},
        {L"ScheduleFile3", huge.c_str()}, {L"ScheduleFile4", L"D:\\Also good.rvx"}});
    CRecentFileList list = ScheduleFiles();
    list.ReadList();
    EXPECT_EQ(Names(list), (std::vector<CString>{L"C:\\Good.rvx", L"D:\\Also good.rvx", L"", L""}));
}

TEST_F(RecentFileListTest, DisplayNamesCutFoldersFirstThenKeepOnlyTheFileName)
{
    // The list is built with a display limit of 30. The second path has 37 characters, and
    // dropping two folders gives 28. In the third, keeping "Autumn term" would still give 38, so
    // it goes too, leaving 26. The last file name alone has 38 and is shown whole, without its
    // folder.
    const struct {
        const wchar_t* path;
        const wchar_t* shown;
    } cases[] = {
        {L"C:\\Schools\\North.rvx", L"C:\\Schools\\North.rvx"},
        {L"C:\\Schools\\2024\\Autumn term\\North.rvx", L"C:\\...\\Autumn term\\North.rvx"},
        {L"C:\\Schools\\2024\\Autumn term\\Northern campus.rvx", L"C:\\...\\Northern campus.rvx"},
        {L"\\\\server\\share\\Schools\\2024\\North.rvx", L"\\\\server\\share\\...\\North.rvx"},
        {L"C:\\Schools\\A timetable of the northern campus.rvx", L"A timetable of the northern campus.rvx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        CRecentFileList list = ScheduleFiles();
        list.Add(c.path);
        CString shown;
        ASSERT_TRUE(list.GetDisplayName(shown, 0));
        EXPECT_EQ(std::wstring(static_cast<LPCTSTR>(shown)), std::wstring(c.shown));
    }
    // With no file in slot 0 there is no name to give, and the call reports that by returning
    // FALSE.
    CRecentFileList empty = ScheduleFiles();
    CString shown;
    EXPECT_FALSE(empty.GetDisplayName(shown, 0));
}

// A File menu with the list's command between two others, as the menu pass of a frame fills it.
class RecentMenu {
public:
    RecentMenu()
    {
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, 100, L"Open");
        menu.AppendMenu(MF_STRING, kFirstCommand, L"Recent File");
        menu.AppendMenu(MF_STRING, 101, L"Exit");
    }
    void Update(CRecentFileList& list)
    {
        CCmdUI update;
        update.m_pMenu = &menu;
        // Position of the placeholder item, counted from 0: Open is 0, Recent File is 1.
        update.m_nIndex = 1;
        update.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
        update.m_nID = kFirstCommand;
        list.UpdateMenu(&update);
        // UpdateMenu leaves the index on the last item it filled, and a frame's loop then steps
        // past it. Two names at positions 1 and 2 therefore give 3, the position of Exit.
        nextIndex = update.m_nIndex + 1;
    }
    std::vector<std::wstring> Items()
    {
        std::vector<std::wstring> items;
        for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
            const bool grayed = (menu.GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED) != 0;
            items.push_back(std::to_wstring(menu.GetMenuItemID(position)) + L" " + static_cast<LPCTSTR>(text) +
                            (grayed ? L" (grayed)" : L""));
        }
        return items;
    }

    CMenu menu;
    UINT nextIndex = 0;
};

TEST_F(RecentFileListTest, TheMenuShowsTheNamesInPlaceOfTheCommandsItem)
{
    Store({{L"ScheduleFile1", L"C:\\A&B.rvx"}, {L"ScheduleFile2", L"C:\\Schools\\2024\\Autumn term\\North.rvx"}});
    CRecentFileList list = ScheduleFiles();
    list.ReadList();
    RecentMenu menu;
    menu.Update(list);
    // Command ids count up from the first one. The digit gets the mnemonic, and an ampersand in a
    // file name is doubled so that the menu shows it instead of underlining the next letter.
    EXPECT_EQ(menu.Items(), (std::vector<std::wstring>{L"100 Open", L"57620 &1 C:\\A&&B.rvx",
                                L"57621 &2 C:\\...\\Autumn term\\North.rvx", L"101 Exit"}));
    EXPECT_EQ(menu.nextIndex, 3u);

    // Again with another list: the names before are replaced, not added to.
    list.Remove(1);
    menu.Update(list);
    EXPECT_EQ(menu.Items(), (std::vector<std::wstring>{L"100 Open", L"57620 &1 C:\\A&&B.rvx", L"101 Exit"}));

    // Empty, the command's item comes back with its own text, grayed.
    list.Remove(0);
    // A new menu is used because the placeholder's text in the first one has already been replaced
    // by a name.
    RecentMenu fresh;
    fresh.Update(list);
    EXPECT_EQ(fresh.Items(), (std::vector<std::wstring>{L"100 Open", L"57620 Recent File (grayed)", L"101 Exit"}));
}

}  // namespace recent_file_list_test
