/*
 * Tests how one cell of the schedule leads to others: the rest of its lesson, the cells of
 * activities in the same set, and the objects and activities involved. A test sets up activities,
 * mostly files cells in their schedules, then asks CSchedRelatedCells and compares the returned
 * chain as text, in which a cell reads as activity, day and minutes. Lessons in periods depend on
 * the length and span of the activity and on the lesson times the document gives for it, so these
 * are set before a query. Tables of cases share one fixture, and filed cells stay until they are
 * cleared.
 */
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeT.h"
#include "model/ObjSet.h"
#include "schedule/SchedRelatedCells.h"
#include "schedule/SchedSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/cells/SchedLessonArray.h"
#include "tests/schedule/TestCells.h"
#include "tests/schedule/TestSchedDocument.h"
#include "tests/schedule/TestScheduleSet.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using test::ChainText;

// Periods P1 8:00-8:45, P2 8:50-9:35, P3 9:40-10:25 and P4 10:30-11:15 on each of the days D1, D2 and
// D3 that the browse shows, as the lesson times of every activity; cells are filed in the activities'
// schedules of the document's main set.
class SchedRelatedCells : public testing::Test, protected test::TestCells {
protected:
    SchedRelatedCells()
    {
        // Queries look cells up in the document's main set, so it has to be the one that File
        // fills.
        document.m_main = &schedules;
        document.m_browseDays = {d1, d2, d3};
        // Starts are minutes from midnight: 480 is 8:00, and 45 more give 525, which is 8:45.
        for (const auto& [name, start] : {std::pair{L"P1", 480}, {L"P2", 530}, {L"P3", 580}, {L"P4", 630}}) {
            CSchedLesson lesson;
            lesson.m_strName = name;
            lesson.m_start = start;
            lesson.m_end = start + 45;
            periods.AddLesson(lesson);
        }
        // Both begin as lessons of a single period on a single day; tests that need more call
        // LastingPeriods again.
        for (CObjActivity* activity : {&a1, &a2})
            LastingPeriods(*activity, 0, 1);
    }

    // Counted in periods: length further periods after the first, over span days.
    void LastingPeriods(CObjActivity& activity, int length, int span)
    {
        activity.m_inMinutes = false;
        activity.m_length = length;
        activity.m_span = span;
        // All activities share the one array, so a period has the same times whichever activity
        // asks.
        document.m_lessons[&activity] = &periods;
    }
    // The activity's cell in the period (1 to 4) of the day.
    CSchedCell At(CObjActivity& activity, const CDataObj& day, int period)
    {
        // Lessons are indexed from 0: period 3 is index 2, 580-625.
        const CSchedTime time = periods.GetLessonTime(day, period - 1);
        return Cell(&activity, day, time.m_start, time.m_end);
    }
    // Files straight into the activity's own schedule, without the AddCell of the whole set that
    // the collectors' test uses.
    void File(const CSchedCell& cell) { schedules.GetSchedule(cell.m_activity, true)->AddCell(cell, true); }
    void File(CObjActivity& activity, const std::vector<std::pair<CDataObj, int>>& places)
    {
        for (const auto& [day, period] : places)
            File(At(activity, day, period));
    }

    // The order of these members matters: schedules is built from document, related from both, and
    // d3 from third.
    test::TestSlotJournal journal;
    test::TestSchedDocument document;
    CSchedSchedules schedules{document, true, nullptr};
    CSchedRelatedCells related{schedules, document};
    CSchedLessonArray periods;
    CObjPlannedDay& third = calendar.AddDay(week, L"D3", L"Wednesday");
    CDataObj d3 = third.m_selfRef;
};

