/*
 * Opens the shell's folder browser over an owner window, works it with scripted commands and keys,
 * and compares the path it answers; the last test checks the item ID lists that carry such paths.
 * Run blocks while the browser is open and hands its window to the test's lambda, which has to end
 * it. What the lambda sees goes into captured locals that are checked once Run has returned. Tests
 * that need a start folder pass a Browsing record through lParam, and the callback both reads and
 * fills it.
 */
#include "platform/ui/dialogs/FolderBrowser.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/ShellFolder.h"
#include "platform/win/NativeText.h"
#include "platform/win/TaskMemory.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The status text and the edit box exist only when they are asked for, and the tests read both
// back by control id.
constexpr UINT kFoldersOnlyWithStatusAndEdit = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

// A double click on the folder of the name in the list.
void OpenListed(HWND dialog, const wchar_t* name)
{
    // Starting at -1 makes the search cover the list from its first item, and the exact form keeps
    // a name from matching a longer one that begins with it. A name not in the list gives LB_ERR,
    // which is -1, and LB_SETCURSEL then clears the selection.
    const LRESULT index = SendDlgItemMessageW(dialog, kBrowseFolderListId, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(name));
    SendDlgItemMessageW(dialog, kBrowseFolderListId, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL sends the parent no notification, so the double click has to be sent as a
    // command of its own.
    SendDialogCommand(dialog, kBrowseFolderListId, LBN_DBLCLK);
}

std::wstring BrowserText(HWND dialog, int id)
{
    // Zeroed, so that a control without text reads as an empty string. Longer texts are cut to
    // MAX_PATH - 1 characters.
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

// The foundation's callback: the start folder selected at initialisation, the path of each
// selection as the status text.
struct Browsing {
    std::wstring start;
    // The messages in order of arrival, repeats included, so that a test can check that
    // initialisation comes first and only once.
    std::vector<UINT> heard;
    // Only selections that have a path are added, in order and with repeats.
    std::vector<std::wstring> selected;
};

// The last parameter is the lParam of the BROWSEINFOW, here a pointer to a Browsing that has to
// live until the browser has closed.
int BrowseForFolderCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data)
{
    auto& browsing = *reinterpret_cast<Browsing*>(data);
    browsing.heard.push_back(message);
    if (message == BFFM_INITIALIZED) {
        // TRUE says that lParam is a path string; FALSE would make it an item ID list.
        SendMessage(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(browsing.start.c_str()));
    } else if (message == BFFM_SELCHANGED) {
        wchar_t path[MAX_PATH] = {};
        // An item without a path, such as the desktop, is neither recorded nor shown in the status
        // text.
        if (SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) {
            browsing.selected.emplace_back(path);
            SendMessage(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
        }
    }
    return 0;
}

// Each test gets a fresh scratch folder holding start/inner and other, an owner window, and a
// BROWSEINFOW that it can complete before the browser opens.
class FolderBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // While this is on, the browser waits for the script's input; with it off the browser
        // answers null at once.
        ui::test::SetDriven(true);
        m_owner = m_ownerWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
        fs::create_directories(m_scratch.Path() / "start" / "inner");
        fs::create_directories(m_scratch.Path() / "other");
        m_info.hwndOwner = m_owner;
        m_info.lpszTitle = L"Choose the folder of the exports";
        m_info.ulFlags = kFoldersOnlyWithStatusAndEdit;
        // The browser writes the chosen folder's display name here, and the API expects room for
        // MAX_PATH characters.
        m_info.pszDisplayName = m_name;
    }

    void TearDown() override
    {
        DestroyWindow(m_owner);
        ui::test::SetDriven(false);
    }

    // The path of the browser's answer, empty for none; the list is freed here, once.
    std::wstring Run(std::function<void(HWND)> action)
    {
        // Stays null when the browser is cancelled, which ends as an empty path below.
        PIDLIST_ABSOLUTE chosen = nullptr;
        // The browser's answer leaves through the captured variable, so the INT_PTR that the
        // lambda returns carries nothing.
        OpenDialogScript::Run(m_owner, std::move(action), [&] {
            chosen = SHBrowseForFolderW(&m_info);
            return INT_PTR{0};
        });
        // The path is copied out of the list before the list is freed.
        const std::wstring path = PathOfItemIdList(chosen);
        CoTaskMemFree(chosen);
        return path;
    }

    // Takes nested names such as "start/inner" too, and gives them in the program's form of a
    // path, the one the browser's answers are compared in.
    std::wstring Path(const char* name) const { return ProgramPath(m_scratch.Path() / name); }

    ScratchFolder m_scratch;
    ScriptedWindow m_ownerWindow;
    HWND m_owner = nullptr;
    wchar_t m_name[MAX_PATH] = {};
    BROWSEINFOW m_info;
};

