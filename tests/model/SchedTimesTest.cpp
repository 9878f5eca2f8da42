/*
 * Checks the list of time ranges: comparison as a set, adding without duplicates, copying, and the
 * values drawn from all entries, namely a filter, the latest range, the total length and a text.
 * The list keeps its order and may hold duplicates or ranges that are not valid; each operation
 * deals with those itself.
 */
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "tests/model/TestSchedDays.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

CSchedTimes TimeListOf(std::initializer_list<CSchedTime> times)
{
    CSchedTimes list;
    for (const CSchedTime& time : times)
        list.AddTail(time);
    return list;
}

class SchedTimeLists : public testing::Test, protected test::TestSchedDays {
protected:
    const CSchedTime a{d1, 540, 600};
    const CSchedTime b{d1, 600, 660};
    const CSchedTime c{d2, 480, 540};
};

TEST_F(SchedTimeLists, CompareAsSets)
{
    EXPECT_EQ(TimeListOf({a, b}), TimeListOf({b, a, a}));
    EXPECT_EQ(TimeListOf({a}), TimeListOf({CSchedTime(CDataObj(&first, 1), 540, 600)}));
    EXPECT_EQ(CSchedTimes(), CSchedTimes());
    EXPECT_NE(TimeListOf({a}), TimeListOf({a, b}));
    EXPECT_NE(TimeListOf({a, b}), TimeListOf({a}));
    EXPECT_NE(TimeListOf({a}), CSchedTimes());
    EXPECT_TRUE(TimeListOf({a}).IsSubsetOf(TimeListOf({b, a})));
    EXPECT_FALSE(TimeListOf({a, c}).IsSubsetOf(TimeListOf({b, a})));
}

TEST_F(SchedTimeLists, AddOnlyWhatIsMissing)
{
    CSchedTimes list(a);
    list.AddUnique(b);
    list.AddUnique(a);
    // New ranges go to the end in the order they first appear. The second c is dropped, while one
    // minute more at the end is enough to make a range new.
    list.AddUnique(TimeListOf({c, b, c, CSchedTime(d1, 540, 601)}));
    EXPECT_EQ(test::Ranges(list), (std::vector<CSchedTime>{a, b, c, CSchedTime(d1, 540, 601)}));
}

TEST_F(SchedTimeLists, CopiesAreTheirOwn)
{
    const CSchedTimes original = TimeListOf({a, b});
    CSchedTimes copy(original);
    copy.AddTail(c);
    EXPECT_EQ(test::Ranges(original), (std::vector<CSchedTime>{a, b}));

    copy = original;
    EXPECT_EQ(test::Ranges(copy), (std::vector<CSchedTime>{a, b}));
    // Assigning through a second name makes this a self-assignment, which would lose the entries
    // if the list were emptied before it is copied.
    const CSchedTimes& itself = copy;
    copy = itself;
    EXPECT_EQ(test::Ranges(copy), (std::vector<CSchedTime>{a, b}));
    copy = c;
    EXPECT_EQ(test::Ranges(copy), (std::vector<CSchedTime>{c}));
}

TEST_F(SchedTimeLists, FilterOfTheirObjectsAndSpan)
{
    // Days are collected once each, in order of appearance. The span is one for all of them: 480
    // comes from the second day and 660 from the first.
    const CSchedFilter filter = TimeListOf({b, c, a}).GetFilter();
    ASSERT_EQ(filter.m_days.GetCount(), 2);
    EXPECT_TRUE(filter.m_days.GetPtrAt(0)->IsSame(d1));
    EXPECT_TRUE(filter.m_days.GetPtrAt(1)->IsSame(d2));
    EXPECT_EQ(filter.m_start, 480);
    EXPECT_EQ(filter.m_end, 660);

    const CSchedFilter none = CSchedTimes().GetFilter();
    EXPECT_TRUE(none.m_days.IsEmpty());
    EXPECT_EQ(none.m_start, -1);
    EXPECT_EQ(none.m_end, -1);

    // Each entry gives only one bound, and the end of 60 lies before the start, so it moves on by
    // 1440.
    const CSchedFilter halves = TimeListOf({CSchedTime(d1, 1380, -1), CSchedTime(d1, -1, 60)}).GetFilter();
    EXPECT_EQ(halves.m_start, 1380);
    EXPECT_EQ(halves.m_end, 1500) << "a span past midnight";
}

TEST_F(SchedTimeLists, LatestAndTotalLength)
{
    // Latest means the later day, then the later start: b wins over 540-900 because 600 is after
    // 540, whatever the ends.
    EXPECT_EQ(TimeListOf({b, c, a}).GetLatest(), c) << "on the later day";
    EXPECT_EQ(TimeListOf({a, b, CSchedTime(d1, 540, 900)}).GetLatest(), b);
    EXPECT_EQ(TimeListOf({CSchedTime(d2, -1, -1), a}).GetLatest(), a) << "a range that is not valid gives way";
    EXPECT_EQ(CSchedTimes().GetLatest(), CSchedTime());

    // 60 and 100 minutes count; the reversed range and the one without an object add nothing.
    const CSchedTimes mixed =
        TimeListOf({a, CSchedTime(d1, 600, 700), CSchedTime(d1, 700, 650), CSchedTime(CDataObj(), 0, 100)});
    EXPECT_EQ(mixed.GetTotalLength(), 160) << "of the valid ranges only";
    EXPECT_EQ(CSchedTimes().GetTotalLength(), 0);
}

TEST_F(SchedTimeLists, TextLeavesOutRangesWithoutOne)
{
    // A skipped range takes its separator with it, so none is left at the front or between two
    // others.
    EXPECT_EQ(TimeListOf({CSchedTime(d1, 540, -1), a}).Format(L", "), L"9:00-10:00");
    EXPECT_EQ(TimeListOf({a, CSchedTime(d1, -1, 600), c}).Format(L" / "), L"9:00-10:00 / 8:00-9:00");
    EXPECT_EQ(CSchedTimes().Format(L", "), L"");
}

}  // namespace
