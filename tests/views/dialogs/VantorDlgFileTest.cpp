// The program's file dialog on the layer's, driven from inside its loop: the first one of a fresh
// home in the program folder, the next where the last one browsed to, also after a cancel; a stored
// folder that has gone ignored; several files joined by "|"; and the View Only box below the file
// types, its state read back whatever the answer; the program folder and the cloud folders on the
// places bar.
#include "views/dialogs/VantorDlgFile.h"

#include "app/VantorTutorialCheckPoint.h"
#include "foundation/files/UtilFolder.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Toolbar.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/ButtonLook.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/files/Volumes.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "views/dialogs/VantorDialogServices.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <filesystem>
#include <fstream>

namespace test {
namespace {

namespace fs = std::filesystem;

// One file type that takes every file, written as a text and a pattern split by a bar, with two
// bars to end the list.
constexpr wchar_t kFileDialogFilter[] = L"All Files (*.*)|*.*||";

// The folder's name written into the name box and OK clicked, which opens it.
void OpenFolderInDialog(HWND dialog, const std::wstring& folder)
{
    ::SetDlgItemTextW(dialog, kFileNameComboId, folder.c_str());
    // The button is clicked by messages, so the mouse pointer plays no part. Press and release
    // both lie inside it, at 2, 2, as a button takes only that for a click.
    const HWND ok = ::GetDlgItem(dialog, IDOK);
    ::SendMessage(ok, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    ::SendMessage(ok, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Folders are compared without the backslash at their end, since one side may carry it and the
// other not. The parameter is a copy, so the caller's string keeps it.
CString WithoutTrailingSlash(CString folder)
{
    folder.TrimRight(L'\\');
    return folder;
}

// The places bar's buttons from the top as "id:text", a separator as "-".
std::vector<std::wstring> PlacesOf(HWND dialog)
{
    const HWND bar = ::GetDlgItem(dialog, kFilePlacesBarId);
    std::vector<std::wstring> places;
    for (LRESULT i = 0; i < ::SendMessage(bar, TB_BUTTONCOUNT, 0, 0); ++i) {
        TBBUTTON button;
        ::SendMessage(bar, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&button));
        // The text is read through iString as a pointer, which holds only for buttons that were
        // added with a pointer and not with an index into the bar's strings. Separators are sorted
        // out first, as they have no text to follow. A button with id 501 and the text Personal
        // gives "501:Personal".
        places.push_back((button.fsStyle & BTNS_SEP) != 0
                ? std::wstring(L"-")
                : std::to_wstring(button.idCommand) + L":" + reinterpret_cast<LPCWSTR>(button.iString));
    }
    return places;
}

// The state comes back as a set of flags, so the checked bit is masked out; a place can be enabled
// and pressed at the same time.
bool PlacePressed(HWND dialog, int id)
{
    return (::SendDlgItemMessageW(dialog, kFilePlacesBarId, TB_GETSTATE, static_cast<WPARAM>(id), 0) & TBSTATE_CHECKED) != 0;
}

// A click at the height in the bar; buttons are 24 pixels high, separators 6.
void ClickPlaceAt(HWND dialog, int y)
{
    // The point is counted from the bar's own top left corner and then turned into screen
    // coordinates, which a real click needs.
    POINT point{20, y};
    ::ClientToScreen(::GetDlgItem(dialog, kFilePlacesBarId), &point);
    Click(point);
    // The click is worked off before the function returns, so the caller can read the new folder
    // and the buttons straight away.
    PumpUntilIdle();
}

// Gives each test a scratch folder with two small files and a window from which the open dialog is
// driven.
class VantorDlgFileTest : public DialogsTest {
protected:
    VantorDlgFileTest()
    {
        // Applies to the whole process, so the destructor turns it off again for the tests that
        // follow.
        ui::test::SetDriven(true);
        for (const char* name : {"a.txt", "b.txt"})
            std::ofstream(m_files.Path() / name) << "x";
        // MFC falls back on the thread's main window when a dialog is given no owner, as most of
        // the dialogs here are, so it is cleared.
        m_owner.m_thread.m_pMainWnd = nullptr;
        m_loop = m_loopWindow.Create();
    }
    ~VantorDlgFileTest() override
    {
        ::DestroyWindow(m_loop);
        ui::test::SetDriven(false);
    }

    // The action gets the dialog's window while DoModal is still running. It has to end the dialog
    // itself, with Escape or Enter, or DoModal does not return.
    INT_PTR Run(CVantorDlgFile& dialog, std::function<void(HWND)> action)
    {
        return OpenDialogScript::Run(m_loop, std::move(action), [&] { return dialog.DoModal(); });
    }
    // The scratch folder as the program writes paths, with backslashes, so that names can be
    // appended and results compared.
    std::wstring FilesFolder() const { return ProgramPath(m_files.Path()); }
    // Asked anew at each call, so it gives what has been stored up to that moment; empty if there
    // is nothing yet.
    CString LastDir() { return m_app.GetProfileString(L"Options", L"LastDir", L""); }

    ScratchFolder m_files;
    ScriptedWindow m_loopWindow;
    HWND m_loop = nullptr;
};

TEST_F(VantorDlgFileTest, TheFirstDialogStartsInTheProgramFolderAndTheNextWhereTheLastOneBrowsedEvenAfterACancel)
{
    CString shownFirst;
    CVantorDlgFile first(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, nullptr, nullptr);
    // The folder is asked for before the dialog is shown, and the one it really opens in is read
    // from inside the loop.
    EXPECT_EQ(first.GetInitialFolder(), GetModuleFolder());
    EXPECT_EQ(Run(first, [&](HWND open) {
        shownFirst = first.GetCurrentFolder();
        OpenFolderInDialog(open, FilesFolder());
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_EQ(WithoutTrailingSlash(shownFirst), WithoutTrailingSlash(GetModuleFolder()));
    EXPECT_EQ(LastDir(), FilesFolder().c_str()) << "kept at the change, before the cancel";

    CString shownNext;
    // Built after the first dialog has ended, when the scratch folder is already stored.
    CVantorDlgFile next(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, nullptr, nullptr);
    EXPECT_EQ(Run(next, [&](HWND open) {
        shownNext = next.GetCurrentFolder();
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_EQ(shownNext, FilesFolder().c_str());

    // A folder given wins; a stored one that has gone is passed over.
    const CVantorDlgFile given(TRUE, nullptr, nullptr, 0, kFileDialogFilter, L"\\given", nullptr);
    EXPECT_EQ(given.GetInitialFolder(), L"\\given");
    // The folder gone is never created, so the stored path leads nowhere and the program folder is
    // used once more.
    m_app.WriteProfileString(L"Options", L"LastDir", (FilesFolder() + L"\\gone").c_str());
    const CVantorDlgFile gone(TRUE, nullptr, nullptr, 0, kFileDialogFilter, nullptr, nullptr);
    EXPECT_EQ(gone.GetInitialFolder(), GetModuleFolder());
}

TEST_F(VantorDlgFileTest, SeveralChosenFilesComeJoinedByABar)
{
    CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT, kFileDialogFilter,
                          FilesFolder().c_str(), nullptr);
    EXPECT_EQ(Run(dialog, [](HWND open) {
        ::SetDlgItemTextW(open, kFileNameComboId, L"\"a.txt\" \"b.txt\"");
        Tap(open, VK_RETURN);
    }), IDOK);
    const CString folder = FilesFolder().c_str();
    // Each part carries the whole folder, though only the bare names were typed: the two quoted
    // names become two full paths in the order in which they were written.
    EXPECT_EQ(dialog.GetSelectedPaths(), folder + L"\\a.txt|" + folder + L"\\b.txt");
}

TEST_F(VantorDlgFileTest, TheViewOnlyBoxStandsBelowTheFileTypesAndItsStateIsReadBackAlsoOnACancel)
{
    CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), nullptr);
    // showViewOnly asks for the box and viewOnly is its state; the first goes in, the second comes
    // out.
    dialog.showViewOnly = TRUE;
    CRect box;
    CRect label;
    CRect client;
    bool shown = false;
    CString text;
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        // All that concerns the box is taken here, because its window no longer exists once Run
        // returns.
        const HWND viewOnly = ::GetDlgItem(open, CVantorDlgFile::kViewOnlyId);
        shown = ::IsWindowVisible(viewOnly) != FALSE;
        ::GetWindowRect(viewOnly, &box);
        ::GetWindowRect(::GetDlgItem(open, kFileTypeLabelId), &label);
        ::MapWindowPoints(nullptr, open, reinterpret_cast<POINT*>(&box), 2);
        ::MapWindowPoints(nullptr, open, reinterpret_cast<POINT*>(&label), 2);
        ::GetClientRect(open, &client);
        CWnd::FromHandle(viewOnly)->GetWindowText(text);
        ::SendMessage(viewOnly, BM_CLICK, 0, 0);
        // The box has just been clicked once, so it is on as Escape closes the dialog.
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, L"View Only");
    // Both rectangles were mapped from the screen into the dialog's client area, so they can be
    // compared with each other and with the client rectangle, whose bottom edge the box has to
    // reach.
    EXPECT_EQ(box.left, label.left);
    EXPECT_EQ(box.bottom, client.bottom);
    EXPECT_EQ(box.Height(), 38);
    EXPECT_TRUE(dialog.viewOnly) << "read as it closed, though cancelled";

    CVantorDlgFile without(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), nullptr);
    // Set beforehand, so the false at the end shows that the dialog cleared it and did not just
    // leave it alone.
    without.viewOnly = TRUE;
    bool hiddenShown = true;
    EXPECT_EQ(Run(without, [&](HWND open) {
        // False for a hidden box and also for one that does not exist, so the check holds in both
        // cases.
        hiddenShown = ::IsWindowVisible(::GetDlgItem(open, CVantorDlgFile::kViewOnlyId)) != FALSE;
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    EXPECT_FALSE(hiddenShown);
    EXPECT_FALSE(without.viewOnly) << "not asked for, it stays off";
}

TEST_F(VantorDlgFileTest, TheProgramsChooserIsThisDialogWhileTheDialogsAreInstalledAndThePlainOneWithout)
{
    CCtrlFileRequest request;
    request.filter = kFileDialogFilter;
    request.initialFolder = FilesFolder().c_str();
    request.showViewOnly = true;
    // Runs the chooser once on the shared request, clicks the box if there is one, and cancels.
    // The script passes on a dialog result, so the chooser's bool is turned into IDOK or IDCANCEL
    // for it and back again by the comparison.
    const auto choose = [&](bool& hasViewOnly) {
        CCtrlFileAnswer answer;
        const bool chosen = OpenDialogScript::Run(m_loop, [&](HWND open) {
            const HWND box = ::GetDlgItem(open, CVantorDlgFile::kViewOnlyId);
            hasViewOnly = box != nullptr;
            if (box != nullptr)
                ::SendMessage(box, BM_CLICK, 0, 0);
            Tap(open, VK_ESCAPE);
        }, [&] { return ChooseFile(request, answer) ? IDOK : IDCANCEL; }) == IDOK;
        // Escape ends both runs, so the answer handed back is always that of a cancelled dialog.
        EXPECT_FALSE(chosen);
        return answer;
    };
    InstallVantorDialogs();
    bool installedBox = false;
    const CCtrlFileAnswer installed = choose(installedBox);
    // Taken back before the checks, so the second run finds no installed dialog whatever the
    // checks say.
    RemoveVantorDialogs();
    EXPECT_TRUE(installedBox);
    EXPECT_TRUE(installed.viewOnly) << "the box's state comes back with a cancel";

    bool plainBox = true;
    const CCtrlFileAnswer plain = choose(plainBox);
    EXPECT_FALSE(plainBox) << "the framework's dialog has no box";
    EXPECT_FALSE(plain.viewOnly);
}

// Lies outside the test because the reporter is a lambda without captures and can reach only such
// a variable.
std::vector<CTutorialCheckPoint> g_fileCheckPoints;

TEST_F(VantorDlgFileTest, TheKeyOfATutorialsPhraseReportsItsCheckPointsAndNoKeyOrAPhraseWithoutTextReportsNone)
{
    SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_fileCheckPoints.push_back(point); });
    const auto open = [&](const CString& key) {
        // Emptied before each dialog, so the list holds the check points of the latest one alone.
        g_fileCheckPoints.clear();
        CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), nullptr);
        dialog.tutorialKey = key;
        HWND list = nullptr;
        Run(dialog, [&](HWND shown) {
            list = ::GetDlgItem(shown, kFileListId);
            Tap(shown, VK_ESCAPE);
        });
        // The dialog is gone when this returns, so the pointer and the handle serve only to be
        // compared with what was reported; neither may be used to reach the object or the window.
        return std::pair(&dialog, list);
    };
    // The built-in vocabulary gives the tutorials' phrases no text: nothing matches.
    ASSERT_TRUE(GetPhrase(2683).IsEmpty());
    open(CString());
    EXPECT_TRUE(g_fileCheckPoints.empty()) << "a dialog without a key";
    open(L"Some key");
    EXPECT_TRUE(g_fileCheckPoints.empty());

    const fs::path vocabulary = m_files.Path() / "tutorial.langx";
    std::ofstream(vocabulary) << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<merova-language><phrases>"
                                 "<phrase id=\"2676\">Open a timetable</phrase></phrases></merova-language>\n";
    // The stream that wrote the file was a temporary and closed at the end of its statement, so
    // the file is complete when it is loaded here.
    g_programLanguage.LoadVocabulary(CString(vocabulary.wstring().c_str()), true);
    // Makes sure the text has arrived; otherwise the key below would match nothing and the missing
    // reports would point to the wrong cause.
    ASSERT_EQ(GetPhrase(2676), L"Open a timetable");
    const auto [dialog, list] = open(L"Open a timetable");
    // Reporter and vocabulary are shared by the whole process, so both are put back before the
    // ASSERT below, which may leave the test early.
    SetTutorialCheckPointReporter(nullptr);
    g_programLanguage.LoadLanguage(m_app);
    ASSERT_EQ(g_fileCheckPoints.size(), 2U);
    // One opening reports two ranges of steps, and their order is checked too: 60011 to 60013
    // comes first, 60006 to 60008 second.
    EXPECT_EQ(g_fileCheckPoints[0].fromStep, 60011U);
    EXPECT_EQ(g_fileCheckPoints[0].toStep, 60013U);
    EXPECT_EQ(g_fileCheckPoints[1].fromStep, 60006U);
    EXPECT_EQ(g_fileCheckPoints[1].toStep, 60008U);
    for (const CTutorialCheckPoint& point : g_fileCheckPoints) {
        EXPECT_EQ(point.view, dialog);
        EXPECT_EQ(point.target, list);
        EXPECT_TRUE(CRect(point.offsets).IsRectNull());
    }
}

TEST_F(VantorDlgFileTest, RightToLeftTheViewOnlyTextIsOnTheLeftOfItsBox)
{
    for (const bool rightToLeft : {false, true}) {
        // Set before the owner and the dialog are created, and put back at the end of each round.
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        ScriptedWindow ownerWindow;
        // The owner's layout is mirrored together with the program's flag, so both speak of the
        // same direction.
        const HWND owner = ownerWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}, 0,
            rightToLeft ? WS_EX_LAYOUTRTL : 0);
        CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), CWnd::FromHandle(owner));
        dialog.showViewOnly = TRUE;
        std::optional<PixelImage> box;
        LONG_PTR exStyle = 0;
        EXPECT_EQ(Run(dialog, [&](HWND open) {
            const HWND viewOnly = ::GetDlgItem(open, CVantorDlgFile::kViewOnlyId);
            exStyle = ::GetWindowLongPtr(viewOnly, GWL_EXSTYLE);
            // The picture is taken while the window exists and is examined after it has gone.
            box = RenderWindow(viewOnly);
            Tap(open, VK_ESCAPE);
        }), IDCANCEL);
        ::DestroyWindow(owner);
        // Without a picture the loops below would read an empty optional.
        ASSERT_TRUE(box.has_value());
        // Only the box's inside is white: it lies at the end away from the text.
        int whiteLeft = box->Width(), whiteRight = -1;
        // The bounds start the wrong way round, at the width and at -1, so the first white pixel
        // sets both. If there is none, whiteRight stays -1 and the check after the loops ends the
        // test.
        for (int y = 0; y < box->Height(); ++y) {
            for (int x = 0; x < box->Width(); ++x) {
                // The mask drops the top byte, so only the three colour bytes have to be white.
                if ((box->At(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                    whiteLeft = std::min(whiteLeft, x);
                    whiteRight = std::max(whiteRight, x);
                }
            }
        }
        ASSERT_GE(whiteRight, 0) << "the box is drawn";
        if (rightToLeft) {
            // The leftmost white pixel must lie within the mark's width of the right edge: with a
            // box 100 wide and a mark of, say, 13 it has to be at 87 or beyond. Left to right, the
            // rightmost one must lie below 13.
            EXPECT_GE(whiteLeft, box->Width() - kButtonMarkSize) << "the text on the left";
            EXPECT_NE(exStyle & WS_EX_RTLREADING, 0) << "read right to left";
        } else {
            EXPECT_LT(whiteRight, kButtonMarkSize);
        }
    }
}

TEST_F(VantorDlgFileTest, TheProgramFolderAndTheCloudFoldersArePlacesThatOpenKeepingTheTypedNameAndShowWhereTheDialogIs)
{
    const fs::path personal = m_files.Path() / "Personal.Cloud";
    const fs::path work = m_files.Path() / "Work";
    fs::create_directories(personal / "inner");
    fs::create_directories(work);
    // The cloud folders are looked up through these variables. UserProfile is taken away so that
    // folders in a real profile add no places and the count below holds.
    const ScopedEnvironment environment{{"OneDriveConsumer", personal.string().c_str()},
        {"OneDriveCommercial", work.string().c_str()}, {"UserProfile", nullptr}};
    CString program = GetModuleFolder();
    program.TrimRight(L'\\');
    const std::wstring programName(static_cast<LPCTSTR>(program.Mid(program.ReverseFind(L'\\') + 1)));
    std::vector<std::wstring> places;
    // Each flag starts as the opposite of what is expected of it, so a script that stops early
    // cannot pass.
    bool programPressedAtStart = false, personalPressed = false, workPressed = false, programPressed = true;
    CString shownWork, shownProgram;
    std::wstring keptName;
    HWND focusBefore = nullptr, focusAfter = nullptr;
    // Opens one level below the personal folder, whose place must be pressed for the folders
    // inside it as well.
    CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, (ProgramPath(personal) + L"\\inner").c_str(), nullptr);
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        places = PlacesOf(open);
        personalPressed = PlacePressed(open, 501);
        ::SetDlgItemTextW(open, kFileNameComboId, L"typed.txt");
        focusBefore = ::GetFocus();
        // From the top the bar holds the program folder at 0 to 24, Personal at 30 to 54 and Work
        // at 60 to 84, with separators between them. So 6 hits the program folder, and 70 further
        // down hits Work.
        ClickPlaceAt(open, 6);
        focusAfter = ::GetFocus();
        shownProgram = dialog.GetCurrentFolder();
        // Taken after the click on the program's place, when the dialog has just moved there.
        programPressedAtStart = PlacePressed(open, 500);
        ClickPlaceAt(open, 70);
        shownWork = dialog.GetCurrentFolder();
        workPressed = PlacePressed(open, 502);
        // Asked again after the move to Work, since the place pressed before has to be released.
        programPressed = PlacePressed(open, 500);
        wchar_t typed[64] = {};
        ::GetDlgItemTextW(open, kFileNameComboId, typed, 64);
        keptName = typed;
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    // The range of the first six places is read next, so there must be that many.
    ASSERT_GE(places.size(), 6u);
    EXPECT_EQ(std::vector<std::wstring>(places.begin(), places.begin() + 6),
        (std::vector<std::wstring>{L"500:" + programName, L"-", L"501:Personal", L"-", L"502:Work", L"-"}))
        << "a folder's name without its extension, before the layer's own places";
    EXPECT_EQ(places.size(), 8u) << "the layer's home and desktop follow";
    EXPECT_TRUE(personalPressed) << "the dialog starts inside the folder";
    EXPECT_EQ(WithoutTrailingSlash(shownProgram), WithoutTrailingSlash(GetModuleFolder()));
    EXPECT_TRUE(programPressedAtStart);
    EXPECT_EQ(WithoutTrailingSlash(shownWork), WithoutTrailingSlash(ProgramPath(work).c_str()));
    EXPECT_TRUE(workPressed);
    EXPECT_FALSE(programPressed);
    EXPECT_EQ(keptName, L"typed.txt");
    EXPECT_NE(focusBefore, nullptr);
    EXPECT_EQ(focusAfter, focusBefore) << "typing goes on in the name box";
}

TEST_F(VantorDlgFileTest, AtMostElevenCloudFoldersArePlaces)
{
    const fs::path profile = m_files.Path() / "profile";
    // Twelve folders, 10 to 21, are one more than the bar takes. With two digits each, their order
    // by name is also their order by number.
    for (int i = 10; i < 22; ++i)
        fs::create_directories(profile / ("Google Drive " + std::to_string(i)));
    // With both OneDrive variables taken away, the cloud folders can come only from this profile.
    const ScopedEnvironment environment{{"OneDriveConsumer", nullptr}, {"OneDriveCommercial", nullptr},
        {"UserProfile", profile.string().c_str()}};
    std::vector<std::wstring> places;
    CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), nullptr);
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        places = PlacesOf(open);
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    // The program folder and eleven cloud folders are 12 places, each followed by a separator,
    // which makes 24 entries; the layer's own two bring it to 26.
    ASSERT_EQ(places.size(), 2u * 12 + 2);
    // Place n stands at entry 2n, counted from the program folder as 0. Entry 22 is thus the
    // eleventh cloud folder, number 20 with the id 500 + 11, and at entry 24 the layer's places
    // begin.
    EXPECT_EQ(places[2 * 11], L"511:Google Drive 20");
    EXPECT_EQ(places[2 * 12], L"41:Home") << "the twelfth is left out";
}

