/*
 * Checks how a lesson array answers questions about time ranges, and how it sorts and trims
 * lessons that stand for period records. One fixture fills arrays from plain rows; the other puts
 * periods into a school's collection and appends lessons that point at them. Times are minutes
 * after midnight, and -1 marks an unset time or an open bound. Many lookups go by position, so the
 * order in which rows are added decides the expected indices.
 */
#include "foundation/data/DataObj.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjLesson.h"
#include "model/Objs.h"
#include "model/SchedTime.h"
#include "schedule/cells/SchedLessonArray.h"
#include "tests/model/TestSchedDays.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <vector>

namespace {

struct LessonRow {
    const wchar_t* name;
    int start;
    int end;
    bool isBreak = false;
};

// Appends the rows in the order given and neither sorts nor clears, so the index of a row in the
// list is its index in an array that was empty before.
void FillLessons(CSchedLessonArray& lessons, std::initializer_list<LessonRow> rows)
{
    for (const LessonRow& row : rows) {
        CSchedLesson lesson;
        lesson.m_strName = row.name;
        lesson.m_start = row.start;
        lesson.m_end = row.end;
        lesson.m_isBreak = row.isBreak;
        lessons.AddLesson(lesson);
    }
}

// 8:00-8:45, 8:50-9:35, 9:40-10:25.
class SchedLessonRows : public testing::Test, protected test::TestSchedDays {
protected:
    SchedLessonRows() { FillLessons(morning, {{L"1", 480, 525}, {L"2", 530, 575}, {L"3", 580, 625}}); }

    CSchedLessonArray morning;
};

// A range may touch lessons without finding them: 525-530 lies exactly between the first two.
// Nothing found is reported as first 0 and last -1, so a loop from first to last runs zero times.
// The covered flag wants both ends on lesson bounds and puts up with gaps: 480-575 passes over
// 525-530 and is covered, while 500-600 starts and ends inside lessons and is not.
TEST_F(SchedLessonRows, FindTheLessonsThatARangeOverlaps)
{
    const struct {
        const char* what;
        int start;
        int end;
        bool found;
        int first;
        int last;
        int count;
        bool covered;
    } cases[] = {
        {"two whole lessons", 480, 575, true, 0, 1, 1, true},
        {"the gap between two", 526, 529, false, 0, -1, 0, false},
        {"parts of three", 500, 600, true, 0, 2, 2, false},
        {"the last lesson, running on", 600, 700, true, 2, 2, 1, false},
        {"from the first start", -1, 550, true, 0, 1, 1, false},
        {"to the last end", 535, -1, true, 1, 2, 1, false},
        {"the whole day", -1, -1, true, 0, 2, 2, true},
        {"after every lesson", 700, 760, false, 0, -1, 0, false},
        {"a range that only touches", 525, 530, false, 0, -1, 0, false},
    };
    for (const auto& c : cases) {
        // The results start with values that no case expects, so an output left unwritten fails.
        int first = 9;
        int last = 9;
        bool covered = !c.covered;
        int count = -1;
        EXPECT_EQ(morning.FindLessons(CSchedTime(d1, c.start, c.end), first, last, &covered, &count), c.found) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(covered, c.covered) << c.what;
    }

    int first = 9;
    int last = 9;
    EXPECT_FALSE(CSchedLessonArray().FindLessons(CSchedTime(d1, 480, 575), first, last));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, -1);
}

TEST_F(SchedLessonRows, BoundsSpansAndTimesOfLessons)
{
    // Index -1 asks for the bounds of the whole array and passes over unset times: the starts -1,
    // 500 and 570 give 500, the ends -1, 560 and -1 give 560. The index of a lesson returns its
    // stored time even when that is -1.
    CSchedLessonArray open;
    FillLessons(open, {{L"a", -1, -1}, {L"b", 500, 560}, {L"c", 570, -1}});
    EXPECT_EQ(open.GetStart(-1), 500);
    EXPECT_EQ(open.GetEnd(-1), 560);
    EXPECT_EQ(open.GetStart(0), -1);
    EXPECT_EQ(open.GetStart(7), 500) << "outside the array";
    EXPECT_EQ(CSchedLessonArray().GetStart(-1), -1);
    EXPECT_EQ(CSchedLessonArray().GetEnd(-1), -1);

    EXPECT_EQ(morning.GetSpan(d1), CSchedTime(d1, 480, 625));
    EXPECT_EQ(morning.GetLessonTime(d2, 1), CSchedTime(d2, 530, 575));
    EXPECT_FALSE(morning.GetLessonTime(d2, 3).IsValid());
    EXPECT_FALSE(morning.GetLessonTime(d2, -1).IsValid());
}

