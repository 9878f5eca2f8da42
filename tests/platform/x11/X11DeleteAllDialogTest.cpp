// The timetable view's Delete All on the sample, on the virtual X server: the dialog it opens shows the
// pixels the layer composes, and the choices made with xdotool's clicks and Return are those the
// headless tests read from it.

#include "app/VantorIconStrips.h"
#include "controls/BaseDialog.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/UtilMessageDlg.h"
#include "model/Obj.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/Timers.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorLaterDialogOpeners.h"
#include "views/dialogs/VantorDlgDeleteAll.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

using namespace x11::test;

namespace {

using DA = CVantorDlgDeleteAll;

constexpr UINT kDeleteAllCommand = 3932;
// The limit for each wait in the test body: the window, the pixels' title, a drop-down opening and
// an answer being taken.
constexpr DWORD kDeleteAllPatience = 10000;
// The item data of Yes and No in a row's drop-down; AnswerRow finds the item to click by it, so a
// changed value there leaves no item to find.
constexpr DWORD kYesData = 1;
constexpr DWORD kNoData = 0;

// What the view's dialog answered; the warning after it is answered No, so nothing is deleted.
std::optional<CVantorDeleteAllChoice> g_deleteAllChoice;
int g_deleteAllWarnings = 0;

// Installed in place of the view's own opener. It runs the real dialog through the standard
// openers, so the test works the true one, and hands the choice on unchanged after keeping a copy.
// The functions get no context argument, hence the globals.
std::optional<CVantorDeleteAllChoice> RecordDeleteAll(const COleDateTime* presetDate, int presetFlag)
{
    g_deleteAllChoice = GetVantorLaterDialogOpeners().deleteAll(presetDate, presetFlag);
    return g_deleteAllChoice;
}

// IDNO stops the command after the dialog. The count lets the test tell one warning from none or
// several.
int AnswerDeleteAllWarningNo(const CString&, const CDataStringID&, UINT)
{
    ++g_deleteAllWarnings;
    return IDNO;
}

// The click comes back through the X server as ordinary input, so a caller has to pump messages
// until its effect shows.
void ClickOnScreen(POINT point)
{
    RunCommand("xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y) + " click 1");
}

class X11DeleteAllDialogTest : public test::TimetableWindowTest {
protected:
    void SetUp() override
    {
        if (!Needed("xdotool") || !Needed("xwd"))
            GTEST_SKIP() << "xdotool and xwd drive and read the display (tools/apt-packages.txt)";
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        OpenSampleCopy(std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School"
            / "High School Week.plorx8");
        // A fatal failure inside OpenSampleCopy only returns from that function, so SetUp has to
        // stop here itself.
        if (HasFatalFailure())
            return;
        SetVantorLaterDialogs(&m_dialogs);
        SetDataMessageBox(&AnswerDeleteAllWarningNo);
        // The globals outlive a fixture; a repeated run would otherwise read the earlier answer.
        g_deleteAllChoice.reset();
        g_deleteAllWarnings = 0;
    }
    void TearDown() override
    {
        // gtest runs TearDown after a skipped or failed SetUp too, so the hooks may be cleared
        // here without having been set.
        SetDataMessageBox(nullptr);
        SetVantorLaterDialogs(nullptr);
    }

    // The command from the view; the action runs once its dialog shows, and the dialog's own loop
    // takes the input it leaves. The driver looks on a timer, so that the loop falls idle between
    // looks; a dialog still open a while after the action is cancelled.
    void RunDeleteAll(const std::function<void(DA&)>& action)
    {
        constexpr UINT_PTR kLookTimer = 1;
        constexpr UINT kLookPeriod = 20;
        // 500 looks at 20 ms each come to about ten seconds. Only looks that find the dialog
        // active and visible count.
        constexpr int kTicksAfterAction = 500;
        bool opened = false;
        int ticksAfter = 0;
        ScriptedWindow driver([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_TIMER)
                return std::nullopt;
            // Null covers each case without the dialog: no active window, one with no permanent
            // CWnd, or one of another class.
            auto* const dialog = dynamic_cast<DA*>(CWnd::FromHandlePermanent(GetActiveWindow()));
            if (dialog == nullptr || !dialog->IsWindowVisible())
                return 0;
            if (!opened) {
                // Set before the action, because the action pumps messages and further ticks come
                // back into this handler. Set afterwards, they would start the action a second
                // time.
                opened = true;
                action(*dialog);
            } else if (++ticksAfter == kTicksAfterAction) {
                ADD_FAILURE() << "the dialog is still open after its input";
                // Without this the SendMessage below would not return, and the test would hang
                // instead of failing.
                dialog->EndDialog(IDCANCEL);
            }
            return 0;
        });
        const HWND window = driver.Create();
        ::SetTimer(window, kLookTimer, kLookPeriod, nullptr);
        // Returns only once the dialog and the warning are over, as the modal loop runs inside the
        // call. The timer must therefore be running already, and the driver works from within that
        // loop.
        m_view->SendMessage(WM_COMMAND, kDeleteAllCommand, 0);
        ::KillTimer(window, kLookTimer);
        DrainMessages();
        ::DestroyWindow(window);
        EXPECT_TRUE(opened) << "the view opened no Delete All dialog";
    }
    // A click on the row's value opens its drop-down.
    static CCtrlTree* DropRow(DA& dialog, DWORD row)
    {
        CCtrlTree& tree = dialog.GetTree();
        ClickOnScreen(tree.GetItemScreenRect(dialog.FindRow(row), true, CVantorDlgProperties::kValueColumn, false)
                          .CenterPoint());
        // IsDropped alone is not enough: callers click at the screen position of an item, so the
        // popup has to be visible too.
        const bool dropped = PumpUntil([&] {
            CCtrlDrop* const drop = tree.GetEditDrop();
            return drop != nullptr && drop->IsDropped() && drop->GetPopup().IsWindowVisible();
        }, kDeleteAllPatience);
        // Null when the drop-down did not open in time. The tree belongs to the drop, so callers
        // use it only while the drop-down is open.
        return dropped ? tree.GetEditDrop()->GetDropTree() : nullptr;
    }
    static void ClickItem(CCtrlTree& page, HTREEITEM item)
    {
        ClickOnScreen(page.GetItemScreenRect(item, true, 0, false).CenterPoint());
    }
    // Yes or No chosen with a click in the row's drop-down.
    static bool AnswerRow(DA& dialog, DWORD row, DWORD answer, const std::function<bool()>& taken)
    {
        // False comes back either when the drop-down stays shut or when the dialog's field, read
        // by taken, does not change in time.
        CCtrlTree* const page = DropRow(dialog, row);
        if (page == nullptr)
            return false;
        ClickItem(*page, page->FindItemByData(answer, TVI_ROOT, false));
        return PumpUntil(taken, kDeleteAllPatience);
    }
    // The first day of the calendar tree's shown rows.
    static HTREEITEM FirstDay(CCtrlTree& page)
    {
        // Goes by displayed rows because the result is clicked on screen. Rows with no object or
        // with another kind are passed over, and null means no day is shown.
        for (HTREEITEM item = page.GetRootItem(); item != nullptr; item = CCtrlTree::GetNextDisplayedItem(item, true)) {
            const CDataTreeNode* const node = CCtrlTree::GetNode(item);
            const CObj* const object = node != nullptr ? node->GetItem().GetItemObject() : nullptr;
            if (object != nullptr && object->m_kind == kKindDay)
                return item;
        }
        return nullptr;
    }

    // Lent by address in SetUp, so it lives in the fixture, and TearDown withdraws it before it is
    // destroyed.
    CVantorLaterDialogs m_dialogs{&RecordDeleteAll, nullptr};
};

TEST_F(X11DeleteAllDialogTest, TheViewsDialogShowsAsComposedAndTakesItsChoicesFromClicksAndReturn)
{
    // The steps only set flags, which are checked after the dialog has closed. A step that fails
    // leaves its flag false and the closing Return is still sent.
    bool composed = false;
    bool allDaysOff = false;
    bool dayTicked = false;
    bool answered = false;
    CString tickedDay;
    RunDeleteAll([&](DA& dialog) {
        CRect window;
        dialog.GetWindowRect(&window);
        composed = PumpUntil([] { return XWindowTitled("Delete All") != 0; }, kDeleteAllPatience)
            && ShowsAsComposed(window);
        allDaysOff = AnswerRow(dialog, DA::kAllDaysRow, kNoData, [&] { return !dialog.allDays; });
        if (CCtrlTree* const days = DropRow(dialog, DA::kDaysRow)) {
            if (const HTREEITEM day = FirstDay(*days)) {
                // Kept for the check on the recorded choice, made after the dialog and its tree
                // are gone.
                tickedDay = CCtrlTree::GetNode(day)->GetItem().GetItemObject()->m_strId;
                ClickItem(*days, day);
                // The tick must be in the tree before Return is sent, since Return takes over what
                // is ticked at that moment.
                PumpUntil([&] { return days->GetCheckCount() == 1; }, kDeleteAllPatience);
                RunCommand("xdotool key Return");
                dayTicked = PumpUntil([&] { return dialog.days.GetCount() == 1; }, kDeleteAllPatience);
            }
        }
        // Yes and No alternate over the four rows, so answers that landed in a neighbouring row's
        // field would show. The first row that fails ends the chain.
        answered = AnswerRow(dialog, DA::kFixatedRow, kYesData, [&] { return dialog.deleteFixated == DA::kYes; })
            && AnswerRow(dialog, DA::kUnblockRow, kNoData, [&] { return dialog.unblockCells == DA::kNo; })
            && AnswerRow(dialog, DA::kDeletedActivitiesRow, kYesData, [&] { return dialog.removeDeleted == DA::kYes; })
            && AnswerRow(dialog, DA::kUnscheduledRow, kNoData, [&] { return dialog.removeUnscheduled == DA::kNo; });
        // Every drop-down has been answered by now, so this Return goes to the dialog and ends it
        // with OK, unlike the one above, which closes the calendar tree.
        RunCommand("xdotool key Return");
    });
    EXPECT_TRUE(composed) << "the dialog's pixels are those the layer composes";
    EXPECT_TRUE(allDaysOff) << "No chosen in All Days' drop-down";
    EXPECT_TRUE(dayTicked) << "a day ticked in the calendar tree";
    EXPECT_TRUE(answered) << "the four answers chosen with clicks";
    ASSERT_TRUE(g_deleteAllChoice.has_value()) << "Return ended the dialog with OK";
    EXPECT_FALSE(g_deleteAllChoice->wholeTimetable);
    // Fatal, because the next check reads element 0.
    ASSERT_EQ(g_deleteAllChoice->days.GetCount(), 1);
    EXPECT_EQ(g_deleteAllChoice->days.GetAt(0).m_pObj->m_strId, tickedDay);
    EXPECT_TRUE(g_deleteAllChoice->fixated);
    EXPECT_FALSE(g_deleteAllChoice->blocks) << "No to Unblock cells?";
    EXPECT_TRUE(g_deleteAllChoice->deletedActivities);
    EXPECT_FALSE(g_deleteAllChoice->unscheduledActivities);
    EXPECT_EQ(g_deleteAllWarnings, 1) << "the warning after OK, answered No";
}

}  // namespace
