/*
 * Checks the order in which CDataHueSequence hands out its 256 hues, and the colours
 * GenerateDistinctColor makes from them. The order is drawn at random, so the tests compare rounds
 * with themselves, look at blocks of 32 neighbouring hues, or replay std::rand from a chosen seed.
 * HandOut collects the hues for most of them.
 */
#include "foundation/color/DistinctColors.h"

#include "foundation/color/ColorHsl.h"
#include "tests/foundation/color/TestColorServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr int kBlockSize = 32;

std::vector<int> HandOut(CDataHueSequence& sequence, int count)
{
    std::vector<int> hues;
    for (int i = 0; i < count; ++i)
        hues.push_back(sequence.NextHue());
    return hues;
}

TEST(HueSequence, HandsOutEveryHueOnceARound)
{
    CDataHueSequence sequence;
    std::vector<int> hues = HandOut(sequence, CDataHueSequence::kHueCount);
    // This has to come before the sort, which loses the order in which the hues were handed out.
    EXPECT_EQ(sequence.NextHue(), hues[0]);  // the 257th repeats the first
    std::ranges::sort(hues);
    for (int hue = 0; hue < CDataHueSequence::kHueCount; ++hue)
        EXPECT_EQ(hues[hue], hue);
}

TEST(HueSequence, VisitsTheBlocksInTheirFarApartOrder)
{
    constexpr std::array<int, 8> kOrder = {0, 5, 3, 7, 1, 4, 6, 2};
    CDataHueSequence sequence;
    const std::vector<int> hues = HandOut(sequence, CDataHueSequence::kHueCount);
    const auto start = std::ranges::find(kOrder, hues[0] / kBlockSize);
    ASSERT_NE(start, kOrder.end());
    // Only the starting block is random. If the first hue is 100, its block is 3 at index 2, so
    // blocks 7 and 1 must follow.
    const int rotation = static_cast<int>(start - kOrder.begin());
    for (int i = 0; i < CDataHueSequence::kHueCount; ++i)
        EXPECT_EQ(hues[i] / kBlockSize, kOrder[(i + rotation) % kOrder.size()]) << "hue " << i;
}

TEST(HueSequence, SkipsUpToSixHues)
{
    for (int run = 0; run < 20; ++run) {
        CDataHueSequence sequence;
        const std::vector<int> round = HandOut(sequence, CDataHueSequence::kHueCount);
        EXPECT_EQ(sequence.NextHue(), round[0]);
        sequence.SkipRandom();
        // The call above took position 0 of the second round, so a skip of none lands on position
        // 1 and a skip of six on position 7.
        const auto position = std::ranges::find(round, sequence.NextHue()) - round.begin();
        EXPECT_GE(position, 1);
        EXPECT_LE(position, 7);
    }
}

// A skip of nothing before the first hue leaves the sequence where it was before any hue, so that the
// next hue builds the order again from the draws that follow.
TEST(HueSequence, ASkipOfNothingBeforeTheFirstHueBuildsTheOrderAgain)
{
    constexpr int kDrawsPerOrder = 8 * kBlockSize * 2 + 1;  // two per swap, then the rotation
    // Returns the draw that decides the skip, the 514th after seeding. As a side effect it leaves
    // std::rand just behind that draw, which the second half of the test relies on.
    const auto drawAfterAnOrder = [](unsigned seed) {
        std::srand(seed);
        for (int i = 0; i < kDrawsPerOrder; ++i)
            std::rand();
        return std::rand();
    };
    unsigned seed = 1;
    // Looks for a seed whose deciding draw is a multiple of 7, which makes the skip zero.
    while (drawAfterAnOrder(seed) % 7 != 0)
        ++seed;

    std::srand(seed);
    CDataHueSequence skipped;
    skipped.SkipRandom();
    const std::vector<int> hues = HandOut(skipped, CDataHueSequence::kHueCount);

    // Brings std::rand to the point where the skipped sequence began its second order, so that the
    // fresh one builds from the same draws.
    drawAfterAnOrder(seed);
    CDataHueSequence fresh;
    EXPECT_EQ(hues, HandOut(fresh, CDataHueSequence::kHueCount));
}

// Without the lock two windows creating objects at once would be handed the same hue.
TEST(HueSequence, ThreadsShareOneRoundWithoutLosingAHue)
{
    // Eight threads taking 256 hues each make exactly eight rounds, so each hue must turn up eight
    // times.
    constexpr int kThreads = 8;
    CDataHueSequence sequence;
    std::array<std::vector<int>, kThreads> handedOut;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&sequence, &hues = handedOut[t]] { hues = HandOut(sequence, CDataHueSequence::kHueCount); });
    for (std::thread& thread : threads)
        thread.join();
    std::array<int, CDataHueSequence::kHueCount> counts{};
    for (const std::vector<int>& hues : handedOut) {
        for (int hue : hues)
            ++counts[hue];
    }
    for (int hue = 0; hue < CDataHueSequence::kHueCount; ++hue)
        EXPECT_EQ(counts[hue], kThreads) << "hue " << hue;
}

TEST(GenerateDistinctColor, GivesTheColourOfAHueLightenedAsAsked)
{
    test::ScopedColorServices services;
    std::vector<COLORREF> lightColours;
    for (int hue = 0; hue < CDataHueSequence::kHueCount; ++hue) {
        COLORREF colour = 0;
        HslToRgb(hue, 0.75, 0.9, colour);
        lightColours.push_back(colour);
    }
    // The hue cannot be foreseen here, so the colour is looked up among those of the 256 hues.
    // Lightening by 0 leaves it unchanged, and by 100 gives white whatever the hue.
    const COLORREF generated = GenerateDistinctColor(true, 0);
    EXPECT_NE(std::ranges::find(lightColours, generated), lightColours.end());
    EXPECT_EQ(GenerateDistinctColor(false, 100), COLORREF{0xFFFFFF});
}

}  // namespace
