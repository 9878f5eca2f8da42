#include "app/VantorMainFrame.h"

#include "app/VantorApp.h"
#include "app/VantorFrameDialogs.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/menu/MakerAddresses.h"
#include "document/VantorDoc.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "platform/mfc/Menu.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/Monitors.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/NativeText.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestProgramCopy.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestSharedFileClients.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/WindowTranslation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test {
namespace {

using Runs = std::vector<RecordingPrograms::ProgramRun>;

std::string Utf8(const CString& text)
{
    return WideToUtf8(static_cast<const wchar_t*>(text));
}

// The desktop's opener recorded, with nothing else of the desktop to fall back on.
struct RecordedOpener {
    RecordedOpener() { programs.AddRecorder("xdg-open"); }

    RecordingPrograms programs;
    ScopedEnvironment environment{{"VANTOR_HOME", (programs.Scratch() / "home").c_str()},
        {"XDG_DATA_HOME", (programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (programs.Scratch() / "none").c_str()}};
};

class MainFrameServicesTest : public MainFrameTest {};

// What the update handlers did to a command's item.
class RecordedItemState final : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { this->check = check; }

    std::optional<bool> enabled;
    std::optional<int> check;
};

// Tells of its deletion.
class NotingRecord final : public CUtilWorkingThreadMessageData {
public:
    NotingRecord(bool owns, bool& deleted) : CUtilWorkingThreadMessageData(owns, 0), m_deleted(deleted) {}
    ~NotingRecord() override { m_deleted = true; }

private:
    bool& m_deleted;
};

// Notes the status-bar prompt of a command, and the popup's item rectangles, while its popup is open.
class PromptRecordingFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    // The popup at the point, its first item selected by the pointer, then closed.
    void Track(CMenu& popup, UINT promptOf)
    {
        command = promptOf;
        asked = false;
        POINT pointer{};
        GetCursorPos(&pointer);
        MoveTo(POINT{215, 208});
        Tap(m_hWnd, VK_ESCAPE);
        popup.TrackPopupMenu(TPM_RETURNCMD, 200, 200, this);
        MoveTo(pointer);
        PumpUntilIdle();
    }

    UINT command = 0;
    CString prompt;
    bool asked = false;
    std::vector<RECT> items;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MENUSELECT && lParam != 0 && !asked) {
            GetMessageString(command, prompt);
            asked = true;
            items = TrackedMenuLevels().front().items;
        }
        return CVantorMainFrame::WindowProc(message, wParam, lParam);
    }
};

class DocumentFrameServicesTest : public DocumentWindowTest {};

// A status bar whose two spare entries are named.
constexpr UINT kFiveIndicators[] = {0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE, 20144, 20145};
constexpr UINT kIndicatorWithoutPane = static_cast<UINT>(-1);

std::vector<UINT> PaneIds(const CStatusBar& bar, int count)
{
    std::vector<UINT> ids;
    for (int index = 0; index < count; ++index)
        ids.push_back(bar.GetItemID(index));
    return ids;
}

class FiveIndicatorFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

protected:
    bool CreateStatusBar() override
    {
        return CVantorMainFrame::CreateStatusBar() &&
               GetStatusBar().SetIndicators(kFiveIndicators, static_cast<int>(std::size(kFiveIndicators)));
    }
};

// The database dialog as far as the frame knows it: a window of its own, owned by the frame, that
// records the keys it is given.
class StandInDatabaseDialog final : public CWnd {
public:
    explicit StandInDatabaseDialog(CWnd& frame)
    {
        CreateEx(0, nullptr, L"Database", WS_POPUP | WS_VISIBLE | WS_DISABLED, 60, 60, 300, 200, frame.m_hWnd, nullptr);
    }
    ~StandInDatabaseDialog() override { DestroyWindow(); }
    StandInDatabaseDialog(const StandInDatabaseDialog&) = delete;
    StandInDatabaseDialog& operator=(const StandInDatabaseDialog&) = delete;

