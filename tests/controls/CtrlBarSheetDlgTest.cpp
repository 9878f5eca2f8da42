/*
 * Opens the page-sheet dialog modally with three pages and checks its size, side list, button row,
 * command routing and owner-drawn popup menus from inside the modal loop. Run stores the checks
 * and calls DoModal; OnInitDialog posts a private message, whose handler runs the checks and then
 * closes the dialog if they have not done so. Pages and dialog count the commands that reach them,
 * which shows who answered. The help margin and font size are fixed by the fixture, because the
 * expected pixel values depend on them.
 */
#include "controls/sheet/CtrlBarSheetDlg.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/Drawing.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/controls/TestMenus.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace bar_sheet_dialog_test {

constexpr UINT kPageCommand = 62101;
constexpr UINT kDialogCommand = 62102;
constexpr UINT kRunChecks = WM_APP + 41;
// Differs from IDOK and IDCANCEL, so the result of DoModal tells whether a button ended the
// dialog.
constexpr int kNotEnded = 77;
// A marker colour put under each menu item before it is drawn; a pixel that still has it
// afterwards was never covered.
constexpr COLORREF kUnpainted = RGB(1, 2, 3);

// A page that takes its own command and the four buttons' commands.
class CCommandPage : public CCtrlBarSheetView {
public:
    CCommandPage()
        : CCtrlBarSheetView(kPageTemplate)
    {
    }

    int pageCommands = 0;
    int buttonCommands = 0;

protected:
    void OnPageCommand() { ++pageCommands; }
    void OnButtonCommand() { ++buttonCommands; }

    DECLARE_MESSAGE_MAP()
};

// The four button commands share one counter, so a count of zero shows that none of them reached
// the page.
BEGIN_MESSAGE_MAP(CCommandPage, CCtrlBarSheetView)
    ON_COMMAND(kPageCommand, &CCommandPage::OnPageCommand)
    ON_COMMAND(IDOK, &CCommandPage::OnButtonCommand)
    ON_COMMAND(IDCANCEL, &CCommandPage::OnButtonCommand)
    ON_COMMAND(ID_SHEET_HELP, &CCommandPage::OnButtonCommand)
    ON_COMMAND(ID_SHEET_SAVE, &CCommandPage::OnButtonCommand)
END_MESSAGE_MAP()

// Three pages of the given titles. The checks run once the modal loop runs; unless they end the
// dialog, it ends with kNotEnded.
class CTestSheetDialog : public CCtrlBarSheetDlg {
public:
    CTestSheetDialog(std::array<CString, 3> titles, int initialPage)
        : CCtrlBarSheetDlg(nullptr, initialPage)
        , m_titles(std::move(titles))
    {
    }

    // These two open the base class's members to the checks, which run outside the class.
    CCtrlBarSheet& Sheet() { return m_sheet; }
    CCtrlMenu& Menu() { return m_menu; }
    // In client coordinates, so the rectangles can be compared with GetClientRect. The control
    // must exist, as GetDlgItem's result is used unchecked.
    CRect ChildRect(int id)
    {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(&rect);
        ScreenToClient(&rect);
        return rect;
    }

