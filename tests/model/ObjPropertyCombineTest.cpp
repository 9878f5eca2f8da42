/*
 * Checks how Unite, Add and Subtract combine two property values, and who owns the result. The
 * rule follows the value's type and, for values held as plain numbers, the property itself: lists
 * merge entry by entry, starts take the earlier time, ends the later one, and some values are
 * simply replaced. The table tests apply one operation to a copy and compare its text. The later
 * tests cover values borrowed through a pointer, which must be copied before they are changed, and
 * values combined with themselves.
 */
#include "model/ObjProperty.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace {

using test::TestInstitution;

// The rooms R1 to R3 and the keys S1 and S2 are built once per test, and the values refer to them,
// so their short names appear in the expected texts.
class PropertyCombine : public testing::Test {
protected:
    // A quantity of 0 makes a plain reference. The tag is stored as the list's flags and decides
    // how the entries are joined in the text: a comma by default, a semicolon with kTagAny.
    CDataObjs List(std::initializer_list<std::pair<CObj*, short>> entries, WORD tag = CDataObjs::kTagComma)
    {
        CDataObjs list;
        for (const auto& [obj, qty] : entries)
            list.Add(CDataObj(obj, qty));
        list.SetFlags(tag);
        return list;
    }
    // Builds a value that holds a list of its own for each key object.
    CObjPropertyValue Map(std::initializer_list<std::pair<CObj*, CDataObjs>> entries)
    {
        CObjPropertyValue value;
        for (const auto& [key, list] : entries)
            *value.m_refsMap.GetOrCreate(key->m_selfRef) = list;
        return value;
    }

    TestInstitution school;
    CObj& r1 = school.Add(2, L"R1", L"R1");
    CObj& r2 = school.Add(2, L"R2", L"R2");
    CObj& r3 = school.Add(2, L"R3", L"R3");
    CObj& s1 = school.Add(4, L"S1", L"S1");
    CObj& s2 = school.Add(4, L"S2", L"S2");
};