// A lesson reaches from the queried cell to its neighbours, period by period and day by day, until
// one is missing or the activity's length or span is used up. The queried cell itself is not in
// the result: with P1, P2 and P3 filed and P2 asked for, P1 and P3 come back. With P2 missing, a
// query for P1 ends there and does not reach P3.
TEST_F(SchedRelatedCells, LinkedCellsAreTheLessonsOtherPeriodsAndDays)
{
    struct LinkedCellsCase {
        const char* what;
        // Further periods after the first, as in LastingPeriods: 2 stands for a lesson of three
        // periods.
        int length;
        int span;
        std::vector<std::pair<CDataObj, int>> filed;
        int queriedPeriod;  // on D2
        const char* linked;
    };
    const std::vector<LinkedCellsCase> cases = {
        {"the middle of three periods", 2, 1, {{d2, 1}, {d2, 2}, {d2, 3}}, 2, "A1 D2 480-525; A1 D2 580-625"},
        {"the first of three periods", 2, 1, {{d2, 1}, {d2, 2}, {d2, 3}}, 1, "A1 D2 530-575; A1 D2 580-625"},
        {"a gap ends the lesson", 2, 1, {{d2, 1}, {d2, 3}}, 1, ""},
        {"one period has none", 0, 1, {{d2, 1}, {d2, 2}}, 1, ""},
        {"a day before and after", 0, 3, {{d1, 2}, {d2, 2}, {d3, 2}}, 2, "A1 D1 530-575; A1 D3 530-575"},
        {"a missing day ends the lesson", 0, 3, {{d2, 2}, {d3, 2}}, 2, "A1 D3 530-575"},
        {"the other period's days too", 1, 2, {{d2, 1}, {d2, 2}, {d3, 1}, {d3, 2}}, 1,
         "A1 D2 530-575; A1 D3 480-525; A1 D3 530-575"},
    };
    for (const LinkedCellsCase& c : cases) {
        // Cells of the case before would close this one's gaps: P2 of the second case would join
        // P1 and P3 of the third.
        schedules.ClearAll();
        LastingPeriods(a1, c.length, c.span);
        File(a1, c.filed);
        CSchedCell queried = At(a1, d2, c.queriedPeriod);
        // Set on the queried cell only, not on the filed ones, so finding it in the result shows
        // that it was passed on from the query.
        queried.m_blockedFor = t1.m_selfRef;
        const CSchedCellPtr linked = related.GetLinkedCells(&queried, nullptr, false);
        EXPECT_EQ(ChainText(linked), c.linked) << c.what;
        for (const CSchedCell* cell = linked.GetFirst(); cell != nullptr; cell = cell->m_next)
            EXPECT_EQ(cell->m_blockedFor, t1.m_selfRef) << c.what << ": the context object goes with the cells";
    }
}

TEST_F(SchedRelatedCells, OnlyLessonsLaidOnPeriodsOfInstitutionActivitiesAreExtended)
{
    LastingPeriods(a1, 1, 2);
    // A full lesson of two periods on two days, so there are partners to find and an empty result
    // comes from the queried cell.
    File(a1, {{d1, 1}, {d1, 2}, {d2, 1}, {d2, 2}});
    // Starts ten minutes into P1 and so matches no period, although the same cell is filed.
    File(Cell(&a1, d1, 490, 525));
    CObjActivity temporary{CDataObj()};  // of no collection
    // The same length, span and lesson times as A1, so that only its missing collection sets it
    // apart.
    LastingPeriods(temporary, 1, 2);
    CSchedCell hidden = At(a1, d1, 1);
    hidden.m_flags = CSchedCell::kDisplayCopy;
    const struct {
        const char* what;
        CSchedCell cell;
    } cases[] = {
        {"a time off the periods", Cell(&a1, d1, 490, 525)},
        {"a display copy", hidden},
        {"a temporary activity", Cell(&temporary, d1, 480, 525)},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(related.GetLinkedCells(&c.cell, nullptr, false).IsEmpty()) << c.what;
        // A cell that cannot be extended still comes back from CompactCells, with both counts at
        // 0, whereas GetLinkedCells gives an empty chain.
        CSchedCell copy(c.cell);
        const CSchedCellPtr compact = related.CompactCells(&copy, nullptr);
        EXPECT_EQ(compact.GetFirst()->GetJoinedPeriods() + compact.GetFirst()->GetJoinedDays(), 0) << c.what;
    }
    // The cell has the times of P1 and its partners are still filed; the switch to minutes alone
    // makes both queries come back empty.
    a1.m_inMinutes = true;
    CSchedCell inMinutes = At(a1, d1, 1);
    EXPECT_TRUE(related.GetLinkedCells(&inMinutes, nullptr, false).IsEmpty());
    EXPECT_TRUE(related.GetSpanCells(&inMinutes, nullptr, false).IsEmpty());
}

