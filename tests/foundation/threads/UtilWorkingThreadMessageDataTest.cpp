/*
 * Checks which slots of a message record get an int cell, depending on whether the record owns its
 * slots and how many cells are asked for.
 */
#include "foundation/threads/UtilWorkingThreadMessageData.h"

#include <gtest/gtest.h>

TEST(UtilWorkingThreadMessageData, OwningRecordHasZeroedCellsInItsFirstSlotsOnly)
{
    struct Case {
        bool owns;
        int cells;
        int expected;
    };
    // Asking for 12 cells gives 10, asking for -1 gives none, and a record that does not own its
    // slots gets none even for 3.
    for (const Case& c : {Case{true, 3, 3}, Case{true, 12, 10}, Case{true, -1, 0}, Case{false, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << c.owns << " " << c.cells);
        const CUtilWorkingThreadMessageData data(c.owns, c.cells);
        EXPECT_EQ(data.OwnsSlots(), c.owns);
        EXPECT_EQ(data.m_result, nullptr);
        for (int slot = 0; slot < CUtilWorkingThreadMessageData::kSlots; ++slot) {
            void* const cell = data.m_slots[static_cast<std::size_t>(slot)];
            EXPECT_EQ(cell != nullptr, slot < c.expected) << slot;
            if (cell != nullptr) {
                EXPECT_EQ(*static_cast<int*>(cell), 0);
            }
        }
    }
}
