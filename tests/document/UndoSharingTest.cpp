/*
 * Runs two users' windows, each with its own document and thread, against a relay that plays the
 * server, and checks how undo steps travel between them. A step first asks the relay for the
 * server's lock, then takes the document's own write lock, and gives both back at its end. A
 * finished step is delivered to the other window, whose thread has to apply it before the
 * snapshots of the two documents can be compared. Refusals and lost answers must leave no lock
 * held, and a received step must wait for readers and for the receiver's own open depth.
 */
#include "document/SchedUndo.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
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
#include "tests/document/TestSharedSteps.h"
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

// The relay's own cases; those that the sessions share run through both in tests/sharing/SharedDocumentTest.cpp.
class UndoSharingTest : public SharingWindowsTest {
protected:
    // Runs the edit as one step on the first user's document. False means that the step failed,
    // for instance because a lock was not granted.
    bool EditFirst(const wchar_t* title, const std::function<void(CObjSchool&)>& edit)
    {
        return EditAsStep(m_first, m_firstDocument, title, edit);
    }

    // Notes the steps begun on the second document, in order and with whether each was received
    // from the other user.
    BegunSteps m_secondSteps{m_second, m_secondDocument};
};

TEST_F(UndoSharingTest, EveryDepthHoldsTheServersLockUntilItEnds)
{
    // The journal is used on the window's own thread, so the checks made during the step run there
    // too.
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Edit", 0, kSharedEditButton));
        EXPECT_EQ(m_relay.LockHolder(), &m_firstClient);
        EXPECT_EQ(journal.GetServerLockCount(), 1);
        // The step recorded nothing, yet ending it has to give the server's lock back all the
        // same.
        journal.EndStep();
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    const std::vector<TestSharedMessage> requests = m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].text, CString(L"Edit"));
    EXPECT_EQ(requests[0].user, CString(L"Ann"));
    // While it waits for the answer, the client shows this phrase at the rectangle that was passed
    // to BeginStep.
    EXPECT_EQ(m_firstClient.WaitTexts(), std::vector<CString>{GetPhrase(5455)});
    EXPECT_EQ(m_firstClient.WaitRects(), std::vector<RECT>{kSharedEditButton});

    // Released once more than taken, the count stays at 0.
    m_first.Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        EXPECT_TRUE(journal.ReleaseServerLock());
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
}

TEST_F(UndoSharingTest, AnUnansweredLockRequestFailsTheStepAndGivesTheLockBack)
{
    // Only the answer is lost. The relay still receives the request and grants the lock, so the
    // client must release a lock it never learned it had.
    m_relay.DropNextReply(CVantorRemoteConnection::kMessageLockReply);
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    // The server decided before its answer went missing: the release frees what it granted.
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 1u);
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });

    // Over a connection that has closed nothing is asked, and nothing is given back.
    m_firstClient.m_open = false;
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    // Still the one release from before, so the closed connection was sent nothing.
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRelease).size(), 1u);
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });
    // Opened again, so that the stopping flag alone is left to refuse the next edit.
    m_firstClient.m_open = true;

    // A client that is stopping asks nothing.
    m_firstClient.m_stopping = true;
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    // Of the three edits only the first sent a request.
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageLockRequest).size(), 1u);
}

// Takes a slot when one is free at once, and otherwise cancels, as a user would.
class CancellingBusyWait final : public CWaitable::CBusyWait {
public:
    // Takes over the busy waits for as long as the object lives. It cannot be copied, because the
    // end of a copy would clear the handler too early.
    CancellingBusyWait() { CWaitable::SetBusyWait(this); }
    ~CancellingBusyWait() { CWaitable::SetBusyWait(nullptr); }
    CancellingBusyWait(const CancellingBusyWait&) = delete;
    CancellingBusyWait& operator=(const CancellingBusyWait&) = delete;

    int Wait(CWaitable& waitable, const CWaitable::BusyWaitRequest&) override
    {
        // A timeout of 0 makes this a single try: the slot is taken if it is free, and otherwise
        // the wait counts as cancelled. The test can therefore not hang on a lock that it holds
        // itself.
        return waitable.MsgWait(0, 0) == WAIT_OBJECT_0 ? CWaitable::kDone : CWaitable::kAborted;
    }
};