    std::vector<std::pair<UINT, WPARAM>> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR || message == WM_KEYDOWN || message == WM_KEYUP)
            keys.emplace_back(message, wParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

std::vector<bool> CommandBarsShown(CVantorMainFrame& frame)
{
    std::vector<bool> shown;
    for (CCtrlToolBar* bar : {&frame.GetEditToolBar(), &frame.GetDatabaseToolBar(), &frame.GetReportsToolBar(),
             &frame.GetConstraintsToolBar()})
        shown.push_back(bar->IsWindowVisible() != FALSE);
    return shown;
}

// The file names the import dialog was opened with.
std::vector<CString>& ImportRequests()
{
    static std::vector<CString> requests;
    return requests;
}

// The installation's own file, beside a copy of the test program that runs the commands' test.
constexpr char kTestInstallation[] = "; the addresses of another installation\n"
                                     "OnlineGuideAddress = https://guide.example.test/user guide?a=1&b=2\n"
                                     "SupportForumAddress = https://forum.example.test/board\n"
                                     "WebLoginAddress = https://login.example.test/in\n"
                                     "SupportEmailAddress = desk+help@example.test\n";

}  // namespace

TEST(MainFramePromptsTest, PromptIsTheSecondFieldOrTheWholeTextWithoutALeadingBar)
{
    const struct {
        const wchar_t* phrase;
        const wchar_t* prompt;
    } cases[] = {
        {L"a;b;c", L"b"},
        {L"abc", L"abc"},
        {L"|x", L"x"},
        {L"a;|b", L"b"},
        {L"a;;c", L"a;;c"},
        {L"||x", L"|x"},
        {L"", L""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CVantorMainFrame::PromptText(test.phrase), CString(test.prompt)) << test.phrase;
}

TEST(MainFramePromptsTest, TipIsCutTo79CharactersBeforeItsSecondFieldIsTaken)
{
    const CString hundred(L'x', 100);
    const CString fieldPast79 = CString(L'a', 85) + L";tip";
    const CString fieldBefore79 = L"Title;Short tip;" + CString(L'z', 90);
    const struct {
        CString phrase;
        CString tip;
    } cases[] = {
        {hundred, CString(L'x', 79)},
        {fieldPast79, CString(L'a', 79)},
        {fieldBefore79, L"Short tip"},
        {CString(L'y', 79), CString(L'y', 79)},
        {L"Only;", L"Only;"},
        {L"a;b", L"b"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CVantorMainFrame::ToolTipText(test.phrase), test.tip) << Utf8(test.phrase);
}

TEST_F(MainFrameServicesTest, ACommandWithItsOwnPromptOnTheFileListMenuShowsThatOneThere)
{
    constexpr UINT kRemove = 3674;
    PromptRecordingFrame& frame = BuildFrame<PromptRecordingFrame>(m_owner.m_thread);
    frame.ShowWindow(SW_SHOW);
    ::SetFocus(frame.m_hWnd);
    PumpUntilIdle();
    CString outside;
    frame.GetMessageString(kRemove, outside);
    EXPECT_EQ(outside, CVantorMainFrame::PromptText(GetPhrase(5641)));
    for (const DWORD context : {DWORD{280}, DWORD{0}}) {
        CMenu popup;
        ASSERT_TRUE(popup.CreatePopupMenu());
        popup.AppendMenu(MF_STRING, kRemove, L"Remove");
        popup.SetMenuContextHelpId(context);
        frame.Track(popup, kRemove);
        ASSERT_TRUE(frame.asked) << context;
        EXPECT_EQ(frame.prompt, context == 280 ? CVantorMainFrame::PromptText(GetPhrase(6199)) : outside) << context;
    }
    EXPECT_NE(CVantorMainFrame::PromptText(GetPhrase(6199)), outside);
}

TEST_F(MainFrameServicesTest, TheFramesPopupItemsAreMeasuredByTheOwnerDrawnMenu)
{
    PromptRecordingFrame& frame = BuildFrame<PromptRecordingFrame>(m_owner.m_thread);
    frame.ShowWindow(SW_SHOW);
    ::SetFocus(frame.m_hWnd);
    PumpUntilIdle();
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, 3674, L"Remove");
    popup.AppendMenu(MF_SEPARATOR, 0, nullptr);
    popup.AppendMenu(MF_STRING, 3910, L"Close");
    frame.Track(popup, 3674);
    ASSERT_EQ(frame.items.size(), 3u);
    // The program's menus give a separator 6 pixels and a text item more.
    EXPECT_EQ(frame.items[1].bottom - frame.items[1].top, 6);
    EXPECT_GT(frame.items[0].bottom - frame.items[0].top, 6);
}

TEST_F(MainFrameServicesTest, ATipNotificationFillsTheBufferWithThePhraseOfTheToolsId)
{
    CVantorMainFrame& frame = BuildFrame();
    constexpr UINT kTool = 5621;
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = kTool;
    info.hdr.code = TTN_NEEDTEXTW;
    frame.SendMessage(WM_NOTIFY, kTool, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.lpszText, info.szText);
    EXPECT_EQ(CString(info.szText), CVantorMainFrame::ToolTipText(GetPhrase(kTool)));
    EXPECT_FALSE(CString(info.szText).IsEmpty());
}

TEST_F(MainFrameServicesTest, UpdatesEnableTheAlwaysEnabledCommandAndLeaveTheKindsAndTheFirstScheduleFileAlone)
{
    CVantorMainFrame& frame = BuildFrame();
    // What the update left set: whether enabled, and the check mark, each -1 when not set.
    const auto update = [&frame](UINT command) {
        RecordedItemState state;
        state.m_nID = command;
        EXPECT_TRUE(state.DoUpdate(&frame, TRUE)) << command;
        return std::pair(state.enabled.has_value() ? int{*state.enabled} : -1, state.check.value_or(-1));
    };
    EXPECT_EQ(update(ID_ALWAYS_ENABLED), std::pair(1, -1));
    for (const UINT command : {41000u, 41005u, 41009u, 57616u})
        EXPECT_EQ(update(command), std::pair(-1, -1)) << command;
}

TEST_F(MainFrameServicesTest, WithoutADocumentThereIsNoViewNorChildFrame)
{
    CVantorMainFrame& frame = BuildFrame();
    EXPECT_EQ(frame.GetView(), nullptr);
    EXPECT_EQ(frame.GetChildFrame(), nullptr);
}

TEST_F(MainFrameServicesTest, EachWebAndMailCommandHandsExactlyTheInstallationsAddressToTheOpener)
{
    if (!InProgramCopy()) {
        const ScratchFolder folder;
        std::ofstream(folder.Path() / "Installation.ini") << kTestInstallation;
        ExpectPassesInProgramCopy(folder);
        return;
    }
    CVantorMainFrame& frame = BuildFrame();
    const CString guide = L"https://guide.example.test/user guide?a=1&b=2";
    const struct {
        WPARAM command;
        CString address;
    } cases[] = {
        {ID_USER_GUIDE, guide},
        {ID_ONLINE_GUIDE, guide},
        // F1's form: Help chosen from a menu goes nowhere.
        {MAKEWPARAM(ID_HELP_INDEX, 1), guide},
        {ID_SEND_EMAIL, L"mailto:desk+help@example.test"},
        {ID_MAIL_TO_PHRASE, L"mailto:" + GetPhrase(3775)},
        {ID_SUPPORT_FORUM, L"https://forum.example.test/board"},
        {ID_WEB_LOGIN, L"https://login.example.test/in"},
    };
    for (const auto& test : cases) {
        const RecordedOpener opener;
        frame.SendMessage(WM_COMMAND, test.command);
        EXPECT_EQ(opener.programs.WaitForRuns(1), (Runs{{"xdg-open", Utf8(test.address)}})) << test.command;
    }
    const RecordedOpener opener;
    frame.SendMessage(WM_COMMAND, ID_TERMS_OF_USE);
    EXPECT_TRUE(opener.programs.WaitForRuns(1, std::chrono::milliseconds(300)).empty());
}

TEST_F(MainFrameServicesTest, RestartNowSetsTheFlagAndClosesTheWindow)
{
    CVantorMainFrame& frame = BuildFrame();
    frame.SendMessage(WM_APP_TIP_COMMAND, 6083);
    EXPECT_TRUE(g_bRestartFlag);
    g_bRestartFlag = false;
    MSG message{};
    bool closing = false;
    while (PeekMessage(&message, frame.m_hWnd, WM_CLOSE, WM_CLOSE, PM_REMOVE))
        closing = true;
    EXPECT_TRUE(closing);
    // Another balloon's button does nothing.
    frame.SendMessage(WM_APP_TIP_COMMAND, 1234);
    EXPECT_FALSE(g_bRestartFlag);
}

TEST_F(MainFrameServicesTest, AThreadCallStepsTheProgressAndDeletesOnlyAnOwningRecord)
{
    CVantorMainFrame& frame = BuildFrame();
    BeginProgress(nullptr, nullptr, 100, CString());
    BeginProgressSteps(4, 100, CString(), 0, 100);
    bool deleted = false;
    frame.SendMessage(WM_APP_THREAD_CALL, 41, reinterpret_cast<LPARAM>(new NotingRecord(true, deleted)));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(GetThreadProgress().front().stepCounter, 1);
    bool kept = false;
    {
        NotingRecord sent(false, kept);
        frame.SendMessage(WM_APP_THREAD_CALL, 41, reinterpret_cast<LPARAM>(&sent));
        EXPECT_FALSE(kept);
    }
    EXPECT_EQ(GetThreadProgress().front().stepCounter, 2);
    // Another operation steps nothing.
    frame.SendMessage(WM_APP_THREAD_CALL, 40, 0);
    EXPECT_EQ(GetThreadProgress().front().stepCounter, 2);
    EndProgress();
}

TEST_F(MainFrameServicesTest, ANewLanguageLaysTheStartAreaOutAgain)
{
    CVantorMainFrame& frame = BuildFrame();
    CWnd& area = frame.GetMDIClient().GetStartArea();
    ASSERT_NE(area.m_hWnd, nullptr);
    const auto placed = [&area] {
        RECT rect{};
        ::GetWindowRect(area.m_hWnd, &rect);
        return rect;
    };
    const RECT laidOut = placed();
    area.MoveWindow(CRect(40, 40, 60, 60));
    EXPECT_EQ(frame.SendMessage(WM_APP_LANGUAGE_CHANGED), 0);
    EXPECT_EQ(placed(), laidOut);
}

TEST_F(MainFrameServicesTest, TheWheelIsAnsweredAndGoesNoFurther)
{
    CVantorMainFrame& frame = BuildFrame();
    EXPECT_EQ(frame.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0), TRUE);
}

