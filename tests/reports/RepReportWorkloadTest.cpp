/*
 * Builds teacher workload reports over a small school and compares rows, marks and subtotals with
 * figures worked out by hand or summed again by python. The fixture's constructor prepares the
 * properties, the job table's file and the lessons; a test may then change formats, options or
 * objects, and calls Build after that, since the report is made from what is set by then.
 * RowsByKey and Shown reduce the result to plain strings that can be compared. In type and total
 * cells the numbers run placed, planned, limit, and a part that does not apply is left out.
 */
#include "reports/kinds/RepReportWorkload.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjTeacher.h"
#include "options/reports/OptReportsOptions.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportFactory.h"
#include "reports/workload/RepWorkload.h"
#include "tests/reports/TestReportSchool.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/reports/TestReportTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

// The two properties have different ids and belong to different kinds. What they share is the text
// "Hours" and the unit, so keep those equal when changing either one.
constexpr int kHoursProperty = kPropFirstExtra + 2;  // the activities' number
constexpr int kHoursLimit = kPropFirstExtra + 3;     // the teachers' limit of it
constexpr int kHoursColumn = 70;
constexpr int kLectureColumn = CRepReportWorkload::kFirstTypeColumn;
constexpr int kLabColumn = CRepReportWorkload::kFirstTypeColumn + 1;

// Monday and Tuesday of twelve hourly periods in the term Y. Ann's job J1 in High asks 10 lectures, and
// her Talk plans and has 10. Ben's two jobs of Middle ask 10 and 11 lectures, and his Chem of Middle
// plans and has 11. Cal has neither employers, departments nor jobs: his Free has no type, two hours and
// 4 on the activities' "Hours", which his own "Hours" does not limit; his Mix of High is a lecture and a
// lab of three hours and 4 teaching units.
class RepReportWorkloadTest : public ReportSchoolTest {
protected:
    RepReportWorkloadTest()
    {
        // The members below are initialised before this body runs, so the objects, days and
        // activities exist here already, while the properties and the job file are added only now.
        AddHourlyPeriods(12);
        CObjs& activities = *School().GetObjs(kKindActivity);
        CObjPropertyInfo* types = activities.m_infos.Find(kPropActivityTypes);
        types->m_bEnabled = true;
        // The order of this list gives the type columns: Lecture stands at kFirstTypeColumn and
        // Lab one after it, as kLectureColumn and kLabColumn expect.
        types->SetPossibleValuesText(L"Lecture; Lab");
        for (const int propId : {kPropUnits, kPropDepartments})
            activities.m_infos.Find(propId)->m_bEnabled = true;
        activities.m_infos.Add(std::make_unique<CObjPropertyInfo>(kHoursProperty, kKindActivity, L"hours",
                                                                  CDataStringID(L"Hours"), L"hr", -1, 0, nullptr, L"", false));
        CObjs& teachers = *School().GetObjs(kKindTeacher);
        teachers.m_infos.Find(kPropTeacherJobCode)->m_bEnabled = true;
        teachers.m_infos.Add(std::make_unique<CObjPropertyInfo>(kHoursLimit, kKindTeacher, L"hours", CDataStringID(L"Hours"),
                                                                L"hr", -1, 0, nullptr, L"", false));
        // The last two columns bear the names of activity types and hold the limits of each job.
        // J1 leaves Lab empty, so it has no number there, whereas J2 and J3 ask 1 lab each.
        m_folder.WriteFile("SchoolWorkload.csv", "Code,Title,Department,Lecture,Lab\r\n"
                                                  "J1,Teacher,High,10,\r\n"
                                                  "J2,Teacher;Junior,Middle,10,1\r\n"
                                                  "J3,Teacher;Senior,Middle,11,1\r\n");
        ann.m_strJobCode = L"J1";
        // Two codes in one text give Ben two rows, which are measured against different limits:
        // his 11 lectures exceed the 10 of J2 and just meet the 11 of J3.
        ben.m_strJobCode = L"J2, J3";

        // Talk gets no department, yet its lessons are expected in Ann's row of High, because her
        // only job is there. Free has none either, but Cal has no job to lend one, so it gets a
        // row without department.
        Lessons(talk, monday, 10, 10);
        Lessons(chem, tuesday, 11, 11);
        chem.m_departments = CDataObjStrs(L"Middle");
        Lessons(free, monday, 2, 2);
        free.SetPropertyValue(CObjProperty(kHoursProperty, CObjPropertyValue(L"4")));
        // Mix is on Tuesday and Free on Monday, so that Cal's lessons, which both start at 8:00,
        // do not overlap. Planning 3 and placing 1 keeps the two numbers apart in the expected
        // texts.
        Lessons(mix, tuesday, 3, 1);
        mix.m_types = CDataObjStrs(L"Lecture, Lab");
        mix.m_departments = CDataObjStrs(L"High");
        mix.m_units = CDataDecimal(4);
        talk.m_types = CDataObjStrs(L"Lecture");
        chem.m_types = CDataObjStrs(L"Lecture");
    }

