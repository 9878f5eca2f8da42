// Two document windows whose threads are connected through sessions to the test sharing server over
// TCP: what one user changes reaches the other's document as the server passes it on.

#include "controls/CalendarDates.h"
#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/files/Archive.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/transport/RemotePayloads.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocEdits.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/TestSessionWindows.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/support/EnglishVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

constexpr DWORD kSessionDocumentModify = 1;
constexpr UINT kSessionDocumentBulkCommand = 3962;

// Each test starts with two windows, logged in as ann and ben, that show the same file. Work on a
// document goes through its window's Run, which returns when the work is done, while effects that
// travel through the server arrive later and are waited for with WaitFor.
class SessionDocumentTest : public ::testing::Test {
protected:
    // The users and the filled file must exist before the windows connect: each login needs its
    // user, and both documents have to start from the same contents. A document pointer can stay
    // null, which is why tests check it before using it.
    SessionDocumentTest()
    {
        SetDocumentDates({&AddWeekDates, &AddMonthDates});
        m_server.AddUser(L"ann", L"abc", L"wxyz", kSessionDocumentModify);
        m_server.AddUser(L"ben", L"def", L"stuv", kSessionDocumentModify);
        FillTimetable(m_file, L"");
        m_firstDocument = ConnectSessionWindow(m_first, m_firstSession, m_server, L"ann", L"abc", m_file, L"shared.plorx8");
        m_secondDocument = ConnectSessionWindow(m_second, m_secondSession, m_server, L"ben", L"def", m_file, L"shared.plorx8");
    }
    // Ends both sessions before closing their windows, so that no session is left delivering to a
    // window that is gone. The date functions are taken away last, when no document is open any
    // more.
    ~SessionDocumentTest() override
    {
        DisconnectSessionWindow(m_first, m_firstSession);
        DisconnectSessionWindow(m_second, m_secondSession);
        m_first.Close();
        m_second.Close();
        SetDocumentDates({});
    }

    // The server's file with the teachers, sent to every connection as it stands.
    void SendFileWithTeachers(const wchar_t* teachersXml)
    {
        CDataMemoryXml teachers;
        teachers.CreateEmpty().parse_string(teachersXml);
        ASSERT_TRUE(m_file.WriteXml(teachers, L"T"));
        // Sends the whole container, not just the new teachers. Since m_file keeps what was
        // written, a later call replaces the teachers of an earlier one, and a failed write leaves
        // the helper before anything is sent.
        m_server.SendToAll(CVantorRemoteConnection::kMessageDocument,
                           [this](CArchive& archive) { WriteContainerPayload(archive, m_file); });
    }
    // Whether a step of the second window's journal opens now; one that opens is ended at once.
    bool SecondBeginsStep()
    {
        // Starts as false and is set within Run; the reference stays valid because Run does not
        // return before the work is done.
        bool began = false;
        m_second.Run([&] {
            CSchedUndo& journal = m_secondDocument->GetUndo();
            began = journal.BeginStep(nullptr, L"Edit", 0xFABFFF, RECT{});
            // An open step would keep the server's write lock and block the other user's edits for
            // the rest of the test.
            if (began)
                journal.EndStep();
        });
        return began;
    }
    // The snapshot is taken on the window's own thread, so it cannot catch the document halfway
    // through a received change that is applied there.
    std::string SnapshotOf(TestDocWindow& window, CVantorDoc* document)
    {
        std::string snapshot;
        window.Run([&] { snapshot = DocumentSnapshot(*document); });
        return snapshot;
    }
    // Serves as the condition of many waits: it turns true once the received teacher is in this
    // window's document.
    bool HasTeacher(TestDocWindow& window, CVantorDoc* document, const wchar_t* id)
    {
        bool found = false;
        window.Run([&] { found = document->GetSchool()->FindObjectById(id, kKindTeacher) != nullptr; });
        return found;
    }