TEST_F(PropertyCombine, MergesByTheRuleOfEachValueType)
{
    CObjPropertyValue march;
    march.m_date = COleDateTime(2024, 3, 5, 0, 0, 0);
    CObjPropertyValue may;
    may.m_date = COleDateTime(2024, 5, 9, 0, 0, 0);
    CObjPropertyValue red;
    red.m_color = 0x0000ff;
    CObjPropertyValue blue;
    blue.m_color = 0xff0000;
    CObjPropertyValue half;
    half.m_decimal.Parse(L"0.5");
    CObjPropertyValue two;
    two.m_decimal.Parse(L"2");

    // Lists take the larger quantity per entry and do not add: R1 with 3 and 2 stays 3, R2 is
    // found on one side and stays, R3 joins with 4. A quantity of 1 is written without a number,
    // hence "R2". The semicolons come from the other list's tag.
    struct Case {
        const char* what;
        CObjProperty into;
        CObjProperty other;
        const wchar_t* text;  // the storage text afterwards
    };
    // Times are minutes of the day, so 480 reads 8:00 and 570 reads 9:30. Counts, times and
    // lengths are all given as plain numbers, and the property number picks the rule: 196, 193 and
    // 198 keep the smaller, 204, 192 and 199 the larger, and 210 takes the other's value. A count
    // without a value is not the same as 0: it takes -2, where the larger of 0 and -2 would be 0.
    // Texts compare whole items, so "Music" is added to "Music theory".
    const Case cases[] = {
        {"lists keep the larger quantity and take the other's tag",
         CObjProperty(96, CObjPropertyValue(List({{&r1, 3}, {&r2, 1}}))),
         CObjProperty(96, CObjPropertyValue(List({{&r1, 2}, {&r3, 4}}, CDataObjs::kTagAny))), L"R1:3;R2;R3:4"},
        {"a reference joins a list", CObjProperty(96, CObjPropertyValue(List({{&r1, 1}}))),
         CObjProperty(30, CObjPropertyValue(CDataObj(&r1, 2))), L"R1:2"},
        {"a reference into a list without a value", CObjProperty(96, nullptr),
         CObjProperty(30, CObjPropertyValue(r2.m_selfRef)), L"R2"},
        {"per-object lists entry by entry",
         CObjProperty(113, Map({{&s1, List({{&r1, 0}})}})),
         CObjProperty(113, Map({{&s1, List({{&r2, 0}})}, {&s2, List({{&r3, 0}})}})), L"S1[R1,R2],S2[R3]"},
        {"the larger count", CObjProperty(120, CObjPropertyValue(3)), CObjProperty(120, CObjPropertyValue(7)), L"7"},
        {"the larger count kept", CObjProperty(147, CObjPropertyValue(3)), CObjProperty(147, CObjPropertyValue(-2)), L"3"},
        {"a count without a value takes a smaller one", CObjProperty(120, nullptr),
         CObjProperty(120, CObjPropertyValue(-2)), L"-2"},
        {"the union of sets", CObjProperty(187, CObjPropertyValue(CDataEnums{1, 3})),
         CObjProperty(187, CObjPropertyValue(CDataEnums{5, 3})), L"1, 3, 5"},
        {"the earliest start", CObjProperty(196, CObjPropertyValue(570)), CObjProperty(196, CObjPropertyValue(480)), L"8:00"},
        {"the earliest, first of its range", CObjProperty(193, CObjPropertyValue(570)),
         CObjProperty(193, CObjPropertyValue(480)), L"8:00"},
        {"the earliest, last of its range", CObjProperty(198, CObjPropertyValue(480)),
         CObjProperty(198, CObjPropertyValue(570)), L"8:00"},
        {"the latest end", CObjProperty(204, CObjPropertyValue(480)), CObjProperty(204, CObjPropertyValue(570)), L"9:30"},
        {"the earlier of two starts", CObjProperty(196, CObjPropertyValue(480)), CObjProperty(196, CObjPropertyValue(420)),
         L"7:00"},
        {"the later of two ends", CObjProperty(204, CObjPropertyValue(480)), CObjProperty(204, CObjPropertyValue(420)),
         L"8:00"},
        {"the latest, before the range", CObjProperty(192, CObjPropertyValue(480)),
         CObjProperty(192, CObjPropertyValue(570)), L"9:30"},
        {"the latest, after the range", CObjProperty(199, CObjPropertyValue(570)),
         CObjProperty(199, CObjPropertyValue(480)), L"9:30"},
        {"a start without a value takes the other", CObjProperty(196, nullptr),
         CObjProperty(196, CObjPropertyValue(600)), L"10:00"},
        {"a further item", CObjProperty(256, CObjPropertyValue(L"Art")), CObjProperty(256, CObjPropertyValue(L"Music")),
         L"Art, Music"},
        {"an item that ends the text without being one", CObjProperty(256, CObjPropertyValue(L"AB")),
         CObjProperty(256, CObjPropertyValue(L"B")), L"AB, B"},
        {"an item already there", CObjProperty(256, CObjPropertyValue(L"Art, Music, PE")),
         CObjProperty(256, CObjPropertyValue(L"Music")), L"Art, Music, PE"},
        {"a run of items already there", CObjProperty(256, CObjPropertyValue(L"Art, Music, PE")),
         CObjProperty(256, CObjPropertyValue(L"Music, PE")), L"Art, Music, PE"},
        {"a part of an item is no item", CObjProperty(256, CObjPropertyValue(L"Music theory")),
         CObjProperty(256, CObjPropertyValue(L"Music")), L"Music theory, Music"},
        {"an empty text takes the other", CObjProperty(256, CObjPropertyValue(L"")),
         CObjProperty(256, CObjPropertyValue(L"Art")), L"Art"},
        {"an empty other adds nothing", CObjProperty(256, CObjPropertyValue(L"Art")),
         CObjProperty(256, CObjPropertyValue(L"")), L"Art"},
        {"a bool is replaced", CObjProperty(2, CObjPropertyValue(true)), CObjProperty(2, CObjPropertyValue(false)), L"0"},
        {"a colour is replaced", CObjProperty(26, red), CObjProperty(26, blue), L"0xff0000"},
        {"a reference is replaced", CObjProperty(30, CObjPropertyValue(r1.m_selfRef)),
         CObjProperty(30, CObjPropertyValue(r2.m_selfRef)), L"R2"},
        {"a decimal is replaced", CObjProperty(148, two), CObjProperty(148, half), L"0.5"},
        {"a length is replaced, even by a shorter one", CObjProperty(210, CObjPropertyValue(90)),
         CObjProperty(210, CObjPropertyValue(45)), L"0:45"},
        {"a date is replaced, even by an earlier one", CObjProperty(226, may), CObjProperty(226, march), L"5/3/2024"},
        {"an other without a value changes nothing", CObjProperty(120, CObjPropertyValue(3)), CObjProperty(120, nullptr),
         L"3"},
        {"a list is not merged into a count", CObjProperty(120, CObjPropertyValue(3)),
         CObjProperty(96, CObjPropertyValue(List({{&r1, 1}}))), L"3"},
        {"a count is not merged into a text", CObjProperty(256, CObjPropertyValue(L"Art")),
         CObjProperty(120, CObjPropertyValue(3)), L"Art"},
        {"a text is not merged into a list", CObjProperty(96, CObjPropertyValue(List({{&r1, 1}}))),
         CObjProperty(256, CObjPropertyValue(L"R2")), L"R1"},
    };
    for (const Case& c : cases) {
        // The operation changes its target, so it works on a copy; the untouched case is still
        // needed to compare the property number below.
        CObjProperty into = c.into;
        into.Unite(c.other);
        EXPECT_EQ(into.ToText(CObjProperty::kTextWriteZero), CString(c.text)) << c.what;
        // Merging a single reference of property 30 into a list of property 96 must leave the
        // result a 96.
        EXPECT_EQ(into.GetPropertyId(), c.into.GetPropertyId()) << c.what;
    }
}

