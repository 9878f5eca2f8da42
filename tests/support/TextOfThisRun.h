#pragma once
// Process-wide tables (the window classes, the caches of laid-out text) keep what an earlier run of
// a test left in them, as under --gtest_repeat: a test that needs its entry to be new names it with
// a text that no earlier call gave.

#include <atomic>
#include <string>
#include <string_view>

inline std::wstring TextOfThisRun(std::wstring_view stem)
{
    static std::atomic<unsigned> given{0};
    return std::wstring(stem) + std::to_wstring(++given);
}
