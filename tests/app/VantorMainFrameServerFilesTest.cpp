#include "app/VantorMainFrame.h"

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "document/VantorFrameMessages.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/dialogs/FileDialog.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestFileCommands.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestServerClient.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace test {
namespace {

using Client = ConnectedThreadClient;

CVantorFileDesc ServerFile(const CString& name, int index)
{
    CVantorFileDesc desc(name, CString(), -1);
    desc.m_strServer = L"server";
    desc.m_nListIndex = index;
    return desc;
}

// Connected, with the server's list of two files.
class ServerFilesTest : public MainFrameTest {
protected:
    ServerFilesTest()
    {
        m_client.files.Add(ServerFile(L"Plans\\a+b.plorx8", 0));
        m_client.files.Add(ServerFile(L"Plans\\c.plorx8", 1));
        m_owner.m_thread.SetClient(&m_client);
    }
    ~ServerFilesTest() override
    {
        DestroyFrames();
        m_owner.m_thread.SetClient(nullptr);
    }
    NoticeRecordingFrame& Frame()
    {
        if (m_frame == nullptr)
            m_frame = &BuildFrame<NoticeRecordingFrame>(m_owner.m_thread);
        return *m_frame;
    }
    RECT FileButton() { return Frame().GetCaptionStrip().GetButtonScreenRect(ID_MENU_FILE); }

