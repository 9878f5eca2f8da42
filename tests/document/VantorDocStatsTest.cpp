/*
 * Checks the figures a document derives from lesson cells: running lesson numbers, minutes and
 * cells of a day, and how many elected subjects are offered. Cells are either placed in the
 * schedule or chained by hand, and the document or the object model is then asked for the result.
 * Day statistics come in arrays of three: slot 0 is the total without double counting, slot 1 the
 * cells that name the object through their activity, slot 2 those that chose it. The fixture also
 * makes its document the current schedule document for the length of a test.
 */
#include "document/VantorDoc.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/quantities/ObjQuantity.h"
#include "model/seams/SchedObjectStats.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "tests/document/TestDocTimetable.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class DocStatsTest : public DocTimetableTest {
protected:
    // The registration is global, so the destructor has to withdraw it. It runs before the base
    // fixture is torn down, and no pointer to this test's document is left for the next one.
    DocStatsTest() { SetSchedDocument(m_document); }
    ~DocStatsTest() override { SetSchedDocument(nullptr); }

    CSchedCell Numbered(const CObjActivity& activity, const CSchedTime& time, int manual)
    {
        CSchedCell cell = Cell(activity, time);
        // The number is set before placing, so that the placed cell and the returned one both
        // carry it. The returned cell is what the tests later ask the number for.
        cell.SetSequenceNumber(manual);
        Place(cell);
        return cell;
    }
    // The periods of the list by their ids, with the minutes covered.
    static std::vector<std::pair<CString, int>> Covered(const CDataObjs& periods)
    {
        std::vector<std::pair<CString, int>> covered;
        for (int i = 0; i < periods.GetCount(); ++i)
            covered.emplace_back(periods.GetPtrAt(i)->m_pObj->m_strId, periods.GetPtrAt(i)->m_qty);
        // Ids and minutes are paired in list order, so a comparison also checks the order of the
        // periods.
        return covered;
    }
};

TEST_F(DocStatsTest, LessonNumbersCountOnOverTheDaysOfTheTerm)
{
    const CObjActivity& activity = AddLesson(L"A", false, 0);
    const struct LessonNumberCase {
        const char* what;
        // 0 leaves the numbering to the count, -1 takes the cell out of it and a positive number
        // restarts it. With 10 on the first cell the next two get 11 and 12; with -1 they get 1
        // and 2.
        int manualFirst;  // of Monday's first cell, before Monday's second and Tuesday's
        int monday;
        int tuesday;
    } cases[] = {
        {"unnumbered", 0, 2, 3},
        {"left out of the count", -1, 1, 2},
        {"restarting the count", 10, 11, 12},
    };
    for (const LessonNumberCase& c : cases) {
        // Cells of the case before would be counted as earlier lessons of the same activity and
        // shift the numbers.
        m_document->GetSchedules().ClearAll();
        const CSchedCell first = Numbered(activity, At(0, 480, 525), c.manualFirst);
        const CSchedCell second = Numbered(activity, At(0, 590, 635), 0);
        const CSchedCell tuesday = Numbered(activity, At(1, 480, 525), 0);
        // A manual number is given back as it is, even -1. Without one, the first lesson of the
        // term is number 1.
        EXPECT_EQ(m_document->GetLessonNumber(first), c.manualFirst != 0 ? c.manualFirst : 1) << c.what;
        EXPECT_EQ(m_document->GetLessonNumber(second), c.monday) << c.what;
        EXPECT_EQ(m_document->GetLessonNumber(tuesday), c.tuesday) << c.what;
        EXPECT_EQ(m_document->GetSequenceNumber(tuesday), c.tuesday) << c.what;
    }
    EXPECT_EQ(m_document->GetLessonNumber(CSchedCell()), 0) << "no activity, no number";
}

