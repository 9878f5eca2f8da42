/*
 * Pins down how a thread's message queue orders, filters, reports and hands over messages, and how
 * waits on it end. Many tests post to their own thread, with or without a window, and take the
 * messages back with PeekMessage or GetMessage. Others use further threads where a call blocks or
 * where a queue must end with its thread. Because the tests share the main thread's queue, they
 * drain it or take what they posted before they finish. The last two tests cover waiting for
 * handles and input together.
 */
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/sync/Event.h"
#include "platform/win/processes/Thread.h"
#include "platform/win/sync/Wait.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Consecutive numbers, so that a range such as kSecond to kThird can be used as a filter.
constexpr UINT kFirst = WM_USER + 10;
constexpr UINT kSecond = WM_USER + 11;
constexpr UINT kThird = WM_USER + 12;

// The messages that PeekMessage takes one after another with the filter, removing them.
std::vector<UINT> TakeAll(HWND window, UINT first, UINT last)
{
    // Nothing is dispatched here, so window procedures do not see the posted messages and the
    // result shows just what the filter let through.
    std::vector<UINT> taken;
    MSG message;
    while (PeekMessage(&message, window, first, last, PM_REMOVE))
        taken.push_back(message.message);
    return taken;
}

}  // namespace

TEST(MessageQueue, PostedMessagesKeepTheirOrderAndTheReceiverOwnsThem)
{
    constexpr int kCount = 500;
    std::vector<int> received;
    ScriptedWindow script([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message != kFirst)
            return std::nullopt;
        // Takes ownership before anything else, so the integer is freed when the handler returns.
        const std::unique_ptr<int> value(reinterpret_cast<int*>(lParam));
        received.push_back(*value);
        return 0;
    });
    const HWND window = script.Create();

    std::thread poster([&] {
        for (int i = 0; i < kCount; ++i) {
            auto value = std::make_unique<int>(i);
            // Ownership passes only if the post succeeds; otherwise the unique_ptr still frees the
            // value. The receiver may already have deleted it when release runs, which does no
            // harm because release gives up the pointer without touching the object.
            if (PostMessage(window, kFirst, 0, reinterpret_cast<LPARAM>(value.get())))
                value.release();
        }
        // Posted last by the same thread, so by the time it ends the loop below, every value
        // before it has been dispatched.
        PostMessage(window, kSecond, 0, 0);
    });
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0) && message.message != kSecond)
        DispatchMessage(&message);
    poster.join();

    // Fatal on a mismatch, so the indexing below stays within the vector.
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i)
        EXPECT_EQ(received[static_cast<std::size_t>(i)], i);
    DestroyWindow(window);
}

TEST(MessageQueue, PostsToGoneWindowsAndThreadsFailAndLeaveOwnershipWithTheCaller)
{
    ScriptedWindow script;
    const HWND window = script.Create();
    DestroyWindow(window);
    // Cleared first, so that the code read afterwards can only come from the call under test.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(PostMessage(window, kFirst, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);

    DWORD endedThread = 0;
    std::thread([&] {
        endedThread = GetCurrentThreadId();
        // Asking for the queue status gives this thread a message queue, which ends with it. The
        // second thread makes no such call, and both cases must give the same error.
        GetQueueStatus(QS_ALLINPUT);
    }).join();
    DWORD queuelessThread = 0;
    std::thread([&] { queuelessThread = GetCurrentThreadId(); }).join();
    for (const DWORD threadId : {endedThread, queuelessThread}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(PostThreadMessage(threadId, kFirst, 0, 0));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
    }
}

TEST(MessageQueue, PeekMessageTakesWhatItsFilterAdmits)
{
    ScriptedWindow firstScript;
    ScriptedWindow secondScript;
    const HWND first = firstScript.Create();
    const HWND second = secondScript.Create();
    const struct {
        const char* filter;
        HWND window;
        UINT from;
        UINT to;
        std::vector<UINT> taken;
    } cases[] = {
        {"everything", nullptr, 0, 0, {kFirst, kSecond, kThird, WM_APP}},
        {"one window", second, 0, 0, {kSecond}},
        {"a range", nullptr, kSecond, kThird, {kSecond, kThird}},
        {"a single message", nullptr, WM_APP, WM_APP, {WM_APP}},
        {"a window and a range", first, kSecond, WM_APP, {WM_APP}},
        {"a range upside down", nullptr, kThird, kFirst, {}},
    };
    // Every round queues the same four messages: two for the first window, one for the second and
    // one for the thread. A null window admits them all, while first with kSecond to WM_APP leaves
    // only WM_APP. A range whose start lies above its end admits nothing.
    for (const auto& c : cases) {
        PostMessage(first, kFirst, 0, 0);
        PostMessage(second, kSecond, 0, 0);
        PostMessage(nullptr, kThird, 0, 0);
        PostMessage(first, WM_APP, 0, 0);
        EXPECT_EQ(TakeAll(c.window, c.from, c.to), c.taken) << c.filter;
        // Removes what the filter left behind, so the next case starts with an empty queue.
        DrainMessages();
    }
    DestroyWindow(first);
    DestroyWindow(second);
}

