// Two users' windows of one shared file, each on a thread of its own, connected through either server:
// the document tests' relay in the process, or the program's sessions over TCP to the test sharing
// server. What the server saw is read alike from both.

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "platform/mfc/files/Archive.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/transport/RemotePayloads.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestSharedSteps.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/document/TestSharingWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/TestSessionWindows.h"
#include "tests/sharing/TestSharingServer.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

// Handed to the two helpers below, which start steps and the automatic mode. Tests that call the
// journal directly pass an empty RECT instead.
constexpr RECT kSharedDocumentButton{10, 20, 30, 40};
// The last argument of both AddUser calls, so on the test server Ann and Ben have the same rights.
// The relay does not use it.
constexpr DWORD kSharedDocumentModify = 1;

// The parameter of both suites below: each test body runs once for each value, and the fixture
// hides which one it is.
enum class SharedDocumentServer { kRelay, kTcp };

// The suffix gtest puts on each test's name, as in ".../Relay" or ".../Tcp". It may hold only
// letters, digits and underscores, and must differ for each parameter.
std::string SharedDocumentServerName(const testing::TestParamInfo<SharedDocumentServer>& info)
{
    return info.param == SharedDocumentServer::kRelay ? "Relay" : "Tcp";
}

// What a client sent the server: its type and, for a lock request, the step's title.
struct SharedDocumentRequest {
    // A message number of the connection, comparable with the kMessage constants of
    // CVantorRemoteConnection.
    int type = 0;
    // Empty for any type but a lock request.
    CString title;
};

// The relay's windows, or the same two users connected to the test server; the relay's members stay
// unused in the second case.
class SharedDocumentTest : public SharingWindowsTest, public testing::WithParamInterface<SharedDocumentServer> {
protected:
    // The work is done here and not in SetUp because SharedUndoTest has a member that attaches to
    // the second document while it is constructed. Over TCP the inherited document pointers are
    // redirected to the sessions' documents, so the test bodies use the same two names with either
    // server.
    SharedDocumentTest()
    {
        if (GetParam() == SharedDocumentServer::kRelay)
            return;
        // The relay's windows stay idle beside the sessions' windows.
        m_tcpFirst.emplace(m_map, m_log);
        m_tcpSecond.emplace(m_map, m_log);
        m_server.emplace();
        // Both users must exist and the file must be filled before the first connect. The two
        // windows then start from the same contents, which the snapshot tests rely on.
        m_server->AddUser(L"Ann", L"abc", L"wxyz", kSharedDocumentModify);
        m_server->AddUser(L"Ben", L"def", L"stuv", kSharedDocumentModify);
        FillTimetable(m_file, L"");
        m_firstDocument = ConnectSessionWindow(*m_tcpFirst, m_firstSession, *m_server, L"Ann", L"abc", m_file, L"served.plorx8");
        m_secondDocument = ConnectSessionWindow(*m_tcpSecond, m_secondSession, *m_server, L"Ben", L"def", m_file, L"served.plorx8");
    }
    // Over TCP nothing is taken down here: the destructor does it, after the members of a derived
    // fixture are gone.
    void TearDown() override
    {
        if (GetParam() == SharedDocumentServer::kRelay)
            SharingWindowsTest::TearDown();
    }
    // Runs after SharedUndoTest's own members are destroyed, so its step collector goes while the
    // second window and document are still there.
    ~SharedDocumentTest() override
    {
        if (GetParam() == SharedDocumentServer::kRelay)
            return;
        // Both sessions are disconnected before either window is closed, since a session works
        // with the window it was connected for.
        DisconnectSessionWindow(*m_tcpFirst, m_firstSession);
        DisconnectSessionWindow(*m_tcpSecond, m_secondSession);
        m_tcpFirst->Close();
        m_tcpSecond->Close();
    }

