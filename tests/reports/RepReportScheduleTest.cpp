/*
 * Checks the schedule report of one teacher, from single lessons to merged rows, blocked periods,
 * holidays and print builds. Lesson and Block fill days by period index, Build runs the report
 * over the given days, and Rows writes its data rows as text. Column formats are kept in the
 * document and decide how rows are merged, so tests that change them must do so before the build
 * that is meant to use them. The lookup for merge flags is static to the report class, and the
 * fixture's destructor clears it after each test.
 */
#include "reports/kinds/RepReportSchedule.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/SchedDay.h"
#include "options/export/OptExports.h"
#include "reports/kinds/RepReportFactory.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/reports/TestReportPython.h"
#include "tests/reports/TestReportSchool.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

// The lookup handed to the report is a plain function that can't carry state, so a test passes its
// value through this variable.
UINT g_viewMergeFlags = 0;

UINT ViewMergeFlags()
{
    return g_viewMergeFlags;
}

// Ann teaches Math to the group G in room R. Five periods of 45 minutes from 8:00 with breaks of ten,
// so that equal cells of consecutive periods stay two cells; Monday and Tuesday of one week.
class RepReportScheduleTest : private InstalledPrintSets, public ReportSchoolTest {
protected:
    // The print sets come first among the base classes, so they are in place before the school is
    // set up and are removed after it is gone.
    RepReportScheduleTest()
    {
        CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
        // The periods start at 8:00, 8:55, 9:50, 10:45 and 11:40. Pointers to them are kept in
        // this order, so index 0 is the period named 1.
        for (int p = 0; p < 5; ++p) {
            CString name;
            name.Format(L"%d", p + 1);
            periods.push_back(&AddPeriod(list, name, Start(p), Start(p) + 45));
        }
        // The arrays are rebuilt after the periods have changed; the test that blocks a period
        // does the same.
        RebuildLessonArrays();
        SetCurrentMode(true);
    }
    // The lookup is static and would outlive the test, leaving later reports to merge by this
    // test's flags.
    ~RepReportScheduleTest() override { CRepReportSchedule::SetMergeFlagsLookup(nullptr); }

    // Takes the index from 0: Start(3) is 480 + 165 = 645, which is 10:45, the start of period 4.
    static int Start(int period) { return 480 + 55 * period; }
    void SetCurrentMode(bool current)
    {
        // The mode follows from the institution's type. Here the next number after the school's
        // stands for an institution that is not in the current mode.
        const int school = g_programLanguage.GetOrientations().GetSchool();
        School().m_type = current ? school : school + 1;
    }
    void Lesson(CObj& activity, const CObj& day, int period, const wchar_t* note = L"")
    {
        CSchedCell cell = Cell(activity, day.m_selfRef, Start(period), Start(period) + 45);
        cell.SetText(note);
        Place(cell);
    }
    void Block(const CObj& day, int period, const wchar_t* note)
    {
        PlaceBlock(ann, CSchedTime(day.m_selfRef, Start(period), Start(period) + 45), note);
    }
    std::unique_ptr<CRepReport> Build(std::initializer_list<CDataObj> days, bool print = false)
    {
        CSchedFilter filter;
        for (const CDataObj& day : days)
            filter.m_days.Add(day);
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportSchedule::kReportType);
        // The print flag has to be set before the build, which decides by it whether blocked rows
        // are listed.
        report->printFlag = print;
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
        return report;
    }
    // The screen's formats of the columns, written on a first build, shown or hidden for teachers.
    void Show(std::initializer_list<int> columns, bool shown)
    {
        // This build is run for its side effect, the formats it writes. Without them the loop
        // below could find no property formats to change.
        Build({monday.m_selfRef});
        for (int column : columns) {
            for (auto& [propId, property] : Formats(CRepReportSchedule::kReportType).GetColumnFormat(column, true)->m_propertyFormats)
                property->m_visible[kKindTeacher] = shown;
        }
    }
    // Each data row as "day period from-to note" in the report's order.
    static std::vector<std::string> Rows(CRepReport& report)
    {
        std::vector<std::string> rows;
        for (const auto& row : report.GetRows()) {
            if (row->rowType != CRepRow::kDataRow)
                continue;
            // In the mode with clock times the period is empty, which leaves two blanks after the
            // day, as in "Monday  8:00-8:45 ".
            const CString text = row->GetCellObjects(CRepColumn::kColumnDay).GetTextFor(kPropName) + L" "
                + row->GetCellObjects(CRepColumn::kColumnPeriod).GetTextFor(kPropName) + L" "
                + row->GetCellText(CRepColumn::kColumnFrom) + L"-" + row->GetCellText(CRepColumn::kColumnTo) + L" "
                + row->GetCellText(CRepColumn::kColumnNote);
            rows.push_back(WideToUtf8(static_cast<LPCTSTR>(text)));
        }
        return rows;
    }

    std::vector<CObjLesson*> periods;
    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& group = AddObject(kKindGroup, L"G");
    CObj& room = AddObject(kKindRoom, L"R");
    CObjActivity& math = AddActivity(L"Math", {&ann, &group, &room});
    CObjActivity& art = AddActivity(L"Art", {&ann});
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Monday");
    CObjPlannedDay& tuesday = AddDay(week, L"Tuesday");
};

