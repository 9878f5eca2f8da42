/*
 * Checks the conflicts report, type 1, against conflicts that the fixture writes straight into the
 * document instead of having them found in a timetable. Store files each conflict under an object
 * and a day, Build runs the report for teachers, and the tests read back row keys, cells, totals
 * and CSV. Column formats live in the document, so a column that a test shows stays shown for the
 * builds that follow in that test.
 */
#include "reports/kinds/RepReportConflicts.h"

#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "reports/RepUserData.h"
#include "reports/kinds/RepReportFactory.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectConflicts.h"
#include "tests/document/TestDocSchool.h"
#include "tests/reports/TestReportSchool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace test {
namespace {

// These are ids, not positions. In the CSV test the teacher is field 0 and the conflict field 1,
// although their ids are 6 and 27.
constexpr int kTeacherColumn = 6;
constexpr int kRoomColumn = 7;
constexpr int kStudentsColumn = 5;
constexpr int kConflictColumn = 27;
constexpr int kFromColumn = 1;
constexpr int kToColumn = 2;
constexpr int kPeriodColumn = 25;

// A timetable with three known conflicts: Ann booked twice on Monday in two rooms, Bob's lesson in a
// room taken on Monday later, and a student not enrolled in Ann's Tuesday lesson. Periods 1 to 5 run
// from 8:00 in hours.
class RepReportConflictsTest : public ReportSchoolTest {
protected:
    RepReportConflictsTest()
    {
        AddHourlyPeriods(5);
        // Both lessons run from 540 to 720, 9:00 to 12:00, one in Red and one in Blue, so this
        // single conflict carries two cells.
        Store(ann, monday, 540, 720, CONFLICT_DOUBLE_BOOKED, {&math, &physics});
        Store(bob, monday, 780, 840, CONFLICT_UNAVAILABLE, {&chemistry});
        // No lessons are given, so this conflict has no cells and is described by its two objects.
        // Store has set m_obj to Ann; the student replaces her there, while the conflict stays
        // filed in Ann's list.
        CSchedConflict& enrolment = Store(ann, tuesday, 480, 540, CONFLICT_NOT_ENROLLED, {});
        enrolment.m_obj = student.m_selfRef;
        enrolment.m_objOther = ann.m_selfRef;
    }

    // Returns a reference to the stored conflict so that the caller can still adjust it. The
    // conflict is allocated here and handed to the list by pointer; nothing in this function
    // deletes it.
    CSchedConflict& Store(CObj& obj, CObj& day, int start, int end, int kind, std::vector<CObjActivity*> lessons)
    {
        auto* conflict = new CSchedConflict();
        conflict->m_obj = obj.m_selfRef;
        conflict->m_time = CSchedTime(day.m_selfRef, start, end);
        // The kind sits above the low eight bits, which stay zero: a kind of 3 would be stored as
        // 768.
        conflict->m_nCode = kind << 8;
        std::vector<CSchedCell> cells;
        for (CObjActivity* activity : lessons)
            cells.push_back(Cell(*activity, day.m_selfRef, start, end));
        // The cells are chained after all of them have been added. Linking during the loop above
        // would not do, since a growing vector may move its elements and leave the earlier
        // pointers dangling.
        for (std::size_t i = 1; i < cells.size(); ++i)
            cells[i - 1].m_next = &cells[i];
        // A conflict without lessons keeps its default m_cells; calling front on an empty vector
        // would be undefined.
        if (!cells.empty())
            conflict->m_cells = CSchedCellPtr(&cells.front(), false);
        auto stored = m_document->GetConflicts().GetObjectConflicts(obj.m_selfRef, true);
        // Conflicts of one object and day keep the order in which they were stored.
        stored->GetList(day.m_selfRef, true)->AddTail(conflict);
        return *conflict;
    }
    // This overload hides the base's function of the same name, so the call has to be qualified
    // with the base class.
    COptReportColumnSet& Formats() { return ReportSchoolTest::Formats(1); }
    // Shows the column's names in teachers reports, the teachers' first.
    void Show(int column)
    {
        COptFormatReportColumn* format = Formats().GetColumnFormat(column, true);
        format->m_initialised[kKindTeacher] = true;
        COptFormatReportProperty* name = format->GetPropertyFormat(kPropName, true);
        name->m_visible[kKindTeacher] = true;
        // The offset keeps shown columns in the order of their ids: teachers at 56, rooms at 57.
        // Sorting is given to the teachers' column, and level 0 is written for the others.
        name->m_position[kKindTeacher] = 50 + column;
        name->m_sortLevel[kKindTeacher] = column == kTeacherColumn ? 1 : 0;
    }
    std::unique_ptr<CRepReport> Build()
    {
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, 1);
        // Neither the empty selection nor the default filter leaves anything out: Ann's and Bob's
        // conflicts all come through.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, CDataObjs(), CSchedFilter(), nullptr));
        return report;
    }

    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObj& red = AddObject(kKindRoom, L"Red");
    CObj& blue = AddObject(kKindRoom, L"Blue");
    CObj& student = AddObject(kKindStudent, L"Sue");
    CObjActivity& math = AddActivity(L"Math", {&ann, &red});
    CObjActivity& physics = AddActivity(L"Physics", {&ann, &blue});
    CObjActivity& chemistry = AddActivity(L"Chemistry", {&bob, &red});
    CObjPlannedWeek& week = AddWeek(L"W");
    CObjPlannedDay& monday = AddDay(week, L"Mon");
    CObjPlannedDay& tuesday = AddDay(week, L"Tue");
};

