#pragma once
// The engine's thread tests: the same work on several threads at once.

#include <thread>
#include <vector>

namespace test {

// What the work gave on each thread, given the thread's index.
template <class Work>
auto RunOnThreads(int count, const Work& work)
{
    std::vector<decltype(work(0))> results(static_cast<size_t>(count));
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i)
        threads.emplace_back([&work, &results, i] { results[static_cast<size_t>(i)] = work(i); });
    for (std::thread& thread : threads)
        thread.join();
    return results;
}

}  // namespace test
