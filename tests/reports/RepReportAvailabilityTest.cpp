/*
 * Checks how the availability report divides a teacher's day into rows that are Available,
 * Scheduled or Unavailable, and how those rows look. Tests place lessons and blocked times for Ann
 * in the document's schedules, choose the columns with Show and then call a build, which has to
 * come last. MondayRows turns the result into short texts to compare, while other tests read the
 * row keys, the cells or the CSV.
 */
#include "reports/kinds/RepReportAvailability.h"

#include "foundation/data/ObjPropertyIds.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/reports/TestReportSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// Ann and Bob over Monday and Tuesday from 8:00 to 13:00, periods 1 to 5 in hours from 8:00.
class RepReportAvailabilityTest : public ReportSchoolTest {
protected:
    RepReportAvailabilityTest() { AddHourlyPeriods(5); }

    void Show(int column, bool shown)
    {
        COptFormatReportColumn* format = Formats(CRepReportAvailability::kReportType).GetColumnFormat(column, true);
        format->m_initialised[kKindTeacher] = true;
        // The note's text is under property 0, that of the other columns under kPropName. The line
        // below must pick the same id, or visibility and position would land on different
        // properties.
        format->GetPropertyFormat(column == CRepColumn::kColumnNote ? 0 : kPropName, true)->m_visible[kKindTeacher] = shown;
        format->GetPropertyFormat(column == CRepColumn::kColumnNote ? 0 : kPropName, true)->m_position[kKindTeacher] = 100 + column;
    }
    // Times are minutes from midnight, so 540 to 600 is 9:00 to 10:00. Math is taught by Ann,
    // which is how the lesson takes up her time.
    void Lesson(int start, int end) { Place(Cell(math, monday.m_selfRef, start, end)); }
    void Block(int start, int end, const wchar_t* note) { PlaceBlock(ann, CSchedTime(monday.m_selfRef, start, end), note); }
    std::unique_ptr<CRepReport> Build(std::initializer_list<CObj*> days, int start, int end)
    {
        CSchedFilter filter;
        for (CObj* day : days)
            filter.m_days.Add(day->m_selfRef);
        filter.m_start = start;
        filter.m_end = end;
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportAvailability::kReportType);
        // Names Ann alone, so Bob gets no rows in the tests that use this function.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
        return report;
    }
    // Ann's Monday rows in their order: "from-to status note" or "period status".
    static std::vector<std::string> MondayRows(CRepReport& report, bool byPeriod)
    {
        std::vector<std::string> rows;
        for (const auto& row : report.GetRows()) {
            // Column 0 holds the day of the row. The count is tested first so that GetAt(0) has an
            // object to return; rows of Tuesday, or without exactly one day, are passed over.
            if (row->GetCellObjects(0).GetCount() != 1 || row->GetCellObjects(0).GetAt(0).GetTextFor(kPropName) != L"Monday")
                continue;
            const CString status = row->GetCellText(CRepReportAvailability::kColumnAvailability);
            CString text = byPeriod ? row->GetCellObjects(CRepColumn::kColumnPeriod).GetTextFor(kPropName)
                                    : row->GetCellText(CRepColumn::kColumnFrom) + L"-" + row->GetCellText(CRepColumn::kColumnTo);
            text += L" " + status;
            // Without a note nothing is added, not even the space, so the expected texts end with
            // the status.
            if (!row->GetCellText(CRepColumn::kColumnNote).IsEmpty())
                text += L" " + row->GetCellText(CRepColumn::kColumnNote);
            rows.push_back(WideToUtf8(static_cast<LPCTSTR>(text)));
        }
        return rows;
    }

    CObj& ann = AddObject(kKindTeacher, L"Ann");
    // Bob teaches nothing; he matters to the test that passes no objects and expects a row for
    // each teacher.
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObjActivity& math = AddActivity(L"Math", {&ann});
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Monday");
    CObjPlannedDay& tuesday = AddDay(week, L"Tuesday");
};

