/*
 * Checks the report that counts the different people a student meets, either as one number or
 * split by the type of room. The fixture places three lessons that cover the ways of meeting: in
 * the same activity, through a group, and by sharing a room at the same time. Build runs the
 * report for the selected students over Monday's morning, and Counts turns each row into its count
 * followed by the sorted names.
 */
#include "reports/kinds/RepReportCoparticipation.h"

#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/reports/TestReportSchool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// On Monday at 9:00 Sue has Art in the virtual room Web with Ann, Ben and the group G (Ann and Cal), and
// the deleted Eve; Fay's Music shares the room at that time. At 10:00 Sue has Sport without a room with
// Dan, Gil, Hal, Ivy, Jon and Kim. Sue meets ten people, four of them in a room of type 1.
class RepReportCoparticipationTest : public ReportSchoolTest {
protected:
    RepReportCoparticipationTest()
    {
        // The room type is what the split count goes by; Web is the one room here, so Sport adds
        // people without any type.
        web.m_locationType = CObjRoom::kVirtual;
        // Ann takes part in Art both directly and through the group, so she tests that a person is
        // counted once. Cal comes in through the group alone.
        group.m_students.Add(ann.m_selfRef);
        group.m_students.Add(cal.m_selfRef);
        // Setting this property is what makes Eve count as deleted: she is a participant of Art
        // but appears in none of the expected lists.
        eve.SetPropertyValue(CObjProperty(2, CObjPropertyValue(true)));
        Place(Cell(art, monday.m_selfRef, 540, 600));
        // Music has the same room and time as Art but shares no participant with it, so Fay and
        // Sue can meet through the room alone.
        Place(Cell(music, monday.m_selfRef, 540, 600));
        Place(Cell(sport, monday.m_selfRef, 600, 660));
    }

    // Changes the document's formats for students' reports, and nothing here takes it back; it
    // affects every later build in the same test.
    void ShowRoomTypes()
    {
        COptFormatReportColumn* format = Formats(CRepReportCoparticipation::kReportType).GetColumnFormat(CRepReportCoparticipation::kColumnRoomType, true);
        format->m_initialised[kKindStudent] = true;
        format->GetPropertyFormat(0, true)->m_visible[kKindStudent] = true;
        format->GetPropertyFormat(0, true)->m_position[kKindStudent] = 100;
    }
    std::unique_ptr<CRepReport> Build(const CDataObjs& selection)
    {
        CSchedFilter filter;
        filter.m_days.Add(monday.m_selfRef);
        // 8:00 to 13:00, wide enough for the lessons at 9:00 and at 10:00.
        filter.m_start = 480;
        filter.m_end = 780;
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportCoparticipation::kReportType);
        // A null report is passed on to the caller, whose ASSERT_NE can end the test; building it
        // here would crash instead.
        if (report != nullptr) {
            EXPECT_TRUE(report->BuildFor(false, kKindStudent, selection, filter, nullptr));
        }
        return report;
    }
    // Each data row's count and the names met.
    static std::vector<std::string> Counts(const CRepReport& report)
    {
        std::vector<std::string> counts;
        for (const auto& row : report.GetRows()) {
            const CDataObjs met = row->GetCellObjects(CRepColumn::kColumnCoparticipants);
            std::vector<std::string> names;
            for (int i = 0; i < met.GetCount(); ++i)
                names.push_back(WideToUtf8(static_cast<LPCTSTR>(met.GetAt(i).GetTextFor(kPropName))));
            // The names are sorted because the order in which people are met is not part of the
            // expectation.
            std::sort(names.begin(), names.end());
            std::string text = WideToUtf8(static_cast<LPCTSTR>(row->GetCellText(CRepReportCoparticipation::kColumnCount)));
            for (const std::string& name : names)
                text += " " + name;
            counts.push_back(text);
        }
        return counts;
    }

    CObj& sue = AddObject(kKindStudent, L"Sue");
    CObj& ann = AddObject(kKindStudent, L"Ann");
    CObj& ben = AddObject(kKindStudent, L"Ben");
    CObj& cal = AddObject(kKindStudent, L"Cal");
    CObj& dan = AddObject(kKindStudent, L"Dan");
    CObj& eve = AddObject(kKindStudent, L"Eve");
    CObj& fay = AddObject(kKindStudent, L"Fay");
    CObj& gil = AddObject(kKindStudent, L"Gil");
    CObj& hal = AddObject(kKindStudent, L"Hal");
    CObj& ivy = AddObject(kKindStudent, L"Ivy");
    CObj& jon = AddObject(kKindStudent, L"Jon");
    CObj& kim = AddObject(kKindStudent, L"Kim");
    CObjGroup& group = AddObject<CObjGroup>(kKindGroup, L"G");
    CObjRoom& web = AddObject<CObjRoom>(kKindRoom, L"Web");
    CObjActivity& art = AddActivity(L"Art", {&sue, &ann, &ben, &eve, &group, &web});
    CObjActivity& music = AddActivity(L"Music", {&fay, &web});
    CObjActivity& sport = AddActivity(L"Sport", {&sue, &dan, &gil, &hal, &ivy, &jon, &kim});
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Monday");
};

TEST_F(RepReportCoparticipationTest, EveryoneMetCountsOnceAndRoomTypesSplitTheCount)
{
    struct Case {
        const char* name;
        bool roomTypes;
        std::vector<std::string> counts;
    };
    // The plain case has to come first, since showing the room types is not undone between the
    // cases. With types, Ann, Ben, Cal and Fay are met in Web, giving 4 of 10; the six from Sport
    // add to the total but have no room and no row.
    const Case cases[] = {
        {"one plain count", false, {"10 Ann Ben Cal Dan Fay Gil Hal Ivy Jon Kim"}},
        {"by room type", true, {"4/10 Ann Ben Cal Fay"}},
    };
    for (const Case& c : cases) {
        if (c.roomTypes)
            ShowRoomTypes();
        std::unique_ptr<CRepReport> report = Build(CDataObjs(sue.m_selfRef));
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(Counts(*report), c.counts) << c.name;
    }
}

TEST_F(RepReportCoparticipationTest, SharingARoomAtOneTimeMakesPeopleMeet)
{
    // Seen from Fay, the four are those of Art: Ann, Ben, Cal and Sue. Eve is left out again, and
    // Sport's participants never share a room or lesson with her.
    std::unique_ptr<CRepReport> report = Build(CDataObjs(fay.m_selfRef));
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(Counts(*report), (std::vector<std::string>{"4 Ann Ben Cal Sue"}));
}

TEST_F(RepReportCoparticipationTest, WrittenAsCsvTheRoomTypeRowShowsItsTypeAndCount)
{
    ShowRoomTypes();
    std::unique_ptr<CRepReport> report = Build(CDataObjs(sue.m_selfRef));
    ASSERT_NE(report, nullptr);
    const CRepRow& row = *report->GetRows().front();
    // The room type is part of the key, after the student's name, which would keep rows of
    // different types for one student apart.
    EXPECT_EQ(row.GetKey(), CString(L"14\nSue\n1"));
    READ_REPORT_CSV(csv, *report);
    // Heading, Sue's row and the total line. For the type's own wording the test asks no more than
    // that it is not empty.
    ASSERT_EQ(csv.rows.size(), 3u);
    EXPECT_EQ(csv.rows[1][0], "Sue");
    EXPECT_EQ(csv.rows[1][1], "4/10");
    EXPECT_FALSE(csv.rows[1][2].empty());
}

}  // namespace
}  // namespace test