    bool Tcp() const { return GetParam() == SharedDocumentServer::kTcp; }
    // Picks the window that belongs to the current server. Code that named m_first directly would
    // act on the idle relay window when the parameter is kTcp.
    TestDocWindow& First() { return Tcp() ? *m_tcpFirst : m_first; }
    TestDocWindow& Second() { return Tcp() ? *m_tcpSecond : m_second; }
    CVantorRemoteConnection& FirstClient()
    {
        // Seen through the base class, so that a test can send and wait with the same calls
        // whichever client is behind it.
        return Tcp() ? static_cast<CVantorRemoteConnection&>(*m_firstSession) : m_firstClient;
    }
    CVantorRemoteConnection& SecondClient()
    {
        return Tcp() ? static_cast<CVantorRemoteConnection&>(*m_secondSession) : m_secondClient;
    }

    // What the clients sent so far, in order, without their pings.
    std::vector<SharedDocumentRequest> Requests() const
    {
        std::vector<SharedDocumentRequest> requests;
        if (!Tcp()) {
            for (const TestSharedMessage& message : m_relay.Messages())
                requests.push_back({message.type, message.type == CVantorRemoteConnection::kMessageLockRequest ? message.text : CString()});
            return requests;
        }
        for (const TestSharingServer::Request& request : m_server->Requests()) {
            // Only a lock request has its first text read, so a request of another type may come
            // without texts.
            const bool lock = request.type == CVantorRemoteConnection::kMessageLockRequest;
            requests.push_back({request.type, lock ? request.texts[0] : CString()});
        }
        return requests;
    }
    std::vector<int> RequestTypes() const
    {
        std::vector<int> types;
        for (const SharedDocumentRequest& request : Requests())
            types.push_back(request.type);
        return types;
    }
    // Counts both users' requests together.
    std::size_t RequestCount(int type) const { return std::ranges::count(RequestTypes(), type); }
    // The steps the clients sent, which the server passes on.
    std::size_t SentSteps() const
    {
        // The relay counts the step messages it recorded, the test server the steps it passed on.
        // Both totals run from the start of the test.
        return Tcp() ? m_server->StepsRelayed() : m_relay.Messages(CVantorRemoteConnection::kMessageStep).size();
    }
    // The relay has them at once; the server once its connections' receivers have read them.
    bool ServerSaw(const std::function<bool()>& condition) const
    {
        // The relay's condition is tested once. Over TCP it is tested again as messages come in,
        // so it must call the accessors afresh each time and not compare a value captured earlier.
        return Tcp() ? m_server->WaitFor(condition) : condition();
    }
    // The name of the user who has the server's lock, or an empty string when nobody has it, so
    // that both servers can be compared with the same text.
    CString LockHolder() const
    {
        if (Tcp())
            return m_server->LockHolder();
        const TestSharingClient* holder = m_relay.LockHolder();
        return holder != nullptr ? holder->UserName() : CString();
    }
    // The relay keeps list sorts already decoded; the test server keeps raw bytes, which are
    // decoded here. The payload is 13 bytes: a number at 0, a number at 4, a one-byte flag at 8
    // and a number at 9.
    std::vector<TestSharedListSort> ListSorts() const
    {
        if (!Tcp())
            return m_relay.ListSorts();
        std::vector<TestSharedListSort> sorts;
        for (const TestSharingServer::Request& request : m_server->Requests()) {
            if (request.type != CVantorRemoteConnection::kMessageListSort)
                continue;
            // Reads four bytes with the lowest first: 02 01 00 00 is taken from the last byte back
            // and gives 1 * 256 + 2 = 258. Going byte by byte also copes with the number at 9,
            // which is not aligned. The cast to BYTE keeps a high byte from extending its sign.
            const auto longAt = [&request](std::size_t at) {
                LONG value = 0;
                for (int i = 3; i >= 0; --i)
                    value = (value << 8) | static_cast<BYTE>(request.bytes[at + static_cast<std::size_t>(i)]);
                return static_cast<int>(value);
            };
            sorts.push_back({longAt(0), longAt(4), request.bytes[8] != 0, longAt(9)});
        }
        return sorts;
    }
    // The server's file with a teacher that neither document has.
    void AddServerTeacher()
    {
        CDataMemoryXml teachers;
        teachers.CreateEmpty().parse_string(L"<T><t i=\"T9\" N=\"Zed\"/></T>");
        ASSERT_TRUE((Tcp() ? m_file : m_relay.File()).WriteXml(teachers, L"T"));
    }
    // Called on the second window's thread: the server's file to the second user, answering the
    // sequence.
    void SendServerFileToSecond(int replyTo)
    {
        if (!Tcp()) {
            m_relay.SendDocument(m_secondClient, replyTo);
            return;
        }
        // The payload is written from m_file, the same file AddServerTeacher changes, so the
        // teacher added there is part of what Ben receives.
        m_server->SendTo(L"Ben", CVantorRemoteConnection::kMessageDocument, replyTo,
                         [this](CArchive& archive) { WriteContainerPayload(archive, m_file); });
    }

