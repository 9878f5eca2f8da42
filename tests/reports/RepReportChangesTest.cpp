/*
 * Builds the changes report for one teacher and compares its rows with the edits made to a changes
 * day. The fixture gives a planned day and the changes day linked to it the same lessons, so a
 * difference comes from what a test then adds, removes or blocks. Build has the document examine
 * the changes day first and then runs the report; tests that need particular change sections write
 * these by hand and run the report themselves. Rows flattens the data rows into strings, the form
 * in which most expectations are written.
 */
#include "reports/kinds/RepReportChanges.h"

#include "foundation/data/ObjPropertyIds.h"
#include "graphics/theme/ThemeColors.h"
#include "model/SchedDay.h"
#include "reports/kinds/RepReportFactory.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedObjectChanges.h"
#include "tests/reports/TestReportSchool.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

// Ann teaches Math with Bob and Carl in Red at 9:00 and Art in Blue at 10:00 on the planned day of a
// date; the changes day of that date starts as a copy of i Periods 1 to 5 run from 8:00 in hours.
class RepReportChangesTest : public ReportSchoolTest {
protected:
    // The member initialisers below have run before this body, so the teachers, rooms and
    // activities exist by the time lessons are placed.
    RepReportChangesTest()
    {
        AddHourlyPeriods(5);
        const COleDateTime date(2027, 3, 1, 0, 0, 0);
        CSchedDay* record = m_document->GetDateSchedule(date, true, true);
        // The dated record carries the changes day itself; the planned day is reached through its
        // link. Both must be known before PlaceBoth, which loops over the two.
        changes = record->m_day;
        planned = record->GetLinkedDay(0)->m_day;
        PlaceBoth();
        ShowPeriods(false);
    }

    // Times are minutes from midnight: 540 to 600 is 9:00 to 10:00, which is period 2 when period
    // 1 starts at 8:00. Placing the same cells in both days leaves no difference between them.
    void PlaceBoth()
    {
        for (const CDataObj& day : {planned, changes}) {
            Place(Cell(math, day, 540, 600));
            Place(Cell(art, day, 600, 660));
        }
    }

    // Removes the lesson from the changes day while the planned day keeps it, and that difference
    // is what the report calls canceled. The cell is described by the same activity, day and times
    // with which it was placed.
    void Cancel(CObj& activity, int start, int end)
    {
        m_document->GetSchedules().RemoveCell(Cell(activity, changes, start, end));
    }
    // Visibility, position and the initialised mark are indexed by object kind, so this touches
    // the formats of teachers' reports and leaves those of other kinds alone.
    void ShowPeriods(bool shown)
    {
        COptFormatReportColumn* format =
            Formats(CRepReportChanges::kReportType).GetColumnFormat(CRepColumn::kColumnPeriod, true);
        format->m_initialised[kKindTeacher] = true;
        format->GetPropertyFormat(kPropName, true)->m_visible[kKindTeacher] = shown;
        format->GetPropertyFormat(kPropName, true)->m_position[kKindTeacher] = 125;
    }
    // Built for Ann, in the planned timetable's mode: the kind works on the changes days all the same.
    std::unique_ptr<CRepReport> Build()
    {
        // Examining comes after the test's edits and before the build, so that the report meets
        // the changes day as the test left it.
        m_document->GetChanges()->Examine(changes);
        CSchedFilter filter;
        filter.m_days.Add(changes);
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportChanges::kReportType);
        // EXPECT_TRUE rather than ASSERT_TRUE, because GoogleTest's fatal assertions need a
        // function returning void.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
        return report;
    }
    // "change from-to [period] teachers | rooms | note" of each data row.
    static std::vector<std::string> Rows(CRepReport& report)
    {
        std::vector<std::string> rows;
        for (const auto& row : report.GetRows()) {
            if (row->rowType != CRepRow::kDataRow)
                continue;
            CString text = row->GetCellText(CRepColumn::kColumnChange) + L" " + row->GetCellText(CRepColumn::kColumnFrom)
                + L"-" + row->GetCellText(CRepColumn::kColumnTo);
            // The bracketed period appears when the cell holds objects, so the same helper serves
            // reports with the period column hidden and shown.
            if (!row->GetCellObjects(CRepColumn::kColumnPeriod).IsEmpty())
                text += L" [" + row->GetCellObjects(CRepColumn::kColumnPeriod).GetTextFor(kPropName) + L"]";
            // The separators are written even around empty cells. A lesson without a note
            // therefore ends in "Red | " with a trailing blank, which the expected strings must
            // repeat.
            text += L" " + row->GetCellObjects(CRepColumn::kColumnTeacher).GetTextFor(kPropName) + L" | "
                + row->GetCellObjects(CRepColumn::kColumnRoom).GetTextFor(kPropName) + L" | "
                + row->GetCellText(CRepColumn::kColumnNote);
            rows.push_back(WideToUtf8(static_cast<LPCTSTR>(text)));
        }
        return rows;
    }

    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObj& carl = AddObject(kKindTeacher, L"Carl");
    CObj& red = AddObject(kKindRoom, L"Red");
    CObj& blue = AddObject(kKindRoom, L"Blue");
    // Activities take the addresses of the teachers and rooms, so they must stay declared after
    // them: members are initialised in order of declaration.
    CObjActivity& math = AddActivity(L"Math", {&ann, &bob, &carl, &red});
    CObjActivity& art = AddActivity(L"Art", {&ann, &blue});
    CObjActivity& music = AddActivity(L"Music", {&ann, &blue});
    // Both days are assigned in the constructor's body, once the dated record exists.
    CDataObj planned;
    CDataObj changes;
};