    // Planned and placed from 8:00 on, an hour each.
    void Lessons(CObjActivity& activity, CObjPlannedDay& day, int planned, int placed)
    {
        // The planned quantity is entered as text and does not depend on the cells placed below,
        // so a test can plan more than it places. With placed 0 the loop adds no cell at all.
        CString quantity;
        quantity.Format(L"%d", planned);
        activity.SetQuantityText(quantity, false);
        // Times are minutes of the day: hour 0 runs from 480 to 540, which is 8:00 to 9:00, and
        // the eleventh lesson of Chem from 1080 to 1140, which is 18:00 to 19:00.
        for (int hour = 0; hour < placed; ++hour)
            Place(Cell(activity, day.m_selfRef, 480 + 60 * hour, 540 + 60 * hour));
    }
    // Adds a column for the teachers' limit property to the stored format of this report type.
    // Call it before Build, or the report is made without the column.
    void ShowHoursColumn()
    {
        COptFormatReportColumn* format = Formats(CRepReportWorkload::kReportType).GetColumnFormat(kHoursColumn, true);
        format->m_added = true;
        format->m_initialised[kKindTeacher] = true;
        COptFormatReportProperty* property = format->GetPropertyFormat(kHoursLimit, true);
        property->m_visible[kKindTeacher] = true;
        property->m_position[kKindTeacher] = 1000;
        property->m_title = L"Hours";
    }
    std::unique_ptr<CRepReport> Build()
    {
        // Both days and the term are put in the filter, so the lessons of Monday and Tuesday
        // count. The list of objects stays empty, and the tests still expect rows for all teachers
        // of the fixture.
        CSchedFilter filter;
        filter.m_days.Add(monday.m_selfRef);
        filter.m_days.Add(tuesday.m_selfRef);
        filter.m_terms.Add(term.m_selfRef);
        auto report = std::make_unique<CRepReportWorkload>(CRepUserData::Of(*m_document), m_table);
        // A failed build is recorded as a test failure, but the report is returned all the same,
        // so the caller's own checks still run on it.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), filter, nullptr));
        return report;
    }
    // The rows by teacher, department and job code.
    static std::map<std::string, CRepRow*> RowsByKey(CRepReport& report)
    {
        // The pointers belong to the report and are valid only as long as it lives. Two rows with
        // the same key would leave just the later one here.
        std::map<std::string, CRepRow*> rows;
        for (const auto& row : report.GetRows()) {
            if (row->rowType != CRepRow::kDataRow)
                continue;
            std::string key;
            const int columns[] = {CRepColumn::kColumnTeacher, CRepReportWorkload::kColumnDepartment,
                                   CRepReportWorkload::kColumnJobCode};
            // A slash follows each part even when the part is empty, so the position of a value
            // stays clear: "Cal///" has neither department nor job code, and "Cal/High//" lacks
            // only the job code.
            for (const int column : columns)
                key += WideToUtf8(static_cast<LPCTSTR>(row->GetCellText(column))) + "/";
            rows[key] = row.get();
        }
        return rows;
    }
    // The cell's text, and its mark: "red", "green" or "".
    static std::pair<std::string, std::string> Shown(CRepReport& report, CRepRow& row, int columnId)
    {
        const CRepColumn* column = report.FindColumn(columnId);
        CRepCell* cell = row.GetCell(columnId, false);
        // A missing column or cell gives two empty strings, the same as an empty cell without a
        // mark.
        if (column == nullptr || cell == nullptr)
            return {};
        COLORREF color = 0;
        CString glyph;
        const std::string text = WideToUtf8(static_cast<LPCTSTR>(cell->GetText(column, &color, nullptr, &glyph)));
        // Glyph and colour must both fit for "red" or "green". A known glyph in a wrong colour
        // comes out as "other", which no expected value contains, so the comparison fails.
        if (glyph == L"Webdings:\xF0EA" && color == report.GetStatusColor(0))
            return {text, "red"};
        if (glyph == L"Wingdings:\xF0FC" && color == report.GetStatusColor(2))
            return {text, "green"};
        return {text, glyph.IsEmpty() ? "" : "other"};
    }

