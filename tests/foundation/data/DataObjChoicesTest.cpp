/*
 * Checks a set of object lists keyed by kind: the fixed order of the kinds, adding and subtracting
 * list by list, and equality. A list without objects still carries a quantity in its empty value.
 * The fixture adds two rooms to a test world, so that the ids R1 and R2 in the texts find objects.
 */
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/ObjKinds.h"
#include "tests/foundation/data/TestObjWorld.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

class Choices : public testing::Test {
protected:
    static CDataObjs& RoomsOf(CDataObjChoices& choices) { return *choices.Lookup(kKindRoom); }

    test::TestObjWorld world;
    CObj& r1 = world.Add(kKindRoom, L"R1");
    CObj& r2 = world.Add(kKindRoom, L"R2");
};

TEST_F(Choices, KindsInTheirFixedOrder)
{
    const CDataObjChoices cell;
    const CDataObjChoices options{CDataObjChoices::WithActivities()};
    const int kinds[] = {5, 1, 4, 0, 2, 3};
    // The variant with activities puts kind 7 before the same six kinds and kind 6 after them.
    const int optionKinds[] = {7, 5, 1, 4, 0, 2, 3, 6};
    ASSERT_EQ(cell.GetCount(), 6);
    ASSERT_EQ(options.GetCount(), 8);
    for (int i = 0; i < cell.GetCount(); ++i)
        EXPECT_EQ(*cell.GetKeyAt(i), kinds[i]);
    for (int i = 0; i < options.GetCount(); ++i)
        EXPECT_EQ(*options.GetKeyAt(i), optionKinds[i]);
}

TEST_F(Choices, UnspecifiedCountsAddUpInEmptyLists)
{
    CDataObjChoices two;
    two.SetQuantity(2);
    CDataObjChoices one;
    one.SetQuantity(1);
    two.Add(one);
    // 2 + 1 = 3 is kept in the empty value, which does not make the list count as filled.
    EXPECT_EQ(RoomsOf(two).GetEmptyValue().m_qty, 3);
    EXPECT_TRUE(two.IsEmpty());
    two.Subtract(one);
    EXPECT_EQ(RoomsOf(two).GetEmptyValue().m_qty, 2);
}

TEST_F(Choices, NamedObjectsMergeAndCountDown)
{
    CDataObjChoices choices;
    RoomsOf(choices) = CDataObjs(L"R1", -1);
    CDataObjChoices other;
    RoomsOf(other) = CDataObjs(L"R1:2,R2", -1);
    choices.Add(other);
    // R1 without a number counts as one, so 1 + 2 = 3. Subtracting brings R1 back to 1, written
    // without a number, and drops R2 at zero.
    EXPECT_EQ(RoomsOf(choices).GetText(), CString(L"R1:3,R2"));
    EXPECT_FALSE(choices.IsEmpty());
    choices.Subtract(other);
    EXPECT_EQ(RoomsOf(choices).GetText(), CString(L"R1"));
    choices.SetQuantity(4);
    EXPECT_EQ(RoomsOf(choices).GetText(), CString(L"R1:4"));
    EXPECT_EQ(choices.Lookup(0)->GetEmptyValue().m_qty, 4);  // the empty teacher list counts 4
}

TEST_F(Choices, EqualWhenEveryListAndTagIsEqual)
{
    CDataObjChoices a;
    CDataObjChoices b;
    EXPECT_TRUE(a.IsEqual(b));
    RoomsOf(a) = CDataObjs(L"R1,R2", -1);
    RoomsOf(b) = CDataObjs(L"R2,R1", -1);
    EXPECT_TRUE(a.IsEqual(b));
    // The objects are the same as before; the semicolon gives the list another tag.
    RoomsOf(b) = CDataObjs(L"R2;R1", -1);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(ChoiceAttributes, NameTheSixCellKinds)
{
    const wchar_t* names[] = {L"t", L"G", L"R", L"Q", L"S", L"u"};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(GetChoiceAttrName(kind), CString(names[kind]));
    EXPECT_EQ(GetChoiceAttrName(6), CString());
    EXPECT_EQ(GetChoiceAttrName(-1), CString());
}

}  // namespace