TEST_F(RepReportScheduleTest, TheInstitutionsModeShowsThePeriodOrTheClockTimes)
{
    for (const bool current : {true, false}) {
        SetCurrentMode(current);
        // Drops the formats written in the first pass, so that the second build sets up its
        // columns for the new mode instead of finding the old ones.
        Formats(CRepReportSchedule::kReportType).m_columnFormats.clear();
        std::unique_ptr<CRepReport> report = Build({monday.m_selfRef});
        EXPECT_EQ(report->IsColumnShown(CRepColumn::kColumnPeriod), current) << current;
        EXPECT_EQ(report->IsColumnShown(CRepColumn::kColumnFrom), !current) << current;
        EXPECT_EQ(report->IsColumnShown(CRepColumn::kColumnTo), !current) << current;
        EXPECT_TRUE(report->IsColumnShown(CRepColumn::kColumnTeacher));
        EXPECT_FALSE(report->IsColumnShown(CRepReportSchedule::kColumnWeek));
        // The assistants' column is missing altogether, not just hidden; the test on assistants
        // below enables the property that brings it in.
        EXPECT_EQ(report->FindColumn(CRepReportSchedule::kColumnAssistant), nullptr);
    }
}

TEST_F(RepReportScheduleTest, EachPlacedLessonIsARowWithItsPeriodAndObjects)
{
    Lesson(math, monday, 0);
    // Index 2 is the third period, from 590 to 635, or 9:50 to 10:35.
    Lesson(art, monday, 2);
    Lesson(math, tuesday, 1);
    std::unique_ptr<CRepReport> report = Build({monday.m_selfRef, tuesday.m_selfRef});
    EXPECT_EQ(Rows(*report), (std::vector<std::string>{"Monday 1 8:00-8:45 ", "Monday 3 9:50-10:35 ",
                                                       "Tuesday 2 8:55-9:40 "}));
    EXPECT_EQ(Keys(*report)[0], "2\nMonday\n8:00-8:45\nMath");
    CRepRow& first = *report->GetRows().front();
    EXPECT_EQ(first.GetCellObjects(CRepColumn::kColumnGroup).GetTextFor(kPropName), L"G");
    EXPECT_EQ(first.GetCellObjects(CRepColumn::kColumnRoom).GetTextFor(kPropName), L"R");
    EXPECT_EQ(first.GetCellObjects(CRepColumn::kColumnTeacher).GetTextFor(kPropName), L"Ann");
}

