/*
 * Checks a map from int values to counts through its public calls: single additions and
 * subtractions, the smallest and largest value, and whole maps combined. Results are turned into a
 * std::map first, so that the order in which the counts are walked does not matter.
 */
#include "foundation/DataEnumsQty.h"

#include <gtest/gtest.h>

#include <map>

namespace {

std::map<int, int> EntriesOf(const CDataEnumsQty& counts)
{
    std::map<int, int> entries;
    // GetNextAssoc moves the position on and makes it null after the last entry, so the loop has
    // no step of its own; an empty map is not entered at all.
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
    counts.Subtract(4, 1);
    // 3 comes to 2 + 1 = 3. 4 was never added, so it starts from zero and becomes -1: a negative
    // count is kept, only a zero is removed.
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
    // An empty map answers -1, which is also a possible value, so the answer alone does not tell
    // that the map is empty.
    EXPECT_EQ(counts.GetMinValue(), -1);
    EXPECT_EQ(counts.GetMaxValue(), -1);
    for (int value : {10, -5, 3})
        counts.AddOne(value);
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
    // Value 1 comes to 2 - 2 = 0 and disappears, and 2 comes to 2 - 1 = 1, which leaves just the
    // entries of b.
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
    // Source and target are the same map here, so a target that is emptied or loses entries while
    // the source is still being walked would spoil the result.
    counts.Copy(counts);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{1, 2}, {7, 3}}));
    counts.AddAll(counts);
    EXPECT_EQ(EntriesOf(counts), (std::map<int, int>{{1, 4}, {7, 6}}));
    counts.SubtractAll(counts);
    EXPECT_TRUE(counts.IsEmpty());
}

}  // namespace
