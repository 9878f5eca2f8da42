/*
 * Runs whole uploads against FTP and cloud test servers on the local machine and checks what
 * arrived, which texts the progress window was given and which caption was left. The fixture maps
 * the upload's host name to a server's local port, and a started uploader reports to
 * UploadMainWindow, which keeps it in a slot until its run ends. Follow takes the uploader from
 * that slot, attaches a ProgressRecorder to its window and pumps messages until the run is over.
 * The last test uses a real main frame with an occupied slot instead.
 */
#include "publishing/PrintExpUploader.h"

#include "app/VantorFrameSender.h"
#include "app/VantorMainFrame.h"
#include "controls/ControlMessages.h"
#include "controls/message/IntelliHelpDlg.h"
#include "document/ProcessObjects.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExport.h"
#include "platform/net/InternetRequest.h"
#include "platform/win/NativeText.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/processes/Thread.h"
#include "tests/app/TestMainFrame.h"
#include "tests/document/TestDocSchool.h"
#include "tests/publishing/ProgressRecorder.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/NetTestServer.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/mfc/ThreadPump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace test {
namespace {

constexpr char kFtpHost[] = "ftp.school.example";
constexpr char kBucket[] = "plans.s3.eu-west-1.amazonaws.com";
// Follow sends this answer through the progress window's view to stop a run.
constexpr int kUploadStopAnswer = 3611;
const CString kNoProtection = L"The FTP server offers no protected connection; nothing was sent.";
const CString kNotProtectedNote = L"The connection to the FTP server was not protected.";

// Backslashes become slashes, outer blanks and slashes go from both parts, and an empty part
// leaves no doubled slash. So "/web/" with " /2024/ " gives /web/2024/, and two empty parts give
// the single slash /.
TEST(PrintExpUploaderTest, RemotePathsAreJoinedWithSingleForwardSlashesAroundThem)
{
    const struct {
        const wchar_t* folder;
        const wchar_t* subfolder;
        const wchar_t* joined;
    } cases[] = {
        {L"\\web\\", L"2024\\sub", L"/web/2024/sub/"},
        {L" files ", L"", L"/files/"},
        {L"", L"", L"/"},
        {L"web", L"2024", L"/web/2024/"},
        {L"/web/", L" /2024/ ", L"/web/2024/"},
        {L"", L" anna ", L"/anna/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPrintExpUploader::JoinRemotePath(c.folder, c.subfolder), CString(c.joined)) << WideToUtf8(c.folder) << "|" << WideToUtf8(c.subfolder);
    EXPECT_EQ(CPrintExpUploader::GetLinkDisplayText(L"HTTPS://Host/Path"), L"host/path");
    EXPECT_EQ(CPrintExpUploader::GetLinkDisplayText(L"http://Host.example/Anna"), L"host.example/anna");
}

// The main frame's part in a run: the slot it keeps, let go as the frame lets go.
class UploadMainWindow final : public CWnd {
public:
    // Created without WS_VISIBLE: the window is there for its handle, through which the uploader's
    // calls arrive.
    UploadMainWindow() { CreateEx(0, nullptr, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    ~UploadMainWindow() override { DestroyWindow(); }

    // Slot 0 of the record points to the kind of sender, slot 1 to the sender itself. A start
    // stores that pointer without owning it; every other code in wParam is taken as the end of a
    // run.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_THREAD_CALL) {
            const auto& record = *reinterpret_cast<CUtilWorkingThreadMessageData*>(lParam);
            auto* const caller = static_cast<CVantorFrameSender*>(record.m_slots[1]);
            EXPECT_EQ(*static_cast<const CVantorFrameSender::Slot*>(record.m_slots[0]), CVantorFrameSender::kUploader);
            if (wParam == CVantorFrameSender::kSenderStartedOperation) {
                sender = caller;
            } else {
                // The slot may already be empty or hold a later sender when a stopped run reports
                // its end, so it is cleared only for the sender that it still holds.
                if (sender == caller)
                    sender = nullptr;
                // This comes last because a released uploader destroys itself after its run; the
                // pointer must not be used once the end has been passed on.
                caller->OnRunEnded();
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    CVantorFrameSender* sender = nullptr;
};

// An uploader that tells when it is gone and notes its last caption.
class WatchedUploader final : public CPrintExpUploader {
public:
    WatchedUploader(std::atomic<bool>& deleted, CString& title) : m_deleted(deleted), m_title(title)
    {
        SetRetryPause(20);
    }
    // The caption is copied before the flag is set. Run stops waiting when it sees m_deleted, and
    // the test then reads m_title, so the order must stay.
    ~WatchedUploader() override
    {
        m_title = GetProgressTitle();
        m_deleted = true;
    }

private:
    // Both references lead to members of the fixture, which outlast an uploader that Run has
    // followed to its end.
    std::atomic<bool>& m_deleted;
    CString& m_title;
};

class PrintExpUploaderRunTest : public DocSchoolTest {
protected:
    // The thread's main window is where a sender's calls go, so it has to be set before a run is
    // started.
    PrintExpUploaderRunTest() { m_thread.m_mainWnd = m_main.m_hWnd; }
    ~PrintExpUploaderRunTest() override
    {
        // A window may be gone already, as after an empty folder, so each handle is checked before
        // it is destroyed.
        for (const HWND window : m_windows)
            if (::IsWindow(window))
                ::DestroyWindow(window);
        // Pumped while m_main is still the thread's main window, so that late calls find it. The
        // members are destroyed after this body, and by then the thread no longer refers to the
        // window.
        PumpThroughThread();
        m_thread.m_mainWnd = nullptr;
        for (const CStringA& host : m_mapped)
            CInternetRequest::MapConnection(host, "");
    }

    // The key holds host and port, so a test must map the very port its upload uses: 2121 in the
    // first FTP test, 21 in the other two, 443 for the bucket.
    void Map(const CStringA& hostAndPort, const NetTestServer& server)
    {
        CStringA target;
        target.Format("127.0.0.1:%d", server.Port());
        CInternetRequest::MapConnection(hostAndPort, target);
        m_mapped.push_back(hostAndPort);
    }
    // The export run's files, the first the newest.
    CString ExportFolder(const std::vector<std::string>& files) const
    {
        // One instant serves the whole list, so the ages differ by exactly a minute per place: the
        // first file is dated now, the third two minutes earlier.
        const auto now = std::filesystem::file_time_type::clock::now();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::filesystem::path path = m_folder.Native("Run") / files[i];
            std::filesystem::create_directories(path.parent_path());
            // The content names its file, so a mix-up shows, and its length can be reckoned:
            // "bytes of " and "first.csv" have 9 characters each, the 18 in the server's object
            // list. The temporary stream is closed at the end of this statement, before the date
            // is set, since a later write would change the date.
            std::ofstream(path, std::ios::binary) << "bytes of " << files[i];
            std::filesystem::last_write_time(path, now - std::chrono::minutes(i));
        }
        // With an empty list the loop makes no folder, so this line does; otherwise the folder is
        // already there.
        std::filesystem::create_directories(m_folder.Native("Run"));
        return CString(m_folder.Path(L"Run").c_str());
    }
    // A run started by start until its uploader is gone, with its window's answer once stopWhen holds;
    // false when it did not end in time.
    bool Run(const std::function<bool(CPrintExpUploader&)>& start, const std::function<bool()>& stopWhen = nullptr)
    {
        // Reset for tests that call Run twice on one fixture; a flag left from the first run would
        // end the second at once.
        m_deleted = false;
        auto uploader = std::make_unique<WatchedUploader>(m_deleted, m_title);
        if (!start(*uploader))
            return false;
        // A started uploader owns itself and ends in its own destructor, which sets m_deleted.
        // When the start fails, the unique_ptr keeps it and deletes it.
        uploader.release();
        return Follow([&] { return m_deleted.load(); }, stopWhen);
    }
    // The running uploader of the frame's slot until ended holds.
    bool Follow(const std::function<bool()>& ended, const std::function<bool()>& stopWhen = nullptr)
    {
        // The start must have filled the slot by now. EXPECT does not leave the function, hence
        // the separate check for null below.
        auto* const running = dynamic_cast<CPrintExpUploader*>(m_main.sender);
        EXPECT_NE(running, nullptr);
        if (running == nullptr)
            return false;
        // The handle is kept apart from the uploader, which can be destroyed in the loop below
        // while its window stays open with the result.
        const HWND progress = running->GetProgressWindow();
        EXPECT_EQ(WindowTitle(progress), L"Please wait...");
        m_windows.push_back(progress);
        // Cleared before the recorder is attached, so the list belongs to this run. The start text
        // arrives afterwards, through the pump, and becomes the first entry; Result relies on
        // that.
        m_texts.clear();
        const ProgressRecorder recorder(progress, m_texts);
        bool stopped = false;
        // A run that hangs fails the test after 60 seconds instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!ended() && std::chrono::steady_clock::now() < deadline) {
            // The condition may stay true for many rounds, so stopped makes sure that the answer
            // is sent once.
            if (!stopped && stopWhen && stopWhen()) {
                auto* const window = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(progress));
                EXPECT_NE(window, nullptr);
                if (window != nullptr)
                    window->GetView()->SendAnswer(kUploadStopAnswer);
                // The answer has to empty the slot at once, although the uploader may still be
                // busy with its file. The loop therefore goes on until ended holds.
                EXPECT_EQ(m_main.sender, nullptr);
                stopped = true;
            }
            // The test's thread has to keep handling messages, as the windows get the run's texts
            // and calls through it.
            PumpThroughThread();
            Sleep(5);
        }
        // One more pump delivers what was posted in the last round, before the window's state is
        // noted.
        PumpThroughThread();
        m_windowOpen = ::IsWindow(progress) != FALSE;
        // The loop also ends at its deadline, so ended is asked again; a slot still occupied
        // counts as a failure too.
        return ended() && m_main.sender == nullptr;
    }
    static CString WindowTitle(HWND window)
    {
        wchar_t title[100] = {};
        ::GetWindowText(window, title, 100);
        return title;
    }
    bool StartFtp(CPrintExpUploader& uploader, const CString& folder, unsigned short port = 21)
    {
        // The blanks around user, password and host are there to be trimmed: the result texts are
        // expected to name {ftp.school.example} without them.
        return uploader.StartUpload(folder, L" anna ", L" secret ", L" ftp.school.example ", port, true, L"web", L"2024",
            CRect(0, 0, 100, 100));
    }
    bool StartCloud(CPrintExpUploader& uploader, const CString& folder)
    {
        return uploader.StartUpload(folder, L"AK", L"secret", CString(kBucket), L"\\plans\\", L"", CRect(0, 0, 100, 100));
    }
    // The text that the run ended with: its window's last one after the start text.
    CString Result() const { return m_texts.size() >= 2 ? m_texts.back() : CString(); }
    // Returns nothing because ASSERT_TRUE can only be used in a void function. Its failure leaves
    // this helper, not the calling test.
    void AllowPlainFtp(const CString& server) const
    {
        ASSERT_TRUE(COptAccountStore(COptAccountStore::GetUserFile(), CString())
                        .SetAllowed(COptAccountStore::Permission::PlainFtp, server, true));
    }
    static std::string Utf8(const CString& text) { return WideToUtf8(static_cast<LPCTSTR>(text)); }
    // A file that is not there gives an empty string, which then fails the comparison with "bytes
    // of ...".
    static std::string Stored(const NetTestServer& server, const std::string& name)
    {
        std::ifstream file(server.Folder() / "home" / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Members are built in this order and destroyed in reverse: m_english is given m_app and must
    // come after it.
    CWinApp m_app{L"PrintExpUploaderTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    UploadMainWindow m_main;
    std::vector<CString> m_texts;
    std::atomic<bool> m_deleted = false;
    CString m_title;  // the uploader's last caption
    // Whether the progress window still existed when Follow returned.
    bool m_windowOpen = false;
    std::vector<HWND> m_windows;
    std::vector<CStringA> m_mapped;
};

// The FTP tests need both Python modules, the server and its TLS support; without either of them
// the test is skipped.
#define SKIP_WITHOUT_FTP_SERVER()                                     \
    SKIP_UNLESS_NET_SERVERS_RUN("pyftpdlib", "python3-pyftpdlib"); \
    SKIP_UNLESS_NET_SERVERS_RUN("OpenSSL", "python3-openssl")

// ExportFolder dates these from newest to oldest, so this is also the order in which they should
// be uploaded.
const std::vector<std::string> kRunFiles = {"sub/deep/c.csv", "img/b.png", "a.png"};

TEST_F(PrintExpUploaderRunTest, AFolderWithSubfoldersArrivesWholeOverTlsInAFolderThatWasNotThere)
{
    SKIP_WITHOUT_FTP_SERVER();
    const NetTestServer server("ftp_test_server.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    Map(CStringA(kFtpHost) + ":2121", server);
    const CString folder = ExportFolder(kRunFiles);
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartFtp(uploader, folder, 2121); }));
    for (const std::string& name : kRunFiles)
        EXPECT_EQ(Stored(server, "web/2024/" + name), "bytes of " + name) << name;
    // The server lists the files as they arrive. The order follows their age, not the alphabet or
    // the depth of their folders.
    EXPECT_EQ(server.Read("stored"), "c.csv\nb.png\na.png\n") << "newest first";
    // Position 0 means that AUTH is the very first command, so protection is asked for before a
    // user name or password is sent.
    EXPECT_EQ(server.Read("commands").find("AUTH"), 0u);
    EXPECT_EQ(m_title, L"3/3 Uploaded (100%)");
    EXPECT_NE(Result().Find(L"The files were uploaded."), -1) << Utf8(Result());
    EXPECT_EQ(Result().Find(kNotProtectedNote), -1) << Utf8(Result());
    EXPECT_TRUE(m_windowOpen) << "the result stays until the user closes it";
}

TEST_F(PrintExpUploaderRunTest, APlainServerGetsNoLogInUnlessTheUserAllowedPlainFtpForIt)
{
    SKIP_WITHOUT_FTP_SERVER();
    const NetTestServer server("ftp_test_server.py", {});
    Map(CStringA(kFtpHost) + ":21", server);
    const CString folder = ExportFolder(kRunFiles);
    // A permission for a different server must not count for this one.
    AllowPlainFtp(L"elsewhere.example");
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartFtp(uploader, folder); }));
    // The text puts the server's name in front and the cause behind "{<"; the same pattern names a
    // file in the cloud tests.
    EXPECT_NE(Result().Find(L"{ftp.school.example}+{<" + kNoProtection + L"}"), -1) << Utf8(Result());
    EXPECT_EQ(m_title, L"0/3 Uploaded (0%)");
    const std::string commands = server.Read("commands");
    // Neither the name nor the password may cross the unprotected connection, and the check on the
    // folder below shows that nothing was created either.
    EXPECT_EQ(commands.find("USER"), std::string::npos) << commands;
    EXPECT_EQ(commands.find("PASS"), std::string::npos) << commands;
    EXPECT_FALSE(std::filesystem::exists(server.Folder() / "home" / "web"));

    // The same plain server is now allowed, so the second run stores everything, and its success
    // text carries the note about the missing protection.
    AllowPlainFtp(L"ftp.school.example");
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartFtp(uploader, folder); }));
    for (const std::string& name : kRunFiles)
        EXPECT_EQ(Stored(server, "web/2024/" + name), "bytes of " + name) << name;
    EXPECT_NE(Result().Find(L"The files were uploaded. " + kNotProtectedNote), -1) << Utf8(Result());
}

