#include "model/SchedSlot.h"
#include "schedule/ScheduleDay.h"
#include "schedule/cells/SchedCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

// Whatever order the places are made in, and however many, each keeps its own chain and mark (a mark
// without cells too), a place never made reads as an empty slot or may not be found, and the places
// with pieces are those whose chains were given.
TEST(ScheduleDayRecord, EachPlaceKeepsItsSlotAsOthersAreMade)
{
    const std::vector<std::vector<int>> orders = {
        {5},
        {2, 9},
        {9, 2},
        {0, 15},
        {7, 3, 12},
        {12, 7, 3},
        {4, 0, 15, 8, 1},
        {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
    };
    for (const std::vector<int>& order : orders) {
        std::string name;
        for (int place : order)
            name += std::to_string(place) + " ";
        CScheduleDay record(false);
        std::array<const CSchedCell*, CSchedSlot::SLOTS_PER_DAY> chains{};
        std::array<bool, CSchedSlot::SLOTS_PER_DAY> marked{};
        for (int place : order) {
            CSchedSlotCell& slot = record.ElementAt(place);
            if (place % 3 != 0) {
                auto* cell = new CSchedCell();
                chains[place] = cell;
                slot.Adopt(cell);
            }
            marked[place] = place % 2 == 1;
            slot.SetOwn(marked[place]);
        }
        unsigned withPieces = 0;
        for (int place = 0; place < record.GetSize(); ++place) {
            const CSchedSlotCell& slot = record.GetAt(place);
            EXPECT_EQ(slot.GetCells(), chains[place]) << "made " << name << "place " << place;
            EXPECT_EQ(slot.IsOwn(), marked[place]) << "made " << name << "place " << place;
            const bool made = std::find(order.begin(), order.end(), place) != order.end();
            const CSchedSlotCell* found = record.Find(place);
            EXPECT_TRUE(found == &slot || (found == nullptr && !made)) << "made " << name << "place " << place;
            withPieces |= chains[place] != nullptr ? 1u << place : 0u;
        }
        EXPECT_EQ(record.GetPlacesWithPieces(), withPieces) << "made " << name;
        EXPECT_EQ(&record.ElementAt(order.front()), &record.GetAt(order.front())) << "made " << name;
        EXPECT_EQ(record.ElementAt(order.front()).GetCells(), chains[order.front()]) << "made " << name;
    }
}

}  // namespace
