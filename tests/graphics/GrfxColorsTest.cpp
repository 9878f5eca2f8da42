#include "graphics/GrfxColors.h"

#include <gtest/gtest.h>

namespace {

struct BlendCase {
    COLORREF from;
    COLORREF to;
    int percent;
    COLORREF expected;
};

class BlendColorCases : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendColorCases, MixesEachChannel)
{
    const BlendCase& c = GetParam();
    EXPECT_EQ(BlendColor(c.from, c.to, c.percent), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, BlendColorCases, testing::Values(
    BlendCase{0x000000, 0x0000FF, 50, 0x00007F},       // truncated: 127.5 gives 127
    BlendCase{0x000000, 0xFFFFFF, 33, 0x545454},       // 255 x 33 / 100 = 84
    BlendCase{0x0000FF, 0x000000, 50, 0x000080},       // downward steps truncate toward zero: 255 - 127
    BlendCase{0x102030, 0x302010, 50, 0x202020},       // channels move apart in both directions
    BlendCase{0x000000, 0xFFFFFF, 85, 0xD8D8D8},       // 216
    BlendCase{0xFFFFFF, 0x000000, 85, 0x272727},       // 39
    BlendCase{0x123456, 0x654321, 0, 0x123456},
    BlendCase{0x123456, 0x654321, -20, 0x123456},
    BlendCase{0xAA123456, 0x654321, 0, 0xAA123456},    // the first colour unchanged, top byte too
    BlendCase{0x000000, 0xAA0000FF, 150, 0xAA0000FF},  // the second colour unchanged, top byte too
    BlendCase{0x000000, 0xAA0000FF, 100, 0xAA0000FF},
    BlendCase{0xAA000000, 0xBB0000FF, 50, 0x00007F})); // a mixed colour has no top byte

}  // namespace
