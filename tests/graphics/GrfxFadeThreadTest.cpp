/*
 * Tests the fade thread first by hand, then live. The first tests call Tick on an object whose
 * thread was never started, so each step is exact and free of timing. The later ones start the
 * real thread, put it in the global pointer for the test's duration and watch its pace, its
 * idling, its end and its service to eight threads at once. All of them receive through a window
 * that records what is posted to it, and nothing is recorded until the owning thread handles its
 * messages.
 */
#include "graphics/GrfxFadeThread.h"

#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A window of the calling thread that notes the fade values it is posted, with their element ids
// and when they were posted (the message's time: when the test's thread gets round to them depends
// on the machine's load).
class FadeWindow {
public:
    // The element id travels in wParam and the fade value in lParam. The handler captures this, so
    // the object must stay where it was built.
    FadeWindow()
        : m_script([this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_APP_FADE_STEP)
                return std::nullopt;
            const std::lock_guard lock(m_lock);
            m_values.push_back(static_cast<int>(lParam));
            m_ids.push_back(static_cast<DWORD>(wParam));
            m_times.push_back(static_cast<DWORD>(GetMessageTime()));
            return 0;
        })
        , m_window(m_script.Create())
    {
    }
    // Destroyed in the body, while the lock and the vectors the handler writes to still exist. A
    // window can only be destroyed by the thread that created it, so the object must also die on
    // that thread.
    ~FadeWindow() { DestroyWindow(m_window); }

    HWND Handle() const { return m_window; }
    // What the thread's queue held, handled now.
    std::vector<int> Take()
    {
        // Draining runs the handler, which takes the same non-recursive lock, so it has to finish
        // before the lock is taken here.
        DrainMessages();
        const std::lock_guard lock(m_lock);
        // Only the values are emptied; ids and times go on growing over the window's whole life.
        return std::exchange(m_values, {});
    }
    std::vector<DWORD> Ids() const
    {
        const std::lock_guard lock(m_lock);
        return m_ids;
    }
    std::vector<DWORD> Times() const
    {
        const std::lock_guard lock(m_lock);
        return m_times;
    }

private:
    mutable std::mutex m_lock;
    std::vector<int> m_values;
    std::vector<DWORD> m_ids;
    std::vector<DWORD> m_times;
    ScriptedWindow m_script;
    // Declared last because it is created from the script, and its handler uses the members above.
    const HWND m_window;
};

// Each tick's posts until the fades end.
std::vector<std::vector<int>> TickUntilDone(CGrfxFadeThread& fades, FadeWindow& window)
{
    std::vector<std::vector<int>> ticks;
    bool running = true;
    // The last tick is kept too, since it posts the end value and returns false. The limit of 20
    // turns a fade that never ends into a failed comparison instead of a hang.
    while (running && ticks.size() < 20) {
        running = fades.Tick();
        ticks.push_back(window.Take());
    }
    return ticks;
}

using Ticks = std::vector<std::vector<int>>;

TEST(GrfxFadeThread, AFadePostsOneValuePerTickUpOrDownToItsEnd)
{
    CGrfxFadeThread fades;
    FadeWindow window;
    // With true the fade runs from 10 down to 0. The first tick already posts a stepped value, 10
    // - 3 = 7, and the last step, from 1, is cut off at 0.
    fades.StartFade(window.Handle(), 0, true, 0, 10, 3);
    EXPECT_EQ(window.Take(), std::vector<int>{}) << "nothing before the first tick";
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{7}, {4}, {1}, {0}}));
    fades.StartFade(window.Handle(), 0, false, 0, 10, 3);
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{3}, {6}, {9}, {10}}));
    fades.StartFade(window.Handle(), 2, false, 0, 4, 9);
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{4}})) << "a step past the end ends in one tick";
    EXPECT_FALSE(fades.Tick());
}