TEST_F(MainFrameServicesTest, AMaximisedWindowOnTheSecondMonitorStaysWithinItsWorkAreaAndAFrame)
{
    const DisplayMonitor left{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}};
    const DisplayMonitor right{RECT{2000, 0, 3280, 1024}, RECT{2000, 0, 3280, 984}};
    ui::test::SetMonitors({left, right});
    CVantorMainFrame& frame = BuildFrame();
    frame.SetWindowPos(nullptr, 2100, 100, 600, 400, SWP_NOZORDER);
    frame.ShowWindow(SW_MAXIMIZE);
    const int f = GetSystemMetrics(SM_CYFRAME);
    WINDOWPOS position{};
    position.hwnd = frame.m_hWnd;
    position.x = 1900;
    position.y = -50;
    position.cx = 1500;
    position.cy = 1200;
    frame.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(position.x, 2000 - f);
    EXPECT_EQ(position.y, -f);
    EXPECT_EQ(position.cx, 1280 + 2 * f);
    EXPECT_EQ(position.cy, 984 + 2 * f);
    // Restored, it may stand anywhere but is no larger.
    frame.ShowWindow(SW_RESTORE);
    position = WINDOWPOS{frame.m_hWnd, nullptr, 1900, -50, 1500, 1200, 0};
    frame.SendMessage(WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(position.x, 1900);
    EXPECT_EQ(position.y, -50);
    EXPECT_EQ(position.cx, 1280 + 2 * f);
    EXPECT_EQ(position.cy, 984 + 2 * f);
    DestroyFrames();
    ui::test::SetMonitors(ui::test::DefaultMonitors());
}

