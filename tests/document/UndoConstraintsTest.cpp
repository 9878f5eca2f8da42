// Constraint values in undo steps: recorded once per kind and key as their setters replace them, put
// back by undo while the inverse step records what undo overwrote, and read again for the state after
// a step.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "tests/document/TestDocConstraints.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using test::TestInstanceValues;
using test::TestValuesOf;

// The journal comes from the TestUndoDocument base, which is built before the members, so the
// constraints can take it. An instance reports its setter calls to that journal, and the tests
// need no recording calls of their own.
class UndoConstraintsTest : public testing::Test, public test::TestUndoDocument {
protected:
    bool BeginConstraintStep() { return journal.BeginStep(nullptr, L"Constraint", 0xFABFFF, RECT{}); }
    // The values a step recorded for the instance's kind and key; empty ones when it recorded none.
    static TestInstanceValues RecordedValues(const CSchedUndoDepth& step, CVantorConstInstance& instance, int kind,
                                             int key)
    {
        // Records are found by the instance's address, then by kind as a plain index, then by key.
        // The kind is not checked here, so callers must pass 0 to kValueKinds - 1.
        const auto& recorded = step.GetData()->m_constraints;
        const auto found = recorded.find(&instance);
        if (found == recorded.end() || !found->second[kind].contains(key))
            return TestInstanceValues(L"(none)", L"", L"");
        return TestValuesOf(*found->second[kind].at(key));
    }

    test::TestDocConstraints constraints{journal};
    // A reference to the instance that Add made, so it has to stay declared after constraints.
    test::TestConstInstance& gaps = constraints.Add(L"gaps");
};

TEST_F(UndoConstraintsTest, UndoPutsBackTheValuesTheStepFirstFoundAndRedoTheLast)
{
    const TestInstanceValues before(L"1", L"3", L"2");
    const TestInstanceValues last(L"5", L"6!", L"5?");
    const TestInstanceValues added(L"1", L"", L"");
    // Set with no step open, so these values are recorded nowhere and are simply the state that
    // undo must return to.
    gaps.SetInstanceValues(1, -1, before);
    ASSERT_TRUE(BeginConstraintStep());
    // This call records 1, 3, 2 for kind 1 and key -1. The next one finds the key already recorded
    // and adds nothing, so undo skips the values in between.
    gaps.SetInstanceValues(1, -1, TestInstanceValues(L"2", L"4", L""));
    gaps.SetInstanceValues(1, -1, last);
    // Kind 2 with key 4 had no values yet. The step records empty ones, and undo therefore clears
    // the key again.
    gaps.SetInstanceValues(2, 4, added);
    ASSERT_TRUE(journal.EndStep());
    // A step of constraint values alone is a step.
    ASSERT_EQ(journal.GetUndoCount(), 1);

    journal.UndoLastStep();
    EXPECT_EQ(gaps.Values(1, -1), before);
    EXPECT_EQ(gaps.Values(2, 4), TestInstanceValues());
    // The step changed two keys, yet the constraints are reported as modified once.
    EXPECT_EQ(m_modifiedParts, std::vector<int>{CVantorDoc::kPartConstraints});
    ASSERT_EQ(journal.GetRedoCount(), 1);
    EXPECT_EQ(RecordedValues(journal.GetRedoSteps().back(), gaps, 1, -1), last);
    EXPECT_EQ(RecordedValues(journal.GetRedoSteps().back(), gaps, 2, 4), added);

    journal.RedoLastStep();
    EXPECT_EQ(gaps.Values(1, -1), last);
    EXPECT_EQ(gaps.Values(2, 4), added);
    ASSERT_EQ(journal.GetUndoCount(), 1);
    // Redo recorded what it overwrote in turn, so the step on the undo list holds the first values
    // again and could be undone once more.
    EXPECT_EQ(RecordedValues(journal.GetUndoSteps().back(), gaps, 1, -1), before);
}

TEST_F(UndoConstraintsTest, NothingIsRecordedOutsideTheValueKindsOrWhileSuspended)
{
    ASSERT_TRUE(BeginConstraintStep());
    journal.SuspendRecording();
    // Kind 0 is a valid kind, so the suspension alone keeps this change out of the step.
    gaps.SetInstanceValues(0, -1, TestInstanceValues(L"1", L"", L""));
    journal.ResumeRecording();
    // Valid kinds run from 0 to kValueKinds - 1, and these two lie just outside on either side.
    // The journal is called directly, to show that it checks the kind itself.
    for (const int kind : {-1, CVantorConstInstance::kValueKinds})
        journal.RecordConstraintValues(gaps, kind, -1, TestInstanceValues(L"2", L"", L""));
    EXPECT_TRUE(journal.GetOpenStepRecord()->IsEmpty());
    EXPECT_FALSE(journal.EndStep());
    EXPECT_EQ(journal.GetUndoCount(), 0);
}

TEST_F(UndoConstraintsTest, TheStateAfterAStepHoldsThePresentValuesOfEachKeyItRecorded)
{
    test::TestConstInstance& days = constraints.Add(L"days");
    // Set before the step begins. The instance gets a record in the step through kind 2 only.
    days.SetInstanceValues(0, -1, TestInstanceValues(L"1", L"", L""));
    ASSERT_TRUE(BeginConstraintStep());
    gaps.SetInstanceValues(0, -1, TestInstanceValues(L"3", L"", L""));
    days.SetInstanceValues(2, 7, TestInstanceValues(L"", L"9", L""));
    ASSERT_TRUE(journal.EndStep());
    const CSchedUndoDepth closed = journal.GetUndoSteps().back();

    ASSERT_TRUE(BeginConstraintStep());
    // The closed step serves here as a list of instances, kinds and keys. The values are read from
    // the instances now: gaps gives 3, although the closed step holds the empty values from
    // before.
    journal.RecordPresentConstraintValues(closed);
    const CSchedUndoDepth& after = *journal.GetOpenStepRecord();
    EXPECT_EQ(RecordedValues(after, gaps, 0, -1), TestInstanceValues(L"3", L"", L""));
    EXPECT_EQ(RecordedValues(after, days, 2, 7), TestInstanceValues(L"", L"9", L""));
    // Only what the step recorded: the values of days' kind 0 stayed out of it.
    EXPECT_EQ(RecordedValues(after, days, 0, -1), TestInstanceValues(L"(none)", L"", L""));
    // Reading the present values must not write them into the closed step, which would then undo
    // to the wrong state.
    EXPECT_EQ(RecordedValues(closed, gaps, 0, -1), TestInstanceValues());
    EXPECT_TRUE(journal.EndStep());
}

TEST_F(UndoConstraintsTest, TheAfterStateSentToOtherUsersHoldsTheValuesTheStepLeft)
{
    gaps.SetInstanceValues(1, 2, TestInstanceValues(L"1", L"", L""));
    ASSERT_TRUE(BeginConstraintStep());
    gaps.SetInstanceValues(1, 2, TestInstanceValues(L"4", L"8", L""));
    ASSERT_TRUE(journal.EndStep());

    CSchedUndoDepth after = journal.MakeAfterStep();
    // The undo step itself holds 1 for this key. The after step has to hold 4 and 8, what the
    // setter left.
    EXPECT_EQ(RecordedValues(after, gaps, 1, 2), TestInstanceValues(L"4", L"8", L""));
    after.ReleaseData();
}

}  // namespace