    std::function<void(CTestSheetDialog&)> checks;
    // Filled in by AddPages while the dialog is being set up, so they are usable inside the
    // checks. A page's window may not exist yet even though its object does.
    std::array<CCommandPage*, 3> pages{};
    int dialogCommands = 0;
    // Menu items whose rectangle the drawing covered whole, and those it left in part.
    int menuItemsPainted = 0;
    int menuItemsLeft = 0;

protected:
    void AddPages() override
    {
        for (int i = 0; i < 3; ++i) {
            pages[i] = new CCommandPage;
            m_sheet.AddPage(pages[i], m_titles[i], CGrfxImage(), 0, 0);
        }
    }
    BOOL OnInitDialog() override
    {
        const BOOL result = CCtrlBarSheetDlg::OnInitDialog();
        // Posted rather than sent, so the checks wait until initialisation has finished and the
        // modal loop is fetching messages.
        PostMessage(kRunChecks);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The cast means something for WM_DRAWITEM alone; the condition below tests the message
        // before it reads through the pointer.
        auto* const draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        const bool menuItem = message == WM_DRAWITEM && draw->CtlType == ODT_MENU;
        // The item is flooded with the marker before the base class draws it and scanned
        // afterwards. A single marker pixel left over counts the item as left in part and stops
        // both loops.
        if (menuItem)
            CDC::FromHandle(draw->hDC)->FillSolidRect(&draw->rcItem, kUnpainted);
        const LRESULT result = CCtrlBarSheetDlg::WindowProc(message, wParam, lParam);
        if (menuItem) {
            bool left = false;
            for (int y = draw->rcItem.top; y < draw->rcItem.bottom && !left; ++y) {
                for (int x = draw->rcItem.left; x < draw->rcItem.right && !left; ++x)
                    left = ::GetPixel(draw->hDC, x, y) == kUnpainted;
            }
            ++(left ? menuItemsLeft : menuItemsPainted);
        }
        return result;
    }
    LRESULT OnRunChecks(WPARAM, LPARAM)
    {
        if (checks)
            checks(*this);
        // False once a check has called EndDialog, for instance through OK; ending again here
        // would replace that result with kNotEnded.
        if (ContinueModal())
            EndDialog(kNotEnded);
        return 0;
    }
    void OnDialogCommand() { ++dialogCommands; }

    DECLARE_MESSAGE_MAP()

private:
    std::array<CString, 3> m_titles;
};

// The dialog takes kPageCommand as well as its own command, so the test can tell a page that
// answered first from a command that was merely passed on.
BEGIN_MESSAGE_MAP(CTestSheetDialog, CCtrlBarSheetDlg)
    ON_MESSAGE(kRunChecks, &CTestSheetDialog::OnRunChecks)
    ON_COMMAND(kPageCommand, &CTestSheetDialog::OnDialogCommand)
    ON_COMMAND(kDialogCommand, &CTestSheetDialog::OnDialogCommand)
END_MESSAGE_MAP()

const std::array<CString, 3> kShortTitles{L"A", L"B", L"C"};

class CtrlBarSheetDlgTest : public test::BaseWindowsTest {
protected:
    // The dialog's result.
    INT_PTR Run(CTestSheetDialog& dialog, std::function<void(CTestSheetDialog&)> checks)
    {
        dialog.checks = std::move(checks);
        // The checks run inside this call, so lambdas may capture the caller's locals by
        // reference.
        return dialog.DoModal();
    }

    // With 30 and 100 percent in force, the sizes expected below do not depend on what the globals
    // held before.
    ScopedValue<int> m_helpMargin{UiHelpMargin, 30};
    ScopedValue<int> m_fontSize{g_nFontSizePercent, 100};
};

