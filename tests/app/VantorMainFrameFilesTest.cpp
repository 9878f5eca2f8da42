#include "app/VantorMainFrame.h"

#include "app/VantorFilePassword.h"
#include "app/VantorFrameDialogs.h"
#include "controls/message/IntelliHelpDlg.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/UtilMessageDlg.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestFileCommands.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestServerClient.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <optional>
#include <vector>

namespace test {
namespace {

CString IconKey(UINT phrase)
{
    return GetPhraseImage(phrase, 2).GetKeyText();
}

CString OkLink()
{
    return L"@{}+{[" + IconKey(1) + L"]> " + GetPhrase(1) + L"}+{2}";
}

class MainFrameFilesTest : public MainFrameTest {
protected:
    ~MainFrameFilesTest() override
    {
        DestroyFrames();
        SetFrameDialogs({});
    }

    NoticeRecordingFrame& Frame()
    {
        if (m_frame == nullptr)
            m_frame = &BuildFrame<NoticeRecordingFrame>(m_owner.m_thread);
        return *m_frame;
    }
    RECT FileButton() { return Frame().GetCaptionStrip().GetButtonScreenRect(ID_MENU_FILE); }

    // The recent files as the profile holds them, the list's first entries set to the paths.
    void ListFiles(std::initializer_list<const wchar_t*> names)
    {
        CUtilRecentList& recent = Frame().GetMDIClient().GetRecentFiles();
        int index = 0;
        for (const wchar_t* name : names)
            recent[index++].SetPath(Path(name));
        recent.SaveToProfile();
    }
    CString Stored(const wchar_t* section, const wchar_t* key) { return m_app.GetProfileString(section, key); }
    CString Path(const wchar_t* name) const { return m_folder.Path(name).c_str(); }
    bool Exists(const char* name) const { return std::filesystem::exists(m_folder.Native(name)); }

