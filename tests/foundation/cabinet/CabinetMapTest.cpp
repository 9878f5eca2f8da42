/*
 * Tests a small map from handles to positions that holds a fixed number of entries, and in which a
 * missing handle gives -1 for both index and position.
 */
#include "foundation/cabinet/CabinetMap.h"

#include <gtest/gtest.h>

using Cabinet::CCabinetMap;

TEST(CabinetMap, HoldsTenHandlesAndRefusesTheEleventh)
{
    CCabinetMap map;
    for (int handle = 1; handle <= CCabinetMap::kCapacity; ++handle)
        ASSERT_TRUE(map.Set(handle, handle * 100));
    EXPECT_FALSE(map.Set(11, 0));
    EXPECT_EQ(map.Find(11), -1);
    // A known handle is still updated when the map is full.
    EXPECT_TRUE(map.Set(10, 5));
    EXPECT_EQ(map.GetPosition(10), 5);
    map.Remove(3);
    EXPECT_TRUE(map.Set(11, 7));
    EXPECT_EQ(map.GetPosition(11), 7);
}

TEST(CabinetMap, RemovingMovesTheLastEntryIntoThePlace)
{
    CCabinetMap map;
    map.Set(-2, 10);
    map.Set(-3, 20);
    map.Set(0xFF000000, 30);
    map.Remove(-2);
    // The entries stood at 0, 1 and 2. Removing the first moves the last from 2 to 0, while -3
    // keeps index 1, so an index from Find is outdated after Remove.
    EXPECT_EQ(map.Find(0xFF000000), 0);
    EXPECT_EQ(map.GetPosition(0xFF000000), 30);
    EXPECT_EQ(map.GetPosition(-3), 20);
    EXPECT_EQ(map.GetPosition(-2), -1);
    map.Remove(-2);  // not there: nothing changes
    EXPECT_EQ(map.Find(-3), 1);
    map.RemoveAll();
    EXPECT_EQ(map.Find(-3), -1);
}