TEST_F(CtrlBarSheetDlgTest, TheSideListIsAsWideAsTheLongestTitleWithinItsBounds)
{
    const CString medium = L"Timetable options";
    const CString longest = L"A page title far longer than any side list may be";
    // Measures in the font of the current size setting, so it must be called while the case's font
    // size is still set.
    const auto measured = [](const CString& title) {
        return static_cast<int>(CalcTextSize(GetUIFont(false)->GetFontForDC(nullptr), title, -1, nullptr).cx);
    };
    // The width is the longest title plus 30, held between 74 and twice the font percentage less
    // 100. At 100 percent the upper bound is 100, at 150 percent it is 200. Short titles therefore
    // give 74 and the long one gives the upper bound; the medium title at 150 percent falls
    // between and has to be measured.
    const struct {
        std::array<CString, 3> titles;
        int fontSize;
        // A function rather than a number, because the measured case needs the font size that the
        // loop sets first.
        std::function<int()> expected;
    } cases[] = {
        {kShortTitles, 100, [] { return 74; }},
        {{L"A", longest, L"C"}, 100, [] { return 100; }},
        {{medium, L"B", L"C"}, 150, [&] { return measured(medium) + 30; }},
        {{L"A", L"B", longest}, 150, [] { return 200; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fontSize);
        g_nFontSizePercent = c.fontSize;
        CTestSheetDialog dialog(c.titles, 0);
        int width = 0;
        Run(dialog, [&width](CTestSheetDialog& open) { width = open.Sheet().GetSideWidth(); });
        const int expected = c.expected();
        // Makes sure the measured title really lies within the bounds; otherwise the third case
        // would expect a width that the limits rule out.
        EXPECT_TRUE(expected >= 74 && expected <= 2 * c.fontSize - 100) << expected;
        EXPECT_EQ(width, expected);
    }
}

TEST_F(CtrlBarSheetDlgTest, TheFirstPagesTemplateSizesTheDialogWhichCannotBeMadeSmaller)
{
    // Page 1 is the initial one, which separates the page that is measured, page 0, from the page
    // that is opened.
    CTestSheetDialog dialog(kShortTitles, 1);
    Run(dialog, [](CTestSheetDialog& open) {
        CRect window;
        open.GetWindowRect(&window);
        CRect client;
        open.GetClientRect(&client);
        CRect page(0, 0, 300, 150);  // the page template's units, in the same font as the dialog's
        open.MapDialogRect(&page);
        const int side = open.Sheet().GetSideWidth();
        // The client area is the page plus the side list and one pixel across, and the page plus
        // 35 pixels down, given the margin of 30.
        EXPECT_EQ(client.Width(), page.Width() + side + 1);
        EXPECT_EQ(client.Height(), page.Height() + UiHelpMargin + 5);

        // The smallest size the user can drag to is asked for directly and has to equal the size
        // the dialog opened with.
        MINMAXINFO limits{};
        open.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, window.Width());
        EXPECT_EQ(limits.ptMinTrackSize.y, window.Height());

        EXPECT_EQ(open.ChildRect(IDC_SHEET_PLACEHOLDER), CRect(0, 5, client.right, client.bottom - UiHelpMargin - 5));
        // One pixel of tolerance, since halving an odd width or height rounds.
        EXPECT_NEAR(window.CenterPoint().x, 400, 1) << "centred on the thread's main window";
        EXPECT_NEAR(window.CenterPoint().y, 300, 1);

        EXPECT_EQ(open.Sheet().GetActivePage(), 1);
        EXPECT_EQ(open.pages[0]->m_hWnd, nullptr) << "the first page's template is only measured";
        EXPECT_NE(open.pages[1]->m_hWnd, nullptr);
    });
}

TEST_F(CtrlBarSheetDlgTest, OkIsAtTheLeadingEdgeAndSaveHelpCancelAtTheTrailingOneAtEverySize)
{
    // The row from left to right.
    const struct {
        bool rightToLeft;
        std::array<int, 4> fromLeft;
    } cases[] = {
        {false, {IDOK, ID_SHEET_SAVE, ID_SHEET_HELP, IDCANCEL}},
        {true, {IDCANCEL, ID_SHEET_HELP, ID_SHEET_SAVE, IDOK}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rightToLeft);
        // Set before the dialog is constructed, so that the whole layout is made in this
        // direction.
        g_bRightToLeft = c.rightToLeft;
        CTestSheetDialog dialog(kShortTitles, 0);
        Run(dialog, [&c](CTestSheetDialog& open) {
            // Called once at the opening size and once after growing; it reads the client
            // rectangle afresh, so the same distances are required both times.
            const auto checkRow = [&] {
                CRect client;
                open.GetClientRect(&client);
                std::array<CRect, 4> rects;
                for (int i = 0; i < 4; ++i) {
                    rects[i] = open.ChildRect(c.fromLeft[i]);
                    EXPECT_EQ(rects[i].bottom, client.bottom - 10) << c.fromLeft[i];
                    EXPECT_GT(rects[i].Width(), rects[i].Height()) << c.fromLeft[i];
                }
                // The three keep 5 pixels apart at their edge, OK alone at the other, 2 pixels in.
                const int first = c.rightToLeft ? 0 : 1;
                // Left to right, OK is index 0 and the pairs are 1-2 and 2-3; right to left, OK is
                // index 3 and the pairs are 0-1 and 1-2.
                for (int i = first; i < first + 2; ++i)
                    EXPECT_EQ(rects[i + 1].left - rects[i].right, 5) << c.fromLeft[i];
                EXPECT_EQ(rects[0].left, 3);
                EXPECT_EQ(rects[3].right, client.right - 2);
                // The gap between OK and its neighbour must be wider than the 5 pixels inside the
                // group, which shows that OK stands apart.
                EXPECT_GT(rects[c.rightToLeft ? 3 : 1].left - rects[c.rightToLeft ? 2 : 0].right, 5);
            };
            checkRow();
            // Kept from before the resize: the whole gain of 60 by 40 pixels has to go to the
            // sheet, while the buttons keep their size and follow the edges.
            const CRect sheet = open.ChildRect(IDC_SHEET_PLACEHOLDER);
            CRect window;
            open.GetWindowRect(&window);
            open.SetWindowPos(nullptr, 0, 0, window.Width() + 60, window.Height() + 40, SWP_NOMOVE | SWP_NOZORDER);
            checkRow();
            EXPECT_EQ(open.ChildRect(IDC_SHEET_PLACEHOLDER).Size(), CSize(sheet.Width() + 60, sheet.Height() + 40));
        });
    }
}