// The start folder is first shown as a selected entry of its parent's list. Opening start and then
// inner goes two levels down, and Up goes back to the list of start with inner selected, so Enter
// answers start/inner.
TEST_F(FolderBrowserTest, TheCallbackSelectsTheStartFolderAndShowsEachSelectionsPath)
{
    Browsing browsing{Path("start"), {}, {}};
    m_info.lpfn = &BrowseForFolderCallback;
    m_info.lParam = reinterpret_cast<LPARAM>(&browsing);
    std::wstring title, status, edit, statusInside;
    BOOL ownerEnabled = TRUE;
    const std::wstring chosen = Run([&](HWND dialog) {
        // Read while the browser is open, because the owner is disabled only for that time.
        ownerEnabled = IsWindowEnabled(m_owner);
        title = BrowserText(dialog, kBrowseTitleId);
        status = BrowserText(dialog, kBrowseStatusId);
        edit = BrowserText(dialog, kBrowseEditId);
        OpenListed(dialog, L"start");
        OpenListed(dialog, L"inner");
        statusInside = BrowserText(dialog, kBrowseStatusId);
        SendDialogCommand(dialog, kBrowseUpId);
        Tap(dialog, VK_RETURN);
    });
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(title, L"Choose the folder of the exports");
    EXPECT_EQ(status, Path("start"));
    EXPECT_EQ(edit, L"start");
    EXPECT_EQ(statusInside, Path("start/inner"));
    EXPECT_EQ(chosen, Path("start/inner"));
    EXPECT_STREQ(m_name, L"inner");
    // front() on an empty vector is undefined, so the test has to stop here if the callback was
    // not called.
    ASSERT_FALSE(browsing.heard.empty());
    EXPECT_EQ(browsing.heard.front(), BFFM_INITIALIZED);
    EXPECT_EQ(std::count(browsing.heard.begin(), browsing.heard.end(), BFFM_INITIALIZED), 1);
    // The four entries are the selection made at initialisation, the opening of start, the opening
    // of inner, and inner selected again after Up.
    EXPECT_EQ(browsing.selected, (std::vector<std::wstring>{Path("start"), Path("start"), Path("start/inner"), Path("start/inner")}));
}

TEST_F(FolderBrowserTest, UpStopsAtTheRootAndCancelAnswersNothing)
{
    // The field points to a constant list, hence the cast to fill it. The list belongs to the
    // test, which frees it at the end, after the browser has closed.
    ASSERT_EQ(SHParseDisplayName(Path("start").c_str(), nullptr, const_cast<PIDLIST_ABSOLUTE*>(&m_info.pidlRoot), 0, nullptr), S_OK);
    std::vector<std::wstring> listed;
    BOOL upAtRoot = TRUE, upInside = FALSE;
    std::wstring shownAfterUps;
    EXPECT_EQ(Run([&](HWND dialog) {
        upAtRoot = IsWindowEnabled(GetDlgItem(dialog, kBrowseUpId));
        OpenListed(dialog, L"inner");
        upInside = IsWindowEnabled(GetDlgItem(dialog, kBrowseUpId));
        // The first Up leads from inner back to start; the second finds the root and changes
        // nothing.
        SendDialogCommand(dialog, kBrowseUpId);
        SendDialogCommand(dialog, kBrowseUpId);
        shownAfterUps = BrowserText(dialog, kBrowseShownId);
        // A folder outside the root is not selected.
        SendMessage(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(Path("other").c_str()));
        // Still inner, the folder that Up left selected, which shows that the request for other
        // had no effect.
        listed.push_back(BrowserText(dialog, kBrowseEditId));
        Tap(dialog, VK_ESCAPE);
    }), L"");
    EXPECT_FALSE(upAtRoot);
    EXPECT_TRUE(upInside);
    // The shown folder is expected as the native path, not in the form that Path() gives.
    EXPECT_EQ(shownAfterUps, Utf8ToWide((m_scratch.Path() / "start").string()));
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"inner"}));
    ILFree(const_cast<PIDLIST_ABSOLUTE>(m_info.pidlRoot));
}