    // Gathers the message windows of both users. A size check on modeless therefore covers both,
    // and the owner of an entry tells whose window it belongs to.
    AnsweringMessageWindow m_messages{0};

private:
    // The order of these members matters: they are destroyed from the last to the first, so the
    // sessions go before their windows, and the file and the server outlive both.
    std::optional<TestSharingServer> m_server;
    CDataContainerFile m_file;
    std::optional<TestDocWindow> m_tcpFirst;
    std::optional<TestDocWindow> m_tcpSecond;
    std::unique_ptr<CVantorRemoteClientThread> m_firstSession;
    std::unique_ptr<CVantorRemoteClientThread> m_secondSession;
};

bool BeginsSharedStep(TestDocWindow& window, CVantorDoc* document)
{
    return BeginsStepAt(window, document, kSharedDocumentButton);
}

// With start true the automatic mode is entered, with false it is left. The result tells whether
// that succeeded.
bool SetsSharedAutomaticOwner(TestDocWindow& window, CVantorDoc* document, bool start)
{
    return SetsAutomaticOwnerAt(window, document, start, kSharedDocumentButton);
}

// The mode is a reservation kept by the server. It must stop the other user without blocking its
// owner, and must end when the owner leaves the mode.
TEST_P(SharedDocumentTest, TheAutomaticModeOfOneUserIsAnnouncedAndRefusesTheOthersLock)
{
    ASSERT_TRUE(SetsSharedAutomaticOwner(First(), m_firstDocument, true));
    // Compares the whole list, so one message too many or a different order fails as well.
    EXPECT_TRUE(ServerSaw([this] { return RequestTypes() == std::vector<int>{12, 27, 15}; }));
    EXPECT_FALSE(m_firstDocument->GetUndoDocument().IsReservedByOtherThread()) << "the reservation is the server's";
    EXPECT_EQ(Requests()[0].title, GetPhrase(3433));
    // The first user's own steps go on; the other user's lock is refused, naming the first.
    EXPECT_TRUE(BeginsSharedStep(First(), m_firstDocument));
    EXPECT_FALSE(BeginsSharedStep(Second(), m_secondDocument));
    ASSERT_EQ(m_messages.modeless.size(), 1u);
    // The text is the phrase followed by a line with the name of the user who is in the way, here
    // Ann.
    EXPECT_EQ(WaitMessageText(m_messages.modeless[0]), GetPhrase(5489) + L"\nUsername: Ann.");
    EXPECT_EQ(m_messages.modeless[0].m_owner, Second().thread.m_mainWnd);
    // Ann's step is over and Ben's request was refused, so nobody may be left as the holder.
    EXPECT_TRUE(ServerSaw([this] { return LockHolder().IsEmpty(); }));
    // A refused lock must not be counted, or the second journal would later give back a lock it
    // never had. The count is read on the thread that owns the document.
    Second().Run([this] { EXPECT_EQ(m_secondDocument->GetUndo().GetServerLockCount(), 0); });

    // Locally nothing is reserved: the reservation is the server's.
    EXPECT_TRUE(SetsSharedAutomaticOwner(First(), m_firstDocument, false));
    // Ann's end and Ben's next request travel on separate connections. Without this wait Ben's
    // request could be read first and be refused.
    EXPECT_TRUE(ServerSaw([this] { return RequestCount(CVantorRemoteConnection::kMessageAutomaticEnd) == 1; }));
    EXPECT_TRUE(BeginsSharedStep(Second(), m_secondDocument));
    // Still the one message from the earlier refusal: the step that began added none.
    EXPECT_EQ(m_messages.modeless.size(), 1u);
}

