/*
 * Checks how the utilization report counts the students, people and equipment in use against the
 * limits of rooms and items. The fixture sets up a small school with one Monday; tests place
 * lessons on it, choose the visible columns, build the report and compare the texts of its data
 * rows. Which columns are shown decides how finely the rows are split: by activity, by slice of
 * time or by whole day. One test also exports two of these reports and has a Python script derive
 * the daily peaks from the detailed rows.
 */
#include "reports/kinds/RepReportUtilization.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjRoom.h"
#include "model/ObjStudent.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/reports/TestReportPython.h"
#include "tests/reports/TestReportSchool.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// Rooms without a limit, for 20 students and 22 people, and online for 10; equipment of three items.
// The group G holds Sam and Tom; Una learns online, Vic in person.
class RepReportUtilizationTest : public ReportSchoolTest {
protected:
    RepReportUtilizationTest()
    {
        AddHourlyPeriods(5);
        small.m_maxStudents = 20;
        small.m_maxPeople = 22;
        online.m_locationType = CObjRoom::kVirtual;
        online.m_maxStudents = 10;
        projector.m_quantity = 3;
        group.m_students.Add(sam.m_selfRef);
        group.m_students.Add(tom.m_selfRef);
        una.m_online = true;
        // Clock times rather than periods.
        School().m_type = g_programLanguage.GetOrientations().GetSchool() + 1;
    }

    // Times are minutes from midnight, so 480 to 540 is 8:00 to 9:00. Every lesson falls on
    // Monday, the one day that Build lets through.
    void Lesson(CObj& activity, int start, int end) { Place(Cell(activity, monday.m_selfRef, start, end)); }
    // The manual students come on top of those named as resources: Vic and 3 manual ones make 4.
    CObjActivity& Activity(const wchar_t* id, std::initializer_list<CObj*> resources, int manualStudents = 0)
    {
        CObjActivity& activity = AddActivity(id, resources);
        activity.m_manualStudents = manualStudents;
        return activity;
    }
    // The screen's formats for the kind, written on a first build, with the columns shown or hidden.
    void Show(int kind, std::initializer_list<int> columns, bool shown)
    {
        // This report is thrown away; it is built only so that the formats changed below exist.
        // Visibility is kept per kind and stays in force, so later calls within a test add to
        // earlier ones.
        Build(kind, {});
        for (int column : columns) {
            for (auto& [propId, property] : Formats(CRepReportUtilization::kReportType).GetColumnFormat(column, true)->m_propertyFormats)
                property->m_visible[static_cast<std::size_t>(kind)] = shown;
        }
    }
    // An empty selection still gives rows for the kind, which several tests rely on. A failed
    // build is reported, but the report is returned all the same.
    std::unique_ptr<CRepReport> Build(int kind, std::initializer_list<CObj*> selection)
    {
        CSchedFilter filter;
        filter.m_days.Add(monday.m_selfRef);
        CDataObjs selected;
        for (CObj* obj : selection)
            selected.Add(obj->m_selfRef);
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportUtilization::kReportType);
        EXPECT_TRUE(report->BuildFor(false, kind, selected, filter, nullptr));
        return report;
    }
    // Each data row's texts of the columns, joined by "|".
    static std::vector<std::string> Rows(CRepReport& report, std::initializer_list<int> columns)
    {
        std::vector<std::string> rows;
        for (const auto& row : report.GetRows()) {
            if (row->rowType != CRepRow::kDataRow)
                continue;
            // A bar is added only once there is some text. Empty columns after the first filled
            // one stay visible, as in "2||3|", while empty ones at the start leave no trace.
            CString text;
            for (int column : columns)
                text += (text.IsEmpty() ? L"" : L"|") + row->GetCellText(column);
            rows.push_back(WideToUtf8(static_cast<LPCTSTR>(text)));
        }
        return rows;
    }
    // The three bytes are the UTF-8 form of the fraction slash, U+2044, since the rows are
    // compared as UTF-8.
    static std::string Fraction(const char* first, const char* second) { return std::string(first) + " \xE2\x81\x84 " + second; }

    // These objects are made before the constructor body runs, which sets their limits and
    // members. The week must stay ahead of the day that is added to it.
    CObjRoom& open = AddObject<CObjRoom>(kKindRoom, L"Open");
    CObjRoom& small = AddObject<CObjRoom>(kKindRoom, L"Small");
    CObjRoom& online = AddObject<CObjRoom>(kKindRoom, L"Online");
    CObjEquipment& projector = AddObject<CObjEquipment>(kKindEquipment, L"Projector");
    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObjGroup& group = AddObject<CObjGroup>(kKindGroup, L"G");
    CObjStudent& sam = AddObject<CObjStudent>(kKindStudent, L"Sam");
    CObjStudent& tom = AddObject<CObjStudent>(kKindStudent, L"Tom");
    CObjStudent& una = AddObject<CObjStudent>(kKindStudent, L"Una");
    CObjStudent& vic = AddObject<CObjStudent>(kKindStudent, L"Vic");
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Monday");
};