TEST_F(DocumentFrameServicesTest, ACommandTheViewHandlesReachesTheViewBeforeTheFrame)
{
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    ASSERT_NE(Frame().GetView(), nullptr);
    EXPECT_NE(Frame().GetChildFrame(), nullptr);
    const RecordedOpener opener;
    Frame().SendMessage(WM_COMMAND, ID_SEND_EMAIL);
    EXPECT_EQ(g_testViewScript.commands, std::vector<UINT>{ID_SEND_EMAIL});
    EXPECT_TRUE(opener.programs.WaitForRuns(1, std::chrono::milliseconds(300)).empty());
}

TEST_F(DocumentFrameServicesTest, AClickOnTheConnectionIndicatorSavesThroughTheView)
{
    const HWND indicator = Frame().GetIndicatorLabel().m_hWnd;
    ASSERT_NE(indicator, nullptr);
    Frame().SendMessage(WM_APP_LABEL_CLICKED, reinterpret_cast<WPARAM>(indicator));
    EXPECT_TRUE(g_testViewScript.commands.empty());
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    Frame().SendMessage(WM_APP_LABEL_CLICKED, reinterpret_cast<WPARAM>(Frame().m_hWnd));
    EXPECT_TRUE(g_testViewScript.commands.empty());
    RECT label{};
    ::GetWindowRect(indicator, &label);
    POINT pointer{};
    GetCursorPos(&pointer);
    Click(POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    // Off the status bar again, where later tests' balloons would stay up under the pointer.
    MoveTo(pointer);
    PumpUntilIdle();
    EXPECT_EQ(g_testViewScript.commands, std::vector<UINT>{3908});
}

TEST_F(MainFrameServicesTest, TheSpareIndicatorsAnswerToNoIdOnceTheFrameIsMade)
{
    const CStatusBar& five = BuildFrame<FiveIndicatorFrame>(m_owner.m_thread).GetStatusBar();
    EXPECT_EQ(PaneIds(five, 5), (std::vector<UINT>{0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE, kIndicatorWithoutPane, kIndicatorWithoutPane}));
    EXPECT_EQ(five.CommandToIndex(20144), -1);
    // A bar of three entries has none to reset.
    CVantorMainFrame& frame = BuildFrame();
    EXPECT_EQ(PaneIds(frame.GetStatusBar(), 4), (std::vector<UINT>{0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE, 0}));
    EXPECT_EQ(frame.GetDatePane(), 2);
}

TEST_F(DocumentFrameServicesTest, OpeningAFileAndClosingItsWindowLeaveTheSpareIndicatorsWithoutIds)
{
    CCtrlStatusBar& bar = Frame().GetStatusBar();
    ASSERT_TRUE(bar.SetIndicators(kFiveIndicators, static_cast<int>(std::size(kFiveIndicators))));
    const std::vector<UINT> reset{0, ID_INDICATOR_CONNECTION, ID_INDICATOR_DATE, kIndicatorWithoutPane, kIndicatorWithoutPane};
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    ASSERT_NE(Frame().GetView(), nullptr);
    EXPECT_EQ(PaneIds(bar, 5), reset);
    // Panes that name themselves there answer to no id once the window is closed.
    bar.SetPaneInfo(3, 20144, SBPS_NORMAL, 40);
    bar.SetPaneInfo(4, 20145, SBPS_NORMAL, 40);
    ASSERT_TRUE(Frame().CloseDocumentWindow());
    EXPECT_EQ(PaneIds(bar, 5), reset);
}

TEST_F(MainFrameServicesTest, WhileTheDatabaseDialogIsOpenTheKeysThatReachTheFrameAreItsOwn)
{
    CVantorMainFrame& frame = BuildFrame();
    StandInDatabaseDialog dialog(frame);
    const auto press = [&frame] {
        frame.SendMessage(WM_KEYDOWN, 'A', 1);
        frame.SendMessage(WM_CHAR, 'a', 1);
        frame.SendMessage(WM_KEYUP, 'A', 1);
    };
    press();
    EXPECT_TRUE(dialog.keys.empty());
    frame.SetDatabaseDialog(&dialog);
    press();
    EXPECT_EQ(dialog.keys, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}}));
    frame.SetDatabaseDialog(nullptr);
    press();
    EXPECT_EQ(dialog.keys.size(), 2u);
}