    // The order of these members matters, as they are initialised from top to bottom: the folder
    // before the table that asks for its path, the teachers before their activities, and the term
    // before the week and its days.
    FileTestFolder m_folder;
    CRepWorkload m_table{[this] { return std::vector<CString>{m_folder.Path().c_str()}; }};
    CObjTeacher& ann = AddObject<CObjTeacher>(kKindTeacher, L"Ann");
    CObjTeacher& ben = AddObject<CObjTeacher>(kKindTeacher, L"Ben");
    CObjTeacher& cal = AddObject<CObjTeacher>(kKindTeacher, L"Cal");
    CObjActivity& talk = AddActivity(L"Talk", {&ann});
    CObjActivity& chem = AddActivity(L"Chem", {&ben});
    CObjActivity& free = AddActivity(L"Free", {&cal});
    CObjActivity& mix = AddActivity(L"Mix", {&cal});
    CObj& term = AddObject(kKindTerm, L"Y");
    CObjPlannedWeek& week = AddWeek(L"W", &term);
    CObjPlannedDay& monday = AddDay(week, L"Monday");
    CObjPlannedDay& tuesday = AddDay(week, L"Tuesday");
};

TEST_F(RepReportWorkloadTest, EachTypeTotalAndUnitCellShowsItsPartsAndItsMarkAgainstTheLimit)
{
    ShowHoursColumn();
    std::unique_ptr<CRepReport> report = Build();
    std::map<std::string, CRepRow*> rows = RowsByKey(*report);
    // The map sorts by the bytes of the key, not by the order of rows in the report, so "Cal///"
    // precedes "Cal/High//" because the slash comes before letters.
    std::vector<std::string> keys;
    for (const auto& [key, row] : rows)
        keys.push_back(key);
    // Ann's job row takes the sums of no department; Ben's two jobs share his sums of Middle; Cal has a
    // row of High and one of no department.
    ASSERT_EQ(keys, (std::vector<std::string>{"Ann/High/J1/", "Ben/Middle/J2/", "Ben/Middle/J3/", "Cal///", "Cal/High//"}));

    using Mark = std::pair<std::string, std::string>;
    // Ben's lectures read 11 placed, 11 planned and 10 asked in row J2, hence red; in J3 the limit
    // is 11, hence green. Without a limit a type cell stays unmarked even at 2 of 2, while the
    // total is green once all planned lessons are placed. In the Hours column the sum 4 stands
    // against 0 and is red, but 0 against 0 has no mark.
    const struct {
        const char* row;
        int column;
        Mark shown;
    } cases[] = {
        {"Ann/High/J1/", kLectureColumn, {"10 \xE2\x81\x84 10 \xE2\x81\x84 10", "green"}},
        {"Ann/High/J1/", CRepColumn::kColumnTotal, {"10 \xE2\x81\x84 10", "green"}},
        {"Ben/Middle/J2/", kLectureColumn, {"11 \xE2\x81\x84 11 \xE2\x81\x84 10", "red"}},
        {"Ben/Middle/J3/", kLectureColumn, {"11 \xE2\x81\x84 11 \xE2\x81\x84 11", "green"}},
        {"Ben/Middle/J2/", kLabColumn, {"0 \xE2\x81\x84 0 \xE2\x81\x84 1", ""}},
        // Without types under the first type, with two types under both, the totals once each.
        {"Cal///", kLectureColumn, {"2 \xE2\x81\x84 2", ""}},
        {"Cal///", kLabColumn, {"", ""}},
        {"Cal///", CRepColumn::kColumnTotal, {"2 \xE2\x81\x84 2", "green"}},
        {"Cal/High//", kLectureColumn, {"1 \xE2\x81\x84 3", ""}},
        {"Cal/High//", kLabColumn, {"1 \xE2\x81\x84 3", ""}},
        {"Cal/High//", CRepColumn::kColumnTotal, {"1 \xE2\x81\x84 3", ""}},
        {"Cal/High//", CRepColumn::kColumnUnits, {"4", ""}},
        {"Cal///", CRepColumn::kColumnUnits, {"0", ""}},
        {"Cal///", kHoursColumn, {"4 \xE2\x81\x84 0", "red"}},
        {"Cal/High//", kHoursColumn, {"0 \xE2\x81\x84 0", ""}},
    };
    for (const auto& c : cases) {
        // The check has to come first: indexing the map with a key it lacks would insert a null
        // pointer, which the next line would dereference.
        ASSERT_TRUE(rows.contains(c.row)) << c.row;
        EXPECT_EQ(Shown(*report, *rows[c.row], c.column), c.shown) << c.row << " column " << c.column;
    }
}

