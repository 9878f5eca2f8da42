/*
 * Checks how sent messages cross threads: who runs the procedure, what the sender gets back, and
 * what happens when the receiving thread is busy, waiting or gone. An Answerer window turns kAsk
 * into wParam + 1 and notes the serving thread, so a test can tell an answer from a refusal and
 * see where it ran. Most receivers live on helper threads whose wait is chosen by the test. A send
 * is answered only when that wait lets sent messages in, so the order of blocking, sending and
 * releasing decides each outcome.
 */
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/win/KernelTestSupport.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

constexpr UINT kAsk = WM_APP + 20;
constexpr UINT kAskBack = WM_APP + 21;

// Answers kAsk with wParam + 1, noting the thread that served it.
class Answerer {
public:
    // The script's lambda captures this, so an Answerer has to stay at one address for as long as
    // its window can receive messages.
    Answerer()
        : m_script([this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (message != kAsk)
                return std::nullopt;
            // Stored before the answer is returned, so a sender that has its answer also finds the
            // thread id. Zero means that kAsk was never served.
            servedOn = GetCurrentThreadId();
            return static_cast<LRESULT>(wParam + 1);
        })
    {
    }

    HWND Create() { return m_script.Create(); }

    std::atomic<DWORD> servedOn = 0;

private:
    ScriptedWindow m_script;
};

}  // namespace

TEST(SendMessage, AWindowOfTheCallingThreadRunsAtOnce)
{
    Answerer answerer;
    const HWND window = answerer.Create();
    EXPECT_EQ(SendMessage(window, kAsk, 41, 0), 42);
    DWORD_PTR result = 0;
    EXPECT_TRUE(SendMessageTimeout(window, kAsk, 9, 0, SMTO_NORMAL, 0, &result)) << "no wait, so no time-out";
    EXPECT_EQ(result, 10u);
    EXPECT_EQ(answerer.servedOn, GetCurrentThreadId());
    DestroyWindow(window);
}

// Each wait differs in how it ends: the first needs a WM_QUIT in the queue, the other two need the
// done handle. None of them dispatches anything itself, so the worker's kAsk has to be served
// inside the waiting call.
TEST(SendMessage, AWorkerIsServedWhileTheWindowsThreadWaitsPumping)
{
    const struct {
        const char* wait;
        std::function<void(HANDLE done)> pump;
    } waits[] = {
        {"GetMessage", [](HANDLE) {
             MSG message;
             // The filter admits WM_QUIT alone, so the call keeps waiting until the quit is posted
             // at the end of the turn, yet sent messages are still served meanwhile.
             GetMessage(&message, nullptr, WM_QUIT, WM_QUIT);
         }},
        {"MsgWaitForMultipleObjects", [](HANDLE done) {
             // A sent message can end the wait with a value other than WAIT_OBJECT_0, so the loop
             // goes back to waiting until done itself is signalled.
             while (MsgWaitForMultipleObjects(1, &done, FALSE, INFINITE, QS_SENDMESSAGE) != WAIT_OBJECT_0) {
             }
         }},
        {"SendMessage to a third thread", [](HANDLE done) {
             UiThread third;
             // The third thread blocks until done, so this send waits all the while.
             third.Run([&] { WaitForSingleObject(done, INFINITE); });
         }},
    };
    for (const auto& w : waits) {
        Answerer answerer;
        WindowThread ui([&] { return answerer.Create(); }, w.pump);
        // The send must find the thread already inside its wait; otherwise it could be served
        // before the wait under test had begun.
        ASSERT_TRUE(WaitUntilBlocked(ui.Id())) << w.wait;
        LRESULT result = 0;
        // Joining the worker before result is read makes the plain variable enough.
        std::thread([&] { result = SendMessage(ui.Window(), kAsk, 1, 0); }).join();
        EXPECT_EQ(result, 2) << w.wait;
        EXPECT_EQ(answerer.servedOn, ui.Id()) << w.wait;
        PostThreadMessage(ui.Id(), WM_QUIT, 0, 0);
    }
}

TEST(SendMessage, TwoThreadsSendingToEachOtherAtOnceServeEachOther)
{
    constexpr int kRounds = 200;
    UiThread first;
    UiThread second;
    Answerer firstAnswerer;
    Answerer secondAnswerer;
    HWND firstWindow = nullptr;
    HWND secondWindow = nullptr;
    first.Run([&] { firstWindow = firstAnswerer.Create(); });
    second.Run([&] { secondWindow = secondAnswerer.Create(); });

    // A plain wait for the other thread could deadlock: each waits for the other while pumping.
    std::atomic<int> arrived[2] = {0, 0};
    std::atomic<int> firstAnswers = 0;
    std::atomic<int> secondAnswers = 0;
    // Meets the other thread at the start of each round, then sends to it, so the two sends
    // overlap as often as possible. An answer counts only if it is the round's own number plus
    // one.
    const auto exchange = [&](int self, HWND other, std::atomic<int>& answers) {
        for (int round = 1; round <= kRounds; ++round) {
            arrived[self] = round;
            while (arrived[1 - self] < round) {
                MSG message;
                // Peeking serves sends that arrive while this thread waits. If this thread is in
                // round 6 while the other still waits for its round 5 answer, a loop without the
                // peek would hang both. PM_NOREMOVE leaves posted messages in the queue.
                PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
            }
            if (SendMessage(other, kAsk, static_cast<WPARAM>(round), 0) == round + 1)
                ++answers;
        }
    };
    // Both sends run inside the threads' own message loops.
    std::thread a([&] { first.Run([&] { exchange(0, secondWindow, firstAnswers); }); });
    std::thread b([&] { second.Run([&] { exchange(1, firstWindow, secondAnswers); }); });
    a.join();
    b.join();
    EXPECT_EQ(firstAnswers, kRounds);
    EXPECT_EQ(secondAnswers, kRounds);
}

