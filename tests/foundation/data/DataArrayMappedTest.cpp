/*
 * Checks an array of fixed keys in which each key has an integer list of its own, built from one
 * prototype list. The keys are given at construction; the tests then reach the lists by key or by
 * position, fill them through the returned pointers and copy whole arrays. KeysOf and ElementsOf
 * turn both levels into plain vectors, so that one comparison covers count, content and order.
 */
#include "foundation/data/DataArrayMapped.h"

#include "foundation/data/DataArrMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One list of numbers per kind, as the choices of a cell keep one reference list per object kind.
using ListsByKind = CDataArrayMapped<int, CDataArrMap<int>>;

std::vector<int> KeysOf(const ListsByKind& lists)
{
    std::vector<int> keys;
    for (int i = 0; i < lists.GetCount(); ++i)
        keys.push_back(*lists.GetKeyAt(i));
    return keys;
}

std::vector<int> ElementsOf(const CDataArrMap<int>* list)
{
    std::vector<int> elements;
    for (int i = 0; i < list->GetCount(); ++i)
        elements.push_back(list->GetAt(i));
    return elements;
}

TEST(DataArrayMapped, EveryKeyOwnsItsOwnValueInTheOrderOfTheKeys)
{
    ListsByKind lists(CDataArrMap<int>(0, -1), {5, 1, 4, 0});
    EXPECT_EQ(lists.GetCount(), 4);
    EXPECT_EQ(KeysOf(lists), (std::vector<int>{5, 1, 4, 0}));

    lists.Lookup(4)->Add(7);
    lists.Lookup(0)->Add(8);
    EXPECT_EQ(ElementsOf(lists.Lookup(4)), std::vector<int>{7});
    // The keys stay unsorted as given, 5, 1, 4, 0, so position 3 is the list that was filled
    // through key 0.
    EXPECT_EQ(ElementsOf(lists.GetValueAt(3)), std::vector<int>{8});
    EXPECT_TRUE(lists.Lookup(5)->IsEmpty());
    EXPECT_EQ(lists.Lookup(4)->GetEmptyValue(), -1);

    lists.ResetValues();
    for (int i = 0; i < lists.GetCount(); ++i)
        EXPECT_TRUE(lists.GetValueAt(i)->IsEmpty()) << "position " << i;
}

TEST(DataArrayMapped, AnAbsentKeyAndAPositionOutsideReadTheEmptyValue)
{
    const ListsByKind lists(CDataArrMap<int>(0, -1), {2, 3});
    // The pointer is kept to compare identity below: the list of key 2 is just as empty, yet must
    // be another object.
    const CDataArrMap<int>* empty = lists.Lookup(9);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(lists.GetValueAt(2), empty);
    EXPECT_EQ(lists.GetValueAt(-1), empty);
    EXPECT_NE(lists.Lookup(2), empty);
    EXPECT_EQ(lists.GetKeyAt(2), nullptr);
    EXPECT_EQ(lists.GetKeyAt(-1), nullptr);
}

TEST(DataArrayMapped, ACopyHasValuesOfItsOwn)
{
    ListsByKind lists(CDataArrMap<int>(0, -1), {1, 2});
    lists.Lookup(1)->Add(10);

    // The target starts with a different key and empty value, so that anything left over from it
    // would show.
    ListsByKind copy(CDataArrMap<int>(0, 0), {7});
    copy.Copy(lists);
    EXPECT_EQ(KeysOf(copy), (std::vector<int>{1, 2}));
    EXPECT_EQ(ElementsOf(copy.Lookup(1)), std::vector<int>{10});
    EXPECT_EQ(copy.Lookup(7)->GetEmptyValue(), -1);  // the empty list came along too

    copy.Lookup(1)->Add(11);
    EXPECT_EQ(ElementsOf(lists.Lookup(1)), std::vector<int>{10});

    // A copy that cleared its target before reading the source would lose 10 and 11 here.
    copy.Copy(copy);
    EXPECT_EQ(ElementsOf(copy.Lookup(1)), (std::vector<int>{10, 11}));

    const ListsByKind constructed(lists);
    EXPECT_EQ(ElementsOf(constructed.Lookup(1)), std::vector<int>{10});
}

}  // namespace