TEST(MessageQueue, PeekWithoutRemovingLeavesTheMessageFirst)
{
    // The values 1 and 2 tell later which of the two messages was removed.
    PostMessage(nullptr, kFirst, 1, 0);
    PostMessage(nullptr, kSecond, 2, 0);
    MSG message;
    for (int peek = 0; peek < 3; ++peek) {
        ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(message.message, kFirst);
    }
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 1u);
    ASSERT_TRUE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.wParam, 2u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE));
}

TEST(MessageQueue, BadRetrievalArgumentsAreRefused)
{
    ScriptedWindow script;
    const HWND gone = script.Create();
    DestroyWindow(gone);
    MSG message;
    SetLastError(ERROR_SUCCESS);
    // GetMessage reports a failure as -1, apart from the 0 that stands for WM_QUIT. PeekMessage
    // has no such third answer and returns FALSE.
    EXPECT_EQ(GetMessage(&message, gone, 0, 0), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(GetMessage(nullptr, nullptr, 0, 0), -1);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, 0x80));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
    EXPECT_EQ(GetQueueStatus(0x10000), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST(MessageQueue, RetrievalServesSentThenPostedThenInputThenPaintThenTimers)
{
    ManualClock clock;
    std::vector<UINT> order;
    ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_PAINT || message == WM_TIMER || message == WM_LBUTTONDOWN || message == kFirst
            || message == kSecond)
            order.push_back(message);
        // The window has to be validated, or it would keep asking to be painted and WM_PAINT would
        // be served again ahead of the timer.
        if (message == WM_PAINT)
            ValidateRect(window, nullptr);
        return std::nullopt;
    });
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{5000, 5000, 5100, 5100});
    DrainMessages();
    // Creating and showing the window may already have been recorded, so the list starts anew.
    order.clear();

    // The five are queued in exactly the reverse of the order expected, so the result cannot come
    // from the order of arrival.
    SetTimer(window, 1, 100, nullptr);
    clock.Advance(100);
    InvalidateRect(window, nullptr, FALSE);
    PostMouseInput(WM_LBUTTONDOWN, POINT{5010, 5010}, 0);
    PostMessage(window, kFirst, 0, 0);
    // SendMessage to a window of another thread blocks until it is answered, so it needs a thread
    // of its own. The wait below makes sure that it has arrived before retrieval starts.
    std::thread sender([&] { SendMessage(window, kSecond, 0, 0); });
    ASSERT_TRUE(Eventually([] { return HIWORD(GetQueueStatus(QS_SENDMESSAGE)) != 0; }));

    // Four retrievals account for five entries: the sent message is delivered to the window inside
    // GetMessage and is not returned by it.
    for (int i = 0; i < 4; ++i) {
        MSG message;
        ASSERT_TRUE(GetMessage(&message, nullptr, 0, 0));
        DispatchMessage(&message);
    }
    sender.join();
    EXPECT_EQ(order, (std::vector<UINT>{kSecond, kFirst, WM_LBUTTONDOWN, WM_PAINT, WM_TIMER}));
    DestroyWindow(window);
}