TEST_F(RepReportScheduleTest, AssistantsAndTheUsersCellPropertiesHaveColumnsOfTheirOwn)
{
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    // Bob is a teacher like Ann but is referred to with the assistant flag, and this flag decides
    // in which column he appears.
    math.AddRefs(kKindTeacher, CDataObjs(CDataObj(&bob, 0, OBJREF_ASSISTANT)));
    School().GetObjs(kKindActivity)->m_infos.Find(kPropAssistants)->m_bEnabled = true;
    // Adds a property of the user's own to cells. Its column id is the first property column plus
    // the property's id, which is how the test finds it below.
    CObjPropertyInfo& mood = *School().GetObjs(kKindCell)->m_infos.Add(std::make_unique<CObjPropertyInfo>(
        kPropFirstExtra, kKindCell, L"mood", CDataStringID(3882), L"mood", -1, 0, nullptr, L"", false));
    mood.m_strCaption = L"Mood";
    CSchedCell cell = Cell(math, monday.m_selfRef, Start(0), Start(0) + 45);
    // The value is set on the cell before it is placed, so that it goes into the timetable with
    // the lesson.
    cell.SetUserProperty(CObjProperty(kPropFirstExtra, CObjPropertyValue(L"calm")));
    Place(cell);

    std::unique_ptr<CRepReport> report = Build({monday.m_selfRef});
    const CRepColumn* moodColumn = report->FindColumn(CRepReportSchedule::kFirstPropertyColumn + kPropFirstExtra);
    ASSERT_NE(moodColumn, nullptr);
    EXPECT_EQ(moodColumn->caption, L"Mood");
    EXPECT_TRUE(report->IsColumnShown(CRepReportSchedule::kColumnAssistant));
    CRepRow& row = *report->GetRows().front();
    EXPECT_EQ(row.GetCellText(moodColumn->columnId), L"calm");
    EXPECT_EQ(row.GetCellObjects(CRepColumn::kColumnTeacher).GetTextFor(kPropName), L"Ann");
    const CDataObjs& assistants = row.GetCellObjects(CRepReportSchedule::kColumnAssistant);
    ASSERT_EQ(assistants.GetCount(), 1);
    EXPECT_EQ(assistants.GetAt(0).m_pObj, &bob);
    // The reference in the row has lost the assistant flag with which Bob was added.
    EXPECT_EQ(assistants.GetAt(0).m_flags, 0);
}

TEST_F(RepReportScheduleTest, WithoutPeriodAndTimesAnActivitysDayIsOneRowOfSummedLengthsAndJoinedTexts)
{
    Lesson(math, monday, 0, L"quiz");
    Lesson(math, monday, 3, L"lab");
    Lesson(math, monday, 4);
    Lesson(art, monday, 2);
    // Shows both times and the length, so the first report has a row for each cell and a length
    // that can be summed.
    Show({CRepColumn::kColumnFrom, CRepColumn::kColumnTo, CRepColumn::kColumnLength}, true);
    std::unique_ptr<CRepReport> cells = Build({monday.m_selfRef});
    // Hiding the period and both times takes away what tells an activity's cells of a day apart,
    // so they fall into one row. The length stays shown for the comparison.
    Show({CRepColumn::kColumnPeriod, CRepColumn::kColumnFrom, CRepColumn::kColumnTo}, false);
    std::unique_ptr<CRepReport> merged = Build({monday.m_selfRef});

    ASSERT_EQ(Keys(*cells).size(), 4u);
    std::vector<std::string> notes;
    for (const auto& row : merged->GetRows()) {
        if (row->rowType == CRepRow::kDataRow)
            notes.push_back(WideToUtf8(static_cast<LPCTSTR>(row->GetCellText(CRepColumn::kColumnNote))));
    }
    // Math's three texts are "quiz", "lab" and an empty one, and the empty one adds no separator.
    // Art has no text at all.
    EXPECT_EQ(notes, (std::vector<std::string>{"quiz, lab", ""}));
    // Python reckons each activity's length from the cells' rows and finds it in the merged row; the
    // group tells the activities apart.
    const std::vector<std::pair<std::string, CRepReport*>> tables = {{"cells.csv", cells.get()}, {"merged.csv", merged.get()}};
    // The slice drops the heading and the total line. Math should come to 3 × 45 = 135 minutes and
    // Art to 45; the helper reads lengths written as "2:15" as well as plain minutes. Art has no
    // group, so its rows gather under the empty text. Exactly two groups are required, so an empty
    // report can't pass.
    CHECK_REPORTS_WITH_PYTHON(tables,
        "import csv, sys\n"
        "def rows(path):\n"
        "    with open(path, newline='', encoding='utf-8') as f:\n"
        "        table = list(csv.reader(f))\n"
        "    return [dict(zip(table[0], row)) for row in table[1:-1]]\n"
        "def minutes(text):\n"
        "    hours, _, rest = text.partition(':')\n"
        "    return int(hours) * 60 + int(rest) if rest else int(hours)\n"
        "summed = {}\n"
        "for row in rows(sys.argv[1]):\n"
        "    summed[row['Group']] = summed.get(row['Group'], 0) + minutes(row['Length'])\n"
        "merged = {row['Group']: minutes(row['Length']) for row in rows(sys.argv[2])}\n"
        "if merged != summed or len(merged) != 2:\n"
        "    print('merged', merged, 'from the cells', summed)\n"
        "    sys.exit(1)\n");
}