TEST_F(SchedLessonRows, TheDistanceOfRangesEndingInLessonsOfOneNameIsNone)
{
    // Lesson 1 is at index 0 in morning and at index 1 here, with another end and on another day,
    // yet the equal names make the distance 0.
    CSchedLessonArray other;
    FillLessons(other, {{L"0", 420, 470}, {L"1", 480, 540}, {L"2", 550, 610}});
    for (const bool counted : {false, true}) {
        CSchedLessonDistance request{.first = CSchedTime(d1, 480, 481), .second = CSchedTime(d2, 500, 501), .secondLessons = &other,
                                     .countLessons = counted};
        request.distance = 7;
        ASSERT_TRUE(morning.GetDistance(request)) << counted;
        EXPECT_EQ(request.distance, 0) << counted;
        EXPECT_EQ(request.name, L"1") << counted;
    }
}

TEST_F(SchedLessonRows, DistancesInLessonsWithAndWithoutBreaks)
{
    // 480 falls in index 0 and 590 in index 3. By index the distance is 3 whichever range comes
    // first. Counted, the break drops out, which leaves 2, and the sign tells the direction: -2
    // when the first range is the earlier one, 2 when it is the later.
    CSchedLessonArray day;
    FillLessons(day, {{L"1", 480, 525}, {L"break", 525, 540, true}, {L"2", 540, 585}, {L"3", 590, 635}});
    const struct {
        const char* what;
        int firstStart;
        int secondStart;
        bool counted;
        int distance;
    } cases[] = {
        {"back over a break, by index", 480, 590, false, 3},
        {"back over a break, counted", 480, 590, true, -2},
        {"on over a break, by index", 590, 480, false, 3},
        {"on over a break, counted", 590, 480, true, 2},
    };
    for (const auto& c : cases) {
        CSchedLessonDistance request{.first = CSchedTime(d1, c.firstStart, c.firstStart + 1),
                                     .second = CSchedTime(d1, c.secondStart, c.secondStart + 1),
                                     .secondLessons = &day,
                                     .countLessons = c.counted};
        ASSERT_TRUE(day.GetDistance(request)) << c.what;
        EXPECT_EQ(request.distance, c.distance) << c.what;
    }

    CSchedLessonDistance invalid{.first = CSchedTime(d1, 480, 480), .second = CSchedTime(d1, 480, 481), .secondLessons = &day};
    EXPECT_FALSE(day.GetDistance(invalid));
    CSchedLessonDistance noArray{.first = CSchedTime(d1, 480, 481), .second = CSchedTime(d1, 480, 481)};
    EXPECT_FALSE(day.GetDistance(noArray));
}

TEST_F(SchedLessonRows, CountAndStepOverBreaks)
{
    CSchedLessonArray day;
    FillLessons(day, {{L"1", 480, 525}, {L"b1", 525, 540, true}, {L"2", 540, 585},
                                             {L"b2", 585, 600, true}, {L"3", 600, 645}});
    // The results fit a count from the first index up to, but not including, the last: from 0 to 4
    // the lessons 1 and 2 count and both breaks drop out; from 1 to 3 the starting break b1 and
    // lesson 2 count.
    EXPECT_EQ(day.CountLessons(0, 4), 2);
    EXPECT_EQ(day.CountLessons(4, 0), 2);
    EXPECT_EQ(day.CountLessons(1, 3), 2) << "a first break counts";
    EXPECT_EQ(day.CountLessons(2, 2), 0);

    // Steps land on lessons that are no breaks, so two steps on from index 0 reach 4. A step that
    // cannot be made still moves the index to the outermost lesson, 0 or 4, and returns false;
    // with pastEnd the index becomes 5, the array's size. Zero steps leave even a break's index
    // alone.
    const struct {
        const char* what;
        int from;
        int steps;
        bool pastEnd;
        bool made;
        int to;
    } cases[] = {
        {"on over a break", 0, 1, false, true, 2},
        {"on over two breaks", 0, 2, false, true, 4},
        {"back over a break", 4, -1, false, true, 2},
        {"not before the first", 2, -2, false, false, 0},
        {"not past the last", 2, 2, false, false, 4},
        {"past the last when asked", 2, 2, true, true, 5},
        {"no step", 3, 0, false, true, 3},
    };
    for (const auto& c : cases) {
        int index = c.from;
        EXPECT_EQ(day.StepIndex(index, c.steps, c.pastEnd), c.made) << c.what;
        EXPECT_EQ(index, c.to) << c.what;
    }
}