TEST_F(VantorDlgFileTest, AMountPointPlaceShowsItsVolumesLabelAndItself)
{
    wchar_t label[261] = {};
    // The label depends on the machine, so it is read here and compared later; where the root has
    // no volume information there is nothing to compare.
    if (!::GetVolumeInformationW(L"\\", label, 261, nullptr, nullptr, nullptr, nullptr, 0))
        GTEST_SKIP() << "the root is no volume's mount point here";
    // The variable holds the root in its native form, a slash, while the place is to show it as a
    // backslash.
    const ScopedEnvironment environment{{"OneDriveConsumer", "/"}, {"OneDriveCommercial", nullptr}, {"UserProfile", nullptr}};
    std::vector<std::wstring> places;
    CVantorDlgFile dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, kFileDialogFilter, FilesFolder().c_str(), nullptr);
    EXPECT_EQ(Run(dialog, [&](HWND open) {
        places = PlacesOf(open);
        Tap(open, VK_ESCAPE);
    }), IDCANCEL);
    ASSERT_GE(places.size(), 3u);
    // Entry 0 is the program folder and entry 1 its separator, so the cloud folder is entry 2. A
    // volume labelled DATA would give "501:DATA (\)".
    EXPECT_EQ(places[2], L"501:" + std::wstring(label) + L" (\\)");
}

}  // namespace
}  // namespace test
