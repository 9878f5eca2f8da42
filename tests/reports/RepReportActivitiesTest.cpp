/*
 * Checks which rows and cells the activities report makes from the columns and properties that are
 * shown. The fixture fills a small school, Layout and Show write the column formats for teachers
 * reports, and Build makes the report through the factory and runs it over three days. Formats,
 * enabled properties and placed lessons have to be in place before Build, because the tests read
 * the finished rows, cells or CSV afterwards.
 */
#include "reports/kinds/RepReportActivities.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/reports/TestReportSchool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr int kSetColumn = 42;
constexpr int kAssistantColumn = 54;
constexpr int kTermColumn = 39;
constexpr int kObjectColumns[] = {3, 4, 5, 6, 7, 8};

// Ann and Bob teach Math and Art in the set Arts, Cid teaches Music without a set; periods 1 to 3 run
// from 8:00 in hours on Monday to Wednesday.
class RepReportActivitiesTest : public ReportSchoolTest {
protected:
    RepReportActivitiesTest() { AddHourlyPeriods(3); }

    COptReportColumnSet& Formats() { return ReportSchoolTest::Formats(CRepReportActivities::kReportType); }
    // The column shows the properties in teachers reports, nothing else; none hides it.
    void Show(int column, std::initializer_list<int> properties)
    {
        COptFormatReportColumn* format = Formats().GetColumnFormat(column, true);
        format->m_initialised[kKindTeacher] = true;
        // Hiding what the format already holds makes a second Show on a column replace the earlier
        // choice instead of adding to it. With an empty list the loop below does nothing and the
        // column stays hidden.
        for (auto& [id, property] : format->m_propertyFormats)
            property->m_visible[kKindTeacher] = false;
        int position = 1;
        for (int propId : properties) {
            COptFormatReportProperty* property = format->GetPropertyFormat(propId, true);
            property->m_visible[kKindTeacher] = true;
            // Numbers follow the column ids: column 3 starts at 31, column 4 at 41 and column 42
            // at 421. Ten properties fit in a column; an eleventh would get the number of the next
            // column's first.
            property->m_position[kKindTeacher] = 10 * column + position++;
        }
    }
    // The Activity column with its names and the properties, the Set column and the object columns
    // hidden or with their names.
    void Layout(std::initializer_list<int> activityProperties, bool objectColumns)
    {
        // The name is part of each layout, so an empty activityProperties means the name alone.
        std::vector<int> shown = {kPropName};
        shown.insert(shown.end(), activityProperties);
        COptFormatReportColumn* format = Formats().GetColumnFormat(CRepColumn::kColumnActivity, true);
        format->m_initialised[kKindTeacher] = true;
        // Layout runs once per case on the same formats, so the properties of the case before must
        // be hidden first.
        for (auto& [id, property] : format->m_propertyFormats)
            property->m_visible[kKindTeacher] = false;
        for (int propId : shown)
            format->GetPropertyFormat(propId, true)->m_visible[kKindTeacher] = true;
        // The Set column stays hidden in both kinds of layout; a test brings the set in through
        // kPropParents of the Activity column.
        Show(kSetColumn, {});
        Show(kTermColumn, {});
        for (int column : kObjectColumns) {
            if (objectColumns)
                Show(column, {kPropName});
            else
                Show(column, {});
        }
    }
    // Over the week's days.
    std::unique_ptr<CRepReport> Build()
    {
        CSchedFilter week;
        for (CObj* day : {&monday, &tuesday, &wednesday})
            week.m_days.Add(day->m_selfRef);
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportActivities::kReportType);
        // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros return without a value and
        // cannot stand in a function that returns one. After a failed build the test goes on with
        // the report as it is.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), week, nullptr));
        return report;
    }
    // Members are initialised in the order they are declared, so the teachers and the set must
    // stay above the activities that take their addresses, and the week above its days. The
    // constructor's body, which adds the periods, runs after all of them.
    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObj& cid = AddObject(kKindTeacher, L"Cid");
    CObjSet& arts = AddSet(L"Arts");
    CObjActivity& math = AddActivity(L"Math", {&ann}, &arts);
    CObjActivity& art = AddActivity(L"Art", {&bob}, &arts);
    CObjActivity& music = AddActivity(L"Music", {&cid});
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Monday");
    CObjPlannedDay& tuesday = AddDay(week, L"Tuesday");
    CObjPlannedDay& wednesday = AddDay(week, L"Wednesday");
};

TEST_F(RepReportActivitiesTest, TheShownPropertiesDecideBetweenSetRowsAndActivityRows)
{
    // The arrays behind the initializer lists live as long as the cases array, because the cases
    // are brace-initialised in place. A Case copied out of it would still point to those arrays.
    struct Case {
        const char* name;
        std::initializer_list<int> activityProperties;
        bool objectColumns;
        std::vector<std::string> keys;
    };
    // Showing the set alone joins Math and Art into the row Arts, and Music, which has no set,
    // gets no row. Adding teachers brings back one row per activity, adding days as well gives
    // both sorts of row, and the name by itself gives none.
    const Case cases[] = {
        {"object columns alone", {}, true, {"Art", "Math", "Music"}},
        {"the set alone", {kPropParents}, false, {"Arts"}},
        {"the set with teachers", {kPropParents, kPropActivityTeachers}, false, {"Art", "Math", "Music"}},
        {"the set with teachers and days", {kPropParents, kPropActivityTeachers, kPropDays}, false,
         {"Art", "Arts", "Math", "Music"}},
        {"the name alone", {}, false, {}},
    };
    // One case shows the days, so the property is enabled for activities before the first build.
    School().GetObjs(kKindActivity)->m_infos.Find(kPropDays)->m_bEnabled = true;
    for (const Case& c : cases) {
        Layout(c.activityProperties, c.objectColumns);
        std::unique_ptr<CRepReport> report = Build();
        std::vector<std::string> keys = Keys(*report);
        // The case is about which rows exist and not their order, so the expected keys must be
        // listed sorted, with Art before Arts.
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keys, c.keys) << c.name;
    }
}