    RecordedMessageBoxes m_boxes;
    ScriptedFileNames m_names;
    NoticeRecordingFrame* m_frame = nullptr;
    static constexpr RECT kEntryAnchor{10, 20, 110, 40};
};

TEST_F(MainFrameFilesTest, EachNoticeEscapesTheOutsideTextsAndHasItsTitleAnchorAndPlacement)
{
    NoticeRecordingFrame& frame = Frame();
    const RECT anchor = kEntryAnchor;
    const struct {
        const char* name;
        std::function<void()> show;
        ShownFileNotice shown;
    } cases[] = {
        {"renamed", [&] { frame.ShowRenamedNotice(L"a+b", L"c@d|e", anchor); },
            {GetPhrase(5470),
                L"|{[" + IconKey(5470) + L"]}+{a[plus]b}+{" + GetPhrase(5500) + L"\nc[at]d\ne}" + OkLink(), anchor, 0}},
        {"shared file", [&] { frame.ShowSharedFileNotice(L"x|y+z"); },
            {GetPhrase(6601), L"|{[" + IconKey(6601) + L"]}+{x\ny[plus]z}+{" + GetPhrase(6611) + L"}" + OkLink(),
                FileButton(), 1}},
        {"in use", [&] { frame.ShowFileInUseNotice(L"Plan", -1, L"ann@x, bo+b", anchor); },
            {L"Plan", L"|{[" + IconKey(3918) + L"]}+{}+{" + GetPhrase(5707) + L" ann[at]x, bo[plus]b.}" + OkLink(),
                anchor, 0}},
        {"saved on the server", [&] { frame.ShowSavedOnServerNotice(L"Plans\\Term 1+2.plorx8", anchor); },
            {L"Term 1+2", L"|{[" + IconKey(3918) + L"]}+{}+{" + GetPhrase(5510) + L"}" + OkLink(), anchor, 0}},
        {"restored", [&] { frame.ShowRestoredNotice(L"Term@1|2"); },
            {GetPhrase(3912), L"|{[" + IconKey(3912) + L"]}+{Term[at]1\n2}+{" + GetPhrase(6308) + L"}" + OkLink(),
                FileButton(), 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.notices.clear();
        c.show();
        ASSERT_EQ(frame.notices.size(), 1u);
        EXPECT_EQ(frame.notices[0].title, c.shown.title);
        EXPECT_EQ(frame.notices[0].markup, c.shown.markup);
        EXPECT_EQ(frame.notices[0].anchor, c.shown.anchor);
        EXPECT_EQ(frame.notices[0].placement, c.shown.placement);
    }

    // Another refusal than "still open" is not the notice's.
    frame.notices.clear();
    frame.ShowFileInUseNotice(L"Plan", 5, L"ann", anchor);
    EXPECT_TRUE(frame.notices.empty());
    // Right to left, the shared-file notice stands on the other side.
    g_bRightToLeft = true;
    frame.ShowSharedFileNotice(L"x");
    g_bRightToLeft = false;
    ASSERT_EQ(frame.notices.size(), 1u);
    EXPECT_EQ(frame.notices[0].placement, 3);
}

TEST_F(MainFrameFilesTest, TheDocumentsServerCopyIsToldThroughTheNotices)
{
    NoticeRecordingFrame& frame = Frame();
    CVantorThreadFrame& seam = frame;
    seam.ShowCopyNameChanged(L"copy", L"copy (2)", kEntryAnchor);
    seam.ShowCopySaved(L"Plans\\copy.plorx8", kEntryAnchor);
    ASSERT_EQ(frame.notices.size(), 2u);
    EXPECT_EQ(frame.notices[0].title, GetPhrase(5470));
    EXPECT_NE(frame.notices[0].markup.Find(L"{copy}"), -1);
    EXPECT_NE(frame.notices[0].markup.Find(L"\ncopy (2)}"), -1);
    EXPECT_EQ(frame.notices[1].title, CString(L"copy"));
}

TEST_F(MainFrameFilesTest, TheNoticeIsTheMessageWindowOfTheFileOperationsForm)
{
    CVantorMainFrame& frame = BuildFrame();
    const RECT anchor = kEntryAnchor;
    struct Seen {
        UINT animation = 0;
        std::vector<int> frames;
        int width = 0;
        int height = 0;
        RECT anchor{};
        int side = 0;
        HWND parent = nullptr;
    } shown;
    constexpr UINT kLook = WM_APP + 7;
    ScriptedWindow helper([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kLook)
            return std::nullopt;
        CIntelliHelpDlg* found = nullptr;
        ::EnumChildWindows(
            nullptr,
            [](HWND top, LPARAM value) -> BOOL {
                auto* const dialog = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(top));
                if (dialog == nullptr)
                    return TRUE;
                *reinterpret_cast<CIntelliHelpDlg**>(value) = dialog;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found != nullptr) {
            shown = {found->animationBitmap, found->frameDurations, found->width, found->height, found->anchorRect,
                found->preferredSide, ::GetParent(found->m_hWnd)};
            found->EndDialog(2);
            return 0;
        }
        ::PostMessage(window, kLook, 0, 0);
        return 0;
    });
    const HWND look = helper.Create();
    ::PostMessage(look, kLook, 0, 0);
    frame.ShowFileNotice(L"Rename", L"|{}+{}+{a}" + OkLink(), anchor, 3);
    ::DestroyWindow(look);
    EXPECT_EQ(shown.animation, 33603u);
    EXPECT_EQ(shown.frames, (std::vector<int>{6, 6, 6, 6}));
    EXPECT_EQ(shown.width, 300);
    EXPECT_EQ(shown.height, 170);
    EXPECT_EQ(shown.anchor, anchor);
    EXPECT_EQ(shown.side, 3);
    EXPECT_EQ(shown.parent, frame.m_hWnd);
}

TEST_F(MainFrameFilesTest, WithoutStartAreaLinksTheAnchorIsTheFileButton)
{
    const RECT button = FileButton();
    EXPECT_FALSE(IsRectEmpty(&button));
    const RECT anchor = Frame().GetStartAreaAnchor(100);
    EXPECT_EQ(anchor, FileButton());
}

TEST_F(MainFrameFilesTest, TheFiltersOfAHebrewInterfaceOfferTheOtherProductsFilesFirst)
{
    CString extension;
    EXPECT_EQ(CVantorMainFrame::GetFileFilters(extension), CString(L"Merova Quintara Files (*.plorx8)|*.plorx8||"));
    EXPECT_EQ(extension, CString(L".plorx8"));
    g_programLanguage.LoadVocabulary(L"Hebrew", false);
    const CString hebrew = CVantorMainFrame::GetFileFilters(extension);
    g_programLanguage.LoadVocabulary(L"English", false);
    EXPECT_EQ(hebrew,
        CString(L"Merova Vembrel Files (*.vembrel9)|*.vembrel9|Merova Quintara Files (*.plorx8)|*.plorx8||"));
    EXPECT_EQ(extension, CString(L".vembrel9"));
}

TEST_F(MainFrameFilesTest, DuplicatingUnderATakenNameCopiesToTheNextFreeOneAfterTheEntryAndTellsBothNames)
{
    m_folder.WriteFile("a.plorx8", "timetable");
    ListFiles({L"a.plorx8", L"z.plorx8"});
    m_names.answers = {L"a"};
    Frame().DuplicateListedFile(0, kEntryAnchor);

    ASSERT_EQ(m_names.questions.size(), 1u);
    EXPECT_EQ(m_names.questions[0].name, CString(L"a"));
    EXPECT_TRUE(m_names.questions[0].note.IsEmpty());
    EXPECT_EQ(m_folder.ReadFile("a (2).plorx8"), "timetable");
    EXPECT_EQ(m_folder.ReadFile("a.plorx8"), "timetable");
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile0"), Path(L"a.plorx8"));
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile1"), Path(L"a (2).plorx8"));
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile2"), Path(L"z.plorx8"));
    ASSERT_EQ(Frame().notices.size(), 1u);
    EXPECT_NE(Frame().notices[0].markup.Find(L"}+{a}+{"), -1);
    EXPECT_NE(Frame().notices[0].markup.Find(L"\na (2)}"), -1);
    EXPECT_EQ(Frame().notices[0].anchor, kEntryAnchor);
}

TEST_F(MainFrameFilesTest, RenamingToAFreeNameMovesTheFileAndChangesTheEntryWithoutANotice)
{
    m_folder.WriteFile("a.plorx8", "timetable");
    ListFiles({L"a.plorx8"});
    m_names.answers = {L"b"};
    Frame().RenameListedFile(0, kEntryAnchor);
    EXPECT_FALSE(Exists("a.plorx8"));
    EXPECT_EQ(m_folder.ReadFile("b.plorx8"), "timetable");
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile0"), Path(L"b.plorx8"));
    EXPECT_TRUE(Frame().notices.empty());
    EXPECT_TRUE(RecordedMessageBoxes::Shown().empty());
}

TEST_F(MainFrameFilesTest, AFailedMoveOrCopyIsReportedForTheNewPathAndChangesNothing)
{
    m_folder.WriteFile("a.plorx8", "timetable");
    const struct {
        const char* name;
        bool duplicate;
        const wchar_t* listed;
        const wchar_t* answer;
        const wchar_t* caption;
    } cases[] = {
        // The new name's folder does not exist.
        {"move", false, L"a.plorx8", L"Missing\\b", L"b"},
        // The listed file is gone.
        {"copy", true, L"gone.plorx8", L"c", L"c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedMessageBoxes::Shown().clear();
        ListFiles({c.listed});
        m_names.answers = {c.answer};
        Frame().CopyOrRenameListedFile(0, c.duplicate, kEntryAnchor);
        ASSERT_EQ(RecordedMessageBoxes::Shown().size(), 1u);
        EXPECT_EQ(RecordedMessageBoxes::Shown()[0].caption, CString(c.caption));
        EXPECT_EQ(Stored(L"Recent Files", L"DataFile0"), Path(c.listed));
        EXPECT_TRUE(Stored(L"Recent Files", L"DataFile1").IsEmpty());
        EXPECT_EQ(Frame().GetMDIClient().GetRecentFiles()[0].m_path, Path(c.listed));
        EXPECT_TRUE(Frame().notices.empty());
    }
    EXPECT_EQ(m_folder.ReadFile("a.plorx8"), "timetable");
}

TEST_F(MainFrameFilesTest, ACancelledNameChangesNothing)
{
    m_folder.WriteFile("a.plorx8", "timetable");
    ListFiles({L"a.plorx8"});
    Frame().RenameListedFile(0, kEntryAnchor);
    Frame().DuplicateListedFile(0, kEntryAnchor);
    EXPECT_EQ(m_names.questions.size(), 2u);
    EXPECT_TRUE(Exists("a.plorx8"));
    EXPECT_TRUE(Stored(L"Recent Files", L"DataFile1").IsEmpty());
    // Past the list, or on a free entry, nothing is even asked.
    Frame().RenameListedFile(1, kEntryAnchor);
    Frame().DuplicateListedFile(100, kEntryAnchor);
    EXPECT_EQ(m_names.questions.size(), 2u);
}

TEST_F(MainFrameFilesTest, RemovingAnEntryKeepsTheFileAndForgettingAServerEmptiesItsKey)
{
    m_folder.WriteFile("a.plorx8", "timetable");
    ListFiles({L"a.plorx8", L"b.plorx8"});
    Frame().DeleteListedFile(0);
    EXPECT_TRUE(Exists("a.plorx8"));
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile0"), Path(L"b.plorx8"));
    EXPECT_TRUE(Stored(L"Recent Files", L"DataFile1").IsEmpty());

    CUtilRecentList& servers = Frame().GetMDIClient().GetRecentServers();
    servers[0].SetPath(L"alpha:4000");
    servers[1].SetPath(L"beta:4000");
    servers.SaveToProfile();
    Frame().ForgetRecentServer(0);
    EXPECT_EQ(Stored(L"Recent Servers", L"Server0"), CString(L"beta:4000"));
    EXPECT_TRUE(Stored(L"Recent Servers", L"Server1").IsEmpty());
}

TEST_F(MainFrameFilesTest, ASharedFileJoinsTheRecentFilesOnTopWithItsNotice)
{
    // Without the sharing dialog the command does nothing.
    Frame().SendMessage(WM_COMMAND, ID_SHARING);
    EXPECT_TRUE(Frame().notices.empty());

    CVantorFrameDialogs dialogs;
    dialogs.runSharingDialog = [](CVantorMainFrame&, bool withoutDocument, CString& shared, bool& viewOnly) {
        EXPECT_TRUE(withoutDocument);
        shared = L"Share\\Plan+1.plorx8";
        viewOnly = true;
        return true;
    };
    SetFrameDialogs(dialogs);
    ListFiles({L"a.plorx8"});
    Frame().SendMessage(WM_COMMAND, ID_SHARING);
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile0"), CString(L"Share\\Plan+1.plorx8*")) << "marked View Only";
    EXPECT_EQ(Stored(L"Recent Files", L"DataFile1"), Path(L"a.plorx8"));
    ASSERT_EQ(Frame().notices.size(), 1u);
    EXPECT_NE(Frame().notices[0].markup.Find(L"{Plan[plus]1}"), -1);
}

// What the update handlers did to a command's item.
class UpdatedItem final : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }

    std::optional<bool> enabled;
};

TEST_F(MainFrameFilesTest, TheFileCommandsAreEnabledByConnectionPermissionFileAndPopup)
{
    NoticeRecordingFrame& frame = Frame();
    CMenu fileMenu;
    CMenu startMenu;
    CMenu otherMenu;
    for (auto [menu, first] : {std::pair{&fileMenu, 5440u}, std::pair{&startMenu, 3906u}, std::pair{&otherMenu, 3911u}}) {
        menu->CreatePopupMenu();
        menu->AppendMenu(MF_STRING, first, L"First");
    }
    const auto enabled = [&frame](UINT command, CMenu* menu) {
        UpdatedItem item;
        item.m_nID = command;
        item.m_pMenu = menu;
        item.DoUpdate(&frame, TRUE);
        return item.enabled.value_or(false);
    };
    enum Connection { kOffline, kViewOnly, kModify, kAdministrate };
    const struct {
        const char* name;
        Connection connection;
        bool file;
        UINT command;
        CMenu* menu;
        bool enabled;
    } cases[] = {
        {"New offline", kOffline, false, 3906, &startMenu, true},
        {"New read-only", kViewOnly, false, 3906, &startMenu, false},
        {"New with Modify", kModify, false, 3906, &fileMenu, true},
        {"New with Administrate", kAdministrate, false, 3906, nullptr, true},
        {"Upload offline", kOffline, true, 5205, &fileMenu, false},
        {"Upload read-only", kViewOnly, true, 5205, &fileMenu, false},
        {"Upload with Modify", kModify, false, 5205, &fileMenu, true},
        {"Upload with Administrate", kAdministrate, false, 5205, &otherMenu, true},
        {"Download offline elsewhere", kOffline, true, 5499, &otherMenu, false},
        {"Download on the File menu without a file", kViewOnly, false, 5499, &fileMenu, false},
        {"Download on the File menu with a file", kViewOnly, true, 5499, &fileMenu, true},
        {"Download elsewhere without a file", kViewOnly, false, 5499, &otherMenu, true},
        {"Download on the start menu without a file", kModify, false, 5499, &startMenu, true},
        {"Duplicate elsewhere offline", kOffline, false, 3909, &otherMenu, true},
        {"Duplicate on a button offline", kOffline, false, 3909, nullptr, true},
        {"Duplicate on the File menu offline", kOffline, true, 3909, &fileMenu, false},
        {"Duplicate on the start menu without a file", kModify, false, 3909, &startMenu, false},
        {"Duplicate on the start menu with a file", kViewOnly, true, 3909, &startMenu, true},
        {"Save As on the File menu with a file", kAdministrate, true, 5846, &fileMenu, true},
        {"Save As elsewhere without a file", kViewOnly, false, 5846, &otherMenu, true},
        {"Save without a child frame", kModify, true, 3908, &fileMenu, false},
        {"Close without a file", kModify, false, 3910, &fileMenu, false},
        {"Close with a file", kOffline, true, 3910, &fileMenu, true},
        {"Disconnect offline", kOffline, true, 5441, &fileMenu, false},
        {"Disconnect read-only", kViewOnly, false, 5441, &fileMenu, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int permission[] = {0, 2, 1, 4};
        ConnectedThreadClient client(permission[c.connection]);
        m_owner.m_thread.SetClient(c.connection == kOffline ? nullptr : &client);
        frame.GetCurrentFile().SetPath(c.file ? L"Plans\\a.plorx8" : L"");
        EXPECT_EQ(enabled(c.command, c.menu), c.enabled);
        m_owner.m_thread.SetClient(nullptr);
    }
}

TEST_F(MainFrameFilesTest, TheRecentScheduleFilesNeedAFileAFirstEntryAndNoChildFrame)
{
    NoticeRecordingFrame& frame = Frame();
    CMenu menu;
    menu.CreatePopupMenu();
    for (UINT item = 57620; item < 57624; ++item)
        menu.AppendMenu(MF_STRING, item, L"Schedule");
    const auto grayed = [&] {
        UpdatedItem item;
        item.m_nID = 57620;
        item.m_pMenu = &menu;
        item.m_nIndexMax = static_cast<UINT>(menu.GetMenuItemCount());
        item.DoUpdate(&frame, TRUE);
        return (menu.GetMenuState(57620, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    EXPECT_TRUE(grayed());
    m_app.WriteProfileString(L"Recent Schedule Files", L"ScheduleFile1", Path(L"s.plorx8"));
    EXPECT_TRUE(grayed()) << "no current file";
    frame.GetCurrentFile().SetPath(L"Plans\\a.plorx8");
    EXPECT_FALSE(grayed());
}

class SenderAtWork final : public CVantorFrameSender {
public:
    void BringProgressToTop() override { ++raised; }
    int raised = 0;
};

TEST_F(MainFrameFilesTest, ASenderAtWorkKeepsTheWindowOpenAndUnmarked)
{
    NoticeRecordingFrame& frame = Frame();
    SenderAtWork sender;
    frame.SetSender(CVantorFrameSender::kTelegram, &sender);
    frame.SendMessage(WM_COMMAND, ID_EXIT);
    EXPECT_EQ(sender.raised, 1);
    EXPECT_TRUE(::IsWindow(frame.m_hWnd));
    EXPECT_FALSE(frame.IsClosing());
    EXPECT_TRUE(Stored(L"Options", L"MainSizeWidth").IsEmpty());
    frame.SetSender(CVantorFrameSender::kTelegram, nullptr);
}

// A sender's run takes and leaves its slot through the frame's thread calls, and leaves only its own.
TEST_F(MainFrameFilesTest, ARunsStartAndEndReachTheSlotThroughTheFramesThreadCalls)
{
    auto* const frame = new CVantorMainFrame(m_owner.m_thread);
    ASSERT_TRUE(frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
    const HWND window = frame->m_hWnd;
    SenderAtWork running, other;
    const auto call = [window](WPARAM operation, CVantorFrameSender* sender) {
        CUtilWorkingThreadMessageData record(false, 0);
        CVantorFrameSender::Slot slot = CVantorFrameSender::kEmail;
        record.m_slots[0] = &slot;
        record.m_slots[1] = sender;
        ::SendMessage(window, WM_APP_THREAD_CALL, operation, reinterpret_cast<LPARAM>(&record));
    };
    call(CVantorFrameSender::kSenderStartedOperation, &running);
    call(CVantorFrameSender::kSenderEndedOperation, &other);
    ::SendMessage(window, WM_COMMAND, ID_EXIT, 0);
    EXPECT_EQ(running.raised, 1) << "another sender's end leaves the slot as it is";
    ASSERT_TRUE(::IsWindow(window));
    call(CVantorFrameSender::kSenderEndedOperation, &running);
    ::SendMessage(window, WM_COMMAND, ID_EXIT, 0);
    EXPECT_EQ(running.raised, 1);
    EXPECT_FALSE(::IsWindow(window)) << "with the slot empty the window closes";
}

TEST_F(MainFrameFilesTest, ANormalCloseStoresTheWindowsPlace)
{
    auto* const frame = new CVantorMainFrame(m_owner.m_thread);
    ASSERT_TRUE(frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
    frame->SetWindowPos(nullptr, 30, 40, 800, 600, SWP_NOZORDER);
    const HWND window = frame->m_hWnd;
    ::SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"MainSizeWidth", 0), 800);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"MainSizeX", 0), 30);
}

TEST_F(MainFrameFilesTest, AWindowUnderAModalDialogStaysOpenUntilTheDialogEnds)
{
    auto* const frame = new CVantorMainFrame(m_owner.m_thread);
    ASSERT_TRUE(frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
    const HWND window = frame->m_hWnd;
    // As a dialog's modal loop leaves its owner while the window manager asks the frame to close.
    ::EnableWindow(window, FALSE);
    ::SendMessage(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(frame->IsClosing());
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"MainSizeWidth", 0), 0);
    ::EnableWindow(window, TRUE);
    ::SendMessage(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(window));
}

class DocumentFrameFilesTest : public DocumentWindowTest {};

TEST_F(DocumentFrameFilesTest, TheFirstRecentFileCommandOpensTheFirstListedFile)
{
    WriteTimetable(L"first.plorx8");
    CUtilRecentList& recent = Frame().GetMDIClient().GetRecentFiles();
    recent[0].SetPath(Path(L"first.plorx8"));
    // Listed without its password, which the user gives.
    m_passwords.m_answers = {CString()};
    Frame().SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1);
    EXPECT_EQ(Frame().GetCurrentFile().m_path, Path(L"first.plorx8"));
    EXPECT_NE(Frame().GetView(), nullptr);
    // A free entry opens nothing.
    Frame().SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 3);
    EXPECT_EQ(Frame().GetCurrentFile().m_path, Path(L"first.plorx8"));
}

TEST_F(DocumentFrameFilesTest, AWindowKeptOpenBySendingReturnsToItsStartAreaWhenItsDocumentCloses)
{
    WriteTimetable(L"shown.plorx8");
    Open(L"shown.plorx8");
    ASSERT_NE(Frame().GetChildFrame(), nullptr);
    SenderAtWork sender;
    Frame().SetSender(CVantorFrameSender::kEmail, &sender);
    Frame().SendMessage(WM_CLOSE);
    EXPECT_EQ(sender.raised, 1);
    EXPECT_FALSE(Frame().IsClosing());
    Frame().SetSender(CVantorFrameSender::kEmail, nullptr);

    ASSERT_TRUE(Frame().CloseDocumentWindow());
    EXPECT_TRUE(Frame().GetMDIClient().GetStartArea().IsWindowVisible());
    EXPECT_TRUE(Frame().GetMDIClient().GetAnnouncementsPane().IsWindowVisible());
}

}  // namespace
}  // namespace test