TEST_F(RepReportScheduleTest, WithALessonGroupsColumnTheActivitiesOfAPeriodAreOneRow)
{
    CObjActivity& music = AddActivity(L"Music", {&ann});
    // Math and Music are both in period 1 and must share a row; Art, alone in period 2, gets its
    // own.
    Lesson(math, monday, 0, L"quiz");
    Lesson(music, monday, 0);
    Lesson(art, monday, 1);
    // Marking the column as added is what brings it into the report, and its presence changes how
    // rows are formed.
    Formats(CRepReportSchedule::kReportType).GetColumnFormat(CRepReportSchedule::kColumnLessonGroups, true)->m_added = true;
    std::unique_ptr<CRepReport> report = Build({monday.m_selfRef});
    ASSERT_NE(report->FindColumn(CRepReportSchedule::kColumnLessonGroups), nullptr);
    EXPECT_EQ(Rows(*report), (std::vector<std::string>{"Monday 1 8:00-8:45 quiz", "Monday 2 8:55-9:40 "}));
    CRepRow& first = *report->GetRows().front();
    EXPECT_EQ(first.GetCellObjects(CRepColumn::kColumnActivity).GetCount(), 2);
    // Each activity is written with its room after a comma. Music has no room, so its comma is
    // followed by nothing.
    EXPECT_EQ(first.GetCellText(CRepReportSchedule::kColumnLessonGroups), L"Math,R, Music,");
}

TEST_F(RepReportScheduleTest, EqualCellsOfConsecutivePeriodsJoinUnderTheViewsMergeFlags)
{
    SetCurrentMode(false);
    // Periods 1 and 2 follow one another, while period 4 is separated from them by the empty
    // period 3 and must stay a row of its own.
    Lesson(math, monday, 0);
    Lesson(math, monday, 1);
    Lesson(math, monday, 3);
    // Without a view the flags are 0 and every cell is a row.
    std::unique_ptr<CRepReport> unmerged = Build({monday.m_selfRef});
    EXPECT_EQ(dynamic_cast<CRepReportSchedule&>(*unmerged).GetMergeFlags(), 0u);
    EXPECT_EQ(Rows(*unmerged), (std::vector<std::string>{"Monday  8:00-8:45 ", "Monday  8:55-9:40 ", "Monday  10:45-11:30 "}));

    // All eight low bits are offered, but the report keeps the lowest three, hence the 7 expected
    // below.
    g_viewMergeFlags = 0xFF;
    CRepReportSchedule::SetMergeFlagsLookup(&ViewMergeFlags);
    std::unique_ptr<CRepReport> merged = Build({monday.m_selfRef});
    EXPECT_EQ(dynamic_cast<CRepReportSchedule&>(*merged).GetMergeFlags(), 7u);
    // The joined row runs from the first lesson's start to the second's end, 8:00 to 9:40, across
    // the ten minutes' break.
    EXPECT_EQ(Rows(*merged), (std::vector<std::string>{"Monday  8:00-9:40 ", "Monday  10:45-11:30 "}));

    // The lookup is still installed and is asked again for this build. With flag 1 alone nothing
    // is joined, and the three cells are three rows.
    g_viewMergeFlags = 1;
    EXPECT_EQ(Rows(*Build({monday.m_selfRef})).size(), 3u);
}