TEST(MessageQueue, QueueStatusTellsWhatIsQueuedAndWhatIsNew)
{
    ManualClock clock;
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{6000, 6000, 6100, 6100});
    DrainMessages();
    // Reading the status clears the marks for new messages, so the first case starts from zero.
    GetQueueStatus(QS_ALLINPUT);

    const struct {
        const char* queued;
        std::function<void()> queue;
        DWORD kinds;
    } cases[] = {
        {"a posted message", [&] { PostMessage(window, kFirst, 0, 0); }, QS_POSTMESSAGE},
        {"a thread message", [] { PostMessage(nullptr, kFirst, 0, 0); }, QS_POSTMESSAGE},
        {"the quit request", [] { PostQuitMessage(0); }, QS_POSTMESSAGE},
        {"a mouse move", [] { PostMouseInput(WM_MOUSEMOVE, POINT{6001, 6001}, 0); }, QS_MOUSEMOVE},
        {"a mouse button", [] { PostMouseInput(WM_LBUTTONUP, POINT{6001, 6001}, 0); }, QS_MOUSEBUTTON},
        {"a key", [&] { PostKeyInput(window, WM_KEYDOWN, 'A', 0, L'a'); }, QS_KEY},
        {"a paint request", [&] { InvalidateRect(window, nullptr, FALSE); }, QS_PAINT},
        {"a timer come due", [&] {
             SetTimer(window, 7, 50, nullptr);
             clock.Advance(50);
         }, QS_TIMER},
    };
    for (const auto& c : cases) {
        c.queue();
        // The low word holds the kinds that are new since the last look and the high word those
        // still queued. A posted message gives QS_POSTMESSAGE in both, then in the high word
        // alone.
        EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), MAKELONG(c.kinds, c.kinds)) << c.queued << ": queued and new";
        EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), MAKELONG(0, c.kinds)) << c.queued << ": seen, still queued";
        // Runs after every case although just the last one sets the timer, so that nothing is left
        // to come due while draining.
        KillTimer(window, 7);
        DrainMessages();
        EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u) << c.queued << ": taken";
    }
    DestroyWindow(window);
}

TEST(MessageQueue, QueueStatusLooksOnlyAtTheKindsAskedFor)
{
    PostMessage(nullptr, kFirst, 0, 0);
    // Asking about other kinds must not use up the mark of the posted message, which the next line
    // still finds new.
    EXPECT_EQ(GetQueueStatus(QS_KEY | QS_MOUSE), 0u);
    EXPECT_EQ(GetQueueStatus(QS_POSTMESSAGE), MAKELONG(QS_POSTMESSAGE, QS_POSTMESSAGE)) << "still new";
    // The question before used up the new mark of QS_POSTMESSAGE, but QS_ALLPOSTMESSAGE keeps a
    // mark of its own.
    EXPECT_EQ(GetQueueStatus(QS_ALLPOSTMESSAGE), MAKELONG(QS_ALLPOSTMESSAGE, QS_ALLPOSTMESSAGE));
    DrainMessages();
}

TEST(MessageQueue, QuitComesAfterWhatWasPostedBeforeIt)
{
    PostMessage(nullptr, kFirst, 0, 0);
    PostQuitMessage(42);
    PostMessage(nullptr, kSecond, 0, 0);
    std::vector<UINT> taken;
    MSG message;
    while (GetMessage(&message, nullptr, 0, 0))
        taken.push_back(message.message);
    // kSecond was posted after the quit request and still comes first: the quit is held back until
    // no posted message is left.
    EXPECT_EQ(taken, (std::vector<UINT>{kFirst, kSecond}));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 42u);
    EXPECT_FALSE(PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) << "the quit request was taken";
}

TEST(MessageQueue, AFilteredRetrievalLeavesTheQuitForTheLoop)
{
    PostQuitMessage(5);
    PostMessage(nullptr, kFirst, 0, 0);
    // The filter admits kFirst alone, so the pending quit is neither returned nor lost.
    EXPECT_EQ(TakeAll(nullptr, kFirst, kFirst), std::vector<UINT>{kFirst});
    MSG message;
    EXPECT_FALSE(GetMessage(&message, nullptr, 0, 0));
    EXPECT_EQ(message.wParam, 5u);
}

TEST(MessageQueue, ANestedLoopEndedByQuitPostsItAgainForTheOuterLoop)
{
    bool innerEnded = false;
    ScriptedWindow script([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kFirst)
            return std::nullopt;
        MSG inner;
        // This loop takes the quit request that was meant for the outer one.
        while (GetMessage(&inner, nullptr, 0, 0))
            DispatchMessage(&inner);
        innerEnded = true;
        // Posted again with the same exit code. Without it the outer GetMessage would find no quit
        // and go on waiting.
        PostQuitMessage(static_cast<int>(inner.wParam));
        return 0;
    });
    const HWND window = script.Create();
    PostMessage(window, kFirst, 0, 0);
    // Queued before the outer loop starts, yet kFirst is served first, so the quit is already
    // pending when the nested loop begins.
    PostQuitMessage(9);
    MSG outer;
    while (GetMessage(&outer, nullptr, 0, 0))
        DispatchMessage(&outer);
    EXPECT_TRUE(innerEnded);
    EXPECT_EQ(outer.wParam, 9u);
    DestroyWindow(window);
}

