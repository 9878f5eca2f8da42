/*
 * Opens the main frame's popup menus and compares their items, position and drawing with what is
 * expected. The recorder frame turns a popup into text when WM_INITMENUPOPUP arrives, and lets the
 * base class handle the message afterwards. Since a popup's loop does not return until it closes,
 * each test arranges the Escape beforehand, either queued by PopupOf or tapped by a timer that
 * first measures the popup. The recorder keeps only the first popup it sees, so its text must be
 * cleared before the next one. The Help test also lays out sample folders beside the program.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorPlainView.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativePath.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestProgramCopy.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace test {
namespace {

// The thread's view while it exists.
class MenusTestView final : public CVantorPlainView {};

// A menu as text: a command by its id, a separator "-", a sub-menu by its text and its items in
// braces.
std::wstring DescribeMenu(const CMenu& menu)
{
    std::wstring text;
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        if (!text.empty())
            text += L' ';
        MENUITEMINFOW info{};
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        menu.GetMenuItemInfo(position, &info, TRUE);
        CString itemText;
        menu.GetMenuString(position, itemText, MF_BYPOSITION);
        // The sub-menu test comes first, so such an item is shown by its text and content and its
        // id is left out. A command with text prints as "500:Week", one without as a bare "5440".
        if (info.hSubMenu != nullptr)
            text += std::wstring(itemText) + L'{' + DescribeMenu(*CMenu::FromHandle(info.hSubMenu)) + L'}';
        else if ((info.fType & MFT_SEPARATOR) != 0)
            text += L'-';
        else if (!itemText.IsEmpty())
            text += std::to_wstring(info.wID) + L':' + std::wstring(itemText);
        else
            text += std::to_wstring(info.wID);
    }
    return text;
}

// Goes down into sub-menus, so a single plain item at any depth makes the answer false. An empty
// menu counts as owner-drawn, since it has no item to fail.
bool IsOwnerDrawn(const CMenu& menu)
{
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        MENUITEMINFOW info{};
        info.fMask = MIIM_FTYPE | MIIM_SUBMENU;
        menu.GetMenuItemInfo(position, &info, TRUE);
        if ((info.fType & MFT_OWNERDRAW) == 0 || (info.hSubMenu != nullptr && !IsOwnerDrawn(*CMenu::FromHandle(info.hSubMenu))))
            return false;
    }
    return true;
}

// Notes the first popup it opens as it was tracked, and whether its update pass drew it itself.
class PopupRecorderFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    std::wstring popup;
    bool ownerDrawn = false;
    // Of the popup's window, as the loop waits for input.
    CRect placed;
    static constexpr UINT_PTR kPlacementTimer = 7001;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The timer message is handed out by the popup's own loop, so the popup is on screen when
        // it is measured. The timer is killed first so that it fires only once, and Escape then
        // ends the loop the test is waiting in.
        if (message == WM_TIMER && wParam == kPlacementTimer) {
            KillTimer(kPlacementTimer);
            if (!TrackedMenuLevels().empty())
                ::GetWindowRect(TrackedMenuLevels().front().window, &placed);
            Tap(m_hWnd, VK_ESCAPE);
            return 0;
        }
        // A popup opened while text is already held goes straight to the base class, so sub-menus
        // opened later do not overwrite the first one's text.
        if (message != WM_INITMENUPOPUP || !popup.empty())
            return CVantorMainFrame::WindowProc(message, wParam, lParam);
        const CMenu& menu = *CMenu::FromHandle(reinterpret_cast<HMENU>(wParam));
        popup = DescribeMenu(menu);
        // The text was taken before this call and shows the popup as it was built. The owner-draw
        // flags are read after it, because the update pass in the base class is what sets them.
        const LRESULT result = CVantorMainFrame::WindowProc(message, wParam, lParam);
        ownerDrawn = IsOwnerDrawn(menu);
        return result;
    }
};

class FrameMenusTest : public MainFrameTest {
protected:
    FrameMenusTest() : m_frame(&BuildFrame<PopupRecorderFrame>(m_owner.m_thread))
    {
        m_frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        m_frame->ShowWindow(SW_SHOW);
        DrainMessages();
    }

    // The popup that the command opens, closed again by Escape.
    std::wstring PopupOf(UINT command)
    {
        m_frame->popup.clear();
        // The Escape has to be in the queue before the command is sent: SendMessage returns only
        // when the popup has closed, and the popup's loop finds the key waiting.
        Tap(m_frame->m_hWnd, VK_ESCAPE);
        m_frame->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
        return m_frame->popup;
    }

    PopupRecorderFrame* m_frame;
};

TEST_F(FrameMenusTest, FileClosesTheDocumentOfAWindowWithAViewAndExitsFromTheStartArea)
{
    // Without a view the list ends in 3904. With a view, as checked below through the key command,
    // only that last entry changes, to 3910.
    EXPECT_EQ(PopupOf(ID_MENU_FILE), L"5440 3906 3907 3909 5205 5499 3912 3968 3914 3904");
    EXPECT_TRUE(m_frame->ownerDrawn);
    EXPECT_EQ(PopupOf(ID_MENU_START), L"3906 57616 3900 3902 3903 3904");

    auto* const view = new MenusTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_frame, 1));
    EXPECT_EQ(PopupOf(ID_MENU_FILE_KEY), L"5440 3906 3907 3909 5205 5499 3912 3968 3914 3910");
    view->DestroyWindow();
}

TEST_F(FrameMenusTest, APopupOpensUnderItsButtonOrAtThePointWithoutTheCommandsTakenOut)
{
    const CRect button = m_frame->GetCaptionStrip().GetButtonScreenRect(ID_MENU_FILE);
    // An empty rectangle would mean that the strip has no such button, and the position check
    // below would prove nothing.
    ASSERT_FALSE(button.IsRectEmpty());
    // The timer is started before the popup because the next call blocks until its handler has
    // tapped Escape. Here -1, -1 asks for the place under the button, so the popup's top left must
    // be the button's bottom left.
    m_frame->SetTimer(PopupRecorderFrame::kPlacementTimer, 0, nullptr);
    m_frame->TrackMainMenuPopup(ID_MENU_FILE, 1, -1, -1, nullptr);
    EXPECT_EQ(m_frame->placed.TopLeft(), CPoint(button.left, button.bottom));

    m_frame->popup.clear();
    // The handler killed the timer, so it is started again for the second popup.
    m_frame->SetTimer(PopupRecorderFrame::kPlacementTimer, 0, nullptr);
    // The list of commands to leave out ends with 0. Three of File's ten entries go, and seven are
    // left.
    const UINT removed[] = {5440, 3904, 3968, 0};
    m_frame->TrackMainMenuPopup(ID_MENU_FILE, 1, 300, 200, removed);
    EXPECT_EQ(m_frame->popup, L"3906 3907 3909 5205 5499 3912 3914");
    EXPECT_EQ(m_frame->placed.TopLeft(), CPoint(300, 200));
}

// Marks what the frame hands it to fill.
class FillingTestView final : public CVantorPlainView {
public:
    void FillFramePopup(CMenu& menu, bool switchTo) override
    {
        // Each insertion goes to position 0, ahead of what the frame put there. The id and text
        // tell the two calls apart: 28062 for a "Switch to" sub-menu, 33622 for a View popup's
        // settings.
        menu.InsertMenu(0, MF_BYPOSITION | MF_STRING, switchTo ? 28062 : 33622, switchTo ? L"object" : L"set");
    }
};

// The view fills the "Switch to" sub-menus of the View popup and of the cell's Edit popup, and puts its
// saved settings first into both View popups; the Edit popup under its button has no "Switch to".
TEST_F(FrameMenusTest, TheViewFillsTheSwitchToSubMenusAndTheViewPopupsSettings)
{
    auto* const view = new FillingTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_frame, 1));
    // Does the work of PopupOf for a popup picked by position, with the timer in place of the
    // queued Escape.
    const auto popupOf = [this](UINT command, int position, int x, int y) {
        m_frame->popup.clear();
        m_frame->SetTimer(PopupRecorderFrame::kPlacementTimer, 0, nullptr);
        m_frame->TrackMainMenuPopup(command, position, x, y, nullptr);
        DrainMessages();
        return m_frame->popup;
    };
    EXPECT_EQ(popupOf(ID_MENU_VIEW, 7, -1, -1),
              L"33622:set 3940 - Switch to{28062:object} 2889 2890 - 3716 3715 - 3944 6521 5903 5904 5941 - 5506 5507 "
              L"5738 3677");
    EXPECT_EQ(popupOf(ID_MENU_VIEW, 8, -1, -1), L"33622:set 3945");
    const std::wstring cell = popupOf(ID_MENU_EDIT, 4, 300, 200);
    // The cell's popup starts with "Switch to{", and cutting at the first space leaves "Switch".
    // Opened under its button, the same popup starts with 3922 at once.
    EXPECT_EQ(cell.substr(0, cell.find(L' ')), L"Switch");
    EXPECT_NE(cell.find(L"Switch to{28062:object} - 3922"), std::wstring::npos) << cell;
    EXPECT_EQ(popupOf(ID_MENU_EDIT, 4, -1, -1).substr(0, 9), L"3922 3923");
    view->DestroyWindow();
}

// Sample folders beside the test program, as the orientations' patterns name them, gone again after.
class SampleFolders {
public:
    SampleFolders() : m_root(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "Sample")
    {
        // Asked before any folder is created, so the destructor removes the tree only if this
        // object made it and leaves a folder that was already there.
        m_made = !std::filesystem::exists(m_root);
        std::filesystem::create_directories(m_root / "Middle School");
        m_week = WindowsPathFromNative((m_root / "Middle School/Week.plorx8").string()).c_str();
        // A real timetable, because the test opens it. The files below hold just an "x" and only
        // need to exist.
        WriteTimetableFile(m_week, CString());
        Write("Middle School/Week.plorx8.bak");
        Write("Middle School/Term.PLORX8");
        Write("High School/Notes.txt");
    }
    ~SampleFolders()
    {
        // The overload with an error code does not throw, which a destructor must not do.
        std::error_code ignored;
        if (m_made)
            std::filesystem::remove_all(m_root, ignored);
    }
    // A copy would remove the folders while the other object still relied on them.
    SampleFolders(const SampleFolders&) = delete;
    SampleFolders& operator=(const SampleFolders&) = delete;

    bool Made() const { return m_made; }
    // A timetable without a password.
    const CString& Week() const { return m_week; }

private:
    void Write(const char* relative) const
    {
        std::filesystem::create_directories((m_root / relative).parent_path());
        std::ofstream(m_root / relative) << "x";
    }

    std::filesystem::path m_root;
    bool m_made;
    CString m_week;
};

// Builds a folder's label as the menu holds it: the key text of the orientation's icon in
// brackets, then the folder's name.
std::wstring FolderText(const wchar_t* orientation, const wchar_t* folder)
{
    const CLangOrientations& orientations = g_programLanguage.GetOrientations();
    return L"[" + std::wstring(orientations.GetAt(orientations.Find(orientation)).icon.GetKeyText()) + L"]" + folder;
}

TEST_F(FrameMenusTest, HelpListsTheSampleFoldersThatHoldFilesWithTheFilesOfTheirExtensionAndOpensTheOneChosen)
{
    // The samples lie beside the program: a copy of the test program has a folder of its own.
    if (!InOwnProgramCopy())
        return;
    const SampleFolders samples;
    // A sample folder that was there before could hold other files, and the exact text expected
    // below would not hold.
    ASSERT_TRUE(samples.Made());

    const std::wstring help = PopupOf(ID_MENU_HELP);

    // Only Week.plorx8 is listed: the .bak file and the one with the upper-case extension are left
    // out. High School holds just a text file, so it appears with nothing in it.
    EXPECT_EQ(help, L"Open Sample File{" + FolderText(L"middleschool", L"Middle School") + L"{500:Week} " +
                        FolderText(L"highschool", L"High School") + L"{}} - Tutorials{} 5211 5534 3918");
    EXPECT_EQ(PopupOf(ID_MENU_HELP_KEY), help);

    m_frame->SendMessage(WM_COMMAND, ID_SAMPLE_FILE_FIRST, 0);
    EXPECT_NE(m_owner.m_thread.GetDocument(), nullptr) << "choosing the sample opens it";
    EXPECT_EQ(m_frame->GetCurrentFile().m_path, samples.Week());
    // Closes the document while its file still exists; the samples are removed when the test
    // returns.
    m_frame->CloseDocument();
}

}  // namespace
}  // namespace test