TEST_F(RepReportWorkloadTest, WrittenAsCsvEachSubtotalSumsThePartsOfItsRowsTypeColumns)
{
    // The options are changed before Build, so that the report is made with its subtotals.
    COptReportsOptions& options = *dynamic_cast<COpts&>(*m_document->GetOptions()).GetReportsOptions(false);
    options.m_subtotals = true;
    options.m_subtotalsFor = CDataEnums{3};
    std::unique_ptr<CRepReport> report = Build();
    if (RunShellCommand("command -v python3 >/dev/null").exitCode != 0) {
        const char* const ci = std::getenv("CI");
        // On a developer's machine the test is skipped without python. Where CI is exactly "true"
        // a failure is recorded before the skip, so the gap cannot go unnoticed. The null check
        // comes first because getenv returns null for an unset variable.
        EXPECT_FALSE(ci != nullptr && std::string(ci) == "true") << "python3 is missing, and CI=true";
        GTEST_SKIP() << "python3 is missing";
    }
    // The target is set before the grid is filled, so that the cells are filled for CSV.
    report->exportTarget = CRepReport::kExportCsv;
    TestReportTable table(false, 800, 1280);
    report->FillGrid(table);
    m_folder.WriteFile("report.csv", table.ToCsv());
    // Each subtotal and the total against the sums python makes of the rows above them, part by part.
    m_folder.WriteFile("sums.py",
                       "import csv, sys\n"
                       "from decimal import Decimal\n"
                       "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                       "    header, *rows = list(csv.reader(f))\n"
                       "columns = [header.index(name) for name in ('Lecture', 'Lab', 'Total')]\n"
                       "def parts(text):\n"
                       "    return [Decimal(p) for p in text.split(' \\u2044 ')] if text else []\n"
                       "def add(sums, text):\n"
                       "    for i, part in enumerate(parts(text)):\n"
                       "        sums[i:i + 1] = [(sums[i] if i < len(sums) else 0) + part]\n"
                       "group, total, checked = [[] for _ in columns], [[] for _ in columns], 0\n"
                       "for row in rows:\n"
                       "    sums = total if row[0].startswith('Total') else group if row[0].startswith('Subtotal') else None\n"
                       "    if sums is None:\n"
                       "        for c, column in enumerate(columns):\n"
                       "            add(group[c], row[column])\n"
                       "            add(total[c], row[column])\n"
                       "        continue\n"
                       "    for c, column in enumerate(columns):\n"
                       "        if parts(row[column]) != sums[c]:\n"
                       "            print(row[0], header[column], row[column], sums[c])\n"
                       "            sys.exit(3)\n"
                       "    checked += 1\n"
                       "    group = [[] for _ in columns]\n"
                       "print(checked, end='')\n");
    // The script adds up each part by its position and starts a new group after each subtotal.
    // Ben's lectures 11, 11, 10 and 11, 11, 11 must give 22, 22, 21; an empty cell adds nothing. A
    // mismatch prints the row and exits with 3, and the merged error stream puts a python
    // traceback into the failure message too.
    const CommandOutput sums = RunShellCommand("python3 '" + m_folder.Native("sums.py").string() + "' '"
                                               + m_folder.Native("report.csv").string() + "' 2>&1");
    EXPECT_EQ(sums.exitCode, 0) << sums.output;
    // Ann's, Ben's and Cal's subtotals and the total.
    EXPECT_EQ(sums.output, "4");
}