// A folded cell stands for a full rectangle of periods and days: +1/1 is one more period and one
// more day, (1 + 1) * (1 + 1) = 4 cells. If P2 is missing on the second day, P1 takes in its
// second day as +0/1 and P2 of the first day stays a cell of its own. Expanding then lists both
// days of P1 before P2, so the order may differ from the chain that was compacted.
TEST_F(SchedRelatedCells, CompactingFoldsEachLessonIntoItsFirstCellAndExpandingGivesItBack)
{
    struct CompactCase {
        const char* what;
        int length;
        int span;
        std::vector<std::pair<CDataObj, int>> cells;
        const char* compact;  // with "+periods/days" for a first cell that counts any
        const char* expanded;
    };
    const std::vector<CompactCase> cases = {
        {"two periods on two days", 1, 2, {{d1, 1}, {d1, 2}, {d2, 1}, {d2, 2}}, "A1 D1 480-525 +1/1",
         "A1 D1 480-525; A1 D1 530-575; A1 D2 480-525; A1 D2 530-575"},
        {"a period missing on the second day", 1, 2, {{d1, 1}, {d1, 2}, {d2, 1}},
         "A1 D1 480-525 +0/1; A1 D1 530-575", "A1 D1 480-525; A1 D2 480-525; A1 D1 530-575"},
        {"three periods", 2, 1, {{d1, 2}, {d1, 3}, {d1, 4}}, "A1 D1 530-575 +2/0",
         "A1 D1 530-575; A1 D1 580-625; A1 D1 630-675"},
        {"periods past a gap", 2, 1, {{d1, 1}, {d1, 3}, {d1, 4}}, "A1 D1 480-525; A1 D1 580-625 +1/0",
         "A1 D1 480-525; A1 D1 580-625; A1 D1 630-675"},
    };
    for (const CompactCase& c : cases) {
        LastingPeriods(a1, c.length, c.span);
        std::vector<CSchedCell> cells;
        for (const auto& [day, period] : c.cells)
            cells.push_back(At(a1, day, period));
        // A cell of another activity at the end of the chain has to pass through both steps
        // unchanged, hence the A2 at the end of the expected texts.
        cells.push_back(At(a2, d2, 4));
        const CSchedCellPtr chain = Chain(cells);
        const CSchedCellPtr compact = related.CompactCells(chain.GetFirst(), nullptr);
        std::string text;
        for (const CSchedCell* cell = compact.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // ChainText writes a cell together with those after it. The copy has no next cell, so
            // the counts can follow the text of this one.
            const CSchedCell alone(*cell);
            text += (text.empty() ? "" : "; ") + ChainText(&alone);
            if (cell->GetJoinedPeriods() + cell->GetJoinedDays() > 0)
                text += " +" + std::to_string(cell->GetJoinedPeriods()) + "/" + std::to_string(cell->GetJoinedDays());
        }
        EXPECT_EQ(text, std::string(c.compact) + "; A2 D2 630-675") << c.what;
        EXPECT_FALSE(chain.HasAnyFlag(CSchedCell::kHandled)) << c.what << ": the visited marks go again";

        // Only the compacted chain goes in: the folded cells have to come back from the counts.
        const CSchedCellPtr expanded = related.ExpandCells(compact.GetFirst(), nullptr);
        EXPECT_EQ(ChainText(expanded), std::string(c.expanded) + "; A2 D2 630-675") << c.what;
        for (const CSchedCell* cell = expanded.GetFirst(); cell != nullptr; cell = cell->m_next)
            EXPECT_EQ(cell->GetJoinedPeriods() + cell->GetJoinedDays(), 0) << c.what;
    }
}

TEST_F(SchedRelatedCells, ExpandingStopsWhereThePeriodsOrTheDaysEnd)
{
    // The activity lasts one period on one day, yet the cells below expand by their own joined
    // counts, not by its length and span.
    LastingPeriods(a1, 0, 1);
    // The last period of the last day shown: neither the two joined periods nor the joined day
    // exist, so only the cell itself is left.
    CSchedCell last = At(a1, d3, 4);
    last.SetJoinedPeriods(2);
    last.SetJoinedDays(1);
    // At 490 no period starts, so there is none to count the joined one from.
    CSchedCell offPeriods = Cell(&a1, d1, 490, 525);
    offPeriods.SetJoinedPeriods(1);
    last.m_next = &offPeriods;
    EXPECT_EQ(ChainText(related.ExpandCells(&last, nullptr)), "A1 D3 630-675; A1 D1 490-525");
    // offPeriods is declared later and destroyed first; unlinked, last does not keep a pointer to
    // a cell that is gone.
    last.m_next = nullptr;

    // The joined day is the next one that has the period: from D1 the count of 1 leads past D2 to
    // D3, with both periods there.
    document.m_daysWithoutPeriod = {d2.m_pObj};
    CSchedCell first = At(a1, d1, 3);
    first.SetJoinedPeriods(1);
    first.SetJoinedDays(1);
    EXPECT_EQ(ChainText(related.ExpandCells(&first, nullptr)),
              "A1 D1 580-625; A1 D1 630-675; A1 D3 580-625; A1 D3 630-675")
        << "a day without the period is passed over";
}

