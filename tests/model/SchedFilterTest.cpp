/*
 * Tests CSchedFilter as a value and as a test on times: construction, equality, copying, widening,
 * predicates and the clipping of times. Times are minutes of the day, and -1 marks an unset bound.
 * A filter can restrict time by one range on its objects or by a list of explicit times per
 * object, and many cases turn on which of the two applies. Most tests are tables whose rows carry
 * a label that is printed on failure.
 */
#include "foundation/data/ObjKinds.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "tests/model/TestDates.h"
#include "tests/model/TestSchedDays.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace {

using test::Day;

// Fills the explicit times and nothing else: the objects they name do not enter m_days, and the
// range stays unset.
CSchedFilter FilterWithTimes(std::initializer_list<CSchedTime> times)
{
    CSchedFilter filter;
    for (const CSchedTime& time : times)
        filter.m_times.AddTail(time);
    return filter;
}

class SchedFilters : public testing::Test, protected test::TestSchedDays {
protected:
    CSchedTime On1(int start, int end) const { return CSchedTime(d1, start, end); }
    CSchedTime On2(int start, int end) const { return CSchedTime(d2, start, end); }

    CDataObj period = school.Add(kKindPeriod, L"P1").m_selfRef;

    // A filter with every compared field set.
    CSchedFilter Full() const
    {
        // The equality table clears or alters one field at a time, which shows a difference only
        // if that field was filled here.
        CSchedFilter filter(CDataObjs(d1), 540, 600);
        filter.m_terms.Add(term.m_selfRef);
        filter.m_weeks.Add(week.m_selfRef);
        filter.m_periods.Add(period);
        filter.m_weekdays = CDataEnums{1, 2};
        filter.m_fromDate = Day(2024, 9, 1);
        filter.m_toDate = Day(2024, 9, 30);
        return filter;
    }
};

TEST_F(SchedFilters, ConstructionSetsOnlyWhatItIsGiven)
{
    // A time without an object still hands over its range, 540 to 600, but must not leave a null
    // entry in m_days.
    const struct {
        const char* what;
        CSchedFilter filter;
        std::vector<CDataObj> days;
        int start;
        int end;
    } cases[] = {
        {"empty", CSchedFilter(), {}, -1, -1},
        {"of objects and a range", CSchedFilter(CDataObjs(d2), 540, 600), {d2}, 540, 600},
        {"of a time", CSchedFilter(On1(540, 600)), {d1}, 540, 600},
        {"of a time on no object", CSchedFilter(CSchedTime(CDataObj(), 540, 600)), {}, 540, 600},
        {"of an unset time", CSchedFilter(CSchedTime()), {}, -1, -1},
    };
    for (const auto& c : cases) {
        std::vector<CDataObj> days;
        for (int i = 0; i < c.filter.m_days.GetCount(); ++i)
            days.push_back(c.filter.m_days.GetAt(i));
        EXPECT_EQ(days, c.days) << c.what;
        EXPECT_EQ(c.filter.m_start, c.start) << c.what;
        EXPECT_EQ(c.filter.m_end, c.end) << c.what;
        // Unset dates are recognised by their status, not by a zero value.
        EXPECT_EQ(c.filter.m_fromDate.GetStatus(), COleDateTime::invalid) << c.what;
        EXPECT_EQ(c.filter.m_toDate.GetStatus(), COleDateTime::invalid) << c.what;
        EXPECT_EQ(c.filter.m_occurrences, 0) << c.what;
        EXPECT_EQ(c.filter.m_dayInterval, 0) << c.what;
        EXPECT_EQ(c.filter.m_weekInterval, 0) << c.what;
        EXPECT_TRUE(c.filter.m_times.IsEmpty()) << c.what;
    }
}