TEST_F(PrintExpUploaderRunTest, AWrongPasswordOrAMissingServerNamesTheServerWithTheCause)
{
    SKIP_WITHOUT_FTP_SERVER();
    const CString folder = ExportFolder({"a.png"});
    {
        const NetTestServer server("ftp_test_server.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
        // The mapping outlives this block, but the server does not. The second run is thus led to
        // the same port, where nothing listens any more.
        Map(CStringA(kFtpHost) + ":21", server);
        ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) {
            return uploader.StartUpload(folder, L"anna", L"wrong", L"ftp.school.example", 21, true, L"", L"",
                CRect(0, 0, 100, 100));
        }));
        EXPECT_NE(Result().Find(L"{ftp.school.example}+{<"), -1) << Utf8(Result());
        // 530 is the FTP reply for a refused log-in, so the server's own answer has to reach the
        // user.
        EXPECT_NE(Result().Find(L"530"), -1) << Utf8(Result());
        EXPECT_EQ(server.Read("stored"), "");
    }
    // The server's port is closed now.
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartFtp(uploader, folder); }));
    EXPECT_NE(Result().Find(L"{ftp.school.example}+{<"), -1) << Utf8(Result());
    EXPECT_EQ(Result().Find(L"{<}"), -1) << "a cause is named: " << Utf8(Result());
    EXPECT_EQ(m_title, L"0/1 Uploaded (0%)");
}

