// The main frame's commands on the server's files through the program's own session and connector,
// over TCP to the test sharing server: what the frame asks reaches the server as the server reads it,
// and what the server answers reaches the user as the scripted clients' tests expect.

#include "app/VantorMainFrame.h"

#include "app/VantorFrameDialogs.h"

#include "document/VantorRemoteConnection.h"
#include "document/VantorFileDesc.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/xml/DataMemoryXml.h"
#include "platform/ui/dialogs/FileDialog.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "sharing/client/VantorServerConnector.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestFileCommands.h"
#include "tests/app/TestMainFrame.h"
#include "tests/sharing/TestSharingServer.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace test {
namespace {

constexpr DWORD kModifyPermission = 1;

// The frame's messages served until the condition holds, within ten seconds.
bool ServeUntil(const std::function<bool()>& condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The text's UTF-16LE bytes, as a payload carries it.
std::string Utf16Bytes(const CString& text)
{
    std::string bytes;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto unit = static_cast<unsigned>(text[i]);
        bytes += {static_cast<char>(unit & 0xFF), static_cast<char>((unit >> 8) & 0xFF)};
    }
    return bytes;
}

// The test server with one user and two files, and the frame's thread connected to it as the
// program's connector connects it, the server's list received.
class ServerOverTcp {
public:
    ServerOverTcp()
    {
        server.AddUser(L"ann", L"abc", L"wxyz", kModifyPermission);
        // The first is an older file, tried with the empty password before the user is asked.
        server.SetFiles({{L"Plans\\a+b.plorx8", 8, DWORD{CDataContainerFileHeader::kFlagPlainXml} << 24},
                         {L"Plans\\c.plorx8", 8, 0}});
    }

    CVantorServerLogin Login() const { return {L"127.0.0.1", server.GetPort(), L"ann", L"abc"}; }
    void Connect(CVantorUIThread& thread, HWND frame)
    {
        ASSERT_TRUE(CVantorServerConnector::ConnectThread(thread, Login(), CString(), L"Connecting", nullptr, false,
                                                          frame, nullptr));
        // The frame takes the connector's posted notice that it logged in, which owns its text.
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&message);
        CVantorRemoteConnection* const session = Session(thread);
        ASSERT_NE(session, nullptr);
        const int hello = session->SendHello();
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, L"Listing", RECT{}),
                  CVantorRemoteConnection::kReplyReceived);
    }
    static CVantorRemoteConnection* Session(CVantorUIThread& thread)
    {
        CVantorThreadConnection* const connection = thread.GetConnection();
        return connection != nullptr ? connection->GetSharingClient() : nullptr;
    }
    // The requests of the type the server read, in order.
    std::vector<TestSharingServer::Request> Requests(BYTE type) const
    {
        std::vector<TestSharingServer::Request> requests;
        for (const TestSharingServer::Request& request : server.Requests()) {
            if (request.type == type)
                requests.push_back(request);
        }
        return requests;
    }

    TestSharingServer server;
};

class ServerFilesOverTcpTest : public MainFrameTest {
protected:
    ServerFilesOverTcpTest()
    {
        m_frame = &BuildFrame<NoticeRecordingFrame>(m_owner.m_thread);
        m_tcp.Connect(m_owner.m_thread, m_frame->m_hWnd);
    }
    ~ServerFilesOverTcpTest() override
    {
        m_owner.m_thread.ReleaseClient();
        DestroyFrames();
    }

    NoticeRecordingFrame* m_frame = nullptr;
    ServerOverTcp m_tcp;
    RecordedMessageBoxes m_boxes;
    ScriptedFileNames m_names;
};

