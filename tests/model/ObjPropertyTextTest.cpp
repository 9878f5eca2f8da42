/*
 * Checks that a property value written as text and read back is still the same value, over a table
 * of property ids, clock settings and options. Small helpers build the values, and the fixture
 * owns the objects that reference values point to. Each case writes its value with ToText, gives
 * that text and sometimes a second accepted spelling to FromText on an empty property, then writes
 * the result again. The clock setting outlives a single case, so the fixture puts it back. Two
 * further tests cover a null text and a property that borrows its value.
 */
#include "model/ObjProperty.h"
#include "model/dates/TimeOfDayText.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace {

using test::TestInstitution;

// A COLORREF keeps red in its lowest byte, so 0x0000ff is pure red, the colour that the web
// spelling #FF0000 names.
CObjPropertyValue ColorValue(COLORREF color)
{
    CObjPropertyValue value;
    value.m_color = color;
    return value;
}

CObjPropertyValue DecimalValue(const wchar_t* text)
{
    CObjPropertyValue value;
    value.m_decimal.Parse(text);
    return value;
}

CObjPropertyValue DateValue(int year, int month, int day)
{
    CObjPropertyValue value;
    value.m_date = COleDateTime(year, month, day, 0, 0, 0);
    return value;
}

class PropertyTextRoundTrip : public testing::Test {
protected:
    // The cases switch the clock, and that setting outlives the fixture. The reset keeps other
    // tests from depending on which case ran last.
    ~PropertyTextRoundTrip() override { SetClockSetting(kClock24Hours); }

    CDataObjs List(std::initializer_list<std::pair<CObj*, short>> entries)
    {
        CDataObjs list;
        for (const auto& [obj, qty] : entries)
            list.Add(CDataObj(obj, qty));
        return list;
    }
    // Builds a map with one key and its list; with S1 as the key and R1 and R2 in the list, the
    // table expects S1[R1,R2].
    CObjPropertyValue Map(CObj& key, const CDataObjs& list)
    {
        CObjPropertyValue value;
        *value.m_refsMap.GetOrCreate(key.m_selfRef) = list;
        return value;
    }

    // Has to be declared before the references below, because their initialisers call Add on it.
    TestInstitution school;
    CObj& r1 = school.Add(2, L"R1", L"R1");
    CObj& r2 = school.Add(2, L"R2", L"R2");
    CObj& s1 = school.Add(4, L"S1", L"S1");
};

