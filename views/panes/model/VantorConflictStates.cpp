/*
 * Scans a table ordered by gravity and stops at the first set bit, so flags 0x106 give 0x104.
 */
#include "views/panes/model/VantorConflictStates.h"

#include <array>
#include <utility>

int ConflictFlagsToState(int flags)
{
    // Bit and state, the gravest first.
    static constexpr std::array<std::pair<int, int>, 6> kStates{{{1, 4}, {2, 5}, {5, 6}, {3, 2}, {4, 3}, {0, 1}}};
    constexpr int kKeptMarks = 0x300;
    int state = 0;
    for (const auto& [bit, mapped] : kStates)
        if ((flags & (1 << bit)) != 0) {
            state = mapped;
            break;
        }
    // Bits outside the marks are dropped.
    return (flags & kKeptMarks) | state;
}