// Traced through: first.csv fails once and is stored on its second attempt, second.csv fails three
// times and ends the run, and third.csv is never requested. One file of three gives the caption
// 1/3 and 33%.
TEST_F(PrintExpUploaderRunTest, AFileRefusedThreeTimesStopsTheRunWithItsOwnError)
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    const NetTestServer server("fake_cloud.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    Map(CStringA(kBucket) + ":443", server);
    // The first file is refused once, which its second attempt overcomes.
    std::ofstream(server.Folder() / "refusals") << "/plans/first.csv 1 SlowDown\n/plans/second.csv - AccessDenied\n";
    const CString folder = ExportFolder({"first.csv", "second.csv", "third.csv"});
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartCloud(uploader, folder); }));
    EXPECT_EQ(m_title, L"1/3 Uploaded (33%)");
    EXPECT_EQ(server.Read("objects"), "/plans/first.csv text/csv 18\n");
    const std::string requests = server.Read("requests");
    EXPECT_EQ(requests.find("third"), std::string::npos) << requests;
    // Each search starts one character after the last hit, so every PUT of second.csv in the log
    // counts once.
    size_t attempts = 0;
    for (size_t at = requests.find("PUT /plans/second.csv"); at != std::string::npos;
         at = requests.find("PUT /plans/second.csv", at + 1))
        ++attempts;
    EXPECT_EQ(attempts, 3u);
    EXPECT_NE(Result().Find(L"Some files were not uploaded yet."), -1) << Utf8(Result());
    EXPECT_NE(Result().Find(L"{second.csv}+{<"), -1) << Utf8(Result());
    EXPECT_NE(Result().Find(L"AccessDenied"), -1) << Utf8(Result());
    // An error that a later attempt overcame must not turn up in the final text.
    EXPECT_EQ(Result().Find(L"SlowDown"), -1) << Utf8(Result());
}