    // Installs the options factory for the fixture's lifetime. It must be in place before a
    // document is made, since the options tests cast the document's options to COpts.
    struct OptsInstalled {
        OptsInstalled() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr}); }
        ~OptsInstalled() { SetDocPartFactories({}); }
    };

    CWinApp m_app{L"SessionDocumentTest"};
    OptsInstalled m_installed;
    EnglishVocabulary m_english{m_app};
    TestSharingServer m_server;
    CDataContainerFile m_file;
    TestThreadMap m_map;
    TestViewLog m_log;
    // The windows take the map and the log by reference, so those have to be declared above them.
    TestDocWindow m_first{m_map, m_log};
    TestDocWindow m_second{m_map, m_log};
    // Declared after the windows and so destroyed before them; the destructor has disconnected
    // them by then.
    std::unique_ptr<CVantorRemoteClientThread> m_firstSession;
    std::unique_ptr<CVantorRemoteClientThread> m_secondSession;
    // Not owned here: the document belongs to its window, and the pointer must not be used after
    // that window has closed.
    CVantorDoc* m_firstDocument = nullptr;
    CVantorDoc* m_secondDocument = nullptr;
    TestDocObjModel m_objModel;
};

TEST_F(SessionDocumentTest, AnEditOfOneUserReachesTheOthersDocumentAsAStepAndLeavesBothCopiesEqual)
{
    ASSERT_NE(m_secondDocument, nullptr);
    bool ended = false;
    m_first.Run([&] {
        CSchedUndo& journal = m_firstDocument->GetUndo();
        // A refused lock leaves the step unopened; the early return then keeps ended false, which
        // the check after Run reports.
        if (!journal.BeginStep(nullptr, L"New teacher", 0xFABFFF, RECT{}))
            return;
        // The release gives up ownership, as the school's list takes the teacher over when it is
        // added.
        CObj* teacher = CObj::CreateObj(kKindTeacher).release();
        teacher->m_strId = L"T1";
        teacher->m_strName = L"Ada";
        // The change has to lie between BeginStep and EndStep, as it is the step that is sent to
        // the other user.
        m_firstDocument->GetSchool()->GetObjs(kKindTeacher)->Add(teacher, false, nullptr, true);
        ended = journal.EndStep();
    });
    ASSERT_TRUE(ended) << "the server granted the write lock";
    ASSERT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_second, m_secondDocument, L"T1"); }));
    ExpectSameSnapshot(SnapshotOf(m_second, m_secondDocument), SnapshotOf(m_first, m_firstDocument), "received");
    // A received step must not land in the receiver's undo list, or Ben could undo what Ann did.
    m_second.Run([this] { EXPECT_EQ(m_secondDocument->GetUndo().GetUndoCount(), 0); });
    // If the second window sent the step on as one of its own, the server would have counted two.
    EXPECT_EQ(m_server.StepsRelayed(), 1u) << "the received step is not sent on";
}

TEST_F(SessionDocumentTest, AFileTheServerSendsReplacesTheContentsOfEveryConnectedDocument)
{
    ASSERT_NE(m_secondDocument, nullptr);
    SendFileWithTeachers(L"<T><t i=\"T9\" N=\"Zed\"/></T>");
    EXPECT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_first, m_firstDocument, L"T9"); }));
    EXPECT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_second, m_secondDocument, L"T9"); }));
    m_second.Run([this] { EXPECT_EQ(m_secondDocument->GetUndo().GetUndoCount(), 0); });

    // Once its session has ended, nothing more reaches a window.
    m_second.Run([this] { m_secondSession->Disconnect(); });
    SendFileWithTeachers(L"<T><t i=\"T9\" N=\"Zed\"/><t i=\"T8\" N=\"Yan\"/></T>");
    // T8 is new in this file, so its arrival in the first window shows that the server did send
    // it. Only then does its absence from the second window mean anything; T9 was there before and
    // would prove nothing.
    EXPECT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_first, m_firstDocument, L"T8"); }));
    EXPECT_FALSE(HasTeacher(m_second, m_secondDocument, L"T8"));
}

