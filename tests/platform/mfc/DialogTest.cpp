/*
 * Checks how framework dialogs are created, run modally, ended and destroyed, together with their
 * keyboard, colour and focus handling. Most tests use a dialog that writes its virtual calls and
 * selected messages to a shared log, and a script that the dialog runs at idle time. The script
 * acts from inside the modal loop, by posting input, opening another dialog or ending the current
 * one, since DoModal does not return until the loop is over. Afterwards the tests read the log,
 * the results and the window states. The fixture empties the log before creating the owner window.
 */
#include "platform/mfc/dialogs/Dialog.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogUnits.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Edit.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"
#include "platform/win/Resources.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/ui/DialogFixtures.h"
#include "tests/support/mfc/TestApplication.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dialog_test {

// The framework's calls, which the log shows among the windows' messages.
enum Call : UINT {
    // Numbered from WM_APP so that these entries cannot be mistaken for system messages in the
    // same log. The values must stay consecutive, with kDoModal first and kEndModalLoop last,
    // because the sequence test recognises a call by that range.
    kDoModal = WM_APP + 1,
    kPreInitDialog,
    kOnInitDialog,
    kExchangeLoad,
    kExchangeSave,
    kOnOK,
    kOnCancel,
    kEndModalLoop,
};

// Sent by the tests' workers: the dialog answers it with its answer.
constexpr UINT kAskDialog = WM_APP + 20;

// Notes its calls and some of its messages in the dialog log; its script runs at each WM_KICKIDLE.
class CLoggedDialog : public CDialog {
public:
    using Script = std::function<void(CLoggedDialog& dialog, LONG idleCount)>;

    // The template's id or name.
    template <class Template>
    CLoggedDialog(Template templateName, CWnd* parent, Script idleScript = {}, LRESULT answer = 0)
        : CDialog(templateName, parent)
        , script(std::move(idleScript))
        , m_answer(answer)
    {
    }

    INT_PTR DoModal() override
    {
        // No window exists yet, so this entry carries a null handle. Readers of the log must
        // recognise it by its call value, not by its window.
        Note(kDoModal);
        return CDialog::DoModal();
    }
    void EndModalLoop(int result) override
    {
        Note(kEndModalLoop, static_cast<WPARAM>(result));
        CDialog::EndModalLoop(result);
    }

