/*
 * Checks the stored part that holds time scales, their lists and the periods of those lists,
 * nested under one root element. The periods collection loads and saves all three, together with
 * its members m_timeScales and m_lists, and each of the three keeps its own modified mark. The
 * tests build objects, save them to m_file and read them back, often in a new institution, to
 * compare text and values. Others cover lists without a time scale, undo records and pasting a
 * start time.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjProperty.h"
#include "model/collections/ObjSavedProperties.h"
#include "tests/model/TestPeriods.h"
#include "tests/model/TestXmlText.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Periods of two institutions, the second reading what the first wrote.
class PeriodsPart : public ::testing::Test {
protected:
    // The part in the file, as text; empty without one.
    std::string Stored()
    {
        const CDataMemoryXml xml = m_file.ReadXml(L"L");
        // The root has no name when the file lacks the part.
        return xml.GetRootElement().has_name() ? test::XmlText(xml.GetRootElement()) : std::string();
    }
    void Load(const std::string& part)
    {
        m_file.WriteXml(test::ParseXml(part), CString());
        m_periods->m_periods.LoadXml(m_file);
    }
    // A new institution, after the one before has gone with everything it set.
    void Reopen()
    {
        // Assigning the new object alone would build it while the old institution still exists.
        // The reset destroys the old one first. References taken from it are invalid from here on,
        // so objects have to be looked up again with Find; m_file keeps its content.
        m_periods.reset();
        m_periods = std::make_unique<test::Periods>();
    }
    CObj* Find(const wchar_t* id, int kind) { return m_periods->m_school.FindObject(id, kind); }

    CDataContainerFile m_file;
    std::unique_ptr<test::Periods> m_periods = std::make_unique<test::Periods>();
};

// Three time scales, the first with two lists: one for all days and online, one for a date range and
// weekdays; periods with breaks and online flags, and a time scale that holds for all rooms.
void BuildThreeScales(test::Periods& periods)
{
    CObjObjectLessons& morning = periods.TimeScale(L"B1");
    CObjDayLessons& always = periods.List(morning, L"M1");
    always.m_online = true;
    // Times are minutes after midnight: P1 lasts from 480 to 540, which is 8:00 to 9:00.
    periods.Period(always, L"P1", 480, 540);
    periods.Period(always, L"P2", 540, 555, CObjLesson::kShortBreak).m_online = true;
    CObjDayLessons& spring = periods.List(morning, L"M2");
    spring.m_allDays = CObjDayLessons::kSpecificDays;
    spring.m_selection.m_weekdays = CDataEnums{1, 3};
    spring.m_selection.m_fromDate = test::Day(2026, 3, 1);
    // The last second of the day, a value that has to come back exactly from the stored part.
    spring.m_selection.m_toDate = test::Day(2026, 3, 31, 23, 59, 59);
    periods.Period(spring, L"P3", 720, 780, CObjLesson::kBreak).m_blocked = true;
    CObjObjectLessons& rooms = periods.TimeScale(L"B2");
    rooms.m_allObjects = CObjObjectLessons::kSpecificObjects;
    // Each kind has its own property for the mark of all its objects, with an id made of
    // kPropScaleAllFirst plus the kind.
    rooms.SetPropertyValue(CObjProperty(kPropScaleAllFirst + kKindRoom, CObjPropertyValue(true)));
    // The end, 60, is smaller than the start, 660, so the round trip covers a period from 11:00 to
    // 1:00 as well.
    periods.Period(periods.List(rooms, L"M3"), L"P4", 660, 60);
    CObjObjectLessons& hourly = periods.TimeScale(L"B3");
    hourly.m_timeUnits = CObjObjectLessons::kUnitHours;
    hourly.m_start = 420;
    hourly.m_end = 1200;
    periods.List(hourly, L"M4");  // no periods of its own
}

TEST_F(PeriodsPart, RoundTripComparesByteForByte)
{
    BuildThreeScales(*m_periods);
    m_periods->m_periods.SaveXml(m_file);
    // Kept as text, because the part in the file is overwritten before the final comparison.
    const std::string written = Stored();
    ASSERT_FALSE(written.empty());

    Reopen();
    m_periods->m_periods.LoadXml(m_file);
    EXPECT_EQ(test::Objects(m_periods->m_periods.m_timeScales).size(), 3u);
    EXPECT_EQ(test::Objects(m_periods->m_periods.m_lists).size(), 4u);
    EXPECT_EQ(test::Objects(m_periods->m_periods).size(), 4u);
    auto& spring = *static_cast<CObjDayLessons*>(Find(L"M2", kKindPeriodList));
    EXPECT_EQ(spring.GetParent().m_pObj, Find(L"B1", kKindTimeScale));
    EXPECT_EQ(spring.m_selection.m_weekdays, (CDataEnums{1, 3}));
    EXPECT_EQ(spring.m_selection.m_toDate, test::Day(2026, 3, 31, 23, 59, 59));
    // A list that came with periods counts as filled; M4 below was stored without one and does
    // not.
    EXPECT_TRUE(spring.m_filled);
    EXPECT_FALSE(static_cast<CObjDayLessons*>(Find(L"M4", kKindPeriodList))->m_filled) << "read without periods";
    auto& shortBreak = *static_cast<CObjLesson*>(Find(L"P2", kKindPeriod));
    EXPECT_EQ(shortBreak.m_break, CObjLesson::kShortBreak);
    EXPECT_TRUE(shortBreak.m_online);
    EXPECT_TRUE(static_cast<CObjLesson*>(Find(L"P3", kKindPeriod))->m_blocked);
    EXPECT_TRUE(static_cast<CObjObjectLessons*>(Find(L"B2", kKindTimeScale))->HoldsAllOfKind(kKindRoom));
    EXPECT_FALSE(m_periods->m_periods.IsModified());
    EXPECT_FALSE(m_periods->m_periods.m_lists.IsModified());
    EXPECT_FALSE(m_periods->m_periods.m_timeScales.IsModified());

    // The placeholder replaces the stored part, so the last comparison can succeed only if the
    // second save really writes. The mark is needed for that, as the load has left all three
    // collections unmodified.
    m_file.WriteXml(test::ParseXml("<L/>"), CString());
    m_periods->m_periods.SetModified(true);
    m_periods->m_periods.SaveXml(m_file);
    EXPECT_EQ(Stored(), written);
}

// The time scale B9 does not exist: its list and the list's period go, the rest stays.
const std::string kDanglingListPart = R"(<L>
	<B i="B1" allobjects="1">
		<M i="M1" B="B1" alldays="1">
			<l i="P1" N="1" M="M1" I="8:00" E="9:00"/>
		</M>
		<M i="M2" B="B9" alldays="1">
			<l i="P2" N="2" M="M2" I="9:00" E="10:00"/>
		</M>
		<X i="M3"/>
	</B>
</L>
)";

TEST_F(PeriodsPart, ListNamingNoTimeScaleIsDroppedWithItsPeriods)
{
    Load(kDanglingListPart);
    EXPECT_EQ(test::Objects(m_periods->m_periods.m_lists).size(), 1u);
    EXPECT_EQ(test::Objects(m_periods->m_periods).size(), 1u);
    EXPECT_NE(Find(L"P1", kKindPeriod), nullptr);
    EXPECT_EQ(Find(L"M2", kKindPeriodList), nullptr);
    EXPECT_EQ(Find(L"P2", kKindPeriod), nullptr);
    // M2 stands inside the element of B1, but its B attribute names B9. The attribute decides: the
    // list does not become a child of B1, and its period P2 goes with it. The unknown element X
    // adds no child either.
    const CDataObjs& lists = *Find(L"B1", kKindTimeScale)->GetChildren();
    ASSERT_EQ(lists.GetCount(), 1);
    EXPECT_EQ(lists.GetPtrAt(0)->m_pObj, Find(L"M1", kKindPeriodList));
}

TEST_F(PeriodsPart, WritesTheWholePartWhenAnyOfTheThreeChangedAndNothingOtherwise)
{
    BuildThreeScales(*m_periods);
    m_periods->m_periods.SaveXml(m_file);
    const std::string written = Stored();
    m_periods->m_periods.LoadXml(m_file);

    const std::string placeholder = "<L/>\n";
    // The placeholder differs from what a real save would write, so finding it unchanged shows
    // that the save did not touch the file.
    m_file.WriteXml(test::ParseXml(placeholder), CString());
    m_periods->m_periods.SaveXml(m_file);
    EXPECT_EQ(Stored(), placeholder) << "nothing changed";

    // Looked up after the load instead of being kept from the build.
    auto& hourly = *static_cast<CObjObjectLessons*>(Find(L"B3", kKindTimeScale));
    hourly.SetPropertyValue(CObjProperty(kPropScaleInterval, CObjPropertyValue(30)));
    EXPECT_TRUE(m_periods->m_periods.m_timeScales.IsModified());
    // The periods themselves are unmodified, and still the mark of the time scales is enough for
    // the whole part to be written.
    EXPECT_FALSE(m_periods->m_periods.IsModified());
    m_periods->m_periods.SaveXml(m_file);
    const std::string before = "timeperiods=\"1:00\"";
    std::string expected = written;
    // The inner search finds B3 and the outer one starts from there, so an equal interval in an
    // earlier time scale stays as it is. The interval of 30 minutes is written as 0:30. Should
    // either text be missing, replace throws, since the position is then npos.
    expected.replace(expected.find(before, expected.find("i=\"B3\"")), before.size(), "timeperiods=\"0:30\"");
    EXPECT_EQ(Stored(), expected);
    EXPECT_FALSE(m_periods->m_periods.m_timeScales.IsModified());
}

// The marks of all objects of a kind are changes as any other: recorded, marking the collection,
// saved; the same value again is none.
TEST_F(PeriodsPart, AllOfAKindIsSavedAsAChange)
{
    CObjObjectLessons& scale = m_periods->TimeScale(L"B1");
    // The field is set directly and the save follows, so the test starts from a time scale without
    // a modified mark.
    scale.m_allObjects = CObjObjectLessons::kSpecificObjects;
    m_periods->m_periods.SaveXml(m_file);
    ASSERT_FALSE(m_periods->m_periods.m_timeScales.IsModified());
    // Created after the setup, so that it records just the changes made below.
    test::TestUndoJournal undo;
    const CObjProperty allRooms(kPropScaleAllFirst + kKindRoom, CObjPropertyValue(true));

    scale.SetPropertyValue(allRooms);
    // The mark is kept as a flag on the object list of that kind; no rooms are added one by one.
    EXPECT_EQ(scale.m_objects[kKindRoom].GetFlags(), CDataObjs::kTagAll);
    EXPECT_TRUE(m_periods->m_periods.m_timeScales.IsModified());
    ASSERT_EQ(undo.m_records.size(), 1u);
    EXPECT_EQ(undo.m_records[0].propId, allRooms.GetPropertyId());
    EXPECT_EQ(undo.m_records[0].before, CObjProperty(allRooms.GetPropertyId(), CObjPropertyValue(false)));
    // This save clears the mark again, so that setting the same value once more can be seen to
    // leave the collection unmodified.
    m_periods->m_periods.SaveXml(m_file);

    scale.SetPropertyValue(allRooms);
    EXPECT_EQ(undo.m_records.size(), 1u);
    EXPECT_FALSE(m_periods->m_periods.m_timeScales.IsModified());

    undo.m_records.clear();
    Reopen();
    m_periods->m_periods.LoadXml(m_file);
    auto& reloaded = *static_cast<CObjObjectLessons*>(Find(L"B1", kKindTimeScale));
    CObjProperty value;
    EXPECT_EQ(reloaded.GetPropertyValue(value, allRooms.GetPropertyId()), allRooms);
    // The name is derived from the marks, so it also shows that the reloaded scale holds all
    // rooms.
    reloaded.UpdateName();
    EXPECT_EQ(reloaded.m_strName, L"Time Scale for All Rooms");
}

// A start time is not pasted onto a period when another period of its list starts then already.
TEST_F(PeriodsPart, PastedStartTimeGivesWayToASibling)
{
    CObjDayLessons& list = m_periods->List(m_periods->TimeScale(L"B1"), L"M1");
    CObjLesson& first = m_periods->Period(list, L"P1", 480, 540);
    CObjLesson& second = m_periods->Period(list, L"P2", 540, 600);
    CObjLesson& elsewhere = m_periods->Period(m_periods->List(m_periods->TimeScale(L"B2"), L"M2"), L"P3", 600, 660);
    // 480 is the start of P1. P2 shares the list M1 with it and must refuse the value, while P3
    // belongs to another list and may take it.
    CObjProperty copied(kPropPeriodStartTime, CObjPropertyValue(480));
    EXPECT_FALSE(CObjSavedProperties::CanPaste(second, copied));
    EXPECT_TRUE(CObjSavedProperties::CanPaste(elsewhere, copied));
    EXPECT_TRUE(CObjSavedProperties::CanPaste(first, copied)) << "the period itself is no sibling";
    // A deleted period no longer occupies its start time, so the paste refused above is now
    // allowed.
    first.m_deleted = true;
    EXPECT_TRUE(CObjSavedProperties::CanPaste(second, copied)) << "a deleted sibling";
}

}  // namespace