TEST_F(ServerFilesOverTcpTest, RenameDuplicateAndDeleteReachTheServerAndItsAnswersTheUser)
{
    using Result = TestSharingServer::FileResult;
    NoticeRecordingFrame& frame = *m_frame;
    const struct {
        const char* name;
        std::function<void()> command;
        Result result;
        BYTE type;
        std::vector<CString> texts;
        CString noticeTitle;  // empty: none
        const wchar_t* noticeText;
    } cases[] = {
        {"renamed as asked", [&] { frame.RenameListedFile(0, RECT{}); }, {0, L"new"},
         CVantorRemoteConnection::kMessageRename, {L"Plans\\a+b.plorx8", L"new"}, CString(), nullptr},
        {"renamed otherwise", [&] { frame.RenameListedFile(0, RECT{}); }, {0, L"new (2)"},
         CVantorRemoteConnection::kMessageRename, {L"Plans\\a+b.plorx8", L"new"}, GetPhrase(5470), L"\nnew (2)}"},
        {"duplicated otherwise", [&] { frame.DuplicateListedFile(0, RECT{}); }, {0, L"new-1", true},
         CVantorRemoteConnection::kMessageSaveCopy, {L"Plans\\a+b.plorx8", L"new"}, GetPhrase(5470), L"\nnew-1}"},
        {"rename refused while open", [&] { frame.RenameListedFile(0, RECT{}); }, {-1, L"ann@x"},
         CVantorRemoteConnection::kMessageRename, {L"Plans\\a+b.plorx8", L"new"}, L"a+b", L" ann[at]x.}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.notices.clear();
        m_tcp.server.SetFileResult(c.result);
        m_names.answers = {L"new"};
        const std::size_t sent = m_tcp.Requests(c.type).size();
        c.command();

        const std::vector<TestSharingServer::Request> requests = m_tcp.Requests(c.type);
        ASSERT_EQ(requests.size(), sent + 1);
        EXPECT_EQ(requests.back().texts, c.texts);
        if (c.noticeTitle.IsEmpty()) {
            EXPECT_TRUE(frame.notices.empty());
            continue;
        }
        ASSERT_EQ(frame.notices.size(), 1u);
        EXPECT_EQ(frame.notices[0].title, c.noticeTitle);
        EXPECT_NE(frame.notices[0].markup.Find(c.noticeText), -1);
    }

    // A delete asks first; the users the server names as holding the file are told, escaped.
    m_boxes.SetAnswer(IDYES);
    frame.notices.clear();
    m_tcp.server.SetFileResult({-1, L"bo+b"});
    frame.DeleteListedFile(1);
    const std::vector<TestSharingServer::Request> deletes = m_tcp.Requests(CVantorRemoteConnection::kMessageDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].texts, (std::vector<CString>{L"Plans\\c.plorx8"}));
    ASSERT_EQ(frame.notices.size(), 1u);
    EXPECT_EQ(frame.notices[0].title, CString(L"c"));
    EXPECT_NE(frame.notices[0].markup.Find(L" bo[plus]b.}"), -1);
}

// The save dialog is answered by the test; the desktop's opener is recorded.
class ServerDownloadOverTcpTest : public ServerFilesOverTcpTest {
protected:
    ServerDownloadOverTcpTest()
    {
        ui::test::SetDriven(true);
        m_programs.AddRecorder("xdg-open");
    }
    ~ServerDownloadOverTcpTest() override { ui::test::SetDriven(false); }

    RecordingPrograms m_programs;
    ScopedEnvironment m_desktop{{"XDG_DATA_HOME", (m_programs.Scratch() / "data").c_str()},
                                {"XDG_DATA_DIRS", (m_programs.Scratch() / "none").c_str()}};
};

TEST_F(ServerDownloadOverTcpTest, ADownloadWritesTheServersBytesOnlyToTheChosenFile)
{
    m_frame->ShowWindow(SW_SHOW);
    m_frame->GetCurrentFile().SetPath(L"Plans\\a+b.plorx8");
    m_folder.MakeFolder("Downloads");
    m_folder.WriteFile("Downloads/other.plorx8", "other");
    const auto download = [this](const CString& chosen) {
        OpenDialogScript script([&chosen](HWND dialog) {
            ::SetDlgItemTextW(dialog, kFileNameComboId, chosen);
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ::PostMessage(m_frame->m_hWnd, WM_NULL, 0, 0);
        // Back once the server's reply came; the bytes come posted before it.
        m_frame->SendMessage(WM_COMMAND, ID_FILE_DOWNLOAD);
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&message);
    };

    m_tcp.server.SetDownloadReply({0, CString(), "new bytes"});
    const CString chosen = m_folder.Path(L"Downloads\\a+b.plorx8").c_str();
    download(chosen);
    EXPECT_EQ(m_folder.ReadFile("Downloads/a+b.plorx8"), "new bytes");
    // Shown in its folder.
    EXPECT_EQ(m_programs.WaitForRuns(1).size(), 1u);
    const std::vector<TestSharingServer::Request> requests = m_tcp.Requests(CVantorRemoteConnection::kMessageDownload);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].texts, (std::vector<CString>{L"Plans\\a+b.plorx8", chosen}));

    // A reply naming another file of the disk writes nothing anywhere.
    m_tcp.server.SetDownloadReply({0, m_folder.Path(L"Downloads\\other.plorx8").c_str(), "hostile"});
    download(m_folder.Path(L"Downloads\\second.plorx8").c_str());
    EXPECT_EQ(m_tcp.Requests(CVantorRemoteConnection::kMessageDownload).size(), 2u);
    EXPECT_EQ(m_folder.ReadFile("Downloads/other.plorx8"), "other");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("Downloads/second.plorx8")));
}