// Sam and Tom come in through the group and make 2 students; Ann makes 3 people. With no limit
// there is neither a fraction nor anything to show as left.
TEST_F(RepReportUtilizationTest, ARoomWithoutALimitShowsTheNumberUsedAlone)
{
    Lesson(Activity(L"Math", {&open, &group, &ann}), 480, 540);
    std::unique_ptr<CRepReport> report = Build(kKindRoom, {&open});
    const int columns[] = {CRepReportUtilization::kColumnStudentsUsed, CRepReportUtilization::kColumnStudentsLeft,
                           CRepReportUtilization::kColumnPeopleUsed, CRepReportUtilization::kColumnPeopleLeft};
    EXPECT_EQ(Rows(*report, {columns[0], columns[1], columns[2], columns[3]}), (std::vector<std::string>{"2||3|"}));
}

// Math brings 2 students from 8 to 10, Art 4 from 9 to 11 and Music 5 from 11 to 12. Every start
// or end of a lesson cuts a slice, so 9 to 10 holds both Math and Art: 2 + 4 = 6 of 20, or 30%.
TEST_F(RepReportUtilizationTest, OverlappingLessonsSumInTheSharedSliceAndTheDayShowsThePeak)
{
    Lesson(Activity(L"Math", {&small, &group, &ann}), 480, 600);
    Lesson(Activity(L"Art", {&small, &vic}, 3), 540, 660);
    Lesson(Activity(L"Music", {&small}, 5), 660, 720);
    Show(kKindRoom, {CRepReportUtilization::kColumnStudentsUsed, CRepReportUtilization::kColumnStudentsLeft}, true);
    std::unique_ptr<CRepReport> slices = Build(kKindRoom, {&small});
    EXPECT_EQ(Rows(*slices, {CRepColumn::kColumnFrom, CRepColumn::kColumnTo, CRepReportUtilization::kColumnStudentsUsed}),
              (std::vector<std::string>{"8:00|9:00|" + Fraction("2", "20 (10%)"), "9:00|10:00|" + Fraction("6", "20 (30%)"),
                                        "10:00|11:00|" + Fraction("4", "20 (20%)"), "11:00|12:00|" + Fraction("5", "20 (25%)")}));

    // With the activity column shown, a slice has one row for each lesson in it, so 9:00 appears
    // twice. The student columns stay visible from the earlier call.
    Show(kKindRoom, {CRepColumn::kColumnActivity}, true);
    std::unique_ptr<CRepReport> cells = Build(kKindRoom, {&small});
    // The second cell of a slice counts what the first took: 4 of the 18 left, 30% of the room.
    EXPECT_EQ(Rows(*cells, {CRepColumn::kColumnFrom, CRepReportUtilization::kColumnStudentsUsed,
                            CRepReportUtilization::kColumnStudentsLeft}),
              (std::vector<std::string>{"8:00|" + Fraction("2", "20 (10%)") + "|" + Fraction("18", "20"),
                                        "9:00|" + Fraction("2", "20 (10%)") + "|" + Fraction("18", "20"),
                                        "9:00|" + Fraction("4", "18 (30%)") + "|" + Fraction("14", "20"),
                                        "10:00|" + Fraction("4", "20 (20%)") + "|" + Fraction("16", "20"),
                                        "11:00|" + Fraction("5", "20 (25%)") + "|" + Fraction("15", "20")}));

    // Without activity and times, one row is left for the day. It shows the busiest slice, 6
    // students, not the sum 2 + 4 + 5 = 11. With Ann that slice has 7 people of 22, and 31.8% is
    // cut to 31%.
    Show(kKindRoom, {CRepColumn::kColumnActivity, CRepColumn::kColumnFrom, CRepColumn::kColumnTo, CRepColumn::kColumnPeriod}, false);
    std::unique_ptr<CRepReport> day = Build(kKindRoom, {&small});
    EXPECT_EQ(Rows(*day, {CRepReportUtilization::kColumnStudentsUsed, CRepReportUtilization::kColumnPeopleUsed}),
              (std::vector<std::string>{Fraction("6", "20 (30%)") + "|" + Fraction("7", "22 (31%)")}));

    // Python finds each slice's use from the cells' rows (the limit less what was left before, plus the
    // cell's own) and the day's row at the busiest slice, not at the day's sum.
    const std::vector<std::pair<std::string, CRepReport*>> tables = {{"cells.csv", cells.get()}, {"day.csv", day.get()}};
    std::string script;
    // The captions are read from the report, so the script finds its columns by the texts really
    // exported. The int braces give all pairs one type, which the list in the loop needs.
    for (const auto& [name, column] : {std::pair{"USED", CRepReportUtilization::kColumnStudentsUsed},
                                       std::pair{"LEFT", CRepReportUtilization::kColumnStudentsLeft},
                                       std::pair{"ROOM", int{CRepColumn::kColumnRoom}}, std::pair{"DAY", int{CRepColumn::kColumnDay}},
                                       std::pair{"FROM", int{CRepColumn::kColumnFrom}}})
        script += std::string(name) + " = '" + WideToUtf8(static_cast<LPCTSTR>(cells->FindColumn(column)->caption)) + "'\n";
    // In "4 ⁄ 18 (30%)" the script reads 4 used and 18 free before; with the limit 20 from the
    // other column it gets 20 - 18 + 4 = 6. The largest such value in a slice is its full use, and
    // the largest slice is the day's peak. The header and the last row of each table are skipped,
    // and finding other than four slices is a failure too.
    script +=
        "import csv, sys\n"
        "def rows(path):\n"
        "    with open(path, newline='', encoding='utf-8') as f:\n"
        "        table = list(csv.reader(f))\n"
        "    header = [caption.split('^')[0] for caption in table[0]]\n"
        "    # The activity's own columns may repeat a caption: the first column of it counts.\n"
        "    return [dict(zip(reversed(header), reversed(row))) for row in table[1:-1]]\n"
        "def numbers(text):\n"
        "    used, _, rest = text.partition('\\u2044')\n"
        "    return int(used), int(rest.split('(')[0])\n"
        "slices = {}\n"
        "for row in rows(sys.argv[1]):\n"
        "    used, left = numbers(row[USED])\n"
        "    limit = numbers(row[LEFT])[1]\n"
        "    key = (row[ROOM], row[DAY], row[FROM])\n"
        "    slices[key] = max(slices.get(key, 0), limit - left + used)\n"
        "peaks = {}\n"
        "for (room, day, start), used in slices.items():\n"
        "    peaks[(room, day)] = max(peaks.get((room, day), 0), used)\n"
        "summary = {(row[ROOM], row[DAY]): numbers(row[USED])[0] for row in rows(sys.argv[2])}\n"
        "if summary != peaks or len(slices) != 4:\n"
        "    print('summary', summary, 'peaks', peaks, 'slices', slices)\n"
        "    sys.exit(1)\n";
    // The order of the tables matters: the script reads the cells as its first argument and the
    // day as its second.
    CHECK_REPORTS_WITH_PYTHON(tables, script);
}