TEST_F(CtrlBarSheetDlgTest, ACommandGoesToTheActivePageFirstAndTheButtonsCommandsNever)
{
    CTestSheetDialog dialog(kShortTitles, 2);
    Run(dialog, [](CTestSheetDialog& open) {
        CCommandPage& page = *open.pages[2];
        // SendMessage returns after the command has been handled, so the counters can be read on
        // the next line.
        open.SendMessage(WM_COMMAND, kPageCommand, 0);
        EXPECT_EQ(page.pageCommands, 1);
        EXPECT_EQ(open.dialogCommands, 0) << "the page answered it";
        open.SendMessage(WM_COMMAND, kDialogCommand, 0);
        EXPECT_EQ(open.dialogCommands, 1) << "the page did not";

        // Help does nothing here, and no page hears of it.
        open.SendMessage(WM_COMMAND, ID_SHEET_HELP, 0);
        open.SendMessage(WM_COMMAND, ID_SHEET_SAVE, 0);
        EXPECT_EQ(page.buttonCommands, 0);
        EXPECT_TRUE(open.IsWindowEnabled());
        // Pages that are not active hear of no command, even one they have a handler for.
        EXPECT_EQ(open.pages[0]->pageCommands + open.pages[1]->pageCommands, 0);
    });
}

TEST_F(CtrlBarSheetDlgTest, OkAndCancelEndTheDialogThoughThePageWouldTakeThem)
{
    for (const int button : {IDOK, IDCANCEL}) {
        CTestSheetDialog dialog(kShortTitles, 0);
        const INT_PTR result = Run(dialog, [button](CTestSheetDialog& open) {
            // The active page also maps both ids, so a zero count here and the button's id as the
            // result show that the dialog dealt with it before the page could.
            open.SendMessage(WM_COMMAND, button, 0);
            EXPECT_EQ(open.pages[0]->buttonCommands, 0);
        });
        EXPECT_EQ(result, button);
    }
}

TEST_F(CtrlBarSheetDlgTest, APopupMenuOfTheDialogIsDrawnByTheOwnerDrawnMenus)
{
    CTestSheetDialog dialog(kShortTitles, 0);
    Run(dialog, [](CTestSheetDialog& open) {
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        // Both items are appended with the text x; the record checked below holds Save instead, so
        // the menu's own text for the command replaces the appended one.
        menu.AppendMenu(MF_STRING, ID_SHEET_SAVE, L"x");
        menu.AppendMenu(MF_STRING, ID_SHEET_HELP, L"x");
        open.ShowWindow(SW_SHOW);
        ::SetFocus(open.m_hWnd);
        // Given before the menu opens, because TrackPopupMenu returns only when it has closed.
        // Down gives an item the highlighted look, which then has to be drawn as well, and Escape
        // closes the menu.
        for (const WPARAM key : {WPARAM{VK_DOWN}, WPARAM{VK_ESCAPE}})
            Tap(open.m_hWnd, key);
        CRect window;
        open.GetWindowRect(&window);
        menu.TrackPopupMenu(TPM_RETURNCMD, window.left + 20, window.top + 20, &open);

        const CCtrlMenu::CCtrlMenuItem* const record = test::MenuRecord(&menu, 0);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->owner, &open.Menu());
        EXPECT_EQ(record->text, L"Save");
        // Without this, the zero below would also hold if no item had been drawn at all.
        EXPECT_GT(open.menuItemsPainted, 0);
        EXPECT_EQ(open.menuItemsLeft, 0);
    });
}

}  // namespace bar_sheet_dialog_test
