// The document's shared files with each kind of shared-file client: the document tests' stand-in, which
// keeps the lock in a file beside the shared file, and the program's client over the tests' share
// service. Both are counted alike.

#include "document/VantorDoc.h"
#include "document/VantorSharingClient.h"
#include "model/institution/ObjSchool.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "sharing/share/VantorSharedFileClient.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocFrame.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharedFileClients.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/share/TestShareService.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

// Checks when a document counts as a shared file, when it makes, replaces and drops its client,
// and how a save asks for the file's lock. The tests run once with each kind of client and reach
// both through SharedDocLocks, which gives out the counters and lets a test act as the other user.
// DocSharedFileTest loads documents on the test's own thread without a window;
// DocSharedFileWindowTest shows one in a test window and does saving and sharing through its Run.
// The locks object has to exist before a document is loaded and must outlive it, since the
// document's client is counted there.
constexpr UINT kSharedDocSaveCommand = 3908;
// The left edge repeats the command's number, so the 20 by 20 rectangle is easily recognised when
// it comes back in m_lockButtons.
constexpr RECT kSharedDocSaveButtonRect{3908, 10, 3928, 30};
// The same number stands behind Release Lock in the notice's text.
constexpr int kSharedDocReleaseAnswer = 6618;
constexpr int kSharedDocOkAnswer = 1;
// The share code of the test's shared files, whose folder they lie in.
constexpr const wchar_t* kSharedDocCode = L"C0DE";

// The institution part of a file shared under the code as the file name.
std::wstring SharedDocSchoolPart(const wchar_t* shareFile, const wchar_t* shareCode, bool stopped = false)
{
    // The names go into the attributes unescaped, so they must be free of quotes and markup
    // characters. The version is fixed at 3, and a test that wants a newer one has to use another
    // number, as the one with 7 does.
    return std::wstring(L"<school share-file=\"") + shareFile + L"\" share-code=\"" + shareCode +
           L"\" share-version=\"3\" share-stop=\"" + (stopped ? L"1" : L"0") + L"\"/>";
}

// A kind of client, counted, where it keeps the shared file's lock, and how its share is refused.
class SharedDocLocks {
public:
    // The fixture deletes either kind through a pointer to this base.
    virtual ~SharedDocLocks() = default;
    // The counters belong to this object, so the reference is good only as long as it lives.
    virtual CountedSharingClients& Clients() = 0;
    // Another user's lock of the file at the program path, since the time when one is given.
    virtual void LockAsOther(const CString& path, const CString& holder, const std::optional<COleDateTime>& since) = 0;
    // Empty while nobody holds it.
    virtual CString Holder(const CString& path) const = 0;
    // Removes the lock whoever holds it, Ann's own included.
    virtual void Unlock(const CString& path) = 0;
    virtual void RefuseShares() = 0;
};

class StandInLocks final : public SharedDocLocks {
public:
    CountedSharingClients& Clients() override { return m_clients; }
    void LockAsOther(const CString& path, const CString& holder, const std::optional<COleDateTime>& since) override
    {
        TestSharedFileClients::WriteLock(path, holder, since);
    }
    CString Holder(const CString& path) const override { return TestSharedFileClients::ReadLockHolder(path); }
    // Removing a lock file that is not there does nothing, so a free file may be unlocked too.
    void Unlock(const CString& path) override { std::filesystem::remove(TestSharedFileClients::LockFile(path)); }
    void RefuseShares() override { m_clients.m_shareAnswer = false; }

private:
    TestSharedFileClients m_clients{L"Ann"};
};

// The test's files all lie in the one code's share folder.
class ServiceLocks final : public SharedDocLocks {
public:
    // The service installs itself as it is built and uninstalls itself when destroyed, so
    // documents reach it without being told of it.
    explicit ServiceLocks(const std::filesystem::path& root) : m_service(root) {}