TEST_F(RepReportAvailabilityTest, TheDayIsCutIntoSectionsByLessonsAndBlockedCells)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> lessons;
        std::vector<std::pair<int, int>> blocks;
        bool notes;
        std::vector<std::string> rows;
    };
    // The range is 480 to 780, 8:00 to 13:00, so a lesson from 540 to 600 leaves a free section on
    // either side. In the third case a block covers the same hour and wins over the lesson. Its
    // note stays out of the row because the Note column is hidden.
    const Case cases[] = {
        {"a free day", {}, {}, false, {"8:00-13:00 Available"}},
        {"a lesson", {{540, 600}}, {}, false, {"8:00-9:00 Available", "9:00-10:00 Scheduled", "10:00-13:00 Available"}},
        {"a lesson in a blocked time", {{540, 600}}, {{540, 600}}, false,
         {"8:00-9:00 Available", "9:00-10:00 Unavailable", "10:00-13:00 Available"}},
        {"a blocked time with its note", {}, {{600, 660}}, true,
         {"8:00-10:00 Available", "10:00-11:00 Unavailable away", "11:00-13:00 Available"}},
    };
    for (const Case& c : cases) {
        // The cases share one document. Without this the hour blocked in the third case would
        // still cut the day in the fourth, which expects 8:00 to 10:00 as one free section.
        m_document->GetSchedules().ClearAll();
        for (const auto& [start, end] : c.lessons)
            Lesson(start, end);
        for (const auto& [start, end] : c.blocks)
            Block(start, end, L"away");
        Show(CRepColumn::kColumnNote, c.notes);
        Show(CRepColumn::kColumnPeriod, false);
        std::unique_ptr<CRepReport> report = Build({&monday, &tuesday}, 480, 780);
        std::vector<std::string> rows = MondayRows(*report, false);
        // Compares start times as numbers, since as text 10:00 would come before 8:00. stoi stops
        // at the first character that is no digit, so "10:00-13:00 Available" gives 10 * 60 + 0 =
        // 600 and "8:00-9:00 Available" gives 480.
        std::sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) * 60 + std::stoi(a.substr(a.find(':') + 1)) < std::stoi(b) * 60 + std::stoi(b.substr(b.find(':') + 1));
        });
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST_F(RepReportAvailabilityTest, WithThePeriodColumnOneRowPerLessonAndALessonBeyondTheRangeUnavailable)
{
    Lesson(540, 600);
    Show(CRepColumn::kColumnPeriod, true);
    // The range ends at 720, 12:00, while period 5 runs from 12:00 to 13:00. It lies outside and
    // is expected as Unavailable although nothing blocks it. The lesson at 9:00 falls in period 2.
    std::unique_ptr<CRepReport> report = Build({&monday, &tuesday}, 480, 720);
    std::vector<std::string> rows = MondayRows(*report, true);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"1 Available", "2 Scheduled", "3 Available", "4 Available", "5 Unavailable"}));
}

TEST_F(RepReportAvailabilityTest, OneDayWithoutTimeColumnsIsOneRowPerObject)
{
    // With the from, to and period columns all hidden, nothing tells the sections of a day apart,
    // and the keys are the teachers' names.
    Show(CRepColumn::kColumnFrom, false);
    Show(CRepColumn::kColumnTo, false);
    Show(CRepColumn::kColumnPeriod, false);
    CSchedFilter filter;
    filter.m_days.Add(monday.m_selfRef);
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportAvailability::kReportType);
    // The empty object list stands for all teachers here, as both Ann and Bob are expected.
    ASSERT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), filter, nullptr));
    EXPECT_EQ(Keys(*report), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(RepReportAvailabilityTest, WrittenAsCsvEachStatusIsInItsColourWithItsGlyph)
{
    Lesson(540, 600);
    Block(660, 720, L"");
    std::unique_ptr<CRepReport> report = Build({&monday}, -1, -1);
    CRepReport& built = *report;
    // Keyed by status, so the three free sections share one entry, which holds the look of the
    // last one read.
    std::map<std::string, std::pair<COLORREF, std::string>> looks;
    for (const auto& row : built.GetRows()) {
        CRepCell* cell = row->GetCell(CRepReportAvailability::kColumnAvailability, false);
        ASSERT_NE(cell, nullptr);
        // Set anew for each row, so that a value GetText leaves alone cannot carry over from the
        // row before.
        COLORREF color = 0;
        int image = -1;
        CString glyph;
        const CString text = cell->GetText(built.FindColumn(CRepReportAvailability::kColumnAvailability), &color, &image, &glyph);
        EXPECT_NE(cell->styleFlags & CRepCellValue::kBold, 0u);
        looks[WideToUtf8(static_cast<LPCTSTR>(text))] = {color, WideToUtf8(static_cast<LPCTSTR>(glyph))};
    }
    // Status colours are numbered 0 for Unavailable, 1 for Scheduled and 2 for Available. A glyph
    // is the font's name, a colon and the character, here in UTF-8 bytes.
    EXPECT_EQ(looks, (std::map<std::string, std::pair<COLORREF, std::string>>{
                         {"Unavailable", {built.GetStatusColor(0), "Webdings:\xEF\x81\xB8"}},
                         {"Scheduled", {built.GetStatusColor(1), "Webdings:\xEF\x83\xAB"}},
                         {"Available", {built.GetStatusColor(2), "Wingdings:\xEF\x83\xBC"}}}));
    READ_REPORT_CSV(csv, built);
    // Captions, 8:00 to 9:00 free, the lesson, 10:00 to 11:00 free, the blocked hour, the rest, the total.
    EXPECT_EQ(csv.rows.size(), 7u);
}

}  // namespace
}  // namespace test