TEST_F(PropertyCombine, AValueThatDoesNotMergeBecomesACopyOfTheOther)
{
    // A bool has no way to merge, so it gives way to the other completely, property number
    // included. A count or a list keeps its value when the other has a different type.
    CObjProperty online(19, CObjPropertyValue(true));
    online.Unite(CObjProperty(256, CObjPropertyValue(L"Art")));
    EXPECT_EQ(online.GetPropertyId(), 256);
    EXPECT_EQ(online.ToText(0), CString(L"Art"));

    // Without a type of its own, too: a total begins as the first value.
    CObjProperty total;
    CDataObjs lent = List({{&r1, 2}});
    // An empty total takes over the first value, which here is borrowed from a local list. The
    // second call must therefore add into a copy: the total becomes 2 plus 1, while the local list
    // keeps 2.
    total.Add(CObjProperty(96, &lent));
    total.Add(CObjProperty(96, CObjPropertyValue(List({{&r1, 1}}))));
    EXPECT_EQ(total.ToText(0), CString(L"R1:3"));
    EXPECT_EQ(lent.GetText(), CString(L"R1:2"));
}

TEST_F(PropertyCombine, AddsAndTakesAwayByTheRuleOfEachValueType)
{
    // Decides which of the two calls the loop makes, so that both operations can share one table.
    enum Operation { kAdd, kSubtract };
    struct Case {
        const char* what;
        Operation operation;
        CObjProperty into;
        CObjProperty other;
        const wchar_t* text;  // the storage text afterwards
    };
    // A plain reference counts as 1 once a quantity is involved: 0 and 2 give 3 for R1. Two plain
    // references stay one plain reference instead of becoming 2. Times add as minutes, 480 plus
    // 420 being 900 or 15:00, and subtract likewise, 600 less 90 being 510 or 8:30. Equal storage
    // is not enough, though: a count of 60 does not add to a time. Texts are joined without a
    // separator, unlike in Unite.
    const Case cases[] = {
        {"quantities add up, a plain reference counting 1", kAdd,
         CObjProperty(96, CObjPropertyValue(List({{&r1, 0}, {&r2, 2}}))),
         CObjProperty(96, CObjPropertyValue(List({{&r1, 2}, {&r3, 0}}, CDataObjs::kTagAny))), L"R1:3;R2:2;R3"},
        {"plain references stay plain", kAdd, CObjProperty(96, CObjPropertyValue(List({{&r1, 0}}))),
         CObjProperty(30, CObjPropertyValue(r1.m_selfRef)), L"R1"},
        {"a reference adds to its quantity", kAdd, CObjProperty(96, CObjPropertyValue(List({{&r1, 2}}))),
         CObjProperty(30, CObjPropertyValue(CDataObj(&r1, 0))), L"R1:3"},
        {"per-object lists entry by entry", kAdd, CObjProperty(113, Map({{&s1, List({{&r1, 0}})}})),
         CObjProperty(113, Map({{&s1, List({{&r1, 0}})}, {&s2, List({{&r3, 0}})}})), L"S1[R1],S2[R3]"},
        {"counts add up", kAdd, CObjProperty(120, CObjPropertyValue(3)), CObjProperty(120, CObjPropertyValue(-7)), L"-4"},
        {"sets join", kAdd, CObjProperty(187, CObjPropertyValue(CDataEnums{1, 3})),
         CObjProperty(187, CObjPropertyValue(CDataEnums{5, 3})), L"1, 3, 5"},
        {"times add up", kAdd, CObjProperty(196, CObjPropertyValue(480)), CObjProperty(196, CObjPropertyValue(420)),
         L"15:00"},
        {"texts append as they are", kAdd, CObjProperty(256, CObjPropertyValue(L"A")),
         CObjProperty(256, CObjPropertyValue(L"B")), L"AB"},
        {"a count does not add to a time", kAdd, CObjProperty(196, CObjPropertyValue(480)),
         CObjProperty(120, CObjPropertyValue(60)), L"8:00"},
        {"a reference goes", kSubtract, CObjProperty(96, CObjPropertyValue(List({{&r1, 0}, {&r2, 0}}))),
         CObjProperty(30, CObjPropertyValue(r1.m_selfRef)), L"R2"},
        {"a list's references go", kSubtract, CObjProperty(96, CObjPropertyValue(List({{&r1, 0}, {&r2, 0}, {&r3, 0}}))),
         CObjProperty(96, CObjPropertyValue(List({{&r3, 0}, {&r1, 0}}))), L"R2"},
        {"per-object lists entry by entry", kSubtract,
         CObjProperty(113, Map({{&s1, List({{&r1, 0}, {&r2, 0}})}, {&s2, List({{&r3, 0}})}})),
         CObjProperty(113, Map({{&s1, List({{&r1, 0}})}})), L"S1[R2],S2[R3]"},
        {"set values go", kSubtract, CObjProperty(187, CObjPropertyValue(CDataEnums{1, 3, 5})),
         CObjProperty(187, CObjPropertyValue(CDataEnums{3, 4})), L"1, 5"},
        {"minutes come off a time", kSubtract, CObjProperty(204, CObjPropertyValue(600)),
         CObjProperty(204, CObjPropertyValue(90)), L"8:30"},
        {"every occurrence of a text goes", kSubtract, CObjProperty(256, CObjPropertyValue(L"axbx")),
         CObjProperty(256, CObjPropertyValue(L"x")), L"ab"},
        {"an empty text takes nothing away", kSubtract, CObjProperty(256, CObjPropertyValue(L"axbx")),
         CObjProperty(256, CObjPropertyValue(L"")), L"axbx"},
        {"a count is not taken away", kSubtract, CObjProperty(120, CObjPropertyValue(5)),
         CObjProperty(120, CObjPropertyValue(2)), L"5"},
        {"nothing is taken from nothing", kSubtract, CObjProperty(96, nullptr),
         CObjProperty(96, CObjPropertyValue(List({{&r1, 0}}))), L""},
    };
    for (const Case& c : cases) {
        CObjProperty into = c.into;
        // Subtract is not the reverse of Add for all types: a count of 5 stays 5 when 2 is taken
        // away, and sets lose just the values they hold, so {1, 3, 5} less {3, 4} leaves 1 and 5.
        if (c.operation == kAdd)
            into.Add(c.other);
        else
            into.Subtract(c.other);
        EXPECT_EQ(into.ToText(CObjProperty::kTextWriteZero), CString(c.text)) << c.what;
    }
}