TEST_F(PrintExpUploaderRunTest, AStorageServerThatIsMissingGivesATextOfItsOwn)
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    const CString folder = ExportFolder({"a.png"});
    // Mapped by hand, since there is no NetTestServer whose port Map could ask for. The host is
    // noted in m_mapped as Map would do it.
    CInternetRequest::MapConnection(CStringA(kBucket) + ":443", "127.0.0.1:1");
    m_mapped.push_back(CStringA(kBucket) + ":443");
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartCloud(uploader, folder); }));
    EXPECT_NE(Result().Find(L"{a.png}+{<The storage server did not answer.}"), -1) << Utf8(Result());
}

TEST_F(PrintExpUploaderRunTest, ThePartnersSiteGetsTheFilesUnderTheUserWithItsLinkInTheSuccessText)
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    const NetTestServer server("fake_cloud.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    Map(CStringA(kBucket) + ":443", server);
    COptExport set;
    set.m_cloudType = 4;
    set.m_createSubfolder = true;
    // A subfolder of blanks adds no level even though one is asked for: the objects lie directly
    // under /anna/.
    set.m_subfolder = L"  ";
    set.m_velmarinUserName = L"anna";
    // The clear text holds two lines, the key and then its secret, and the same user name goes
    // into the encryption.
    set.m_velmarinPassword = CDataCrypt(L"anna", CString()).EncryptText(L"AK\nsecret");
    set.m_lastExportFolder = ExportFolder({"index.html", "img/a.png"});
    ASSERT_TRUE(UploadExportedFiles(set, CRect(0, 0, 100, 100), CString(kBucket)));
    // UploadExportedFiles makes its own uploader, which does not report its destruction to the
    // test, so the emptied slot marks the end here.
    ASSERT_TRUE(Follow([&] { return m_main.sender == nullptr; }));
    EXPECT_EQ(server.Read("objects"), "/anna/index.html text/html 19\n/anna/img/a.png image/png 18\n")
        << server.Read("faults");
    const CString link = L"https://" + g_strPartnerPublicHost + L"/anna";
    EXPECT_NE(Result().Find(L"To display the website, please click the link below.}@{}+{["), -1) << Utf8(Result());
    EXPECT_NE(Result().Find(L"]>" + CPrintExpUploader::GetLinkDisplayText(link) + L"}+{6324}+"), -1) << Utf8(Result());
    EXPECT_EQ(CPrintExpUploader::GetLinkDisplayText(link), L"timetables.velmarin.example/anna");
}

