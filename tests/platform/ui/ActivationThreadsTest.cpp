/*
 * Passes activation back and forth between two UI threads of one process and checks what each is
 * told: the test's own thread with the window `mine`, and a second UiThread with the window
 * `theirs`. Both windows' scripts write into one locked record list, which a test then filters by
 * window to compare messages, their order and the thread that received them. A change meant for
 * another thread is only queued to it, so tests drain this thread by hand and poll for the other
 * with Eventually. SetUp clears the list once both windows exist, so each test starts with `mine`
 * active and nothing recorded.
 */
#include "platform/ui/input/Activation.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

// Posted to a window so that the window's own thread, and not the poster, calls
// SetForegroundWindow for the other window.
constexpr UINT kActivateOther = WM_APP + 1;

struct ActivationRecord {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD thread;

    // Compares the receiving thread too, so a right message that arrives on the wrong thread fails
    // the comparison.
    bool operator==(const ActivationRecord&) const = default;
};

// The activation messages of windows of several threads, in the order they came.
class ActivationRecords {
public:
    // Takes the address of the other window's handle, since the scripts are built before either
    // window exists; the handle is read when kActivateOther arrives. A window that can get that
    // message needs a pointer, and the pointer must outlive the script.
    ScriptedWindow::Handler Handler(HWND* other = nullptr)
    {
        return [this, other](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == kActivateOther) {
                // Runs without m_lock held: the change of foreground can call this same handler
                // again on this thread before it returns, and std::mutex can't be locked twice by
                // one thread.
                SetForegroundWindow(*other);
                return 0;
            }
            if (message == WM_ACTIVATEAPP || message == WM_NCACTIVATE || message == WM_ACTIVATE) {
                const std::lock_guard lock(m_lock);
                // WM_ACTIVATE carries the state in the low word of wParam and a minimised flag in
                // the high word. Only the low word is kept, so records compare directly with
                // WA_INACTIVE or WA_ACTIVE.
                m_records.push_back(ActivationRecord{
                    window, message, message == WM_ACTIVATE ? LOWORD(wParam) : wParam, lParam, GetCurrentThreadId()});
            }
            return std::nullopt;
        };
    }

    // Returns a copy made under the lock, so the caller can compare it while the other thread goes
    // on recording.
    std::vector<ActivationRecord> Of(HWND window)
    {
        const std::lock_guard lock(m_lock);
        std::vector<ActivationRecord> found;
        for (const ActivationRecord& each : m_records) {
            if (each.window == window)
                found.push_back(each);
        }
        return found;
    }

    void Clear()
    {
        const std::lock_guard lock(m_lock);
        m_records.clear();
    }

private:
    std::mutex m_lock;
    std::vector<ActivationRecord> m_records;
};

// A window of this thread, active, and one of a second UI thread, hidden.
class ActivationThreadsTest : public testing::Test {
protected:
    void SetUp() override
    {
        mine = mineScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
        SetForegroundWindow(mine);
        // A window belongs to the thread that creates it, so `theirs` has to be made on the other
        // thread. Without WS_VISIBLE it leaves the activation with `mine`.
        other.Run([&] { theirs = theirsScript.Create(nullptr, WS_POPUP, RECT{0, 0, 50, 50}); });
        // Drained before the clearing, so that messages still queued from the set-up don't turn up
        // in a test's records.
        DrainMessages();
        records.Clear();
    }

    void TearDown() override
    {
        // DestroyWindow works only on the thread that created the window, so each window goes on
        // its own thread.
        other.Run([&] { DestroyWindow(theirs); });
        DestroyWindow(mine);
        DrainMessages();
    }

    // GetActiveWindow answers for the calling thread's queue alone, so the question must be asked
    // on the other thread.
    HWND OtherActive()
    {
        HWND active = nullptr;
        other.Run([&] { active = GetActiveWindow(); });
        return active;
    }

    // The records and both handles are declared before the scripts, whose handlers hold their
    // addresses. Destruction runs in reverse, so the thread goes first and the records last.
    ActivationRecords records;
    HWND mine = nullptr;
    HWND theirs = nullptr;
    ScriptedWindow mineScript{records.Handler(&theirs)};
    ScriptedWindow theirsScript{records.Handler(&mine)};
    UiThread other;
};

TEST_F(ActivationThreadsTest, EachThreadIsToldOnItsOwnWithTheOtherThreadsId)
{
    const DWORD me = GetCurrentThreadId();
    ASSERT_TRUE(SetForegroundWindow(theirs));
    // A loss ends with WM_ACTIVATEAPP and a gain begins with it. Its lParam names the thread on
    // the other side of the change: the gaining thread for the loser, the losing thread for the
    // gainer.
    EXPECT_EQ(records.Of(mine), (std::vector<ActivationRecord>{{mine, WM_NCACTIVATE, FALSE, 0, me},
                                    {mine, WM_ACTIVATE, WA_INACTIVE, 0, me}, {mine, WM_ACTIVATEAPP, FALSE, LPARAM(other.Id()), me}}))
        << "this thread's window is deactivated at once";
    EXPECT_EQ(GetActiveWindow(), nullptr);
    ASSERT_TRUE(Eventually([&] { return records.Of(theirs).size() == 3; }));
    EXPECT_EQ(records.Of(theirs), (std::vector<ActivationRecord>{{theirs, WM_ACTIVATEAPP, TRUE, LPARAM(me), other.Id()},
                                      {theirs, WM_NCACTIVATE, TRUE, 0, other.Id()},
                                      {theirs, WM_ACTIVATE, WA_ACTIVE, 0, other.Id()}}))
        << "the other thread's window is activated on its thread";
    EXPECT_EQ(OtherActive(), theirs);
    EXPECT_EQ(GetForegroundWindow(), theirs);

    records.Clear();
    // The same change the other way round: now the other thread makes the call and loses its
    // activation at once, while this thread's share waits in its queue.
    other.Run([&] { SetActiveWindow(mine); });
    EXPECT_EQ(OtherActive(), nullptr);
    EXPECT_EQ(records.Of(theirs).back(), (ActivationRecord{theirs, WM_ACTIVATEAPP, FALSE, LPARAM(me), other.Id()}));
    EXPECT_TRUE(records.Of(mine).empty()) << "nothing until this thread takes its queue";
    DrainMessages();
    EXPECT_EQ(records.Of(mine), (std::vector<ActivationRecord>{{mine, WM_ACTIVATEAPP, TRUE, LPARAM(other.Id()), me},
                                    {mine, WM_NCACTIVATE, TRUE, 0, me}, {mine, WM_ACTIVATE, WA_ACTIVE, 0, me}}));
    EXPECT_EQ(GetActiveWindow(), mine);
    EXPECT_EQ(GetForegroundWindow(), mine);
}

