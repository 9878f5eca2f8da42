// The after-state of the last step, which the other users of a shared file receive: the present values
// of what the step recorded, its moves the other way round, and the timetable left as it is.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/seams/UndoChangeMasks.h"
#include "tests/document/TestDocEdits.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture is itself the undo document, so tests call the journal directly. Both teachers are
// added while no step is open.
class UndoAfterStepTest : public testing::Test, public test::TestUndoDocument {
protected:
    const CSchedUndoObjectData& RecordOf(const CSchedUndoDepth& step, CObj& obj)
    {
        // Throws when the step holds no record of the object, which fails the test.
        return step.GetData()->m_objects.at(&obj);
    }
    static std::wstring AfterName(const CSchedUndoObjectData& record)
    {
        // The search key carries only the property id, with no value. The "(none)" result keeps a
        // name that was not recorded apart from an empty one.
        const CObjPropertyNoValueCompare* name = record.Lookup(CObjPropertyNoValueCompare(kPropName, nullptr));
        return name != nullptr ? std::wstring(static_cast<LPCTSTR>(name->ToText(0))) : L"(none)";
    }

    CObj& first = Add(kKindTeacher, L"T1");
    CObj& second = Add(kKindTeacher, L"T2");
};

TEST_F(UndoAfterStepTest, WithoutAStepItIsEmpty)
{
    // Even with no step to start from, the result has data to read and release.
    CSchedUndoDepth after = journal.MakeAfterStep();
    ASSERT_NE(after.GetData(), nullptr);
    EXPECT_TRUE(after.IsEmpty());
    after.ReleaseData();
}

TEST_F(UndoAfterStepTest, ItHoldsThePresentValuesAndTheMovesBackLatestFirst)
{
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
    // The name is set twice, with the moves between: the after-state must give the last value,
    // Bea, and neither T1 nor Ada.
    first.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Ada")));
    journal.RecordObjectMove(first, CSchedUndoObjectData::kMovedUp);
    journal.RecordObjectMove(second, CSchedUndoObjectData::kMovedDown);
    first.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Bea")));
    ASSERT_TRUE(journal.EndStep());

    CSchedUndoDepth after = journal.MakeAfterStep();
    EXPECT_EQ(after.m_title, CString(L"Edit"));
    EXPECT_FALSE(after.m_received);
    EXPECT_EQ(AfterName(RecordOf(after, first)), L"Bea");
    const std::vector<std::pair<int, int>> firstMoves = RecordOf(after, first).m_moves;
    const std::vector<std::pair<int, int>> secondMoves = RecordOf(after, second).m_moves;
    ASSERT_EQ(firstMoves.size(), 1u);
    ASSERT_EQ(secondMoves.size(), 1u);
    EXPECT_EQ(secondMoves[0].second, CSchedUndoObjectData::kMovedUp);
    EXPECT_EQ(firstMoves[0].second, CSchedUndoObjectData::kMovedDown);
    // The first number of a move gives its place in the sequence. T1 went up and then T2 down, so
    // the after-state has T2 going up before T1 goes down.
    EXPECT_LT(secondMoves[0].first, firstMoves[0].first);
    // The journal is as it was: one step, none open, nothing left to record into.
    EXPECT_EQ(journal.GetUndoCount(), 1);
    EXPECT_FALSE(journal.GetOpenStep(nullptr));
    EXPECT_EQ(GetWriteDepth(), 0);
    after.ReleaseData();
}

class UndoAfterCellsTest : public test::DocEditsTest {};

TEST_F(UndoAfterCellsTest, TheCellsOfAnActivityWhoseResourcesChangedStayInTheTimetable)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObjActivity& activity = AddActivity(L"A1", {&teacher});
    Place(activity, 480, 525);
    ASSERT_TRUE(Edit([&] {
        // Recorded before the change, so the step keeps T1 while the activity goes on to T2.
        m_document->GetUndo().RecordActivity(activity, kUndoResources, CDataObjs());
        activity.ApplyRefs(kKindTeacher, CDataObjs(other.m_selfRef));
    }));
    // Taken after the edit, so any difference later comes from making the after-state alone.
    const std::string placed = Snapshot();

    CSchedUndoDepth after = m_document->GetUndo().MakeAfterStep();
    test::ExpectSameSnapshot(Snapshot(), placed, "after-state made");
    const CSchedUndoActivityData& record = after.GetData()->m_activities.at(&activity);
    EXPECT_NE(record.m_mask & kUndoResources, 0);
    ASSERT_NE(record.m_copy, nullptr);
    // The copy has the teacher the activity has now, T2, not the replaced T1.
    EXPECT_EQ(record.m_copy->GetRefs(kKindTeacher), CDataObjs(other.m_selfRef));
    // The cells are kept with the step's data as a whole, and the activity's own record has none.
    EXPECT_TRUE(record.m_cells.IsEmpty());
    EXPECT_FALSE(after.GetData()->m_cells.empty());
    after.ReleaseData();
}

}  // namespace
