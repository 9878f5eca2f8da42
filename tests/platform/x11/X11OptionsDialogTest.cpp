// The Settings dialog of the program's timetable window on the virtual X server, on a copy of the
// sample: the Contents page shows as the layer composes it, with the sample grid below its tree, and a
// sample text clicked on the display opens that text's settings, a second click folds them; opened from
// the reports page, the Columns page shows the report the page shows, as composed.

#include "app/AppSampleReport.h"
#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "controls/BaseDialog.h"
#include "controls/BaseDialogBase.h"
#include "controls/ThreadMainWindow.h"
#include "grid/cells/GridCells.h"
#include "options/dialog/OptDlg.h"
#include "options/dialog/OptPageContents.h"
#include "options/dialog/OptPageReportColumns.h"
#include "platform/ui/messages/Timers.h"
#include "platform/win/NativeText.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorContentsSample.h"
#include "views/VantorLaterDialogs.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

// Runs test code inside a modal dialog. The call that opens the dialog does not return until the
// dialog ends, so the test first stores its steps in g_optionsScript and starts a 50 ms timer, and
// the dialog's own message loop then delivers the timer to RunOptionsScript. That function finds
// the dialog, runs the script and ends the dialog, which hands control back to the test. The
// script leaves its findings in variables it captured by reference, and the expectations on them
// follow after the dialog is gone.
constexpr UINT kOptionsSettingsCommand = 3940;
constexpr UINT kOptionsSettingsPhrase = 2878;

// The script that runs once the frame's modal loop serves its first timer inside the dialog.
std::function<void(COptDlg&)> g_optionsScript;

void RunOptionsScript(HWND, UINT, UINT_PTR timer, DWORD)
{
    CThreadMainWindow* const main = GetThreadMainWindow();
    CBaseDialogBase* const head = main != nullptr ? main->GetModalDialogHead() : nullptr;
    auto* const dialog = head != nullptr ? dynamic_cast<COptDlg*>(head->owner) : nullptr;
    // A tick that comes before the dialog is on show leaves the timer running, so the next one
    // tries again.
    if (dialog == nullptr || !::IsWindowVisible(dialog->m_hWnd))
        return;
    // Stopped before the script runs: the script pumps messages itself, and a further tick would
    // start it a second time inside the first. The timer belongs to no window, so its identity is
    // the one passed in, which the code that started it does not keep.
    KillTimer(nullptr, timer);
    g_optionsScript(*dialog);
    // A script may have ended the dialog itself. If it has not, the dialog is ended here, as the
    // modal loop would otherwise go on and the test would hang.
    if (dialog->ContinueModal())
        dialog->EndDialog(IDCANCEL);
}

// What the script saw while the dialog ran.
struct OptionsDialogRun {
    // All start as false, so a script that returns early leaves the later ones unset and the
    // failed expectations show how far it came.
    bool shown = false;
    bool composed = false;
    bool sampleBelowTree = false;
    bool opened = false;
    bool folded = false;
};

class X11OptionsDialogTest : public test::TimetableWindowTest {
protected:
    X11OptionsDialogTest()
    {
        // As the program's start installs them.
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        // The dialog and view tables are filled before their addresses are installed, and all of
        // it is done before a test body opens a document.
        m_dialogs.options = &COptDlg::Run;
        SetVantorLaterDialogs(&m_dialogs);
        SetOptContentsSampleMaker(&CVantorContentsSample::Make);
        SetOptSampleReportMaker(&CAppSampleReport::Make);
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
    }
    ~X11OptionsDialogTest() override
    {
        // The window closes while the creators and makers are still installed; they are withdrawn
        // after it.
        m_frame->CloseDocumentWindow();
        // The script may hold references to locals of the test that has just ended.
        g_optionsScript = nullptr;
        SetVantorViewCreators(nullptr);
        SetOptSampleReportMaker(nullptr);
        SetOptContentsSampleMaker(nullptr);
        SetVantorLaterDialogs(nullptr);
    }

    void RunSettings(std::function<void(COptDlg&)> script)
    {
        // The script and the timer come first, because the SendMessage below returns only when the
        // dialog has ended.
        g_optionsScript = std::move(script);
        SetTimer(nullptr, 0, 50, &RunOptionsScript);
        m_view->SendMessage(WM_COMMAND, kOptionsSettingsCommand, 0);
        DrainMessages();
    }

    // Installed by address, so both must live as long as they are installed; the destructor's body
    // withdraws them before the members are destroyed.
    CVantorLaterDialogs m_dialogs;
    CVantorViewCreators m_creators;
    const std::filesystem::path m_sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
};

