#pragma once
// Colours for newly created objects that lie far apart from each other: the 256 hues 0 to 255 (used as
// degrees) handed out in an order that visits eight blocks of 32 hues before taking a second hue of any
// block, shuffled anew for each run by the run-time library's generator, which start-up seeds.

#include "platform/win/BaseTypes.h"

#include <array>
#include <mutex>

// Shared by the windows of every thread, so each step is taken under the sequence's lock. It needs no
// code to be built, so that the process-wide sequence is whole before any other object.
class CDataHueSequence {
public:
    static constexpr int kHueCount = 256;

    // The next hue; the first call builds the order, and after the last hue the first comes again.
    int NextHue();
    // Skips from 0 to 6 hues at random.
    void SkipRandom();

private:
    static constexpr int kBlockCount = 8;
    static constexpr int kBlockSize = kHueCount / kBlockCount;

    void BuildIfNeeded();

    std::mutex m_lock;
    std::array<int, kHueCount> m_hues{};
    int m_index = -1;  // -1: no order built yet (again when a skip of nothing leaves it there)
};

// The next colour of the program's sequence, light or dark, mixed toward white by the percentage when it
// is not 0.
COLORREF GenerateDistinctColor(bool light, int lightenPercent);
void SkipRandomHues();
