/*
 * Checks the dialog for choosing a folder by driving it from inside its own modal loop. The
 * fixture makes an owner window and two nested scratch folders; each test passes an action that
 * reads the open dialog, presses its keys or buttons and closes it. The tests then compare the
 * text the dialog showed, the folder returned and the disk.
 */
#include "foundation/files/UtilFolderChoice.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/FolderBrowser.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

std::wstring BrowserText(HWND dialog, int id)
{
    // The buffer starts as zeros, so an item that is missing or empty gives an empty string.
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, id, text, MAX_PATH);
    return text;
}

// Folders Work and Work\Inner in a scratch folder; the browser driven from inside its loop.
class FolderChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ui::test::SetDriven(true);
        m_owner = m_ownerWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
        fs::create_directories(m_scratch.Path() / "Work" / "Inner");
    }
    void TearDown() override
    {
        DestroyWindow(m_owner);
        ui::test::SetDriven(false);
    }
    // Opens the dialog with the action waiting to run in it. The call blocks until the dialog
    // ends, so an action has to finish by accepting or cancelling.
    bool Browse(CString& folder, const CString& root, const CString& initial, const CString& subFolder,
        std::function<void(HWND)> action)
    {
        bool chosen = false;
        OpenDialogScript::Run(m_owner, std::move(action), [&] {
            // The function's answer is carried out through a captured variable, as the script
            // expects a dialog result, for which 0 is returned.
            chosen = BrowseForFolder(folder, L"Please choose the folder in the list below.", m_owner, root, initial,
                subFolder);
            return INT_PTR{0};
        });
        return chosen;
    }
    CString Path(const char* name) const { return ProgramPath(m_scratch.Path() / name).c_str(); }

    ScratchFolder m_scratch;
    ScriptedWindow m_ownerWindow;
    HWND m_owner = nullptr;
};

TEST_F(FolderChoiceTest, TheSubFolderNameIsAppendedToTheChosenFolderAndShownButNotCreated)
{
    CString folder;
    std::wstring status;
    std::wstring title;
    ASSERT_TRUE(Browse(folder, L"", Path("Work"), L"Export", [&](HWND dialog) {
        title = BrowserText(dialog, kBrowseTitleId);
        // The texts are copied while the dialog is open; its windows are gone once the call
        // returns.
        status = BrowserText(dialog, kBrowseStatusId);
        Tap(dialog, VK_RETURN);
    }));
    EXPECT_EQ(title, L"Please choose the folder in the list below.");
    // The dialog shows the path without a backslash at the end, while the folder handed back has
    // one: "Work\Export" on screen, "Work\Export\" in the result.
    EXPECT_EQ(status, std::wstring(Path("Work")) + L"\\Export");
    EXPECT_EQ(folder, Path("Work") + L"\\Export\\");
    // Making the sub folder is left to the caller, so choosing a folder changes nothing on disk.
    EXPECT_FALSE(fs::exists(m_scratch.Path() / "Work" / "Export"));
}

TEST_F(FolderChoiceTest, TheFolderChosenEndsWithABackslashAndCancelLeavesTheOutputAlone)
{
    // Any write to the output on cancel, even of an empty string, would replace this text.
    CString folder = L"untouched";
    EXPECT_FALSE(Browse(folder, L"", Path("Work"), L"", [](HWND dialog) { Tap(dialog, VK_ESCAPE); }));
    EXPECT_EQ(folder, L"untouched");

    std::wstring status;
    ASSERT_TRUE(Browse(folder, L"", Path("Work"), L"", [&](HWND dialog) {
        status = BrowserText(dialog, kBrowseStatusId);
        // The path entered here wins over the initial selection: the dialog opens on "Work", yet
        // "Work\Inner" is returned.
        SetDlgItemTextW(dialog, kBrowseEditId, Path("Work/Inner"));
        SendDialogCommand(dialog, IDOK);
    }));
    EXPECT_EQ(status, std::wstring(Path("Work"))) << "the initial folder is selected as the dialog opens";
    EXPECT_EQ(folder, Path("Work/Inner") + L"\\");
}

TEST_F(FolderChoiceTest, TheRootIsTheTopFolderAndARootThatNamesNoFolderIsNone)
{
    struct Case {
        const char* what;
        CString root;
        bool upAtStart;
    };
    // The button for going up shows where the top is. With "Work" as both root and initial folder
    // there is nothing above to go to, so it is disabled; a root that does not exist sets no
    // limit, so it is enabled.
    for (const Case& c : {Case{"a root", Path("Work"), false}, Case{"a missing root", Path("Missing"), true}}) {
        CString folder;
        BOOL up = FALSE;
        // The answer is ignored, as the action cancels; only the button's state is of interest.
        Browse(folder, c.root, Path("Work"), L"", [&](HWND dialog) {
            up = IsWindowEnabled(GetDlgItem(dialog, kBrowseUpId));
            SendDialogCommand(dialog, IDCANCEL);
        });
        EXPECT_EQ(up != FALSE, c.upAtStart) << c.what;
    }
}

}  // namespace
