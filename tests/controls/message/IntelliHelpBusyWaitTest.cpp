/*
 * Runs waits with the busy window on a manual clock, so that seconds of waiting take no real time.
 * SlicedWaitable plays the thing waited for: its MsgWait moves the clock, calls the test's atSlice
 * step and then reports input, a timeout or a failure. Through that step a test acts in the middle
 * of WaitWithBusyWindow, which blocks the test body until the wait ends: it looks at the window,
 * clicks a link, posts a message or changes the status. The last two tests need no wait; they
 * check the markup of the busy message and the restart of the program.
 */
#include "controls/message/IntelliHelpBusyWait.h"

#include "controls/message/IntelliHelpParams.h"
#include "controls/message/IntelliHelpSection.h"
#include "document/VantorDoc.h"
#include "document/VantorFrameMessages.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Wait.h"
#include "tests/controls/message/TestIntelliHelpDlg.h"
#include "tests/document/TestTimetableFiles.h"
#include "vocabulary/PhraseLookup.h"

#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

using test::IntelliHelpDlgFixture;

// Each slice of the wait passes 50 ms on the test's clock and runs the test's step at the time
// reached; the thing waited for completes at its time, or never.
class SlicedWaitable final : public CWaitable {
public:
    explicit SlicedWaitable(ManualClock& clock)
        : m_clock(clock)
    {
    }

    bool IsValid() override { return valid; }
    DWORD MsgWait(DWORD milliseconds, DWORD wakeMask) override
    {
        // The clock moves before the step runs, so the step already sees the time at which the
        // slice ends.
        m_clock.Advance(milliseconds);
        elapsed += milliseconds;
        if (atSlice)
            atSlice(elapsed);
        // Looked at after the step, so a step that sets fails makes the same slice fail.
        if (fails)
            return WAIT_FAILED;
        // Of no objects, input is the first wake.
        const DWORD woke = MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, wakeMask);
        // With a timeout of 0 the call only looks at the queue. Input is reported as WAIT_OBJECT_0
        // + 1, as if one object stood before it in the list. Completion is never reported here; it
        // shows only through IsPending.
        return woke == WAIT_OBJECT_0 ? WAIT_OBJECT_0 + 1 : WAIT_TIMEOUT;
    }
    // Reaching the time or setting the flag is enough. With completesAt 700 the wait is pending at
    // 650 and done at 700; with INFINITE only the flag completes it. A worker thread may set the
    // flag, so it is atomic.
    bool IsPending() override { return elapsed < completesAt && !completed; }

    std::function<void(DWORD elapsed)> atSlice;
    DWORD completesAt = INFINITE;
    std::atomic<bool> completed = false;
    bool valid = true;
    bool fails = false;
    DWORD elapsed = 0;

private:
    ManualClock& m_clock;
};

class IntelliHelpBusyWaitTest : public IntelliHelpDlgFixture {
protected:
    void SetUp() override
    {
        IntelliHelpDlgFixture::SetUp();
        InstallIntelliHelpBusyWait();
    }
    void TearDown() override
    {
        // The busy wait is set on the class and not on m_waitable, so it would stay for later
        // tests. It is removed before the base fixture goes.
        CWaitable::SetBusyWait(nullptr);
        IntelliHelpDlgFixture::TearDown();
    }

    // Waits on m_waitable without a slot for the window and with m_status as the source of the
    // holder's name. The default limit of -1 means no time limit.
    int Wait(bool showCancel = false, int timeLimit = -1)
    {
        return m_waitable.WaitWithBusyWindow(L"Saving the timetable.", nullptr, nullptr, &m_status, timeLimit,
            showCancel);
    }
    // The body of the window's first section, or "(none)" without a window.
    static CString ShownBody()
    {
        const CIntelliHelpDlg* dialog = VisibleMessageWindow();
        if (dialog == nullptr)
            return L"(none)";
        // The cast gives null when the first section is not a text one. The result is then empty,
        // which a test can tell from "(none)".
        const auto* section = dynamic_cast<const CIntelliHelpView::CTextSection*>(dialog->GetView()->GetSections().GetHead());
        return section != nullptr ? section->GetBody() : CString();
    }
    // False both when no window is shown and when the window has no such link.
    static bool ShownLink(int number)
    {
        const CIntelliHelpDlg* dialog = VisibleMessageWindow();
        return dialog != nullptr && dialog->GetView()->FindLink(number) != nullptr;
    }