TEST_F(SessionDocumentTest, ASortOfAnotherUserSortsTheListByItsColumnAndOneWithoutAColumnChangesNothing)
{
    ASSERT_NE(m_secondDocument, nullptr);
    SendFileWithTeachers(L"<T><t i=\"T1\" N=\"Ada\"/><t i=\"T2\" N=\"Bea\"/><t i=\"T3\" N=\"Cy\"/></T>");
    ASSERT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_second, m_secondDocument, L"T3"); }));
    // Gives the positions of T1, T2 and T3 in that order. The result of the lookup is used without
    // a check, so all three must have arrived, which the wait for T3 ensures.
    const auto orders = [this] {
        std::vector<int> found;
        m_second.Run([&] {
            for (const wchar_t* id : {L"T1", L"T2", L"T3"})
                found.push_back(m_secondDocument->GetSchool()->FindObjectById(id, kKindTeacher)->m_order);
        });
        return found;
    };
    // The list shows the names, as a view would have it.
    m_second.Run([this] {
        m_secondDocument->GetSchool()->GetObjs(kKindTeacher)->m_tree.AddColumn(kPropName, CDataStringID(L"Name"));
    });
    const std::vector<int> before = orders();
    // The kind, the property, a byte and a last number go out with exactly these widths; the
    // receiver reads them back in the same order, so a different width would shift everything
    // behind it.
    const auto sendSort = [this](LONG property) {
        m_server.SendToAll(CVantorRemoteConnection::kMessageListSort, [property](CArchive& archive) {
            archive << static_cast<LONG>(kKindTeacher) << property << static_cast<BYTE>(0) << static_cast<LONG>(-1);
        });
    };
    // The test adds a column for the name only, so this property has none to sort by.
    sendSort(kPropScheduled);
    // A file list behind it: once that is there, the sort was handled.
    m_server.SendToAll(CVantorRemoteConnection::kMessageFileList, [](CArchive& archive) { archive << LONG{0}; });
    ASSERT_TRUE(m_server.WaitFor([this] { return m_secondSession->HasReceivedFileList(); }));
    EXPECT_EQ(orders(), before) << "a property without a column";

    sendSort(kPropName);
    // The names are Ada, Bea and Cy for T1 to T3. Sorted descending, Cy comes to position 0, Bea
    // to 1 and Ada to 2, which read by id gives {2, 1, 0}.
    EXPECT_TRUE(m_server.WaitFor([&] { return orders() == std::vector<int>{2, 1, 0}; })) << "by the name, descending";
    EXPECT_TRUE(m_secondSession->IsSocketOpen());
}

TEST_F(SessionDocumentTest, OptionsOneUserChangesGoOutWholeAndTheOthersDocumentReadsThem)
{
    ASSERT_NE(m_secondDocument, nullptr);
    m_first.Run([this] {
        // The cast to a reference throws if the document's options are of another type; the
        // installed factory makes them COpts.
        COpts& options = dynamic_cast<COpts&>(*m_firstDocument->GetOptions());
        options.GetView(0).m_miscOptions.m_splitCells = true;
        // Nothing here sends explicitly: marking the options as modified is what makes the request
        // go out.
        options.SetModified(true, true);
    });
    ASSERT_TRUE(m_server.WaitFor([this] {
        const auto requests = m_server.Requests();
        return std::ranges::any_of(requests, [](const TestSharingServer::Request& request) {
            return request.type == CVantorRemoteConnection::kMessageOptions;
        });
    }));
    // Goes through all requests and keeps the last of this type, so that the newest state is the
    // one handed on.
    std::string sent;
    for (const TestSharingServer::Request& request : m_server.Requests()) {
        if (request.type == CVantorRemoteConnection::kMessageOptions)
            sent = request.bytes;
    }
    EXPECT_NE(sent.find("<split-cells>1</split-cells>"), std::string::npos) << "the part went out whole";

    // The server hands the part on as it came.
    m_server.SendToAll(CVantorRemoteConnection::kMessageOptions,
                       [&sent](CArchive& archive) { archive.Write(sent.data(), static_cast<UINT>(sent.size())); });
    // Reads the flag on the second window's thread. It is polled because the received part is
    // applied there some time after the server has sent it.
    const auto splitsCells = [this] {
        bool splits = false;
        m_second.Run([&] {
            splits = dynamic_cast<COpts&>(*m_secondDocument->GetOptions()).GetView(0).m_miscOptions.m_splitCells;
        });
        return splits;
    };
    EXPECT_TRUE(m_server.WaitFor(splitsCells));
    EXPECT_TRUE(m_secondSession->IsSocketOpen());
}