TEST_F(RepReportConflictsTest, OneRowPerConflictByTeacherThenDayAndTime)
{
    std::unique_ptr<CRepReport> report = Build();
    // The order is by teacher first: Ann's Tuesday stands before Bob's Monday, though it is the
    // later day. Within Ann's rows the days follow the week.
    EXPECT_EQ(Keys(*report), (std::vector<std::string>{"3\nMon\n9:00-12:00\nAnn", "3\nTue\n8:00-9:00\nAnn",
                                                       "3\nMon\n13:00-14:00\nBob"}));
    const CRepRow& first = *report->GetRows().front();
    // GetCell is not callable on a const row, hence the casts; the false argument is the same as
    // in the other lookups here.
    const CRepCell* conflict = const_cast<CRepRow&>(first).GetCell(kConflictColumn, false);
    ASSERT_NE(conflict, nullptr);
    EXPECT_FALSE(conflict->text.IsEmpty());
    EXPECT_EQ(const_cast<CRepCell*>(conflict)->GetSortNumber(), -1);
    ASSERT_NE(report->GetGrandTotal(), nullptr);
    // The grand total counts conflicts, one for each of the rows above.
    EXPECT_EQ(report->GetGrandTotal()->GetSum(nullptr).GetText(CString()), CString(L"3"));
    // The student not enrolled stands in the students' column.
    EXPECT_EQ(const_cast<CRepRow&>(*report->GetRows()[1]).GetCellObjects(kStudentsColumn).GetAt(0).m_pObj, &student);
}