TEST_F(MainFrameServicesTest, ThePreviewsEndGivesTheDatabaseDialogTheInputAndHidesTheBarsWithoutADocumentWindow)
{
    CVantorMainFrame& frame = BuildFrame();
    frame.ShowWindow(SW_SHOW);
    StandInDatabaseDialog dialog(frame);
    frame.SetDatabaseDialog(&dialog);
    frame.ShowControlBar(&frame.GetEditToolBar(), TRUE, FALSE);
    frame.ShowControlBar(&frame.GetReportsToolBar(), TRUE, FALSE);
    // The preview's start changes nothing here.
    frame.OnSetPreviewMode(TRUE, nullptr);
    EXPECT_FALSE(dialog.IsWindowEnabled());
    EXPECT_EQ(CommandBarsShown(frame), (std::vector<bool>{true, false, true, false}));
    frame.OnSetPreviewMode(FALSE, nullptr);
    EXPECT_FALSE(frame.IsWindowEnabled());
    EXPECT_TRUE(dialog.IsWindowEnabled());
    EXPECT_EQ(::GetFocus(), dialog.m_hWnd);
    EXPECT_EQ(CommandBarsShown(frame), (std::vector<bool>(4, false)));
    frame.EnableWindow(TRUE);
    frame.SetDatabaseDialog(nullptr);
}

