/*
 * Checks a map from integer values to signed counts, in which an entry exists only while its count
 * is not 0. Counts change one at a time, by whole maps or by sets of values, and the values can be
 * gathered back into a set. EntriesOf copies the map into an ordered one, so that no test depends
 * on the order of iteration.
 */
#include "foundation/data/DataEnums.h"
#include "foundation/data/DataEnumsQty.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::map<int, int> EntriesOf(const CDataEnumsQty& counts)
{
    std::map<int, int> entries;
    // GetNextAssoc moves the position on and sets it to null after the last entry, which ends the
    // loop.
    for (POSITION position = counts.GetStartPosition(); position != nullptr;) {
        int value = 0;
        int count = 0;
        counts.GetNextAssoc(position, value, count);
        entries[value] = count;
    }
    return entries;
}

TEST(DataEnumsQty, AnEntryThatComesToZeroIsRemoved)
{
    CDataEnumsQty counts;
    counts.Add(3, 2);
    counts.AddOne(3);
    // Subtracting from a value without an entry starts one at -1; the AddOne(4) below brings it to
    // 0 and so removes it.
    counts.Subtract(4, 1);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{3, 3}, {4, -1}}));
    counts.Subtract(3, 3);
    counts.AddOne(4);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{}));
    counts.Add(5, 0);
    EXPECT_TRUE(counts.IsEmpty());
}

TEST(DataEnumsQty, SmallestAndLargestValuesCompareSigned)
{
    CDataEnumsQty counts;
    EXPECT_EQ(counts.GetMinValue(), -1);
    EXPECT_EQ(counts.GetMaxValue(), -1);
    for (int value : {10, -5, 3})
        counts.AddOne(value);
    // Compared as unsigned numbers, -5 would come out as the largest.
    EXPECT_EQ(counts.GetMinValue(), -5);
    EXPECT_EQ(counts.GetMaxValue(), 10);
}

TEST(DataEnumsQty, WholeMapsAddSubtractAndCopy)
{
    CDataEnumsQty a;
    a.Add(1, 2);
    a.Add(2, 1);
    CDataEnumsQty b;
    b.Add(2, 1);
    b.Add(3, 4);

    CDataEnumsQty sum;
    sum.Copy(a);
    sum.AddAll(b);
    EXPECT_EQ(EntriesOf(sum), (std::map<int, int>{{1, 2}, {2, 2}, {3, 4}}));
    // Value 1 falls to 0 and disappears, 2 goes from 2 to 1 and 3 stays at 4, which is exactly b.
    sum.SubtractAll(a);
    EXPECT_EQ(EntriesOf(sum), EntriesOf(b));
    sum.Copy(a);
    EXPECT_EQ(EntriesOf(sum), EntriesOf(a));
}

TEST(DataEnumsQty, AMapMayBeCombinedWithItself)
{
    CDataEnumsQty counts;
    counts.Add(1, 2);
    counts.Add(7, 3);
    counts.Copy(counts);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{1, 2}, {7, 3}}));
    counts.AddAll(counts);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{1, 4}, {7, 6}}));
    // Every entry reaches 0 and is removed while the same map is also the source being read.
    counts.SubtractAll(counts);
    EXPECT_TRUE(counts.IsEmpty());
}

TEST(DataEnumsQty, SetsCountEachOfTheirValuesOnce)
{
    CDataEnumsQty counts;
    counts.AddEach(CDataEnums{4, 0, 7});
    counts.AddEach(CDataEnums{7});
    // The 4 counted once by the first set is cancelled, and 2, which was in neither set, goes to
    // -1.
    counts.Subtract(4, 1);
    counts.Subtract(2, 1);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{0, 1}, {7, 2}, {2, -1}}));
}

TEST(DataEnumsQty, ValuesWithAnEntryJoinWhatTheSetHolds)
{
    CDataEnumsQty counts;
    counts.Add(3, 2);
    counts.Subtract(-4, 1);  // a negative count is an entry too
    counts.AddOne(9);
    CDataEnums values{9, 1};
    // The return value is the size of the set afterwards: 9 and 1 were there, 3 and -4 join, and 9
    // is not added twice.
    EXPECT_EQ(counts.GetValues(values), 4);
    std::vector<int> held;
    for (int i = 0; i < values.GetCount(); ++i)
        held.push_back(values.GetAt(i));
    EXPECT_EQ(held[0], 9);
    EXPECT_EQ(held[1], 1);
    // The first two places are fixed, but the added values come in the map's own order, so the
    // rest is compared sorted.
    std::ranges::sort(held);
    EXPECT_EQ(held, (std::vector<int>{-4, 1, 3, 9}));
    EXPECT_EQ(CDataEnumsQty().GetValues(values), 4);
}

}  // namespace
