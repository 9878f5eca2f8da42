/*
 * Tests the value of a single property and the sets that hold such values. The property id fixes
 * the value type, and the type decides how a value is compared, ordered, formatted and turned into
 * references or tree choices. A value is either owned or borrowed from a field of the caller, so
 * several checks look at the lender afterwards to see whether an operation wrote through to it.
 * Some display texts also need the owner's schema row, for which the tests build small
 * collections, rows and choice trees. In the containers, the element's own equality decides what
 * counts as a duplicate.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/UtilString.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/dates/DateSettings.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <initializer_list>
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
    // Ids are grouped in ranges, and an id has the type of the range it falls in: 24 is still a
    // bool, 25 and 26 are colours. Ids below 1 or above 64000 have no type. Texts run from 230 to
    // 64000, so the property 300 used in later tests is a text.
    const Case cases[] = {
        {0, PROP_TYPE_NONE}, {-5, PROP_TYPE_NONE}, {64001, PROP_TYPE_NONE}, {1, PROP_TYPE_BOOL},
        {24, PROP_TYPE_BOOL}, {25, PROP_TYPE_COLOR}, {26, PROP_TYPE_COLOR}, {38, PROP_TYPE_OBJ},
        {40, PROP_TYPE_OBJS}, {112, PROP_TYPE_OBJS}, {116, PROP_TYPE_OBJS_MAP}, {117, PROP_TYPE_INT},
        {149, PROP_TYPE_DECIMAL}, {174, PROP_TYPE_ENUM}, {185, PROP_TYPE_ENUMS}, {208, PROP_TYPE_TIME},
        {209, PROP_TYPE_DURATION}, {225, PROP_TYPE_DATE}, {229, PROP_TYPE_DATE}, {230, PROP_TYPE_TEXT},
        {64000, PROP_TYPE_TEXT},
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
    // MakeOwned cuts the tie to the lender: the change of name to "Bea" below does not reach the
    // copy, which still gives "Ann".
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

TEST(Property, MovingTakesAnOwnedValueButLeavesABorrowedOneWithItsLender)
{
    CString name = L"Ann";
    CString out;
    // Moving out of the lender's field could empty a string that the caller still uses, so a
    // borrowed value is copied.
    CObjProperty(246, &name).MoveValueTo(&out);
    EXPECT_EQ(out, CString(L"Ann"));
    EXPECT_EQ(name, CString(L"Ann"));

    CObjProperty owned(246, CObjPropertyValue(L"Bea"));
    owned.MoveValueTo(&out);
    EXPECT_EQ(out, CString(L"Bea"));

    // As copying, nothing without a target or a value.
    CObjProperty empty(246, nullptr);
    empty.MoveValueTo(&out);
    EXPECT_EQ(out, CString(L"Bea"));
    owned.MoveValueTo(nullptr);
}

TEST(Property, AChangeOfIdKeepsTheValueOnlyWithinItsType)
{
    CObjProperty text(246, CObjPropertyValue(L"Ann"));
    // 246 and 250 are both texts, so the value stays. 117 is a number, for which a stored text
    // would be the wrong type, and the value is dropped.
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
    // A default value carries an invalid date, which is a state apart from a null date: two null
    // dates are equal, but two invalid ones are not, nor is an invalid one equal to a null one.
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
        {"an invalid and a null date", CObjProperty(225, invalid), CObjProperty(225, nullValue), false},
        {"empty per-object lists", CObjProperty(113, CObjPropertyValue()), CObjProperty(113, CObjPropertyValue()), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal) << c.what;
        EXPECT_EQ(c.a.IsDifferent(c.b), !c.equal) << c.what;
    }
}

TEST(Property, WithoutValueComparisonOneEntryPerIdWhateverItsValue)
{
    const CObjPropertyNoValueCompare art(256, CObjPropertyValue(L"Art"));
    EXPECT_TRUE(art.IsEqual(CObjProperty(256, CObjPropertyValue(L"Music"))));
    EXPECT_TRUE(art.IsEqual(CObjProperty(256, nullptr)));
    EXPECT_FALSE(art.IsEqual(CObjProperty(250, CObjPropertyValue(L"Art"))));

    CDataArrMap<CObjPropertyNoValueCompare> before;
    before.Add(art);
    // The set drops an element that equals one it already holds. As equality looks at the id alone
    // here, "Music" is a duplicate of "Art" and is ignored; it does not replace the earlier value.
    before.Add(CObjPropertyNoValueCompare(256, CObjPropertyValue(L"Music")));
    before.Add(CObjPropertyNoValueCompare(120, CObjPropertyValue(4)));
    ASSERT_EQ(before.GetCount(), 2);
    EXPECT_EQ(before.GetAt(0).ToText(0), CString(L"Art"));  // the first value of the id stays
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

TEST(Property, PerObjectListsAreEqualEntryByEntry)
{
    TestInstitution school;
    for (const wchar_t* id : {L"T1", L"T2"})
        school.Add(kKindTeacher, id);
    for (const wchar_t* id : {L"G1", L"G2"})
        school.Add(kKindGroup, id);
    const auto lists = [](const wchar_t* text) {
        CObjPropertyValue value;
        // The notation is key[list], with commas between the entries. A semicolon in place of the
        // comma inside the brackets gives the list another tag, which makes it unequal.
        value.m_refsMap.FromText(text, -1);
        return CObjProperty(116, value);
    };
    const CObjProperty given = lists(L"T1[G1,G2],T2[G1]");
    const struct {
        const char* what;
        const wchar_t* other;
        bool equal;
    } cases[] = {
        {"the same lists", L"T1[G1,G2],T2[G1]", true},
        {"the entries and a list in another order", L"T2[G1],T1[G2,G1]", true},
        {"another list under a key", L"T1[G1],T2[G1]", false},
        {"a key less", L"T1[G1,G2]", false},
        {"a key whose list is empty", L"T1[G1,G2],T2[]", false},
        {"a list with another tag", L"T1[G1;G2],T2[G1]", false},
    };
    // Asked from both sides, because a walk over one side's keys would miss a key that only the
    // other side has: "T1[G1,G2]" is wholly contained in the given lists and still differs from
    // them.
    for (const auto& c : cases) {
        const CObjProperty other = lists(c.other);
        EXPECT_EQ(given.IsEqual(other), c.equal) << c.what;
        EXPECT_EQ(other.IsEqual(given), c.equal) << c.what;
    }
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
    // Numbers inside texts count by value, so "Room 9" comes before "Room 10". Properties of
    // different types go by their ids, 246 after 120, whatever the values are.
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
        // The size of the result does not matter, so it is reduced to -1, 0 or 1 before it is
        // checked.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.what;
    }
}

TEST(Property, SetsOfEnumerationValues)
{
    TestInstitution school;
    // The property borrows this set. Equality ignores the order 5, 1, 3, but plain formatting
    // shows it.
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
    // The format finds this row through its owner and the id 185, then takes the texts from the
    // row's tree, where each entry's data holds the enumeration value. Without an owner the values
    // are written as numbers.
    owner.m_infos.Add(std::make_unique<CObjPropertyInfo>(185, 0, L"modes", 0, L"", -1, 0, &values, L"", false));
    EXPECT_EQ(set.Format(CObjTextFormat().SetOwner(&owner)), CString(L"one, three, five"));
    EXPECT_EQ(lent, (CDataEnums{5, 1, 3}));
    // Unlike formatting, sorting works in place on the borrowed set, so lent itself now begins
    // with 1.
    set.SortValues(true);
    EXPECT_EQ(lent.GetAt(0), 1);
    EXPECT_EQ(CObjProperty(174, CObjPropertyValue(1)).Format(g_DefaultTextFormat), CString(L"1"));
}

TEST(Property, RefsOfAReferenceAndOfAList)
{
    TestInstitution school;
    CObj& a = school.Add(1, L"G1", L"A");
    CObj& b = school.Add(1, L"G2", L"B");
    // A reference gives a list of one and the empty reference an empty list. A text gives none,
    // even if it spells the identifier of an object.
    EXPECT_EQ(CObjProperty(30, CObjPropertyValue(a.m_selfRef)).GetRefs().GetCount(), 1);
    EXPECT_TRUE(CObjProperty(30, CObjPropertyValue(CDataObj())).GetRefs().IsEmpty());
    EXPECT_TRUE(CObjProperty(246, CObjPropertyValue(L"G1")).GetRefs().IsEmpty());

    struct Case {
        const char* what;
        CObjProperty value;
        bool noRefs;
        const wchar_t* refs;
    };
    // HasNoRefs asks about references, not about a value being present: an empty list and the
    // empty reference count like no value at all.
    const Case cases[] = {
        {"no value", CObjProperty(40, nullptr), true, L""},
        {"an empty list", CObjProperty(40, CObjPropertyValue(CDataObjs())), true, L""},
        {"a list", CObjProperty(40, CObjPropertyValue(CDataObjs(a.m_selfRef))), false, L"G1"},
        {"the empty reference", CObjProperty(30, CObjPropertyValue(CDataObj())), true, L""},
        {"a reference", CObjProperty(30, CObjPropertyValue(a.m_selfRef)), false, L"G1"},
        {"a text", CObjProperty(246, CObjPropertyValue(L"G1")), true, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.HasNoRefs(), c.noRefs) << c.what;
        EXPECT_EQ(c.value.GetRefs().GetText(), CString(c.refs)) << c.what;
        // Handed on as GetRefs gives them.
        EXPECT_EQ(c.value.WithRefs([](const CDataObjs& refs) { return refs.GetText(); }), CString(c.refs)) << c.what;
    }

    CDataObjs both;
    both.AddValues(b.m_selfRef, a.m_selfRef);
    const CObjProperty lentList(40, &both);
    // Comparing addresses shows that the callback gets the borrowed list itself. It may rely on
    // the reference only during the call.
    EXPECT_TRUE(lentList.WithRefs([&both](const CDataObjs& refs) { return &refs == &both; })) << "not a copy";
    CDataObj lent = a.m_selfRef;
    CObjProperty one(30, &lent);
    // A single reference has room for one entry and takes the first of the list, which is G2. The
    // result becomes a value of its own, so lent still refers to G1.
    one.SetRefs(both);
    EXPECT_EQ(one.ToText(0), CString(L"G2"));  // the first
    EXPECT_TRUE(lent.IsSame(a.m_selfRef));
    // An empty list stores the empty reference: the property then has a value but no references.
    one.SetRefs(CDataObjs());
    EXPECT_TRUE(one.HasNoRefs());
    EXPECT_TRUE(one.HasValue());
    CObjProperty list(40, nullptr);
    // A list property takes over the whole list in its order, even when it had no value before.
    // The text property below ignores references and keeps "Ann".
    list.SetRefs(both);
    EXPECT_EQ(list.ToText(0), CString(L"G2,G1"));
    CObjProperty name(246, CObjPropertyValue(L"Ann"));
    name.SetRefs(both);
    EXPECT_EQ(name.ToText(0), CString(L"Ann"));
}

TEST(Property, DisplayTextsByTypeAndByTheRowOfTheOwner)
{
    TestInstitution school;
    CObjs& rooms = school.Collection(2);
    CObjPropertyInfo* capacity = rooms.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(120, 2, L"capacity", 0, L"c", -1, 0, nullptr, L"", false));
    CObjPropertyInfo* seats = rooms.m_infos.Add(
        std::make_unique<CObjPropertyInfo>(121, 2, L"seats", 0, L"s", -1, 0, nullptr, L"", false));
    // These flags belong to the row, so they take effect when the format names the owner: a
    // capacity of 0 is shown as infinity with it and as "0" in the default format.
    capacity->m_bZeroIsInfinite = true;
    capacity->m_bNegativeIsInfinite = true;
    seats->m_bZeroIsEmpty = true;
    CDataTree colors(nullptr, 0);
    colors.AddColumn(246, L"Colour");
    colors.AddColumn(250, L"Code");
    for (const wchar_t* name : {L"Red", L"Blue", L"Green"})
        colors.InsertItem(name, nullptr, nullptr, nullptr, false);
    // Of the three entries only "Blue", the second, gets a code, in column 1. When codes are asked
    // for, "blue" gives "B", "GREEN" its place in the tree counted from 1, which is 3, and "Pink",
    // which is not in the tree, its own text.
    colors.GetRoot()->GetFirstChild()->GetNext()->GetItem().SetCellText(1, L"B");
    rooms.m_infos.Add(std::make_unique<CObjPropertyInfo>(300, 2, L"paint", 0, L"p", -1, 0, &colors, L"", false));
    CObjTextFormat format;
    format.SetOwner(&rooms);
    CObjTextFormat codes;
    codes.SetOwner(&rooms).SetPropIds(182, 246);
    CObjTextFormat isoDates;
    isoDates.SetDateFormat(L"%Y-%m-%d");
    // Default settings bring the date order into a known state, so the expected "05/03/2024" does
    // not depend on what ran before.
    SetDateSettings({});
    CObjPropertyValue march;
    march.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    const CObjPropertyValue noDate;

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
        {"a text's code", CObjProperty(300, CObjPropertyValue(L"blue")), codes, L"B"},
        {"a text's place", CObjProperty(300, CObjPropertyValue(L"GREEN")), codes, L"3"},
        {"a text without a code", CObjProperty(300, CObjPropertyValue(L"Pink")), codes, L"Pink"},
        {"a text with a code, not asked for", CObjProperty(300, CObjPropertyValue(L"Blue")), format, L"Blue"},
        {"a date in the user's order", CObjProperty(226, march), g_DefaultTextFormat, L"05/03/2024"},
        {"a date in its own format", CObjProperty(226, march), isoDates, L"2024-03-05"},
        {"no date", CObjProperty(226, noDate), g_DefaultTextFormat, L""},
        {"no value", CObjProperty(246, nullptr), g_DefaultTextFormat, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.Format(c.format), CString(c.text)) << c.what;
}

class PropertyTreeChoices : public testing::Test {
protected:
    PropertyTreeChoices()
    {
        // A bool becomes a choice by way of this shared tree, so the tree has to be filled before
        // the "yes" and "no" cases run.
        g_programLanguage.GetChoiceLists().Fill();  // the shared yes/no tree
        m_values.AddColumn(246, L"Subject");
        for (const auto& [value, text] : {std::pair{1, L"Art"}, std::pair{3, L"Music"}, std::pair{5, L"PE"}})
            m_values.InsertItem(text, nullptr, nullptr, nullptr, false)->GetItem().SetData(static_cast<DWORD>(value));
    }

    // Each choice as its object's name, or its row's data after "#", and its check value.
    static CString Describe(const CCtrlTreeChoices& choices)
    {
        CString text;
        for (int i = 0; i < choices.GetCount(); ++i) {
            const CCtrlTreeChoice& choice = *choices.GetPtrAt(i);
            text += (i > 0 ? L" " : L"")
                + (choice.object != nullptr ? choice.object->m_strName
                                            : L"#" + IntToString(static_cast<int>(choice.item->GetItem().GetData())))
                + L":" + IntToString(choice.value);
        }
        return text;
    }

    CDataObjs List(std::initializer_list<std::pair<CObj*, short>> entries)
    {
        CDataObjs list;
        for (const auto& [obj, qty] : entries)
            list.Add(CDataObj(obj, qty));
        return list;
    }

    TestInstitution school;
    // The order of the members matters: the objects are created in school, and m_row stores the
    // address of m_values, so each comes after what it needs.
    CObj& a = school.Add(2, L"R1", L"A");
    CObj& b = school.Add(2, L"R2", L"B");
    CObj& student = school.Add(4, L"S1", L"S");
    CDataTree m_values{nullptr, 0};
    CObjPropertyInfo m_row{300, 4, L"subject", 0, L"", -1, 0, &m_values, L"", false};
};

TEST_F(PropertyTreeChoices, AreTheEntriesThatTheValueStandsFor)
{
    // Per-object lists are stored under the object they are for. Only student gets one here, so a
    // lookup with another context object finds nothing.
    CObjPropertyValue chosen;
    *chosen.m_refsMap.GetOrCreate(student.m_selfRef) = List({{&b, 2}});
    struct Case {
        const char* what;
        CObjProperty value;
        CObjPropertyInfo* row;
        CObj* context;
        const wchar_t* choices;
    };
    // In a list the quantity becomes the check value, with 0 turned into a plain 1: A with 0 gives
    // "A:1", B with 3 gives "B:3". A single reference drops its quantity, so 4 gives 1. Values
    // without an entry in the tree are left out, such as 4 in the set {5, 1, 4} and "Dance" in the
    // text. The set keeps its own order, and the items of a text match without regard to case.
    const Case cases[] = {
        {"a list with its quantities", CObjProperty(96, CObjPropertyValue(List({{&a, 0}, {&b, 3}}))), nullptr, nullptr,
         L"A:1 B:3"},
        {"the context object's list", CObjProperty(113, chosen), nullptr, &student, L"B:2"},
        {"no list without a context object", CObjProperty(113, chosen), nullptr, nullptr, L""},
        {"a list of another object", CObjProperty(113, chosen), nullptr, &a, L""},
        {"a reference", CObjProperty(30, CObjPropertyValue(CDataObj(&a, 4))), nullptr, nullptr, L"A:1"},
        {"the empty reference", CObjProperty(30, CObjPropertyValue(CDataObj())), nullptr, nullptr, L""},
        {"yes", CObjProperty(19, CObjPropertyValue(true)), nullptr, nullptr, L"#1:1"},
        {"no", CObjProperty(19, CObjPropertyValue(false)), nullptr, nullptr, L"#0:1"},
        {"an enumeration value", CObjProperty(154, CObjPropertyValue(3)), &m_row, nullptr, L"#3:1"},
        {"an enumeration value without possible values", CObjProperty(154, CObjPropertyValue(3)), nullptr, nullptr,
         L""},
        {"a set", CObjProperty(187, CObjPropertyValue(CDataEnums{5, 1, 4})), &m_row, nullptr, L"#5:1 #1:1"},
        {"the items of a text", CObjProperty(256, CObjPropertyValue(L"music, PE, Dance")), &m_row, nullptr,
         L"#3:1 #5:1"},
        {"a count", CObjProperty(120, CObjPropertyValue(3)), &m_row, nullptr, L""},
        {"no value", CObjProperty(96, nullptr), nullptr, nullptr, L""},
    };
    for (const Case& c : cases) {
        CCtrlTreeChoices out;
        c.value.ToTreeChoices(out, c.row, true, c.context);
        EXPECT_EQ(Describe(out), CString(c.choices)) << c.what;
    }

    CCtrlTreeChoices out;
    // With false as the third argument the choices are added to those already there. With true the
    // list is emptied first, even when the property has nothing to add.
    out.Add(CCtrlTreeChoice(&student, 1));
    CObjProperty(30, CObjPropertyValue(a.m_selfRef)).ToTreeChoices(out, nullptr, false, nullptr);
    EXPECT_EQ(Describe(out), CString(L"S:1 A:1"));
    CObjProperty(30, nullptr).ToTreeChoices(out, nullptr, true, nullptr);
    EXPECT_EQ(Describe(out), CString());
}

TEST_F(PropertyTreeChoices, GiveTheReferencesOfTheirKind)
{
    CCtrlTreeChoices choices;
    // The choices go in unsorted and with a student among the rooms, so the results below show
    // both the sorting and the filter by kind.
    choices.Add(CCtrlTreeChoice(&b, 3));
    choices.Add(CCtrlTreeChoice(&student, 1));
    choices.Add(CCtrlTreeChoice(&a, 1));

    CDataObjs lent = List({{&b, 0}});
    CObjProperty rooms(96, &lent);
    // Kind 2 lets the rooms through, and -1 further down lets in the student as well. The property
    // gets a list of its own, so lent keeps its one entry, R2.
    rooms.FromTreeChoices(choices, 2, nullptr);
    EXPECT_EQ(rooms.ToText(0), CString(L"R1,R2:3"));  // sorted, a plain check no quantity
    EXPECT_EQ(lent.GetText(), CString(L"R2"));
    rooms.FromTreeChoices(choices, -1, nullptr);
    EXPECT_EQ(rooms.ToText(0), CString(L"R1,R2:3,S1"));

    CObjProperty room(30, nullptr);
    room.FromTreeChoices(choices, 2, nullptr);
    EXPECT_EQ(room.ToText(0), CString(L"R1"));

    CObjProperty chosen(113, nullptr);
    // Without a context object there is no key to store the list under, so nothing is stored. With
    // student as the context, the rooms go in under S1.
    chosen.FromTreeChoices(choices, 2, nullptr);
    EXPECT_EQ(chosen.ToText(0), CString());
    chosen.FromTreeChoices(choices, 2, &student);
    EXPECT_EQ(chosen.ToText(0), CString(L"S1[R1,R2:3]"));

    CObjProperty name(246, CObjPropertyValue(L"Ann"));
    name.FromTreeChoices(choices, -1, nullptr);
    EXPECT_EQ(name.ToText(0), CString(L"Ann"));
}

TEST(Properties, HoldOneOwnedEntryPerId)
{
    CObjProperties props;
    CString lent = L"first";
    props.Set(CObjProperty(300, &lent));
    props.Set(CObjProperty(301, CObjPropertyValue(L"other")));
    // A second Set for an id puts the new value into the existing entry: the count stays 2, and
    // 300 remains ahead of 301.
    props.Set(CObjProperty(300, CObjPropertyValue(L"second")));
    lent = L"changed";
    ASSERT_EQ(props.GetCount(), 2);
    EXPECT_EQ(props.GetAt(0).GetPropertyId(), 300);  // in the order the ids were first set
    CString text;
    props.Get(300).CopyValueTo(&text);
    EXPECT_EQ(text, CString(L"second"));
    // A lookup that finds nothing gives a property with the id asked for but no value, so callers
    // test HasValue and not for null.
    EXPECT_FALSE(props.Get(302).HasValue());
    EXPECT_EQ(props.Get(302).GetPropertyId(), 302);

    props.Remove(300);
    props.Remove(302);
    ASSERT_EQ(props.GetCount(), 1);
    EXPECT_EQ(props.GetAt(0).GetPropertyId(), 301);
    EXPECT_FALSE(props.Get(300).HasValue());
}

TEST(Properties, APlainSetHoldsOneElementPerPropertyAndValue)
{
    const CObjProperty a(300, CObjPropertyValue(L"a"));
    const CObjProperty b(300, CObjPropertyValue(L"b"));
    CDataArrMap<CObjProperty> values;
    // This set uses the equality of id and value together, so the second "a" is a duplicate. The
    // default property, whose id is 0, is not taken in at all.
    values.AddValues(a, CObjProperty(300, CObjPropertyValue(L"a")), CObjProperty());
    EXPECT_EQ(values.GetCount(), 1) << "an equal value, and the empty one";
    values.Add(b);
    EXPECT_EQ(values.GetCount(), 2) << "the same property with another value";
    EXPECT_EQ(values.GetAt(-1).GetPropertyId(), 0);
    EXPECT_FALSE(values.GetAt(2).HasValue());

    CDataArrMap<CObjProperty> reversed;
    // The order of the elements does not count: b, a equals a, b until one of them is removed.
    reversed.AddValues(b, a);
    EXPECT_TRUE(values == reversed);
    reversed.Remove(a);
    EXPECT_TRUE(values != reversed);
}

TEST(Properties, EntriesMatchByIdButCompareByValue)
{
    CObjProperties props;
    // AddValues skips an id that is already present, unlike Set, which replaces the value. Here
    // "b" is dropped.
    props.AddValues(CObjProperty(300, CObjPropertyValue(L"a")), CObjProperty(300, CObjPropertyValue(L"b")));
    ASSERT_EQ(props.GetCount(), 1);
    CString text;
    props.GetAt(0).CopyValueTo(&text);
    EXPECT_EQ(text, CString(L"a")) << "the first of the id stays";
    EXPECT_EQ(props.GetAt(-1).GetPropertyId(), 0);

    CObjProperties other;
    other.Set(CObjProperty(300, CObjPropertyValue(L"b")));
    // The == operator looks at the values, "a" against "b", while HasSameElements matches by id
    // and finds the same single entry on both sides.
    EXPECT_FALSE(props == other);
    EXPECT_TRUE(props.HasSameElements(other));
}

}  // namespace