TEST_F(SchedFilters, EqualityLeavesOutCountsTextsAndExplicitTimes)
{
    const CSchedFilter full = Full();
    const struct {
        const char* what;
        std::function<void(CSchedFilter&)> change;
        bool equal;
        // Expected result of IsEqual with its second argument true, which leaves the terms out. It
        // differs from the plain comparison in the row that clears the terms.
        bool equalWithoutTerms;
    } cases[] = {
        {"explicit times", [this](CSchedFilter& f) { f.m_times.AddTail(On1(540, 600)); }, true, true},
        {"the time text", [](CSchedFilter& f) { f.m_strTimes = L"9:00-10:00"; }, true, true},
        {"the second text", [](CSchedFilter& f) { f.m_strText2 = L"x"; }, true, true},
        {"the third text", [](CSchedFilter& f) { f.m_strText3 = L"x"; }, true, true},
        {"the counts", [](CSchedFilter& f) { f.m_occurrences = f.m_dayInterval = f.m_weekInterval = 3; }, true, true},
        {"the terms", [](CSchedFilter& f) { f.m_terms.RemoveAll(true); }, false, true},
        {"the start", [](CSchedFilter& f) { f.m_start = 541; }, false, false},
        {"the end", [](CSchedFilter& f) { f.m_end = -1; }, false, false},
        {"the days", [this](CSchedFilter& f) { f.m_days.Add(d2); }, false, false},
        {"the weeks", [](CSchedFilter& f) { f.m_weeks.RemoveAll(true); }, false, false},
        {"the periods", [](CSchedFilter& f) { f.m_periods.RemoveAll(true); }, false, false},
        {"the weekdays", [](CSchedFilter& f) { f.m_weekdays = CDataEnums{1}; }, false, false},
        {"the first date", [](CSchedFilter& f) { f.m_fromDate = Day(2024, 9, 2); }, false, false},
        {"the last date, unset", [](CSchedFilter& f) { f.m_toDate = NoDate(); }, false, false},
    };
    for (const auto& c : cases) {
        // A fresh copy per row keeps one row's change from reaching the next.
        CSchedFilter changed = full;
        c.change(changed);
        EXPECT_EQ(changed == full, c.equal) << c.what;
        EXPECT_EQ(changed != full, !c.equal) << c.what;
        EXPECT_EQ(changed.IsEqual(full, true), c.equalWithoutTerms) << c.what;
    }

    CSchedFilter unsetDates;
    CSchedFilter otherUnsetDates;
    // The date gets a real value before it is marked invalid, so the two filters may differ in
    // stored value but not in status, and must still be equal.
    otherUnsetDates.m_fromDate = Day(2024, 9, 2);
    otherUnsetDates.m_fromDate.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(unsetDates, otherUnsetDates) << "dates that are not valid, whatever their values";
}

TEST_F(SchedFilters, CopiesTakeEveryField)
{
    CSchedFilter original = Full();
    original.m_times.AddTail(On2(480, 540));
    original.m_strText2 = L"two";
    original.m_strText3 = L"three";
    original.m_occurrences = 4;
    CSchedFilter copy;
    copy = original;
    // Emptying the source after the copy proves that the copy has a time list of its own.
    original.m_times.RemoveAll();
    // This holds although the copy has a time and texts that Full() lacks, because equality
    // ignores them. That is why those fields are checked one by one below.
    EXPECT_EQ(copy, Full());
    EXPECT_EQ(test::Ranges(copy.m_times), (std::vector<CSchedTime>{On2(480, 540)}));
    EXPECT_EQ(copy.m_strText2, L"two");
    EXPECT_EQ(copy.m_strText3, L"three");
    EXPECT_EQ(copy.m_occurrences, 4);
}

TEST_F(SchedFilters, AddTimeWidensTheRange)
{
    // The lower start and the higher end win: 600-660 widened by 540-620 gives 540-660. An unset
    // bound leaves the other side's value alone. In the midnight row the start stays 1380, and the
    // end of 60 lies before it, so it counts on the next day: 60 + 1440 = 1500.
    const struct {
        const char* what;
        CSchedFilter filter;
        CSchedTime time;
        // Expected number of objects afterwards: a new object is added, one already in the list is
        // not repeated.
        int days;
        int start;
        int end;
    } cases[] = {
        {"an earlier start on another day", CSchedFilter(CDataObjs(d1), 600, 660), On2(540, 620), 2, 540, 660},
        {"a later end on the same day", CSchedFilter(CDataObjs(d1), 600, 660), On1(700, 800), 1, 600, 800},
        {"inside the range", CSchedFilter(CDataObjs(d1), 600, 660), On1(610, 620), 1, 600, 660},
        {"into an empty filter", CSchedFilter(), On1(540, 600), 1, 540, 600},
        {"an unset time", CSchedFilter(CDataObjs(d1), 600, 660), CSchedTime(), 1, 600, 660},
        {"an end past midnight", CSchedFilter(CDataObjs(d1), 1380, -1), On1(-1, 60), 1, 1380, 1500},
    };
    for (const auto& c : cases) {
        CSchedFilter filter = c.filter;
        filter.AddTime(c.time);
        EXPECT_EQ(filter.m_days.GetCount(), c.days) << c.what;
        EXPECT_TRUE(c.time.m_obj.IsNull() || filter.m_days.Find(c.time.m_obj) >= 0) << c.what;
        EXPECT_EQ(filter.m_start, c.start) << c.what;
        EXPECT_EQ(filter.m_end, c.end) << c.what;
    }
}