TEST_F(PrintExpUploaderRunTest, PartnerKeysOfASingleLineLeaveTheSecretEmptyAndNothingIsStored)
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    const NetTestServer server("fake_cloud.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    Map(CStringA(kBucket) + ":443", server);
    COptExport set;
    set.m_cloudType = 4;
    set.m_velmarinUserName = L"anna";
    // One line gives a key but no secret, unlike the two lines of the test above.
    set.m_velmarinPassword = CDataCrypt(L"anna", CString()).EncryptText(L"AK");
    set.m_lastExportFolder = ExportFolder({"index.html"});
    ASSERT_TRUE(UploadExportedFiles(set, CRect(0, 0, 100, 100), CString(kBucket)));
    ASSERT_TRUE(Follow([&] { return m_main.sender == nullptr; }));
    EXPECT_EQ(server.Read("objects"), "");
    EXPECT_NE(server.Read("faults").find("no signature"), std::string::npos) << "sent unsigned, without a secret";
    EXPECT_EQ(Result().Find(L"The files were uploaded."), -1) << Utf8(Result());
}

TEST_F(PrintExpUploaderRunTest, AnEmptyFolderClosesTheWindowWithoutAResult)
{
    const CString folder = ExportFolder({});
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartCloud(uploader, folder); }));
    EXPECT_EQ(m_texts.size(), 1u) << "the start text only";
    EXPECT_FALSE(m_windowOpen);
    // With no files there is nothing to divide by, and the share has to come out as 0%.
    EXPECT_EQ(m_title, L"0/0 Uploaded (0%)");
}