TEST_F(SchedRelatedCells, ResolvingReplacesCellsOfActivitiesInMinutesByTheirFiledCells)
{
    a2.m_inMinutes = true;
    // The cell asked for lies inside this one, 510-520 in 500-560, and has its text. That is
    // enough for a match; equal times are not needed, but another text at the same time finds
    // nothing.
    CSchedCell filed = Cell(&a2, d1, 500, 560);
    filed.SetText(L"filed");
    File(filed);
    CSchedCell asked = Cell(&a2, d1, 510, 520);
    asked.SetText(L"filed");
    // The filed cell is not given this object, so the result can only have it from the cell asked
    // for.
    asked.m_blockedFor = t1.m_selfRef;
    CSchedCell other = Cell(&a2, d1, 510, 520);
    other.SetText(L"another");
    CSchedCell hidden = Cell(&a2, d2, 600, 660);
    hidden.m_flags = CSchedCell::kDisplayCopy;
    const CSchedCell blocked = Blocked(t2, d1, 480, 540);
    CObjActivity temporary{CDataObj()};
    const CSchedCell ofTemporary = Cell(&temporary, d1, 480, 525);
    // No cell of A1 is filed, so a lesson in periods comes back without having to be found in its
    // schedule.
    const CSchedCell inPeriods = At(a1, d2, 1);

    const struct {
        const char* what;
        const CSchedCell* cell;
        const char* resolved;
    } cases[] = {
        {"the equal filed cell", &asked, "A2 D1 500-560"},
        {"no equal filed cell", &other, ""},
        {"a display copy stays", &hidden, "A2 D2 600-660*"},
        {"a blocked cell goes", &blocked, ""},
        {"a temporary activity goes", &ofTemporary, ""},
        {"periods stay as they are", &inPeriods, "A1 D2 480-525"},
    };
    for (const auto& c : cases) {
        const CSchedCell cell(*c.cell);
        const CSchedCellPtr resolved = related.ResolveCells(&cell, false);
        EXPECT_EQ(ChainText(resolved), c.resolved) << c.what;
        // Cases that resolve to nothing have no first cell to look at.
        if (!resolved.IsEmpty()) {
            EXPECT_EQ(resolved.GetFirst()->m_blockedFor, c.cell->m_blockedFor) << c.what;
        }
    }
}

TEST_F(SchedRelatedCells, ParallelCellsAreTheOtherActivitiesOfASetTakingPlaceTogether)
{
    // The same cells are laid out for both types of set, so the type alone decides between two
    // cells found and none. The names differ for each type because both sets stay in the school.
    for (const int setType : {CObjSet::SET_SIMULTANEOUS, CObjSet::SET_CONSECUTIVE}) {
        CObjSet& set = school.AddSet(setType == CObjSet::SET_SIMULTANEOUS ? L"Together" : L"InTurn");
        set.m_setType = setType;
        CObjActivity& mine = school.AddActivity(setType == CObjSet::SET_SIMULTANEOUS ? L"M1" : L"N1", &set);
        CObjActivity& other = school.AddActivity(setType == CObjSet::SET_SIMULTANEOUS ? L"M2" : L"N2", &set);
        CObjActivity& third = school.AddActivity(setType == CObjSet::SET_SIMULTANEOUS ? L"M3" : L"N3", &set);
        File(Cell(&mine, d1, 480, 525));
        File(Cell(&third, d1, 600, 645));
        // M2 takes place at 480 with M1, at 600 with M3, and at 700 with A1 only. A1 is in no set,
        // so the cell at 700 is not a parallel one.
        for (const int start : {480, 600, 700})
            File(Cell(&other, d1, start, start + 45));
        std::vector<CSchedCell> asked{Cell(&mine, d1, 480, 525), Cell(&third, d1, 600, 645), Cell(&a1, d1, 700, 745)};
        // The temporary chain lives until the end of this statement, long enough for the call.
        const CSchedCellPtr parallel = related.GetParallelCells(Chain(asked).GetFirst(), false, false, true);
        if (setType == CObjSet::SET_SIMULTANEOUS) {
            EXPECT_EQ(ChainText(parallel), "M2 D1 480-525; M2 D1 600-645")
                << "at the times of the set's cells, the chain's own activities left out";
            EXPECT_TRUE(parallel.HasAllFlags(CSchedCell::kQueryMark));
        } else {
            EXPECT_TRUE(parallel.IsEmpty()) << "a set whose activities follow each other";
        }
    }
}