    Client m_client{1};
    RecordedMessageBoxes m_boxes;
    ScriptedFileNames m_names;
    NoticeRecordingFrame* m_frame = nullptr;
};

TEST_F(ServerFilesTest, RenameAndDuplicateAskTheServerAndTellOnlyAChangedNameOrARefusalOfUsers)
{
    NoticeRecordingFrame& frame = Frame();
    const struct {
        const char* name;
        bool duplicate;
        CString stored;
        Client::FileRefusal refusal;
        bool abandoned;
        CString noticeTitle;  // empty: none
    } cases[] = {
        {"renamed as asked", false, L"new", {}, false, CString()},
        {"renamed otherwise", false, L"new (2)", {}, false, GetPhrase(5470)},
        {"duplicated otherwise", true, L"new-1", {}, false, GetPhrase(5470)},
        {"duplicated as asked", true, L"new", {}, false, CString()},
        {"refused while open", false, CString(), {-1, L"ann@x"}, false, L"a+b"},
        {"refused otherwise", false, CString(), {5, L"ann"}, false, CString()},
        {"abandoned", false, L"new (2)", {}, true, CString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.notices.clear();
        m_client.requests.clear();
        m_client.waits.clear();
        m_client.storedName = c.stored;
        m_client.renameRefusal = c.refusal;
        m_client.abandonWaits = c.abandoned;
        m_names.questions.clear();
        m_names.answers = {L"new"};
        frame.CopyOrRenameListedFile(0, c.duplicate, RECT{});

        ASSERT_EQ(m_names.questions.size(), 1u);
        EXPECT_EQ(m_names.questions[0].name, CString(L"Plans\\a+b"));
        EXPECT_EQ(m_names.questions[0].note, GetPhrase(6455));
        ASSERT_EQ(m_client.requests.size(), 1u);
        EXPECT_EQ(m_client.requests[0].type, c.duplicate ? Client::kMessageSaveCopy : Client::kMessageRename);
        EXPECT_EQ(m_client.requests[0].first, CString(L"new"));
        EXPECT_EQ(m_client.requests[0].second, CString(L"Plans\\a+b.plorx8"));
        ASSERT_EQ(m_client.waits.size(), 1u);
        EXPECT_EQ(m_client.waits[0].type, Client::kMessageFileList);
        EXPECT_EQ(m_client.waits[0].text, GetPhrase(5455));
        EXPECT_EQ(m_client.waits[0].at, FileButton()) << "the entry's link, which the start area has not yet";
        if (c.noticeTitle.IsEmpty()) {
            EXPECT_TRUE(frame.notices.empty());
            continue;
        }
        ASSERT_EQ(frame.notices.size(), 1u);
        EXPECT_EQ(frame.notices[0].title, c.noticeTitle);
        if (c.refusal.code == -1)
            EXPECT_NE(frame.notices[0].markup.Find(L" ann[at]x.}"), -1);
        else
            EXPECT_NE(frame.notices[0].markup.Find(L"\n" + c.stored + L"}"), -1);
    }
    m_client.abandonWaits = false;
    // Cancelled, or past the list: nothing is sent.
    m_client.requests.clear();
    frame.RenameListedFile(0, RECT{});
    frame.DuplicateListedFile(2, RECT{});
    EXPECT_TRUE(m_client.requests.empty());
}

TEST_F(ServerFilesTest, DeleteAsksFirstAndTellsTheUsersThatHoldTheFile)
{
    NoticeRecordingFrame& frame = Frame();
    m_boxes.SetAnswer(IDNO);
    frame.DeleteListedFile(1);
    ASSERT_EQ(RecordedMessageBoxes::Shown().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes::Shown()[0].text, GetPhrase(3012));
    EXPECT_EQ(RecordedMessageBoxes::Shown()[0].caption, GetPhrase(2981));
    EXPECT_EQ(RecordedMessageBoxes::Shown()[0].style & 0x0F, MB_YESNO);
    EXPECT_TRUE(m_client.requests.empty());

    m_boxes.SetAnswer(IDYES);
    m_client.deleteRefusal = {-1, L"bo+b"};
    frame.DeleteListedFile(1);
    ASSERT_EQ(m_client.requests.size(), 1u);
    EXPECT_EQ(m_client.requests[0].type, Client::kMessageDelete);
    EXPECT_EQ(m_client.requests[0].first, CString(L"Plans\\c.plorx8"));
    ASSERT_EQ(frame.notices.size(), 1u);
    EXPECT_EQ(frame.notices[0].title, CString(L"c"));
    EXPECT_NE(frame.notices[0].markup.Find(L" bo[plus]b.}"), -1);
}

// Connected, the window shows a file from the server.
class ServerDownloadTest : public ServerFilesTest {
protected:
    // The save dialog is answered by the test; the desktop's opener is recorded.
    ServerDownloadTest()
    {
        ui::test::SetDriven(true);
        m_programs.AddRecorder("xdg-open");
    }
    ~ServerDownloadTest() override { ui::test::SetDriven(false); }

    // The save dialog answered with the path, and the reply of the server as scripted.
    void Download(const CString& chosen, std::function<void(const Client::Request&)> reply)
    {
        m_client.answers = {std::move(reply)};
        Frame().ShowWindow(SW_SHOW);
        OpenDialogScript script([&chosen](HWND dialog) {
            ::SetDlgItemTextW(dialog, kFileNameComboId, chosen);
            // The question whether an existing file may be replaced, answered Yes.
            const OpenDialogScript replace([](HWND question) { ::SendMessage(question, WM_COMMAND, IDYES, 0); });
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        });
        ::PostMessage(Frame().m_hWnd, WM_NULL, 0, 0);
        Frame().SendMessage(WM_COMMAND, ID_FILE_DOWNLOAD);
        // The bytes come posted after the reply.
        MSG message;
        while (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&message);
    }
    // What the server sends after its reply: the bytes and the path it names.
    void SendBytes(const char* bytes, const CString& path)
    {
        auto* file = new CMemFile();
        file->Write(bytes, static_cast<UINT>(std::strlen(bytes)));
        ::PostMessage(Frame().m_hWnd, WM_APP_SHARING_REQUEST_DONE, reinterpret_cast<WPARAM>(file),
            reinterpret_cast<LPARAM>(new CString(path)));
    }
    CString Path(const wchar_t* name) const { return m_folder.Path(name).c_str(); }

    RecordingPrograms m_programs;
    ScopedEnvironment m_desktop{{"XDG_DATA_HOME", (m_programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (m_programs.Scratch() / "none").c_str()}};
};

TEST_F(ServerDownloadTest, TheBytesGoOnlyToTheChosenFileAndOnlyOnceAllOfThemAreWritten)
{
    Frame().GetCurrentFile().SetPath(L"Plans\\a+b.plorx8");
    m_folder.MakeFolder("Downloads");
    const CString chosen = Path(L"Downloads\\a+b.plorx8");
    Download(chosen, [&](const Client::Request& request) {
        EXPECT_EQ(request.type, Client::kMessageDownload);
        EXPECT_EQ(request.first, CString(L"Plans\\a+b.plorx8"));
        EXPECT_EQ(request.second, chosen);
        SendBytes("new bytes", request.second);
    });
    EXPECT_EQ(m_folder.ReadFile("Downloads/a+b.plorx8"), "new bytes");
    EXPECT_TRUE(RecordedMessageBoxes::Shown().empty());
    ASSERT_EQ(m_client.waits.size(), 1u);
    EXPECT_EQ(m_client.waits[0].type, Client::kMessageDownloaded);
    EXPECT_EQ(m_client.waits[0].at.top, FileButton().top);
    // Shown in its folder.
    EXPECT_EQ(m_programs.WaitForRuns(1),
        (std::vector<RecordingPrograms::ProgramRun>{{"xdg-open", m_folder.Native("Downloads").string()}}));

    // Agreed to be replaced, a file is replaced whole.
    m_folder.WriteFile("Downloads/kept.plorx8", "old bytes of a longer file");
    Download(Path(L"Downloads\\kept.plorx8"), [&](const Client::Request& request) { SendBytes("new", request.second); });
    EXPECT_EQ(m_folder.ReadFile("Downloads/kept.plorx8"), "new");
    m_programs.WaitForRuns(2);

    // A reply that names another file of the disk writes nothing anywhere.
    m_folder.WriteFile("Downloads/other.plorx8", "other");
    const CString second = Path(L"Downloads\\second.plorx8");
    Download(second, [&](const Client::Request&) { SendBytes("hostile", Path(L"Downloads\\other.plorx8")); });
    EXPECT_EQ(m_folder.ReadFile("Downloads/other.plorx8"), "other");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Native("Downloads/second.plorx8")));
    ASSERT_EQ(RecordedMessageBoxes::Shown().size(), 1u);
    EXPECT_EQ(RecordedMessageBoxes::Shown()[0].caption, GetPhrase(2211));

    // A target that cannot be written (its folder went meanwhile) reports the system's error.
    m_folder.MakeFolder("Gone");
    Download(Path(L"Gone\\b.plorx8"), [&](const Client::Request& request) {
        std::filesystem::remove(m_folder.Native("Gone"));
        SendBytes("bytes", request.second);
    });
    ASSERT_EQ(RecordedMessageBoxes::Shown().size(), 2u);
    EXPECT_EQ(RecordedMessageBoxes::Shown()[1].caption, GetPhrase(2211));
    EXPECT_FALSE(RecordedMessageBoxes::Shown()[1].text.IsEmpty());
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Native("Downloads")))
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
}

