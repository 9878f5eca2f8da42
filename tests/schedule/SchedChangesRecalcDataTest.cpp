/*
 * Checks the recalculation record apart from the tracker: two records are marked by object and
 * day, one is merged into the other, and the result is read back from the entries before both are
 * released.
 */
#include "foundation/data/DataObj.h"
#include "schedule/SchedChangesRecalcData.h"
#include "tests/schedule/TestCells.h"

#include <gtest/gtest.h>

namespace {

class SchedChangesRecalcDataTest : public testing::Test, protected test::TestCells {
protected:
    // Created with its first reference, as the tracker holds it.
    static CSchedChangesRecalcData& Make()
    {
        auto* run = new CSchedChangesRecalcData(L"");
        run->AddRef();
        return *run;
    }
};

TEST_F(SchedChangesRecalcDataTest, MergingJoinsTheDaysAndTheAllDaysMarks)
{
    CSchedChangesRecalcData& mine = Make();
    CSchedChangesRecalcData& theirs = Make();
    mine.GetEntry(t1.m_selfRef, true)->m_days.Add(d1);
    theirs.GetEntry(t1.m_selfRef, true)->m_days.Add(d2);
    theirs.GetEntry(t1.m_selfRef, true)->m_days.Add(d1);
    theirs.GetEntry(t2.m_selfRef, true)->m_allDays = true;
    mine.Merge(theirs);
    EXPECT_EQ(test::Ids(mine.GetEntry(t1.m_selfRef, false)->m_days), "D1 D2") << "each day once";
    EXPECT_FALSE(mine.GetEntry(t1.m_selfRef, false)->m_allDays);
    // T2 was given no single day, only the all-days mark that came over from theirs, and D1 counts
    // as marked through it.
    EXPECT_TRUE(mine.IsMarked(t2.m_selfRef, d1)) << "all days";
    EXPECT_TRUE(mine.IsMarked(t1.m_selfRef, d2));
    EXPECT_FALSE(mine.IsMarked(g1.m_selfRef, d1)) << "no entry";
    EXPECT_EQ(mine.GetEntry(CDataObj(), true), nullptr);
    mine.Clear();
    EXPECT_EQ(mine.GetEntryCount(), 0);
    EXPECT_TRUE(theirs.Release());
    // With this second reference the first Release below answers false, and the next one, which
    // gives up the last reference, true.
    mine.AddRef();
    EXPECT_FALSE(mine.Release()) << "a reference is left";
    EXPECT_TRUE(mine.Release());
}

}  // namespace