// Unlike a refusal caused by the automatic mode, a lock that is merely held by the other user is
// refused silently.
TEST_P(SharedDocumentTest, ARefusalByAnotherHolderShowsNothing)
{
    // The second argument asks for the server's lock. The depth stays open after Run returns, so
    // Ann keeps the lock while Ben tries.
    First().Run([this] { ASSERT_TRUE(m_firstDocument->GetUndo().BeginDepth(L"Hold", true, RECT{})); });
    EXPECT_EQ(LockHolder(), CString(L"Ann"));
    EXPECT_FALSE(BeginsSharedStep(Second(), m_secondDocument));
    EXPECT_TRUE(m_messages.modeless.empty());
    First().Run([this] { m_firstDocument->GetUndo().EndDepth(); });
    // A release is not answered, so over TCP the server may read it a little after EndDepth
    // returns.
    EXPECT_TRUE(ServerSaw([this] { return LockHolder().IsEmpty(); }));
}

// Sorting is shared only if the window is connected and may write. Otherwise the tree is still
// sorted locally, but neither a lock request nor a sort goes out.
TEST_P(SharedDocumentTest, ASortOfACollectionsTreeIsSentOnceWhileConnectedWithWriteAccess)
{
    struct SortSharingCase {
        bool connected;
        int permission;
        bool sent;
    };
    constexpr int kViewOnly = CVantorThreadConnection::kPermissionViewOnly;
    for (const SortSharingCase c :
         {SortSharingCase{true, 0, true}, SortSharingCase{true, kViewOnly, false}, SortSharingCase{false, 0, false}}) {
        // The counts before each round, since the server's record keeps growing. The first round
        // takes both from 0 to 1; the other two must leave them at 1.
        const std::size_t locks = RequestCount(CVantorRemoteConnection::kMessageLockRequest);
        const std::size_t sorts = ListSorts().size();
        TestDocWindow& first = First();
        first.Run([&] {
            // Only the window thread's view of its state is changed. The real connection stays up,
            // so anything sent by mistake would still reach the server.
            first.thread.m_connected = c.connected;
            first.thread.m_permission = c.permission;
            EXPECT_EQ(m_firstDocument->IsSharedWritable(), c.sent);
            CObjs& teachers = *m_firstDocument->GetSchool()->GetObjs(kKindTeacher);
            // The teachers are added in the first round and stay for the later ones. Bea comes
            // before Ada, so an ascending sort has something to move.
            if (teachers.m_list.IsEmpty()) {
                for (const wchar_t* name : {L"Bea", L"Ada"}) {
                    // release() gives up the pointer here; from Add on, the teacher belongs to the
                    // collection.
                    CObj* teacher = CObj::CreateObj(kKindTeacher).release();
                    teacher->m_strId = name;
                    teacher->m_strName = name;
                    teachers.Add(teacher, false, nullptr, false);
                }
            }
            const int column = teachers.m_tree.AddColumn(kPropName, L"Name");
            teachers.FillTreeLevel(&teachers.m_tree, nullptr, nullptr, nullptr, false, false);
            EXPECT_TRUE(teachers.m_tree.SortItems(column, nullptr, nullptr, true, false, false, nullptr));
            // Each round adds its own column, so the old one has to go or columns would pile up.
            teachers.m_tree.RemoveAllColumns();
            // Puts back the connected, writable state, so that no case leaves its settings to the
            // next one or to the closing of the window.
            first.thread.m_connected = true;
            first.thread.m_permission = 0;
        });
        const std::size_t expected = c.sent ? 1 : 0;
        EXPECT_TRUE(ServerSaw([&] { return ListSorts().size() == sorts + expected; }))
            << c.connected << " " << c.permission;
        // Needs no wait of its own: the lock is requested before the sort is sent on the same
        // connection, so a server that has the sort also has the request.
        EXPECT_EQ(RequestCount(CVantorRemoteConnection::kMessageLockRequest), locks + expected)
            << c.connected << " " << c.permission;
    }
    // Also catches a sort that a refused case sent too late for the check inside the loop.
    ASSERT_EQ(ListSorts().size(), 1u);
    // The fields are the kind, the sorted property, the flag, which is false here, and the
    // property once more.
    EXPECT_EQ(ListSorts()[0], (TestSharedListSort{kKindTeacher, kPropName, false, kPropName}));
    EXPECT_EQ(Requests()[0].title, GetPhrase(3939));
    EXPECT_TRUE(ServerSaw([this] { return LockHolder().IsEmpty(); }));
}