TEST(MessageQueue, QuitEndsTheLoopOfItsOwnThreadOnly)
{
    UiThread quitting;
    UiThread staying;
    // A quit posted to a thread carries the exit code in wParam, and Join hands it back as 3.
    ASSERT_TRUE(PostThreadMessage(quitting.Id(), WM_QUIT, 3, 0));
    EXPECT_EQ(quitting.Join(), 3);

    DWORD ranOn = 0;
    staying.Run([&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, staying.Id()) << "the other thread still serves its messages";
}

TEST(MessageQueue, TranslationPostsTheCharacterOfAKeyDown)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_VISIBLE, RECT{6200, 6200, 6300, 6300});
    DrainMessages();
    const struct {
        UINT key;
        WCHAR character;
        std::vector<UINT> then;
    } cases[] = {
        {WM_KEYDOWN, L'q', {WM_KEYDOWN, WM_CHAR}},
        {WM_SYSKEYDOWN, L'f', {WM_SYSKEYDOWN, WM_SYSCHAR}},
        {WM_KEYDOWN, 0, {WM_KEYDOWN}},
        {WM_KEYUP, L'q', {WM_KEYUP}},
    };
    for (const auto& c : cases) {
        // The character is given with the key, so the result does not depend on a keyboard layout.
        PostKeyInput(window, c.key, 'Q', 1, c.character);
        std::vector<UINT> taken;
        MSG message;
        // TranslateMessage posts the character message to the same queue, where this loop picks it
        // up on a later turn. Character messages are not translated again. A key without a
        // character, or one that is released, adds none.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(message.message);
            if (message.message == WM_CHAR || message.message == WM_SYSCHAR)
                EXPECT_EQ(message.wParam, static_cast<WPARAM>(c.character));
            else
                EXPECT_TRUE(TranslateMessage(&message)) << "every key message counts as translated";
        }
        EXPECT_EQ(taken, c.then) << c.key << " with " << static_cast<int>(c.character);
    }
    // A message that is not from the keyboard is answered with FALSE.
    MSG posted;
    posted.message = kFirst;
    EXPECT_FALSE(TranslateMessage(&posted));
    DestroyWindow(window);
}

TEST(MessageWaits, MessageWaitEndsForAnObjectOrForNewInput)
{
    const HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Marks everything already queued as seen, so the wait below can time out.
    GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);

    PostMessage(nullptr, kFirst, 0, 0);
    // New input is reported as the index after the last handle, which is 1 with a single handle.
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_KEY), WAIT_TIMEOUT) << "not a kind asked for";

    // Looking at the status makes the message count as seen. It stays queued, but the next wait
    // has to run out its 20 milliseconds.
    GetQueueStatus(QS_POSTMESSAGE);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT)
        << "input already seen does not end the wait";

    SetEvent(event);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_ALLINPUT), WAIT_OBJECT_0);
    // Without handles only input could end the wait, and the posted message has already been seen.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_POSTMESSAGE), WAIT_TIMEOUT);
    DrainMessages();
    CloseHandle(event);
}

TEST(MessageWaits, BadMessageWaitsAreRefused)
{
    // Created signalled, so a wait that was wrongly accepted would end with WAIT_OBJECT_0 and not
    // look like a refusal.
    const HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    const HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    CloseHandle(closed);
    // Input takes up one of the MAXIMUM_WAIT_OBJECTS places, so a count equal to that limit is
    // already one too many.
    const HANDLE handles[MAXIMUM_WAIT_OBJECTS] = {event};
    const struct {
        const char* wait;
        DWORD count;
        const HANDLE* handles;
        BOOL waitAll;
        DWORD mask;
        DWORD error;
    } cases[] = {
        {"for all", 1, &event, TRUE, QS_ALLINPUT, ERROR_NOT_SUPPORTED},
        {"too many handles", MAXIMUM_WAIT_OBJECTS, handles, FALSE, QS_ALLINPUT, ERROR_INVALID_PARAMETER},
        {"no handles", 1, nullptr, FALSE, QS_ALLINPUT, ERROR_INVALID_PARAMETER},
        {"an unknown kind", 1, &event, FALSE, 0x8000, ERROR_INVALID_FLAGS},
        {"a closed handle", 1, &closed, FALSE, QS_ALLINPUT, ERROR_INVALID_HANDLE},
    };
    for (const auto& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(MsgWaitForMultipleObjects(c.count, c.handles, c.waitAll, 0, c.mask), WAIT_FAILED) << c.wait;
        EXPECT_EQ(GetLastError(), c.error) << c.wait;
    }
    CloseHandle(event);
}