    SlicedWaitable m_waitable{m_clock};
    CLockable<CString> m_status;
};

TEST_F(IntelliHelpBusyWaitTest, AWaitShowsTheWindowAfterHalfASecondAndDisablesTheMainWindowMeanwhile)
{
    const struct {
        DWORD completesAt;
        DWORD shownAt;  // 0: never
    } cases[] = {{300, 0}, {700, 550}};
    // A wait of 300 ms ends before the window is due, so firstShown stays 0. In the wait of 700 ms
    // the step at 500 runs inside the slice, before the waiting code can react to that time; the
    // window is therefore first seen one slice later, at 550.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.completesAt);
        SlicedWaitable waitable(m_clock);
        waitable.completesAt = c.completesAt;
        DWORD firstShown = 0;
        bool mainEnabled = true;
        CString title;
        waitable.atSlice = [&](DWORD elapsed) {
            CIntelliHelpDlg* dialog = VisibleMessageWindow();
            // Only the first slice with a window is recorded. The title and the state of the main
            // window are read then, while the wait is still going on.
            if (dialog == nullptr || firstShown != 0)
                return;
            firstShown = elapsed;
            dialog->GetWindowText(title);
            mainEnabled = m_host->IsWindowEnabled();
        };
        EXPECT_EQ(waitable.WaitWithBusyWindow(L"Saving.", nullptr, nullptr, nullptr, -1, false), CWaitable::kDone);
        EXPECT_EQ(firstShown, c.shownAt);
        if (c.shownAt != 0) {
            EXPECT_EQ(title, GetPhrase(3421));
            EXPECT_FALSE(mainEnabled);
        }
        // Checked before any pumping: the main window has to be usable as soon as the wait
        // returns, while the busy window may need the queue drained before it is gone.
        EXPECT_TRUE(m_host->IsWindowEnabled());
        PumpUntilIdle();
        EXPECT_EQ(VisibleMessageWindow(), nullptr) << "the window goes with the wait";
    }
}

