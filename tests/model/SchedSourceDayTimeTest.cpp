/*
 * Checks a scope guard that rewrites a day reference, or the days in a list of times, to linked
 * days and puts the old values back when it is destroyed. The fixture links the days and gives the
 * changes day its planned day; each test then compares the values before, inside and after the
 * guard's block.
 */
#include "foundation/data/DataObj.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "schedule/SchedSourceDayTime.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"
#include "tests/model/TestDayRecords.h"
#include "tests/model/TestSchedDays.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The first day shares its timetable with the second and the third; the changes day's planned day is
// the first; a fourth day has a record without links and a fifth none.
class SourceDayGuard : public testing::Test, protected test::TestDayRecords {
protected:
    SourceDayGuard()
    {
        // Only the first day's record is told of the links, yet a case below goes from the second
        // day to the first: links work both ways.
        a->SetLinkedDays(Days({b.get(), d.get()}));
        school.m_dayForDate = [this](const COleDateTime&, bool) { return d1; };
        ++school.m_changeCount;
    }

    CObjPlannedDay& fourth = calendar.AddDay(week, L"D4");
    CObjPlannedDay& fifth = calendar.AddDay(week, L"D5");
    // Built from the fourth day, so it has to be declared after it: members are initialized in the
    // order of their declaration.
    std::unique_ptr<CSchedDay> fourthRecord = RecordOf(fourth);
};

TEST_F(SourceDayGuard, AReferenceStandsForALinkedDayWhileTheGuardLasts)
{
    // The preferred day counts only if it is among the links; otherwise the first link is taken.
    // The changes day keeps its reference although its planned day has links.
    const struct {
        const char* what;
        CDataObj ref;
        CSchedDay* preferred;
        CDataObj during;
    } cases[] = {
        {"the first link", d1, nullptr, d2},
        {"the preferred link", d1, d.get(), d3},
        {"a preferred day that is no link", d1, c.get(), d2},
        {"a link of the second day", d2, nullptr, d1},
        {"a changes day", changes.m_selfRef, a.get(), changes.m_selfRef},
        {"a planned day without links", fourth.m_selfRef, nullptr, fourth.m_selfRef},
        {"a planned day without a record", fifth.m_selfRef, nullptr, fifth.m_selfRef},
        {"no day", term.m_selfRef, nullptr, term.m_selfRef},
        {"the empty reference", CDataObj(), nullptr, CDataObj()},
    };
    for (const auto& c : cases) {
        CDataObj ref = c.ref;
        {
            // The guard writes into the variable it is given, so that variable has to outlive it.
            // The inner block ends the guard before the check of the restored value.
            const CSchedSourceDayTime guard(ref, c.preferred);
            EXPECT_EQ(ref.m_pObj, c.during.m_pObj) << c.what;
        }
        EXPECT_EQ(ref.m_pObj, c.ref.m_pObj) << c.what;
    }
}

TEST_F(SourceDayGuard, ATimeBecomesOneTimeOnEachLinkedDayOrOnThePreferredOne)
{
    const CSchedTime morning(d1, 540, 600);
    const CSchedTime changed(changes.m_selfRef, 600, 660);
    const CSchedTime afternoon(d1, 800, 860);
    CSchedTimes times;
    for (const CSchedTime& time : {morning, changed, afternoon})
        times.AddTail(time);
    {
        // Each time on the first day becomes two, for the second and third day, in the place of
        // the original, so three entries grow to five. A preferred day gives one for one. The
        // second guard needs the list restored by the first, which the check between them makes
        // sure of.
        const CSchedSourceDayTime guard(times, nullptr);
        EXPECT_EQ(test::Ranges(times), (std::vector<CSchedTime>{CSchedTime(d2, 540, 600), CSchedTime(d3, 540, 600), changed,
                                                                CSchedTime(d2, 800, 860), CSchedTime(d3, 800, 860)}));
    }
    EXPECT_EQ(test::Ranges(times), (std::vector<CSchedTime>{morning, changed, afternoon}));
    {
        const CSchedSourceDayTime guard(times, d.get());
        EXPECT_EQ(test::Ranges(times), (std::vector<CSchedTime>{CSchedTime(d3, 540, 600), changed, CSchedTime(d3, 800, 860)}));
    }
    EXPECT_EQ(test::Ranges(times), (std::vector<CSchedTime>{morning, changed, afternoon}));
}

}  // namespace