TEST_F(SchedFilters, Predicates)
{
    // The filter comes in by value, so the caller's own filter keeps its dates.
    const auto withDates = [](CSchedFilter filter, const COleDateTime& from, const COleDateTime& to) {
        filter.m_fromDate = from;
        filter.m_toDate = to;
        return filter;
    };
    // Neither m_start nor m_end is set here; periods together with weekdays must count as a range
    // and as a selection by themselves.
    CSchedFilter periodsOnWeekdays;
    periodsOnWeekdays.m_periods.Add(period);
    periodsOnWeekdays.m_weekdays = CDataEnums{1};
    const struct {
        const char* what;
        CSchedFilter filter;
        // True for a set start with an end not before it: 600-600 counts, while 600-540, 480-0 and
        // a missing start do not.
        bool range;
        // Objects, a valid date range, or periods on weekdays select something; a bare time range
        // does not.
        bool selection;
        // Both dates must be usable and in order. A span of one single day is valid, a date of 0
        // counts as unset.
        bool dateRange;
        // In these rows it is true where a range and a selection come together, or where explicit
        // times exist, which need neither.
        bool timeRestriction;
    } cases[] = {
        {"empty", CSchedFilter(), false, false, false, false},
        {"a range alone", CSchedFilter(CDataObjs(), 540, 600), true, false, false, false},
        {"a range on days", CSchedFilter(CDataObjs(d1), 540, 600), true, true, false, true},
        {"an empty range", CSchedFilter(CDataObjs(d1), 600, 600), true, true, false, true},
        {"an end of 0", CSchedFilter(CDataObjs(d1), 480, 0), false, true, false, false},
        {"no start", CSchedFilter(CDataObjs(d1), -1, 600), false, true, false, false},
        {"a reversed range", CSchedFilter(CDataObjs(d1), 600, 540), false, true, false, false},
        {"periods on weekdays", periodsOnWeekdays, true, true, false, true},
        {"a date range", withDates(CSchedFilter(), Day(2024, 9, 1), Day(2024, 9, 1)), false, true, true, false},
        {"a reversed date range", withDates(CSchedFilter(), Day(2024, 9, 2), Day(2024, 9, 1)), false, false, false,
         false},
        {"a date of 0", withDates(CSchedFilter(), COleDateTime(0.0), Day(2024, 9, 1)), false, false, false, false},
        {"a range on a date range", withDates(CSchedFilter(CDataObjs(), 540, 600), Day(2024, 9, 1), Day(2024, 9, 30)),
         true, true, true, true},
        {"explicit times alone", FilterWithTimes({On1(540, 600)}), false, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.filter.HasRange(), c.range) << c.what;
        EXPECT_EQ(c.filter.HasSelection(), c.selection) << c.what;
        EXPECT_EQ(c.filter.HasDateRange(), c.dateRange) << c.what;
        EXPECT_EQ(c.filter.HasTimeRestriction(), c.timeRestriction) << c.what;
    }
}