// With start selected, the browser lists the folder that holds it, so the typed name "other" is
// found beside start and not inside it. The first OK must leave the dialog usable for the second.
TEST_F(FolderBrowserTest, AFolderTypedInTheEditBoxIsTheAnswerAndOneMissingKeepsTheBrowserOpen)
{
    bool stayedOpen = false;
    m_info.lpfn = &BrowseForFolderCallback;
    Browsing browsing{Path("start"), {}, {}};
    m_info.lParam = reinterpret_cast<LPARAM>(&browsing);
    EXPECT_EQ(Run([&](HWND dialog) {
        SetDlgItemTextW(dialog, kBrowseEditId, L"missing");
        SendDialogCommand(dialog, IDOK);
        // Has to be asked here, since the window is gone once Run returns.
        stayedOpen = IsWindowVisible(dialog) != FALSE;
        SetDlgItemTextW(dialog, kBrowseEditId, L"other");
        SendDialogCommand(dialog, IDOK);
    }), Path("other"));
    EXPECT_TRUE(stayedOpen);
}

TEST_F(FolderBrowserTest, WithNoOneToAnswerItAnswersNothingAtOnce)
{
    ui::test::SetDriven(false);
    // Called without Run, as no script is there to end a browser that did open.
    EXPECT_EQ(SHBrowseForFolderW(&m_info), nullptr);
}

TEST(ItemIdListTest, ListsHoldTheirFolderAndTheDesktopFolderParsesOnlyFolders)
{
    ScratchFolder scratch;
    fs::create_directory(scratch.Path() / "folder");
    { std::ofstream(scratch.Path() / "file.txt") << "x"; }
    const std::wstring folder = ProgramPath(scratch.Path() / "folder");

    IShellFolder* desktop = nullptr;
    ASSERT_EQ(SHGetDesktopFolder(&desktop), S_OK);
    // The trailing "\.\" has to vanish from the list's path, while the count of characters eaten
    // still covers the whole name.
    std::wstring name = folder + L"\\.\\";
    ULONG eaten = 0;
    // Attributes go in as the ones asked about and come back as the ones that hold, so the extra
    // bit has to be cleared.
    ULONG attributes = SFGAO_FOLDER | 0x1;
    PIDLIST_RELATIVE list = nullptr;
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, name.data(), &eaten, &list, &attributes), S_OK);
    EXPECT_EQ(eaten, name.size());
    EXPECT_EQ(attributes, SFGAO_FOLDER);
    wchar_t path[MAX_PATH] = {};
    EXPECT_TRUE(SHGetPathFromIDListW(list, path));
    EXPECT_EQ(std::wstring(path), folder);
    ILFree(list);

    std::wstring file = ProgramPath(scratch.Path() / "file.txt");
    // A list that is not null to begin with shows that a failed parse resets the pointer. The
    // second variable keeps the list, so that it can still be freed.
    const PIDLIST_ABSOLUTE before = ItemIdListOfPath(L"x");
    list = before;
    // The file exists, yet the answer is that the name is not found, since only folders are
    // parsed.
    EXPECT_EQ(desktop->ParseDisplayName(nullptr, nullptr, file.data(), nullptr, &list, nullptr), kShellNameNotFound);
    EXPECT_EQ(list, nullptr);
    ILFree(before);
    desktop->Release();

    PIDLIST_ABSOLUTE absolute = nullptr;
    EXPECT_EQ(SHParseDisplayName(L"\\no\\such\\folder", nullptr, &absolute, 0, nullptr), kShellNameNotFound);
    EXPECT_EQ(absolute, nullptr);

    // The desktop and paths that do not fit MAX_PATH have no path to give.
    const PIDLIST_ABSOLUTE top = ItemIdListOfPath(L"");
    // A backslash and MAX_PATH letters make 261 characters where MAX_PATH is 260, too long for the
    // buffer even before the terminator.
    const PIDLIST_ABSOLUTE longer = ItemIdListOfPath(L"\\" + std::wstring(MAX_PATH, L'a'));
    // Something to overwrite, so that the empty string below is known to come from the failed
    // call.
    path[0] = L'x';
    EXPECT_FALSE(SHGetPathFromIDListW(top, path));
    EXPECT_STREQ(path, L"");
    EXPECT_FALSE(SHGetPathFromIDListW(longer, path));
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    // This way of reading a list has no such limit and gives the 261 characters back whole.
    EXPECT_EQ(PathOfItemIdList(longer).size(), MAX_PATH + 1u);
    ILFree(top);
    // Lists are task memory, so CoTaskMemFree releases them as well as ILFree does.
    CoTaskMemFree(longer);
    ILFree(nullptr);
}

}  // namespace
