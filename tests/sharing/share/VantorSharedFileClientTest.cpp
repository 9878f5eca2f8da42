// The shared-file client against a share service of the test's that keeps its shares in a folder, and
// without one.

#include "sharing/share/VantorSharedFileClient.h"

#include "document/VantorDoc.h"
#include "model/institution/ObjSchool.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/sharing/share/TestShareService.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace test {
namespace {

constexpr RECT kSharedClientAnchor{10, 20, 110, 40};

// Each call makes a client of its own, apart from the one the document already has through the
// factory. A null document will do for a fetch by code, which starts from no open file.
CVantorSharingClientPtr SharedClientOf(CVantorDoc* document)
{
    return CVantorSharingClientPtr(new CVantorSharedFileClient(document));
}

// The cast is unchecked, so it holds only for clients that SharedClientOf made. The tests need the
// derived type for FetchByShareCode, GetFailureText and LockFailureMarkup.
CVantorSharedFileClient& SharedClient(CVantorSharingClientPtr& client)
{
    return static_cast<CVantorSharedFileClient&>(*client);
}

// Documents of files in and beside the share folder, the clients taking locks as Ann; the service is
// the test's when it installs one.
class SharedFileClientTest : public DocFileSchoolTest {
protected:
    SharedFileClientTest()
    {
        InitUiMetrics();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        // The service records this name as the holder of a lock taken by a client here, so it must
        // differ from the "Bob" of the refusal test.
        m_thread.m_userName = L"Ann";
        // Set before the first Load, so that a document finds the factory when it needs its own
        // client.
        SetSharingClientFactory(&CVantorSharedFileClient::Make);
        // SharePath lies in this folder and Load writes a file there, so the folder has to exist
        // first.
        m_folder.MakeFolder("home/Share/C0DE");
    }
    // The document goes first, while the factory and the image lists are still there, and what it
    // posted is pumped before the lists are deleted. Members are destroyed only after this body,
    // so a service the test installed is still there while the document's client ends.
    ~SharedFileClientTest() override
    {
        LeaveDocument(m_thread);
        SetSharingClientFactory(nullptr);
        PumpUntilIdle();
        DeleteAllImageLists();
    }

