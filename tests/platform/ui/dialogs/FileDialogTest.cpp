/*
 * Runs the file dialog against a scratch folder and checks both what it shows and what it writes
 * back into the program's OPENFILENAMEW. Showing the dialog blocks until it closes, so each test
 * hands over an action that is run on the open dialog and has to end by closing it. Values read
 * inside the action are kept in locals and checked once the dialog is gone. The fixture holds the
 * structure, its buffers and the owner window, so a second run in the same test starts from what
 * the first one left.
 */
#include "platform/ui/dialogs/FileDialog.h"

#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/MessageBox.h"
#include "platform/win/NativeText.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pairs of description and pattern, each ended by a null. The literal's own terminator after the
// last written one makes the empty string that closes the list.
constexpr wchar_t kProgramFilter[] = L"Merova Quintara Files (*.plorx8)\0*.plorx8\0All Files (*.*)\0*.*\0";

void TouchFile(const fs::path& path)
{
    std::ofstream(path) << "x";
}

std::vector<std::wstring> ListedFiles(HWND dialog)
{
    const HWND list = GetDlgItem(dialog, kFileListId);
    std::vector<std::wstring> names;
    for (LRESULT at = 0; at < SendMessage(list, LB_GETCOUNT, 0, 0); ++at) {
        // The length leaves out the terminator that LB_GETTEXT writes, hence the extra character;
        // resizing to the length returned then drops it again.
        std::wstring name(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, at, 0)) + 1, L'\0');
        name.resize(static_cast<size_t>(SendMessage(list, LB_GETTEXT, at, reinterpret_cast<LPARAM>(name.data()))));
        names.push_back(name);
    }
    return names;
}

void ChooseType(HWND dialog, int index)
{
    SendDlgItemMessageW(dialog, kFileTypeComboId, CB_SETCURSEL, index, 0);
    // CB_SETCURSEL changes the selection without telling the parent, so the notification that a
    // user's choice would bring is sent by hand.
    SendDialogCommand(dialog, kFileTypeComboId, CBN_SELCHANGE);
}

// The name typed, then OK.
void EnterName(HWND dialog, const wchar_t* name)
{
    SetDlgItemTextW(dialog, kFileNameComboId, name);
    SendDialogCommand(dialog, IDOK);
}

std::wstring ShownFolder(HWND dialog)
{
    wchar_t folder[MAX_PATH] = {};
    SendMessage(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    return folder;
}

// The notifications that the hook heard, with the folder shown at each.
struct HookHeard {
    std::vector<UINT> codes;
    std::vector<std::wstring> folders;
    // Runs after the notification has been recorded, so a test may close the dialog from here
    // without losing the entry. May be left empty.
    std::function<void(HWND dialog, UINT code)> then;
};

// Finds its record through the window's user data, filled at WM_INITDIALOG from the lCustData of
// the structure that lParam points to. The record belongs to the test and has to outlive the
// dialog.
INT_PTR RecordingHook(HWND child, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(child, GWLP_USERDATA, reinterpret_cast<const OPENFILENAMEW*>(lParam)->lCustData);
        return TRUE;
    }
    auto* heard = reinterpret_cast<HookHeard*>(GetWindowLongPtr(child, GWLP_USERDATA));
    // Messages that arrive before WM_INITDIALOG find no record yet and are left to the default
    // handling.
    if (message != WM_NOTIFY || !heard)
        return FALSE;
    const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
    heard->codes.push_back(notice->hdr.code);
    // The hook has a child window of its own; the dialog that knows the folder is the sender of
    // the notification.
    heard->folders.push_back(ShownFolder(notice->hdr.hwndFrom));
    if (heard->then)
        heard->then(notice->hdr.hwndFrom, notice->hdr.code);
    return FALSE;
}