TEST_F(ActivationThreadsTest, AnotherProgramTakingTheForegroundDeactivatesTheThreadThatHadIt)
{
    SetForegroundWindow(theirs);
    ASSERT_TRUE(Eventually([&] { return OtherActive() == theirs; }));
    records.Clear();
    // No thread of this process gains the foreground here, so the WM_ACTIVATEAPP below carries 0
    // instead of a thread id.
    ForegroundLeftProcess();
    ASSERT_TRUE(Eventually([&] { return records.Of(theirs).size() == 3; }));
    EXPECT_EQ(records.Of(theirs), (std::vector<ActivationRecord>{{theirs, WM_NCACTIVATE, FALSE, 0, other.Id()},
                                      {theirs, WM_ACTIVATE, WA_INACTIVE, 0, other.Id()},
                                      {theirs, WM_ACTIVATEAPP, FALSE, 0, other.Id()}}));
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(OtherActive(), nullptr);

    SetActiveWindow(mine);
    // The first record is the one to check, because `mine` had lost its activation before the
    // clearing and a gain starts with WM_ACTIVATEAPP.
    EXPECT_EQ(records.Of(mine).front(), (ActivationRecord{mine, WM_ACTIVATEAPP, TRUE, 0, GetCurrentThreadId()}))
        << "back from another program";
}

// A modal loop looks before it takes: a look that reported the queued change as a message would
// leave the take waiting for one that never comes.
TEST_F(ActivationThreadsTest, ALookCarriesOutTheDeactivationQueuedToTheThreadAndReportsNoMessage)
{
    // Called on the other thread, so that the deactivation of `mine` is queued to this thread and
    // is still pending when the look below is made.
    other.Run([] { ForegroundLeftProcess(); });
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(records.Of(mine).back(), (ActivationRecord{mine, WM_ACTIVATEAPP, FALSE, 0, GetCurrentThreadId()}));
}

TEST_F(ActivationThreadsTest, SwitchingToAnotherThreadsMinimisedWindowRestoresAndActivatesItThere)
{
    // Minimises without activating, so the activation seen below can come only from the switch.
    other.Run([&] { ShowWindow(theirs, SW_SHOWMINNOACTIVE); });
    SwitchToThisWindow(theirs, TRUE);
    ASSERT_TRUE(Eventually([&] { return OtherActive() == theirs; }));
    EXPECT_FALSE(IsIconic(theirs));
    EXPECT_TRUE(IsWindowVisible(theirs));
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(ActivationThreadsTest, ThreadsActivatingEachOthersWindowsAtOnceNeitherWaitNorLoseTrack)
{
    other.Run([&] { ShowWindow(theirs, SW_SHOWNA); });
    // Each round this thread gives the foreground to `theirs`, while the posted message makes the
    // other thread give it back to `mine`. The two requests can cross at any point, which is what
    // the loop is after.
    for (int round = 0; round < 1000; ++round) {
        SetForegroundWindow(theirs);
        PostMessage(theirs, kActivateOther, 0, 0);
        DrainMessages();
    }
    // Settled: each thread has taken what was queued to it.
    ASSERT_TRUE(Eventually([&] {
        other.Run([] { DrainMessages(); });
        DrainMessages();
        // If the other thread has an active window, the foreground must be `theirs`; otherwise it
        // must be this thread's active window. Two nulls would pass here, and the check after the
        // loop then catches them.
        return GetForegroundWindow() == (OtherActive() ? theirs : GetActiveWindow());
    }));
    EXPECT_NE(GetActiveWindow() != nullptr, OtherActive() != nullptr) << "one thread is active, not both";
    for (const HWND window : {mine, theirs}) {
        // This thread starts with the foreground.
        BOOL expected = window == mine ? FALSE : TRUE;
        for (const ActivationRecord& each : records.Of(window)) {
            if (each.message != WM_ACTIVATEAPP)
                continue;
            // Nothing was cleared during the rounds, so this covers the whole history: `mine` must
            // read FALSE, TRUE, FALSE and so on, `theirs` TRUE, FALSE, TRUE. Two equal values in a
            // row would mean a change lost or told twice.
            ASSERT_EQ(each.wParam, WPARAM(expected)) << "gains and losses alternate";
            expected = !expected;
        }
    }
}

}  // namespace
