#include "app/VantorFrameDialogs.h"
#include "app/VantorUIThread.h"
#include "controls/CtrlFileChooser.h"
#include "document/VantorDoc.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/dialogs/FileDialog.h"
#include "tests/app/TestConnectedFrame.h"
#include "tests/app/TestMessageWindowWatch.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace test {
namespace {

// What the file dialog showed as it came up.
struct ShownFileDialog {
    CString title;
    std::vector<CString> types;
};

// The new-file form answers as the test sets it; it notes the name it was preset with.
struct ScriptedNewFileForm {
    static ScriptedNewFileForm& Current()
    {
        static ScriptedNewFileForm form;
        return form;
    }
    static bool Run(CVantorMainFrame&, CString& name, CString& password)
    {
        ScriptedNewFileForm& form = Current();
        form.presets.push_back(name);
        if (!form.confirm)
            return false;
        name = form.name;
        password = form.password;
        return true;
    }

    bool confirm = true;
    CString name;
    CString password;
    std::vector<CString> presets;
};

class MainFrameFileCommandsTest : public ConnectedFrameTest {
protected:
    MainFrameFileCommandsTest()
    {
        ui::test::SetDriven(true);
        ScriptedNewFileForm::Current() = ScriptedNewFileForm();
        CVantorFrameDialogs dialogs = GetFrameDialogs();
        dialogs.runNewFileForm = &ScriptedNewFileForm::Run;
        SetFrameDialogs(dialogs);
        g_testViewScript = TestViewScript();
    }
    ~MainFrameFileCommandsTest() override
    {
        CVantorFrameDialogs dialogs = GetFrameDialogs();
        dialogs.runNewFileForm = nullptr;
        SetFrameDialogs(dialogs);
        ui::test::SetDriven(false);
    }