// The user works in the newest modal dialog, when one is open: that is what waits with the thread.
TEST_F(IntelliHelpBusyWaitTest, TheNewestModalDialogIsDisabledInsteadOfTheMainWindow)
{
    test::TestMainFrame frame;
    frame.CreateEx(0, nullptr, L"Main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
    m_thread.SetMainWnd(frame.m_hWnd);
    CIntelliHelpDlg& modal = Open(kOneLink);
    frame.head = &modal;
    m_waitable.completesAt = 700;
    // Both start as the opposite of what is expected, so the test also fails if the step at 600 ms
    // never runs.
    bool modalEnabled = true;
    bool frameEnabled = false;
    m_waitable.atSlice = [&](DWORD elapsed) {
        if (elapsed == 600) {
            modalEnabled = modal.IsWindowEnabled();
            frameEnabled = frame.IsWindowEnabled();
        }
    };
    EXPECT_EQ(Wait(), CWaitable::kDone);
    EXPECT_FALSE(modalEnabled);
    EXPECT_TRUE(frameEnabled);
    EXPECT_TRUE(modal.IsWindowEnabled());
    // The frame lets go of the dialog and the thread gets another main window before the frame is
    // destroyed, so neither is left pointing at something that is gone.
    frame.head = nullptr;
    m_thread.SetMainWnd(m_host->m_hWnd);
    frame.DestroyWindow();
}

TEST_F(IntelliHelpBusyWaitTest, TheWindowFollowsTheStatusLocksHolder)
{
    m_waitable.completesAt = 1000;
    CString before;
    CString after;
    m_waitable.atSlice = [&](DWORD elapsed) {
        // The body is read before the holder is set and again at 700. The waiting code runs after
        // the slices at 600 and 650 in between, which gives it time to take up the new name.
        if (elapsed == 600) {
            before = ShownBody();
            // Held only to the end of this block, so the lock is free again when the step returns
            // to the waiting code, which reads the same status.
            CUtilThreadSafeLock lock(m_status);
            static_cast<CString&>(m_status) = L"Bob";
        }
        if (elapsed == 700)
            after = ShownBody();
    };
    EXPECT_EQ(Wait(), CWaitable::kDone);
    EXPECT_EQ(before, L"Saving the timetable.");
    EXPECT_EQ(after, L"Saving the timetable.\n\n" + GetPhrase(5454) + L" " + GetPhrase(3827) + L": Bob.");
}

TEST_F(IntelliHelpBusyWaitTest, OnlyAnEndlessWaitWithoutCancelOffersTheRestartAfter15Seconds)
{
    const struct {
        const char* name;
        bool showCancel;
        int timeLimit;
        int result;
        bool offered;
    } cases[] = {
        {"endless", false, -1, CWaitable::kDone, true},
        {"with Cancel", true, -1, CWaitable::kDone, false},
        {"limited to 2000 ms", false, 2000, CWaitable::kTimedOut, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlicedWaitable waitable(m_clock);
        // Later than the look at 15100, so the waits without a time limit get past 15 seconds and
        // still end by themselves.
        waitable.completesAt = 15200;
        bool offeredEarly = false;
        bool offered = false;
        DWORD ended = 0;
        waitable.atSlice = [&](DWORD elapsed) {
            ended = elapsed;
            // 14950 is the last slice before 15 seconds, and 15100 is two slices after them, when
            // the offer must be up. The limited wait ends at 2000 and reaches neither, so both
            // flags stay false.
            if (elapsed == 14950)
                offeredEarly = ShownLink(CIntelliHelpBusyWait::kRestartAnswer);
            if (elapsed == 15100)
                offered = ShownLink(CIntelliHelpBusyWait::kRestartAnswer);
        };
        EXPECT_EQ(waitable.WaitWithBusyWindow(L"Saving.", nullptr, nullptr, nullptr, c.timeLimit, c.showCancel),
            c.result);
        EXPECT_FALSE(offeredEarly);
        EXPECT_EQ(offered, c.offered);
        // The wait may not run past its limit: 2000 ms are exactly 40 slices of 50 ms, and the
        // last step must see 2000.
        if (c.timeLimit > 0) {
            EXPECT_EQ(ended, static_cast<DWORD>(c.timeLimit));
        }
    }
}

TEST_F(IntelliHelpBusyWaitTest, AWaitThatFailsOrHasNothingLeftToWaitForIsNoSuccess)
{
    const struct {
        const char* name;
        bool fails;
        bool goesInvalid;
    } cases[] = {{"the wait fails", true, false}, {"nothing left to wait for", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SlicedWaitable waitable(m_clock);
        waitable.atSlice = [&](DWORD elapsed) {
            // The trouble starts only at 600 ms, when the window is up and the main window
            // disabled, so the check below shows that this way out enables it again too.
            if (elapsed == 600) {
                waitable.fails = c.fails;
                waitable.valid = !c.goesInvalid;
            }
        };
        EXPECT_EQ(waitable.WaitWithBusyWindow(L"Saving.", nullptr, nullptr, nullptr, -1, false), CWaitable::kInvalid);
        EXPECT_TRUE(m_host->IsWindowEnabled());
    }
}

TEST_F(IntelliHelpBusyWaitTest, CancelAnswers128)
{
    m_waitable.atSlice = [&](DWORD elapsed) {
        if (elapsed == 600) {
            // The messages of the new window are handled before its link is located and clicked.
            PumpUntilIdle();
            Click(LinkCentre(*VisibleMessageWindow(), CIntelliHelpBusyWait::kCancelAnswer));
        }
    };
    EXPECT_EQ(Wait(true), CWaitable::kAborted);
    // completesAt is left at INFINITE, so nothing but the click can complete this wait, and the
    // bound shows that it took effect within a few slices of 600 ms.
    EXPECT_LT(m_waitable.elapsed, 1000u);
    EXPECT_TRUE(m_host->IsWindowEnabled());
}

TEST_F(IntelliHelpBusyWaitTest, TheFramesTwoMessagesEndTheWaitAndStayQueuedForIt)
{
    for (const UINT frameMessage : {WM_APP_SHARING_CONNECTION_LOST, WM_APP_REMOTE_CHANGE_APPLIED}) {
        SCOPED_TRACE(frameMessage);
        SlicedWaitable waitable(m_clock);
        waitable.atSlice = [&](DWORD elapsed) {
            if (elapsed == 600)
                m_host->PostMessage(frameMessage);
        };
        EXPECT_EQ(waitable.WaitWithBusyWindow(L"Saving.", nullptr, nullptr, nullptr, -1, false), CWaitable::kAborted);
        EXPECT_LT(waitable.elapsed, 1000u);
        MSG message;
        // PM_REMOVE shows that the message is still queued and also takes it out; left there, it
        // would end the wait of the next case at once.
        EXPECT_TRUE(::PeekMessage(&message, m_host->m_hWnd, frameMessage, frameMessage, PM_REMOVE));
    }
}

// A window given in the slot is shown instead of a new one, takes the choice, and is handed back
// while it is still open.
TEST_F(IntelliHelpBusyWaitTest, AWindowOfTheSlotIsReusedAndHandedBackUnlessItsLinkClosedIt)
{
    const struct {
        const char* name;
        bool cancel;
        int result;
        bool handedBack;
    } cases[] = {{"completed", false, CWaitable::kDone, true}, {"cancelled", true, CWaitable::kAborted, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CIntelliHelpParams params;
        // Built with Cancel, the third argument, so that the window already has the link which the
        // second case clicks.
        CIntelliHelpDlg* const given = ShowIntelliHelpModeless(
            CIntelliHelpBusyWait::FormatBusyMessage(L"Sending.", L"", true, false), CDataStringID(L"Sending"), &params,
            false);
        ASSERT_NE(given, nullptr);
        // Kept apart from the object, because a cancelled wait is expected to destroy the window,
        // and given must not be followed after that.
        const HWND givenWindow = given->m_hWnd;
        m_modeless.push_back(givenWindow);
        PumpUntilIdle();
        SlicedWaitable waitable(m_clock);
        waitable.completesAt = 800;
        bool anotherShown = false;
        waitable.atSlice = [&](DWORD elapsed) {
            if (elapsed != 600)
                return;
            anotherShown = VisibleMessageWindow() != given;
            if (c.cancel)
                Click(LinkCentre(*given, CIntelliHelpBusyWait::kCancelAnswer));
        };
        // A copy, as the wait may write null into the slot. given keeps the old address, which is
        // only compared below.
        CIntelliHelpDlg* slot = given;
        EXPECT_EQ(waitable.WaitWithBusyWindow(L"Sending.", nullptr, &slot, nullptr, -1, true), c.result);
        PumpUntilIdle();
        EXPECT_FALSE(anotherShown);
        EXPECT_EQ(slot, c.handedBack ? given : nullptr);
        EXPECT_EQ(::IsWindow(givenWindow) != FALSE, c.handedBack);
    }
}

TEST_F(IntelliHelpBusyWaitTest, AWorkersSendIsServedWhileTheWindowShows)
{
    constexpr UINT kWorkerCall = WM_APP + 60;
    bool served = false;
    ScriptedWindow receiver{[&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kWorkerCall)
            return std::nullopt;
        served = VisibleMessageWindow() != nullptr;
        return 7;
    }};
    const HWND window = receiver.Create();
    std::thread worker;
    // SendMessage to a window of another thread blocks until that thread handles it. The worker
    // sets completed only after the reply 7, and nothing else completes this wait, so the wait can
    // end only if it serves sent messages while it runs.
    m_waitable.atSlice = [&](DWORD elapsed) {
        if (elapsed == 600) {
            worker = std::thread([&] {
                if (::SendMessage(window, kWorkerCall, 0, 0) == 7)
                    m_waitable.completed = true;
            });
        }
    };
    EXPECT_EQ(Wait(), CWaitable::kDone);
    // The thread is started only if the step at 600 ms was reached, and join on a thread that was
    // never started throws.
    if (worker.joinable())
        worker.join();
    EXPECT_TRUE(served);
    ::DestroyWindow(window);
}

TEST_F(IntelliHelpBusyWaitTest, TheMarkupHoldsTheMessageTheHolderAndOneOfCancelOrTheRestartOffer)
{
    const auto key = [](UINT phrase) { return GetPhraseImage(phrase, 2).GetKeyText(); };
    const CString status = L"|{[" + key(5244) + L"]}+{}+{";
    const CString other = GetPhrase(5454);
    // The holder's name appears only if it differs from the user's: for the user Ann, Bob adds the
    // phrase with ": Bob." and Ann adds the phrase alone. The blank line before the phrase is
    // there only after a message. With both flags set Cancel wins, and the markup holds no trace
    // of the restart.
    const struct {
        const char* name;
        const wchar_t* message;
        const wchar_t* holder;
        const wchar_t* userName;
        bool cancel;
        bool restart;
        CString markup;
    } cases[] = {
        {"the message alone", L"Wait.", L"", L"", false, false, status + L"Wait.}"},
        {"a holder that is another user", L"Wait.", L"Bob", L"Ann", false, false,
            status + L"Wait.\n\n" + other + L" " + GetPhrase(3827) + L": Bob.}"},
        {"a holder that is the user", L"Wait.", L"Ann", L"Ann", false, false, status + L"Wait.\n\n" + other + L"}"},
        {"a holder without a message", L"", L"Bob", L"Bob", false, false, status + other + L"}"},
        {"Cancel before the restart", L"Wait.", L"", L"", true, true,
            status + L"Wait.}@{}+{[" + key(2) + L"] " + GetPhrase(2) + L"}+{2}"},
        {"the restart", L"Wait.", L"", L"", false, true,
            status + L"Wait.}|{}+{}+{" + GetPhrase(6430) + L"}@{}+{[" + key(6083) + L"]>" + GetPhrase(6083)
                + L"}+{6083}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // FormatBusyMessage has no parameter for the user; the name it compares the holder with is
        // taken from the thread object.
        m_thread.Thread().m_userName = c.userName;
        EXPECT_EQ(CIntelliHelpBusyWait::FormatBusyMessage(c.message, c.holder, c.cancel, c.restart), c.markup);
    }
}

// What the death test's child finds when the program would start again.
CVantorDoc* g_document = nullptr;

// Stands in for starting the program. It is a plain function without captures, so it reaches the
// document through g_document, and it writes to stderr because EXPECT_EXIT matches its pattern
// against that stream.
void ReportRestart()
{
    std::fprintf(stderr, "restarted: locking suspended %d, modified %d\n", g_bLockingSuspended ? 1 : 0,
        g_document->IsModified(CVantorDoc::kPartOptions) != 0 ? 1 : 0);
}

TEST_F(IntelliHelpBusyWaitTest, TheRestartSavesTheDocumentsWhenAskedStartsTheProgramAndExitsWith241)
{
    // In this style each child is a new run of the test program that goes through this test up to
    // its own EXPECT_EXIT, so it has a fixture of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Runs only in the child, which RestartAfterHang is expected to end. So the pointers to the
    // local document are never reset, and the parent's fixture does not get them.
    const auto restart = [this](bool saveFirst, RestartProgramFunction program) {
        CVantorDoc document(test::TimetableDesc(L"", L""), nullptr);
        document.SetModified(CVantorDoc::kPartOptions, 1);
        g_document = &document;
        m_thread.Thread().SetDocument(&document);
        SetRestartProgram(program);
        RestartAfterHang(saveFirst);
    };
    EXPECT_EXIT(restart(false, &ReportRestart), testing::ExitedWithCode(241), "restarted: locking suspended 0, modified 1");
    // The two runs print opposite pairs: without saving the document is still modified and locking
    // goes on; with saving the mark is cleared and locking is already suspended when the program
    // is started.
    EXPECT_EXIT(restart(true, &ReportRestart), testing::ExitedWithCode(241), "restarted: locking suspended 1, modified 0");
    // Without the shell's start nothing starts, and the process still ends.
    EXPECT_EXIT(restart(true, nullptr), testing::ExitedWithCode(241), "");
}

}  // namespace