TEST_F(DocStatsTest, OverlappingCellsCountTheirUnionOnceAndEachInItsSlot)
{
    const CObjActivity& named = AddLesson(L"A", false, 0);
    CObjActivity& chosen = AddActivity(L"C", {});
    CDataObjs choice(teacher->m_selfRef);
    choice.SetFlags(CObjActivity::kListChoice);
    // The teacher is only a candidate of this activity. The cell below has to choose the teacher
    // before it counts for the teacher, and it then counts in slot 2.
    chosen.ApplyRefs(kKindTeacher, choice);
    CSchedCellPtr chain(Cell(named, At(0, 480, 525)), false);
    CSchedCell open = Cell(chosen, At(0, 500, 560));
    open.SetChoices(kKindTeacher, CDataObjs(teacher->m_selfRef));
    chain.AddCell(open);

    CSchedObjectStats stats;
    m_document->FillDayStats(*chain.GetFirst(), teacher->m_selfRef, stats, true);
    // The named cell lasts from 480 to 525, 45 minutes, and the chosen one from 500 to 560, 60
    // minutes. Together they cover 480 to 560, which is 80 and not 105.
    EXPECT_EQ(stats.m_minutes, (std::array<int, 3>{80, 45, 60}));
    // The overlapping cells count as one in the total, so slot 0 is not the sum of the other two.
    EXPECT_EQ(stats.m_cells, (std::array<int, 3>{1, 1, 1}));
    using Periods = std::vector<std::pair<CString, int>>;
    // The total of the periods is 75 and not 80, because the five minutes between P1 and P2 belong
    // to neither. P2 gets the 30 minutes from 530 to 560.
    EXPECT_EQ(Covered(stats.m_periods[0]), (Periods{{L"P1", 45}, {L"P2", 30}}));
    EXPECT_EQ(Covered(stats.m_periods[1]), (Periods{{L"P1", 45}}));
    EXPECT_EQ(Covered(stats.m_periods[2]), (Periods{{L"P1", 25}, {L"P2", 30}}));
    EXPECT_EQ(stats.GetChoices(), nullptr) << "details are an activity's";

    CSchedObjectStats first;
    // The last argument decides whether the chain is followed. With false the chosen cell is left
    // out and slot 2 stays at 0.
    m_document->FillDayStats(*chain.GetFirst(), teacher->m_selfRef, first, false);
    EXPECT_EQ(first.m_minutes, (std::array<int, 3>{45, 45, 0})) << "the first cell alone";
}

TEST_F(DocStatsTest, AnActivitysDetailsRecordWhereAndWhenItsCellsLie)
{
    const CObjActivity& activity = AddLesson(L"A", false, 0);
    // The later cell goes in first. The earliest start, 480, then comes from the second cell and
    // the latest end, 575, from the first.
    CSchedCellPtr chain(Cell(activity, At(0, 530, 575)), false);
    chain.AddCell(Cell(activity, At(0, 480, 525)));
    // This cell ends at 685 and would push the maximum beyond 575 if it were taken for one of the
    // activity's.
    chain.AddCell(Cell(AddLesson(L"B", false, 0), At(0, 640, 685)));
    CSchedObjectStats stats;
    m_document->FillDayStats(*chain.GetFirst(), activity.m_selfRef, stats, true);
    EXPECT_EQ(stats.m_cells[1], 2) << "the other activity's cell is not counted";
    const CSchedStatsChoices& details = stats.GetChoiceDetails();
    EXPECT_EQ(details.m_times.GetMinValue(), 480);
    EXPECT_EQ(details.m_times.GetMaxValue(), 575);
    EXPECT_TRUE(details.m_days == CDataObjs(days[0]->m_selfRef));
    EXPECT_TRUE(details.m_weeks == CDataObjs(days[0]->GetParent()));
    EXPECT_TRUE(details.m_terms == CDataObjs(term->m_selfRef));
}

