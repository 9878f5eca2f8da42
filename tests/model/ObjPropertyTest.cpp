#include "foundation/data/DataTree.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using test::TestInstitution;

TEST(PropertyValueType, IsTheFirstIdOfTheRange)
{
    struct Case {
        int propId;
        int type;
    };
    const Case cases[] = {
        {0, PROP_TYPE_NONE}, {-5, PROP_TYPE_NONE}, {64001, PROP_TYPE_NONE}, {1, PROP_TYPE_BOOL},
        {24, PROP_TYPE_BOOL}, {25, PROP_TYPE_COLOR}, {26, PROP_TYPE_COLOR}, {38, PROP_TYPE_OBJ},
        {40, PROP_TYPE_OBJS}, {116, PROP_TYPE_OBJS_MAP}, {117, PROP_TYPE_INT}, {149, PROP_TYPE_DECIMAL},
        {174, PROP_TYPE_ENUM}, {185, PROP_TYPE_ENUMS}, {208, PROP_TYPE_TIME}, {209, PROP_TYPE_DURATION},
        {225, PROP_TYPE_DATE}, {230, PROP_TYPE_TEXT}, {64000, PROP_TYPE_TEXT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPropertyValueType(c.propId), c.type) << c.propId;
}

TEST(Property, BorrowsUntilMadeOwned)
{
    CString name = L"Ann";
    CObjProperty borrowed(246, &name);
    EXPECT_EQ(borrowed.GetValuePtr(), &name);

    CObjProperty copy(borrowed);
    EXPECT_EQ(copy.GetValuePtr(), &name);  // a copy borrows the same field
    copy.MakeOwned();
    EXPECT_NE(copy.GetValuePtr(), &name);
    name = L"Bea";
    CString out;
    copy.CopyValueTo(&out);
    EXPECT_EQ(out, CString(L"Ann"));

    // Setting a value of its own never writes into the lender.
    borrowed.SetValue(&out);
    out = L"Cid";
    EXPECT_EQ(name, CString(L"Bea"));
}

TEST(Property, AChangeOfIdKeepsTheValueOnlyWithinItsType)
{
    CObjProperty text(246, CObjPropertyValue(L"Ann"));
    text.SetPropertyId(250);
    EXPECT_TRUE(text.HasValue());
    text.SetPropertyId(117);
    EXPECT_FALSE(text.HasValue());
    EXPECT_EQ(text.GetValueType(), PROP_TYPE_INT);
}

TEST(Property, CopyingIntoANullTargetOrWithoutAValueDoesNothing)
{
    CObjProperty empty(246, nullptr);
    CString out = L"kept";
    empty.CopyValueTo(&out);
    EXPECT_EQ(out, CString(L"kept"));
    CObjProperty(246, CObjPropertyValue(L"Ann")).CopyValueTo(nullptr);
}

TEST(Property, EqualityByType)
{
    COleDateTime may(2024, 5, 15, 0, 0, 0);
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    CObjPropertyValue mayValue;
    mayValue.m_date = may;
    CObjPropertyValue nullValue;
    nullValue.m_date = nullDate;
    const CObjPropertyValue invalid;

    struct Case {
        const char* what;
        CObjProperty a;
        CObjProperty b;
        bool equal;
    };
    const Case cases[] = {
        {"other ids, equal values", CObjProperty(246, CObjPropertyValue(L"A")), CObjProperty(250, CObjPropertyValue(L"A")), false},
        {"both without a value", CObjProperty(246, nullptr), CObjProperty(246, nullptr), true},
        {"one without a value", CObjProperty(246, nullptr), CObjProperty(246, CObjPropertyValue(L"")), false},
        {"texts with case", CObjProperty(246, CObjPropertyValue(L"a")), CObjProperty(246, CObjPropertyValue(L"A")), false},
        {"numbers", CObjProperty(120, CObjPropertyValue(4)), CObjProperty(120, CObjPropertyValue(4)), true},
        {"bools", CObjProperty(2, CObjPropertyValue(true)), CObjProperty(2, CObjPropertyValue(false)), false},
        {"valid dates", CObjProperty(225, mayValue), CObjProperty(225, mayValue), true},
        {"null dates", CObjProperty(225, nullValue), CObjProperty(225, nullValue), true},
        {"invalid dates", CObjProperty(225, invalid), CObjProperty(225, invalid), false},
        {"per-object lists", CObjProperty(113, CObjPropertyValue()), CObjProperty(113, CObjPropertyValue()), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << c.what;
}

TEST(Property, ListsAreEqualInAnyOrderWithTheSameTag)
{
    TestInstitution school;
    CObj& a = school.Add(1, L"G1", L"A");
    CObj& b = school.Add(1, L"G2", L"B");
    CDataObjs ab;
    ab.AddValues(a.m_selfRef, b.m_selfRef);
    CDataObjs ba;
    ba.AddValues(b.m_selfRef, a.m_selfRef);
    EXPECT_TRUE(CObjProperty(40, CObjPropertyValue(ab)).IsEqual(CObjProperty(40, CObjPropertyValue(ba))));
    ba.SetFlags(CDataObjs::kTagAny);
    EXPECT_FALSE(CObjProperty(40, CObjPropertyValue(ab)).IsEqual(CObjProperty(40, CObjPropertyValue(ba))));
}

TEST(Property, OrderingPutsMissingValuesAndInvalidDatesFirst)
{
    CObjPropertyValue may;
    may.m_date = COleDateTime(2024, 5, 15, 0, 0, 0);
    const CObjPropertyValue invalid;
    struct Case {
        const char* what;
        CObjProperty a;
        CObjProperty b;
        int sign;
    };
    const Case cases[] = {
        {"natural order", CObjProperty(246, CObjPropertyValue(L"Room 9")), CObjProperty(246, CObjPropertyValue(L"Room 10")), -1},
        {"no value first", CObjProperty(246, nullptr), CObjProperty(246, CObjPropertyValue(L"A")), -1},
        {"no value first, from the other side", CObjProperty(246, CObjPropertyValue(L"A")), CObjProperty(246, nullptr), 1},
        {"false before true", CObjProperty(2, CObjPropertyValue(false)), CObjProperty(2, CObjPropertyValue(true)), -1},
        {"numbers", CObjProperty(120, CObjPropertyValue(7)), CObjProperty(120, CObjPropertyValue(-3)), 1},
        {"other types by id", CObjProperty(246, CObjPropertyValue(L"A")), CObjProperty(120, CObjPropertyValue(1)), 1},
        {"invalid date before a valid one", CObjProperty(225, invalid), CObjProperty(225, may), -1},
        {"a valid date after an invalid one", CObjProperty(225, may), CObjProperty(225, invalid), 1},
        {"equal", CObjProperty(120, CObjPropertyValue(7)), CObjProperty(120, CObjPropertyValue(7)), 0},
    };
    for (const Case& c : cases) {
        const int result = c.a.Compare(c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

TEST(Property, SetsOfEnumerationValues)
{
    TestInstitution school;
    CDataEnums lent{5, 1, 3};
    CObjProperty set(185, &lent);
    EXPECT_TRUE(set.IsEqual(CObjProperty(185, CObjPropertyValue(CDataEnums{1, 3, 5}))));
    EXPECT_FALSE(set.IsEqual(CObjProperty(185, CObjPropertyValue(CDataEnums{1, 3}))));
    EXPECT_GT(set.Compare(CObjProperty(185, CObjPropertyValue(CDataEnums{4}))), 0);  // by the largest value
    EXPECT_EQ(set.Format(g_DefaultTextFormat), CString(L"5, 1, 3"));

    // Through the possible values of the owner's row, in their order; the lender keeps its own.
    CDataTree values(nullptr, 0);
    values.AddColumn(246, L"Value");
    for (const auto& [value, text] : {std::pair{1, L"one"}, std::pair{3, L"three"}, std::pair{5, L"five"}})
        values.InsertItem(text, nullptr, nullptr, nullptr, false)->GetItem().SetData(static_cast<DWORD>(value));
    CObjs& owner = school.Collection(0);
    owner.m_infos.Add(std::make_unique<CObjPropertyInfo>(185, 0, L"modes", 0, L"", -1, 0, &values, L"", false));
    EXPECT_EQ(set.Format(CObjTextFormat().SetOwner(&owner)), CString(L"one, three, five"));
    EXPECT_EQ(lent, (CDataEnums{5, 1, 3}));
    set.SortValues(true);
    EXPECT_EQ(lent.GetAt(0), 1);
    EXPECT_EQ(CObjProperty(174, CObjPropertyValue(1)).Format(g_DefaultTextFormat), CString(L"1"));
}

TEST(Property, RefsOfAReferenceAndOfAList)
{
    TestInstitution school;
    CObj& a = school.Add(1, L"G1", L"A");
    EXPECT_EQ(CObjProperty(30, CObjPropertyValue(a.m_selfRef)).GetRefs().GetCount(), 1);
    EXPECT_TRUE(CObjProperty(30, CObjPropertyValue(CDataObj())).GetRefs().IsEmpty());
    EXPECT_TRUE(CObjProperty(246, CObjPropertyValue(L"G1")).GetRefs().IsEmpty());
}

TEST(Property, DisplayTextsByTypeAndByTheRowOfTheOwner)
{
    TestInstitution school;
    CObjs& rooms = school.Collection(2);
    CObjPropertyInfo* capacity = rooms.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(120, 2, L"capacity", 0, L"c", -1, 0, nullptr, L"", false));
    CObjPropertyInfo* seats = rooms.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(121, 2, L"seats", 0, L"s", -1, 0, nullptr, L"", false));
    capacity->m_bWriteZero = true;
    capacity->m_bOptionalNumber = true;
    seats->m_bCount = true;
    CObjTextFormat format;
    format.SetOwner(&rooms);

    struct Case {
        const char* what;
        CObjProperty value;
        const CObjTextFormat& format;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"yes", CObjProperty(19, CObjPropertyValue(true)), g_DefaultTextFormat, L"Yes"},
        {"no", CObjProperty(19, CObjPropertyValue(false)), g_DefaultTextFormat, L"No"},
        {"number", CObjProperty(120, CObjPropertyValue(0)), g_DefaultTextFormat, L"0"},
        {"zero that is infinite", CObjProperty(120, CObjPropertyValue(0)), format, L"\u221E"},
        {"negative that is infinite", CObjProperty(120, CObjPropertyValue(-1)), format, L"\u221E"},
        {"zero that is empty", CObjProperty(121, CObjPropertyValue(0)), format, L""},
        {"length", CObjProperty(210, CObjPropertyValue(75)), g_DefaultTextFormat, L"1:15"},
        {"text", CObjProperty(246, CObjPropertyValue(L"Room 9")), g_DefaultTextFormat, L"Room 9"},
        {"no value", CObjProperty(246, nullptr), g_DefaultTextFormat, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Format(c.format), CString(c.text)) << c.what;
}

TEST(Properties, HoldOneOwnedEntryPerId)
{
    CObjProperties props;
    CString lent = L"first";
    props.Set(CObjProperty(300, &lent));
    props.Set(CObjProperty(301, CObjPropertyValue(L"other")));
    props.Set(CObjProperty(300, CObjPropertyValue(L"second")));
    lent = L"changed";
    ASSERT_EQ(props.GetCount(), 2);
    EXPECT_EQ(props.GetAt(0).GetPropertyId(), 300);  // in the order the ids were first set
    CString text;
    props.Get(300).CopyValueTo(&text);
    EXPECT_EQ(text, CString(L"second"));
    EXPECT_FALSE(props.Get(302).HasValue());
    EXPECT_EQ(props.Get(302).GetPropertyId(), 302);
}

}  // namespace