TEST_F(RepReportChangesTest, EachKindOfChangeListsItsLessons)
{
    struct Case {
        const char* name;
        // The edit to the changes day, run after the timetable was reset to two equal days.
        std::function<void()> change;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"Math canceled", [this] { Cancel(math, 540, 600); },
         {"Canceled 9:00-10:00 Ann | Red | "}},
        {"Music added in a free hour", [this] { Place(Cell(music, changes, 720, 780)); },
         {"Added 12:00-13:00 Ann | Blue | "}},
        {"Art replaced by Music",
         [this] {
             // Art and Music have the same teacher and room, so the two rows of a replacement
             // differ in their change text alone. "Changed to-" stands first in the expectation
             // because the rows are sorted as strings.
             Cancel(art, 600, 660);
             Place(Cell(music, changes, 600, 660));
         },
         {"Changed to- 10:00-11:00 Ann | Blue | ", "Instead of- 10:00-11:00 Ann | Blue | "}},
        {"Math canceled while Ann is away",
         [this] {
             Cancel(math, 540, 600);
             // The block covers the time of the canceled lesson, so its text becomes the note of
             // that row and makes no row of its own.
             PlaceBlock(ann, CSchedTime(changes, 540, 600), L"away");
         },
         {"Canceled 9:00-10:00 Ann | Red | away"}},
    };
    for (const Case& c : cases) {
        // The cases share one document. Without the reset, the lesson canceled in one case would
        // still be missing in the next.
        m_document->GetSchedules().ClearAll();
        PlaceBoth();
        c.change();
        std::unique_ptr<CRepReport> report = Build();
        std::vector<std::string> rows = Rows(*report);
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, c.rows) << c.name;
    }
}

TEST_F(RepReportChangesTest, APlannedLessonShowsOnlyTheReportedTeacherAndItsOtherObjectsMuted)
{
    // Math also has Bob and Carl, yet the row expected below names Ann alone, the teacher for whom
    // the report is built.
    Cancel(math, 540, 600);
    std::unique_ptr<CRepReport> report = Build();
    ASSERT_EQ(Rows(*report), std::vector<std::string>{"Canceled 9:00-10:00 Ann | Red | "});
    CRepRow& row = *report->GetRows().front();
    // The room takes the muted theme color while the reported teacher's own cell must not; the
    // change text takes the report's status color and is bold.
    EXPECT_EQ(row.GetCell(CRepColumn::kColumnRoom, false)->textColor, GetThemeColor(9));
    EXPECT_NE(row.GetCell(CRepColumn::kColumnTeacher, false)->textColor, GetThemeColor(9));
    CRepCell* change = row.GetCell(CRepColumn::kColumnChange, false);
    EXPECT_EQ(change->textColor, report->GetStatusColor(0));
    EXPECT_NE(change->styleFlags & CRepCellValue::kBold, 0u);
}

