// The values an undo step keeps of an object: one per property id, the first one recorded, whatever
// the values of later ones.

#include "document/SchedUndoObjectData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CObjPropertyNoValueCompare UndoTextValue(int propId, const wchar_t* text)
{
    return CObjPropertyNoValueCompare(propId, CObjPropertyValue(text));
}

// Keeps the list's order, so comparing the ids checks the order along with the contents.
std::vector<int> UndoListIds(const CSchedUndoObjectData& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetAt(i).GetPropertyId());
    return ids;
}

CSchedUndoObjectData UndoListOf(std::initializer_list<int> ids)
{
    CSchedUndoObjectData list;
    for (const int id : ids)
        list.Add(UndoTextValue(id, L"v"));
    return list;
}

}  // namespace

TEST(UndoPropertyList, KeepsTheFirstValueOfAnIdAndRefusesIdZero)
{
    CDataObjs before;
    // The two values for id 65 differ only in this flag, which later tells which of them was kept.
    before.SetFlags(CDataObjs::kTagAny);
    CSchedUndoObjectData list;
    list.Add(CObjPropertyNoValueCompare(65, CObjPropertyValue(before)));
    list.Add(CObjPropertyNoValueCompare(65, CObjPropertyValue(CDataObjs())));
    // Id 0 stands for no property, so the list refuses it and the count stays at 1.
    list.Add(UndoTextValue(0, L"nothing"));
    ASSERT_EQ(list.GetCount(), 1);
    const CObjProperty* kept = list.Lookup(CObjPropertyNoValueCompare(65, nullptr));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->GetRefs().GetFlags(), CDataObjs::kTagAny);
}

TEST(UndoPropertyList, FindsARecordedValueByAKeyWithoutValue)
{
    CSchedUndoObjectData list = UndoListOf({2, 40, 65});
    // The result is a position: 40 is second in the list, hence 1. An id that is absent gives -1.
    EXPECT_EQ(list.Find(CObjPropertyNoValueCompare(40, nullptr)), 1);
    EXPECT_EQ(list.Find(CObjPropertyNoValueCompare(41, nullptr)), -1);
}

TEST(UndoPropertyList, RemovesSeveralIdsOrOneKeepingTheOrder)
{
    CSchedUndoObjectData list = UndoListOf({2, 40, 65, 66, 120});
    // The ids to remove come in another order than in the list, which makes no difference. What
    // stays keeps its order.
    list.RemoveArray(UndoListOf({65, 2}));
    EXPECT_EQ(UndoListIds(list), (std::vector<int>{40, 66, 120}));
    list.RemoveArray(UndoListOf({66}));
    EXPECT_EQ(UndoListIds(list), (std::vector<int>{40, 120}));
    // An id that the list does not hold is passed over.
    list.RemoveArray(UndoListOf({7}));
    EXPECT_EQ(UndoListIds(list), (std::vector<int>{40, 120}));
}

TEST(UndoPropertyList, AddFirstCountsOnlyNewIds)
{
    CSchedUndoObjectData list = UndoListOf({2});
    // At most two new ids are taken. Id 2 is present already and does not count, 40 and 65 use up
    // the two, and 120 is left out.
    list.AddFirst(UndoListOf({2, 40, 65, 120}), 2);
    EXPECT_EQ(UndoListIds(list), (std::vector<int>{2, 40, 65}));
}

TEST(UndoPropertyList, ListsOfTheSameIdsAreTheSameWhateverTheirValues)
{
    CSchedUndoObjectData first;
    first.AddValues(UndoTextValue(65, L"a"), UndoTextValue(2, L"b"));
    CSchedUndoObjectData second;
    // The same ids as in the first list, but in the other order and with other values. Neither
    // counts in the comparison.
    second.AddValues(UndoTextValue(2, L"c"), UndoTextValue(65, L"d"));
    EXPECT_TRUE(first.HasSameElements(second));
    EXPECT_TRUE(first == second);
    second.SetFlags(2);
    EXPECT_FALSE(first == second);  // the tags differ
    EXPECT_FALSE(first.HasSameElements(UndoListOf({65})));
}

TEST(UndoPropertyList, OutsideTheListGivesNoProperty)
{
    const CSchedUndoObjectData list = UndoListOf({65});
    // The list has one element, so these are the positions just before and just after the only
    // valid one.
    for (const int index : {-1, list.GetCount()}) {
        const CObjProperty outside = list.GetAt(index);
        EXPECT_EQ(outside.GetPropertyId(), 0) << index;
        EXPECT_FALSE(outside.HasValue()) << index;
    }
}

TEST(UndoPropertyList, CopiesOwnTheirValues)
{
    CSchedUndoObjectData list;
    {
        CString lent(L"lent");
        CObjPropertyNoValueCompare borrowed(246, &lent);
        // The value still points at lent, which is destroyed at the end of this block. Taking
        // ownership here gives it its own text, without which the list would keep a dangling
        // pointer.
        borrowed.MakeOwned();
        list.Add(borrowed);
    }
    for (int i = 0; i < 5; ++i)  // growing copies every element
        list.Add(UndoTextValue(300 + i, L"x"));
    CSchedUndoObjectData copy(list);
    // Empties the list the copy was made from. The copy must still read its text, so it cannot
    // share the values with the source.
    list.RemoveAll(true);
    EXPECT_EQ(copy.GetAt(0).ToText(0), CString(L"lent"));
}
