#include "document/SchedUndo.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/win/sync/Wait.h"
#include "foundation/threads/UtilWaitable.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocEdits.h"
#include "vocabulary/PhraseLookup.h"
#include "tests/document/TestSharingWindows.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

constexpr RECT kSharedEditButton{5, 6, 25, 26};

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
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());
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
    ASSERT_TRUE(
        EditFirst(L"Rename", [](CObjSchool& school) { Rename(*school.FindObjectById(L"T1", kKindTeacher), L"Bea"); }));
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), SnapshotOf(m_first, m_firstDocument),
                       "renamed");
}


TEST_F(UndoSharingTest, UndoAndRedoAreSentLikeAnyEdit)
{
    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    const std::string made = SnapshotOf(m_first, m_firstDocument);
    m_first.Run([this] { m_firstDocument->GetUndo().UndoLastStep(); });
    EXPECT_EQ(SentSteps(), 2);
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());
    const std::string undone = SnapshotOf(m_first, m_firstDocument);
    EXPECT_NE(undone, made);
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), undone, "undone");

    m_first.Run([this] { m_firstDocument->GetUndo().RedoLastStep(); });
    EXPECT_EQ(SentSteps(), 3);
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), made, "redone");
    ASSERT_EQ(m_secondSteps.size(), 3u);
    EXPECT_TRUE(m_secondSteps[1].received && m_secondSteps[2].received);
}

TEST_F(UndoSharingTest, AStepThatRecordedNothingOrWasTakenBackIsNotSent)
{
    EXPECT_FALSE(EditFirst(L"Nothing", [](CObjSchool&) {}));
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Taken back", 0xFABFFF, RECT{}));
        CObj& teacher = AddTeacher(*m_firstDocument->GetSchool(), L"T1", L"Ada");
        EXPECT_FALSE(journal.EndStep(false));
        EXPECT_TRUE(teacher.IsDeleted());
    });
    EXPECT_EQ(SentSteps(), 0);
    // Each depth still took the server's lock and gave it back.
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest).size(), 2u);
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 2u);
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
}

TEST_F(UndoSharingTest, EveryDepthHoldsTheServersLockUntilItEnds)
{
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0, kSharedEditButton));
        EXPECT_EQ(m_relay.LockHolder(), &m_firstClient);
        EXPECT_EQ(journal.GetServerLockCount(), 1);
        journal.EndStep();
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    const std::vector<TestSharedMessage> requests = m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, CString(L"Edit"));
    EXPECT_EQ(requests[0].user, CString(L"Ann"));
    EXPECT_EQ(m_firstClient.WaitTexts(), std::vector<CString>{GetPhrase(5455)});
    EXPECT_EQ(m_firstClient.WaitRects(), std::vector<RECT>{kSharedEditButton});

    // Released once more than taken, the count stays at 0.
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        EXPECT_TRUE(journal.ReleaseServerLock());
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
}

TEST_F(UndoSharingTest, ADepthGivesBackOnlyTheServersLockItTook)
{
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginDepth(L"Outer", true, RECT{}));
        for (const bool askServer : {false, true}) {
            ASSERT_TRUE(journal.BeginDepth(L"Inner", askServer, RECT{})) << askServer;
            journal.EndDepth();
            EXPECT_EQ(m_relay.LockHolder(), &m_firstClient) << askServer;
            EXPECT_EQ(journal.GetServerLockCount(), 1) << askServer;
        }
        EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 1u);
        journal.EndDepth();
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 2u);
}

TEST_F(UndoSharingTest, AStepRefusedForWantOfTheUndoCommandAsksTheServerNothing)
{
    // A view-only user may not edit.
    m_first.Run([this] {
        m_first.thread.m_permission = 2;
        EXPECT_FALSE(m_firstDocument->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
        EXPECT_FALSE(m_firstDocument->GetUndo().HasOpenStep());
    });
    EXPECT_TRUE(m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest).empty());
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
}

TEST_F(UndoSharingTest, WhileOneUserHoldsTheServersLockTheOtherCannotBeginAStep)
{
    m_first.Run([this] { ASSERT_TRUE(m_firstDocument->GetUndo().BeginDepth(L"Hold", true, RECT{})); });
    bool began = true;
    m_second.Run([&] {
        began = m_secondDocument->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{});
        EXPECT_EQ(m_secondDocument->GetUndo().GetServerLockCount(), 0);
    });
    EXPECT_FALSE(began);
    EXPECT_EQ(m_relay.LockHolder(), &m_firstClient);
    m_first.Run([this] { m_firstDocument->GetUndo().EndDepth(); });
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
}