TEST_F(PrintExpUploaderRunTest, ClosingTheWindowEndsTheRunSilentlyAfterTheFileInHand)
{
    SKIP_UNLESS_NET_SERVERS_RUN("botocore", "python3-botocore");
    const NetTestServer server("fake_cloud.py", {"--cert", NetTestCertificates::Get()->serverBoth.string()});
    Map(CStringA(kBucket) + ":443", server);
    // Two refusals stretch first.csv over three attempts. The stop is sent once its first PUT is
    // in the log; the file is still stored, and second.csv is not begun.
    std::ofstream(server.Folder() / "refusals") << "/plans/first.csv 2 SlowDown\n";
    const CString folder = ExportFolder({"first.csv", "second.csv"});
    ASSERT_TRUE(Run([&](CPrintExpUploader& uploader) { return StartCloud(uploader, folder); },
        [&] { return server.Read("requests").find("PUT") != std::string::npos; }));
    EXPECT_EQ(m_texts.size(), 1u) << "no result text";
    EXPECT_EQ(server.Read("objects"), "/plans/first.csv text/csv 18\n") << "the file in hand finished its attempts";
}

// A sender that uploads nothing and counts how often its window is asked to the front.
class UploadAtWork final : public CVantorFrameSender {
public:
    void BringProgressToTop() override { ++raised; }
    int raised = 0;
};

class PrintExpUploaderFrameTest : public MainFrameTest {};

TEST_F(PrintExpUploaderFrameTest, ASecondUploadOnlyBringsTheRunningOnesWindowToTheFront)
{
    CVantorMainFrame& frame = BuildFrame();
    m_owner.m_thread.SetMainFrame(&frame);
    UploadAtWork running;
    // The slot is filled by hand, so UploadExportedFiles meets an upload already running. It must
    // return false and leave that sender in place.
    frame.SetSender(CVantorFrameSender::kUploader, &running);
    COptExport set;
    set.m_cloudType = 2;
    set.m_lastExportFolder = CString(m_folder.Path().c_str());
    EXPECT_FALSE(UploadExportedFiles(set, CRect(0, 0, 100, 100)));
    EXPECT_EQ(running.raised, 1);
    EXPECT_EQ(frame.GetSender(CVantorFrameSender::kUploader), &running);
    // The slot points to a local object and the thread to the frame, so both are cleared before
    // the test ends. The checks above are EXPECTs, which do not leave early, so these lines are
    // reached.
    frame.SetSender(CVantorFrameSender::kUploader, nullptr);
    m_owner.m_thread.SetMainFrame(nullptr);
}

}  // namespace
}  // namespace test