TEST_F(PropertyTextRoundTrip, ReadsBackWhatItWrites)
{
    struct Case {
        int clock;
        int propId;
        CObjPropertyValue value;
        // Passed to writing and reading alike. With kTextHexColor the text 255 is read as hex
        // 0x000255, without it as decimal 255, which is 0x0000ff. With kTextFromZero 0 is a value
        // to write and -1 the one written as nothing.
        int options;
        const wchar_t* text;           // written for the value
        const wchar_t* read = nullptr;  // another text that reads as the value
    };
    // Property 196 counts minutes from midnight: 785 is 13 * 60 + 5. An apostrophe stands for a
    // day more, so 1920 = 1440 + 480 is '8:00, while 1440 itself still fits the 24-hour clock as
    // 24:00. Property 210 is a duration: 1500 is plain 25:00 and -45 is -0:45, yet -1 is written
    // as nothing. Date texts run day, month, year.
    const Case cases[] = {
        {kClock24Hours, 2, CObjPropertyValue(true), 0, L"1", L"7"},
        {kClock24Hours, 2, CObjPropertyValue(false), 0, L"0", L""},
        {kClock24Hours, 26, ColorValue(0x0000ff), 0, L"0x0000ff", L"#FF0000"},
        {kClock24Hours, 26, ColorValue(0x0000ff), 0, L"0x0000ff", L"0xff"},
        {kClock24Hours, 26, ColorValue(0x0000ff), 0, L"0x0000ff", L"255"},
        {kClock24Hours, 26, ColorValue(0x000255), CObjProperty::kTextHexColor, L"0x000255", L"255"},
        {kClock24Hours, 26, ColorValue(0x0000ff), CObjProperty::kTextHexColor, L"0x0000ff", L"#FF0000"},
        {kClock24Hours, 30, CObjPropertyValue(CDataObj(&r1, 2)), 0, L"R1:2"},
        {kClock24Hours, 30, CObjPropertyValue(CDataObj()), 0, L"", L"R9"},
        {kClock24Hours, 96, CObjPropertyValue(List({{&r1, 0}, {&r2, 3}})), 0, L"R1,R2:3"},
        {kClock24Hours, 113, Map(s1, List({{&r1, 0}, {&r2, 0}})), 0, L"S1[R1,R2]"},
        {kClock24Hours, 120, CObjPropertyValue(5), 0, L"5", L" 5 seats"},
        {kClock24Hours, 120, CObjPropertyValue(-3), 0, L"-3"},
        {kClock24Hours, 120, CObjPropertyValue(0), 0, L""},
        {kClock24Hours, 120, CObjPropertyValue(0), CObjProperty::kTextWriteZero, L"0", L""},
        {kClock24Hours, 120, CObjPropertyValue(0), CObjProperty::kTextFromZero, L"0"},
        {kClock24Hours, 120, CObjPropertyValue(-1), CObjProperty::kTextFromZero, L""},
        {kClock24Hours, 148, DecimalValue(L"2.5"), 0, L"2.5"},
        {kClock24Hours, 154, CObjPropertyValue(2), 0, L"2"},
        {kClock24Hours, 187, CObjPropertyValue(CDataEnums{1, 3, 5}), 0, L"1, 3, 5"},
        {kClock24Hours, 196, CObjPropertyValue(785), 0, L"13:05"},
        {kClock12Hours, 196, CObjPropertyValue(785), 0, L"1:05 PM"},
        {kClock12HoursAmAndPm, 196, CObjPropertyValue(785), 0, L"1:05 PM"},
        {kClock24Hours, 196, CObjPropertyValue(1440), 0, L"24:00"},
        {kClock12Hours, 196, CObjPropertyValue(1440), 0, L"'12:00 AM"},
        {kClock24Hours, 196, CObjPropertyValue(2880), 0, L"'24:00"},
        {kClock12HoursAmAndPm, 196, CObjPropertyValue(2880), 0, L"''12:00 AM"},
        {kClock24Hours, 196, CObjPropertyValue(15), 0, L"0:15", L"12:15 am"},
        {kClock12Hours, 196, CObjPropertyValue(15), 0, L"12:15 AM"},
        {kClock24Hours, 196, CObjPropertyValue(720), 0, L"12:00", L"12 pm"},
        {kClock12Hours, 196, CObjPropertyValue(720), 0, L"12:00 PM", L"Pm"},
        {kClock12HoursAmAndPm, 196, CObjPropertyValue(720), 0, L"12:00 PM"},
        {kClock24Hours, 196, CObjPropertyValue(0), 0, L"0:00"},
        {kClock12Hours, 196, CObjPropertyValue(0), 0, L"12:00 AM"},
        {kClock12HoursAmAndPm, 196, CObjPropertyValue(540), 0, L"9:00 AM", L"9"},
        {kClock12Hours, 196, CObjPropertyValue(540), 0, L"9:00", L"0900"},
        {kClock24Hours, 196, CObjPropertyValue(510), 0, L"8:30", L" 8:30 "},
        {kClock24Hours, 196, CObjPropertyValue(510), 0, L"8:30", L"830"},
        {kClock24Hours, 196, CObjPropertyValue(510), 0, L"8:30", L"8.5"},
        {kClock24Hours, 196, CObjPropertyValue(1140), 0, L"19:00", L"7p"},
        {kClock24Hours, 196, CObjPropertyValue(1920), 0, L"'8:00", L"8:00+1"},
        {kClock24Hours, 196, CObjPropertyValue(-1), 0, L"", L"am"},
        {kClock24Hours, 196, CObjPropertyValue(-1), 0, L"", L"p"},
        {kClock24Hours, 210, CObjPropertyValue(90), 0, L"1:30", L"1.5"},
        {kClock24Hours, 210, CObjPropertyValue(1500), 0, L"25:00"},
        {kClock24Hours, 210, CObjPropertyValue(-45), 0, L"-0:45"},
        {kClock24Hours, 210, CObjPropertyValue(-90), 0, L"-1:30", L" -1:30"},
        {kClock24Hours, 210, CObjPropertyValue(-1), 0, L"", L"-"},
        {kClock24Hours, 226, DateValue(2024, 3, 5), 0, L"5/3/2024", L"05/03/2024/12"},
        {kClock24Hours, 226, CObjPropertyValue(), 0, L"", L"31/2/2024"},
        {kClock24Hours, 256, CObjPropertyValue(L"Art, Music"), 0, L"Art, Music"},
        {kClock24Hours, 256, CObjPropertyValue(L""), 0, L""},
    };
    for (const Case& c : cases) {
        // Has to precede the writing, as the same value gives different text: 540 is 9:00 AM with
        // kClock12HoursAmAndPm and 9:00 with kClock12Hours.
        SetClockSetting(c.clock);
        const CObjProperty written(c.propId, c.value);
        EXPECT_EQ(written.ToText(c.options), CString(c.text)) << c.propId << " on clock " << c.clock;
        for (const wchar_t* text : {c.text, c.read}) {
            if (text == nullptr)
                continue;
            // Starts without a value, so whatever the comparison finds came from the text.
            CObjProperty read(c.propId, nullptr);
            const std::string what = std::to_string(c.propId) + " read from \"" + WideToUtf8(text) + "\"";
            // Compare and not IsEqual: two invalid dates are never equal, but neither comes first.
            EXPECT_EQ(read.FromText(text, c.options).Compare(written), 0) << what;
            // A second spelling has to come back in the written form: 7 is read as true and
            // written as 1.
            EXPECT_EQ(read.ToText(c.options), CString(c.text)) << what;
        }
    }
}

// An attribute that an element lacks comes as a null text.
TEST_F(PropertyTextRoundTrip, ReadsANullTextAsAnEmptyOne)
{
    // One id each for a reference, a list, a number and a string. For 120 the empty text means 0,
    // which is written as empty text again when no option is set.
    for (const int propId : {30, 96, 120, 256}) {
        CObjProperty read(propId, nullptr);
        EXPECT_EQ(read.FromText(static_cast<LPCTSTR>(nullptr), 0).ToText(0), CString()) << propId;
    }
}

TEST_F(PropertyTextRoundTrip, ReplacesABorrowedValueWithoutTouchingTheLender)
{
    CString lent = L"Art";
    CObjProperty note(256, &lent);
    // The property was built on a pointer to lent. Reading has to give it a value of its own;
    // storing through the pointer would turn lent into Music.
    note.FromText(L"Music", 0);
    EXPECT_EQ(lent, CString(L"Art"));
    EXPECT_EQ(note.ToText(0), CString(L"Music"));
    EXPECT_EQ(CObjProperty(256, nullptr).ToText(0), CString());
}

}  // namespace