// The reply is matched to the request by the sequence that SendImport returns, so both calls are
// made in one Run on the window's own thread.
TEST_P(SharedDocumentTest, AnImportReachesTheServerAndIsAcknowledged)
{
    std::vector<CVantorImportItem> items(1);
    items[0].type = 1;
    items[0].path = L"staff.csv";
    items[0].data = std::vector<BYTE>{'a'};
    int sequence = 0;
    int waited = -1;
    First().Run([&] {
        sequence = FirstClient().SendImport(items, true);
        waited = FirstClient().WaitForReply(CVantorRemoteConnection::kMessageImportResult, sequence, L"", RECT{});
    });
    EXPECT_GT(sequence, 0);
    EXPECT_EQ(waited, CVantorRemoteConnection::kReplyReceived);
    // The reply has already proved that the import arrived, so this needs no wait. An import takes
    // no lock either: it is the only message.
    EXPECT_EQ(RequestTypes(), std::vector<int>{CVantorRemoteConnection::kMessageImport});
}

// Replacing the contents is not an edit by the user, so it must leave nothing to undo.
TEST_P(SharedDocumentTest, AFileFromTheServerReplacesTheContentsInADepthWithoutAStep)
{
    AddServerTeacher();
    int waited = -1;
    CVantorRemoteConnection& client = SecondClient();
    Second().Run([&] {
        // No request had the sequence 77; the test makes it up and waits for the same number.
        // Sending and waiting share one Run, so the wait is in place on the second window's
        // thread.
        SendServerFileToSecond(77);
        waited = client.WaitForReply(CVantorRemoteConnection::kMessageDocument, 77, L"", RECT{});
    });
    EXPECT_EQ(waited, CVantorRemoteConnection::kReplyReceived);
    Second().Run([this] {
        EXPECT_NE(m_secondDocument->GetSchool()->FindObjectById(L"T9", kKindTeacher), nullptr);
        EXPECT_EQ(m_secondDocument->GetUndo().GetUndoCount(), 0);
        EXPECT_EQ(m_secondDocument->GetThreadCount(), 0);
    });
    // The file came from the server: nothing was asked of it.
    EXPECT_TRUE(Requests().empty());
}

// The first user's edits as steps, and what the second user's journal took of them.
class SharedUndoTest : public SharedDocumentTest {
protected:
    // Runs the edit as one step on the first window's thread. The result is false when the edit
    // recorded nothing.
    bool EditFirst(const wchar_t* title, const std::function<void(CObjSchool&)>& edit)
    {
        return EditAsStep(First(), m_firstDocument, title, edit);
    }
    // The second user's journal has begun the steps received and applied them whole.
    bool SecondTookSteps(std::size_t count)
    {
        // The relay's deliveries wait until they are applied here. The count is the total since
        // the test began, so after a second edit it is 2 and not 1.
        if (!Tcp())
            return m_secondClient.ApplyDeliveries() && m_secondSteps.Get().size() == count;
        // Waits for at least the count, so that a surplus step ends the wait at once and is then
        // caught by the exact comparison below. The condition is about the second journal;
        // ServerSaw only serves to repeat it.
        if (!ServerSaw([&] { return m_secondSteps.Get().size() >= count; }))
            return false;
        // What the window's thread handles next comes after the step it is applying.
        Second().Run([] {});
        return m_secondSteps.Get().size() == count;
    }

    // Attached during construction, after the base constructor has set the second window and
    // document. Moving that setup to SetUp would attach this to the wrong document over TCP.
    BegunSteps m_secondSteps{Second(), m_secondDocument};
};

