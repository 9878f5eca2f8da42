// Times the calling thread's lookups that the windows, grids and workers ask all the time (the
// application thread, as the document and as the shell ask it, and its globals block) with eight
// threads asking at once, four application threads and four workers entered for them, beside a read of
// a thread-local variable. A measurement, not a test.

#include "app/VantorAppThreadGlobals.h"
#include "app/VantorUIThread.h"
#include "tools/BenchSeconds.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 8;
constexpr long kCalls = 5'000'000;

thread_local int t_value = 1;
std::atomic<long> g_sink = 0;

// Each thread waits for all to be ready, so that they ask at once, and for all to be done before it
// leaves the map, which a worker's owner would take it out of; nanoseconds per call of the slowest.
template <class Setup, class Call>
double NanosecondsPerCall(Setup setup, Call call)
{
    std::atomic<int> ready = 0;
    std::atomic<int> done = 0;
    std::vector<double> seconds(kThreads);
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&, index] {
            [[maybe_unused]] const auto entry = setup(index);
            ++ready;
            while (ready < kThreads) {
            }
            long sum = 0;
            seconds[index] = SecondsOf([&] {
                for (long n = 0; n < kCalls; ++n)
                    sum += call();
            });
            g_sink += sum;
            ++done;
            while (done < kThreads) {
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    double slowest = 0;
    for (const double s : seconds)
        slowest = std::max(slowest, s);
    return slowest * 1e9 / kCalls;
}

}  // namespace

int main()
{
    SetAppThreadMap(&GetUIThreadMap());
    std::vector<std::unique_ptr<CVantorUIThread>> owners(kThreads / 2);
    for (auto& owner : owners)
        owner = std::make_unique<CVantorUIThread>();
    // Half the threads register as application threads, the other half are workers entered for them.
    const auto enter = [&owners](int index) -> std::shared_ptr<void> {
        CVantorUIThread& owner = *owners[index / 2];
        if (index % 2 == 0) {
            owner.m_nThreadID = GetCurrentThreadId();
            owner.RegisterThread();
            return std::shared_ptr<void>(nullptr, [&owner](void*) { owner.UnregisterThread(); });
        }
        return std::make_shared<CVantorAppThreadAddRemoveToMap>(&owner);
    };
    const double appThread = NanosecondsPerCall(enter, [] { return GetCurrentVantorAppThread() != nullptr ? 1 : 0; });
    const double thread = NanosecondsPerCall(enter, [] { return GetCurrentUIThread() != nullptr ? 1 : 0; });
    const double globals = NanosecondsPerCall(enter, [] { return GetThreadGlobals()->m_bTextCell ? 1 : 0; });
    const double local = NanosecondsPerCall([](int) { return 0; }, [] {
        // Read again each time, as a lookup is.
        std::atomic_signal_fence(std::memory_order_seq_cst);
        return t_value;
    });
    std::printf("%d threads at once: GetCurrentVantorAppThread %.1f ns, GetCurrentUIThread %.1f ns, GetThreadGlobals %.1f ns, "
                "a thread-local read %.1f ns (target under 100 ns: %s)\n",
                kThreads, appThread, thread, globals, local,
                appThread < 100 && thread < 100 && globals < 100 ? "met" : "missed");
    SetAppThreadMap(nullptr);
    return 0;
}