TEST_F(RepReportConflictsTest, OnlySelectedObjectsAndConflictsTheFilterAdmitsMakeRows)
{
    CSchedFilter afternoon;
    // 12:40 to 15:00. Ann's conflicts end at 12:00 and 9:00 and fall outside, while Bob's, from
    // 13:00 to 14:00, lies within.
    afternoon.m_start = 760;
    afternoon.m_end = 900;
    struct Case {
        const char* name;
        CDataObjs selection;
        CSchedFilter filter;
        std::vector<std::string> keys;
    };
    // The last case expects no rows although Sue is an object of the enrolment conflict: the
    // report is about teachers, and she is not one.
    const Case cases[] = {
        {"Bob selected", CDataObjs(bob.m_selfRef), CSchedFilter(), {"3\nMon\n13:00-14:00\nBob"}},
        {"the afternoon", CDataObjs(), afternoon, {"3\nMon\n13:00-14:00\nBob"}},
        {"a student selected", CDataObjs(student.m_selfRef), CSchedFilter(), {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CRepReport> report = CreateReport(*m_document, 1);
        ASSERT_TRUE(report->BuildFor(false, kKindTeacher, c.selection, c.filter, nullptr));
        EXPECT_EQ(Keys(*report), c.keys) << c.name;
    }
}

TEST_F(RepReportConflictsTest, TheConflictCellIsRedAndBoldWithItsGlyph)
{
    std::unique_ptr<CRepReport> report = Build();
    CRepCell* cell = report->GetRows().front()->GetCell(kConflictColumn, false);
    ASSERT_NE(cell, nullptr);
    COLORREF color = 0;
    int image = -1;
    CString glyph;
    // One call yields the text color, the image and the glyph through its pointers. The image is
    // fetched but nothing is expected of it.
    cell->GetText(report->FindColumn(kConflictColumn), &color, &image, &glyph);
    EXPECT_EQ(color, report->GetStatusColor(0));
    EXPECT_EQ(glyph, CString(L"Webdings:\xF0EA"));
    EXPECT_NE(cell->styleFlags & CRepCellValue::kBold, 0u);
}

TEST_F(RepReportConflictsTest, LessonColumnsOtherThanTheKindsOwnGiveOneRowPerLesson)
{
    // The teachers' column names the object that the report is about, so showing it does not split
    // a conflict into its lessons.
    Show(kTeacherColumn);
    EXPECT_EQ(Build()->GetRows().size(), 3u) << "the teachers' own column";
    // The room belongs to the lesson, so the double booking becomes two rows, Red and Blue. The
    // enrolment conflict has no lesson but must keep its row, with an empty room.
    Show(kRoomColumn);
    std::unique_ptr<CRepReport> report = Build();
    std::vector<std::string> rooms;
    const CRepColumn& roomColumn = *report->FindColumn(kRoomColumn);
    for (const auto& row : report->GetRows())
        rooms.push_back(WideToUtf8(static_cast<LPCTSTR>(row->GetColumnText(roomColumn))));
    // Ann's two lessons, the enrolment without lessons, Bob's lesson.
    EXPECT_EQ(rooms, (std::vector<std::string>{"Red", "Blue", "", "Red"}));
}

TEST_F(RepReportConflictsTest, TheModeDecidesBetweenClockTimesAndPeriods)
{
    std::unique_ptr<CRepReport> report = Build();
    // The fixture does not set the mode; the test reads it and expects either the period or the
    // two clock columns, whichever the mode calls for.
    const bool current = School().IsCurrentMode();
    EXPECT_EQ(report->FindColumn(kPeriodColumn)->hidden, !current);
    EXPECT_EQ(report->FindColumn(kFromColumn)->hidden, current);
    EXPECT_EQ(report->FindColumn(kToColumn)->hidden, current);
    // Showing the period column explicitly makes the remaining checks hold in both modes. The
    // report has to be built again for the changed format to count.
    Formats().GetColumnFormat(kPeriodColumn, true)->m_initialised[kKindTeacher] = true;
    Formats().GetColumnFormat(kPeriodColumn, true)->GetPropertyFormat(kPropName, true)->m_visible[kKindTeacher] = true;
    report = Build();
    ASSERT_FALSE(report->FindColumn(kPeriodColumn)->hidden);
    // 9:00 to 12:00 covers the hours starting at 9, 10 and 11, which are periods 2, 3 and 4 and
    // are written as a range. Tuesday's 8:00 to 9:00 is the single period 1.
    EXPECT_EQ(report->GetRows().front()->GetCellText(kPeriodColumn), CString(L"2-4"));
    EXPECT_EQ(report->GetRows()[1]->GetCellText(kPeriodColumn), CString(L"1"));
}

TEST_F(RepReportConflictsTest, WrittenAsCsvTheRowsAreTheConflictsAndTheTotalCountsThem)
{
    std::unique_ptr<CRepReport> report = Build();
    READ_REPORT_CSV(csv, *report);
    // A heading line, three conflicts and the total line make five, which is why the loop below
    // runs from 1 to 3.
    ASSERT_EQ(csv.rows.size(), 5u);
    // Each row names its teacher first, then the red conflict without its glyph, then the day.
    std::vector<std::string> teachers;
    std::vector<std::string> days;
    for (std::size_t row = 1; row < 4; ++row) {
        teachers.push_back(csv.rows[row][0]);
        days.push_back(csv.rows[row][2]);
        EXPECT_EQ(csv.rows[row][1].find('^'), std::string::npos);
        EXPECT_FALSE(csv.rows[row][1].empty());
    }
    EXPECT_EQ(teachers, (std::vector<std::string>{"Ann", "Ann", "Bob"}));
    EXPECT_EQ(days, (std::vector<std::string>{"Mon", "Tue", "Mon"}));
}

TEST_F(RepReportConflictsTest, TheFactoryMakesOnlyTheKindsThereAre)
{
    EXPECT_NE(dynamic_cast<CRepReportConflicts*>(CreateReport(*m_document, 1).get()), nullptr);
    // The factory answers these types with null, so a caller has to test the pointer before using
    // it.
    for (int type : {0, 5, 6, 7, 8, 9, 16})
        EXPECT_EQ(CreateReport(*m_document, type), nullptr) << type;
    EXPECT_EQ(CreateReport(*m_document, 1)->GetUserData(), CRepUserData::Of(*m_document));
    // The map starts with a count of 2 for activities. The expected result holds nothing but ones,
    // so the seeded value must not survive the call.
    std::map<int, int> kinds{{kKindActivity, 2}};
    CreateReport(*m_document, 1)->GetObjectKinds(kinds);
    EXPECT_EQ(kinds, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {11, 1}, {13, 1}}));
}

}  // namespace
}  // namespace test