    CString Title()
    {
        CString title;
        Frame().GetWindowText(title);
        return title;
    }
    static CString Product() { return GetPhrase(128); }
    void Command(UINT id) { Frame().SendMessage(WM_COMMAND, id); }
    // The command's file dialog noted, then given the path with Enter, or Escape for none.
    ShownFileDialog CommandWithDialog(UINT id, const CString& path)
    {
        ShownFileDialog shown;
        OpenDialogScript script([&](HWND dialog) {
            wchar_t text[256] = {};
            ::GetWindowText(dialog, text, static_cast<int>(std::size(text)));
            shown.title = text;
            const HWND types = ::GetDlgItem(dialog, kFileTypeComboId);
            for (LRESULT at = 0; at < ::SendMessage(types, CB_GETCOUNT, 0, 0); ++at) {
                wchar_t type[256] = {};
                ::SendMessage(types, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(type));
                shown.types.emplace_back(type);
            }
            if (path.IsEmpty()) {
                Tap(dialog, VK_ESCAPE);
                return;
            }
            ::SetDlgItemTextW(dialog, kFileNameComboId, path);
            Tap(dialog, VK_RETURN);
        });
        PostMessage(Frame().m_hWnd, WM_NULL, 0, 0);
        Command(id);
        EXPECT_NE(script.Dialog(), nullptr) << "the command's dialog came up";
        return shown;
    }
    std::vector<TestSharedMessage> Sent(int type) { return m_relay.Messages(type); }
};

TEST_F(MainFrameFileCommandsTest, NewOfflineShowsAnEmptyTimetableWithTheWizardAndLeavesAFileOfItsNameAlone)
{
    // A timetable named as the new file, where a relative path would find it.
    WriteTimetable(L"New File");
    const std::string before = m_folder.ReadFile("New File");
    const std::filesystem::path current = std::filesystem::current_path();
    std::filesystem::current_path(m_folder.Native());
    for (const UINT command : {ID_FILE_NEW_COMMAND, ID_FILE_NEW_KEY}) {
        SCOPED_TRACE(command);
        g_testViewScript = TestViewScript();
        Command(command);

        ASSERT_NE(Frame().GetChildFrame(), nullptr);
        EXPECT_TRUE(Frame().IsDocumentShown());
        EXPECT_EQ(Title(), L"New File (Offline) - " + Product());
        EXPECT_EQ(g_testViewScript.wizards, 1) << "an empty institution, not the file of that name";
        ASSERT_NE(Thread().GetDocument(), nullptr);
        EXPECT_EQ(Thread().GetDocument()->GetFileDesc().m_strPath, L"New File");
        const CUtilRecentList& recent = Frame().GetMDIClient().GetRecentFiles();
        for (INT_PTR at = 0; at < recent.GetSize(); ++at)
            EXPECT_NE(recent[at].m_path, L"New File") << "no recent entry that names no file";
    }
    EXPECT_TRUE(Frame().CloseDocumentCommand());
    std::filesystem::current_path(current);
    EXPECT_EQ(m_folder.ReadFile("New File"), before);
}

TEST_F(MainFrameFileCommandsTest, OpenShowsTheTimetableDialogAndOpensTheChosenFileACancelChangesNothing)
{
    WriteTimetable(L"week.plorx8");
    WriteTimetable(L"term.plorx8");
    Open(L"week.plorx8");
    const CString shownTitle = Title();

    const ShownFileDialog cancelled = CommandWithDialog(ID_FILE_OPEN_COMMAND, CString());
    // A phrase without a text leaves the dialog its own title.
    EXPECT_EQ(cancelled.title, GetPhrase(2676).IsEmpty() ? CString(L"Open") : GetPhrase(2676));
    EXPECT_EQ(cancelled.types, (std::vector<CString>{L"Merova Quintara Files (*.plorx8)"}));
    EXPECT_EQ(Title(), shownTitle);
    EXPECT_EQ(Thread().GetDocument()->GetFileDesc().m_strPath, Path(L"week.plorx8"));

    m_passwords.m_answers = {CString()};
    CommandWithDialog(ID_FILE_OPEN_KEY, Path(L"term.plorx8"));
    ASSERT_NE(Thread().GetDocument(), nullptr);
    EXPECT_EQ(Thread().GetDocument()->GetFileDesc().m_strPath, Path(L"term.plorx8"));
    EXPECT_EQ(Title(), L"term (Offline) - " + Product());
    EXPECT_NE(Frame().GetChildFrame(), nullptr);
    EXPECT_TRUE(Boxes().empty()) << "nothing reported";
    EXPECT_TRUE(Frame().CloseDocumentCommand());
}

TEST_F(MainFrameFileCommandsTest, OfflineUploadSaveAsAndDuplicateDoNothingAndCloseReturnsToTheStartArea)
{
    WriteTimetable(L"week.plorx8");
    Open(L"week.plorx8");
    MessageWindowWatch watch;
    watch.Arm();
    for (const UINT command : {ID_FILE_UPLOAD, ID_FILE_SAVE_AS_COMMAND, ID_FILE_DUPLICATE})
        Command(command);
    DrainMessages();
    EXPECT_TRUE(watch.m_shown.empty());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_NE(Frame().GetChildFrame(), nullptr);

    Command(ID_FILE_CLOSE_COMMAND);
    EXPECT_EQ(Frame().GetChildFrame(), nullptr);
    EXPECT_EQ(Thread().GetDocument(), nullptr);
    EXPECT_FALSE(Frame().IsDocumentShown());
    EXPECT_TRUE(Frame().GetMDIClient().GetStartArea().IsWindowVisible());
    EXPECT_EQ(Title(), Product());
    EXPECT_TRUE(Frame().CloseDocumentCommand()) << "nothing left to close";
}

// A chooser in place of the dialogs' that notes what it was asked and answers with View Only checked.
std::vector<CCtrlFileRequest> g_fileRequests;
CString g_fileChosen;

bool ChooseNotedFile(const CCtrlFileRequest& request, CCtrlFileAnswer& answer)
{
    g_fileRequests.push_back(request);
    answer.paths = g_fileChosen;
    answer.viewOnly = true;
    return !g_fileChosen.IsEmpty();
}

TEST_F(MainFrameFileCommandsTest, OpenAsksTheInstalledChooserWithItsViewOnlyBoxAndAViewOnlyAnswerOpensTheFileReadOnly)
{
    WriteTimetable(L"term.plorx8");
    g_fileRequests.clear();
    g_fileChosen = Path(L"term.plorx8");
    SetFileChooser(&ChooseNotedFile);
    m_passwords.m_answers = {CString()};
    Command(ID_FILE_OPEN_COMMAND);
    SetFileChooser(nullptr);
    ASSERT_EQ(g_fileRequests.size(), 1U);
    const CCtrlFileRequest& asked = g_fileRequests[0];
    EXPECT_TRUE(asked.open);
    EXPECT_TRUE(asked.showViewOnly);
    EXPECT_EQ(asked.tutorialKey, GetPhrase(2676));
    EXPECT_EQ(asked.title, GetPhrase(2676));
    EXPECT_EQ(asked.filter, L"Merova Quintara Files (*.plorx8)|*.plorx8||");
    EXPECT_EQ(asked.owner, &Frame());
    ASSERT_NE(Thread().GetDocument(), nullptr);
    EXPECT_EQ(Thread().GetDocument()->GetFileDesc().m_strPath, Path(L"term.plorx8"));
    EXPECT_TRUE(Thread().GetDocument()->GetFileDesc().m_bReadOnly) << "View Only was checked";
    EXPECT_TRUE(Frame().CloseDocumentCommand());
}

TEST_F(MainFrameFileCommandsTest, OpenWhileConnectedDisconnectsBeforeTheLocalFileOpens)
{
    WriteTimetable(L"week.plorx8");
    TestSharingClient& client = Listed();
    m_passwords.m_answers = {CString()};
    CommandWithDialog(ID_FILE_OPEN_COMMAND, Path(L"week.plorx8"));
    EXPECT_EQ(Client(), nullptr);
    EXPECT_TRUE(m_relay.IsGone(client));
    ASSERT_NE(Thread().GetDocument(), nullptr);
    EXPECT_EQ(Title(), L"week (Offline) - " + Product()) << "opened as the offline file it is";
    EXPECT_TRUE(Frame().CloseDocumentCommand());
}

TEST_F(MainFrameFileCommandsTest, UploadTellsOfAStoredNameOtherThanTheFileTitleAtTheFileButton)
{
    WriteTimetable(L"term.2.plorx8");
    const CString path = Path(L"term.2.plorx8");
    const struct {
        const char* name;
        CString storedAs;  // empty: the file's own title
        bool dropList;
        bool refuse;
        bool notice;
    } cases[] = {
        {"stored under another name", L"term.2 (1)", false, false, true},
        {"stored under its title, all of it", CString(), false, false, false},
        {"the wait abandoned", L"term.2 (1)", true, false, false},
        {"not sent", L"term.2 (1)", false, true, false},
    };
    TestSharingClient& client = Listed();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The start area leaves a folder that the server's new list does not hold: set it again.
        Frame().GetMDIClient().SetCurrentFolder(L"Terms");
        m_relay.SetStoredCopyName(c.storedAs);
        if (c.dropList)
            m_relay.DropNextReply(CVantorRemoteConnection::kMessageFileList);
        if (c.refuse)
            m_relay.RefuseUploads();
        const size_t uploadsBefore = Sent(CVantorRemoteConnection::kMessageUpload).size();
        const size_t waitsBefore = client.WaitTexts().size();
        MessageWindowWatch watch;
        m_relay.SetUploadSeen([&] { watch.Arm(); });
        const ShownFileDialog shown = CommandWithDialog(ID_FILE_UPLOAD, path);
        DrainMessages();

        EXPECT_EQ(shown.types.size(), 2u);
        const std::vector<TestSharedMessage> uploads = Sent(CVantorRemoteConnection::kMessageUpload);
        ASSERT_EQ(uploads.size(), uploadsBefore + (c.refuse ? 0 : 1));
        if (!c.refuse) {
            EXPECT_EQ(uploads.back().text, path + L"|Terms");
            ASSERT_EQ(client.WaitTexts().size(), waitsBefore + 1);
            EXPECT_EQ(client.WaitTexts().back(), GetPhrase(5455));
            EXPECT_EQ(CRect(client.WaitRects().back()), CRect(FileButton()));
        }
        ASSERT_EQ(watch.m_shown.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(CRect(watch.m_shown[0].anchor), CRect(FileButton()));
        }
        EXPECT_EQ(Thread().GetDocument(), nullptr) << "the uploaded file is not opened";
    }
}

