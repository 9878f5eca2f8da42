/*
 * Checks that CAutoMapTimeSlot keeps one value for each slot, creates it only on request and owns
 * it until the map is destroyed. Get takes a slot and a flag: with false it only looks, with true
 * it makes the value if there is none. The last test stores CAutoConflicts in the map and checks
 * that a cost of 0 is not taken for a missing entry.
 */
#include "engine/AutoConflicts.h"
#include "engine/time/AutoMapTimeSlot.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// Counts its destructions, so that a test sees each value freed once.
struct CountedValue {
    // The counter is shared by all values in the process, so a test that reads it has to set it to
    // zero first.
    static inline int s_destroyed = 0;
    ~CountedValue() { ++s_destroyed; }
    int m_value = 0;
};

TEST(AutoMapTimeSlotTest, GetMakesOneValuePerSlotOnlyWhenAskedTo)
{
    CAutoMapTimeSlot<CountedValue> map;
    const CAutoTimeSlot slot(3, 1, 0);
    // Looking without the flag must not insert anything, hence the count of 0 afterwards.
    EXPECT_EQ(map.Get(slot, false), nullptr);
    EXPECT_EQ(map.GetCount(), 0);

    CountedValue* made = map.Get(slot, true);
    ASSERT_NE(made, nullptr);
    made->m_value = 7;
    EXPECT_EQ(map.Get(slot, true), made);
    EXPECT_EQ(map.Get(slot, false), made);
    EXPECT_EQ(map.GetCount(), 1);

    // Each field of the slot is its own part of the key.
    for (const CAutoTimeSlot& other : {CAutoTimeSlot(4, 1, 0), CAutoTimeSlot(3, 2, 0), CAutoTimeSlot(3, 1, 1)}) {
        // The first call shows that the slot has no value yet; only then does the second one
        // create it, at an address of its own.
        EXPECT_EQ(map.Get(other, false), nullptr);
        EXPECT_NE(map.Get(other, true), made);
    }
    // One value for the first slot and one for each of the three that differ from it in a single
    // field.
    EXPECT_EQ(map.GetCount(), 4);
}

TEST(AutoMapTimeSlotTest, DestructionFreesEveryValueOnce)
{
    CountedValue::s_destroyed = 0;
    {
        CAutoMapTimeSlot<CountedValue> map;
        for (int day = 0; day < 3; ++day) {
            for (int lesson = 0; lesson < 4; ++lesson) {
                map.Get(CAutoTimeSlot(lesson, day, 0), true);
                // The repeated call must find the value made just before, so 24 calls leave 3 * 4
                // = 12 values.
                map.Get(CAutoTimeSlot(lesson, day, 0), true);
            }
        }
        EXPECT_EQ(CountedValue::s_destroyed, 0);
    }
    // The inner block has ended and destroyed the map. A leaked value would make the total smaller
    // than 12, a double deletion larger.
    EXPECT_EQ(CountedValue::s_destroyed, 12);
}

TEST(AutoMapTimeSlotTest, ConflictsTellAFreeEntryFromAMissingOne)
{
    // Only the addresses of these variables matter, as keys; their values are never read.
    int free = 0;
    int busy = 0;
    int missing = 0;
    CAutoMapTimeSlot<CAutoConflicts<int>> costs;
    CAutoConflicts<int>* atSlot = costs.Get(CAutoTimeSlot(0, 0, 0), true);
    atSlot->SetAt(&free, 0);
    atSlot->SetAt(&busy, 1);
    // A second SetAt for the same key replaces the cost, so the lookup gives 2 and the count stays
    // at two entries.
    atSlot->SetAt(&busy, 2);

    int cost = -1;
    ASSERT_TRUE(atSlot->Lookup(&free, cost));
    EXPECT_EQ(cost, 0);
    ASSERT_TRUE(atSlot->Lookup(&busy, cost));
    EXPECT_EQ(cost, 2);
    cost = -1;
    // A failed lookup leaves the output alone, so the -1 set just before is still there.
    EXPECT_FALSE(atSlot->Lookup(&missing, cost));
    EXPECT_EQ(cost, -1);
    EXPECT_EQ(atSlot->GetCount(), 2);
}

}  // namespace
}  // namespace test
