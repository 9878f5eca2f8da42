#pragma once
// The wall-clock time of a piece of work, as the benchmarks of tools/ measure it.

#include <chrono>

template <class Work>
double SecondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
