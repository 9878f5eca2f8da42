#include "document/SchedUndo.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestDocEdits.h"
#include "tests/document/TestSharingWindows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test {
namespace {

class UndoSharingTest : public SharingWindowsTest {
protected:
    UndoSharingTest()
    {
        m_second.WhenViewTold([this](int code) {
            if (code != kOpUndoStepBegun)
                return;
            const CSchedUndoDepth* step = m_secondDocument->GetUndo().GetOpenStepRecord();
            std::lock_guard lock(m_seenLock);
            m_secondSteps.push_back({step->m_title, step->m_received});
        });
    }

    // The edit as a step of the first window's journal; false when the step did not open.
    bool EditFirst(const wchar_t* title, const std::function<void(CObjSchool&)>& edit)
    {
        bool ended = false;
        m_first.Run([&] {
            CSchedUndo& journal = m_firstDocument->GetUndo();
            if (!journal.BeginStep(nullptr, title, 0xFABFFF, RECT{}))
                return;
            edit(*m_firstDocument->GetSchool());
            ended = journal.EndStep();
        });
        return ended;
    }
    static CObj& AddTeacher(CObjSchool& school, const wchar_t* id, const wchar_t* name)
    {
        CObj* teacher = CObj::CreateObj(kKindTeacher).release();
        teacher->m_strId = id;
        teacher->m_strName = name;
        school.GetObjs(kKindTeacher)->Add(teacher, false, nullptr, true);
        return *teacher;
    }
    static void Rename(CObj& obj, const wchar_t* name)
    {
        obj.SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(name)));
    }
    std::string SnapshotOf(TestDocWindow& window, CVantorDoc* document)
    {
        std::string snapshot;
        window.Run([&] { snapshot = DocumentSnapshot(*document); });
        return snapshot;
    }
    int SentSteps() const { return static_cast<int>(m_relay.Messages(CVantorRemoteConnection::kMessageStep).size()); }

    struct SeenStep {
        CString title;
        bool received = false;
    };
    std::mutex m_seenLock;
    std::vector<SeenStep> m_secondSteps;
};

TEST_F(UndoSharingTest, AnEditArrivesAsAStepOfItsOwnAndLeavesBothCopiesEqual)
{
    const std::string before = SnapshotOf(m_first, m_firstDocument);
    ASSERT_EQ(SnapshotOf(m_second, m_secondDocument), before);

    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    ASSERT_EQ(SentSteps(), 1);
    m_second.Flush();
    const std::string after = SnapshotOf(m_first, m_firstDocument);
    EXPECT_NE(after, before);
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), after, "received");
    ASSERT_EQ(m_secondSteps.size(), 1u);
    EXPECT_EQ(m_secondSteps[0].title, CString(L"New teacher"));
    EXPECT_TRUE(m_secondSteps[0].received);
    EXPECT_EQ(m_secondDocument->GetUndo().GetUndoCount(), 0);
    EXPECT_EQ(m_secondDocument->GetUndo().GetRedoCount(), 0);
    EXPECT_EQ(m_firstDocument->GetUndo().GetUndoCount(), 1);
    // Nothing goes back: the step received is not sent on.
    EXPECT_EQ(SentSteps(), 1);

    // A change of what the other copy made as new.
    ASSERT_TRUE(EditFirst(L"Rename", [](CObjSchool& school) { Rename(*school.FindObjectById(L"T1", kKindTeacher), L"Bea"); }));
    m_second.Flush();
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), SnapshotOf(m_first, m_firstDocument),
                       "renamed");
}

}  // namespace
}  // namespace test
