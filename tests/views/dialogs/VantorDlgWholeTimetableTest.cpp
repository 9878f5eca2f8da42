// The timetable view's Delete All and Move All with the dialogs the program installs.

#include "app/VantorIconStrips.h"
#include "controls/BaseDialog.h"
#include "controls/TipBalloons.h"
#include "controls/tree/CtrlTreeNotify.h"
#include "document/SchedUndo.h"
#include "foundation/data/UtilMessageDlg.h"
#include "schedule/SchedSchedules.h"
#include "platform/ui/input/Activation.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/views/TestSampleWeek.h"
#include "views/VantorLaterDialogOpeners.h"
#include "views/dialogs/VantorDialogServices.h"
#include "views/dialogs/VantorDlgDeleteAll.h"
#include "views/dialogs/VantorDlgMoveAll.h"
#include "vocabulary/PhraseLookup.h"

namespace test {
namespace {

int g_wholeWarnings = 0;
// Stands in for the message box, so the warning neither stops the test nor needs a click. The
// count lets a test tell one warning from none.
int AnswerWholeWarningYes(const CString&, const CDataStringID&, UINT)
{
    ++g_wholeWarnings;
    return IDYES;
}

class VantorDlgWholeTimetableTest : public SampleWeekTest {
protected:
    void SetUp() override
    {
        SampleWeekTest::SetUp();
        // A fatal assertion in the base's SetUp returns from that function alone, so the failure
        // has to be asked for here before the dialogs are made ready.
        if (HasFatalFailure())
            return;
        // As the program's start-up makes them ready for its dialogs.
        RegisterBaseDialogClass();
        LoadOtherIconStrips();
        SetVantorLaterDialogs(&GetVantorLaterDialogOpeners());
        SetDataMessageBox(&AnswerWholeWarningYes);
        g_wholeWarnings = 0;
    }
    void TearDown() override
    {
        // These hooks outlive the test object. Unless they are taken back, a later test in the
        // same process would have its message boxes answered by this file's function.
        SetDataMessageBox(nullptr);
        SetVantorLaterDialogs(nullptr);
        HideTip();
        PumpUntilIdle();
    }
    // The command, its dialog driven by the action once the dialog's loop runs: a message of a
    // window of the test comes back until the dialog is the active window.
    template <class Dialog>
    void RunWithDialog(UINT command, const std::function<void(Dialog&)>& action)
    {
        constexpr UINT kLook = WM_APP + 1;
        // The message's WPARAM carries the number of the look, so reposting ends by itself. The
        // looks run from 0 to 200, and the last one posts no successor.
        constexpr WPARAM kLooks = 200;
        bool opened = false;
        // The first look is posted before the command is sent, because sending does not return
        // while a modal dialog runs. The dialog's own message loop then delivers the look to this
        // window.
        ScriptedWindow driver([&](HWND window, UINT message, WPARAM tries, LPARAM) -> std::optional<LRESULT> {
            if (message != kLook)
                return std::nullopt;
            // FromHandlePermanent gives a window object that already belongs to the handle and
            // makes no temporary one. No active window, or a window of another class, therefore
            // ends up as null here.
            auto* const dialog = dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(GetActiveWindow()));
            if (dialog == nullptr && tries < kLooks)
                ::PostMessage(window, kLook, tries + 1, 0);
            // At most one look is under way at a time, and a look that finds the dialog posts no
            // other, so the action runs once.
            if (dialog != nullptr && !opened) {
                opened = true;
                action(*dialog);
            }
            return 0;
        });
        const HWND window = driver.Create();
        ::PostMessage(window, kLook, 0, 0);
        // The action has to close the dialog, since this call returns only when the command has
        // been handled.
        m_view->SendMessage(WM_COMMAND, command, 0);
        DrainMessages();
        ::DestroyWindow(window);
        EXPECT_TRUE(opened) << "no dialog opened";
    }
    // As the tree tells its dialog that the user chose the answer.
    static void TellAnswer(CVantorDlgProperties& dialog, DWORD row, UINT phrase)
    {
        // The cell gets its text before the notice is sent, so a handler finds the same answer in
        // the tree as in the notice.
        CCtrlTree& tree = dialog.GetTree();
        CCtrlTreeNotify told;
        told.item = dialog.FindRow(row);
        told.column = CVantorDlgProperties::kValueColumn;
        told.control = &tree;
        told.text = GetPhrase(phrase);
        tree.SetItemText(told.item, told.column, told.text);
        tree.SendNotify(TREEN_ITEMEDITED, told);
    }
    // The document reads its timetable again after the command, into a new window.
    CSchedBrowse* ReopenedBrowse() const
    {
        // The view is asked of the frame again, as m_view may still point to the one from before
        // the command.
        CVantorView* const view = dynamic_cast<CVantorView*>(m_frame->GetView());
        if (view == nullptr || view->GetTabBrowse(0) == nullptr)
            return nullptr;
        view->m_gridView.GetGrid()->UpdateWindow();
        return view->GetTabBrowse(0);
    }
    bool HasLessonAtCase() const
    {
        CSchedBrowse* const browse = ReopenedBrowse();
        CVantorView* const view = dynamic_cast<CVantorView*>(m_frame->GetView());
        // A missing view or browse counts as no lesson.
        return browse != nullptr
            && !view->GetGridPositionCells(*browse, m_case->lesson.m_nRow, m_case->lesson.m_nCol).IsEmpty();
    }