TEST_F(SessionDocumentTest, AUsersLayoutGoesOutAsTheDocumentKeepsItAndComesBackAsTheSessionsUsersOwn)
{
    ASSERT_NE(m_secondDocument, nullptr);
    // Gives the width of the pane in the layout the document keeps for that user, or 0 if there is
    // no pane. The index is negative when no pane is found, so it is tested before it is converted
    // to unsigned.
    const auto layoutOf = [](TestDocWindow& window, CVantorDoc* document, const CString& user) {
        LONG width = 0;
        window.Run([&] {
            CDataMemoryXml xml;
            const CDataXml::xml_node layout = COpts::GetLayoutNode(*document->GetContainer(), true, user, xml);
            const int pane = layout.find_child_index(L"pane");
            if (pane >= 0)
                width = layout.child_at(static_cast<unsigned>(pane)).find_attribute(L"width").value_as_long();
        });
        return width;
    };
    m_first.Run([this] {
        CDataMemoryXml layout;
        layout.CreateEmpty().parse_string(L"<layout><pane width=\"120\"/></layout>");
        // Puts the layout straight into the document's container under Ann's name, so that
        // SendUserOptions has a stored layout to send.
        ASSERT_TRUE(COpts::StoreReceivedPart(*m_firstDocument->GetContainer(), CVantorRemoteConnection::kMessageUserOptions,
                                             layout.GetRootElement(), L"ann"));
        m_firstSession->SendUserOptions();
    });
    std::string sent;
    // The condition itself fills the bytes and stays false while they are empty, so the text is
    // complete once the wait has succeeded.
    ASSERT_TRUE(m_server.WaitFor([&] {
        for (const TestSharingServer::Request& request : m_server.Requests()) {
            if (request.type == CVantorRemoteConnection::kMessageUserOptions)
                sent = request.bytes;
        }
        return !sent.empty();
    }));
    EXPECT_NE(sent.find("<pane width=\"120\""), std::string::npos) << "Ann's own layout went out";

    // The server hands a layout back as the receiving session's user's own; Ann's stays hers.
    std::string changed = sent;
    // Three digits replace three digits, so the payload keeps its length and a byte count in front
    // of the text stays true.
    changed.replace(changed.find("120"), 3, "240");
    m_server.SendToAll(CVantorRemoteConnection::kMessageUserOptions, [&changed](CArchive& archive) {
        archive.Write(changed.data(), static_cast<UINT>(changed.size()));
    });
    // Both sessions get the same bytes, yet each files them under its own user: Ben's layout
    // becomes 240 although the text came from Ann.
    EXPECT_TRUE(m_server.WaitFor([&] { return layoutOf(m_second, m_secondDocument, L"ben") == 240; }));
    EXPECT_TRUE(m_server.WaitFor([&] { return layoutOf(m_first, m_firstDocument, L"ann") == 240; }));
    EXPECT_TRUE(m_secondSession->IsSocketOpen()) << "a layout is no invalid content";
}

TEST_F(SessionDocumentTest, ASaveSendsTheLayoutAndTheSaveRequestAndOnAnEndedConnectionKeepsTheChangesUnsaved)
{
    const auto save = [this] {
        bool saved = false;
        m_first.Run([&] {
            // Marks a part before each save, because SaveIfModified has nothing to do for an
            // unchanged document.
            m_firstDocument->MarkModified(CVantorDoc::kPartReportRows);
            saved = m_firstDocument->SaveIfModified();
        });
        return saved;
    };
    // Lists the request types in the order the server holds them, so a comparison covers the
    // sequence as well as the number.
    const auto types = [this] {
        std::vector<int> sent;
        for (const TestSharingServer::Request& request : m_server.Requests())
            sent.push_back(request.type);
        return sent;
    };
    EXPECT_TRUE(save());
    EXPECT_TRUE(m_server.WaitFor([&] {
        // The layout must come before the save request, and nothing else may be sent with them.
        return types() == std::vector<int>{CVantorRemoteConnection::kMessageUserOptions, CVantorRemoteConnection::kMessageSave};
    }));
    EXPECT_EQ(m_firstDocument->IsModified(CVantorDoc::kAllParts), 0);

    m_server.ResetAll();
    // The client has to notice the reset first; until then it could still write to a socket it
    // takes for open, and the save would seem to succeed.
    ASSERT_TRUE(m_server.WaitFor([this] { return m_firstSession->IsClosed(); }));
    EXPECT_FALSE(save()) << "nothing acknowledges a save: one that did not go out is no save";
    // The changes stay marked, so a later save can still pick them up.
    EXPECT_NE(m_firstDocument->IsModified(CVantorDoc::kAllParts), 0);
    // The two requests are those of the first save; the failed one added none.
    EXPECT_EQ(types().size(), 2u);
}