TEST_F(SchedFilters, TimesOfObjects)
{
    // The times of d1 are out of order and one of them is repeated, to separate the methods that
    // join them from those that list them.
    CSchedFilter filter = FilterWithTimes({On1(700, 760), On2(480, 500), On1(540, 600), On1(700, 760)});
    filter.m_days = CDataObjs(d2);
    filter.m_days.Add(d1);
    filter.m_start = 800;
    filter.m_end = 900;
    const CDataObj other = week.m_selfRef;
    // The smallest start and the largest end are taken, 540 and 760, so the gap from 600 to 700 is
    // covered too.
    EXPECT_EQ(filter.GetObjectTime(d1), On1(540, 760)) << "the span of the object's own";
    // An object without explicit times gets the filter's own range, even though it is not in
    // m_days.
    EXPECT_EQ(filter.GetObjectTime(other), CSchedTime(other, 800, 900)) << "none of its own";
    // d2 leads m_days while d1 leads m_times; the answer follows m_days.
    EXPECT_EQ(filter.GetFirstObjectTime(), On2(480, 500));
    // The repeated 700-760 appears once, and the stored order is kept instead of being sorted.
    EXPECT_EQ(test::Ranges(filter.GetObjectTimes(d1)), (std::vector<CSchedTime>{On1(700, 760), On1(540, 600)}));
    // Unlike GetObjectTime, this does not fall back to the range of 800-900 once the filter has
    // explicit times.
    EXPECT_TRUE(filter.GetObjectTimes(other).IsEmpty()) << "explicit times are all there is";

    CSchedFilter unsetOwn = FilterWithTimes({CSchedTime(d1, -1, -1)});
    unsetOwn.m_start = 800;
    unsetOwn.m_end = 900;
    EXPECT_EQ(unsetOwn.GetObjectTime(d1), On1(800, 900)) << "own times without a valid span";
    EXPECT_EQ(unsetOwn.GetFirstObjectTime(), CSchedTime(CDataObj(), 800, 900)) << "no days";

    // With no explicit times, the range serves as the single time of an object, provided that
    // m_days contains it.
    const CSchedFilter plain(CDataObjs(d1), 540, 600);
    EXPECT_EQ(test::Ranges(plain.GetObjectTimes(d1)), (std::vector<CSchedTime>{On1(540, 600)}));
    EXPECT_TRUE(plain.GetObjectTimes(d2).IsEmpty()) << "not in the days";
    EXPECT_TRUE(CSchedFilter(CDataObjs(d1), -1, -1).GetObjectTimes(d1).IsEmpty()) << "no time restriction";
}

TEST_F(SchedFilters, SplitTimeIntoTheAdmittedPieces)
{
    // The time of d2 lies between those of d1 and overlaps the tested piece, so it would show up
    // if objects were not told apart.
    const CSchedFilter explicitTimes = FilterWithTimes({On1(540, 600), On2(560, 700), On1(660, 720)});
    const CSchedFilter clip(On1(600, 660));
    const struct {
        const char* what;
        CSchedFilter filter;
        CSchedTime time;
        // A piece runs from the later start to the earlier end. For 570-690, the explicit 540-600
        // gives 570-600 and 660-720 gives 660-690. Ranges that merely touch give no piece. An
        // empty m_days admits any object, and an end of 0 or -1 sets no upper limit.
        std::vector<CSchedTime> pieces;
    } cases[] = {
        {"clipped to one range", clip, On1(540, 720), {On1(600, 660)}},
        {"inside the one range", clip, On1(610, 620), {On1(610, 620)}},
        {"past the one range", clip, On1(700, 800), {}},
        {"an object outside the set", clip, On2(540, 720), {}},
        {"two explicit times", explicitTimes, On1(570, 690), {On1(570, 600), On1(660, 690)}},
        {"touching the explicit times", explicitTimes, On1(600, 660), {}},
        {"an end of 0 sets no limit", CSchedFilter(CDataObjs(), 480, 0), On1(600, 1500), {On1(600, 1500)}},
        {"a start alone", CSchedFilter(CDataObjs(), 480, -1), On1(300, 1500), {On1(480, 1500)}},
        {"an end alone", CSchedFilter(CDataObjs(), -1, 720), On1(300, 800), {On1(300, 720)}},
        {"an empty filter", CSchedFilter(), On2(300, 800), {On2(300, 800)}},
        {"a range that is not valid", CSchedFilter(), On1(800, 300), {}},
    };
    for (const auto& c : cases) {
        // The output already holds one time, since SplitTime must append and keep what is there.
        // Its return value tells whether this call added a piece, not whether the list is filled.
        CSchedTimes out(On2(0, 1));
        EXPECT_EQ(c.filter.SplitTime(c.time, out), !c.pieces.empty()) << c.what;
        std::vector<CSchedTime> pieces{On2(0, 1)};
        pieces.insert(pieces.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(test::Ranges(out), pieces) << c.what;
    }
}

}  // namespace