    Script script;
    // Stays false if OnInitDialog is not reached, so a dialog that failed early cannot pass the
    // check.
    bool attachedAtInit = false;
    HWND focusAtCancel = nullptr;
    // The controls' ids, which outlive the controls.
    std::map<HWND, int> controlIds;

protected:
    void PreInitDialog() override
    {
        // The ids are gathered while the controls exist. The log stores just handles, and once the
        // dialog is destroyed GetDlgCtrlID can no longer turn them into ids.
        for (const HWND control : DialogControls(m_hWnd))
            controlIds[control] = ::GetDlgCtrlID(control);
        Note(kPreInitDialog);
    }
    BOOL OnInitDialog() override
    {
        // FromHandlePermanent does not create a temporary wrapper, so equality means that this
        // very object was attached to the window before OnInitDialog ran.
        attachedAtInit = FromHandlePermanent(m_hWnd) == this;
        Note(kOnInitDialog);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* exchange) override
    {
        Note(exchange->m_bSaveAndValidate ? kExchangeSave : kExchangeLoad);
    }
    void OnOK() override
    {
        Note(kOnOK);
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        Note(kOnCancel);
        // Must be read before the base call, which ends the dialog and so lets the focus move
        // elsewhere.
        focusAtCancel = ::GetFocus();
        CDialog::OnCancel();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noting comes first, so the log keeps the order of arrival even when the script below
        // causes further messages or calls.
        if (message == WM_SHOWWINDOW || message == WM_DESTROY || message == WM_KICKIDLE || message == WM_PAINT ||
            message == WM_ERASEBKGND || message == WM_NCPAINT)
            Note(message, wParam, lParam);
        // Answered without the base class, so the sender gets exactly this dialog's number and can
        // tell which dialog replied.
        if (message == kAskDialog)
            return m_answer;
        // The lParam of WM_KICKIDLE is the idle count, starting from 0. A script may run many
        // times, so scripts that must act once keep their own flag or test the count.
        if (message == WM_KICKIDLE && script)
            script(*this, static_cast<LONG>(lParam));
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    void Note(UINT call, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        DialogLog().push_back(DialogLogEntry{m_hWnd, call, wParam, lParam});
    }

    LRESULT m_answer;
};

// A visible window whose enabling the log shows.
class CLoggedOwner : public CWnd {
public:
    BOOL Make(int x = 400, int y = 300)
    {
        return CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_CAPTION | WS_VISIBLE, x, y, 300, 200, nullptr, nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The wParam of WM_ENABLE is nonzero for enabling and zero for disabling, which lets the
        // sequence test tell the two entries apart.
        if (message == WM_ENABLE)
            DialogLog().push_back(DialogLogEntry{m_hWnd, message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

int TopLevelWindows()
{
    int count = 0;
    // A null parent makes the enumeration cover top-level windows. The comma expression increments
    // the counter passed through the LPARAM, then returns TRUE so that the enumeration goes on.
    EnumChildWindows(nullptr, [](HWND, LPARAM counted) { return ++*reinterpret_cast<int*>(counted), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

POINT CentreOnScreen(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    return POINT{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

class MfcDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterResourceFixtures();
        // The log is shared by all tests, so entries of an earlier test must go before the owner
        // is made.
        DialogLog().clear();
        ASSERT_TRUE(owner.Make());
    }
    void TearDown() override
    {
        // Pumping after the destruction lets messages still in the queue be handled here instead
        // of in the next test.
        owner.DestroyWindow();
        PumpUntilIdle();
    }

    CLoggedOwner owner;
};

}  // namespace dialog_test

using dialog_test::CLoggedDialog;
using dialog_test::MfcDialogTest;

TEST_F(MfcDialogTest, AModalDialogRunsItsSequenceAndEndsByItsKeys)
{
    using namespace dialog_test;
    using Step = std::pair<std::string, UINT>;
    // Return saves the data before the loop ends; Escape ends it without a save. The steps in the
    // third column are inserted between the common beginning and the common ending.
    const struct {
        WPARAM key;
        INT_PTR result;
        std::vector<Step> ending;
    } endings[] = {
        {VK_RETURN, IDOK, {{"dialog", kOnOK}, {"dialog", kExchangeSave}, {"dialog", kEndModalLoop}}},
        {VK_ESCAPE, IDCANCEL, {{"dialog", kOnCancel}, {"dialog", kEndModalLoop}}},
    };
    for (const auto& each : endings) {
        SCOPED_TRACE(testing::Message() << "key " << each.key);
        DialogLog().clear();
        bool pressed = false;
        CLoggedDialog dialog(20926, &owner, [&](CLoggedDialog& shown, LONG) {
            // The flag is set by the same call that tests it, so later idle times do not press the
            // key again.
            if (!std::exchange(pressed, true))
                Tap(shown.m_hWnd, each.key);
        });
        EXPECT_EQ(dialog.DoModal(), each.result);
        EXPECT_TRUE(dialog.attachedAtInit) << "OnInitDialog runs as a member of the attached object";
        EXPECT_EQ(dialog.m_hWnd, nullptr);

        // DoModal has already cleared m_hWnd, so the handle is recovered from the log, at the
        // first call noted with a live window. It serves from here on as a value to compare, and
        // for the final IsWindow check.
        const auto called = std::ranges::find_if(DialogLog(), [](const DialogLogEntry& entry) {
            return entry.message == kPreInitDialog;
        });
        ASSERT_NE(called, DialogLog().end());
        const HWND made = called->window;
        // Each window's part: the owner's enabling, the dialog's calls and messages (only its
        // first kick), the fonts of its controls by id.
        std::vector<Step> seen;
        bool kicked = false;
        // The order of the branches matters. Owner entries are taken first, then framework calls
        // by range, since kDoModal has no window to match. The kick flag comes last in its
        // condition, so it changes just for this dialog's own WM_KICKIDLE. Entries that match no
        // branch, such as painting, are dropped.
        for (const DialogLogEntry& entry : DialogLog()) {
            if (entry.window == owner.m_hWnd)
                seen.emplace_back(entry.wParam ? "owner enabled" : "owner disabled", entry.message);
            else if (entry.message >= kDoModal && entry.message <= kEndModalLoop)
                seen.emplace_back("dialog", entry.message);
            else if (entry.message == WM_SETFONT)
                seen.emplace_back(std::to_string(dialog.controlIds[entry.window]), WM_SETFONT);
            else if (entry.window == made && (entry.message == WM_SHOWWINDOW || entry.message == WM_DESTROY))
                seen.emplace_back("dialog", entry.message);
            else if (entry.window == made && entry.message == WM_KICKIDLE && !std::exchange(kicked, true))
                seen.emplace_back("dialog", entry.message);
        }
        // Fonts reach the controls before PreInitDialog, and the first idle kick comes before the
        // dialog is shown. Ids 1 and 2 are IDOK and IDCANCEL.
        std::vector<Step> expected{
            {"dialog", kDoModal},
            {"owner disabled", WM_ENABLE},
            {"5001", WM_SETFONT},
            {"5002", WM_SETFONT},
            {"1", WM_SETFONT},
            {"2", WM_SETFONT},
            {"dialog", kPreInitDialog},
            {"dialog", kOnInitDialog},
            {"dialog", kExchangeLoad},
            {"dialog", WM_KICKIDLE},
            {"dialog", WM_SHOWWINDOW},
        };
        expected.insert(expected.end(), each.ending.begin(), each.ending.end());
        // The owner has to be enabled before the dialog is destroyed; a disabled owner could not
        // take the activation back, which the next checks rely on.
        expected.insert(expected.end(), {{"owner enabled", WM_ENABLE}, {"dialog", WM_DESTROY}});
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(GetActiveWindow(), owner.m_hWnd) << "the owner is active again";
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_FALSE(IsWindow(made));
    }
}

TEST_F(MfcDialogTest, ANestedModalDialogEndsFirstAndAWorkersSendsAreServedInBoth)
{
    using namespace dialog_test;
    CLoggedDialog outer(61010, &owner, {}, 11);
    // Its parent is the outer dialog, which it disables instead of the owner.
    CLoggedDialog inner(61010, &outer, {}, 21);
    // The first two slots are filled while the inner dialog runs, the third after it has closed.
    LRESULT answers[3] = {};
    std::thread worker;
    // A worker sends to the dialogs, then cancels one.
    const auto askThenCancel = [&](std::vector<HWND> asked, HWND cancelled, LRESULT* into) {
        // Assigning to a thread that is still joinable would terminate the program. The join
        // cannot block on this thread's message handling: the earlier worker posted its cancel
        // after its sends had been answered, and that cancel is what ended the inner dialog.
        if (worker.joinable())
            worker.join();
        // Everything is captured by value because the worker outlives this call. The copied
        // pointer still refers to the test's array, which lives until the final join.
        worker = std::thread([=] {
            // Each send waits until the dialogs' thread answers it, so the cancel is posted after
            // all the answers are stored.
            for (size_t at = 0; at < asked.size(); ++at)
                into[at] = SendMessage(asked[at], kAskDialog, 0, 0);
            PostMessage(cancelled, WM_COMMAND, IDCANCEL, 0);
        });
    };
    bool outerWasDisabled = false;
    HWND innerWindow = nullptr;
    inner.script = [&](CLoggedDialog& shown, LONG) {
        // The exchange stores the handle and tells whether this is the first idle time, so one
        // worker is started although the script runs repeatedly.
        if (std::exchange(innerWindow, shown.m_hWnd) == nullptr) {
            outerWasDisabled = !outer.IsWindowEnabled();
            askThenCancel({shown.m_hWnd, outer.m_hWnd}, shown.m_hWnd, answers);
        }
    };
    INT_PTR innerResult = 0;
    bool opened = false;
    outer.script = [&](CLoggedDialog& shown, LONG) {
        if (std::exchange(opened, true))
            return;
        // Blocks inside the outer dialog's idle message until the inner dialog has ended. The flag
        // above was set before this call, so later idle times do not open the inner dialog again.
        innerResult = inner.DoModal();
        askThenCancel({shown.m_hWnd}, shown.m_hWnd, answers + 2);
    };
    EXPECT_EQ(outer.DoModal(), IDCANCEL);
    worker.join();
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_TRUE(outerWasDisabled);
    EXPECT_EQ(answers[0], 21);
    EXPECT_EQ(answers[1], 11) << "the inner loop serves what is sent to the outer dialog";
    EXPECT_EQ(answers[2], 11);
    std::vector<HWND> ending;
    // EndModalLoop is noted with the dialog's live handle, so the order of these entries gives the
    // order in which the loops were ended.
    for (const DialogLogEntry& entry : DialogLog())
        if (entry.message == kEndModalLoop)
            ending.push_back(entry.window);
    ASSERT_EQ(ending.size(), 2U);
    EXPECT_EQ(ending[0], innerWindow) << "the inner dialog ends first, then the outer one";
    EXPECT_TRUE(owner.IsWindowEnabled());
}

namespace dialog_test {

constexpr UINT kOpenDialogs = WM_APP + 21;

// A framework thread whose window opens a modal dialog, and inside it another, whose first idle
// time posts WM_QUIT.
class CQuitInsideThread : public CWinThread {
public:
    // Written on the new thread and read by the test once the thread's handle is signalled, so
    // they need no lock.
    INT_PTR outerResult = 0;
    INT_PTR innerResult = 0;
    int runResult = 0;

    BOOL InitInstance() override
    {
        if (!m_opener.CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr))
            return FALSE;
        // Posted rather than sent, so that the dialogs open from within the thread's own message
        // loop and the quit has three loops to pass through.
        m_opener.PostMessage(kOpenDialogs);
        return TRUE;
    }
    int Run() override
    {
        runResult = CWinThread::Run();
        return runResult;
    }
    int ExitInstance() override
    {
        // A window can be destroyed just by the thread that created it, and this runs on that
        // thread.
        m_opener.DestroyWindow();
        return CWinThread::ExitInstance();
    }

private:
    class COpener : public CWnd {
    public:
        explicit COpener(CQuitInsideThread& thread)
            : m_thread(thread)
        {
        }

    protected:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == kOpenDialogs)
                m_thread.OpenDialogs();
            return CWnd::WindowProc(message, wParam, lParam);
        }

    private:
        CQuitInsideThread& m_thread;
    };

    void OpenDialogs()
    {
        CLoggedDialog outer(61010, &m_opener);
        // The quit is posted from the innermost loop. That loop returns -1, the outer loop must
        // then meet the quit as well and return -1, and Run finally has to return 7.
        CLoggedDialog inner(61010, &outer, [](CLoggedDialog&, LONG count) {
            if (count == 0)
                PostQuitMessage(7);
        });
        outer.script = [&](CLoggedDialog&, LONG count) {
            // Testing innerResult keeps the inner dialog from being opened a second time if the
            // idle count starts again from 0.
            if (count == 0 && innerResult == 0)
                innerResult = inner.DoModal();
        };
        outerResult = outer.DoModal();
    }

    // The opener just stores the reference while the thread object is being constructed, and uses
    // it later, when a message arrives.
    COpener m_opener{*this};
};

}  // namespace dialog_test

TEST_F(MfcDialogTest, AQuitInsideANestedModalLoopEndsBothLoopsAndTheThreadsRun)
{
    dialog_test::CQuitInsideThread thread;
    // Without this the framework deletes the thread object when the thread ends, but the object is
    // on the stack and its results and handle are still needed.
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    // The limit of ten seconds turns a loop that misses the quit into a failed test instead of a
    // hang.
    ASSERT_EQ(WaitForSingleObject(thread.m_hThread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(thread.innerResult, -1);
    EXPECT_EQ(thread.outerResult, -1);
    EXPECT_EQ(thread.runResult, 7) << "the quit reaches the thread's own loop with its code";
}

namespace dialog_test {

// An edit that notes every message that the thread's loop offers it before dispatching.
class CWatchingEdit : public CEdit {
public:
    std::vector<UINT> offered;

    BOOL PreTranslateMessage(MSG* message) override
    {
        // Pre-translation also walks up through the parents of the target window, so the handle is
        // compared to keep just messages addressed to this edit.
        if (message->hwnd == m_hWnd)
            offered.push_back(message->message);
        return CEdit::PreTranslateMessage(message);
    }
};

// Binds its first edit to a watching one.
class CWatchedDialog : public CLoggedDialog {
public:
    using CLoggedDialog::CLoggedDialog;

    CWatchingEdit edit;

protected:
    // Subclasses the existing control during the load exchange, so the object is attached before
    // input arrives. This replaces the logging override, so such a dialog notes no exchanges.
    void DoDataExchange(CDataExchange* exchange) override { DDX_Control(exchange, 7001, edit); }
};

}  // namespace dialog_test

TEST_F(MfcDialogTest, AControlsOverrideSeesItsInputInsideAModalLoopAndTabMovesOn)
{
    using namespace dialog_test;
    HWND second = nullptr;
    CWatchedDialog dialog(61010, &owner, [&](CLoggedDialog& shown, LONG) {
        // The first idle time comes before the dialog is shown: a message brings another.
        if (!shown.IsWindowVisible())
            shown.PostMessage(WM_NULL);
        // Waits until the dialog is visible, because the click is aimed at a point on the screen,
        // and then acts once: second is set on the next line.
        if (second != nullptr || !shown.IsWindowVisible())
            return;
        second = ::GetDlgItem(shown.m_hWnd, 7002);
        const HWND first = ::GetDlgItem(shown.m_hWnd, 7001);
        // Keys go to the window that has the focus as they are posted.
        ::SetFocus(first);
        Click(CentreOnScreen(first));
        Type(shown.m_hWnd, L"a");
        Tap(shown.m_hWnd, VK_TAB);
        Tap(shown.m_hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.focusAtCancel, second) << "Tab went from the first edit to the second";
    const std::vector<UINT>& offered = dialog.edit.offered;
    for (const UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_CHAR, WM_KEYUP})
        EXPECT_NE(std::ranges::find(offered, message), offered.end()) << "message " << message;
    // All three keys were addressed to the first edit when they were posted. Esc is therefore
    // offered to it as well, although Tab has moved the focus by the time it is handled.
    EXPECT_EQ(std::ranges::count(offered, WM_KEYDOWN), 3) << "the letter, Tab and Esc, posted while it had the focus";
    EXPECT_EQ(dialog.edit.m_hWnd, nullptr) << "the bound edit lets go with its window";
}

TEST_F(MfcDialogTest, WithoutAParentTheThreadsMainWindowIsDisabledWhileTheDialogRuns)
{
    TestApplication run;
    CWnd* const main = AfxGetMainWnd();
    ASSERT_NE(main, nullptr);
    // Starts as true so that the check for a disabled main window fails if the script does not
    // run.
    bool mainWasEnabled = true;
    CLoggedDialog dialog(61010, nullptr, [&](CLoggedDialog& shown, LONG count) {
        if (count == 0) {
            mainWasEnabled = main->IsWindowEnabled() != FALSE;
            shown.EndDialog(42);
        }
    });
    EXPECT_EQ(dialog.DoModal(), 42);
    EXPECT_FALSE(mainWasEnabled);
    EXPECT_TRUE(main->IsWindowEnabled());
    EXPECT_TRUE(owner.IsWindowEnabled()) << "a window that is no owner of the dialog";
}

TEST_F(MfcDialogTest, AMissingTemplateOrControlClassLeavesNothingBehind)
{
    const struct {
        UINT templateId;
        const char* missing;
    } cases[] = {{61001, "a control's class"}, {65000, "the template"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.missing);
        // Counted before the attempts, so a dialog window left over from a half-finished creation
        // would show up as a difference.
        const int windows = dialog_test::TopLevelWindows();
        CDialog modeless;
        EXPECT_FALSE(modeless.Create(each.templateId, &owner));
        EXPECT_EQ(modeless.m_hWnd, nullptr);
        CLoggedDialog modal(each.templateId, &owner);
        // A modal dialog that could not be created returns -1, and the owner must not stay
        // disabled.
        EXPECT_EQ(modal.DoModal(), -1);
        EXPECT_TRUE(owner.IsWindowEnabled());
        EXPECT_EQ(dialog_test::TopLevelWindows(), windows);
    }
    CDialog modeless;
    // Created again outside the loop so that the error code is read right after the failing call;
    // other calls in between could overwrite it.
    EXPECT_FALSE(modeless.Create(65000, &owner));
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
}

TEST_F(MfcDialogTest, ATemporaryModelessDialogIsMeasuredAndDestroyedWithoutEverPainting)
{
    const int windows = dialog_test::TopLevelWindows();
    CLoggedDialog page(61010, nullptr);
    // Create takes its own template and parent; those given to the constructor are the ones
    // DoModal uses.
    ASSERT_TRUE(page.Create(61010, &owner));
    const HWND made = page.m_hWnd;
    const std::vector<HWND> controls = DialogControls(made);
    EXPECT_EQ(controls.size(), 4U);
    CRect client;
    page.GetClientRect(client);
    // The template's size in dialog units. MapDialogRect turns them into pixels by the dialog's
    // font, a quarter of the base width and an eighth of the base height per unit: with base units
    // of 8 by 16, 180 by 52 would become 360 by 104.
    RECT units{0, 0, 180, 52};
    page.MapDialogRect(&units);
    EXPECT_EQ(client.Size(), CSize(units.right, units.bottom));
    CRect outside;
    page.GetWindowRect(outside);
    EXPECT_GT(outside.Height(), client.Height()) << "with its caption";
    EXPECT_FALSE(page.IsWindowVisible());
    page.DestroyWindow();
    PumpUntilIdle();

    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(made));
    for (const HWND control : controls)
        EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(dialog_test::TopLevelWindows(), windows);
    for (const DialogLogEntry& entry : DialogLog()) {
        // WM_SHOWWINDOW counts as painting here, since a page that is just measured must not be
        // shown even for a moment.
        const bool painting = entry.message == WM_PAINT || entry.message == WM_ERASEBKGND ||
                              entry.message == WM_NCPAINT || entry.message == WM_SHOWWINDOW;
        EXPECT_FALSE(entry.window == made && painting) << "message " << entry.message;
    }
}

namespace dialog_test {

// Paints its edits red with blue text; every other request gets the default.
class CColouredDialog : public CDialog {
public:
    CColouredDialog()
        : red(CreateSolidBrush(RGB(255, 0, 0)))
    {
    }
    // The dialog owns the brush. OnCtlColor hands it out without giving up ownership, so it must
    // live as long as the edits may be painted with it.
    ~CColouredDialog() override { DeleteObject(red); }

    const HBRUSH red;
    std::vector<UINT> asked;

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        asked.push_back(kind);
        if (kind != CTLCOLOR_EDIT || control == nullptr)
            return CDialog::OnCtlColor(dc, control, kind);
        // The text colour is set on the context that the edit then draws with, while the returned
        // brush fills its background. Both are needed for blue on red.
        dc->SetTextColor(RGB(0, 0, 255));
        return red;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

}  // namespace dialog_test

TEST_F(MfcDialogTest, TheColourRequestsReachTheDialogsMapBeforeTheDefault)
{
    dialog_test::CColouredDialog dialog;
    ASSERT_TRUE(dialog.Create(61010, &owner));
    const HWND edit = ::GetDlgItem(dialog.m_hWnd, 7002);
    ::SetWindowText(edit, L"WWW");
    dialog.ShowWindow(SW_SHOW);
    PumpUntilIdle();

    const PixelImage pixels = PixelsOf(dialog.m_hWnd);
    RECT inside;
    GetWindowRect(edit, &inside);
    CRect frame;
    dialog.GetWindowRect(frame);
    // The image starts at the corner of the whole window, caption included, so the screen position
    // of the edit is made relative to the window rectangle and not to the client area.
    OffsetRect(&inside, -frame.left, -frame.top);
    int red = 0;
    int blue = 0;
    // The margin of three pixels keeps the edit's border out of the count.
    for (int y = inside.top + 3; y < inside.bottom - 3; ++y) {
        for (int x = inside.left + 3; x < inside.right - 3; ++x) {
            const std::uint32_t pixel = pixels.At(x, y);
            red += pixel == PixelOf(RGB(255, 0, 0)) ? 1 : 0;
            // A tolerance lets smoothed letter edges count: the low byte must exceed 0xA0 and bits
            // 16 to 23 must be below 0x60. So 0x0000FF passes, and 0xFF0000 does not.
            blue += (pixel & 0xFF) > 0xA0 && ((pixel >> 16) & 0xFF) < 0x60 ? 1 : 0;
        }
    }
    // The threshold is half of the whole edit, margin included. An edit of 60 by 20 would have 54
    // by 14, or 756, counted pixels, and need more than 600 red ones.
    EXPECT_GT(red, (inside.right - inside.left) * (inside.bottom - inside.top) / 2) << "the brush is the background";
    EXPECT_GT(blue, 0) << "the text is drawn in the colour set on the context";

    // Every kind of request comes to the map; those it passes on get the default's brush.
    const HDC dc = GetDC(dialog.m_hWnd);
    for (UINT message = WM_CTLCOLOREDIT; message <= WM_CTLCOLORSTATIC; ++message) {
        dialog.asked.clear();
        const auto brush = reinterpret_cast<HBRUSH>(
            dialog.SendMessage(message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
        // The request kinds follow the order of the messages, so subtracting the first message
        // gives the kind: WM_CTLCOLOREDIT becomes 1, which is CTLCOLOR_EDIT, and WM_CTLCOLORSTATIC
        // becomes 6. One entry also shows that the handler ran exactly once.
        EXPECT_EQ(dialog.asked, std::vector<UINT>{message - WM_CTLCOLORMSGBOX}) << "message " << message;
        if (message == WM_CTLCOLOREDIT)
            EXPECT_EQ(brush, dialog.red);
        else
            EXPECT_NE(brush, nullptr);
    }
    ReleaseDC(dialog.m_hWnd, dc);
    dialog.DestroyWindow();
}

TEST(MfcModelessDialog, AModelessDialogBesideAFrameMovesWithTabThroughTheThreadsPreTranslation)
{
    // Stands outside the fixture, so the resources are registered here before the dialog is
    // created.
    RegisterResourceFixtures();
    TestApplication run;
    CDialog dialog;
    ASSERT_TRUE(dialog.Create(61010, &run.MainFrame()));
    dialog.ShowWindow(SW_SHOW);
    const HWND first = ::GetDlgItem(dialog.m_hWnd, 7001);
    const HWND second = ::GetDlgItem(dialog.m_hWnd, 7002);
    ::SetFocus(first);
    Tap(dialog.m_hWnd, VK_TAB);
    // A modeless dialog has no loop of its own. Tab moves the focus because the thread offers each
    // message for pre-translation before dispatching it.
    PumpThroughThread();
    EXPECT_EQ(GetFocus(), second);
    // Shift is pressed before Tab and released after it in the queue, so Tab is handled as a
    // backward move.
    Key(dialog.m_hWnd, {VK_SHIFT, true});
    Tap(dialog.m_hWnd, VK_TAB);
    Key(dialog.m_hWnd, {VK_SHIFT, false});
    PumpThroughThread();
    EXPECT_EQ(GetFocus(), first);
    dialog.DestroyWindow();
}

TEST_F(MfcDialogTest, ATemplateNamedByTextOfACopiedDialogClassRunsLikeThePlainOne)
{
    // Static because the resource entry below holds a pointer into this text, and the registration
    // lasts beyond this test body.
    static const std::string copiedClassTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<dialog id="61090" cx="100" cy="40" font="Tahoma" size="8" style="WS_POPUP | DS_SETFONT" class="VantorFrameworkDialogCopy">
  <control id="7401" class="VantorDialogProbe" x="5" y="5" cx="60" cy="12" style="WS_VISIBLE | WS_TABSTOP"/>
</dialog>)";
    // Registers once per process, since class names must be unique and a repeated run of the test
    // would fail at RegisterClassEx.
    static const bool registered = [] {
        WNDCLASSEX description;
        if (!GetClassInfoEx(nullptr, kDialogClassName, &description))
            return false;
        // Everything but the name is kept from the dialog class, so the copy has the same window
        // procedure and differs for the framework just by its name.
        description.lpszClassName = L"VantorFrameworkDialogCopy";
        const ProgramResource resource{L"#5", L"VantorCopiedClassDialog",
            reinterpret_cast<const BYTE*>(copiedClassTemplate.data()), static_cast<DWORD>(copiedClassTemplate.size())};
        return RegisterClassEx(&description) != 0 && RegisterProgramResources(std::span(&resource, 1));
    }();
    ASSERT_TRUE(registered);
    std::wstring className;
    CLoggedDialog dialog(L"VantorCopiedClassDialog", &owner, [&](CLoggedDialog& shown, LONG count) {
        // The expected name has 25 characters, so it fits with its terminator and is not cut
        // short.
        wchar_t name[32] = {};
        GetClassNameW(shown.m_hWnd, name, 32);
        className = name;
        if (count == 0)
            shown.EndDialog(5);
    });
    EXPECT_EQ(dialog.DoModal(), 5);
    EXPECT_EQ(className, L"VantorFrameworkDialogCopy");
    EXPECT_TRUE(dialog.attachedAtInit);
}

TEST_F(MfcDialogTest, AModalLoopEndsWhenItsWindowIsDestroyedAndNeverTakesAnotherDialogsWindow)
{
    // The window goes away in the middle of its own WM_KICKIDLE, with neither EndDialog nor a key.
    // The loop has to notice this and return -1. The object itself is on the stack, so the rest of
    // its message handling still has a valid this.
    CLoggedDialog destroyed(61010, &owner, [](CLoggedDialog& shown, LONG) { shown.DestroyWindow(); });
    EXPECT_EQ(destroyed.DoModal(), -1);
    EXPECT_TRUE(owner.IsWindowEnabled());

    CLoggedDialog modeless(61010, &owner);
    ASSERT_TRUE(modeless.Create(61010, &owner));
    const HWND kept = modeless.m_hWnd;
    // The object already has a window, so DoModal must fail before touching anything: the modeless
    // window stays attached and the owner stays enabled.
    EXPECT_EQ(modeless.DoModal(), -1) << "one window per object";
    EXPECT_EQ(modeless.m_hWnd, kept);
    EXPECT_TRUE(IsWindow(kept));
    EXPECT_TRUE(owner.IsWindowEnabled());
    modeless.DestroyWindow();
}

TEST_F(MfcDialogTest, TheFocusAndDefaultButtonHelpersGoThroughTheDialogManager)
{
    CDialog dialog(61010, &owner);
    ASSERT_TRUE(dialog.Create(61010, &owner));
    dialog.ShowWindow(SW_SHOW);
    // GetDlgItem may return a temporary wrapper, which the framework discards at idle time; it is
    // used here without running a message loop in between.
    CWnd* const second = dialog.GetDlgItem(7002);
    ::SetWindowText(second->m_hWnd, L"typed");
    dialog.GotoDlgCtrl(second);
    EXPECT_EQ(GetFocus(), second->m_hWnd);
    // Both start at 9, a value that cannot be right for a text of five letters, so the checks fail
    // if EM_GETSEL writes nothing.
    DWORD from = 9;
    DWORD to = 9;
    second->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0U);
    EXPECT_EQ(to, 5U) << "an edit that the focus moves to has its whole text selected";
    dialog.NextDlgCtrl();
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog.m_hWnd, IDOK));
    // The first step goes back from the OK button to the second edit, the next one to the first
    // edit.
    dialog.PrevDlgCtrl();
    dialog.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dialog.m_hWnd, 7001));

    EXPECT_EQ(dialog.GetDefID(), 0U);
    dialog.SetDefID(IDCANCEL);
    // The answer packs the id in the low word and the marker DC_HASDEFID in the high word: with
    // IDCANCEL as 2 and the marker 0x534B it is 0x534B0002. The plain 0 before means that no
    // default button is recorded.
    EXPECT_EQ(dialog.GetDefID(), MAKELONG(IDCANCEL, DC_HASDEFID));
    dialog.DestroyWindow();
}