TEST_F(SessionDocumentTest, DeleteAllHoldsTheServersLockUntilTheChangedFileArrivesSoThatNoOtherEditComesBetween)
{
    ASSERT_NE(m_secondDocument, nullptr);
    m_first.thread.m_buttonRects[kSessionDocumentBulkCommand] = RECT{10, 20, 30, 40};
    // These starting values are the opposite of what is expected. If the server thread gives up
    // waiting and returns early, both checks below fail instead of passing on untouched variables.
    bool otherBegan = true;
    int otherRefusal = -1;
    // The server's side, while the first window waits: another user's edit, then the changed file.
    std::thread server([&] {
        const auto asked = [this] {
            const auto requests = m_server.Requests();
            return std::ranges::any_of(requests, [](const TestSharingServer::Request& request) {
                return request.type == CVantorRemoteClientThread::kMessageDeleteAll;
            });
        };
        if (!m_server.WaitFor(asked))
            return;
        // The attempt has to come before the file is sent: the file ends the first window's wait
        // and with it the hold on the lock.
        otherBegan = SecondBeginsStep();
        otherRefusal = m_secondSession->GetLockRefusal();
        SendFileWithTeachers(L"<T><t i=\"T9\" N=\"Zed\"/></T>");
    });
    // Does not return until the changed file has arrived, so the file must come from another
    // thread; sent from this one after the call, it would never go out.
    m_first.Run([this] { m_firstDocument->DeleteAll(true, false, false, false, false, nullptr); });
    // The thread writes the two plain variables checked below, so they may be read only after it
    // has ended.
    server.join();
    EXPECT_FALSE(otherBegan) << "the other user's edit was refused";
    EXPECT_EQ(otherRefusal, TestSharingServer::kLockHeldByOther);
    // Checked without waiting, since the file must already be in the document when DeleteAll
    // returns.
    EXPECT_TRUE(HasTeacher(m_first, m_firstDocument, L"T9")) << "the file was applied as the depth ended";

    // Given back with the file: the other user may edit once the server has seen the release and the
    // other window has taken the file in.
    ASSERT_TRUE(m_server.WaitFor([this] { return m_server.LockHolder().IsEmpty(); }));
    ASSERT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_second, m_secondDocument, L"T9"); }));
    EXPECT_TRUE(SecondBeginsStep());
}

TEST_F(SessionDocumentTest, AnEditAskedForWhileAReceivedFileWaitsForTheDocumentIsRefusedRatherThanWaitingForTheServer)
{
    ASSERT_NE(m_secondDocument, nullptr);
    // A reader keeps the received file's depth waiting; the window serves messages meanwhile, and the
    // session's receiver, waiting for it, reads nothing from the server.
    auto reader = std::make_unique<CUtilThreadSafeLockRead>(*m_secondDocument);
    SendFileWithTeachers(L"<T><t i=\"T9\" N=\"Zed\"/></T>");
    // A waiting writer shows that the file has reached the session and is held up by the reader.
    // Without this check the step could be tried before the file arrived, and the refusal would
    // not be tested.
    ASSERT_TRUE(m_server.WaitFor([this] { return m_secondDocument->IsWriterWaiting(); }));
    // Waiting for the server here would never end: the receiver cannot read the reply until the
    // reader lets go, and the reader is released only after this call returns.
    EXPECT_FALSE(SecondBeginsStep()) << "no reply to a lock request can arrive";
    // Lets the waiting file into the document, after which the receiver can read from the server
    // again.
    reader.reset();
    ASSERT_TRUE(m_server.WaitFor([this] { return HasTeacher(m_second, m_secondDocument, L"T9"); }));
    ASSERT_TRUE(m_server.WaitFor([this] { return m_server.LockHolder().IsEmpty(); }))
        << "the lock asked for meanwhile was given back";
    // The same request now succeeds, so the refusal lasted only as long as the file was waiting.
    EXPECT_TRUE(SecondBeginsStep());
}

}  // namespace
}  // namespace test