TEST_F(RepReportActivitiesTest, ASetRowIsBoldAndListsTheObjectsOfItsActivities)
{
    Layout({kPropParents}, false);
    // Comes after Layout, which would hide the column again if it is one of the object columns.
    Show(CRepColumn::kColumnTeacher, {kPropName});
    std::unique_ptr<CRepReport> report = Build();
    ASSERT_EQ(Keys(*report), (std::vector<std::string>{"Arts"}));
    // The ASSERT above has proved that there is one row, so front() is valid.
    CRepRow& row = *report->GetRows().front();
    EXPECT_NE(row.GetCell(CRepColumn::kColumnActivity, false)->styleFlags & CRepCellValue::kBold, 0u);
    // The two are Ann from Math and Bob from Art, gathered from both activities of the set.
    EXPECT_EQ(row.GetCellObjects(CRepColumn::kColumnTeacher).GetCount(), 2);
}

TEST_F(RepReportActivitiesTest, WrittenAsCsvTheLessonsAndTheSelectedMainTeachersShow)
{
    CObjPropertyInfo* assistants = School().GetObjs(kKindActivity)->m_infos.Find(kPropAssistants);
    ASSERT_NE(assistants, nullptr);
    assistants->m_bEnabled = true;
    CDataObjs mathTeachers;
    mathTeachers.Add(ann.m_selfRef);
    // The flag sits on Math's reference to Bob and not on Bob himself, who remains an unflagged
    // teacher of Art.
    mathTeachers.AddWithFlags(bob.m_selfRef, OBJREF_ASSISTANT);
    math.AddRefs(kKindTeacher, mathTeachers);
    // Starts are minutes from midnight: 480 is 8:00, period 1, and 600 is 10:00, period 3. Hence
    // the expected text 1(Monday,Wednesday) 3(Tuesday). The first entry names the pair type, which
    // the bare braces after it take over.
    for (const auto& [day, start] : {std::pair{&monday, 480}, {&wednesday, 480}, {&tuesday, 600}})
        Place(Cell(math, day->m_selfRef, start, start + 60));
    Layout({}, false);
    Show(CRepColumn::kColumnTeacher, {kPropName});
    Show(kAssistantColumn, {kPropName});
    COptFormatReportColumn* lessons = Formats().GetColumnFormat(CRepReportActivities::kColumnLessons, true);
    lessons->m_added = true;
    lessons->m_initialised[kKindTeacher] = true;
    lessons->GetPropertyFormat(0, true)->m_visible[kKindTeacher] = true;
    // Lies past the Assistant column's 10 * 54 + 1 = 541, in line with the lessons being last in
    // the expected row.
    lessons->GetPropertyFormat(0, true)->m_position[kKindTeacher] = 1000;
    std::unique_ptr<CRepReport> report = Build();
    READ_REPORT_CSV(csv, *report);
    // An ASSERT, so that rows[1] is not read from a shorter file.
    ASSERT_EQ(csv.rows.size(), 5u);
    // The assistant stands in the Assistant column alone.
    EXPECT_EQ(csv.rows[1], (std::vector<std::string>{"Math", "Ann", "Bob", "1(Monday,Wednesday) 3(Tuesday)"}));
}

TEST_F(RepReportActivitiesTest, TheGroupSubjectsColumnPairsEachSubjectOfTheGroupsActivitiesWithTheGroup)
{
    CObj& group = AddObject(kKindGroup, L"G");
    CObj& science = AddObject(kKindSubject, L"Sci");
    CObj& history = AddObject(kKindSubject, L"His");
    // Each activity has one subject, yet both rows are expected to list Sci.G and His.G: the pairs
    // come from all activities of the group, not from the row's own. The activities without a
    // group keep an empty text.
    AddActivity(L"Lab", {&group, &science});
    AddActivity(L"Past", {&group, &history});
    Layout({}, false);
    Show(CRepColumn::kColumnGroup, {kPropName});
    COptFormatReportColumn* pairs = Formats().GetColumnFormat(CRepReportActivities::kColumnGroupSubjects, true);
    pairs->m_added = true;
    std::unique_ptr<CRepReport> report = Build();
    // Keyed by row, so the order of the rows does not matter to the comparison.
    std::map<std::string, std::string> texts;
    for (const auto& row : report->GetRows())
        texts[WideToUtf8(static_cast<LPCTSTR>(row->GetKey()))] = WideToUtf8(static_cast<LPCTSTR>(row->GetCellText(CRepReportActivities::kColumnGroupSubjects)));
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"Art", ""}, {"Lab", "Sci.G,His.G"}, {"Math", ""}, {"Music", ""}, {"Past", "Sci.G,His.G"}}));
}

TEST_F(RepReportActivitiesTest, BothTypesMakeTheReportUnderTheirOwnType)
{
    // The factory has to map both numbers to the same class, and the report has to keep the number
    // it was made with. The ASSERT stops the test before anything is checked on a report of
    // another class.
    for (int type : {CRepReportActivities::kReportType, CRepReportActivities::kSecondReportType}) {
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, type);
        ASSERT_NE(dynamic_cast<CRepReportActivities*>(report.get()), nullptr) << type;
        EXPECT_EQ(report->GetReportType(), type);
        EXPECT_EQ(report->GetCategory(), CRepReportActivities::kCategory);
    }
}

}  // namespace
}  // namespace test