TEST_F(DocStatsTest, TheObjectModelReadsTheFilledStatisticsOfPlacedCells)
{
    CObjActivity& activity = AddLesson(L"A", false, 0);
    Place(Cell(activity, At(0, 480, 575)));
    Place(Cell(activity, At(1, 590, 635)));

    CSchedObjectStats filled;
    for (int day = 0; day < 2; ++day) {
        // Each day is filled into fresh statistics and then added, so the sum covers both days
        // whatever a fill does with earlier contents.
        CSchedObjectStats stats;
        m_document->GetSchedules().FillDayStats(activity.m_selfRef, days[static_cast<std::size_t>(day)]->m_selfRef,
                                                stats);
        filled.Add(stats);
    }
    // Without this check the comparison below could also hold between two empty quantities.
    ASSERT_EQ(filled.m_cells[1], 2);
    CObjQuantity scheduled;
    CDataObjs both(days[0]->m_selfRef);
    both.Add(days[1]->m_selfRef);
    // The object model is asked for the same two days in one call and must arrive at the sum of
    // the single days.
    activity.GetScheduledQuantity(scheduled, CDataObjs(), both, nullptr, nullptr, nullptr, nullptr, -1);
    const CObjQuantity expected = filled.GetSplitQuantity();
    EXPECT_EQ(scheduled.m_minutes, expected.m_minutes);
    EXPECT_EQ(scheduled.m_count, expected.m_count);
    EXPECT_EQ(scheduled.m_countFraction, expected.m_countFraction);

    // The cell's length in its activity's unit counts the periods it covers.
    ASSERT_EQ(activity.GetQuantityUnit(), 0);
    const CSchedCell cell = Cell(activity, At(0, 480, 575));
    // The cell runs from 480 to 575 across two periods and the break between them, and its length
    // is given as 2 units rather than 95 minutes.
    EXPECT_EQ(cell.GetPropertyText(kKindCell, kPropCellUnits), CString(L"2"));
}

TEST_F(DocStatsTest, AnElectionIsMetOnlyByAnActivityOfTheTerms)
{
    auto& subject = AddObject<CObjSubject>(kKindSubject, L"Sub");
    auto& student = AddObject<CObjStudent>(kKindStudent, L"S");
    student.SetSubjects(CDataObjs(subject.m_selfRef), true);
    CObjSemester& other = Take(Calendar().m_terms, new CObjSemester(), L"Z");
    CObjActivity& activity = AddActivity(L"A", {&subject, &student});
    // The activity takes place in the other term only. The student's election of the subject is
    // the same in both cases, so only the term asked for changes the result.
    activity.m_occurrence.m_terms = CDataObjs(other.m_selfRef);

    const struct ElectionCase {
        const char* what;
        CObjSemester* term;
        int offering;
        int met;
    } cases[] = {
        {"the activity's term", &other, 1, 1},
        {"another term", term, 0, 0},
    };
    for (const ElectionCase& c : cases) {
        const CDataObjs terms(c.term->m_selfRef);
        // The counts start at -1 because 0 is a valid answer: a result that was never written
        // would show.
        int considered = -1;
        int met = -1;
        CDataObjs unmet;
        CDataObjsMap<CDataObjs> offered;
        EXPECT_EQ(m_document->CountElections(false, student, terms, &offered, &considered, &met, &unmet), c.offering)
            << c.what;
        // The election is considered in both terms, whether or not an activity meets it. What is
        // not met goes to the unmet list, hence 1 - c.met.
        EXPECT_EQ(considered, 1) << c.what;
        EXPECT_EQ(met, c.met) << c.what;
        EXPECT_EQ(unmet.GetCount(), 1 - c.met) << c.what;
        // The subject has an entry even when nothing is offered; its list is then empty. A reader
        // of the map must check the count and not just the presence of the entry.
        ASSERT_NE(offered.Lookup(subject.m_selfRef), nullptr) << c.what;
        EXPECT_EQ(offered.Lookup(subject.m_selfRef)->GetCount(), c.offering) << c.what;
        EXPECT_EQ(m_document->GetUnmetElections(student.m_selfRef, CDataObj(), terms).GetCount(), 1 - c.met) << c.what;
        EXPECT_EQ(m_document->CountMetElections(CDataObjs(student.m_selfRef), terms), c.met) << c.what;
    }
    subject.m_deleted = true;
    const CDataObjs terms(other.m_selfRef);
    // The same term gave 1 above, so the 0 comes from the deleted subject alone. The call also
    // shows that all the outputs may be null.
    EXPECT_EQ(m_document->CountElections(false, student, terms, nullptr, nullptr, nullptr, nullptr), 0)
        << "a deleted election counts none";
}

}  // namespace
}  // namespace test
