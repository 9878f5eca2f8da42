/*
 * Builds real main frames and checks what they look like and how they behave as windows: bars,
 * menus, tips, status panes, title, size limits, placement, docking and clean-up. Most tests get
 * their frame from the fixture's BuildFrame, then read it through its accessors or send it the
 * window message that triggers the behaviour. State that shapes the build, such as the text
 * direction or the thread's client, is set before BuildFrame. The tests for a missing status bar
 * and for two threads make their frames themselves, as they need a failing load or a thread of
 * their own.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorUIThread.h"
#include "controls/paint/BaseBrushes.h"
#include "controls/CtrlTip.h"
#include "controls/bars/VantorDockBar.h"
#include "document/VantorFrameMessages.h"
#include "foundation/files/UtilFolder.h"
#include "platform/mfc/DockBar.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/app/TestFrameWithoutStatusBar.h"
#include "tests/app/TestMainFrame.h"
#include "tests/app/TestThreadClient.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <barrier>
#include <stdexcept>
#include <thread>
#include <vector>

namespace test {
namespace {

// The bar's row in its dock bar, counted from 0; -1 when the dock bar does not list it.
int RowOf(const CDockBar& dockBar, const CControlBar* bar)
{
    // A null entry ends a row, and entry 0 is skipped so that a null there does not count as one.
    // With entries {null, A, null, B, null}, A is in row 0 and B in row 1. The bar passed must not
    // be null, since the first comparison would then match a row end.
    int row = 0;
    for (INT_PTR index = 1; index < dockBar.m_arrBars.GetSize(); ++index) {
        if (dockBar.m_arrBars[index] == bar)
            return row;
        if (dockBar.m_arrBars[index] == nullptr)
            ++row;
    }
    return -1;
}

// Commands in order, 0 for a separator.
std::vector<UINT> CommandsOf(CCtrlToolBar& bar)
{
    // Separators keep their place in the result, so a position here is also the index that
    // GetButton and GetItemRect take.
    std::vector<UINT> commands;
    for (int index = 0; index < bar.GetButtonCount(); ++index)
        commands.push_back(bar.GetButton(index).m_separator ? 0 : bar.GetButtonCommand(index));
    return commands;
}

// The parameter is true for right to left. The class adds only that parameter to the fixture, so
// BuildFrame works here as it does in the other tests.
class MainFrameDirectionTest : public MainFrameTest, public testing::WithParamInterface<bool> {};

TEST_P(MainFrameDirectionTest, TheBarsStandWhereTheirTableSaysMirroredRightToLeft)
{
    const bool rightToLeft = GetParam();
    // This has to come before BuildFrame: the bars are already docked when it returns, so a
    // direction set later would leave them on the sides chosen earlier.
    ScopedValue direction(g_bRightToLeft, rightToLeft);
    CVantorMainFrame& frame = BuildFrame();
    // A bar's side shows twice, in its own alignment style and in the dock bar that holds it. Both
    // are mirrored here so that a bar mirrored in one of them alone fails. The caption strip stays
    // at the top in both directions.
    const DWORD leading = rightToLeft ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    const DWORD trailing = rightToLeft ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT;
    const UINT leadingBar = rightToLeft ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_LEFT;
    const UINT trailingBar = rightToLeft ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT;
    // Limits the style comparison to alignment, tooltips and sizing; borders and other bits may
    // differ. Within the mask the match is exact, so an edit bar that also had CBRS_SIZE_FIXED
    // would fail.
    constexpr DWORD kChecked = CBRS_ALIGN_ANY | CBRS_TOOLTIPS | CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC;
    // A null title means the title is not checked, while L"" requires the bar to have an empty
    // one. Rows count from 0 within each dock bar, so the three leading bars must stand in the
    // order edit, reports, constraints.
    const struct {
        const char* name;
        CCtrlToolBar* bar;
        UINT id;
        DWORD style;
        UINT dockBar;
        int row;
        bool shown;
        const wchar_t* title;
    } cases[] = {
        {"caption strip", &frame.GetCaptionStrip(), ID_CAPTION_STRIP, CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_SIZE_FIXED,
            AFX_IDW_DOCKBAR_TOP, 0, true, nullptr},
        {"edit", &frame.GetEditToolBar(), ID_EDIT_TOOLBAR, leading | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC, leadingBar, 0,
            false, L""},
        {"reports", &frame.GetReportsToolBar(), ID_REPORTS_TOOLBAR, leading | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC,
            leadingBar, 1, false, L"Reports"},
        {"constraints", &frame.GetConstraintsToolBar(), ID_CONSTRAINTS_TOOLBAR,
            leading | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC, leadingBar, 2, false, L"Constraints"},
        {"database", &frame.GetDatabaseToolBar(), ID_DATABASE_TOOLBAR, trailing | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC,
            trailingBar, 0, false, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<UINT>(c.bar->GetDlgCtrlID()), c.id);
        EXPECT_EQ(c.bar->GetBarStyle() & kChecked, c.style);
        // Fatal, because the next two checks dereference the dock bar. It ends the whole test, so
        // the remaining cases do not run either.
        ASSERT_NE(c.bar->m_pDockBar, nullptr);
        EXPECT_EQ(static_cast<UINT>(c.bar->m_pDockBar->GetDlgCtrlID()), c.dockBar);
        EXPECT_EQ(RowOf(*c.bar->m_pDockBar, c.bar), c.row);
        // Reads the bar's own style bit. IsWindowVisible would also ask about the parents and give
        // false for the caption strip as long as the frame is hidden.
        EXPECT_EQ((c.bar->GetStyle() & WS_VISIBLE) != 0, c.shown) << "the frame itself is not shown yet";
        if (c.title) {
            CString title;
            c.bar->GetWindowText(title);
            EXPECT_EQ(title, c.title);
        }
    }
    EXPECT_TRUE(frame.GetCaptionStrip().IsMenuMode());
    // The middle two commands swap places with the direction: left to right the bar reads 3939,
    // 5772, 5773, 3936, and right to left 3939, 5773, 5772, 3936.
    const UINT first = rightToLeft ? 5773 : 5772;
    const UINT second = rightToLeft ? 5772 : 5773;
    EXPECT_EQ(CommandsOf(frame.GetReportsToolBar()), (std::vector<UINT>{3939, first, second, 3936}));
}

// testing::Bool() gives false and then true, and the lambda turns these into LeftToRight and
// RightToLeft in the test names.
INSTANTIATE_TEST_SUITE_P(BothDirections, MainFrameDirectionTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& info) { return info.param ? "RightToLeft" : "LeftToRight"; });

TEST_F(MainFrameTest, TheToolBarsCarryTheirTablesButtonsAndTheCaptionStripItsMenus)
{
    CVantorMainFrame& frame = BuildFrame();
    // The order matters beyond this test: the tip test addresses buttons by position with
    // separators counted, so index 11 here is 5382 and index 4 of the database bar is 6339. Adding
    // or removing a button means adjusting the indexes there too.
    EXPECT_EQ(CommandsOf(frame.GetEditToolBar()),
        (std::vector<UINT>{3922, 3923, 0, 3924, 3925, 3926, 3927, 0, 3928, 3929, 0, 5382, 5383, 0, 3974, 0}));
    EXPECT_EQ(CommandsOf(frame.GetDatabaseToolBar()),
        (std::vector<UINT>{5316, 3673, 3674, 0, 6339, 3688, 3687, 0, 3717, 3361, 3360, 6230, 5589, 0, 5214, 5573}));
    EXPECT_EQ(CommandsOf(frame.GetConstraintsToolBar()), (std::vector<UINT>{3922, 3923, 0, 3919, 3920, 3921}));

    CCtrlToolBar& strip = frame.GetCaptionStrip();
    EXPECT_EQ(CommandsOf(strip), (std::vector<UINT>{ID_MENU_FILE, ID_MENU_EDIT, ID_MENU_VIEW, ID_MENU_HELP}));
    // In strip order: in a newly built frame, which has no view yet, File and Help can be used
    // while Edit and View cannot.
    const bool enabled[] = {true, false, false, true};
    for (int index = 0; index < strip.GetButtonCount(); ++index) {
        EXPECT_EQ(strip.GetButton(index).m_enabled, enabled[index]) << index;
        EXPECT_TRUE(strip.GetButton(index).m_showCaption) << index;
    }
}

TEST_F(MainFrameTest, TheToolBarButtonsTipTheirDescriptionAndTheirCommandsName)
{
    // Time moves only by the Advance calls below, so the rest over a button takes no real second
    // and does not depend on the machine's speed.
    ManualClock clock;
    ScopedValue<bool> tooltips(TooltipsEnabled, true);
    CVantorMainFrame& frame = BuildFrame();
    frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    frame.ShowWindow(SW_SHOW);
    // These four bars start hidden, and the pointer needs a visible button to rest on. The last
    // argument, FALSE, asks for the change at once instead of delayed.
    for (CCtrlToolBar* bar : {&frame.GetEditToolBar(), &frame.GetDatabaseToolBar(), &frame.GetReportsToolBar(),
             &frame.GetConstraintsToolBar()})
        frame.ShowControlBar(bar, TRUE, FALSE);
    const POINT parked{500, 400};  // over the start page
    // The text of the tip shown after the pointer rested on the button for a second; empty when none.
    const auto tipOf = [&](CCtrlToolBar& bar, int index) {
        // The item's rectangle is in the bar's client coordinates, while the pointer is placed in
        // screen coordinates.
        CRect rect = bar.GetItemRect(index);
        bar.ClientToScreen(&rect);
        MoveTo(rect.CenterPoint());
        PumpThroughThread();
        // 100 steps of 10 ms make the one second. Pumping after each step lets timers that fall
        // due on the way be handled in turn, which a single jump of 1000 ms would not do.
        for (int step = 0; step < 100; ++step) {
            clock.Advance(10);
            PumpThroughThread();
        }
        // FromHandlePermanent finds only windows that already have a lasting CWnd object and makes
        // no temporary one, so the cast sees the real class. With no such tip, or a hidden one,
        // the text is empty.
        const auto* tip = dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
        const CString text = tip != nullptr && tip->IsWindowVisible() ? tip->Text() : CString();
        // The text is copied before the pointer leaves. Another 10 steps of 10 ms with the pointer
        // parked give the tip time to go before the next case starts.
        MoveTo(parked);
        for (int step = 0; step < 10; ++step) {
            clock.Advance(10);
            PumpThroughThread();
        }
        return text;
    };
    // A carriage return divides a button's description from its command's name. Both index 0 cases
    // are command 3922, yet only the edit bar's button has a description.
    const struct {
        CCtrlToolBar* bar;
        int index;
        const wchar_t* tip;
    } cases[] = {
        {&frame.GetEditToolBar(), 0, L"Undoes the last action.\rUndo"},
        {&frame.GetEditToolBar(), 11, L"Fixates the selected cells so that they cannot be moved or deleted.\rFixate"},
        {&frame.GetDatabaseToolBar(), 4, L"Sorts the resources by their name or by their code.\rSort By"},
        {&frame.GetReportsToolBar(), 2, L"Moves the selected column to the right.\rMove Right"},
        {&frame.GetConstraintsToolBar(), 0, L"Undo"},  // no tip of its own: the command's name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bar->GetDlgCtrlID());
        const CString tip = tipOf(*c.bar, c.index);
        EXPECT_EQ(tip, c.tip) << static_cast<const char*>(CStringA(tip));
    }
}

TEST_F(MainFrameTest, TheStatusBarHasTheMessageConnectionAndDatePanes)
{
    CVantorMainFrame& frame = BuildFrame();
    CCtrlStatusBar& status = frame.GetStatusBar();
    EXPECT_EQ(static_cast<UINT>(status.GetDlgCtrlID()), AFX_IDW_STATUS_BAR);
    // Unlike the four tool bars, the status bar is visible from the start, in the sense that its
    // own style bit is set.
    EXPECT_EQ(status.GetStyle() & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(status.GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY),
        static_cast<DWORD>(CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP));
    // The position of a pane is looked up by its command, and the message pane is the one with
    // command 0.
    EXPECT_EQ(status.CommandToIndex(0), 0);
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_CONNECTION), 1);
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_DATE), 2);
}

TEST_F(MainFrameTest, TheFrameIsItsThreadsWindowWithTheSkinnedCaptionAndTheMDIClient)
{
    CVantorMainFrame& frame = BuildFrame();
    EXPECT_EQ(GetThreadMainWnd(), frame.m_hWnd);
    EXPECT_EQ(m_owner.m_thread.GetFrame(), &frame);
    EXPECT_EQ(m_owner.m_thread.GetProgressBarWnd(), frame.GetStatusBar().m_progress.m_hWnd);
    EXPECT_EQ(m_owner.m_thread.GetProgressTextWnd(), frame.GetStatusBar().m_hWnd);
    // The cast converts the frame to its CThreadMainWindow base, so that both sides are pointers
    // of one type to the same subobject.
    EXPECT_EQ(GetThreadMainWindow(), static_cast<CThreadMainWindow*>(&frame));

    const DWORD style = frame.GetStyle();
    // WS_OVERLAPPEDWINDOW is several bits, so the masked value is compared with the whole
    // constant; a test for nonzero would pass with only one of them set.
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    // Without FWS_ADDTOTITLE, MFC does not put a document's name into the title by itself, which
    // leaves the wording to the frame.
    EXPECT_EQ(style & (FWS_ADDTOTITLE | WS_CLIPSIBLINGS), 0u);
    // One state for each caption button by index; only index 3 is hidden in a new frame.
    const int states[CSkinFrame::kButtons] = {SKIN_NORMAL, SKIN_NORMAL, SKIN_NORMAL, SKIN_HIDDEN, SKIN_NORMAL,
        SKIN_NORMAL, SKIN_NORMAL};
    for (int button = 0; button < CSkinFrame::kButtons; ++button)
        EXPECT_EQ(frame.GetSkin().ButtonState(button), states[button]) << button;

    const HWND client = frame.m_hWndMDIClient;
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(GetDlgCtrlID(client), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(frame.GetMDIClient().m_hWnd, client) << "the MDI client takes over the frame's client window";
    EXPECT_EQ(GetWindowLongPtr(client, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // The style bits are read here too, because the frame has not been shown.
    EXPECT_NE(frame.GetMDIClient().GetStartArea().GetStyle() & WS_VISIBLE, 0u);
    EXPECT_NE(frame.GetMDIClient().GetAnnouncementsPane().GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(frame.GetMDIClient().GetRecentFiles().GetSize(), 100);
    EXPECT_EQ(frame.GetView(), nullptr);
    EXPECT_EQ(frame.GetChildFrame(), nullptr);
    EXPECT_EQ(frame.SendMessage(WM_NCACTIVATE, FALSE), TRUE) << "the caption never shows as inactive";
}

TEST_F(MainFrameTest, TheTitleNamesTheProductAndTheFileShownOffline)
{
    CVantorMainFrame& frame = BuildFrame();
    const auto title = [&frame] {
        CString text;
        frame.GetWindowText(text);
        return text;
    };
    EXPECT_EQ(title(), L"Merova Calvaro");
    CString name;
    frame.GetDisplayName(name);
    EXPECT_EQ(name, L"");
    EXPECT_FALSE(frame.HoldsFile());

    // The sample path is built from the running module's folder, so the case holds wherever the
    // tests are run from. The folder is expected to end with a backslash, as none is added.
    const CString sampleFolder = GetModuleFolder() + L"Sample\\High School\\";
    const struct {
        const char* name;
        CString path;
        const wchar_t* title;
    } cases[] = {
        {"a local file", L"C:\\Timetables\\Week.one.plorx8", L"Week.one (Offline) - Merova Calvaro"},
        {"a sample file, cut at its first dot", sampleFolder + L"Week.one.plorx8", L"Week (Offline) - Merova Calvaro"},
    };
    // The same name gives two titles: Week.one.plorx8 loses only its extension as a local file and
    // becomes Week.one, but under the sample folder it becomes Week.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frame.GetCurrentFile().SetPath(c.path);
        // SendMessage returns after the frame has handled the message, so the new title can be
        // read on the next line without pumping.
        EXPECT_EQ(frame.SendMessage(WM_APP_UPDATE_CAPTION), 0);
        EXPECT_EQ(title(), c.title);
        EXPECT_TRUE(frame.HoldsFile());
    }
}

TEST_F(MainFrameTest, TheFrameIsNeverDraggedSmallerThanItsCaptionStripsMenusAndButtons)
{
    CVantorMainFrame& frame = BuildFrame();
    // The frame is put at the screen's origin so that the screen coordinates of the Help button
    // below also measure its distance from the frame's corner.
    frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    frame.ShowWindow(SW_SHOW);
    // Zeroed first and sent straight to the frame, so the limits read below are those its handler
    // filled in. If Help ended at x = 300, the smallest width would have to exceed 600.
    MINMAXINFO limits{};
    frame.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    const CRect help = frame.GetCaptionStrip().GetButtonScreenRect(ID_MENU_HELP);
    // The caption's seven buttons at the right take about as much again as the menus at the left.
    EXPECT_GT(limits.ptMinTrackSize.x, 2 * help.right);
    EXPECT_GT(limits.ptMinTrackSize.y, 2 * help.bottom + 200) << "room for the start area";
}

TEST_F(MainFrameTest, ANewWindowCentredOnAnotherMovesDownAndRightUntilNoneHasItsCorner)
{
    std::vector<CVantorMainFrame*> frames;
    std::vector<CPoint> corners;
    // The frames made earlier stay open, which is what the later ones have to avoid.
    for (int made = 0; made < 3; ++made) {
        CVantorMainFrame& frame = BuildFrame();
        frame.SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        frame.CenterWindow();
        frame.ShowWindow(SW_SHOW);
        CRect centred;
        frame.GetWindowRect(&centred);
        frame.CascadeFromOtherFrames();
        CRect placed;
        frame.GetWindowRect(&placed);
        EXPECT_EQ(placed.Size(), centred.Size());
        // All three are centred on the same spot. The first stays there, the second moves by 30 in
        // each direction, and the third finds both places taken and ends at 60.
        EXPECT_EQ(placed.TopLeft(), centred.TopLeft() + CSize(30 * made, 30 * made)) << made;
        corners.push_back(placed.TopLeft());
    }
    EXPECT_NE(corners[0], corners[1]);
    EXPECT_NE(corners[1], corners[2]);
}

TEST_F(MainFrameTest, DockingMakesEachDockBarOnceAndDocksOnlyIntoOneThatExists)
{
    CVantorMainFrame& frame = BuildFrame();
    // The second call must find the dock bars already present; the count of child windows below
    // stays at one for each of the four sides.
    frame.EnableDocking(CBRS_ALIGN_ANY);
    frame.EnableDocking(CBRS_ALIGN_ANY);
    int dockBars = 0;
    for (CWnd* child = frame.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        if (dynamic_cast<CVantorDockBar*>(child) != nullptr)
            ++dockBars;
    EXPECT_EQ(dockBars, 4);
    for (const UINT id : {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT})
        EXPECT_NE(dynamic_cast<CVantorDockBar*>(frame.GetControlBar(id)), nullptr) << id;

    // Both a missing bar and an id with no dock bar in this frame are refused with an exception.
    EXPECT_THROW(frame.DockBar(nullptr, AFX_IDW_DOCKBAR_TOP, FALSE), std::invalid_argument);
    EXPECT_THROW(frame.DockBar(&frame.GetEditToolBar(), AFX_IDW_DOCKBAR_FLOAT, FALSE), std::invalid_argument);

    // By its alignment, into a new row; docked again, it stays.
    CCtrlToolBar& reports = frame.GetReportsToolBar();
    auto& bottom = *static_cast<CDockBar*>(frame.GetControlBar(AFX_IDW_DOCKBAR_BOTTOM));
    // The old alignment is cleared before the new one is set, because id 0 in the next call leaves
    // the choice of dock bar to these bits and two sides at once would be ambiguous.
    reports.SetBarStyle((reports.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_BOTTOM);
    frame.DockBar(&reports, 0, TRUE);
    EXPECT_EQ(reports.m_pDockBar, &bottom);
    const INT_PTR entries = bottom.m_arrBars.GetSize();
    frame.DockBar(&reports, AFX_IDW_DOCKBAR_BOTTOM, TRUE);
    EXPECT_EQ(bottom.m_arrBars.GetSize(), entries);

    auto& left = *static_cast<CDockBar*>(frame.GetControlBar(AFX_IDW_DOCKBAR_LEFT));
    // Replaces whatever the left dock bar held: the given bar becomes entry 0 and nothing else
    // remains, not even a null row end. RowOf, which starts at entry 1, would not find it there.
    frame.SetDockBarContent(AFX_IDW_DOCKBAR_LEFT, &frame.GetEditToolBar());
    ASSERT_EQ(left.m_arrBars.GetSize(), 1);
    EXPECT_EQ(left.m_arrBars[0], &frame.GetEditToolBar());
    // Ids without a dock bar are passed over here, whereas DockBar throws for the floating one. An
    // exception from either call would fail the test.
    frame.SetDockBarContent(0, &frame.GetEditToolBar());
    frame.SetDockBarContent(AFX_IDW_DOCKBAR_FLOAT, &frame.GetEditToolBar());
}

TEST_F(MainFrameTest, AConnectedThreadsFileIsNotOfflineAndTheFramesEndReleasesTheClient)
{
    RecordingThreadClient client;
    // The client is attached before the frame is built and, being a local declared first, is still
    // alive when the frame's end releases it.
    m_owner.m_thread.SetClient(&client);
    CVantorMainFrame& frame = BuildFrame();
    frame.GetCurrentFile().SetPath(L"C:\\Timetables\\Week.one.plorx8");
    frame.SendMessage(WM_APP_UPDATE_CAPTION);
    CString title;
    frame.GetWindowText(title);
    // The same path gives "Week.one (Offline)" when the thread has no client.
    EXPECT_EQ(title, L"Week.one - Merova Calvaro");
    EXPECT_EQ(m_owner.m_thread.GetUserName(), L"Ada");

    frame.DestroyWindow();
    // The fixture's list is emptied as well, so that it keeps no entry for the destroyed frame.
    // The reference must not be used from here on.
    m_frames.clear();
    EXPECT_EQ(client.m_releases, 1);
    EXPECT_EQ(m_owner.m_thread.GetConnection(), nullptr);
    EXPECT_EQ(m_owner.m_thread.GetUserName(), L"Server") << "without a client the server's name";
}


TEST_F(MainFrameTest, WithoutAStatusBarTheFrameSaysSoAndIsNotMade)
{
    // The frame lives on the stack, so a failed LoadFrame must not delete it.
    FrameWithoutStatusBar frame(m_owner.m_thread);
    // Capturing starts just before the load and ends before the text is checked, so the message is
    // compared and not printed among the test's output.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(frame.LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Failed to create status bar"), std::string::npos) << said;
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

TEST_F(MainFrameTest, FramesBuiltAtOnceOnTwoThreadsShareTheBrushesMadeOnce)
{
    // Holds each thread until the other has arrived, so that both build their frames at about the
    // same time and meet where the shared brushes are made.
    std::barrier start(2);
    HBRUSH backgrounds[2] = {};
    // Each thread registers itself, and writes only its own element of backgrounds, so no lock is
    // needed; the joins come before the array is read. A failed load leaves that element null.
    const auto build = [&](int index) {
        RegisteredThread thread;
        start.arrive_and_wait();
        auto* frame = new CVantorMainFrame(thread.m_thread);
        if (frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW)) {
            // Read while the window still exists. DestroyWindow then disposes of the frame object
            // too, so only the failed branch deletes it.
            backgrounds[index] = reinterpret_cast<HBRUSH>(GetClassLongPtr(frame->m_hWnd, GCL_HBRBACKGROUND));
            frame->DestroyWindow();
        } else {
            delete frame;
        }
    };
    std::thread first(build, 0);
    std::thread second(build, 1);
    first.join();
    second.join();
    // Checked on the test's own thread after both have ended. Equal handles mean that the two
    // window classes share one brush, and the getters still give brushes after both frames are
    // gone.
    ASSERT_NE(backgrounds[0], nullptr);
    EXPECT_EQ(backgrounds[0], backgrounds[1]);
    EXPECT_EQ(backgrounds[0], GetWindowBrush());
    EXPECT_NE(GetWindowLightBrush(), nullptr);
    EXPECT_NE(GetLineBrush(), nullptr);
}

}  // namespace
}  // namespace test
