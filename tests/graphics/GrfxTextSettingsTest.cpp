/*
 * Checks where a thread's text settings come from: a block of its own by default, or the block an
 * installed lookup returns. The lookup is installed as a bare pointer to a local object, so each
 * test sets it back to null before that object goes. Extent buffers stay apart by thread even when
 * the settings are shared.
 */
#include "graphics/GrfxTextSettings.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class OneBlockForAll : public CGrfxTextSettingsLookup {
public:
    CGrfxTextSettings* GetThreadTextSettings() override { return &block; }
    CGrfxTextSettings block;
};

TEST(GrfxTextSettings, EachThreadReadsDefaultsOfItsOwnUntilTheShellsBlocksAreInstalled)
{
    CGrfxTextSettings& mine = GetGrfxTextSettings();
    EXPECT_FALSE(mine.minimumSizeSet);
    EXPECT_EQ(mine.minimumSize, 65);
    EXPECT_EQ(mine.sizeDelta, 0);
    EXPECT_FALSE(mine.replaceFont);
    EXPECT_FALSE(mine.wordWrapOverride);
    EXPECT_EQ(mine.frameThickness, 1);
    mine.sizeDelta = 20;
    int otherDelta = -1;
    std::thread([&otherDelta] { otherDelta = GetGrfxTextSettings().sizeDelta; }).join();
    EXPECT_EQ(otherDelta, 0);
    // The thread's default block outlives this test, so the changed value is put back.
    mine.sizeDelta = 0;

    OneBlockForAll lookup;
    lookup.block.frameThickness = 3;
    SetGrfxTextSettingsLookup(&lookup);
    int otherThickness = 0;
    std::thread([&otherThickness] { otherThickness = GetGrfxTextSettings().frameThickness; }).join();
    EXPECT_EQ(&GetGrfxTextSettings(), &lookup.block);
    EXPECT_EQ(otherThickness, 3);
    SetGrfxTextSettingsLookup(nullptr);
    EXPECT_EQ(&GetGrfxTextSettings(), &mine);
}

TEST(GrfxTextSettings, ThreadsThatShareABlockKeepExtentsOfTheirOwn)
{
    OneBlockForAll lookup;
    SetGrfxTextSettingsLookup(&lookup);
    const std::span<int> mine = GetGrfxExtentBuffer();
    EXPECT_EQ(mine.size(), 2048u);
    std::span<int> other;
    std::thread([&other] {
        other = GetGrfxExtentBuffer();
        other[0] = 7;
    }).join();
    // The other thread has ended, so its buffer is compared by address and not read.
    EXPECT_NE(other.data(), mine.data());
    mine[0] = 1;
    EXPECT_EQ(GetGrfxExtentBuffer()[0], 1);
    SetGrfxTextSettingsLookup(nullptr);
}

}  // namespace