// Prepares an owner window, a folder of sample files and a choice structure with the program's
// usual flags. Tests adjust the structure before calling Run.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tells the dialogs that someone will answer; without it ShowFileDialog comes back
        // cancelled at once and no action would find a dialog.
        ui::test::SetDriven(true);
        m_owner = m_ownerWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300});
        // One file per case of the listing: a plain match, a match in capitals, another type and a
        // hidden name.
        for (const char* name : {"a.plorx8", "B.PLORX8", "c.txt", ".hidden"})
            TouchFile(m_scratch.Path() / name);
        fs::create_directory(m_scratch.Path() / "sub");
        TouchFile(m_scratch.Path() / "sub" / "inner.plorx8");
        // Kept in a member because the structure holds only a pointer to the text, which must stay
        // valid for every run.
        m_start = Utf8ToWide(m_scratch.Path().string());
        m_choice.hwndOwner = m_owner;
        m_choice.lpstrFilter = kProgramFilter;
        m_choice.lpstrFile = m_file;
        m_choice.nMaxFile = MAX_PATH;
        m_choice.lpstrInitialDir = m_start.c_str();
        m_choice.lpstrDefExt = L"plorx8";
        m_choice.Flags = OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLESIZING;
    }

    void TearDown() override
    {
        DestroyWindow(m_owner);
        ui::test::SetDriven(false);
    }

    // ShowFileDialog's answer as IDOK or IDCANCEL, with the action run on the open dialog.
    INT_PTR Run(FileDialogKind kind, std::function<void(HWND)> action)
    {
        return OpenDialogScript::Run(m_owner, std::move(action),
            [&] { return ShowFileDialog(m_choice, kind) ? INT_PTR{IDOK} : INT_PTR{IDCANCEL}; });
    }

    // The path in the form in which the dialog gives it back, with backslashes. An empty name
    // gives the scratch folder itself.
    std::wstring Chosen(const char* name) const { return ProgramPath(m_scratch.Path() / name); }

    ScratchFolder m_scratch;
    ScriptedWindow m_ownerWindow;
    HWND m_owner = nullptr;
    std::wstring m_start;
    wchar_t m_file[MAX_PATH] = {};
    OPENFILENAMEW m_choice;
};

