#include "views/panes/model/VantorConflictStates.h"

#include <gtest/gtest.h>

namespace test {
namespace {

TEST(ConflictStatesTest, TheGravestConflictGivesTheStateAndTheMarksStay)
{
    struct Case {
        int flags;
        int state;
    };
    const Case cases[] = {
        {0x000, 0}, {0x001, 1}, {0x002, 4}, {0x004, 5}, {0x020, 6}, {0x008, 2}, {0x010, 3},
        // Bit 1 outranks every other bit, bit 0 none.
        {0x03F, 4}, {0x03D, 5}, {0x019, 2}, {0x011, 3}, {0x029, 6},
        // The marks of bits 8 and 9 travel with the state; other high bits and bits 6 and 7 do not.
        {0x100, 0x100}, {0x301, 0x301}, {0x20A, 0x204}, {0x4C0, 0}, {0x0C1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConflictFlagsToState(c.flags), c.state) << std::hex << c.flags;
}

}  // namespace
}  // namespace test