TEST_F(RepReportScheduleTest, BlockedCellsWithNotesAndEmptyBlockedPeriodsAreRowsOfTheObject)
{
    Lesson(math, monday, 0);
    // A block needs a text to become a row: "away" is listed, while the one without a note, in
    // period 3, is not.
    Block(monday, 1, L"away");
    Block(monday, 2, L"");
    // This blocks the period itself and not a cell of Ann's, so it applies to both days; it is
    // listed on Monday, where she has entries.
    periods[3]->m_blocked = true;
    RebuildLessonArrays();
    std::unique_ptr<CRepReport> report = Build({monday.m_selfRef, tuesday.m_selfRef});
    EXPECT_EQ(Rows(*report), (std::vector<std::string>{"Monday 1 8:00-8:45 ", "Monday 2 8:55-9:40 away",
                                                       "Monday 4 10:45-11:30 "}));
    for (const auto& row : report->GetRows()) {
        if (row->rowType == CRepRow::kDataRow) {
            // Rows without a lesson have no activity to take a teacher from, yet they must still
            // name the reported one.
            EXPECT_EQ(row->GetCellObjects(CRepColumn::kColumnTeacher).GetTextFor(kPropName), L"Ann");
        }
    }
    // Tuesday holds nothing of Ann's: its blocked period is no row.
}

TEST_F(RepReportScheduleTest, AHolidayOfADatedDaySpansTheDayOrItsOwnTimes)
{
    const COleDateTime may = COleDateTime(2025, 5, 1, 0, 0, 0);
    CObjHoliday& whole = AddHoliday(may, may);
    whole.m_strName = L"Labour Day";
    CObjHoliday& afternoon = AddHoliday(may, may);
    afternoon.m_strName = L"Parade";
    // A start of 10:00 and an end past midnight, 2000 against the 1440 minutes of a day, so the
    // end has to be cut to the day's range.
    afternoon.m_startTime = 600;
    afternoon.m_endTime = 2000;
    // The dated day is fetched after the holidays have been added.
    CSchedDay* day = m_document->GetDateSchedule(may, false, true);
    ASSERT_NE(day, nullptr);
    SetCurrentMode(false);
    const CSchedTime range = m_document->GetDayRange();
    // These conditions make the case meaningful: the parade must start inside the day's range and
    // end outside it.
    ASSERT_LT(range.m_start, 600);
    ASSERT_LT(range.m_end, 2000);
    std::unique_ptr<CRepReport> report = Build({day->m_day});
    const auto span = [](const CString& name, const CString& from, const CString& to) {
        return WideToUtf8(static_cast<LPCTSTR>(name + L" " + from + L"-" + to));
    };
    std::vector<std::string> rows;
    for (const auto& row : report->GetRows()) {
        if (row->rowType == CRepRow::kDataRow)
            rows.push_back(span(row->GetCellText(CRepColumn::kColumnNote), row->GetCellText(CRepColumn::kColumnFrom),
                                row->GetCellText(CRepColumn::kColumnTo)));
    }
    std::sort(rows.begin(), rows.end());
    // The parade's end lies past the day's.
    const CSchedTime parade(day->m_day, 600, range.m_end);
    // The expected times are formatted from the document's own day range, so the test does not
    // depend on where that range starts and ends.
    EXPECT_EQ(rows, (std::vector<std::string>{span(L"Labour Day", range.FormatStart(false, true), range.FormatEnd(false, true)),
                                              span(L"Parade", parade.FormatStart(false, true), parade.FormatEnd(false, true))}));
}

TEST_F(RepReportScheduleTest, APrintBuildListsBlockedRowsAndHolidaysOnlyWhenThePrintSetAsks)
{
    const COleDateTime may = COleDateTime(2025, 5, 1, 0, 0, 0);
    AddHoliday(may, may);
    CSchedDay* dated = m_document->GetDateSchedule(may, false, true);
    ASSERT_NE(dated, nullptr);
    Lesson(math, monday, 0);
    Block(monday, 1, L"away");
    COptExports* sets = COptExports::Of(dynamic_cast<COpts&>(*m_document->GetOptions()));
    ASSERT_NE(sets, nullptr);
    for (const bool blockedCells : {false, true}) {
        // With the option on, the lesson, the "away" block and the holiday make three rows; with
        // it off, the lesson alone remains.
        sets->GetActive().m_blockedCells = blockedCells;
        std::unique_ptr<CRepReport> report = Build({monday.m_selfRef, dated->m_day}, true);
        EXPECT_EQ(Keys(*report).size(), blockedCells ? 3u : 1u) << blockedCells;
    }
    // On the screen they always show.
    sets->GetActive().m_blockedCells = false;
    // The same days built without the print flag give three rows although the option is off, so
    // the print set has no say on the screen.
    EXPECT_EQ(Keys(*Build({monday.m_selfRef, dated->m_day})).size(), 3u);
}

}  // namespace
}  // namespace test