    CountedSharingClients& Clients() override { return m_clients; }
    void LockAsOther(const CString&, const CString& holder, const std::optional<COleDateTime>& since) override
    {
        // The path is ignored because the service keeps one lock for a code: a lock on one file of
        // the folder is a lock on all of them.
        m_service.SetLockHolder(kSharedDocCode, std::string(CStringA(holder)), since);
    }
    // A missing lock file reads as an empty text, which gives the empty holder the interface
    // promises.
    CString Holder(const CString&) const override { return m_service.LockHolder(kSharedDocCode).c_str(); }
    void Unlock(const CString&) override { m_service.RemoveLock(kSharedDocCode); }
    // Any text here makes CreateShare fail. Uploads to a code that exists already still work, so
    // only a file without a code is refused.
    void RefuseShares() override { m_service.m_createFailure = "refused"; }

private:
    // Declared before the clients and therefore destroyed after them.
    TestShareService m_service;
    CountedSharingClients m_clients{&CVantorSharedFileClient::Make};
};

enum class SharedDocClient { kStandIn, kProgram };

std::string SharedDocClientName(const testing::TestParamInfo<SharedDocClient>& info)
{
    // The name becomes part of the test's name, where googletest takes only letters, digits and
    // underscores.
    return info.param == SharedDocClient::kStandIn ? "StandIn" : "Program";
}

// Documents of files in and beside the share folder of the test's data folder (VANTOR_HOME), whose
// clients take their locks as the user Ann.
class DocSharedFileTest : public DocFileSchoolTest, public testing::WithParamInterface<SharedDocClient> {
protected:
    DocSharedFileTest()
    {
        InitUiMetrics();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        m_folder.MakeFolder("home/Share/C0DE");
        m_thread.m_userName = L"Ann";
        // The parameter picks the kind once for the whole test. The service's folder lies beside
        // home, apart from the share folder that the documents use.
        if (GetParam() == SharedDocClient::kStandIn)
            m_locks = std::make_unique<StandInLocks>();
        else
            m_locks = std::make_unique<ServiceLocks>(m_folder.Native("service"));
        // A shortcut into m_locks, which must not be used after the destructor has reset it.
        m_clients = &m_locks->Clients();
    }
    ~DocSharedFileTest() override
    {
        // The document goes first, so that its client ends while the counters and the service are
        // still there. Messages left behind are then pumped before the image lists are deleted.
        LeaveDocument(m_thread);
        m_locks.reset();
        PumpUntilIdle();
        DeleteAllImageLists();
    }

    CString SharePath(const wchar_t* name) const { return Path((std::wstring(L"home\\Share\\C0DE\\") + name).c_str()); }
    static void WriteShared(const CString& path, const std::wstring& schoolPart)
    {
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"school", schoolPart.c_str()}}));
    }
    // The file's document on the test's own thread, loaded.
    CVantorDoc& Load(const CString& path)
    {
        // Several cases write the same path anew, so the earlier document is left first and the
        // file is read again instead of the old contents being used.
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
        return *m_document;
    }

    std::unique_ptr<SharedDocLocks> m_locks;
    CountedSharingClients* m_clients = nullptr;
};

TEST_P(DocSharedFileTest, OnlyTheFileSharingWasSetUpForIsSharedAndGetsAClient)
{
    // Each false case breaks a single condition of the true one: the file name, the folder, the
    // code or the stop mark. The upper-case name shows that letter case does not count in the
    // comparison.
    const struct SharedFileCase {
        const char* label;
        CString path;
        std::wstring school;
        bool shared;
    } cases[] = {
        {"the shared file", SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"), true},
        {"its name in other letters", SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"PLAN.PLORX8", L"C0DE"), true},
        {"a copy under another name", SharePath(L"copy.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"), false},
        {"outside the share folder", Path(L"home\\plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"), false},
        {"without a share code", SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L""), false},
        {"sharing stopped", SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE", true), false},
    };
    for (const SharedFileCase& c : cases) {
        WriteShared(c.path, c.school);
        // The counts run on from case to case, so a case is judged by how much they grew.
        const int made = m_clients->m_made;
        const int watching = m_clients->m_watching;
        CVantorDoc& document = Load(c.path);
        EXPECT_EQ(document.IsSharedFile(), c.shared) << c.label;
        EXPECT_EQ(m_clients->m_made - made, c.shared ? 1 : 0) << c.label;
        EXPECT_EQ(m_clients->m_watching - watching, c.shared ? 1 : 0) << c.label;
    }
    LeaveDocument(m_thread);
    EXPECT_EQ(m_clients->m_live, 0);
}