TEST(GrfxFadeThread, ARestartKeepsTheSameDirectionAndTurnsTheOther)
{
    CGrfxFadeThread fades;
    FadeWindow window;
    fades.StartFade(window.Handle(), 1, false, 0, 10, 3);
    fades.Tick();
    // Same element and direction: the call is ignored, step included, so the next value is 3 + 3 =
    // 6 and not 4.
    fades.StartFade(window.Handle(), 1, false, 0, 10, 1);
    fades.Tick();
    EXPECT_EQ(window.Take(), (std::vector<int>{3, 6})) << "the running fade goes on unchanged";
    // The turned fade begins at 10 and not at the 6 reached so far: 10 - 4 = 6, then 2, then 0.
    // Going on from 6 would have given 2 first.
    fades.StartFade(window.Handle(), 1, true, 0, 10, 4);
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{6}, {2}, {0}})) << "restarted from its new start";

    fades.StartFade(window.Handle(), 1, false, 0, 10, 3);
    fades.StartFade(window.Handle(), 5, false, 0, 10, 5);
    fades.Tick();
    EXPECT_EQ(window.Take(), (std::vector<int>{3, 5}));
    // Equal ends also end the fade already running for element 1; otherwise the next tick would
    // post its 6 as well.
    fades.StartFade(window.Handle(), 1, false, 10, 10, 3);
    EXPECT_EQ(window.Take(), std::vector<int>{10}) << "from at to: the end value at once";
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{10}})) << "only element 5 runs on";
    // Downward with equal ends, the value posted at once is 0.
    fades.StartFade(window.Handle(), 3, true, 10, 10, 3);
    EXPECT_EQ(window.Take(), std::vector<int>{0});
}

TEST(GrfxFadeThread, AStopPostsItsValueOnlyToAWindowWithFades)
{
    CGrfxFadeThread fades;
    FadeWindow window;
    FadeWindow other;
    fades.StopFade(window.Handle(), 0, 10);
    EXPECT_EQ(window.Take(), std::vector<int>{}) << "no fades";
    fades.StartFade(window.Handle(), 0, false, 0, 10, 3);
    fades.StartFade(window.Handle(), 4, false, 0, 10, 5);
    // A value of -1 stops the fade without posting anything.
    fades.StopFade(window.Handle(), 0, -1);
    EXPECT_EQ(window.Take(), std::vector<int>{});
    // Element 7 has no fade, but the window has one for element 4, and that is enough for the
    // value to be posted.
    fades.StopFade(window.Handle(), 7, 8);
    EXPECT_EQ(window.Take(), std::vector<int>{8});
    // Ids are never cleared, so a single entry also proves that none of the earlier calls posted.
    EXPECT_EQ(window.Ids(), std::vector<DWORD>{7});
    EXPECT_EQ(TickUntilDone(fades, window), (Ticks{{5}, {10}})) << "element 0 was stopped";
    // The fades must belong to the window named; those of another window do not count.
    fades.StopFade(other.Handle(), 0, 3);
    EXPECT_EQ(other.Take(), std::vector<int>{});
}

// The threads of the process, as the system counts them.
int ThreadsOfProcess()
{
    // Linux lists one entry here for each thread of the process.
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks)));
}