void ClickOn(const CPoint& point)
{
    RunCommand("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

TEST_F(X11OptionsDialogTest, TheContentsPageShowsAsComposedAndASampleTextClickedOpensThenFoldsItsSettings)
{
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
    OpenSampleCopy(m_sample);
    OptionsDialogRun run;
    RunSettings([&run](COptDlg& dialog) {
        const std::string title = WideToUtf8(static_cast<LPCWSTR>(GetPhrase(kOptionsSettingsPhrase)));
        run.shown = PumpUntil([&] { return XWindowTitled(title) != 0; });
        COptPageContents* const page = dialog.GetContentsPage();
        auto* const sample = page != nullptr ? dynamic_cast<CVantorContentsSample*>(page->GetSample()) : nullptr;
        // Ends the script, and with it the dialog, when there is nothing to measure or click.
        if (!run.shown || sample == nullptr)
            return;
        CRect window;
        dialog.GetWindowRect(&window);
        // Compared before the clicks below change what the tree shows.
        run.composed = ShowsAsComposed(window);
        CGridCells& grid = *sample->GetGrid();
        CRect tree;
        CRect shown;
        page->GetTree().GetWindowRect(&tree);
        sample->GetWindow()->GetWindowRect(&shown);
        run.sampleBelowTree = shown.top >= tree.bottom && shown.Height() == COptPageContents::kSampleHeight;

        // The lesson cell is the last of the sample's body; the first text of the page there names its row.
        const int row = grid.GetRowCount() - 1;
        const int col = grid.GetColCount() - 1;
        HTREEITEM textRow = nullptr;
        CGridTextCell* const cell = grid.GetCell(row, col);
        // A missing cell gives a null position and the loop is passed over. The search stops at
        // the first text that has a row in the page's tree: the outer and innermost loops test
        // textRow, and the two between them run out without doing anything more.
        for (POSITION at = cell != nullptr ? cell->m_innerCells.GetHeadPosition() : nullptr; at != nullptr && textRow == nullptr;) {
            for (const CGrfxFormattedText& block : cell->m_innerCells.GetNext(at).m_blocks) {
                for (const CGrfxFormattedTextSection& section : block.sections) {
                    for (int i = 0; i < section.subSections.GetCount() && textRow == nullptr; ++i) {
                        // The key packs three numbers: the low byte, the next byte and the rest. A
                        // key of 0x030201 asks for the row of 1, 2 and 3.
                        const int key = section.subSections.GetPtrAt(i)->key;
                        textRow = page->FindPropertyRow(key & 255, (key >> 8) & 255, key >> 16);
                    }
                }
            }
        }
        if (textRow == nullptr)
            return;
        CRect area = grid.GetRangeRect(CGridCellRange(row, col), false);
        grid.ClientToScreen(&area);
        ClickOn(area.CenterPoint());
        // The opening is awaited before the second click, as a row that is not open yet would pass
        // the folded check at once. For the same reason a row that does not open at all shows up
        // in opened, not in folded.
        run.opened = PumpUntil([&] { return CCtrlTree::IsItemExpanded(textRow); });
        ClickOn(area.CenterPoint());
        run.folded = PumpUntil([&] { return !CCtrlTree::IsItemExpanded(textRow); });
    });

    EXPECT_TRUE(run.shown) << "the Settings dialog shows on the display";
    EXPECT_TRUE(run.composed) << "the dialog's pixels are those the layer composes";
    EXPECT_TRUE(run.sampleBelowTree) << "the sample keeps its height below the tree";
    EXPECT_TRUE(run.opened) << "a click on a sample text opens its settings";
    EXPECT_TRUE(run.folded) << "a second click folds them";
}

TEST_F(X11OptionsDialogTest, FromTheReportsPageTheColumnsPageShowsItsReportAsComposed)
{
    // No xdotool here, as this test sends its commands to the view directly.
    if (!Needed("xwd"))
        GTEST_SKIP() << "xwd reads the display (tools/apt-packages.txt)";
    OpenSampleCopy(m_sample);
    constexpr int kActivitiesReport = 3;
    constexpr UINT kTeachersButton = 20424;
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    ASSERT_TRUE(m_view->SelectReportKind(kActivitiesReport));
    // SendMessage returns once the command is handled, so the report can be asserted on the next
    // line without waiting.
    m_view->SendMessage(WM_COMMAND, kTeachersButton);
    ASSERT_TRUE(m_view->HasReport());
    bool shown = false;
    bool composed = false;
    // Stays -1 when the dialog has no Columns page, which then fails the comparison with the
    // report's kind.
    int shownType = -1;
    // Set by hand rather than through RunSettings, which opens the dialog by the menu command;
    // here OpenReportsOptions opens it.
    g_optionsScript = [&](COptDlg& dialog) {
        const std::string title = WideToUtf8(static_cast<LPCWSTR>(GetPhrase(kOptionsSettingsPhrase)));
        shown = PumpUntil([&] { return XWindowTitled(title) != 0; });
        if (COptPageReportColumns* const page = dialog.GetColumnsPage())
            shownType = page->GetShownType();
        CRect window;
        dialog.GetWindowRect(&window);
        composed = shown && ShowsAsComposed(window);
    };
    SetTimer(nullptr, 0, 50, &RunOptionsScript);
    m_view->OpenReportsOptions(0, 0);
    DrainMessages();
    EXPECT_TRUE(shown) << "the Settings dialog shows on the display";
    EXPECT_EQ(shownType, kActivitiesReport) << "the page shows the reports page's report";
    EXPECT_TRUE(composed) << "the dialog's pixels are those the layer composes";
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
}

}  // namespace