TEST_F(PropertyCombine, TakingAwayFromABorrowedValueLeavesTheLenderAlone)
{
    CDataObjs lent = List({{&r1, 0}, {&r2, 0}});
    CObjProperty rooms(96, &lent);
    // The property was given a pointer, so it reads the caller's list. Removing R1 must happen in
    // a copy of its own, or the caller would lose the entry as well.
    rooms.Subtract(CObjProperty(30, CObjPropertyValue(r1.m_selfRef)));
    EXPECT_EQ(rooms.ToText(0), CString(L"R2"));
    EXPECT_EQ(lent.GetText(), CString(L"R1,R2"));
    // Here the value being changed and the value being taken away are the same text. All of it has
    // to go from the property, while the string it was borrowed from stays whole.
    CString text = L"axbx";
    CObjProperty note(256, &text);
    note.Subtract(note);  // the text it takes away is its own
    EXPECT_EQ(note.ToText(0), CString());
    EXPECT_EQ(text, CString(L"axbx"));
}

TEST_F(PropertyCombine, ABorrowedValueIsMergedIntoAnOwnedCopy)
{
    CDataObjs lent = List({{&r1, 1}});
    CObjProperty rooms(96, &lent);
    rooms.Unite(CObjProperty(96, CObjPropertyValue(List({{&r2, 1}}))));
    // The address shows the change of ownership: after a real merge the property points to its own
    // list.
    EXPECT_NE(rooms.GetValuePtr(), &lent);
    EXPECT_EQ(rooms.ToText(0), CString(L"R1,R2"));
    EXPECT_EQ(lent.GetText(), CString(L"R1"));

    // With nothing to merge, it still borrows.
    rooms.SetBorrowed(&lent);
    // The other has a type but no value, so there is nothing to merge and no reason to copy.
    rooms.Unite(CObjProperty(96, nullptr));
    EXPECT_EQ(rooms.GetValuePtr(), &lent);
    // Merged with another type, too.
    rooms.Unite(CObjProperty(120, CObjPropertyValue(1)));
    // A count cannot be merged into a list, so this call too must leave the borrowed pointer in
    // place.
    EXPECT_EQ(rooms.GetValuePtr(), &lent);
}

TEST_F(PropertyCombine, AValueMergedWithItselfStaysAsItIs)
{
    CObjProperty chosen(113, Map({{&s1, List({{&r1, 2}})}}));
    // Target and source share one store here, so a merge that changes the target while reading the
    // source would read its own changes. The result must be the same value.
    chosen.Unite(chosen);
    EXPECT_EQ(chosen.ToText(0), CString(L"S1[R1:2]"));
    CObjProperty note(256, CObjPropertyValue(L"Art, Music"));
    // The items are found to be present already, so the text must not grow to "Art, Music, Art,
    // Music".
    note.Unite(note);
    EXPECT_EQ(note.ToText(0), CString(L"Art, Music"));
    // Also through another property that lends the same store.
    CObjProperty count(120, CObjPropertyValue(4));
    // The second property is a different object that borrows the same number, so comparing the
    // addresses of the properties would not notice it. The shared store has to be recognised: the
    // result stays 4 and does not become 8.
    count.Add(CObjProperty(120, count.GetValuePtr()));
    EXPECT_EQ(count.ToText(0), CString(L"4"));
}

}  // namespace