TEST_F(FileDialogTest, TheListShowsFoldersThenTheFilesOfTheFilterWithoutHiddenOnes)
{
    std::vector<std::wstring> program, all;
    BOOL ownerEnabled = TRUE;
    EXPECT_EQ(Run(FileDialogKind::Open, [&](HWND dialog) {
        // Read while the dialog is open, since the owner is enabled again by the time the run
        // returns.
        ownerEnabled = IsWindowEnabled(m_owner);
        program = ListedFiles(dialog);
        ChooseType(dialog, 1);
        all = ListedFiles(dialog);
        Tap(dialog, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(m_owner));
    // The folder comes first and the pattern matches capitals too. The hidden name is missing here
    // and under *.* as well.
    EXPECT_EQ(program, (std::vector<std::wstring>{L"sub", L"a.plorx8", L"B.PLORX8"}));
    EXPECT_EQ(all, (std::vector<std::wstring>{L"sub", L"a.plorx8", L"B.PLORX8", L"c.txt"}));
    // The filter index counts from 1, so combo entry 1 comes back as 2, even though the dialog was
    // cancelled.
    EXPECT_EQ(m_choice.nFilterIndex, 2u);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(FileDialogTest, ANameTypedThatIsAFolderOpensItAndTheHookHearsOfIt)
{
    HookHeard heard;
    heard.then = [](HWND dialog, UINT code) {
        // The first folder change is for the starting folder and does not match. Escape waits for
        // the one into the subfolder, so the dialog closes only after the typed name has taken
        // effect.
        if (code == CDN_FOLDERCHANGE && ShownFolder(dialog).ends_with(L"\\sub"))
            Tap(dialog, VK_ESCAPE);
    };
    m_choice.Flags |= OFN_ENABLEHOOK;
    m_choice.lpfnHook = &RecordingHook;
    m_choice.lCustData = reinterpret_cast<LPARAM>(&heard);
    EXPECT_EQ(Run(FileDialogKind::Open, [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, kFileNameComboId));
        Type(dialog, L"sub");
        Tap(dialog, VK_RETURN);
    }), IDCANCEL);
    // The starting folder is announced before CDN_INITDONE, so a hook hears of a folder before it
    // is told that the dialog is ready.
    EXPECT_EQ(heard.codes, (std::vector<UINT>{CDN_FOLDERCHANGE, CDN_INITDONE, CDN_FOLDERCHANGE}));
    ASSERT_EQ(heard.folders.size(), 3u);
    EXPECT_EQ(heard.folders[0], Chosen(""));
    EXPECT_EQ(heard.folders[2], Chosen("sub"));
}

TEST_F(FileDialogTest, NamesResolveInsideTheFolderShownAndUpGoesBack)
{
    std::vector<std::wstring> inSub, afterUp;
    std::wstring afterDots;
    EXPECT_EQ(Run(FileDialogKind::Open, [&](HWND dialog) {
        EnterName(dialog, L"sub");
        inSub = ListedFiles(dialog);
        SendDialogCommand(dialog, kFileUpId);
        afterUp = ListedFiles(dialog);
        // The dot parts cancel out: sub, back up, sub again, stay, then the file, which leaves
        // sub\inner.plorx8.
        EnterName(dialog, L"sub\\..\\sub\\.\\inner.plorx8");
    }), IDOK);
    EXPECT_EQ(inSub, (std::vector<std::wstring>{L"inner.plorx8"}));
    EXPECT_EQ(afterUp.front(), L"sub");
    EXPECT_EQ(std::wstring(m_file), ProgramPath(m_scratch.Path() / "sub" / "inner.plorx8"));
    // Both offsets count characters from the start of the buffer, the first to the file name and
    // the second to just after its dot.
    EXPECT_EQ(std::wstring(m_file + m_choice.nFileOffset), L"inner.plorx8");
    EXPECT_EQ(std::wstring(m_file + m_choice.nFileExtension), L"plorx8");
}

TEST_F(FileDialogTest, SeveralFilesComeAsTheFolderAndTheirNames)
{
    m_choice.Flags |= OFN_ALLOWMULTISELECT;
    // Entry 0 is the folder sub, so 1 and 2 are the two matching files.
    EXPECT_EQ(Run(FileDialogKind::Open, [](HWND dialog) {
        // A click, then a click with Ctrl held, as the list offers them.
        SendDlgItemMessageW(dialog, kFileListId, LB_SETCURSEL, 1, 0);
        SendDialogCommand(dialog, kFileListId, LBN_SELCHANGE);
        // Ctrl has to be down when the second selection is notified, which makes it add to the
        // first. It is released before OK so that no key stays held for what follows.
        Key(dialog, {VK_CONTROL, true});
        PumpUntilIdle();
        SendDlgItemMessageW(dialog, kFileListId, LB_SETCURSEL, 2, 0);
        SendDialogCommand(dialog, kFileListId, LBN_SELCHANGE);
        Key(dialog, {VK_CONTROL, false});
        PumpUntilIdle();
        SendDialogCommand(dialog, IDOK);
    }), IDOK);
    // Reading stops at the first null, which gives the folder alone; the names follow it, each
    // with a null of its own.
    const std::wstring folder(m_file);
    EXPECT_EQ(folder, Chosen(""));
    const wchar_t* first = m_file + folder.size() + 1;
    EXPECT_STREQ(first, L"a.plorx8");
    const wchar_t* second = first + std::wcslen(first) + 1;
    EXPECT_STREQ(second, L"B.PLORX8");
    // A second null straight after the last name ends the list.
    EXPECT_EQ(second[std::wcslen(second) + 1], L'\0');
}

TEST_F(FileDialogTest, ASavedNameGetsTheDefaultExtensionAndAnExistingOneIsReplacedOnlyOnYes)
{
    m_choice.Flags |= OFN_OVERWRITEPROMPT;
    // No file of that name exists, so no question is asked. The dialog only returns the path and
    // creates nothing.
    EXPECT_EQ(Run(FileDialogKind::Save, [](HWND dialog) { EnterName(dialog, L"new"); }), IDOK);
    EXPECT_EQ(std::wstring(m_file), Chosen("new.plorx8"));

    std::vector<std::wstring> asked;
    bool stayedOpen = false;
    EXPECT_EQ(Run(FileDialogKind::Save, [&](HWND dialog) {
        // No must leave the dialog open for a second try, and Yes then closes it. With both
        // answers in one run, the second name is entered into the very dialog that was refused.
        for (const int answer : {IDNO, IDYES}) {
            // Set up before the name is entered, because the question blocks EnterName until it is
            // answered.
            const OpenDialogScript box([&](HWND prompt) {
                std::wstring text(200, L'\0');
                text.resize(static_cast<size_t>(GetDlgItemTextW(prompt, kMessageBoxTextId, text.data(), 200)));
                asked.push_back(text);
                SendMessage(prompt, WM_COMMAND, answer, 0);
            });
            PostMessage(dialog, WM_NULL, 0, 0);
            EnterName(dialog, L"a");
            if (answer == IDNO)
                stayedOpen = IsWindow(dialog) && IsWindowVisible(dialog);
        }
    }), IDOK);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], L"a.plorx8 already exists.\nDo you want to replace it?");
    EXPECT_EQ(std::wstring(m_file), Chosen("a.plorx8"));
}

