/*
 * Exercises the arithmetic that moves cells across a timetable: how long a chain is, how many
 * shown days separate two times, and where a cell lands when taken from an origin to a
 * destination. Layout results are reduced to tuples of day index, start and end, so expectations
 * read as plain numbers. Those numbers rest on lessons at 480-525, 530-575, 590-635 and 640-685,
 * in minutes from midnight. Whether a length may run over into the next day depends on a flag of
 * the lesson set, so tests that rely on it set it before laying out.
 */
#include "document/VantorDoc.h"

#include "model/SchedDay.h"
#include "model/SchedTimes.h"
#include "model/collections/ObjsPlannedDays.h"
#include "schedule/cells/SchedCellLength.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedLessons.h"
#include "tests/document/TestDocTimetable.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace test {
namespace {

using LayoutRanges = std::vector<std::tuple<int, int, int>>;

class DocLayoutTest : public DocTimetableTest {
protected:
    // Returns the ranges even when LayOutCell reports failure, because a failed layout can still
    // leave usable pieces; a test that cares about the verdict passes laidOut. The origin is the
    // reference the cell's offset is measured from, and the destination is where that reference
    // goes.
    LayoutRanges LayOut(const CSchedCell& cell, const CSchedTime& origin, const CSchedTime& destination,
                        bool* laidOut = nullptr, bool split = false)
    {
        CSchedTimes out;
        const bool result = m_document->LayOutCell(cell, &browse, origin, destination, out, false, split);
        if (laidOut != nullptr)
            *laidOut = result;
        return Ranges(out);
    }
    // The flag sits on the set that owns the lesson array, not on the array or a day, so it holds
    // for whatever is laid out with that set until it is changed again.
    void ContinueNextDay(bool continues) { lessons->m_pOwnerLessons->m_continuesNextDay = continues; }
    int DayIndex(const CDataObj& day) const
    {
        for (std::size_t i = 0; i < days.size(); ++i) {
            if (day.m_pObj == days[i])
                return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(DocLayoutTest, ChainLengthsInPeriodsMinutesAndDays)
{
    CObjActivity& periods = AddLesson(L"A", false, 0);
    CObjActivity& minutes = AddLesson(L"M", true, 50);
    CSchedCell twoPeriods = Cell(periods, At(0, 480, 575));
    CSchedCell joinedPeriods = Cell(periods, At(0, 480, 525));
    joinedPeriods.SetJoinedPeriods(2);
    CSchedCell joinedDays = Cell(periods, At(0, 480, 525));
    joinedDays.SetJoinedDays(2);
    // Joined periods and joined days come on top of the cell's own one, so 2 joined periods give 3
    // lessons and 2 joined days give a count of 3. The minutes stay those of the single cell, 45.
    // For the cell over two periods the 5 minute gap is included: 575 - 480 = 95.
    const struct ChainLengthCase {
        const char* what;
        const CSchedCell* cell;
        bool byMinutes;
        int minutes;
        int lessons;
        int count;
    } cases[] = {
        {"two periods with the gap between", &twoPeriods, false, 95, 2, 0},
        {"two further periods", &joinedPeriods, false, 45, 3, 0},
        {"two further days", &joinedDays, false, 45, 1, 3},
        {"an activity in minutes without a time", nullptr, true, 50, 0, 0},
    };
    CSchedCell untimed(minutes.m_selfRef);
    for (const ChainLengthCase& c : cases) {
        const CSchedCellPtr chain(c.cell != nullptr ? *c.cell : untimed, false);
        const CSchedCellLength length = m_document->GetChainLength(chain, days[0]->m_selfRef);
        EXPECT_EQ(length.byMinutes, c.byMinutes) << c.what;
        EXPECT_EQ(length.minutes, c.minutes) << c.what;
        EXPECT_EQ(length.lessons, c.lessons) << c.what;
        EXPECT_EQ(length.count, c.count) << c.what;
        EXPECT_EQ(length.flag, c.count > 0) << c.what;
    }

    // Minutes and lessons are gathered differently over a chain. The minutes run from the first
    // start to the last end, 635 - 480 = 155, while the lessons are the largest number in one
    // cell, 2, and not the sum 3.
    CSchedCellPtr chain(twoPeriods, false);
    chain.AddCell(Cell(periods, At(0, 590, 635)));
    const CSchedCellLength both = m_document->GetChainLength(chain, days[0]->m_selfRef);
    EXPECT_EQ(both.minutes, 155) << "the whole range of the chain";
    EXPECT_EQ(both.lessons, 2) << "the longest cell";
}

TEST_F(DocLayoutTest, DayStepsThroughTheShownDays)
{
    const CObjActivity& activity = AddLesson(L"A", false, 0);
    const CSchedCell cell = Cell(activity, At(0, 480, 525));
    // Five days are shown, so one step back from index 0 wraps to 4. A period name that no day has
    // does not stop the move; it just leaves no lesson array to report.
    const struct DayStepCase {
        const char* what;
        int from;
        int steps;
        const wchar_t* name;
        bool wrap;
        int to;  // -1: no day
    } cases[] = {
        {"two on", 0, 2, L"", false, 2},
        {"back round to the last", 0, -1, L"", true, 4},
        {"back past the first", 0, -1, L"", false, -1},
        {"by a period every day has", 1, 2, L"P2", false, 3},
        {"by a period no day has", 1, 2, L"Nope", false, 3},
        {"by a period no day has, past the last", 3, 2, L"Nope", false, -1},
    };
    for (const DayStepCase& c : cases) {
        CDataObj day = days[static_cast<std::size_t>(c.from)]->m_selfRef;
        const CSchedLessonArray* found = nullptr;
        const bool moved = m_document->FindAdjacentDayLesson(cell, &browse, day, c.steps, c.name, c.wrap, &found);
        EXPECT_EQ(moved, c.to >= 0) << c.what;
        // A step that fails must leave the day it was given untouched, so callers can go on using
        // it.
        EXPECT_EQ(DayIndex(day), moved ? c.to : c.from) << c.what;
        EXPECT_EQ(found != nullptr, moved && CString(c.name) == L"P2") << c.what;
    }

    int steps = 0;
    // The count is signed, the first time's day minus the second's: 3 - 1 = 2 here, and -2 with
    // the two swapped.
    EXPECT_TRUE(m_document->CountDaySteps(cell, browse, At(3, 480, 525), At(1, 480, 525), steps, CString()));
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(m_document->CountDaySteps(cell, browse, At(1, 480, 525), At(3, 480, 525), steps, L"P2"));
    EXPECT_EQ(steps, -2);
    EXPECT_FALSE(m_document->CountDaySteps(cell, browse, At(1, 0, 1), CSchedTime(teacher->m_selfRef, 0, 1), steps,
                                           CString()))
        << "a day that is not shown";
    days[2]->m_sameDayAs.Add(days[1]->m_selfRef);
    m_document->RebuildCalendar();
    EXPECT_FALSE(m_document->CountDaySteps(cell, browse, At(2, 480, 525), At(1, 480, 525), steps, CString()))
        << "days that share their timetable";
}

TEST_F(DocLayoutTest, StepsOverDatedDaysPassOverBlockedDatesWhenTheCalendarSaysSo)
{
    const CSchedCell cell;
    CSchedBrowse dated;
    for (int date = 3; date <= 7; ++date) {
        const CSchedDay* day = m_document->GetDateSchedule(COleDateTime(2025, 3, date, 0, 0, 0), false, true);
        dated.m_filter.m_days.Add(day->m_day);
    }
    AddHoliday(COleDateTime(2025, 3, 5, 0, 0, 0), COleDateTime(2025, 3, 5, 0, 0, 0));

    // The blocked date has index 2 among the five. Three steps from index 0 reach 3 when it counts
    // as a step and 4 when it is passed over. CountDaySteps has to follow the same setting, or the
    // way back from 4 would come out as 4 instead of 3.
    for (const bool skip : {false, true}) {
        Calendar().m_skipHolidaysInSteps = skip;
        CDataObj day = dated.m_filter.m_days.GetAt(0);
        ASSERT_TRUE(m_document->FindAdjacentDayLesson(cell, &dated, day, 3, CString(), true, nullptr)) << skip;
        EXPECT_EQ(dated.m_filter.m_days.Find(day), skip ? 4 : 3) << skip;
        int steps = 0;
        EXPECT_TRUE(m_document->CountDaySteps(cell, dated, CSchedTime(day, 480, 525),
                                              CSchedTime(dated.m_filter.m_days.GetAt(0), 480, 525), steps, CString()));
        EXPECT_EQ(steps, 3) << "counted back as stepped, " << skip;
        // A dated day never wraps round.
        day = dated.m_filter.m_days.GetAt(0);
        EXPECT_FALSE(m_document->FindAdjacentDayLesson(cell, &dated, day, -1, CString(), true, nullptr)) << skip;
    }
}

TEST_F(DocLayoutTest, CellsKeepTheirOffsetFromTheReferenceOfTheirChain)
{
    const CObjActivity& inMinutes = AddLesson(L"M", true, 45);
    const CObjActivity& inPeriods = AddLesson(L"A", false, 0);
    // The offset is kept in the unit of the activity. In minutes, 510 - 480 = 30 puts the cell at
    // 600 + 30 = 630. In periods, the cell lies two lessons after its reference, so from the first
    // lesson it goes to the third, at 590. Across days, the one day offset leads from day 2 to day
    // 3, and the period there is the destination's.
    const struct OffsetCase {
        const char* what;
        CSchedCell cell;
        CSchedTime origin;
        CSchedTime destination;
        LayoutRanges ranges;
    } cases[] = {
        {"30 minutes after the reference", Cell(inMinutes, At(0, 510, 555)), At(0, 480, 525), At(1, 600, 645),
         {{1, 630, 675}}},
        {"two periods after it over the break", Cell(inPeriods, At(0, 640, 685)), At(0, 530, 575), At(1, 480, 525),
         {{1, 590, 635}}},
        {"a day after it on the period of the same name", Cell(inPeriods, At(1, 480, 525)), At(0, 480, 525),
         At(2, 530, 575), {{3, 530, 575}}},
    };
    for (const OffsetCase& c : cases) {
        bool laidOut = false;
        EXPECT_EQ(LayOut(c.cell, c.origin, c.destination, &laidOut), c.ranges) << c.what;
        EXPECT_TRUE(laidOut) << c.what;
    }
    const CSchedCellLength offset = m_document->GetCellOffset(cases[1].cell, cases[1].origin, &browse);
    EXPECT_EQ(offset.lessons, 2);
    EXPECT_FALSE(offset.byMinutes);
    // The distance in minutes is filled in for an activity in periods as well, from start to
    // start: 640 - 530.
    EXPECT_EQ(offset.minutes, 110);
}

TEST_F(DocLayoutTest, LengthsInMinutesAtTheEndOfADay)
{
    const CObjActivity& long90 = AddLesson(L"L", true, 90);
    const CSchedCell cell = Cell(long90, At(0, 480, 570));
    // The day runs from 480 to 685. A start at 655 leaves 30 of the 90 minutes, so 60 go on from
    // 480 the next day; without a continuing day the start moves back to 685 - 90 = 595. A start
    // at 700 is 15 past the end, which gives 480 + 15 = 495 on the next day and a failed result.
    const struct DayEndCase {
        const char* what;
        bool continues;
        int start;
        LayoutRanges ranges;
        bool laidOut = true;
    } cases[] = {
        {"carried on from the next day's start", true, 655, {{1, 655, 685}, {2, 480, 540}}},
        {"shifted back to end with the day", false, 655, {{1, 595, 685}}},
        {"shifted on to start with the day", true, 450, {{1, 480, 570}}},
        // Nothing of it fits the first day: the next day takes all of it, as far past its start.
        {"started past the day's end", true, 700, {{2, 495, 585}}, false},
    };
    for (const DayEndCase& c : cases) {
        ContinueNextDay(c.continues);
        // Seeded with the opposite of what is expected, so that a value left unwritten cannot
        // pass.
        bool laidOut = !c.laidOut;
        EXPECT_EQ(LayOut(cell, At(0, 480, 570), At(1, c.start, c.start + 45), &laidOut), c.ranges) << c.what;
        EXPECT_EQ(laidOut, c.laidOut) << c.what;
    }

    // Without a time, a length in minutes or periods of its own: an hour.
    const CObjActivity& bare = AddActivity(L"X", {});
    bool laidOut = false;
    EXPECT_EQ(LayOut(CSchedCell(bare.m_selfRef), At(0, 480, 525), At(1, 600, 645), &laidOut),
              (LayoutRanges{{1, 600, 660}}));
    EXPECT_TRUE(laidOut);
    EXPECT_EQ(LayOut(CSchedCell(), At(0, 480, 525), At(1, 600, 645), &laidOut), LayoutRanges{})
        << "a cell of nothing has no length";
    EXPECT_FALSE(laidOut);
}

TEST_F(DocLayoutTest, PeriodsPastTheLastOneCarryOnOnlyIntoAContinuingDay)
{
    // A length in periods is stored as one less than the number of periods, so 2 means three: the
    // last lesson of day 1 and the first two of day 2.
    const CObjActivity& three = AddLesson(L"A", false, 2);
    const CSchedCell cell(three.m_selfRef);
    ContinueNextDay(true);
    bool laidOut = false;
    EXPECT_EQ(LayOut(cell, At(1, 640, 685), At(1, 640, 685), &laidOut),
              (LayoutRanges{{1, 640, 685}, {2, 480, 525}, {2, 530, 575}}));
    EXPECT_TRUE(laidOut);
    ContinueNextDay(false);
    LayOut(cell, At(1, 640, 685), At(1, 640, 685), &laidOut);
    EXPECT_FALSE(laidOut);
}

// Splitting cuts the range at the lesson borders, and the gap between two lessons becomes a piece
// of its own: 480-525, 525-530 and 530-575.
TEST_F(DocLayoutTest, ASplitCellIsLaidOutPieceByPiece)
{
    const CObjActivity& activity = AddLesson(L"A", false, 1);
    const CSchedCell cell = Cell(activity, At(0, 480, 575));
    bool laidOut = false;
    EXPECT_EQ(LayOut(cell, At(0, 480, 525), At(1, 480, 525), &laidOut, true),
              (LayoutRanges{{1, 480, 525}, {1, 525, 530}, {1, 530, 575}}));
    EXPECT_TRUE(laidOut);
    // Dropped on the last period, the second period's piece finds none after it.
    const LayoutRanges ranges = LayOut(cell, At(0, 480, 525), At(1, 640, 685), &laidOut, true);
    EXPECT_FALSE(laidOut);
    EXPECT_FALSE(ranges.empty()) << "the other pieces are laid out all the same";
}

}  // namespace
}  // namespace test