TEST_F(MainFrameFileCommandsTest, TheUploadDialogListsTheOtherProductsFilesFirstInHebrew)
{
    WriteTimetable(L"week.plorx8");
    Listed();
    const std::vector<CString> ours{L"Merova Quintara Files (*.plorx8; *.plorx7)", L"Merova Sellaro 6 Files (*.grelox; *.xml)"};
    EXPECT_EQ(CommandWithDialog(ID_FILE_UPLOAD, CString()).types, ours);

    g_programLanguage.LoadVocabulary(L"HEBREW", false);
    std::vector<CString> hebrew{L"Merova Vembrel Files (*.vembrel9; *.vembrel8)"};
    hebrew.insert(hebrew.end(), ours.begin(), ours.end());
    EXPECT_EQ(CommandWithDialog(ID_FILE_UPLOAD, CString()).types, hebrew);
    g_programLanguage.LoadVocabulary(L"English", false);
    EXPECT_TRUE(Sent(CVantorRemoteConnection::kMessageUpload).empty()) << "cancelled, nothing sent";
}

TEST_F(MainFrameFileCommandsTest, NewWhileConnectedSendsTheEnteredNameAndPasswordFlushedAndWaitsForTheFile)
{
    TestSharingClient& client = Listed();
    Frame().GetMDIClient().SetCurrentFolder(L"Terms\\");
    ScriptedNewFileForm& form = ScriptedNewFileForm::Current();

    form.confirm = false;
    Command(ID_FILE_NEW_COMMAND);
    EXPECT_TRUE(m_relay.NewFiles().empty());
    EXPECT_TRUE(client.WaitTexts().empty());

    form.confirm = true;
    form.name = L"Terms\\Autumn";
    form.password = L"secret";
    Command(ID_FILE_NEW_KEY);
    EXPECT_EQ(form.presets, (std::vector<CString>{L"Terms\\", L"Terms\\"}));
    const std::vector<TestNewFileRequest> requests = m_relay.NewFiles();
    ASSERT_EQ(requests.size(), 1u) << "flushed to the server";
    EXPECT_EQ(requests[0].name, L"Terms\\Autumn");
    EXPECT_EQ(requests[0].desc.m_strPath, L"Terms\\Autumn");
    EXPECT_EQ(requests[0].desc.m_strServer, client.GetServerName());
    EXPECT_EQ(requests[0].desc.m_strPassword, GetPasswordDigest(L"secret"));
    EXPECT_EQ(requests[0].desc.m_nPasswordLength, 6);
    EXPECT_EQ(requests[0].desc.m_nFileID, -1);
    ASSERT_EQ(client.WaitTexts().size(), 1u);
    EXPECT_EQ(client.WaitTexts()[0], GetPhrase(5455));
    EXPECT_EQ(CRect(client.WaitRects()[0]), CRect(FileButton()));
    EXPECT_EQ(client.GetOpeningFile().m_strPath, L"Terms\\Autumn") << "the server made the file";
}