TEST_F(SchedRelatedCells, SequenceCellsAreTheNeighbouringActivitiesOfASetFollowingEachOther)
{
    CObjSet& set = school.AddSet(L"InTurn");
    set.m_setType = CObjSet::SET_CONSECUTIVE;
    std::vector<CObjActivity*> steps;
    for (const wchar_t* id : {L"N1", L"N2", L"N3", L"N4", L"N5"})
        steps.push_back(&school.AddActivity(id, &set));
    // The activities collection's tree shows them under their set.
    CDataTree& tree = school.Collection(kKindActivity).m_tree;
    // Each item goes in last, so the tree lists N1 to N5 in the order of steps.
    CDataTreeNode* setNode = tree.InsertObjectItem(&set, nullptr, TVI_LAST, false);
    for (CObjActivity* step : steps)
        tree.InsertObjectItem(step, setNode, TVI_LAST, false);
    // Before N3: N2 twice, the later one kept, then N1 before it. After N3: N4 twice, the earlier one
    // kept; N5 has none on the day.
    File(Cell(steps[0], d1, 400, 440));
    // The search goes outwards from N3 at 480-525, each step starting from the cell found before.
    // If this cell were taken for N2 instead of 450-470, N1 at 400-440 would no longer lie before
    // it.
    File(Cell(steps[1], d1, 300, 320));
    File(Cell(steps[1], d1, 450, 470));
    // Filed ahead of the earlier cell of N4, so that the choice of 540-600 rests on the time and
    // not on the order of filing.
    File(Cell(steps[3], d1, 800, 840));
    File(Cell(steps[3], d1, 540, 600));
    File(Cell(steps[4], d2, 600, 640));
    const CSchedCell asked = Cell(steps[2], d1, 480, 525);
    const CSchedCellPtr sequence = related.GetSequenceCells(&asked, false);
    // The result runs in order of time and leaves out N3, the activity asked about.
    EXPECT_EQ(ChainText(sequence), "N1 D1 400-440; N2 D1 450-470; N4 D1 540-600");
    EXPECT_TRUE(sequence.HasAllFlags(CSchedCell::kQueryMark));

    const CSchedCell unset = Cell(&a1, d1, 480, 525);
    EXPECT_TRUE(related.GetSequenceCells(&unset, false).IsEmpty()) << "an activity without a set";
}

TEST_F(SchedRelatedCells, CollectorsGatherWhatTheCellsOfTheFilterInvolve)
{
    // The references come before AddCell, which files a lesson with the objects its activity has
    // at that moment. The collectors start from T1, so both activities need it.
    a1.ApplyRefs(kKindTeacher, test::List({&t1}));
    a1.ApplyRefs(kKindRoom, test::List({&r1}));
    a2.ApplyRefs(kKindTeacher, test::List({&t1}));
    a2.ApplyRefs(kKindGroup, test::List({&g1}));
    schedules.AddCell(Cell(&a1, d1, 480, 525));
    schedules.AddCell(Cell(&a2, d1, 800, 845));
    // On another day than the filter's: if the day were ignored, A2 would turn up in the first
    // case too.
    schedules.AddCell(Cell(&a2, d2, 480, 525));
    // Lies within both filters but belongs to no activity, so it adds none to the lists.
    schedules.SetBlocked(true, t1.m_selfRef, CSchedTime(d1, 600, 650), L"", -1, false);

    const struct {
        const char* what;
        int start;
        int end;
        const char* objects;
        const char* activities;
    } cases[] = {
        {"the filter's time", 0, 700, "A1 T1 R1", "A1"},
        {"the whole day", -1, -1, "A1 T1 R1 A2 G1", "A1 A2"},
    };
    for (const auto& c : cases) {
        const CSchedFilter filter(CDataObjs(d1), c.start, c.end);
        CDataObjs objects;
        related.CollectCellObjects(test::List({&t1}), filter, objects);
        EXPECT_EQ(test::Ids(objects), c.objects) << c.what;
        CDataObjs activities;
        CDataObjsMap<CDataObjs> teachersOf;
        related.CollectCellActivities(t1.m_selfRef, filter, activities, &teachersOf);
        EXPECT_EQ(test::Ids(activities), c.activities) << c.what;
        // Stops the test here if there is no entry, because the next check dereferences it.
        ASSERT_NE(teachersOf.Lookup(a1.m_selfRef), nullptr) << c.what;
        EXPECT_EQ(test::Ids(*teachersOf.Lookup(a1.m_selfRef)), "T1") << c.what;
    }
}

}  // namespace