    // Filled in the test's body before the command runs. HasLessonAtCase reads its row and column,
    // so it must hold a value by then.
    std::optional<LessonCase> m_case;
};

// Numbers of phrases, which TellAnswer looks up, so the answers match the phrase table and not a
// literal text.
constexpr UINT kWholeYes = 2616;
constexpr UINT kWholeNo = 2617;

TEST_F(VantorDlgWholeTimetableTest, DeleteAllOfTheWholeTimetableWantsTheFourAnswersThenTheWarningAndDeletesTheLessons)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found.has_value());
    m_case.emplace(*found);
    bool refusedFirst = false;
    RunWithDialog<CVantorDlgDeleteAll>(3932, [&](CVantorDlgDeleteAll& dialog) {
        dialog.OnAnswer(IDOK);
        // Ending a modal dialog clears its continue flag while the window still exists, so the
        // window alone would not show that the first OK was refused.
        refusedFirst = ::IsWindow(dialog.m_hWnd) && dialog.ContinueModal();
        for (const DWORD row : {CVantorDlgDeleteAll::kFixatedRow, CVantorDlgDeleteAll::kDeletedActivitiesRow,
                 CVantorDlgDeleteAll::kUnscheduledRow})
            TellAnswer(dialog, row, kWholeYes);
        TellAnswer(dialog, CVantorDlgDeleteAll::kUnblockRow, kWholeNo);
        dialog.OnAnswer(IDOK);
    });
    EXPECT_TRUE(refusedFirst) << "the questions unanswered";
    // The count covers both presses of OK, so the refused one must not have raised the warning.
    EXPECT_EQ(g_wholeWarnings, 1);
    EXPECT_FALSE(HasLessonAtCase());
}

TEST_F(VantorDlgWholeTimetableTest, MoveAllOpensItsDialogUnderItsCaptionAndCancelledMovesNothing)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found.has_value());
    m_case.emplace(*found);
    CString caption;
    RunWithDialog<CVantorDlgMoveAll>(5431, [&](CVantorDlgMoveAll& dialog) {
        // The caption is read while the window exists and compared after the dialog has gone.
        dialog.GetWindowText(caption);
        dialog.OnAnswer(IDCANCEL);
    });
    EXPECT_EQ(caption, CString(L"Move All"));
    EXPECT_EQ(g_wholeWarnings, 0);
    EXPECT_TRUE(HasLessonAtCase());
}

}  // namespace
}  // namespace test
