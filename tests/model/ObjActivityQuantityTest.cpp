// An activity's quantity, length and span as texts and their setters, its planned quantity record and
// its classification by type.

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"

#include "tests/model/TestInstitution.h"
#include "tests/model/TestTypeLists.h"

#include <gtest/gtest.h>

namespace {

CObjProperty Text(int propId, const wchar_t* text)
{
    return CObjProperty(propId, CObjPropertyValue(text));
}

// A text with commas gives several entries, so "Break, Core" contains the type Break and is
// matched by it.
CDataObjStrs Texts(const wchar_t* text)
{
    return CDataObjStrs(CString(text));
}

// Shared with the type tests further down, which derive from it and add the type lists.
class ObjActivityQuantityTest : public ::testing::Test {
protected:
    // In periods, or in minutes.
    CObjActivity& AddActivity(bool inMinutes, int quantity, int length)
    {
        CObjActivity& activity = m_school.AddActivity(L"A1");
        // Writes the members directly and not through the setters, so nothing is recorded and the
        // setters' adjustment between quantity and length doesn't interfere with the starting
        // values.
        activity.m_inMinutes = inMinutes;
        activity.m_quantity = quantity;
        activity.m_length = length;
        return activity;
    }

    test::TestInstitution m_school;
};

// In periods the length is stored as one less than shown: 2 reads as "3", and 2 with a maximum of
// 4 reads as "3-5". A maximum that isn't above the length gives no range. In minutes the stored
// number is the time itself, so 90 reads as "1:30". A span of one shows nothing, and a quantity of
// zero, which means unlimited, shows the infinity sign.
TEST_F(ObjActivityQuantityTest, TextsShowLengthSpanAndQuantityInTheActivitysUnit)
{
    struct Case {
        bool inMinutes;
        int length, lengthMax, span, quantity;
        const wchar_t* lengthText;
        const wchar_t* spanText;
        const wchar_t* quantityText;
    };
    const Case cases[] = {
        {true, 0, 0, 1, 0, L"", L"", L"\u221E"},  // a new activity
        {false, 2, 4, 1, 4, L"3-5", L"", L"4"},
        {false, 2, 1, 2, 1, L"3", L"2", L"1"},
        {false, 0, 3, 1, 1, L"", L"", L"1"},  // one period shows nothing, range or not
        {true, 90, 0, 3, 150, L"1:30", L"3", L"2:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lengthText);
        // Belongs to no institution, which the texts don't need.
        CObjActivity activity{CDataObj()};
        activity.m_inMinutes = c.inMinutes;
        activity.m_length = c.length;
        activity.m_lengthMax = c.lengthMax;
        activity.m_span = c.span;
        activity.m_quantity = c.quantity;
        EXPECT_EQ(activity.GetLengthText(), c.lengthText);
        EXPECT_EQ(activity.GetSpanText(), c.spanText);
        EXPECT_EQ(activity.GetQuantityText(), c.quantityText);
        CObjProperty value;
        // The property has to give the same text as the getter, so both are checked against one
        // expectation.
        EXPECT_EQ(activity.GetPropertyValue(value, kPropQuantityText).Format(g_DefaultTextFormat), c.quantityText);
    }
}

// The institution counts texts without a colon in periods.
TEST_F(ObjActivityQuantityTest, SettersKeepQuantityAndLengthConsistent)
{
    // The lengths here are stored values: in periods they are one less than the text, in minutes
    // they equal it.
    struct Case {
        const char* name;
        bool inMinutes;
        int quantity, length;
        int propId;
        const wchar_t* text;
        bool inMinutesAfter;
        int quantityAfter, lengthAfter, lengthMaxAfter;
    };
    // Two rules show in the numbers. A new length that doesn't fit makes the quantity unlimited:
    // "3" needs three periods, there are 2, so the quantity becomes 0. A new quantity instead
    // shortens a length that is too long: "2" with a stored length of 3, that is four periods,
    // leaves 1, that is two periods. A change of unit can't keep the other number, so "0:45" on
    // periods drops the quantity, and "1:30" sets a length of 60, or of the whole time when that
    // is shorter, as with "0:20".
    const Case cases[] = {
        {"length beyond the quantity: unlimited", false, 2, 0, kPropLengthText, L"3", false, 0, 2, 0},
        {"length that fits stays", false, 3, 0, kPropLengthText, L"3", false, 3, 2, 0},
        {"length range", false, 6, 0, kPropLengthText, L"2-4", false, 6, 1, 3},
        {"length of time beyond the quantity", true, 30, 0, kPropLengthText, L"1:00", true, 0, 60, 0},
        {"length in time on periods: unlimited", false, 4, 0, kPropLengthText, L"0:45", true, 0, 45, 0},
        {"one period leaves the unit", true, 30, 20, kPropLengthText, L"1", true, 30, 0, 0},
        {"empty length", false, 3, 2, kPropLengthText, L"", false, 3, 0, 0},
        {"time on periods sets an hour's length", false, 0, 0, kPropQuantityText, L"1:30", true, 90, 60, 0},
        {"short time, length as long", false, 3, 1, kPropQuantityText, L"0:20", true, 20, 20, 0},
        {"fewer periods than the length", false, 4, 3, kPropQuantityText, L"2", false, 2, 1, 0},
        {"as many periods as the length", false, 4, 2, kPropQuantityText, L"2", false, 2, 1, 0},
        {"more periods, length stays", false, 4, 1, kPropQuantityText, L"6", false, 6, 1, 0},
        {"periods on minutes: one period", true, 90, 45, kPropQuantityText, L"3", false, 3, 0, 0},
        {"empty quantity: unlimited", false, 4, 1, kPropQuantityText, L"", false, 0, 1, 0},
        {"span", false, 1, 0, kPropSpanText, L"3", false, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new institution per row, so that no row starts from an adjusted unit or length of the
        // row before.
        test::TestInstitution school;
        CObjActivity& activity = school.AddActivity(L"A1");
        activity.m_inMinutes = c.inMinutes;
        activity.m_quantity = c.quantity;
        activity.m_length = c.length;
        activity.SetPropertyValue(Text(c.propId, c.text));
        EXPECT_EQ(activity.m_inMinutes, c.inMinutesAfter);
        EXPECT_EQ(activity.m_quantity, c.quantityAfter);
        EXPECT_EQ(activity.m_length, c.lengthAfter);
        // Checked in all rows, so the rows other than the range also prove that no maximum
        // appears. The span row proves that unit, quantity and length stay untouched.
        EXPECT_EQ(activity.m_lengthMax, c.lengthMaxAfter);
    }
}

// The number is read from the start of the text: "x2" has none there and "-3" is below one, so
// both give 1, while "2 days" gives 2.
TEST_F(ObjActivityQuantityTest, SpanTextBelowOneOrWithoutDigitsStoresOne)
{
    CObjActivity& activity = AddActivity(false, 1, 0);
    for (const wchar_t* text : {L"0", L"x2", L"-3"}) {
        SCOPED_TRACE(text);
        // Put back to 4 for each text, so a 1 afterwards can't be left over from the previous
        // round.
        activity.m_span = 4;
        activity.SetSpanText(text);
        EXPECT_EQ(activity.m_span, 1);
    }
    activity.SetSpanText(L"2 days");
    EXPECT_EQ(activity.m_span, 2);
}

// Zero already reads as an empty text for the length, and an empty quantity text means unlimited,
// which is also zero. Nothing changes, so there must be neither an undo record nor a notice.
TEST_F(ObjActivityQuantityTest, EmptyTextOnAnEmptyValueRecordsNothing)
{
    CObjActivity& activity = AddActivity(false, 0, 0);
    test::TestUndoJournal journal;
    test::TestViews views;
    activity.SetLengthText(L"", false);
    activity.SetQuantityText(L"", false);
    activity.SetSpanText(L"");
    EXPECT_TRUE(journal.m_records.empty());
    EXPECT_TRUE(views.m_operations.empty());
}

// A setter that adjusts a second value must record that value too, or undo would bring back just
// half of the change.
TEST_F(ObjActivityQuantityTest, SetterRecordsTheMasksOfWhatItChanges)
{
    struct Case {
        int propId;
        const wchar_t* text;
        int masks;
        // Counts of records in the order length, span, quantity.
        std::vector<int> textRecords;  // of 272, 273, 274
    };
    // The quantity is 4 at the start. The text "1:30" also sets a length, so its masks are 0x10
    // and 0x20, together 0x30. A length of "9" doesn't fit into 4 and makes the quantity
    // unlimited, which gives the same two masks, while "2" fits and leaves 0x20 alone.
    const Case cases[] = {
        {kPropQuantityText, L"6", 0x10, {0, 0, 1}},
        {kPropQuantityText, L"1:30", 0x30, {1, 0, 1}},
        {kPropLengthText, L"2", 0x20, {1, 0, 0}},
        {kPropLengthText, L"9", 0x30, {1, 0, 1}},
        {kPropSpanText, L"2", 0x40, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.propId);
        test::TestInstitution school;
        CObjActivity& activity = school.AddActivity(L"A1");
        activity.m_inMinutes = false;
        activity.m_quantity = 4;
        test::TestUndoJournal journal;
        activity.SetPropertyValue(Text(c.propId, c.text));
        // The masks are joined, so the test doesn't depend on whether a setter records them in one
        // step or in several.
        int masks = 0;
        for (const int mask : journal.ActivityMasks(activity))
            masks |= mask;
        EXPECT_EQ(masks, c.masks);
        EXPECT_EQ((std::vector<int>{journal.CountRecords(activity, kPropLengthText),
                                    journal.CountRecords(activity, kPropSpanText),
                                    journal.CountRecords(activity, kPropQuantityText)}),
                  c.textRecords);
        // Undoing must also bring back the unit, which the time text changed, and not just the
        // numbers.
        journal.Undo();
        EXPECT_FALSE(activity.m_inMinutes);
        EXPECT_EQ(activity.m_quantity, 4);
        EXPECT_EQ(activity.m_length, 0);
        EXPECT_EQ(activity.m_span, 1);
    }
}

// The quantity is given when the asked term is one of the activity's terms, or when no term is
// asked and the activity has none. An activity with terms gives 0 when no term is asked, so a
// caller has to ask for its terms one by one.
TEST_F(ObjActivityQuantityTest, PlannedQuantityAnswersForTheActivitysTermsOnly)
{
    CObj& y1 = m_school.Add(kKindTerm, L"Y1");
    CObj& y2 = m_school.Add(kKindTerm, L"Y2");
    test::TestTypeLists types(L"", L"Break");
    CObjActivity& activity = AddActivity(false, 4, 0);
    struct Case {
        const char* name;
        CDataObjs terms;
        const wchar_t* type;
        CDataObj asked;
        int count;
        int extra;
    };
    const Case cases[] = {
        {"no terms, no term asked", CDataObjs(), L"", CDataObj(), 4, 0},
        {"no terms, a term asked", CDataObjs(), L"", y1.m_selfRef, 0, 0},
        {"its term", CDataObjs(y1.m_selfRef), L"", y1.m_selfRef, 4, 0},
        {"another term", CDataObjs(y1.m_selfRef), L"", y2.m_selfRef, 0, 0},
        {"terms, no term asked", CDataObjs(y1.m_selfRef), L"", CDataObj(), 0, 0},
        {"not for scheduling", CDataObjs(), L"Break", CDataObj(), 4, -1},
        {"not for scheduling, outside its terms", CDataObjs(y1.m_selfRef), L"Break", y2.m_selfRef, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activity.m_occurrence.m_terms = c.terms;
        activity.m_types = Texts(c.type);
        // Starts with 7 in all figures, so a figure that GetObjQuantity failed to overwrite would
        // show up as 7.
        CObjQuantity quantity(7, 7, 7, 7);
        activity.GetObjQuantity(quantity, 0, c.asked);
        EXPECT_EQ(quantity.m_count, c.count);
        EXPECT_EQ(quantity.m_minutes, 0);
        EXPECT_EQ(quantity.m_countFraction, 0);
        // Stays -1 for an activity not for scheduling even outside its terms, where the count is
        // 0. The count itself isn't reduced by it: with a matching term it remains 4.
        EXPECT_EQ(quantity.m_extra, c.extra);
    }
    // The same quantity of 4 now has to appear as minutes, with the count at zero, since a
    // quantity is reported in one unit.
    activity.m_inMinutes = true;
    activity.m_occurrence.m_terms = CDataObjs();
    CObjQuantity minutes;
    activity.GetObjQuantity(minutes, 1, CDataObj());
    EXPECT_EQ(minutes.m_minutes, 4);
    EXPECT_EQ(minutes.m_count, 0);
}

// With collection unit 0, an activity in minutes answers 1 as soon as it has a quantity or a
// length; with neither it answers 0 like one in periods. With collection unit 2 the answer is 2
// even for an activity in minutes.
TEST_F(ObjActivityQuantityTest, QuantityUnitIsTimeForAnActivityInMinutesWhereTheCollectionCounts)
{
    struct Case {
        int collectionUnit;
        bool inMinutes;
        int quantity, length;
        int unit;
    };
    const Case cases[] = {
        {0, true, 90, 0, 1}, {0, true, 0, 45, 1}, {0, true, 0, 0, 0}, {0, false, 3, 0, 0}, {2, true, 90, 0, 2},
    };
    CObjActivity& activity = AddActivity(true, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        // The setting belongs to the collection of activities, which is kind 6, and is shared by
        // all activities in it.
        m_school.Collection(6).m_nTimeQtySum = c.collectionUnit;
        activity.m_inMinutes = c.inMinutes;
        activity.m_quantity = c.quantity;
        activity.m_length = c.length;
        EXPECT_EQ(activity.GetQuantityUnit(), c.unit);
    }
}

// The teacher holds a planned sum that was built from the activity's former unit. A change of unit
// must take the old figure out of the count and enter the new one as minutes, or the other way
// round.
TEST_F(ObjActivityQuantityTest, ChangeOfUnitMovesThePlannedQuantityToTheNewUnit)
{
    CObj& teacher = m_school.Add(0, L"T1");
    CObjActivity& activity = AddActivity(false, 3, 0);
    activity.ApplyRefs(0, CDataObjs(teacher.m_selfRef));
    // Looks the entry up again at each use and returns a copy, so the checks see the state after
    // the latest setter.
    const auto planned = [&teacher] { return *teacher.m_termQuantities[1].Lookup(CDataObj()); };
    activity.SetQuantityText(L"1:30", false);
    EXPECT_EQ(planned().m_minutes, 90);
    EXPECT_EQ(planned().m_count, 0);
    activity.SetLengthText(L"2", false);
    // A length in periods changes the unit back and leaves the quantity unlimited, as 90 minutes
    // can't be expressed in periods. Both figures are therefore 0, not the count alone.
    EXPECT_EQ(planned().m_minutes, 0);
    EXPECT_EQ(planned().m_count, 0);
    activity.SetQuantityText(L"4", false);
    EXPECT_EQ(planned().m_count, 4);
}

class ObjActivityTypesTest : public ObjActivityQuantityTest {
protected:
    // Built after the members of the base fixture. Club and Trip make an activity extracurricular,
    // Break makes it not for scheduling.
    test::TestTypeLists m_lists{L"Club, Trip", L"Break"};
};

// Own types decide alone. Without them the types of the subjects count, and for a subject without
// types those of its parent.
TEST_F(ObjActivityTypesTest, OwnTypesAloneClassifyElseTheSubjectsAndTheirParents)
{
    CObj& sport = m_school.Add(kKindSubject, L"U1", L"Sport");
    CObj& football = m_school.Add(kKindSubject, L"U2", L"Football");
    // Football has no types of its own and hangs under Sport, which has Trip. That makes it the
    // test for the step up to the parent.
    football.SetParent(sport.m_selfRef, false);
    CObj& math = m_school.Add(kKindSubject, L"U3", L"Math");
    m_school.m_subjectTypes[&sport] = Texts(L"Trip");
    m_school.m_subjectTypes[&math] = Texts(L"Core");
    CObjActivity& activity = AddActivity(false, 2, 0);
    struct Case {
        const char* name;
        const wchar_t* own;
        CObj* subject;
        bool extracurricular, notForScheduling;
        const wchar_t* typeText;
    };
    // In the second row the subject would make the activity extracurricular through its parent,
    // but the own type Core stops that. In the third, "club" doesn't match "Club", since case
    // counts.
    const Case cases[] = {
        {"own type in the list", L"Club", &math, true, false, L"Club"},
        {"own type alone decides", L"Core", &football, false, false, L"Core"},
        {"own types compare exactly", L"club", nullptr, false, false, L"club"},
        {"subject's own type", L"", &math, false, false, L"Core"},
        {"subject's parent's type", L"", &football, true, false, L"Trip"},
        {"no types", L"", nullptr, false, false, L""},
        {"not for scheduling", L"Break, Core", nullptr, false, true, L"Break, Core"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activity.m_types = Texts(c.own);
        // An empty list is applied where a row has no subject, to remove the subject left by the
        // row before.
        activity.ApplyRefs(kKindSubject, c.subject != nullptr ? CDataObjs(c.subject->m_selfRef) : CDataObjs());
        EXPECT_EQ(activity.IsExtracurricular(), c.extracurricular);
        EXPECT_EQ(activity.IsNotForScheduling(), c.notForScheduling);
        CObjProperty value;
        // Id 287 shows the types that decided the class, so an activity without its own shows
        // those taken over from the subject.
        EXPECT_EQ(activity.GetPropertyValue(value, 287).Format(g_DefaultTextFormat), c.typeText);
    }
    EXPECT_FALSE(CObjActivity::IsExtracurricularType(CDataObjStrs()));
}

TEST_F(ObjActivityTypesTest, ListsAreReadAtEachCall)
{
    CObjActivity& activity = AddActivity(false, 2, 0);
    activity.m_types = Texts(L"Choir");
    EXPECT_FALSE(activity.IsExtracurricular());
    // The activity itself isn't touched between the two questions, so the answer can change only
    // if the lists are looked up anew and no earlier result is kept.
    m_lists.SetLists(L"Choir", L"Break");
    EXPECT_TRUE(activity.IsExtracurricular());
}

TEST_F(ObjActivityTypesTest, TypesTextRecordsAndTellsOnlyAChange)
{
    CObjActivity& activity = AddActivity(false, 2, 0);
    test::TestUndoJournal journal;
    test::TestViews views;
    activity.SetPropertyValue(Text(287, L"Club, Trip"));
    // The same text again is no change: without that check there would be two records for 287 and
    // three notices.
    activity.SetPropertyValue(Text(287, L"Club, Trip"));
    activity.SetPropertyValue(Text(292, L"Level 1"));
    EXPECT_TRUE(activity.m_types == Texts(L"Club, Trip"));
    EXPECT_TRUE(activity.m_levels == Texts(L"Level 1"));
    EXPECT_EQ(journal.CountRecords(activity, 287), 1);
    EXPECT_EQ(journal.CountRecords(activity, 292), 1);
    ASSERT_EQ(views.m_propertyChanges.size(), 2u);
    EXPECT_EQ(views.m_propertyChanges[0].activity, &activity);
    EXPECT_EQ(views.m_propertyChanges[0].propId, 287);
}

// The planned quantity depends on the class, so it must be corrected on both ways of changing the
// class: through the subject and through the activity's own types.
TEST_F(ObjActivityTypesTest, BecomingNotForSchedulingTakesThePlannedQuantityOut)
{
    CObj& teacher = m_school.Add(0, L"T1");
    CObj& subject = m_school.Add(kKindSubject, L"U1");
    m_school.m_subjectTypes[&subject] = Texts(L"Break");
    CObjActivity& activity = AddActivity(false, 3, 0);
    activity.ApplyRefs(0, CDataObjs(teacher.m_selfRef));
    const auto planned = [&teacher] {
        // The entry may be missing once nothing is planned, and a missing entry counts as zero
        // here.
        const CObjQuantity* quantity = teacher.m_termQuantities[1].Lookup(CDataObj());
        return quantity != nullptr ? quantity->m_count : 0;
    };
    EXPECT_EQ(planned(), 3);
    // The activity has no types of its own, so the Break of the subject takes its 3 periods out of
    // the teacher's plan.
    activity.ApplyRefs(kKindSubject, CDataObjs(subject.m_selfRef));
    EXPECT_EQ(planned(), 0);
    activity.SetTypesText(L"Core");
    // The subject is still of type Break, but the own type Core now outranks it, and the 3 periods
    // return.
    EXPECT_EQ(planned(), 3);
    activity.SetTypesText(L"Break");
    EXPECT_EQ(planned(), 0);
}

}  // namespace