TEST_F(DocumentFrameServicesTest, ThePreviewsEndShowsTheFourBarsAgainWithADocumentWindow)
{
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    ASSERT_NE(Frame().GetChildFrame(), nullptr);
    Frame().ShowControlBar(&Frame().GetDatabaseToolBar(), FALSE, FALSE);
    Frame().OnSetPreviewMode(FALSE, nullptr);
    EXPECT_EQ(CommandBarsShown(Frame()), (std::vector<bool>(4, true)));
    // No database dialog is open: the frame keeps the input.
    EXPECT_TRUE(Frame().IsWindowEnabled());
}

TEST_F(DocumentFrameServicesTest, ImportOpensTheImportDialogWithoutAFileNameOnlyOnceItIsThere)
{
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    ImportRequests().clear();
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kImportCommand);
    CVantorFrameDialogs dialogs;
    dialogs.openImportDialog = [](const CString& file) { ImportRequests().push_back(file); };
    SetFrameDialogs(dialogs);
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kImportCommand);
    Frame().SendMessage(WM_COMMAND, CVantorMainFrame::kImportKeyCommand);
    SetFrameDialogs(CVantorFrameDialogs());
    EXPECT_EQ(ImportRequests(), (std::vector<CString>{CString(), CString()}));
}

TEST_F(DocumentFrameServicesTest, TheLockAnswersReachTheDocumentsSharedFileClientOnlyWhenItHasOne)
{
    constexpr int kNoticeOk = 1;
    WriteTimetable(L"a.plorx8");
    Open(L"a.plorx8");
    TestSharedFileClients clients(L"Ann");
    TestSharedFileClients::WriteLock(Path(L"a.plorx8"), L"Bob", std::nullopt);
    AnsweringMessageWindow notice(kNoticeOk);
    Frame().SendMessage(WM_APP_TIP_COMMAND, 6615);
    Frame().SendMessage(WM_APP_TIP_COMMAND, 6620);
    EXPECT_TRUE(notice.shown.empty());
    EXPECT_EQ(clients.m_quieted, 0);
    CVantorDoc* const document = Thread().GetDocument();
    ASSERT_NE(document, nullptr);
    document->StartSharingClient();
    ASSERT_EQ(clients.m_live, 1);
    Frame().SendMessage(WM_APP_TIP_COMMAND, 6615);
    ASSERT_EQ(notice.shown.size(), 1u);
    EXPECT_NE(notice.shown[0].m_text.Find(L"}+{Bob}+{"), -1) << Utf8(notice.shown[0].m_text);
    RECT window{};
    Frame().GetWindowRect(&window);
    EXPECT_EQ(notice.shown[0].m_anchor, window);
    EXPECT_EQ(clients.m_quieted, 0);
    Frame().SendMessage(WM_APP_TIP_COMMAND, 6620);
    EXPECT_EQ(clients.m_quieted, 1);
    EXPECT_EQ(notice.shown.size(), 1u);
}

}  // namespace test