// Dan works for North and South, 2 and 3 of his quantity each. North's Geo is a lecture planned and
// placed twice; South's Art, of a type not to be scheduled, plans 3 and has none placed.
TEST_F(RepReportWorkloadTest, EachEmployerHasItsRowsAndTotalAndWhatIsNotToBeScheduledCountsAsPlanned)
{
    std::unique_ptr<CRepReport> made = CreateReport(*m_document, CRepReportWorkload::kReportType);
    EXPECT_NE(dynamic_cast<CRepReportWorkload*>(made.get()), nullptr);

    // This replaces the fixture's list. The third type gets the third type column, which is read
    // below as kFirstTypeColumn + 2.
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityTypes)->SetPossibleValuesText(L"Lecture; Lab; Not For Scheduling");
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityEmployer)->m_bEnabled = true;
    for (const int propId : {kPropTeacherEmployers, kPropMaxPlannedQty})
        School().GetObjs(kKindTeacher)->m_infos.Find(propId)->m_bEnabled = true;
    CObjTeacher& dan = AddObject<CObjTeacher>(kKindTeacher, L"Dan");
    dan.m_strEmployer = L"North, South";
    // The quantities become the limits of the totals, one for each employer's row: 2 for North and
    // 3 for South. Dan has no job code, so his type cells show no limit.
    dan.m_strEmployerQuantity = L"North:2, South:3";
    CObjActivity& geo = AddActivity(L"Geo", {&dan});
    geo.m_strEmployer = L"North";
    geo.m_types = CDataObjStrs(L"Lecture");
    Lessons(geo, tuesday, 2, 2);
    CObjActivity& art = AddActivity(L"Art", {&dan});
    art.m_strEmployer = L"South";
    art.m_types = CDataObjStrs(L"Not For Scheduling");
    Lessons(art, tuesday, 3, 0);

    std::unique_ptr<CRepReport> report = Build();
    std::vector<std::vector<std::pair<std::string, std::string>>> shown;
    for (const auto& row : report->GetRows()) {
        if (row->rowType != CRepRow::kDataRow || row->GetCellText(CRepColumn::kColumnTeacher) != L"Dan")
            continue;
        // The employer's name is stored as a cell with an empty mark, so that a whole row can be
        // compared as one list of pairs.
        shown.push_back({{WideToUtf8(static_cast<LPCTSTR>(row->GetCellText(CRepReportWorkload::kColumnEmployer))), ""}});
        // The braces around kColumnTotal turn it into an int, as the loop's list needs elements of
        // one type.
        for (const int column : {kLectureColumn, CRepReportWorkload::kFirstTypeColumn + 2, int{CRepColumn::kColumnTotal}})
            shown.back().push_back(Shown(*report, *row, column));
    }
    using Cells = std::vector<std::pair<std::string, std::string>>;
    // South's type cell shows the planned 3 alone, without a placed part. Its total is green with
    // 0 placed, because the 3 planned reach the limit of 3. The order of the rows is checked as
    // well, North before South.
    EXPECT_EQ(shown, (std::vector<Cells>{
                         {{"North", ""}, {"2 \xE2\x81\x84 2", ""}, {"", ""}, {"2 \xE2\x81\x84 2 \xE2\x81\x84 2", "green"}},
                         {{"South", ""}, {"", ""}, {"3", ""}, {"0 \xE2\x81\x84 3 \xE2\x81\x84 3", "green"}},
                     }));
}

}  // namespace
}  // namespace test