// Sam attends in person and Una online. The online room counts both, 2 of 10 or 20%, while the
// other counts Sam alone, 1 of 20 or 5%. The row for Small comes first, although the selection
// names Online first.
TEST_F(RepReportUtilizationTest, AnOnlineRoomCountsEveryStudentAnotherOnlyThoseInPerson)
{
    Lesson(Activity(L"Online", {&online, &sam, &una}), 480, 540);
    Lesson(Activity(L"Class", {&small, &sam, &una}), 600, 660);
    Show(kKindRoom, {CRepColumn::kColumnFrom, CRepColumn::kColumnTo, CRepColumn::kColumnPeriod}, false);
    std::unique_ptr<CRepReport> report = Build(kKindRoom, {&online, &small});
    EXPECT_EQ(Rows(*report, {CRepReportUtilization::kColumnStudentsUsed}),
              (std::vector<std::string>{Fraction("1", "20 (5%)"), Fraction("2", "10 (20%)")}));
}

// The room is over its limit, with 25 of 20, and what is left stops at 0 instead of going
// negative. The projectors are exactly used up, which must not count as over.
TEST_F(RepReportUtilizationTest, UseAboveTheLimitIsOverAHundredPercentWithNothingLeftInBoldRed)
{
    CObjActivity& lecture = Activity(L"Lecture", {&small}, 25);
    // The lecture takes two projectors and the demo one, so all three are in use during the same
    // hour.
    lecture.AddRefs(kKindEquipment, CDataObjs(CDataObj(&projector, 2)));
    Lesson(lecture, 480, 540);
    Lesson(Activity(L"Demo", {&projector}), 480, 540);
    for (const auto& [kind, used, left, expectUsed, expectLeft] :
         {std::tuple{kKindRoom, CRepReportUtilization::kColumnStudentsUsed, CRepReportUtilization::kColumnStudentsLeft,
                     Fraction("25", "20 (125%)"), Fraction("0", "20")},
          std::tuple{kKindEquipment, CRepReportUtilization::kColumnQuantityUsed, CRepReportUtilization::kColumnQuantityLeft,
                     Fraction("3", "3 (100%)"), Fraction("0", "3")}}) {
        std::unique_ptr<CRepReport> report = Build(kind, {});
        ASSERT_FALSE(Keys(*report).empty());
        CRepRow& row = *report->GetRows().front();
        EXPECT_EQ(WideToUtf8(static_cast<LPCTSTR>(row.GetCellText(used))), expectUsed);
        EXPECT_EQ(WideToUtf8(static_cast<LPCTSTR>(row.GetCellText(left))), expectLeft);
        CRepCell& cell = *row.GetCell(used, false);
        COLORREF color = 0;
        int image = -1;
        CString glyph;
        // Colour, image and glyph are handed back through the pointers, so they start from neutral
        // values.
        cell.GetText(report->FindColumn(used), &color, &image, &glyph);
        // Both outcomes are checked: the room must have the red, the bold style and the glyph, and
        // the equipment at 100% must have none of them.
        const bool over = kind == kKindRoom;
        EXPECT_EQ(color == report->GetStatusColor(0), over) << kind;
        EXPECT_EQ((cell.styleFlags & CRepCellValue::kBold) != 0, over) << kind;
        EXPECT_EQ(glyph == L"Webdings:\xF0EA", over) << kind;
    }
}