TEST_F(SchedLessonRows, SplitARangeIntoItsLessons)
{
    // Starts as true because the first call must clear it: when gap pieces are not asked for, the
    // flag becomes false although 500-560 runs across the gap 525-530.
    bool hadGap = true;
    EXPECT_EQ(test::Ranges(morning.SplitTime(CSchedTime(d1, 500, 560), false, &hadGap)),
              (std::vector<CSchedTime>{CSchedTime(d1, 500, 525), CSchedTime(d1, 530, 560)}));
    EXPECT_FALSE(hadGap);

    // With gaps asked for, the time before the first lesson, between lessons and after the last
    // comes back as pieces of its own, so the seven pieces join up to 470-640 without a hole.
    EXPECT_EQ(test::Ranges(morning.SplitTime(CSchedTime(d1, 470, 640), true, &hadGap)),
              (std::vector<CSchedTime>{CSchedTime(d1, 470, 480), CSchedTime(d1, 480, 525), CSchedTime(d1, 525, 530),
                                       CSchedTime(d1, 530, 575), CSchedTime(d1, 575, 580), CSchedTime(d1, 580, 625),
                                       CSchedTime(d1, 625, 640)}));
    EXPECT_TRUE(hadGap);

    EXPECT_EQ(test::Ranges(morning.SplitTime(CSchedTime(d1, 490, 500), true, &hadGap)),
              (std::vector<CSchedTime>{CSchedTime(d1, 490, 500)}));
    EXPECT_FALSE(hadGap);
}

TEST_F(SchedLessonRows, BreaksNamesAndLengths)
{
    CSchedLessonArray day;
    FillLessons(day, {{L"1", 480, 525}, {L"b", 525, 540, true}, {L"2", 540, 600}});
    EXPECT_TRUE(day.HasBreak());
    EXPECT_TRUE(day.HasNonBreak());
    EXPECT_FALSE(morning.HasBreak());
    CSchedLessonArray breaks;
    FillLessons(breaks, {{L"b", 525, 540, true}});
    EXPECT_FALSE(breaks.HasNonBreak());
    EXPECT_TRUE(day.IsBreak(1));
    EXPECT_FALSE(day.IsBreak(3));
    // The mean is 52.5 and the integer result drops the half. An empty array gives 0 and must not
    // divide by its count.
    EXPECT_EQ(day.GetAverageLength(), 52) << "(45 + 60) / 2, breaks left out";
    EXPECT_EQ(CSchedLessonArray().GetAverageLength(), 0);
    ASSERT_NE(day.FindByName(L"2"), nullptr);
    EXPECT_EQ(day.FindByName(L"2")->m_start, 540);
    EXPECT_EQ(day.FindByName(L"4"), nullptr);

    // Assignment has to point the copied lessons at their new array; an owner carried over from
    // day would tie them to the other array's lifetime.
    CSchedLessonArray copy;
    copy.m_filter = CSchedFilter();
    copy = day;
    ASSERT_EQ(copy.GetSize(), 3);
    EXPECT_EQ(copy[2].m_pOwner, &copy);
    EXPECT_EQ(copy[2].m_end, 600);
}

// Periods in a collection that counts how often each of them is shown again in its tree.
class CountingPeriods final : public CObjs {
public:
    explicit CountingPeriods(CObjInstitution* school) : CObjs(school, kKindPeriod, L"L", L"l") {}

    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override
    {
        ++m_shown[node != nullptr ? node->GetItem().GetObject() : nullptr];
        CObjs::UpdateItem(tree, node);
    }

    std::map<const CObj*, int> m_shown;
};

class SchedLessonPeriods : public testing::Test, protected test::TestSchedDays {
protected:
    CObjLesson& Period(const wchar_t* id, int start, int end, int breakKind = CObjLesson::kNoBreak)
    {
        auto* period = new CObjLesson(CDataObj());
        period->m_strId = id;
        period->m_strName = id;
        period->m_order = ++m_order;
        // Entered and normalized times start out equal; trimming changes the normalized pair only,
        // so a later difference shows what it cut.
        period->m_start = period->m_normalizedStart = start;
        period->m_end = period->m_normalizedEnd = end;
        period->m_break = breakKind;
        periods.Add(period, true, nullptr, false);
        return *period;
    }
    void Append(CObjLesson& period)
    {
        // The period's break kind is not carried over to the lesson's own flag, and the lesson
        // gets the normalized times, not the entered ones.
        CSchedLesson lesson;
        lesson.m_period = period.m_selfRef;
        lesson.m_strName = period.m_strName;
        lesson.m_start = period.m_normalizedStart;
        lesson.m_end = period.m_normalizedEnd;
        lessons.AddLesson(lesson);
    }
    std::vector<CObj*> Order() const
    {
        std::vector<CObj*> order;
        for (INT_PTR i = 0; i < lessons.GetSize(); ++i)
            order.push_back(lessons[i].m_period.m_pObj);
        return order;
    }

