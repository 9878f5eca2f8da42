/*
 * Checks computed columns, whose text a report works out from a cell's objects and then keeps in
 * the cell. The fixture sets up two activities with teachers, quantities and days, Build makes a
 * report over them, and MathCell adds a row to read from. Order matters: schema switches and
 * placed cells have to be in place before Build, while changes to an activity's teachers reach a
 * cell only when it fills its text again. Texts are read through GetText, or directly from the
 * report's FormatActivityValue.
 */
#include "reports/RepReport.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjStudent.h"
#include "tests/reports/TestReportSchool.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace test {
namespace {

constexpr int kReportType = 3;

CRepColumn Computed(int columnId, int propId)
{
    CRepColumn column(columnId);
    column.propertyId = propId;
    column.computed = true;
    return column;
}

// Ann teaches Math twice a week with Bob, who may be an assistant, and Art once; periods 1 and 2 run on
// Monday and Tuesday of a term. The reports are built over both days for the teachers Ann and Bob.
class RepComputedCellTest : public ReportSchoolTest {
protected:
    RepComputedCellTest()
    {
        // The members below are initialised before this body runs, so the term, the week and the
        // days already exist when the calendar is rebuilt.
        m_document->RebuildCalendar();
        AddHourlyPeriods(2);
        School().m_strName = L"Hillside";
        // Math wants two lessons and Art one. The test of placed activities relies on this: one
        // placed lesson completes Art but leaves Math half done.
        for (auto [activity, quantity] : {std::pair{&math, L"2"}, {&art, L"1"}}) {
            activity->m_inMinutes = false;
            activity->SetQuantityText(quantity, false);
        }
        CDataObjs teachers;
        teachers.Add(ann.m_selfRef);
        // The flag belongs to the reference and not to Bob himself. It is what makes the teachers'
        // text say "Bob (Assistant)".
        teachers.AddWithFlags(bob.m_selfRef, OBJREF_ASSISTANT);
        math.AddRefs(kKindTeacher, teachers);
    }

    // Constructed after the schema is set, which it reads once.
    std::unique_ptr<CRepReport> Build()
    {
        CSchedFilter week;
        for (CObj* day : {&monday, &tuesday})
            week.m_days.Add(day->m_selfRef);
        CDataObjs selection;
        for (CObj* teacher : {&ann, &bob})
            selection.Add(teacher->m_selfRef);
        auto report = std::make_unique<CRepReport>(kReportType, 0, nullptr);
        // An ASSERT macro returns without a value and so can't be used in a function that returns
        // the report. A failed build is recorded and the report is handed back all the same.
        EXPECT_TRUE(report->BuildFor(false, kKindTeacher, selection, week, nullptr));
        return report;
    }
    // A row of the report with Math in the activity column.
    CRepCell& MathCell(CRepReport& report)
    {
        // Each call adds another row, so two cells from one report have separate caches. The
        // reference points into the report, which has to outlive it.
        CRepRow* row = report.AddRow(L"Math");
        return *row->SetCellObjects(CRepColumn::kColumnActivity, CDataObjs(math.m_selfRef), false);
    }