TEST_F(RepReportChangesTest, RepeatedEntriesJoinIntoOneRangeThatThePeriodColumnSplitsAgain)
{
    m_document->GetSchedules().ClearAll();
    // Two hours in the planned day and nothing in the changes day: one lesson, canceled from 540
    // to 660.
    Place(Cell(math, planned, 540, 660));
    // Two sections that follow one another, as an earlier recalculation may leave them.
    for (const int start : {540, 600})
        m_document->GetChanges()->GetObjectChanges(ann.m_selfRef, true)->m_table.AddSection(CSchedTime(changes, start, start + 60), 1);
    // The report is created here and not through Build, which would examine the changes day first;
    // the test is about the two handwritten sections, 540 to 600 and 600 to 660.
    std::unique_ptr<CRepReport> joined = CreateReport(*m_document, CRepReportChanges::kReportType);
    CSchedFilter filter;
    filter.m_days.Add(changes);
    ASSERT_TRUE(joined->BuildFor(true, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
    EXPECT_EQ(Rows(*joined), std::vector<std::string>{"Canceled 9:00-11:00 Ann | Red | "});

    // With periods shown, the joined range is cut at the period boundary: 9:00 to 10:00 is period
    // 2 and 10:00 to 11:00 is period 3.
    ShowPeriods(true);
    std::unique_ptr<CRepReport> split = CreateReport(*m_document, CRepReportChanges::kReportType);
    ASSERT_TRUE(split->BuildFor(true, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
    std::vector<std::string> rows = Rows(*split);
    std::sort(rows.begin(), rows.end());
    // The later row is expected first because the sort compares text, and "10:00" comes before
    // "9:00".
    EXPECT_EQ(rows, (std::vector<std::string>{"Canceled 10:00-11:00 [3] Ann | Red | ", "Canceled 9:00-10:00 [2] Ann | Red | "}));
}

TEST_F(RepReportChangesTest, ANoteWithoutACanceledLessonIsARowOfItsOwn)
{
    // No lesson lies between 720 and 780 in either day, so the section has nothing canceled to
    // show and the block's text moves into the change column, leaving room and note empty.
    m_document->GetChanges()->GetObjectChanges(ann.m_selfRef, true)->m_table.AddSection(CSchedTime(changes, 720, 780), 1);
    PlaceBlock(ann, CSchedTime(changes, 720, 780), L"meeting");
    CSchedFilter filter;
    filter.m_days.Add(changes);
    std::unique_ptr<CRepReport> report = CreateReport(*m_document, CRepReportChanges::kReportType);
    ASSERT_TRUE(report->BuildFor(true, kKindTeacher, CDataObjs(ann.m_selfRef), filter, nullptr));
    EXPECT_EQ(Rows(*report), std::vector<std::string>{"meeting 12:00-13:00 Ann |  | "});
}

TEST_F(RepReportChangesTest, RightToLeftTheReplacementsGlyphsAreMirrored)
{
    // The replacement is made once, before the loop, so both passes report the same change and
    // differ in the direction flag alone.
    Cancel(art, 600, 660);
    Place(Cell(music, changes, 600, 660));
    for (const bool rightToLeft : {false, true}) {
        const bool was = g_bRightToLeft;
        g_bRightToLeft = rightToLeft;
        std::unique_ptr<CRepReport> report = Build();
        // The global is put back before the glyphs are read, so the expected mirroring has to be
        // settled while the report is built. It also keeps later tests from inheriting the flag.
        g_bRightToLeft = was;
        std::vector<std::wstring> glyphs;
        for (const auto& row : report->GetRows()) {
            CString glyph;
            // The null arguments stand for the color and the image, which this test does not ask
            // for.
            row->GetCell(CRepColumn::kColumnChange, false)->GetText(report->FindColumn(CRepColumn::kColumnChange), nullptr,
                                                                      nullptr, &glyph);
            glyphs.emplace_back(static_cast<LPCTSTR>(glyph));
        }
        std::sort(glyphs.begin(), glyphs.end());
        // Each direction has its own pair of glyphs, one for either row of the replacement;
        // sorting makes the comparison independent of row order.
        EXPECT_EQ(glyphs, rightToLeft ? (std::vector<std::wstring>{L"Wingdings:\xF0C3", L"Wingdings:\xF0CA"})
                                      : (std::vector<std::wstring>{L"Wingdings:\xF0C4", L"Wingdings:\xF0C9"}));
    }
}

}  // namespace
}  // namespace test