    CountingPeriods& periods = school.AddCollection(std::make_unique<CountingPeriods>(&school));
    CSchedLessonArray lessons;

private:
    int m_order = 0;
};

TEST_F(SchedLessonPeriods, SortByStartThenByThePeriodsOrder)
{
    CObjLesson& late = Period(L"P1", 600, 645);
    CObjLesson& second = Period(L"P2", -1, -1);
    CObjLesson& early = Period(L"P3", 480, 525);
    CObjLesson& first = Period(L"P0", -1, -1);
    first.m_order = 0;
    // The periods' order numbers are 1, 2, 3 and 0 in the order appended, and the sorted result
    // follows them as 0, 1, 2, 3, although early starts at 480 and late at 600.
    for (CObjLesson* period : {&late, &second, &early, &first})
        Append(*period);
    lessons.Sort();
    EXPECT_EQ(Order(), (std::vector<CObj*>{&first, &late, &second, &early}))
        << "lessons without a start keep to their periods' order, and a start wins only between two";
    lessons.RemoveAll();
    for (CObjLesson* period : {&late, &early})
        Append(*period);
    lessons.Sort();
    EXPECT_EQ(Order(), (std::vector<CObj*>{&early, &late}));
}

TEST_F(SchedLessonPeriods, TrimmingCutsOverlapsAndShowsEachPeriodOnce)
{
    CObjLesson& p1 = Period(L"P1", 480, 530);
    CObjLesson& p2 = Period(L"P2", 520, 570);
    CObjLesson& p3 = Period(L"P3", 520, 525);
    for (CObjLesson* period : {&p1, &p2, &p3})
        Append(*period);
    periods.m_shown.clear();
    // P1 ends at 530 and is cut to 520, where P2 starts. P2 and P3 both start at 520, so cutting
    // P2 at P3's start leaves it no length: its lesson goes and its normalized times become 0. P3
    // keeps 520-525 but is shown again once as well.
    EXPECT_TRUE(lessons.TrimOverlaps());

    EXPECT_EQ(Order(), (std::vector<CObj*>{&p1, &p3})) << "the second left without length";
    EXPECT_EQ(lessons[0].m_end, 520);
    EXPECT_EQ(p1.m_normalizedEnd, 520);
    EXPECT_EQ(p1.m_end, 530) << "as entered";
    EXPECT_EQ(p2.m_normalizedStart, 0);
    EXPECT_EQ(p2.m_normalizedEnd, 0);
    EXPECT_EQ(periods.m_shown, (std::map<const CObj*, int>{{&p1, 1}, {&p2, 1}, {&p3, 1}}));
    EXPECT_EQ(lessons.GetChangedPeriods().GetCount(), 1) << "the removed period is no lesson any more";
    EXPECT_GE(lessons.GetChangedPeriods().Find(p1.m_selfRef), 0);

    EXPECT_FALSE(lessons.TrimOverlaps()) << "nothing overlaps now";
}

TEST_F(SchedLessonPeriods, PeriodsOfTheLessons)
{
    CObjLesson& p1 = Period(L"P1", 480, 525);
    CObjLesson& lunch = Period(L"P2", 525, 570, CObjLesson::kBreak);
    CObjLesson& rest = Period(L"P3", 570, 580, CObjLesson::kShortBreak);
    for (CObjLesson* period : {&p1, &lunch, &rest})
        Append(*period);
    EXPECT_TRUE(lessons.ContainsPeriod(CDataObj(&lunch, 1)));
    EXPECT_FALSE(lessons.ContainsPeriod(first.m_selfRef));
    EXPECT_TRUE(lessons.HasBreakPeriod());
    EXPECT_FALSE(lessons.HasBreak()) << "the lessons' own flags are not set";
    // Both -1 and an index beyond the array stand for the last lesson. A short break counts as a
    // break period, so lessons 1 and 2 pass.
    EXPECT_TRUE(lessons.AllBreakPeriods(1, -1));
    EXPECT_TRUE(lessons.AllBreakPeriods(1, 9));
    EXPECT_FALSE(lessons.AllBreakPeriods(0, 1));
    EXPECT_TRUE(lessons[2].IsBreakPeriod());
    EXPECT_FALSE(lessons[0].IsBreakPeriod());

    const CDataObjs tail = lessons.GetPeriods(1, -1);
    ASSERT_EQ(tail.GetCount(), 2);
    EXPECT_EQ(tail.GetPtrAt(0)->m_pObj, &lunch);
    EXPECT_EQ(lessons.GetPeriods(0, 0).GetCount(), 1);
    EXPECT_EQ(lessons.FormatNames(0, -1), L"P1, P2, P3");
    EXPECT_EQ(lessons.FormatNames(2, 2), L"P3");
}

}  // namespace