TEST_F(RepReportUtilizationTest, RightToLeftTextsStartWithALeftToRightMark)
{
    Lesson(Activity(L"Math", {&small, &group, &ann}), 480, 540);
    // The global flag is on only while the report is built, since the mark goes into the texts
    // then. It is reset before the checks so that other tests are not affected.
    g_bRightToLeft = true;
    std::unique_ptr<CRepReport> report = Build(kKindRoom, {&small});
    g_bRightToLeft = false;
    EXPECT_EQ(Rows(*report, {CRepReportUtilization::kColumnPeopleUsed, CRepReportUtilization::kColumnPeopleLeft}),
              (std::vector<std::string>{"\xE2\x80\x8E" + Fraction("3", "22 (13%)") + "|\xE2\x80\x8E" + Fraction("19", "22")}));
}

// For these two kinds the columns for students and quantity are absent altogether, and the text
// for people used is empty in every row, even though a lesson is placed.
TEST_F(RepReportUtilizationTest, DayAndPeriodReportsListTheSlicesWithoutUsage)
{
    Lesson(Activity(L"Math", {&small, &group}), 480, 600);
    for (const int kind : {kKindDay, kKindPeriod}) {
        std::unique_ptr<CRepReport> report = Build(kind, {});
        EXPECT_EQ(report->FindColumn(CRepReportUtilization::kColumnStudentsUsed), nullptr);
        EXPECT_EQ(report->FindColumn(CRepReportUtilization::kColumnQuantityUsed), nullptr);
        for (const auto& row : report->GetRows())
            EXPECT_TRUE(row->GetCellText(CRepReportUtilization::kColumnPeopleUsed).IsEmpty());
    }
}

}  // namespace
}  // namespace test