    // The folder is the share-code and the file name the share-file of the school record that Load
    // writes; all three must change together.
    CString SharePath() const { return Path(L"home\\Share\\C0DE\\plan.plorx8"); }
    // The file's document on the test's own thread, loaded; shared under C0DE at revision 3 when asked.
    CVantorDoc& Load(const CString& path, bool shared)
    {
        // Revision 3 is the file's side of the comparison: the lock tests put their share at 3 as
        // well, the watch test at 4 so that the service's copy is newer.
        const std::wstring school = shared
            ? L"<school share-file=\"plan.plorx8\" share-code=\"C0DE\" share-version=\"3\" share-stop=\"0\"/>"
            : L"<school/>";
        EXPECT_TRUE(WriteTimetableParts(path, L"", {{L"school", school.c_str()}}));
        // The thread has one document at a time. A second Load therefore ends the first document,
        // and a reference returned earlier must not be used after it.
        LeaveDocument(m_thread);
        m_document = GetOrCreateDocument(TimetableDesc(path, CString()), nullptr);
        EXPECT_EQ(m_document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
        m_document->InitializeContents();
        return *m_document;
    }
    // Empty until InstallService, which is how a test runs without a service. A test that wants
    // one installs it before Load, as the document's client may start work while loading.
    std::optional<TestShareService> m_service;
    // The service's folder stands beside "home" in the test folder, so its copy of a share and the
    // client's file are never the same file.
    void InstallService() { m_service.emplace(m_folder.Native("service")); }
};

// White space at the ends is dropped, then a code of fifteen characters gets a dash after each
// third one but the last. Fourteen characters, or a code that has its dashes already, stay as
// typed, and letters keep their case.
TEST_F(SharedFileClientTest, ShareCodesAreGroupedByFiveAndOnlyLettersDigitsAndDashesNameAFolder)
{
    const struct {
        const wchar_t* typed;
        const wchar_t* sent;
    } codes[] = {
        {L"ABCDEFGHIJKLMNO", L"ABC-DEF-GHI-JKL-MNO"},
        {L"  abc123def456ghi\t", L"abc-123-def-456-ghi"},
        {L"ABCDEFGHIJKLMN", L"ABCDEFGHIJKLMN"},
        {L"ABC-DEF-GHI-JKL-MNO", L"ABC-DEF-GHI-JKL-MNO"},
        {L"   ", L""},
    };
    for (const auto& code : codes) {
        SCOPED_TRACE(static_cast<const char*>(CStringA(code.typed)));
        EXPECT_EQ(CVantorSharedFileClient::FormatShareCode(code.typed), CString(code.sent));
    }
    // Fifteen characters and four dashes make 19.
    EXPECT_EQ(CVantorSharedFileClient::FormatShareCode(L"ABCDEFGHIJKLMNO").GetLength(), 19);
    // Each code holds a slash, a backslash, a dot, a space or a letter beyond A to Z. The escape
    // takes exactly four digits, so the last one reads as Ä, B, C. GetShareFolder reports a
    // refused code by an empty path.
    for (const wchar_t* code : {L"a/b", L"a\\b", L"..", L"..\\..\\x", L"C0DE.", L"C0 DE", L"\u00C4BC"}) {
        SCOPED_TRACE(static_cast<const char*>(CStringA(code)));
        EXPECT_FALSE(IsShareCode(code));
        EXPECT_EQ(GetShareFolder(code), CString());
    }
    // The path ends in a backslash, so a caller can append the file name directly.
    EXPECT_EQ(GetShareFolder(L"ABC-123"), Path(L"home\\Share\\ABC-123\\"));
}

TEST_F(SharedFileClientTest, AFetchOfACodeThatCouldLeaveTheShareFolderFailsBeforeTheServiceIsAsked)
{
    InstallService();
    // The service does have a share under "..", so the empty result below cannot come from a code
    // it doesn't know.
    m_service->AddShare(L"..", "plan.plorx8", 1, "bytes");
    CVantorSharingClientPtr client = SharedClientOf(nullptr);
    EXPECT_EQ(SharedClient(client).FetchByShareCode(L"..\\..\\x", kSharedClientAnchor), CString());
    EXPECT_EQ(SharedClient(client).FetchByShareCode(L"..", kSharedClientAnchor), CString());
    // A count of zero shows that the client refused both codes itself.
    EXPECT_EQ(m_service->m_codeFetches, 0);

    // A service that names a file outside the code's folder is not believed either.
    m_service->AddShare(L"C0DE", "plan.plorx8", 1, "bytes");
    // Two steps up from home\Share\C0DE would put the file into home. The code itself is valid, so
    // this time the service is asked once and it is the name in its answer that is refused.
    m_service->m_fetchedName = "..\\..\\plan.plorx8";
    EXPECT_EQ(SharedClient(client).FetchByShareCode(L"C0DE", kSharedClientAnchor), CString());
    EXPECT_EQ(m_service->m_codeFetches, 1);
}

TEST_F(SharedFileClientTest, WithoutAServiceSharingAndFetchingFailAndEveryLockIsGranted)
{
    CVantorDoc& document = Load(Path(L"plan.plorx8"), false);
    // A copy, not a reference: a StartSharing that changed the document's descriptor before
    // failing would show in the comparison.
    const CVantorFileDesc before = document.GetFileDesc();
    EXPECT_FALSE(document.StartSharing(kSharedClientAnchor));
    EXPECT_EQ(document.GetFileDesc().m_strPath, before.m_strPath);
    EXPECT_FALSE(document.IsSharedFile());

    CVantorSharingClientPtr fetching = SharedClientOf(nullptr);
    EXPECT_EQ(SharedClient(fetching).FetchByShareCode(L"ABC-DEF-GHI-JKL-MNO", kSharedClientAnchor), CString());
    // Without a service there is no text to show, so an empty failure text does not mean success.
    EXPECT_EQ(SharedClient(fetching).GetFailureText(), CString());

    CVantorDoc& shared = Load(SharePath(), true);
    CVantorSharingClientPtr client = SharedClientOf(&shared);
    EXPECT_TRUE(client->TakeLock(kSharedClientAnchor));
    EXPECT_TRUE(client->HoldsLock());
    client->ReleaseLock(false);
    EXPECT_TRUE(client->HoldsLock()) << "no release clears the lock without a service";
}

TEST_F(SharedFileClientTest, ASharedDocumentGetsItsCodeRevisionOneAndAPathInTheCodesShareFolder)
{
    InstallService();
    CVantorDoc& document = Load(Path(L"plan.plorx8"), false);
    ASSERT_TRUE(document.StartSharing(kSharedClientAnchor));
    const CObjSchool& school = *document.GetSchool();
    EXPECT_EQ(school.m_strShareCode, CString(L"AB3-DEF-GH1-JKL-MNO"));
    EXPECT_EQ(school.m_shareVersion, 1);
    EXPECT_EQ(school.m_strShareFile, CString(L"plan.plorx8"));
    // Sharing keeps the file name and changes only the folder, from the test folder to the one
    // named by the new code.
    EXPECT_EQ(document.GetFileDesc().m_strPath, GetShareFolder(L"AB3-DEF-GH1-JKL-MNO") + L"plan.plorx8");
    EXPECT_TRUE(document.IsSharedFile());
    EXPECT_EQ(m_service->m_uploads, 1);
    // The service keeps a share's revision as text in a file of that name, hence the comparison
    // with a string.
    EXPECT_EQ(TestShareService::Read(m_service->Share(L"AB3-DEF-GH1-JKL-MNO") / "revision"), "1");

    // A failed creation leaves a new file's descriptor as it was, with the service's text.
    m_service->m_createFailure = "the service is down";
    // This load takes the place of the first document, so document and school are not used from
    // here on.
    CVantorDoc& other = Load(Path(L"other.plorx8"), false);
    const CString path = other.GetFileDesc().m_strPath;
    // Share is called on a client of the test's own because the failure text is read from the
    // client that failed.
    CVantorSharingClientPtr client = SharedClientOf(&other);
    EXPECT_FALSE(client->Share(kSharedClientAnchor));
    EXPECT_EQ(other.GetFileDesc().m_strPath, path);
    EXPECT_EQ(SharedClient(client).GetFailureText(), CString(L"the service is down"));
    // Still the one upload of the first document: a failed creation is not followed by any bytes.
    EXPECT_EQ(m_service->m_uploads, 1);
}

TEST_F(SharedFileClientTest, ALockHeldByAnotherUserIsRefusedWithTheHoldersDetails)
{
    InstallService();
    m_service->AddShare(L"C0DE", "plan.plorx8", 3, "bytes");
    m_service->SetLockHolder(L"C0DE", "Bob", COleDateTime(2026, 12, 30, 14, 5, 0));
    CVantorDoc& document = Load(SharePath(), true);
    CVantorSharingClientPtr client = SharedClientOf(&document);
    EXPECT_FALSE(client->TakeLock(kSharedClientAnchor));
    EXPECT_FALSE(client->HoldsLock());
    // The refused TakeLock leaves the holder and the time of the lock in the client, where the
    // markup below finds them.
    EXPECT_EQ(client->GetLockHolder(), CString(L"Bob"));
    EXPECT_EQ(client->GetLockTime().GetHour(), 14);
    // The markup depends on the result passed in: kHeldByOther names the holder, kFailed gives the
    // service's text. Find returns -1 for text that is not there, so 0 or more means found.
    const CString markup = SharedClient(client).LockFailureMarkup(CVantorShareService::kHeldByOther);
    EXPECT_GE(markup.Find(L"Bob, "), 0) << CStringA(markup);
    EXPECT_GE(markup.Find(L"\r" + GetPhrase(6615)), 0);
    EXPECT_GE(markup.Find(GetPhrase(6616) + L"}+{6616}"), 0) << "More Info";
    EXPECT_EQ(m_service->LockHolder(L"C0DE"), "Bob");

    // The document's own save stops there, the notice shown at the save button and closed.
    m_service->SetLockHolder(L"C0DE", "Bob");
    MessageWindowWatch watch;
    ScriptedWindow frameScript;
    m_thread.m_mainWnd = frameScript.Create();
    m_thread.m_hasView = true;
    m_thread.m_buttonRects[3908] = kSharedClientAnchor;
    // Without a modified part the save would have nothing to write, and the check that changes are
    // still pending would prove nothing.
    document.MarkModified(CVantorDoc::kPartReportRows);
    // Armed before the save because the notice opens and closes inside RequestSave.
    watch.Arm();
    EXPECT_FALSE(document.RequestSave(CString(), false));
    EXPECT_NE(document.IsModified(CVantorDoc::kAllParts), 0);
    ASSERT_EQ(watch.m_shown.size(), 1u);
    EXPECT_EQ(watch.m_shown[0].title, GetPhrase(6601));
    DestroyWindow(m_thread.m_mainWnd);
    // Cleared along with the window, so that the fixture's teardown does not meet a handle of a
    // destroyed window.
    m_thread.m_mainWnd = nullptr;
}

TEST_F(SharedFileClientTest, AFreeLockIsTakenOnceAndAFailedOneShowsTheServicesTextUnlessQuiet)
{
    InstallService();
    m_service->AddShare(L"C0DE", "plan.plorx8", 3, "bytes");
    CVantorDoc& document = Load(SharePath(), true);
    CVantorSharingClientPtr client = SharedClientOf(&document);
    EXPECT_TRUE(client->TakeLock(kSharedClientAnchor));
    EXPECT_TRUE(client->TakeLock(kSharedClientAnchor));
    EXPECT_EQ(m_service->m_locks, 1) << "a lock held starts no worker";
    EXPECT_EQ(m_service->LockHolder(L"C0DE"), "Ann");
    client->ReleaseLock(false);
    EXPECT_FALSE(client->HoldsLock());
    EXPECT_EQ(m_service->m_releases, 1);
    client->ReleaseLock(false);
    EXPECT_EQ(m_service->m_releases, 1) << "nothing to give up";
    client->ReleaseLock(true);
    EXPECT_EQ(m_service->m_releases, 2) << "a forced release asks the service in any case";

    m_service->m_lockFailure = "no route to the service";
    // The client gave the lock up above, so it has to ask the service again; one that still held
    // it would answer true without asking.
    EXPECT_FALSE(client->TakeLock(kSharedClientAnchor));
    EXPECT_EQ(SharedClient(client).GetFailureText(), CString(L"no route to the service"));
    const CString markup = SharedClient(client).LockFailureMarkup(CVantorShareService::kFailed);
    EXPECT_GE(markup.Find(GetPhrase(6620) + L"\nno route to the service"), 0) << CStringA(markup);
    EXPECT_GE(markup.Find(GetPhrase(2741)), 0) << "Ignore";
    // The next lock must fail without any text, so the text is emptied and the failure comes from
    // a flag of its own.
    m_service->m_lockFailure.Empty();
    m_service->m_lockFailsQuietly = true;

    // A quiet client takes a failed lock for success, where a window would have told the user.
    ScriptedWindow frameScript;
    // With a main window in place, it is the quiet setting and not the lack of a window that keeps
    // the notice away.
    m_thread.m_mainWnd = frameScript.Create();
    // From here on a true TakeLock no longer proves that the lock is held; only HoldsLock tells.
    client->QuietLockFailureNotice();
    EXPECT_TRUE(client->TakeLock(kSharedClientAnchor));
    EXPECT_FALSE(client->HoldsLock());
    EXPECT_EQ(SharedClient(client).LockFailureMarkup(CVantorShareService::kFailed).Find(GetPhrase(6620) + L"\n"), -1)
        << "no text of the service's, no line for it";
    DestroyWindow(m_thread.m_mainWnd);
    m_thread.m_mainWnd = nullptr;
}

TEST_F(SharedFileClientTest, TheWatchThreadFetchesANewerRevisionOverTheFileAndEndsWithTheRelease)
{
    InstallService();
    // The file Load writes says revision 3, so 4 is newer and gets fetched.
    m_service->AddShare(L"C0DE", "plan.plorx8", 4, "newer revision");
    // The document's own client watches from its load.
    Load(SharePath(), true);
    // The fetch is counted as it starts: the file is over only once its bytes are written.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the file's content every 10 ms for at most ten seconds. The limit turns a fetch that
    // never comes into a failed expectation below instead of a test that hangs.
    while (TestShareService::Read(TestShareService::Native(SharePath())) != "newer revision" &&
           std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(m_service->m_revisionFetches, 1);
    EXPECT_EQ(TestShareService::Read(TestShareService::Native(SharePath())), "newer revision");
    // The watch waits on the stop event: the document's release ends it at once, and the last
    // worker deletes the client.
    LeaveDocument(m_thread);
    EXPECT_EQ(m_service->m_revisionFetches, 1);
}

}  // namespace
}  // namespace test