TEST(SendMessage, ASendToAWindowWhoseThreadEndedGivesZero)
{
    Answerer answerer;
    HWND window = nullptr;
    // The join makes sure that the creating thread has ended, and its window with it, before the
    // send is tried.
    std::thread([&] { window = answerer.Create(); }).join();
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SendMessage(window, kAsk, 1, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(IsWindow(window)) << "the thread's windows went with it";
}

TEST(SendMessage, ASendWaitingWhenTheThreadEndsGivesZero)
{
    Answerer answerer;
    WindowThread ui([&] { return answerer.Create(); }, [](HANDLE release) { WaitForSingleObject(release, INFINITE); });
    std::atomic<bool> returned = false;
    // Starts at -1 so that the zero expected later must have come from the send.
    LRESULT result = -1;
    std::thread sender([&] {
        result = SendMessage(ui.Window(), kAsk, 1, 0);
        returned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(returned) << "a plain wait does not serve the send";
    // Lets the wait finish and the thread end without ever pumping. The pending send must then be
    // given up with zero, or the join of the sender would hang.
    ui.Join();
    sender.join();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(answerer.servedOn, 0u) << "the procedure never ran";
}

TEST(SendMessage, SendWithTimeOutGivesUpButTheMessageIsStillServed)
{
    Answerer answerer;
    WindowThread ui([&] { return answerer.Create(); }, [](HANDLE release) {
        WaitForSingleObject(release, INFINITE);
        MSG message;
        // Serves the send that has already timed out, then keeps waiting until WM_QUIT is posted.
        GetMessage(&message, nullptr, WM_QUIT, WM_QUIT);
    });
    DWORD_PTR result = 0;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SendMessageTimeout(ui.Window(), kAsk, 1, 0, SMTO_NORMAL, 30, &result));
    EXPECT_EQ(GetLastError(), ERROR_TIMEOUT);
    ui.Release();
    EXPECT_TRUE(Eventually([&] { return answerer.servedOn != 0; })) << "served once its thread pumped";
    PostThreadMessage(ui.Id(), WM_QUIT, 0, 0);
}

// The asking window answers kAsk by sending kAskBack to a window of the thread that is still
// waiting for that answer. With SMTO_NORMAL the waiting thread serves it and 7 travels back
// through both sends. With SMTO_BLOCK it does not, so the inner send gives up after 100 ms and the
// answer is 0.
TEST(SendMessage, BlockingSendServesNothingSentToItsThreadMeanwhile)
{
    const struct {
        UINT flags;
        bool answerBackServed;
    } cases[] = {{SMTO_NORMAL, true}, {SMTO_BLOCK, false}};
    for (const auto& c : cases) {
        ScriptedWindow back([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == kAskBack ? std::optional<LRESULT>(7) : std::nullopt;
        });
        const HWND backWindow = back.Create();
        ScriptedWindow asking([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != kAsk)
                return std::nullopt;
            DWORD_PTR answer = 0;
            return SendMessageTimeout(backWindow, kAskBack, 0, 0, SMTO_NORMAL, 100, &answer) ? answer : 0;
        });
        UiThread other;
        HWND askingWindow = nullptr;
        other.Run([&] { askingWindow = asking.Create(); });
        DWORD_PTR result = 0;
        // The outer limit of 5000 ms has to stay well above the inner 100 ms, so that the outer
        // send succeeds in both cases and only the answer differs.
        EXPECT_TRUE(SendMessageTimeout(askingWindow, kAsk, 0, 0, c.flags, 5000, &result)) << c.flags;
        EXPECT_EQ(result, c.answerBackServed ? 7u : 0u) << c.flags;
        // A window has to be destroyed by the thread that created it, so this goes through Run.
        other.Run([&] { DestroyWindow(askingWindow); });
        DestroyWindow(backWindow);
    }
}

TEST(SendMessage, BadSendsAreRefused)
{
    Answerer answerer;
    const HWND window = answerer.Create();
    DWORD_PTR result = 0;
    SetLastError(ERROR_SUCCESS);
    // The window is alive and belongs to this thread, so the flags alone cause the refusal.
    EXPECT_FALSE(SendMessageTimeout(window, kAsk, 0, 0, 0x0008, 10, &result));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    DestroyWindow(window);
    EXPECT_FALSE(SendMessageTimeout(window, kAsk, 0, 0, SMTO_NORMAL, 10, &result));
    // The error left by the earlier refusal is a different one, so this value must be set by the
    // second call.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}