    // Declaration order is initialisation order: Art needs Ann, the week needs the term, and the
    // days need the week.
    CObj& ann = AddObject(kKindTeacher, L"Ann");
    CObj& bob = AddObject(kKindTeacher, L"Bob");
    CObjActivity& math = AddActivity(L"Math");
    CObjActivity& art = AddActivity(L"Art", {&ann});
    CObjSemester& term = Take(Calendar().m_terms, new CObjSemester(), L"Y");
    CObjPlannedWeek& week = AddWeek(L"W", &term);
    CObjPlannedDay& monday = AddDay(week, L"Monday");
    CObjPlannedDay& tuesday = AddDay(week, L"Tuesday");
};

TEST_F(RepComputedCellTest, TheCacheIsRefilledOnlyWhenItsKeyChanges)
{
    std::unique_ptr<CRepReport> report = Build();
    CRepCell& cell = MathCell(*report);
    // Both columns have the same column id and differ in the property alone, which is enough to
    // make a different key.
    const CRepColumn teachers = Computed(CRepColumn::kColumnActivity, kPropActivityTeachers);
    const CRepColumn subjects = Computed(CRepColumn::kColumnActivity, kPropActivitySubjects);
    ASSERT_EQ(cell.GetText(&teachers), CString(L"Ann, Bob (Assistant)"));
    EXPECT_EQ(cell.text, CString(L"Ann, Bob (Assistant)"));

    CObj& cid = AddObject(kKindTeacher, L"Cid");
    // The activity changes behind the cell's back. Neither the cell's objects nor the column are
    // different, so the old text is expected to stay.
    math.AddRefs(kKindTeacher, CDataObjs(cid.m_selfRef));
    EXPECT_EQ(cell.GetText(&teachers), CString(L"Ann, Bob (Assistant)")) << "the same key keeps the cached text";
    // The cell keeps one text at a time. Asking for the subjects, of which Math has none,
    // overwrites the teachers' text, so the next request for teachers has to work it out again and
    // finds Cid.
    EXPECT_EQ(cell.GetText(&subjects), CString());
    EXPECT_EQ(cell.GetText(&teachers), CString(L"Ann, Cid, Bob (Assistant)")) << "another key in between refills";

    // ApplyRefs replaces the teachers where AddRefs extends them, so only Cid is left. Setting the
    // very same activity on the cell again is enough to drop the kept text.
    math.ApplyRefs(kKindTeacher, CDataObjs(cid.m_selfRef));
    cell.SetObjects(CDataObjs(math.m_selfRef));
    EXPECT_EQ(cell.GetText(&teachers), CString(L"Cid")) << "new objects refill";

    // A value is read through the text.
    CRepCell& fresh = MathCell(*report);
    // The returned value is ignored on purpose; what counts is that the call filled the cell's
    // text.
    fresh.GetValue(&teachers);
    EXPECT_EQ(fresh.text, CString(L"Cid"));

    // A copy keeps no key it has no text for.
    CRepCell copy(cell.GetRow(), CRepColumn::kColumnActivity);
    // Had the copy taken over the key without the text, it would believe itself filled and show
    // nothing.
    copy = cell;
    EXPECT_EQ(copy.GetText(&teachers), CString(L"Cid"));

    // Each object's text joined as it stands, a text holding the separator unquoted.
    math.AddRefs(kKindTeacher, CDataObjs(ann.m_selfRef));
    // Math now gives "Ann, Cid" and Art gives "Ann". Ann therefore appears twice in the result, as
    // names are not merged across activities.
    CDataObjs both(math.m_selfRef);
    both.Add(art.m_selfRef);
    cell.SetObjects(both);
    EXPECT_EQ(cell.GetText(&teachers), CString(L"Ann, Cid, Ann"));
}

TEST_F(RepComputedCellTest, ACellWithTextAloneKeepsItsText)
{
    std::unique_ptr<CRepReport> report = Build();
    // The column is marked computed but has property 0, and the cell has no objects to work from,
    // so the text set by hand has to survive the reading.
    const CRepColumn added = Computed(56, 0);
    CRepCell* cell = report->AddRow(L"Math")->SetCellText(added.columnId, L"1(Monday)", false);
    EXPECT_EQ(cell->GetText(&added), CString(L"1(Monday)"));
}

TEST_F(RepComputedCellTest, TeachersAreTheMainOnesWhileTheActivitiesHaveAssistantsOrObservers)
{
    const CRepColumn teachers = Computed(CRepColumn::kColumnActivity, kPropActivityTeachers);
    std::unique_ptr<CRepReport> before = Build();
    EXPECT_EQ(MathCell(*before).GetText(&teachers), CString(L"Ann, Bob (Assistant)"));
    // Each round enables exactly one of the two roles, which shows that either one alone takes Bob
    // out of the teachers' text.
    for (int role : {kPropAssistants, kPropObservers}) {
        CObjPropertyInfos& schema = School().GetObjs(kKindActivity)->m_infos;
        for (int other : {kPropAssistants, kPropObservers}) {
            ASSERT_NE(schema.Find(other), nullptr);
            schema.Find(other)->m_bEnabled = other == role;
        }
        // MathCell adds a new row with nothing cached, so Bob still showing up comes from the
        // report's own memory of the schema and not from an old cell text.
        EXPECT_EQ(MathCell(*before).GetText(&teachers), CString(L"Ann, Bob (Assistant)"))
            << "read when the report was made";
        std::unique_ptr<CRepReport> after = Build();
        EXPECT_EQ(MathCell(*after).GetText(&teachers), CString(L"Ann")) << role;
    }
}

TEST_F(RepComputedCellTest, FormatCharactersAndTheInstitutionsColumns)
{
    std::unique_ptr<CRepReport> report = Build();
    struct Case {
        wchar_t format;
        int propId;
        const wchar_t* shown;
    };
    // The format character selects the institution, the selection or the year; with 0 the property
    // id decides what is shown.
    const Case cases[] = {
        {CRepReport::kInstitutionText, kPropName, L"Hillside"},
        {CRepReport::kSelectionText, kPropName, L"Ann, Bob"},
        {CRepReport::kYearText, kPropName, L"2024"},
        {0, kPropName, L""},  // a property without a quantity text
        {0, kPropActivityTeachers, L"Ann, Bob (Assistant)"},
    };
    for (const Case& c : cases) {
        CRepCellValue out;
        // The three fields start out with leftovers, so the checks below prove that the call
        // resets them and doesn't merely leave them alone.
        out.textColor = 5;
        out.imageIndex = 2;
        out.glyph = L"Webdings:x";
        EXPECT_EQ(report->FormatActivityValue(&math, c.format, c.propId, kPropName, out), CString(c.shown))
            << static_cast<int>(c.format) << " " << c.propId;
        EXPECT_EQ(out.textColor, 0u);
        EXPECT_EQ(out.imageIndex, -1);
        EXPECT_EQ(out.glyph, CString());
    }
    CRepCellValue out;
    // A null activity gives an empty text even for a property that has one for Math.
    EXPECT_EQ(report->FormatActivityValue(nullptr, 0, kPropActivityTeachers, kPropName, out), CString());

    // The term and institution columns show the institution's text whatever the cell holds.
    CRepRow* row = report->AddRow(L"Math");
    for (int columnId : {CRepColumn::kColumnTerm, CRepColumn::kColumnInstitution}) {
        // The row was added with a key only. Passing true yields a cell to read even though the
        // test put nothing into that column.
        const CRepColumn column = Computed(columnId, kPropName);
        EXPECT_EQ(row->GetCell(columnId, true)->GetText(&column), CString(L"Hillside")) << columnId;
    }
}

TEST_F(RepComputedCellTest, ACompletelyPlacedActivityIsCheckedInGreen)
{
    // The schedules count an activity's cells when a report first asks for them.
    Place(Cell(math, monday.m_selfRef, 480, 540));
    Place(Cell(art, tuesday.m_selfRef, 480, 540));
    const CRepColumn placed = Computed(CRepColumn::kColumnActivity, kPropActivityScheduled);
    std::unique_ptr<CRepReport> report = Build();
    CRepCell& half = MathCell(*report);
    // Starting with a colour and a glyph shows that an incomplete activity clears both. Math has
    // one of its two lessons placed, so it shows the count 1 without any mark.
    COLORREF color = 1;
    CString glyph = L"x";
    EXPECT_EQ(half.GetText(&placed, &color, nullptr, &glyph), CString(L"1"));
    EXPECT_EQ(color, 0u);
    EXPECT_EQ(glyph, CString());

    // Art has its single lesson placed and shows the same count 1, so only the colour and the
    // glyph tell the two activities apart. Both reach the caller through the pointers.
    CRepCell* complete =
        report->AddRow(L"Art")->SetCellObjects(CRepColumn::kColumnActivity, CDataObjs(art.m_selfRef), false);
    EXPECT_EQ(complete->GetText(&placed, &color, nullptr, &glyph), CString(L"1"));
    EXPECT_EQ(color, report->GetStatusColor(2));
    EXPECT_EQ(glyph, CString(L"Wingdings:\xF0FC"));
    EXPECT_EQ(complete->textColor, 0u) << "the cell's own colour stays";
    report->printFlag = true;
    // Setting the objects again forces the text to be worked out anew, now with printFlag on;
    // otherwise the kept result from before could answer.
    complete->SetObjects(CDataObjs(art.m_selfRef));
    complete->GetText(&placed, &color);
    EXPECT_EQ(color, report->GetStatusColor(2)) << "in print colours";
}

TEST_F(RepComputedCellTest, ParticipantsAreTheStudentsColumnsAndTheUnnamed)
{
    CObj& sam = AddObject<CObjStudent>(kKindStudent, L"Sam");
    CObj& tia = AddObject<CObjStudent>(kKindStudent, L"Tia");
    CDataObjs students;
    for (CObj* student : {&sam, &tia})
        students.Add(student->m_selfRef);
    math.ApplyRefs(kKindStudent, students);
    // Three participants without names, in addition to the two students the activity refers to.
    math.m_manualStudents = 3;
    // This column is not marked computed; the property id alone leads to the participants' count.
    CRepColumn participants(CRepColumn::kColumnActivity);
    participants.propertyId = kPropActivityStudentsTotal;
    std::unique_ptr<CRepReport> report = Build();

    CRepCell& listed = MathCell(*report);
    listed.GetRow()->SetCellObjects(CRepColumn::kColumnStudents, CDataObjs(sam.m_selfRef), false);
    // Sam's cell counts 1 and the unnamed 3, which makes 4. Tia belongs to the activity but is not
    // in the row's students column, so she is left out and the total is not 5.
    EXPECT_EQ(listed.GetText(&participants), CString(L"4")) << "the one listed and the three unnamed";

    CRepCell& unlisted = MathCell(*report);
    EXPECT_EQ(unlisted.GetText(&participants), CString(L"3")) << "without the students column only the unnamed";
    // Reading the count leaves a students cell on the row, although the test set none: passing
    // false still finds one.
    EXPECT_NE(unlisted.GetRow()->GetCell(CRepColumn::kColumnStudents, false), nullptr);
}

}  // namespace
}  // namespace test
