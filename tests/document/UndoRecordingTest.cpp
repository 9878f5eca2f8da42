// The object model records its own changes through the calling thread's journal: a step opened by
// the journal takes what the setters tell it, and undo and redo put it back.

#include "document/SchedUndo.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "tests/document/TestUndoDocument.h"

#include <gtest/gtest.h>

namespace {

class UndoRecordingTest : public testing::Test, public test::TestUndoDocument {
protected:
    static CDataObjs RecordingRefs(std::initializer_list<CObj*> objs)
    {
        CDataObjs list;
        for (CObj* obj : objs)
            list.Add(obj->m_selfRef);
        return list;
    }
};

TEST_F(UndoRecordingTest, AnActivitysResourcesComeBackOnUndoAndGoAgainOnRedo)
{
    CObj& before = Add(kKindTeacher, L"T1");
    CObj& after = Add(kKindTeacher, L"T2");
    CObjActivity& activity = AddActivity(L"A1");
    activity.ApplyRefs(kKindTeacher, RecordingRefs({&before}));
    ASSERT_TRUE(journal.BeginStep(nullptr, L"Teachers", 0xFABFFF, RECT{}));
    activity.ApplyRefs(kKindTeacher, RecordingRefs({&after}));
    ASSERT_TRUE(journal.EndStep());
    ASSERT_EQ(journal.GetUndoCount(), 1);

    journal.UndoLastStep();
    EXPECT_EQ(activity.GetRefs(kKindTeacher).GetText(), CString(L"T1"));
    journal.RedoLastStep();
    EXPECT_EQ(activity.GetRefs(kKindTeacher).GetText(), CString(L"T2"));
    EXPECT_EQ(journal.GetUndoCount(), 1);
    EXPECT_EQ(journal.GetRedoCount(), 0);
}

TEST_F(UndoRecordingTest, SortingACollectionTreeTakesADepthButMakesNoStep)
{
    Add(kKindTeacher, L"Cy", true);
    Add(kKindTeacher, L"Ada", true);
    CObjs& teachers = *school.GetObjs(kKindTeacher);
    teachers.FillTreeLevel(&teachers.m_tree, nullptr, nullptr, nullptr, false, false);
    ASSERT_TRUE(teachers.m_tree.SortItems(0, nullptr, nullptr, true, false, false, nullptr));
    EXPECT_EQ(m_holders.size(), 1U);  // the depth held the write lock
    EXPECT_EQ(GetWriteDepth(), 0);
    EXPECT_EQ(journal.GetUndoCount(), 0);
    EXPECT_FALSE(journal.HasOpenStep());
}

}  // namespace