// The second journal applies the step without keeping it on its own undo or redo list, so Ben
// cannot undo what Ann did.
TEST_P(SharedUndoTest, AnEditArrivesAsAStepOfItsOwnAndLeavesBothCopiesEqual)
{
    const std::string before = SnapshotOnThread(First(), m_firstDocument);
    // Equal copies at the start mean that equality later can be credited to the step.
    ASSERT_EQ(SnapshotOnThread(Second(), m_secondDocument), before);

    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    ASSERT_TRUE(ServerSaw([this] { return SentSteps() == 1; }));
    ASSERT_TRUE(SecondTookSteps(1));
    const std::string after = SnapshotOnThread(First(), m_firstDocument);
    // Without this, two copies that both stayed unchanged would pass the comparison below.
    EXPECT_NE(after, before);
    ExpectSameSnapshot(SnapshotOnThread(Second(), m_secondDocument), after, "received");
    EXPECT_EQ(m_secondSteps.Get()[0].title, CString(L"New teacher"));
    EXPECT_TRUE(m_secondSteps.Get()[0].received);
    Second().Run([this] {
        EXPECT_EQ(m_secondDocument->GetUndo().GetUndoCount(), 0);
        EXPECT_EQ(m_secondDocument->GetUndo().GetRedoCount(), 0);
    });
    First().Run([this] { EXPECT_EQ(m_firstDocument->GetUndo().GetUndoCount(), 1); });
    // Nothing goes back: the step received is not sent on.
    EXPECT_EQ(SentSteps(), 1u);

    // A change of what the other copy made as new.
    ASSERT_TRUE(
        EditFirst(L"Rename", [](CObjSchool& school) {
            school.FindObjectById(L"T1", kKindTeacher)->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Bea")));
        }));
    // The total is now 2: the new teacher and the rename.
    ASSERT_TRUE(SecondTookSteps(2));
    ExpectSameSnapshot(SnapshotOnThread(Second(), m_secondDocument), SnapshotOnThread(First(), m_firstDocument), "renamed");
}

// Undo and redo each travel as a further step, so three actions of the first user make three steps
// received.
TEST_P(SharedUndoTest, UndoAndRedoAreSentLikeAnyEdit)
{
    ASSERT_TRUE(EditFirst(L"New teacher", [](CObjSchool& school) { AddStepTeacher(school, L"T1", L"Ada"); }));
    const std::string made = SnapshotOnThread(First(), m_firstDocument);
    First().Run([this] { m_firstDocument->GetUndo().UndoLastStep(); });
    EXPECT_TRUE(ServerSaw([this] { return SentSteps() == 2; }));
    ASSERT_TRUE(SecondTookSteps(2));
    const std::string undone = SnapshotOnThread(First(), m_firstDocument);
    // Makes sure that the undo changed the first copy before the second is compared with it.
    EXPECT_NE(undone, made);
    ExpectSameSnapshot(SnapshotOnThread(Second(), m_secondDocument), undone, "undone");

    First().Run([this] { m_firstDocument->GetUndo().RedoLastStep(); });
    EXPECT_TRUE(ServerSaw([this] { return SentSteps() == 3; }));
    ASSERT_TRUE(SecondTookSteps(3));
    // Compared with the snapshot taken before the undo, so the redo must bring back exactly that
    // state and not merely the same state on both sides.
    ExpectSameSnapshot(SnapshotOnThread(Second(), m_secondDocument), made, "redone");
    // Entry 0 is the original edit; entries 1 and 2 are its undo and redo.
    EXPECT_TRUE(m_secondSteps.Get()[1].received && m_secondSteps.Get()[2].received);
}