double ProcessCpuMilliseconds()
{
    // Adds up the processor time of all threads, so the test's own work counts too.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

TEST(GrfxFadeThread, TheThreadStepsEvery40MillisecondsSleepsWhenIdleAndEndsWhenStopped)
{
    auto* const thread = static_cast<CGrfxFadeThread*>(AfxBeginThread(RUNTIME_CLASS(CGrfxFadeThread)));
    ASSERT_NE(thread, nullptr);
    const ScopedValue<CGrfxFadeThread*> process(g_pFadeThread, thread);
    // Counted once the fade thread exists, so its end shows as one less.
    const int running = ThreadsOfProcess();

    FadeWindow window;
    const DWORD started = MessageClock::Ticks();
    g_pFadeThread->StartFade(window.Handle(), 0, false, 0, 10, 3);
    std::vector<int> values;
    EXPECT_TRUE(Eventually([&] {
        const std::vector<int> taken = window.Take();
        values.insert(values.end(), taken.begin(), taken.end());
        return values.size() >= 4;
    }));
    EXPECT_EQ(values, (std::vector<int>{3, 6, 9, 10}));
    const std::vector<DWORD> times = window.Times();
    ASSERT_EQ(times.size(), 4u);
    // Four posts span three intervals of 40, so about 120 milliseconds. The allowance is small
    // below, as early steps would be wrong, and wide above for a busy machine. Unsigned
    // subtraction stays right if the tick count wraps in between.
    const DWORD total = times.back() - times.front();
    EXPECT_GE(total, 3u * 40 - 10);
    EXPECT_LE(total, 3u * 40 + 200);
    EXPECT_LT(times.front() - started, 100u);

    const double cpu = ProcessCpuMilliseconds();
    // A thread spinning through these 300 milliseconds would use far more than the 30 allowed
    // below.
    Sleep(300);
    EXPECT_EQ(window.Take(), std::vector<int>{}) << "idle: no posts";
    EXPECT_LT(ProcessCpuMilliseconds() - cpu, 30) << "idle: asleep on its event";

    g_pFadeThread->StopAndDelete();
    // The end is read from the system's count, so the thread object need not be touched after the
    // call.
    EXPECT_TRUE(Eventually([&] { return ThreadsOfProcess() == running - 1; })) << "the thread ended";
}

TEST(GrfxFadeThread, StartsFromEightThreadsAtOnceAreAllServed)
{
    auto* const thread = static_cast<CGrfxFadeThread*>(AfxBeginThread(RUNTIME_CLASS(CGrfxFadeThread)));
    ASSERT_NE(thread, nullptr);
    const ScopedValue<CGrfxFadeThread*> process(g_pFadeThread, thread);
    // Sized before the threads start, so each writes to its own element without a lock and nothing
    // is moved under them.
    std::vector<std::vector<int>> received(8);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < 8; ++i) {
            threads.emplace_back([i, &received] {
                // The steps are 2, 3 or 4, and a fade over 10 takes that division rounded up: 5, 4
                // or 3 posts. With three fades a window expects 15, 12 or 9.
                const int step = 2 + i % 3;
                const std::size_t expected = 3 * static_cast<std::size_t>((10 + step - 1) / step);
                // Created inside the thread, since posted messages go to the queue of the thread
                // that owns the window.
                FadeWindow window;
                for (DWORD id = 0; id < 3; ++id)
                    g_pFadeThread->StartFade(window.Handle(), id, id == 1, 0, 10, step);
                // A lost start ends in a wrong count below instead of an endless wait.
                const auto deadline = Clock::now() + std::chrono::seconds(5);
                while (received[i].size() < expected && Clock::now() < deadline) {
                    const std::vector<int> taken = window.Take();
                    received[i].insert(received[i].end(), taken.begin(), taken.end());
                    Sleep(5);
                }
            });
        }
    }
    // Leaving the block above joined the threads, so the results can be read without a lock.
    for (int i = 0; i < 8; ++i) {
        const int step = 2 + i % 3;
        EXPECT_EQ(static_cast<int>(received[i].size()), 3 * ((10 + step - 1) / step)) << "thread " << i;
        // Elements 0 and 2 fade up and each end at 10, element 1 fades down to 0. No fade posts
        // its starting value, so these counts hold the ends alone.
        EXPECT_EQ(std::count(received[i].begin(), received[i].end(), 10), 2) << "thread " << i;
        EXPECT_EQ(std::count(received[i].begin(), received[i].end(), 0), 1) << "thread " << i;
    }
    g_pFadeThread->StopAndDelete();
}

}  // namespace