TEST_F(ServerDownloadTest, AMissingMemoryFileOrAnOfflineWindowDoesNothing)
{
    Frame().SendMessage(WM_APP_SHARING_REQUEST_DONE, 0, reinterpret_cast<LPARAM>(new CString(L"x")));
    EXPECT_TRUE(RecordedMessageBoxes::Shown().empty());
    m_owner.m_thread.SetClient(nullptr);
    Frame().SendMessage(WM_COMMAND, ID_FILE_DOWNLOAD);
    Frame().DownloadListedFile(0);
    EXPECT_TRUE(m_client.requests.empty());
}

// Connected through a document window, the server's files opened.
class ServerOpenTest : public DocumentWindowTest {
protected:
    ServerOpenTest()
    {
        CVantorFileDesc protectedFile = ServerFile(L"Plans\\locked.plorx8", 0);
        // The header's mark of a file tried with the empty password first.
        protectedFile.m_header.format = 8;
        protectedFile.m_header.SetFlag(CDataContainerFileHeader::kFlagPlainXml);
        m_client.files.Add(protectedFile);
        m_owner.m_thread.SetClient(&m_client);
    }
    ~ServerOpenTest() override { m_owner.m_thread.SetClient(nullptr); }

    // The file arrives as the client's thread sends it.
    void SendFile(const CString& password)
    {
        auto* container = new CDataContainerFile();
        FillTimetable(*container, password);
        Frame().SendMessage(WM_APP_SHARING_FILE_RECEIVED, reinterpret_cast<WPARAM>(container), 0);
    }

    Client m_client{1};
};

TEST_F(ServerOpenTest, AProtectedFileTriesTheEmptyPasswordThenAsksAfterAWrongOne)
{
    m_client.answers = {
        [this](const Client::Request&) {
            Frame().SendMessage(WM_APP_SHARING_FILE_RECEIVED, 0, static_cast<LPARAM>(-2));
        },
        [this](const Client::Request&) { SendFile(L"secret"); },
    };
    m_passwords.m_answers = {CString(L"secret")};
    Frame().OpenListedFile(0);

    ASSERT_EQ(m_client.requests.size(), 2u);
    EXPECT_EQ(m_client.requests[0].type, Client::kMessageOpen);
    EXPECT_EQ(m_client.requests[0].password, GetPasswordDigest(CString()));
    EXPECT_EQ(m_client.requests[1].password, GetPasswordDigest(L"secret"));
    EXPECT_EQ(m_passwords.m_retries, (std::vector<bool>{true}));
    EXPECT_EQ(m_client.waits.size(), 2u);
    EXPECT_EQ(m_client.waits[0].type, Client::kMessageFileReceived);
    EXPECT_NE(Frame().GetView(), nullptr);
    EXPECT_EQ(Frame().GetCurrentFile().m_path, CString(L"Plans\\locked.plorx8"));
}

TEST_F(ServerOpenTest, ACancelledQuestionOrAnEntryPastTheListSendsNothingMore)
{
    m_client.answers = {[this](const Client::Request&) {
        Frame().SendMessage(WM_APP_SHARING_FILE_RECEIVED, 0, static_cast<LPARAM>(-2));
    }};
    Frame().OpenListedFile(0);
    EXPECT_EQ(m_client.requests.size(), 1u);
    EXPECT_EQ(Frame().GetView(), nullptr);
    Frame().OpenListedFile(1);
    EXPECT_EQ(m_client.requests.size(), 1u);
    // A file offline: the container is freed all the same.
    m_owner.m_thread.SetClient(nullptr);
    SendFile(CString());
    EXPECT_EQ(Frame().GetView(), nullptr);
}

TEST_F(ServerOpenTest, AFileTheServerCannotReadIsToldInABalloonWithTheThreePhrases)
{
    ManualClock clock;
    Frame().SendMessage(WM_APP_SHARING_FILE_RECEIVED, 0, static_cast<LPARAM>(-1));
    for (int step = 0; step < 4; ++step) {
        clock.Advance(50);
        PumpThroughThread();
    }
    const auto* tip = dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), GetPhrase(2211) + L"\r" + GetPhrase(5770) + L"\n\n" + GetPhrase(5771));
    EXPECT_EQ(Frame().GetView(), nullptr);
    HideTip();
}

}  // namespace
}  // namespace test