TEST_F(MainFrameFileCommandsTest, ClosingASharedDocumentSendsTheCloseFileRequestOnce)
{
    TestSharingClient& client = Listed();
    const CVantorFileDesc shared = WithoutPassword(m_relay.Path());
    client.SendOpenRequest(shared);
    Frame().OpenFile(shared, &m_relay.File());
    ASSERT_NE(Thread().GetDocument(), nullptr);
    ASSERT_NE(Frame().GetChildFrame(), nullptr);

    EXPECT_TRUE(Frame().CloseDocumentCommand());
    EXPECT_EQ(Frame().GetChildFrame(), nullptr);
    EXPECT_TRUE(Frame().CloseDocumentCommand());
    Frame().OnDisconnect();
    const std::vector<TestSharedMessage> closes = Sent(CVantorRemoteConnection::kMessageCloseFile);
    ASSERT_EQ(closes.size(), 1u);
    EXPECT_EQ(closes[0].text, m_relay.Path());
}

TEST_F(MainFrameFileCommandsTest, NewWindowShowsASecondFrameOnItsOwnThreadWhoseCloseLeavesTheFirst)
{
    // The main window of the one thread of the map besides the test's, null while there is none.
    const auto otherFrame = [] {
        CUtilThreadSafeLock lock(GetUIThreadMap());
        for (const auto& [threadId, thread] : GetUIThreadMap())
            if (threadId != GetCurrentThreadId())
                return thread->GetMainWnd();
        return HWND{};
    };
    const auto threads = [] {
        CUtilThreadSafeLock lock(GetUIThreadMap());
        return GetUIThreadMap().size();
    };
    ASSERT_EQ(threads(), 1u);
    Command(ID_SKIN_NEW_WINDOW);
    HWND other = nullptr;
    ASSERT_TRUE(Eventually([&] {
        other = otherFrame();
        return other != nullptr && IsWindowVisible(other);
    }));
    EXPECT_NE(other, Frame().m_hWnd);
    EXPECT_NE(GetWindowThreadProcessId(other, nullptr), GetCurrentThreadId());
    EXPECT_EQ(threads(), 2u);

    PostMessage(other, WM_CLOSE, 0, 0);
    EXPECT_TRUE(Eventually([&] {
        DrainMessages();
        return threads() == 1;
    }));
    EXPECT_TRUE(IsWindow(Frame().m_hWnd));
    EXPECT_TRUE(Frame().IsWindowVisible());
}

}  // namespace
}  // namespace test