// The lock is taken when a step begins, before it is known whether anything will be recorded. It
// must therefore be given back even if no step is sent.
TEST_P(SharedUndoTest, AStepThatRecordedNothingOrWasTakenBackIsNotSent)
{
    EXPECT_FALSE(EditFirst(L"Nothing", [](CObjSchool&) {}));
    First().Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginStep(nullptr, L"Taken back", 0xFABFFF, RECT{}));
        CObj& teacher = AddStepTeacher(*m_firstDocument->GetSchool(), L"T1", L"Ada");
        // Ending with false takes the changes back. The teacher is then marked as deleted but can
        // still be read through the reference.
        EXPECT_FALSE(journal.EndStep(false));
        EXPECT_TRUE(teacher.IsDeleted());
    });
    // Each depth still took the server's lock and gave it back.
    EXPECT_TRUE(ServerSaw([this] { return RequestCount(CVantorRemoteConnection::kMessageLockRelease) == 2; }));
    // Two steps were begun, so there are two requests. Each went out before its release, which the
    // server has already read.
    EXPECT_EQ(RequestCount(CVantorRemoteConnection::kMessageLockRequest), 2u);
    EXPECT_EQ(SentSteps(), 0u);
    EXPECT_EQ(LockHolder(), CString());
}

// Locks nest: the server must keep Ann as the holder until the outermost depth that asked for the
// lock has ended.
TEST_P(SharedUndoTest, ADepthGivesBackOnlyTheServersLockItTook)
{
    First().Run([this] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        ASSERT_TRUE(journal.BeginDepth(L"Outer", true, RECT{}));
        // The first inner depth does not ask the server and must send no release. The second asks
        // and gives back its own lock, while the outer one stays.
        for (const bool askServer : {false, true}) {
            ASSERT_TRUE(journal.BeginDepth(L"Inner", askServer, RECT{})) << askServer;
            journal.EndDepth();
            EXPECT_EQ(LockHolder(), CString(L"Ann")) << askServer;
            EXPECT_EQ(journal.GetServerLockCount(), 1) << askServer;
        }
        journal.EndDepth();
        EXPECT_EQ(journal.GetServerLockCount(), 0);
    });
    EXPECT_TRUE(ServerSaw([this] { return LockHolder().IsEmpty(); }));
    // One release from the inner depth that asked and one from the outer depth. A third would mean
    // that the other inner depth gave back a lock it had not taken.
    EXPECT_EQ(RequestCount(CVantorRemoteConnection::kMessageLockRelease), 2u);
}

TEST_P(SharedUndoTest, AStepRefusedForWantOfTheUndoCommandAsksTheServerNothing)
{
    // A view-only user may not edit.
    First().Run([this] {
        // Changes only what the window's thread believes. The rights Ann was given on the test
        // server stay as they were, so the refusal comes from the client before anything is sent.
        First().thread.m_permission = 2;
        EXPECT_FALSE(m_firstDocument->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{}));
        EXPECT_FALSE(m_firstDocument->GetUndo().HasOpenStep());
    });
    EXPECT_EQ(RequestCount(CVantorRemoteConnection::kMessageLockRequest), 0u);
    EXPECT_EQ(LockHolder(), CString());
}

TEST_P(SharedUndoTest, WhileOneUserHoldsTheServersLockTheOtherCannotBeginAStep)
{
    First().Run([this] { ASSERT_TRUE(m_firstDocument->GetUndo().BeginDepth(L"Hold", true, RECT{})); });
    // Starts as true, so the check below cannot pass unless BeginStep really ran and returned
    // false.
    bool began = true;
    Second().Run([&] {
        began = m_secondDocument->GetUndo().BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{});
        EXPECT_EQ(m_secondDocument->GetUndo().GetServerLockCount(), 0);
    });
    EXPECT_FALSE(began);
    EXPECT_EQ(LockHolder(), CString(L"Ann"));
    // The depth has to be ended on the thread that opened it, and before the fixture closes the
    // windows.
    First().Run([this] { m_firstDocument->GetUndo().EndDepth(); });
    EXPECT_TRUE(ServerSaw([this] { return LockHolder().IsEmpty(); }));
}

INSTANTIATE_TEST_SUITE_P(Servers, SharedDocumentTest,
                         testing::Values(SharedDocumentServer::kRelay, SharedDocumentServer::kTcp),
                         SharedDocumentServerName);
// Needed besides the one above: gtest instantiates each suite by itself, and a derived fixture
// does not inherit the instantiation of its base.
INSTANTIATE_TEST_SUITE_P(Servers, SharedUndoTest, testing::Values(SharedDocumentServer::kRelay, SharedDocumentServer::kTcp),
                         SharedDocumentServerName);

}  // namespace
}  // namespace test