TEST_F(UndoSharingTest, AnUnansweredLockRequestFailsTheStepAndGivesTheLockBack)
{
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageLockReply);
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    // The server decided before its answer went missing: the release frees what it granted.
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 1u);
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });

    // Over a connection that has closed nothing is asked, and nothing is given back.
    m_firstClient.m_open = false;
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 1u);
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });
    m_firstClient.m_open = true;

    // A client that is stopping asks nothing.
    m_firstClient.m_stopping = true;
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest).size(), 1u);
}

// Takes a slot when one is free at once, and otherwise cancels, as a user would.
class CancellingBusyWait final : public CWaitable::CBusyWait {
public:
    CancellingBusyWait() { CWaitable::SetBusyWait(this); }
    ~CancellingBusyWait() { CWaitable::SetBusyWait(nullptr); }
    CancellingBusyWait(const CancellingBusyWait&) = delete;
    CancellingBusyWait& operator=(const CancellingBusyWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest&) override
    {
        return waitable.MsgWait(0, 0) == WAIT_OBJECT_0 ? CWaitable::kDone : CWaitable::kAborted;
    }
};

TEST_F(UndoSharingTest, AGrantedServerLockIsGivenBackAtOnceWhenTheLocalLockIsCancelled)
{
    const CancellingBusyWait cancelling;
    m_firstDocument->ReadLock();
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    m_firstDocument->ReadUnlock();
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });

    // The other user is not locked out.
    bool began = false;
    m_second.Run([&] {
        began = m_secondDocument->GetUndo().BeginDepth(L"Edit", true, RECT{});
        if (began)
            m_secondDocument->GetUndo().EndDepth();
    });
    EXPECT_TRUE(began);
}


TEST_F(UndoSharingTest, AReceivedStepWaitsForTheWorkerThatReadsAndIsAppliedAfterIt)
{
    // The worker fills a pane: it reads the document and sends its view a message meanwhile.
    constexpr int kPaneFilled = kOpRefreshViews;
    std::latch holding(1);
    std::latch fill(1);
    std::thread worker([&] {
        CUtilThreadSafeLockRead reading(*m_secondDocument);
        holding.count_down();
        fill.wait();
        SendMessage(m_second.thread.m_viewWnd, WM_APP_THREAD_CALL, kPaneFilled, 0);
    });
    holding.wait();
    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddTeacher(school, L"T1", L"Ada"); }));
    // The second window's thread takes the step and waits for the write lock.
    ASSERT_TRUE(Eventually([this] { return !m_secondClient.HasPendingDeliveries(); }));
    fill.count_down();
    worker.join();
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());

    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), SnapshotOf(m_first, m_firstDocument), "received");
    const std::vector<int> codes = m_second.ViewCodes();
    const auto filled = std::ranges::find(codes, kPaneFilled);
    const auto begun = std::ranges::find(codes, kOpUndoStepBegun);
    ASSERT_NE(begun, codes.end());
    EXPECT_LT(filled, begun);
}

TEST_F(UndoSharingTest, AStepReceivedDuringAModalWaitInTheOwnDepthIsAppliedAfterItAsAStepOfItsOwn)
{
    AnsweringMessageWindow messages(0);
    messages.whileShown = &AnsweringMessageWindow::ServeQueue;
    m_second.Run([&] {
        CObjSchool& school = *m_secondDocument->GetSchool();
        // The other user's step waits in this thread's queue.
        ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& first) { AddTeacher(first, L"T1", L"Ada"); }));
        CSchedUndo& journal = m_secondDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Own", 0xFABFFF, RECT{}));
        AddTeacher(school, L"T2", L"Cy");
        ShowSchedMessage(CSchedMessageParams{});
        EXPECT_FALSE(m_secondClient.HasPendingDeliveries());
        EXPECT_EQ(school.FindObjectById(L"T1", kKindTeacher), nullptr);
        EXPECT_TRUE(journal.EndStep());
        EXPECT_NE(school.FindObjectById(L"T1", kKindTeacher), nullptr);
        EXPECT_EQ(journal.GetUndoCount(), 0);
    });
    ASSERT_EQ(m_secondSteps.size(), 2u);
    EXPECT_EQ(m_secondSteps[0].title, CString(L"Own"));
    EXPECT_FALSE(m_secondSteps[0].received);
    EXPECT_EQ(m_secondSteps[1].title, CString(L"New teacher"));
    EXPECT_TRUE(m_secondSteps[1].received);
    ASSERT_TRUE(m_firstClient.ApplyDeliveries());
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), SnapshotOf(m_first, m_firstDocument), "both edits");
}

}  // namespace
}  // namespace test