TEST_F(FileDialogTest, CancelAndAPathTooLongForTheBufferGiveCancel)
{
    EXPECT_EQ(Run(FileDialogKind::Open, [](HWND dialog) { SendDialogCommand(dialog, IDCANCEL); }), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), 0u);

    m_choice.nMaxFile = 4;
    // Four characters cannot hold the path. The answer is the same as for a user's cancel, and
    // only the extended error tells the two apart.
    EXPECT_EQ(Run(FileDialogKind::Open, [](HWND dialog) { EnterName(dialog, L"a.plorx8"); }), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST_F(FileDialogTest, ThePlacesBarOpensTheHomeFolderAndLeavesOtherButtonsToTheDialogsSubclass)
{
    const fs::path home = m_scratch.Path() / "sub";
    // The Home button reads HOME, so pointing it at the subfolder gives a place that differs from
    // the starting folder.
    const ScopedEnvironment environment{{"HOME", home.string().c_str()}};
    std::vector<std::wstring> texts;
    std::wstring afterHome, afterDesktop, afterAdded;
    EXPECT_EQ(Run(FileDialogKind::Open, [&](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, kFilePlacesBarId);
        for (LRESULT i = 0; i < SendMessage(bar, TB_BUTTONCOUNT, 0, 0); ++i) {
            TBBUTTON button;
            SendMessage(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
            // iString holds a pointer to the button's text here; it is copied while the bar still
            // exists.
            texts.emplace_back(reinterpret_cast<LPCWSTR>(button.iString));
        }
        TBBUTTON added;
        added.idCommand = 500;
        added.fsState = TBSTATE_ENABLED;
        // Inserted at index 0, it pushes the others down: it covers 0 to 24, Home 24 to 48 and
        // Desktop 48 to 72. The clicks at y 36, 60 and 12 hit the middle of each.
        SendMessage(bar, TB_INSERTBUTTONW, 0, reinterpret_cast<LPARAM>(&added));
        // The buttons from the top: the one added, Home, Desktop (24 pixels each).
        Click(ScreenPoint(bar, POINT{20, 36}));
        PumpUntilIdle();
        afterHome = ShownFolder(dialog);
        Click(ScreenPoint(bar, POINT{20, 60}));
        PumpUntilIdle();
        afterDesktop = ShownFolder(dialog);
        Click(ScreenPoint(bar, POINT{20, 12}));
        PumpUntilIdle();
        afterAdded = ShownFolder(dialog);
        Tap(dialog, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Home", L"Desktop"}));
    // Home is the one click that changes the folder; the two after it must leave it where it was.
    EXPECT_EQ(afterHome, Chosen("sub"));
    EXPECT_EQ(afterDesktop, Chosen("sub")) << "a desktop folder that does not exist is not opened";
    EXPECT_EQ(afterAdded, Chosen("sub")) << "a button the layer did not add";
}

TEST_F(FileDialogTest, SizingGrowsTheListAndMovesWhatLiesBelowAndBeside)
{
    const auto place = [](HWND dialog, int id) {
        RECT rect{};
        GetWindowRect(GetDlgItem(dialog, id), &rect);
        return rect;
    };
    RECT list{}, grownList{}, ok{}, movedOk{}, label{}, keptLabel{};
    Run(FileDialogKind::Open, [&](HWND dialog) {
        list = place(dialog, kFileListId);
        ok = place(dialog, IDOK);
        label = place(dialog, kFileTypeLabelId);
        RECT frame{};
        GetWindowRect(dialog, &frame);
        // The size grows by 100 by 60 while SWP_NOMOVE holds the top left corner, so differences
        // in screen coordinates come from the new layout alone.
        SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left + 100, frame.bottom - frame.top + 60, SWP_NOMOVE | SWP_NOZORDER);
        grownList = place(dialog, kFileListId);
        movedOk = place(dialog, IDOK);
        keptLabel = place(dialog, kFileTypeLabelId);
        SendDialogCommand(dialog, IDCANCEL);
    });
    EXPECT_EQ(grownList.right - grownList.left, list.right - list.left + 100);
    EXPECT_EQ(grownList.bottom - grownList.top, list.bottom - list.top + 60);
    EXPECT_EQ(movedOk.left - ok.left, 100);
    EXPECT_EQ(movedOk.top - ok.top, 60);
    // The label lies below the list but not beside it, so it moves down and keeps its left edge,
    // while OK moves both ways.
    EXPECT_EQ(keptLabel.left - label.left, 0);
    EXPECT_EQ(keptLabel.top - label.top, 60);
}

TEST_F(FileDialogTest, ARightToLeftOwnerGetsItMirrored)
{
    ScriptedWindow mirroredWindow;
    const HWND mirrored = mirroredWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, 0, WS_EX_LAYOUTRTL);
    m_choice.hwndOwner = mirrored;
    LONG_PTR exStyle = 0;
    // Calls the script directly, because the fixture's Run is tied to the owner that is not
    // mirrored.
    OpenDialogScript::Run(mirrored, [&](HWND dialog) {
        exStyle = GetWindowLongPtr(dialog, GWL_EXSTYLE);
        SendDialogCommand(dialog, IDCANCEL);
    }, [&] { return ShowFileDialog(m_choice, FileDialogKind::Save) ? INT_PTR{IDOK} : INT_PTR{IDCANCEL}; });
    EXPECT_NE(exStyle & WS_EX_LAYOUTRTL, 0);
    DestroyWindow(mirrored);
}

TEST_F(FileDialogTest, WithNoOneToAnswerItIsCancelledAtOnce)
{
    ui::test::SetDriven(false);
    // No action is handed over, so the call has to return by itself. The error stays 0, as for a
    // cancel by the user.
    EXPECT_FALSE(ShowFileDialog(m_choice, FileDialogKind::Open));
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST(FileDialogFolderTest, FiltersAndTypedNames)
{
    // The blank after the first semicolon is dropped, while the case of each pattern is kept.
    const auto filters = ReadFileDialogFilters(L"Images\0*.bmp; *.PNG;*.jpg\0All\0*.*\0");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, L"Images");
    EXPECT_EQ(filters[0].patterns, (std::vector<std::wstring>{L"*.bmp", L"*.PNG", L"*.jpg"}));
    EXPECT_EQ(SplitTypedNames(L"  one.txt "), (std::vector<std::wstring>{L"one.txt"}));
    // Quotes keep the blank inside a name and separate one name from the next; without them the
    // outer blanks are trimmed.
    EXPECT_EQ(SplitTypedNames(L"\"a b.txt\" \"c.txt\""), (std::vector<std::wstring>{L"a b.txt", L"c.txt"}));
    // A relative name starts at the folder given: up from /srv/data to /srv, then x, then y. A
    // leading slash of either kind starts at the root instead.
    EXPECT_EQ(ResolveTypedName("/srv/data", L"..\\x\\.\\y"), fs::path("/srv/x/y"));
    EXPECT_EQ(ResolveTypedName("/srv/data", L"\\etc"), fs::path("/etc"));
    EXPECT_EQ(ResolveTypedName("/srv/data", L"/etc/"), fs::path("/etc"));
    // Two steps up already reach the root, and the third stays there.
    EXPECT_EQ(ResolveTypedName("/srv/data", L"..\\..\\.."), fs::path("/"));
    // A drive letter has no place in these paths, so the result is empty and not a guess.
    EXPECT_FALSE(ResolveTypedName("/srv/data", L"C:\\x"));
}

}  // namespace
