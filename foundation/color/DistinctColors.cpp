/*
 * Hands out hues from one process-wide shuffled sequence and turns them into colours. The order is
 * built under the lock by whichever call comes first, a step or a skip.
 */
#include "foundation/color/DistinctColors.h"

#include "foundation/color/DataColor.h"

#include <cstdlib>
#include <utility>

namespace {

constinit CDataHueSequence g_aHueSequence;

}  // namespace

int CDataHueSequence::NextHue()
{
    const std::lock_guard lock(m_lock);
    BuildIfNeeded();
    // The index starts at -1, so the first call takes entry 0; after entry 255 it returns to 0.
    m_index = (m_index + 1) % kHueCount;
    return m_hues[m_index];
}

void CDataHueSequence::SkipRandom()
{
    const std::lock_guard lock(m_lock);
    BuildIfNeeded();
    m_index = (m_index + std::rand() % 7) % kHueCount;
}

void CDataHueSequence::BuildIfNeeded()
{
    // Both callers already hold the lock, which is not recursive, so it must not be taken here.
    if (m_index != -1)
        return;
    std::array<std::array<int, kBlockSize>, kBlockCount> blocks;
    for (int block = 0; block < kBlockCount; ++block) {
        for (int i = 0; i < kBlockSize; ++i)
            blocks[block][i] = block * kBlockSize + i;
        // Swapping within a block keeps each of its hues exactly once.
        for (int swap = 0; swap < kBlockSize; ++swap) {
            const int a = std::rand() % kBlockSize;
            const int b = std::rand() % kBlockSize;
            std::swap(blocks[block][a], blocks[block][b]);
        }
    }
    // Neighbouring blocks never follow each other in this order.
    constexpr int kBlockOrder[kBlockCount] = {0, 5, 3, 7, 1, 4, 6, 2};
    // Changes the block that comes first but not the cyclic order, in which the step from the last
    // block (2) to the first (0) is no neighbour either.
    const int rotation = std::rand() % kBlockCount;
    int next = 0;
    // Takes one hue from each block per round, so eight entries in a row within a round come from
    // eight blocks.
    for (int i = 0; i < kBlockSize; ++i) {
        for (int j = 0; j < kBlockCount; ++j)
            m_hues[next++] = blocks[kBlockOrder[(j + rotation) % kBlockCount]][i];
    }
}

COLORREF GenerateDistinctColor(bool light, int lightenPercent)
{
    CDataColor colour;
    colour.SetFromHue(light, g_aHueSequence.NextHue());
    if (lightenPercent != 0)
        colour.Lighten(lightenPercent);
    return colour.GetRgb();
}

void SkipRandomHues()
{
    g_aHueSequence.SkipRandom();
}