TEST_F(UndoSharingTest, AGrantedServerLockIsGivenBackAtOnceWhenTheLocalLockIsCancelled)
{
    const CancellingBusyWait cancelling;
    // This read lock keeps the first window's thread from the write lock. The server grants its
    // lock, then the local wait is cancelled.
    m_firstDocument->ReadLock();
    EXPECT_FALSE(EditFirst(L"Edit", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    // Checked while the read lock is still held: the server's lock goes back at once and does not
    // wait for the reader.
    EXPECT_EQ(m_relay.LockHolder(), nullptr);
    m_firstDocument->ReadUnlock();
    m_first.Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetServerLockCount(), 0); });

    // The other user is not locked out.
    bool began = false;
    // The second user can begin a depth only if the server's lock is really free.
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
    // The first latch tells that the worker holds its read lock, so the step cannot arrive before
    // it. The second keeps the worker from going on until the step has been taken.
    std::latch holding(1);
    std::latch fill(1);
    std::thread worker([&] {
        CUtilThreadSafeLockRead reading(*m_secondDocument);
        holding.count_down();
        fill.wait();
        // SendMessage returns only when the window's thread has answered. That thread is waiting
        // for the write lock meanwhile, so it has to answer sent messages during the wait, or the
        // two would wait for each other forever.
        SendMessage(m_second.thread.m_viewWnd, WM_APP_THREAD_CALL, kPaneFilled, 0);
    });
    holding.wait();
    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    // The second window's thread takes the step and waits for the write lock.
    ASSERT_TRUE(Eventually([this] { return !m_secondClient.HasPendingDeliveries(); }));
    fill.count_down();
    worker.join();
    ASSERT_TRUE(m_secondClient.ApplyDeliveries());

    ExpectSameSnapshot(SnapshotOnThread(m_second, m_secondDocument), SnapshotOnThread(m_first, m_firstDocument), "received");
    const std::vector<int> codes = m_second.ViewCodes();
    // If the pane's message were missing, this would be the end of the list and the comparison
    // below would fail as well.
    const auto filled = std::ranges::find(codes, kPaneFilled);
    const auto begun = std::ranges::find(codes, kOpUndoStepBegun);
    ASSERT_NE(begun, codes.end());
    EXPECT_LT(filled, begun);
}

TEST_F(UndoSharingTest, AStepReceivedDuringAModalWaitInTheOwnDepthIsAppliedAfterItAsAStepOfItsOwn)
{
    AnsweringMessageWindow messages(0);
    // While the message is shown its window serves the thread's queue, as a modal loop does, so
    // the delivery is handled in the middle of the own step.
    messages.whileShown = &AnsweringMessageWindow::ServeQueue;
    m_second.Run([&] {
        CObjSchool& school = *m_secondDocument->GetSchool();
        // The other user's step waits in this thread's queue.
        ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& first) { AddStepTeacher(first, L"T1", L"Ada"); }));
        CSchedUndo& journal = m_secondDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Own", 0xFABFFF, RECT{}));
        AddStepTeacher(school, L"T2", L"Cy");
        ShowSchedMessage(CSchedMessageParams{});
        // The delivery has left the queue but is not applied yet. Applying it now would mix the
        // other user's teacher into the open step.
        EXPECT_FALSE(m_secondClient.HasPendingDeliveries());
        EXPECT_EQ(school.FindObjectById(L"T1", kKindTeacher), nullptr);
        // Ending the own depth runs the kept delivery, so T1 is there as soon as this returns.
        EXPECT_TRUE(journal.EndStep());
        EXPECT_NE(school.FindObjectById(L"T1", kKindTeacher), nullptr);
        // Once the received step is applied, the own step is no longer offered for undo.
        EXPECT_EQ(journal.GetUndoCount(), 0);
    });
    const std::vector<BegunSteps::Step> steps = m_secondSteps.Get();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].title, CString(L"Own"));
    EXPECT_FALSE(steps[0].received);
    EXPECT_EQ(steps[1].title, CString(L"New teacher"));
    EXPECT_TRUE(steps[1].received);
    // The own step went to the first user in turn, and has to be applied there before both
    // documents can match.
    ASSERT_TRUE(m_firstClient.ApplyDeliveries());
    ExpectSameSnapshot(SnapshotOnThread(m_second, m_secondDocument), SnapshotOnThread(m_first, m_firstDocument), "both edits");
}

}  // namespace
}  // namespace test