TEST_F(ServerFilesOverTcpTest, RestartReachesTheServerAsItsCommandOnYesOnly)
{
    const struct {
        const char* name;
        int answer;
        std::size_t commands;
    } cases[] = {{"no", IDNO, 0}, {"yes", IDYES, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.SetAnswer(c.answer);
        m_frame->RestartServer();
        // A command has no answer: another request behind it shows that the server read it.
        CVantorRemoteConnection* const session = ServerOverTcp::Session(m_owner.m_thread);
        ASSERT_NE(session, nullptr);
        const int hello = session->SendHello();
        ASSERT_EQ(session->WaitForReply(CVantorRemoteConnection::kMessageFileList, hello, L"Listing", RECT{}),
                  CVantorRemoteConnection::kReplyReceived);
        const std::vector<TestSharingServer::Request> commands =
            m_tcp.Requests(CVantorRemoteConnection::kMessageServerCommand);
        ASSERT_EQ(commands.size(), c.commands);
        if (c.commands != 0) {
            EXPECT_EQ(commands.back().flag, 240);
        }
    }
}

// The administrator's users as the settings dialog edits them: the server's document, marked.
int g_settingsEdits = 0;
bool MarkSettings(CVantorMainFrame&, CDataMemoryXml& settings)
{
    ++g_settingsEdits;
    settings.GetRootElement().append_attribute(L"edited", L"1");
    return true;
}

TEST_F(ServerFilesOverTcpTest, TheServersSettingsReachTheDialogAndGoBackEdited)
{
    g_settingsEdits = 0;
    CVantorFrameDialogs dialogs;
    dialogs.editServerUsers = &MarkSettings;
    SetFrameDialogs(dialogs);
    m_tcp.server.SetSettings(L"<server-settings users=\"2\"/>");
    m_frame->EditServerUsers();
    SetFrameDialogs({});

    EXPECT_EQ(g_settingsEdits, 1);
    EXPECT_EQ(m_tcp.Requests(CVantorRemoteConnection::kMessageSettings).size(), 1u);
    ASSERT_TRUE(m_tcp.server.WaitFor(
        [this] { return !m_tcp.Requests(CVantorRemoteConnection::kMessagePutSettings).empty(); }));
    const std::string sent = m_tcp.Requests(CVantorRemoteConnection::kMessagePutSettings)[0].bytes;
    // In whichever encoding the payload's XML block has.
    const auto holds = [&sent](const char* text) {
        return sent.find(text) != std::string::npos || sent.find(Utf16Bytes(CString(text))) != std::string::npos;
    };
    EXPECT_TRUE(holds("server-settings"));
    EXPECT_TRUE(holds("users"));
    EXPECT_TRUE(holds("edited"));
}

// A document window connected over TCP, with the program's connector installed for its reconnection.
class ServerOpenOverTcpTest : public DocumentWindowTest {
protected:
    ServerOpenOverTcpTest() { m_tcp.Connect(Thread(), Frame().m_hWnd); }
    ~ServerOpenOverTcpTest() override { Thread().ReleaseClient(); }

    CVantorSharingClientInstallation m_connector;
    ServerOverTcp m_tcp;
};

TEST_F(ServerOpenOverTcpTest, AProtectedFileIsTriedWithTheEmptyPasswordThenWithTheOneTheUserGives)
{
    m_tcp.server.SetOpenReply(-2);
    m_passwords.m_answers = {CString(L"secret")};
    Frame().OpenListedFile(0);
    // Each refusal comes posted after its wait: the second try is made as it is served, and its own
    // refusal asks again.
    ASSERT_TRUE(ServeUntil([&] { return m_passwords.m_retries.size() == 2; }));

    const std::vector<TestSharingServer::Request> opens = m_tcp.Requests(CVantorRemoteConnection::kMessageOpen);
    ASSERT_EQ(opens.size(), 2u) << "the empty password, then the user's; the second question is cancelled";
    const auto carries = [](const TestSharingServer::Request& request, const CString& password) {
        return request.bytes.find(Utf16Bytes(GetPasswordDigest(password))) != std::string::npos;
    };
    EXPECT_TRUE(carries(opens[0], CString()));
    EXPECT_TRUE(carries(opens[1], L"secret"));
    EXPECT_EQ(m_passwords.m_retries, (std::vector<bool>{true, true}));
    EXPECT_EQ(Frame().GetView(), nullptr);
}

TEST_F(ServerOpenOverTcpTest, ALostConnectionLogsInAgainWithTheSameUserAndWaitsForTheList)
{
    const std::size_t logins = m_tcp.server.Logins().size();
    m_tcp.server.ResetAll();

    // The frame logs in again and waits for the new session's list (the lost session's address may
    // be the new one's: the log-ins tell them apart).
    ASSERT_TRUE(ServeUntil([&] {
        CVantorRemoteConnection* const session = ServerOverTcp::Session(Thread());
        return m_tcp.server.Logins().size() > logins && session != nullptr && session->HasReceivedFileList();
    }));
    const std::vector<TestSharingServer::Login> after = m_tcp.server.Logins();
    EXPECT_EQ(after.size(), logins + 1);
    EXPECT_EQ(after.back().user, CString(L"ann"));
    EXPECT_TRUE(after.back().accepted);
    EXPECT_TRUE(ServerOverTcp::Session(Thread())->IsSocketConnected());
}

}  // namespace
}  // namespace test