TEST_P(DocSharedFileTest, AStoppedSharingStartsNoClientAtTheNextLoad)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    // Each load replaces the client.
    document.ReloadFromContainer();
    EXPECT_EQ(m_clients->m_made, 2);
    EXPECT_EQ(m_clients->m_live, 1);

    // Modified beforehand, so that the zero after the stop shows that stopping left nothing
    // unsaved.
    document.MarkModified(CVantorDoc::kPartReportRows);
    EXPECT_TRUE(document.StopSharing());
    EXPECT_EQ(m_clients->m_live, 0);
    EXPECT_TRUE(School().m_shareStop);
    EXPECT_FALSE(document.IsSharedFile());
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);

    // The file as a save stores it, the institution's element written back.
    School().m_modified = true;
    School().SaveXml(*document.GetContainer());
    document.ReloadFromContainer();
    EXPECT_TRUE(School().m_shareStop);
    // Still the two clients of the first load and its reload: the stop mark read back from the
    // container kept this reload from making a third.
    EXPECT_EQ(m_clients->m_made, 2);
    EXPECT_EQ(m_clients->m_live, 0);
}

TEST_P(DocSharedFileTest, StartingToShareSavesFirstAndHandsTheFileToANewClient)
{
    // The file has its code but is marked as stopped, so loading makes no client and the one
    // counted later comes from StartSharing.
    WriteShared(SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE", true));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    ASSERT_EQ(m_clients->m_made, 0);
    document.MarkModified(CVantorDoc::kPartReportRows);

    const RECT anchor{5, 6, 7, 8};
    EXPECT_TRUE(document.StartSharing(anchor)) << "the watch that started meanwhile leaves the share its own result";
    EXPECT_FALSE(School().m_shareStop);
    EXPECT_EQ(document.IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(m_clients->m_live, 1);
    EXPECT_EQ(m_clients->m_watching, 1);
    ASSERT_EQ(m_clients->m_shareAnchors.size(), 1u);
    EXPECT_EQ(m_clients->m_shareAnchors[0], anchor);

    // The refusal is tried on a file without a code, because the service refuses only the creation
    // of a new share and would let this code's file through.
    m_locks->RefuseShares();
    LeaveDocument(m_thread);
    WriteShared(Path(L"other.plorx8"), L"<school/>");
    EXPECT_FALSE(Load(Path(L"other.plorx8")).StartSharing(anchor));
}

TEST_P(DocSharedFileTest, TheLockFailureNoticeIsQuietedOnlyThroughAClient)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    document.QuietLockFailureNotice();
    EXPECT_EQ(m_clients->m_quieted, 1);
    // With the client gone the next call has nothing to reach. It must pass without effect, and
    // the count stays at one.
    document.StopSharingClient();
    document.QuietLockFailureNotice();
    EXPECT_EQ(m_clients->m_quieted, 1);
}

TEST_P(DocSharedFileTest, WithoutAMainWindowASaveAsksForNoLock)
{
    WriteShared(SharePath(L"plan.plorx8"), SharedDocSchoolPart(L"plan.plorx8", L"C0DE"));
    CVantorDoc& document = Load(SharePath(L"plan.plorx8"));
    // Bob's lock would refuse the save if it were asked for, so the save's success and the empty
    // list both show that it was not.
    m_locks->LockAsOther(SharePath(L"plan.plorx8"), L"Bob", std::nullopt);
    EXPECT_TRUE(document.RequestSave(CString(), false));
    EXPECT_TRUE(m_clients->m_lockButtons.empty());
}

// A shared file's document shown in a test window whose frame has toolbar buttons.
class DocSharedFileWindowTest : public DocSharedFileTest {
protected:
    DocSharedFileWindowTest()
    {
        // The window has a thread object of its own, so the user's name is set again here. Name,
        // frame and button rectangle are all in place before the document opens and its client
        // starts.
        m_window.thread.m_frame = &m_frame;
        m_window.thread.m_userName = L"Ann";
        m_window.thread.m_buttonRects[kSharedDocSaveCommand] = kSharedDocSaveButtonRect;
        WriteShared(m_path, SharedDocSchoolPart(L"plan.plorx8", L"C0DE"));
        m_shown = m_window.Open(TimetableDesc(m_path, CString()));
        m_window.Run([this] { m_shown->InitializeContents(); });
    }

    // Runs on the window's thread; the notice of a refused lock, which the program's client shows, is
    // closed as it comes up.
    bool RequestSaveThere()
    {
        // Written in the lambda and read right after, which relies on Run returning only when the
        // lambda is done.
        bool saved = false;
        m_window.Run([this, &saved] {
            MessageWindowWatch watch;
            // Armed before the save, because the notice comes up inside RequestSave and would keep
            // it from returning.
            watch.Arm();
            saved = m_shown->RequestSave(CString(), false);
        });
        return saved;
    }

    CString m_path = SharePath(L"plan.plorx8");
    TestViewLog m_log;
    TestDocFrame m_frame;
    // Declared after the log and the frame it refers to, and so destroyed before them.
    TestDocWindow m_window{m_map, m_log};
    CVantorDoc* m_shown = nullptr;
};

TEST_P(DocSharedFileWindowTest, ASaveTakesTheSharedFilesLockFirst)
{
    m_locks->LockAsOther(m_path, L"Bob", std::nullopt);
    m_shown->MarkModified(CVantorDoc::kPartReportRows);
    EXPECT_FALSE(RequestSaveThere());
    // A refused save leaves the changes marked, so they can be saved once the lock is free.
    EXPECT_NE(m_shown->IsModified(CVantorDoc::kAllParts), 0);
    EXPECT_EQ(m_locks->Holder(m_path), CString(L"Bob"));
    // One save asks once, and the request carries the rectangle of the save button, where a client
    // can show its notice.
    ASSERT_EQ(m_clients->m_lockButtons.size(), 1u);
    EXPECT_EQ(m_clients->m_lockButtons[0], kSharedDocSaveButtonRect);

    m_locks->Unlock(m_path);
    EXPECT_TRUE(RequestSaveThere());
    EXPECT_EQ(m_shown->IsModified(CVantorDoc::kAllParts), 0);
    // The save does not give the lock back: Ann keeps it until the document closes.
    EXPECT_EQ(m_locks->Holder(m_path), CString(L"Ann"));

    // Closing the last window gives the lock up.
    m_window.Close();
    EXPECT_EQ(m_locks->Holder(m_path), CString());
    EXPECT_EQ(m_clients->m_live, 0);
}

TEST_P(DocSharedFileWindowTest, SharingDoesNotStartWhileAnotherUserKeepsTheSaveBeforeItFromHappening)
{
    m_locks->LockAsOther(m_path, L"Bob", std::nullopt);
    // Starts as true, so that the false below can come only from StartSharing.
    bool shared = true;
    m_window.Run([this, &shared] {
        MessageWindowWatch watch;
        watch.Arm();
        shared = m_shown->StartSharing(RECT{1, 2, 3, 4});
    });
    EXPECT_FALSE(shared);
    // The refused save ends the attempt before the client is asked to share. The one client made
    // is that of the load.
    EXPECT_TRUE(m_clients->m_shareAnchors.empty());
    EXPECT_EQ(m_clients->m_made, 1);
}

TEST_P(DocSharedFileWindowTest, TheLockNoticeNamesTheHolderAndMayReleaseTheLockByForce)
{
    const CString locked = L"The shared file is locked by another user. The other user needs to save the file in "
                           L"order to release the lock.";
    const CString forced = L"It is possible to forcefully release the lock, but if the other user is still working, "
                           L"their data may overwrite your data.";
    // The notice follows a save that the other user's lock refused.
    m_shown->MarkModified(CVantorDoc::kPartReportRows);
    {
        m_locks->LockAsOther(m_path, L"Bob", std::nullopt);
        ASSERT_FALSE(RequestSaveThere());
        // Set up only after the refused save, so that shown holds the lock notice alone and not
        // the one RequestSaveThere closes. The block ends its life before the second notice
        // begins.
        AnsweringMessageWindow notice(kSharedDocOkAnswer);
        m_window.Run([this] { m_shown->ShowLockNotice(); });
        ASSERT_EQ(notice.shown.size(), 1u);
        // Bob's lock has no time here, so the first part closes straight after the sentence on the
        // lock.
        EXPECT_EQ(notice.shown[0].m_text, L"|{[]}+{Bob}+{" + locked + L"}@{}+{[]> OK}+{2}|{[]}+{Release Lock}+{" +
                                              forced + L"}@{}+{[]>Release Lock}+{6618}");
        EXPECT_EQ(notice.shown[0].m_caption, CString(L"Sharing"));
        EXPECT_EQ(notice.shown[0].m_buttons, (std::array{4, 6, 6, 6, 6}));
        RECT frame{};
        GetWindowRect(m_window.thread.m_mainWnd, &frame);
        // The notice is placed by the whole main window, not by the save button.
        EXPECT_EQ(notice.shown[0].m_anchor, frame);
        EXPECT_EQ(m_locks->Holder(m_path), CString(L"Bob"));
    }
    {
        // With a time, the text goes on after the same sentence with a line for it. For 2
        // September 2024, 8:30, the checks look for the month's name and for the year followed by
        // 08:30, and leave the rest of the date's form open.
        m_locks->LockAsOther(m_path, L"Bob", COleDateTime(2024, 9, 2, 8, 30, 0));
        ASSERT_FALSE(RequestSaveThere());
        AnsweringMessageWindow notice(kSharedDocReleaseAnswer);
        m_window.Run([this] { m_shown->ShowLockNotice(); });
        ASSERT_EQ(notice.shown.size(), 1u);
        const CString& text = notice.shown[0].m_text;
        const int lines = text.Find(L"\nTime of lock:\n");
        EXPECT_EQ(text.Left(lines), L"|{[]}+{Bob}+{" + locked) << testing::PrintToString(text);
        EXPECT_NE(text.Find(L"2024, 08:30}@{}"), -1) << testing::PrintToString(text);
        EXPECT_NE(text.Find(L"September"), -1) << testing::PrintToString(text);
        // The release answer removed Bob's lock but took none for Ann.
        EXPECT_EQ(m_locks->Holder(m_path), CString());
    }
}

TEST_P(DocSharedFileWindowTest, AKeptShareVersionIsWrittenBackAndSavedAsTheClientStarts)
{
    bool watching = false;
    m_window.Run([this, &watching] {
        // The kept version has to be set before the client starts, as the start is what writes it
        // back. The file says 3, so 7 is a change and brings a save.
        m_shown->KeepShareVersion(7);
        watching = m_shown->StartSharingClient();
    });
    EXPECT_TRUE(watching);
    EXPECT_EQ(m_shown->GetSchool()->m_shareVersion, 7);
    // Saved, which took the shared file's lock.
    EXPECT_EQ(m_locks->Holder(m_path), CString(L"Ann"));

    // The version the file has already asks for no save.
    m_locks->Unlock(m_path);
    m_window.Run([this] { m_shown->StartSharingClient(); });
    EXPECT_EQ(m_locks->Holder(m_path), CString());
}

INSTANTIATE_TEST_SUITE_P(Clients, DocSharedFileTest, testing::Values(SharedDocClient::kStandIn, SharedDocClient::kProgram),
                         SharedDocClientName);
// The derived fixture needs its own instantiation; the one above does not cover its tests.
INSTANTIATE_TEST_SUITE_P(Clients, DocSharedFileWindowTest,
                         testing::Values(SharedDocClient::kStandIn, SharedDocClient::kProgram), SharedDocClientName);

}  // namespace
}  // namespace test
