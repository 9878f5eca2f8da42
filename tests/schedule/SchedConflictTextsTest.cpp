/*
 * Pins down the texts shown for a conflict: the name, explanation and sort group of its kind, the
 * title with its suffix, and the text for its time or amount. The tests write a record's value
 * fields by hand, because their meaning changes with the kind, and compare the result with English
 * wording. A title begins with the kind's name or with a text or object name that takes its place,
 * and a suffix may follow. The reading direction is a global flag that the title test changes, so
 * the fixture resets it.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjActivity.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestConflictRecords.h"
#include "tests/schedule/TestEnglishPhrases.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class SchedConflictTexts : public testing::Test, protected test::TestCells, protected test::TestConflictRecords {
protected:
    // Alice and Projector turn up inside expected titles, so changing these names means changing
    // the title cases too.
    SchedConflictTexts()
    {
        t1.m_strName = L"Alice";
        r1.m_strName = L"Hall";
        q1.m_strName = L"Projector";
    }
    // Done in the destructor so that the flag is also reset when a test ends early, before it can
    // turn the signs round in a later test.
    ~SchedConflictTexts() override { g_bRightToLeft = false; }

    test::TestEnglishPhrases english;
    // Stands for the label of a gender limit; its name is what the title shows in brackets.
    CObj& femaleLabel = school.Add(kKindTeacher, L"L2", L"Female");
};

TEST_F(SchedConflictTexts, KindNamesExplanationsAndSortGroups)
{
    const struct {
        int kind;
        UINT name;
        UINT explanation;
        int sortGroup;
    } cases[] = {
        {CONFLICT_DOUBLE_BOOKED, 5285, 5361, 3},
        // The bit of Double Booked names the field whatever markers and other bits it carries.
        {CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED | CONFLICT_MARK_MAIN_PASS, 5285, 5361, 3},
        {CONFLICT_DOUBLE_BOOKED | CONFLICT_CAPACITY_EXCEEDED, 5285, 5361, 3},
        {CONFLICT_SAME_ACTIVITY, 5285, 5361, 3},
        {CONFLICT_OVER_BOOKED, 5286, 5360, 4},
        {CONFLICT_UNAVAILABLE, 5758, 5362, 9},
        {CONFLICT_UNAVAILABLE_EX, 5758, 5362, 9},
        {CONFLICT_CAPACITY_EXCEEDED, 5344, 5363, 1},
        {CONFLICT_MAY_NOT_OVERLAP, 6282, 6283, 5},
        // Markers beside a kind bit leave it its name.
        {CONFLICT_MAY_NOT_OVERLAP | CONFLICT_MARK_FIXATED, 6282, 6283, 5},
        {CONFLICT_UNAVAILABLE | CONFLICT_MARK_MAIN_PASS | CONFLICT_MARK_DATED, 5758, 5362, 9},
        {CONFLICT_UNACCOMMODATING, 5437, 5438, 10},
        {CONFLICT_BREAK_TOO_SHORT, 5364, 5365, 2},
        {CONFLICT_TOO_MANY, 5774, 5775, 11},
        {CONFLICT_NOT_ENROLLED, 5892, 5893, 12},
        {CONFLICT_NO_RESOURCE, 5901, 5902, 7},
        {CONFLICT_MISSING_RESOURCE, 5358, 5368, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // No kind has the sort group -1, so a call that fails to write the group is caught below.
        int sortGroup = -1;
        CString description;
        const CDataStringID name = GetConflictKindName(c.kind, &sortGroup, &description, false);
        EXPECT_EQ(name.GetPhraseId(), static_cast<int>(c.name)) << "kept as the phrase";
        EXPECT_EQ(description, GetPhrase(c.explanation));
        // Two missing phrases would compare equal in the check above, so the explanation must also
        // have some text.
        EXPECT_FALSE(description.IsEmpty());
        EXPECT_EQ(sortGroup, c.sortGroup);
    }

    // No case above yields 6 or this text, so any write by the calls below would show.
    int sortGroup = 6;
    CString description = L"before";
    // Capacity Exceeded with Too Many is two kinds at once and gets no name, whereas Double Booked
    // beside Capacity Exceeded keeps its own.
    for (const int unknown : {0, 0x40, CONFLICT_CAPACITY_EXCEEDED | CONFLICT_TOO_MANY}) {
        EXPECT_TRUE(GetConflictKindName(unknown, &sortGroup, &description, false).GetText().IsEmpty());
        EXPECT_EQ(sortGroup, 6) << "left as it was";
        EXPECT_EQ(description, CString(L"before"));
    }
    // The last argument chooses between sentence case and title case. Both output pointers may be
    // null.
    EXPECT_EQ(GetConflictKindName(CONFLICT_DOUBLE_BOOKED, nullptr, nullptr, true).GetText(),
              CString(L"Double booked"));
    EXPECT_EQ(GetConflictKindName(CONFLICT_DOUBLE_BOOKED, nullptr, nullptr, false).GetText(),
              CString(L"Double Booked"));
}

// Some records replace the kind's name: a text of their own does so, and so does the holiday
// behind a placement. A suffix still follows the replacement, as in Lab (Supervisor), where the
// value holds the kind of the missing resource.
TEST_F(SchedConflictTexts, TitlesWithTheirKindsSuffixes)
{
    using Fill = std::function<void(CSchedConflict&)>;
    CObj& holiday = school.Add(kKindHoliday, L"H1", L"Founders' Day");
    // How the value is read depends on the kind. For Capacity Exceeded the low word is the excess,
    // and the second value picks the noun: 3 | 4 << 16 with 6 gives +3 Activities, and the 4 does
    // not show. For Break Too Short the low word is the break needed and the high word the gap
    // found: 15 less 10 gives 0:05, and 75 less 0 gives 1:15.
    const struct {
        const char* what;
        int kind;
        CDataObj obj;
        // For Too Many the high word is the limit and the low word the count: 22 against 20 gives
        // +2, while 5 against 5 leaves the suffix out. The second value then carries the address
        // of the object named in brackets, hence the casts to INT_PTR.
        Fill fill;
        const wchar_t* title;
        bool rightToLeft = false;
    } cases[] = {
        {"one participant too many", CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 1 | 21 << 16, r.m_pValue2 = 4; }, L"Capacity Exceeded (+1 Participant)"},
        {"three activities too many", CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 3 | 4 << 16, r.m_pValue2 = 6; }, L"Capacity Exceeded (+3 Activities)"},
        {"one person", CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 1, r.m_pValue2 = 0; }, L"Capacity Exceeded (+1 Person)"},
        {"two groups", CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 2, r.m_pValue2 = 1; }, L"Capacity Exceeded (+2 Groups)"},
        {"a category without words", CONFLICT_CAPACITY_EXCEEDED, r1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 2, r.m_pValue2 = 3; }, L"Capacity Exceeded"},
        {"not of a room", CONFLICT_CAPACITY_EXCEEDED, q1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 2, r.m_pValue2 = 1; }, L"Capacity Exceeded"},
        {"a break 5 minutes short", CONFLICT_BREAK_TOO_SHORT, t1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 15 | 10 << 16; }, L"Break Too Short (-0:05)"},
        {"right to left", CONFLICT_BREAK_TOO_SHORT, t1.m_selfRef,
         [](CSchedConflict& r) { r.m_nValue = 15 | 10 << 16; }, L"Break Too Short (0:05-)", true},
        {"a gap of none", CONFLICT_BREAK_TOO_SHORT, t1.m_selfRef, [](CSchedConflict& r) { r.m_nValue = 75; },
         L"Break Too Short (-1:15)"},
        {"a gender limit", CONFLICT_TOO_MANY, a1.m_selfRef,
         [this](CSchedConflict& r) { r.m_nValue = 20 << 16 | 22, r.m_pValue2 = reinterpret_cast<INT_PTR>(&femaleLabel); },
         L"Too Many Participants (Female) (+2 Participants)"},
        {"a teacher's maximum", CONFLICT_TOO_MANY, a1.m_selfRef,
         [this](CSchedConflict& r) { r.m_nValue = 5 << 16 | 6, r.m_pValue2 = reinterpret_cast<INT_PTR>(&t1); },
         L"Too Many Participants (Alice) (+1 Participant)"},
        {"at the limit, no label", CONFLICT_TOO_MANY, a1.m_selfRef, [](CSchedConflict& r) { r.m_nValue = 5 << 16 | 5; },
         L"Too Many Participants"},
        {"a location without the equipment", CONFLICT_UNACCOMMODATING, r1.m_selfRef,
         [this](CSchedConflict& r) { r.m_objOther = q1.m_selfRef; }, L"Unaccommodating Location for Projector"},
        // The kinds are named in the institution's own words.
        {"no room chosen", CONFLICT_MISSING_RESOURCE, a1.m_selfRef, [](CSchedConflict& r) { r.m_nValue = kKindRoom; },
         L"Missing Resource (Location)"},
        {"a placement on a holiday", CONFLICT_UNAVAILABLE_EX, a1.m_selfRef,
         [&holiday](CSchedConflict& r) { r.m_objOther = holiday.m_selfRef; }, L"Founders' Day"},
        {"a lesson's own text", CONFLICT_UNAVAILABLE, a1.m_selfRef, [](CSchedConflict& r) { r.m_strText = L"Lunch"; },
         L"Lunch"},
        {"a text and a suffix", CONFLICT_MISSING_RESOURCE, a1.m_selfRef,
         [](CSchedConflict& r) { r.m_strText = L"Lab", r.m_nValue = kKindTeacher; }, L"Lab (Supervisor)"},
        {"an unknown kind", 0x40, a1.m_selfRef, [](CSchedConflict& r) { r.m_nValue = 5 << 16 | 9; }, L""},
        {"Double Booked with markers", CONFLICT_DOUBLE_BOOKED | CONFLICT_MARK_FIXATED, t1.m_selfRef,
         [](CSchedConflict&) {}, L"Double Booked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the title is built, since the flag decides on which side of the time
        // the minus sign stands.
        g_bRightToLeft = c.rightToLeft;
        CSchedConflict& record = Record(c.kind, c.obj);
        c.fill(record);
        CDataStringID nameId;
        EXPECT_EQ(GetConflictTitle(record, nullptr, nullptr, false, &nameId), CString(c.title));
        // The id remains that of the kind even where the title is another text: the lesson titled
        // Lunch still reports the phrase of Unavailable.
        EXPECT_EQ(nameId.GetPhraseId(), static_cast<int>(ConflictKindPhrase(c.kind)));
    }
}

TEST_F(SchedConflictTexts, TimeTextsAndTheAmountOfOverBooked)
{
    CSchedConflict& lesson = Record(CONFLICT_DOUBLE_BOOKED, t1.m_selfRef, CSchedTime(d1, 480, 570));
    // Compared with the time's own format, so this test does not depend on how a span is written.
    // The next check keeps two empty texts from passing.
    EXPECT_EQ(GetConflictTimeText(lesson), lesson.m_time.Format());
    EXPECT_FALSE(GetConflictTimeText(lesson).IsEmpty());

    CSchedConflict& overBooked = Record(CONFLICT_OVER_BOOKED, a1.m_selfRef);
    overBooked.m_objOther = week.m_selfRef;
    // 135 minutes are 2 hours and 15 minutes, so an activity counted in minutes shows 2:15 and one
    // that is not shows the bare number.
    overBooked.m_nValue = 135;
    a1.m_inMinutes = true;
    EXPECT_EQ(GetConflictTimeText(overBooked), CString(L"2:15"));
    a1.m_inMinutes = false;
    EXPECT_EQ(GetConflictTimeText(overBooked), CString(L"135"));

    // Same kind and same amount as above, but the object is a teacher, so the span is shown and
    // the 135 is ignored.
    CSchedConflict& ofAPerson = Record(CONFLICT_OVER_BOOKED, t1.m_selfRef, CSchedTime(d1, 480, 570));
    ofAPerson.m_nValue = 135;
    EXPECT_EQ(GetConflictTimeText(ofAPerson), ofAPerson.m_time.Format()) << "only an activity's amount";
}

}  // namespace
