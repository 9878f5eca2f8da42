#include "tests/views/TestTimetableWindow.h"
#include "tests/views/TestStandInSidePane.h"

#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjDay.h"
#include "model/ObjRoom.h"
#include "model/ObjSemester.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "foundation/threads/UtilWorkingThread.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/Menu.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Painting.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/support/ScopedValue.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "views/VantorViewCreators.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/WindowTranslation.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace test {
namespace {

// What the routing set of a command's state.
class CRecordedState : public CCmdUI {
public:
    // The id is set by hand because no menu or control fills it in here.
    explicit CRecordedState(UINT id) { m_nID = id; }
    // The base class is not called, so an answer is noted and no item is greyed. Other setters are
    // left alone, which is why the side pane test can still read the text a handler writes into
    // m_pMenu.
    void Enable(BOOL on) override { enabled = on != FALSE; }

    // Empty until a handler calls Enable, so "nobody answered" can be told from "switched off".
    std::optional<bool> enabled;
};

// A window standing in for the side pane, shown or hidden as a test wants.
class CStandInSidePaneWindow : public CWnd, public StandInSidePane {};

// A window that notes the commands it gets, standing in for the report view.
class CStandInReportView : public CWnd {
public:
    // Pairs of wParam and lParam in the order of arrival.
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message is noted first and still goes to the base class, so the window behaves as
        // usual.
        if (message == WM_COMMAND)
            commands.emplace_back(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class VantorViewTest : public TimetableWindowTest {
protected:
    // A fatal assertion leaves only the function it stands in. The wrapper makes a failed opening
    // fail SetUp too, and the test body, which uses m_view unchecked, is then not run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(OpenTimetable()); }

    // Gives the window's outer rectangle in the view's client coordinates, the ones the layout
    // works in, so that it compares directly with offsets such as UiBarHeight + 2.
    CRect RectInView(const CWnd& window) const
    {
        CRect rect;
        window.GetWindowRect(&rect);
        m_view->ScreenToClient(&rect);
        return rect;
    }
    static bool HasUpdate(HWND window)
    {
        RECT update;
        return ::GetUpdateRect(window, &update, FALSE) != FALSE;
    }
};

TEST_F(VantorViewTest, TheFramesViewIsTheTimetableViewOfItsThreadAndOfNoOther)
{
    EXPECT_EQ(GetCurrentView(), m_view);
    EXPECT_EQ(GetCurrentTimetableView(), m_view);
    EXPECT_EQ(m_view->GetDoc(), GetCurrentDoc());
    // Both start as the view and not as null, so a null afterwards must come from the calls on the
    // other thread.
    const CVantorFrameView* otherView = m_view;
    const CVantorView* otherTimetableView = m_view;
    // The thread is joined at once, so the variables are read only after it has written them.
    std::thread([&] {
        otherView = GetCurrentView();
        otherTimetableView = GetCurrentTimetableView();
    }).join();
    EXPECT_EQ(otherView, nullptr);
    EXPECT_EQ(otherTimetableView, nullptr);
}

TEST_F(VantorViewTest, TheGridViewIsTheViewsChildAndItsGridsAreTheViewsOwnAndListed)
{
    CGridCells* const grid = m_view->m_gridView.GetGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(m_view->m_gridView.GetParent(), m_view);
    EXPECT_TRUE(m_view->m_gridView.IsWindowVisible());
    EXPECT_TRUE(m_view->IsLiveGrid(grid));
    // The cast turns the view's pointer into one to its CGridOwner part, the type the grid hands
    // back.
    EXPECT_EQ(grid->GetGridOwner(), static_cast<CGridOwner*>(m_view));
    m_view->m_gridView.ReleaseGrid();
    // The pointer is now just a value to look up; the test does not dereference the grid after its
    // release.
    EXPECT_FALSE(m_view->IsLiveGrid(grid));
}

TEST_F(VantorViewTest, TheTabStripLiesAlongTheTopAndTheGridViewBelowTheCaptionStripOfTheTextSize)
{
    // The caption height takes one of two values and does not grow in step with the percentage:
    // 110 and 150 both give 49. At 100 the caption runs from UiBarHeight + 2 to UiBarHeight + 43,
    // and the grid view starts one pixel lower, at UiBarHeight + 44.
    const struct {
        int percent;
        int caption;
    } cases[] = {{100, 41}, {110, 49}, {150, 49}};
    for (const auto& size : cases) {
        SCOPED_TRACE(size.percent);
        // The percentage has to be in place before WM_SIZE is sent, since the layout done for that
        // message is what gets measured.
        const ScopedValue percent(g_nFontSizePercent, size.percent);
        // Sending the message starts the layout but does not resize the window, so the expected
        // edges come from the real client rectangle and not from 700 by 500.
        m_view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(700, 500));
        CRect client;
        m_view->GetClientRect(&client);
        EXPECT_EQ(RectInView(m_view->m_gridView), CRect(0, UiBarHeight + size.caption + 3, client.right, client.bottom));
        EXPECT_EQ(RectInView(m_view->m_browseTabs), CRect(5, 1, client.right - 4, 1 + UiBarHeight));
        // The timetable's and the reports' captions share one rectangle, whichever of them the
        // page shows.
        for (const CCtrlCaption* caption : {&m_view->m_caption, &m_view->m_reportCaption})
            EXPECT_EQ(RectInView(*caption), CRect(0, UiBarHeight + 2, client.right, UiBarHeight + 2 + size.caption));
    }
}

TEST_F(VantorViewTest, TheTimetableCaptionShowsItsElementsInOrderAndTheReportsCaptionIsHidden)
{
    const UINT buttons[] = {33593, 33601, 29501, 20405, 20406, 20404, 20401, 20402, 33592};
    const UINT drops[] = {29512, 20999, 20998, 20410, 20411, 20414, 20413, 20415, 20412, 29502, 33604};
    // Buttons and drops mixed, from left to right as the caption must place them.
    const UINT order[] = {29512, 33593, 33601, 20999, 20998, 29501, 20405, 20406, 20404, 20401, 20402, 33592, 20410};
    CCtrlCaption& caption = m_view->m_caption;
    EXPECT_TRUE(caption.IsWindowVisible());
    EXPECT_FALSE(m_view->m_reportCaption.IsWindowVisible());
    for (const UINT id : buttons)
        EXPECT_NE(caption.GetButton(id), nullptr) << id;
    for (const UINT id : drops)
        EXPECT_NE(caption.GetDrop(id), nullptr) << id;
    // Neighbours are compared, so the 13 ids give 12 checks. The comparison is strict: two
    // elements with the same left edge fail.
    for (std::size_t index = 1; index < std::size(order); ++index)
        EXPECT_LT(caption.GetElementRect(order[index - 1]).left, caption.GetElementRect(order[index]).left) << order[index];
    EXPECT_NE(m_view->m_reportCaption.GetDrop(20429), nullptr);
    EXPECT_NE(m_view->m_reportCaption.GetButton(21856), nullptr);

    EXPECT_FALSE(m_view->m_reportTabs.IsWindowVisible());

    // The page decides which pair of caption and tab strip is visible; both pairs must change over
    // together.
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    EXPECT_FALSE(caption.IsWindowVisible());
    EXPECT_FALSE(m_view->m_browseTabs.IsWindowVisible());
    EXPECT_TRUE(m_view->m_reportCaption.IsWindowVisible());
    EXPECT_TRUE(m_view->m_reportTabs.IsWindowVisible());
    // One tab with a label and a last one without, the same pattern as in the browse tabs.
    ASSERT_EQ(m_view->m_reportTabs.GetTabCount(), 2);
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), L"Report");
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(1), L"");
}

TEST_F(VantorViewTest, ALanguageChangeWritesTheTabsTitleAgain)
{
    // A wrong title is put in first. Without it the check would also pass if the message did
    // nothing.
    m_view->m_browseTabs.SetTabLabel(0, CDataStringID(L"Old"), CDataStringID());
    EXPECT_EQ(m_view->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0), 0);
    EXPECT_EQ(m_view->m_browseTabs.GetTabLabel(0), GetKindPluralName(kKindSubject));
}

TEST(VantorViewLayout, ASizeChangeBeforeTheInitialUpdateEndsMovesNoWindow)
{
    // Declared before the windows, so it is destroyed after them.
    RegisteredThread owner;
    CWnd parent;
    parent.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr);
    // The view is created without a frame and never gets its initial update, which is the state
    // under test.
    auto* view = static_cast<CVantorView*>(RUNTIME_CLASS(CVantorView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &parent, 1));
    CStandInReportView report;
    // Position 7, 8 and size 20 by 30, so an untouched window still covers 7, 8, 27, 38 in the
    // view.
    report.CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, 7, 8, 20, 30, view->m_hWnd, nullptr);
    // Gives the layout a window it could move; with a null pointer the test would prove nothing.
    view->m_pReportView = &report;
    view->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(600, 400));
    CRect rect;
    report.GetWindowRect(&rect);
    view->ScreenToClient(&rect);
    EXPECT_EQ(rect, CRect(7, 8, 27, 38));
    // The report window is a local of this test, so the view must let go of it before the parent's
    // destruction takes the view's window down.
    view->m_pReportView = nullptr;
    parent.DestroyWindow();
}

// The report view that the test's creator makes.
CStandInReportView* g_standInReportView = nullptr;

CWnd* MakeStandInReportView(CVantorView& view)
{
    // The window must be a child of the view it is given. For a child window the menu argument
    // holds the control's id, hence the cast of 20444. It starts without WS_VISIBLE.
    g_standInReportView->CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 10, 10, view.m_hWnd,
                                  reinterpret_cast<HMENU>(UINT_PTR{20444}));
    return g_standInReportView;
}

class VantorViewRoutingTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        // The global and the creators have to be set before the timetable opens, because the view
        // makes its report view while opening.
        g_standInReportView = &report;
        SetVantorViewCreators(&creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
    }
    // The view goes, with the report view's window, before the stand-in does.
    void TearDown() override
    {
        m_frame->CloseDocumentWindow();
        // The setter was given the address of a fixture member, so it is withdrawn before the
        // fixture is destroyed; a view opened by a later test would otherwise call through a dead
        // object.
        SetVantorViewCreators(nullptr);
        g_standInReportView = nullptr;
    }

    CStandInReportView report;
    CVantorViewCreators creators{&MakeStandInReportView};
};

TEST_F(VantorViewRoutingTest, UpdatesAreTheDocumentsAllowanceAndPlainCommandsReachTheReportViewOnlyOnItsPage)
{
    ASSERT_EQ(m_view->m_pReportView, &report);
    constexpr UINT kUnhandled = 61234;
    constexpr UINT kTimetableEditing = 3930;
    // Enabling and routing are separate questions. On the reports page the editing command is
    // switched off, yet sent as a plain command it still reaches the report view. A command
    // without a handler counts as enabled on both pages, and on the timetable page nobody takes
    // it.
    const struct {
        int page;
        UINT id;
        bool enabled;
        bool reachesReport;
    } cases[] = {
        {CVantorThreadView::kPageReports, kTimetableEditing, false, true},
        {CVantorThreadView::kPageTimetable, kTimetableEditing, true, false},
        {CVantorThreadView::kPageReports, kUnhandled, true, true},
        {CVantorThreadView::kPageTimetable, kUnhandled, true, false},
    };
    for (const auto& command : cases) {
        SCOPED_TRACE(testing::Message() << "page " << command.page << ", command " << command.id);
        m_view->SetPageAndMode(command.page, CVantorThreadView::kModeInteractive);
        CRecordedState state(command.id);
        // The update is answered in all four cases, even for the command without a handler.
        EXPECT_TRUE(m_view->OnCmdMsg(command.id, CN_UPDATE_COMMAND_UI, &state, nullptr));
        EXPECT_EQ(state.enabled, command.enabled);
        // Emptied after the page switch and the update, so that only the command sent next is
        // counted.
        report.commands.clear();
        // OnCmdMsg must report the command as handled exactly when the report view got it.
        EXPECT_EQ(m_view->OnCmdMsg(command.id, CN_COMMAND, nullptr, nullptr) != FALSE, command.reachesReport);
        if (command.reachesReport) {
            ASSERT_EQ(report.commands.size(), 1u);
            EXPECT_EQ(report.commands[0].first, command.id);
            // The lParam carries the report view's own window handle, not zero as a menu command
            // would.
            EXPECT_EQ(report.commands[0].second, reinterpret_cast<LPARAM>(report.m_hWnd));
        } else {
            EXPECT_TRUE(report.commands.empty());
        }
    }
}

TEST_F(VantorViewTest, HidingTheDocumentsWindowsHidesTheFourCommandToolBars)
{
    CCtrlToolBar* const bars[] = {&m_frame->GetEditToolBar(), &m_frame->GetDatabaseToolBar(),
                                  &m_frame->GetReportsToolBar(), &m_frame->GetConstraintsToolBar()};
    for (CCtrlToolBar* const bar : bars) {
        ASSERT_NE(bar->m_hWnd, nullptr);
        // Each bar is shown first, without delay, so that its being hidden later can only come
        // from HideDocumentWindows.
        m_frame->ShowControlBar(bar, TRUE, FALSE);
        ASSERT_TRUE(bar->IsWindowVisible());
    }
    m_view->HideDocumentWindows();
    for (const CCtrlToolBar* const bar : bars)
        EXPECT_FALSE(bar->IsWindowVisible());
}

TEST_F(VantorViewTest, AFrameHandlerThatClosesTheViewEndsTheRouting)
{
    // The command closes the very view that is routing it, and must still come back as handled
    // instead of going on to further targets.
    EXPECT_TRUE(m_view->OnCmdMsg(ID_FILE_CLOSE_COMMAND, CN_COMMAND, nullptr, nullptr));
    // Lets whatever the close has posted run before the pointers are checked.
    DrainMessages();
    EXPECT_EQ(m_frame->GetView(), nullptr);
    EXPECT_EQ(GetCurrentView(), nullptr);
}

TEST_F(VantorViewTest, ShiftF10AndTheContextMenuKeyAreTakenBeforeAnyControl)
{
    // The messages are built by hand and handed straight to PreTranslateMessage; nothing is
    // posted, so no control sees them.
    MSG menuKey{m_view->m_gridView.m_hWnd, WM_CONTEXTMENU, 0, 0, 0, {}};
    EXPECT_TRUE(m_view->PreTranslateMessage(&menuKey));
    MSG f10{m_view->m_gridView.m_hWnd, WM_SYSKEYDOWN, VK_F10, 0, 0, {}};
    // Shift is entered in the thread's key state because no real key is pressed. F10 must then be
    // taken both as a system key and, below, as an ordinary one.
    KeyState::OfThread().NoteKey(WM_KEYDOWN, VK_SHIFT, 0);
    EXPECT_TRUE(m_view->PreTranslateMessage(&f10));
    f10.message = WM_KEYDOWN;
    EXPECT_TRUE(m_view->PreTranslateMessage(&f10));
    // The key state belongs to the thread and outlives the test, so Shift is released again for
    // the tests that follow.
    KeyState::OfThread().NoteKey(WM_KEYUP, VK_SHIFT, kKeyReleased | kKeyWasDown);
}

TEST_F(VantorViewTest, AltMarksTheActiveGridOnly)
{
    CGridCells* const marked = m_view->m_gridView.GetGrid();
    // A second live grid under the same view that is never made active. It shows that the mark
    // goes to the active grid and not to every grid.
    CGridView other(false);
    ASSERT_TRUE(other.Create(m_view));
    const auto alt = [&](bool down) {
        KeyState::OfThread().NoteKey(down ? WM_KEYDOWN : WM_KEYUP, VK_MENU, down ? 0 : kKeyReleased | kKeyWasDown);
        // The same WM_KEYDOWN is sent for press and release, so the view has to go by the key
        // state noted just before and not by the message.
        m_view->SendMessage(WM_KEYDOWN, VK_MENU, 0);
    };

    // Without an active grid nothing is marked.
    CGridCells* const active = std::exchange(m_view->m_pActiveGrid, nullptr);
    alt(true);
    EXPECT_FALSE(marked->IsAltHeld());
    alt(false);

    m_view->m_pActiveGrid = marked;
    alt(true);
    EXPECT_TRUE(marked->IsAltHeld());
    EXPECT_FALSE(other.GetGrid()->IsAltHeld());
    alt(false);
    // Puts back the grid that std::exchange took out above.
    m_view->m_pActiveGrid = active;
}

TEST_F(VantorViewTest, SwitchingToTimetableEditingLeavesTheReportsPageAndTheAutomaticMode)
{
    using V = CVantorThreadView;
    // The page always ends as the timetable, but the mode changes only when it was automatic:
    // reports with automatic becomes timetable with interactive, while reports with daily changes
    // keeps daily changes.
    const struct {
        int page;
        int mode;
        int newPage;
        int newMode;
    } cases[] = {
        {V::kPageTimetable, V::kModeInteractive, V::kPageTimetable, V::kModeInteractive},
        {V::kPageTimetable, V::kModeAutomatic, V::kPageTimetable, V::kModeInteractive},
        {V::kPageReports, V::kModeDailyChanges, V::kPageTimetable, V::kModeDailyChanges},
        {V::kPageReports, V::kModeAutomatic, V::kPageTimetable, V::kModeInteractive},
    };
    for (const auto& from : cases) {
        SCOPED_TRACE(testing::Message() << from.page << "/" << from.mode);
        m_view->SetPageAndMode(from.page, from.mode);
        m_view->SwitchToTimetableEditing();
        EXPECT_EQ(m_view->GetViewPage(), from.newPage);
        EXPECT_EQ(m_view->GetScheduleMode(), from.newMode);
        EXPECT_EQ(m_view->m_gridView.IsWindowVisible() != FALSE, true);
    }
    // Shows that the grid view does disappear on the reports page, so the visibility checked in
    // the loop is a result of the switch.
    m_view->SetPageAndMode(V::kPageReports, V::kModeInteractive);
    EXPECT_FALSE(m_view->m_gridView.IsWindowVisible());
    // The thread's next view starts where this one ends.
    m_view->SetPageAndMode(V::kPageTimetable, V::kModeInteractive);
}

TEST_F(VantorViewTest, TheFirstTabShowsTheFirstObjectOfTheDefaultKindBeforeThePlaceholder)
{
    // The institution keeps every kind on: subjects come first, and the file has none.
    EXPECT_EQ(m_view->GetDefaultType(), kKindSubject);
    // One real tab and the placeholder, which comes last and has neither browse nor label.
    ASSERT_EQ(m_view->m_browseTabs.GetTabCount(), 2);
    CSchedBrowse* const first = m_view->GetTabBrowse(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(m_view->GetTabBrowse(1), nullptr);
    EXPECT_EQ(first->m_viewKind, kKindSubject);
    EXPECT_TRUE(first->m_objects.IsEmpty());
    EXPECT_EQ(m_view->m_browseTabs.GetTabLabel(0), GetKindPluralName(kKindSubject));
    EXPECT_EQ(m_view->m_browseTabs.GetTabLabel(1), L"");
    EXPECT_EQ(m_view->m_pActiveBrowse, first);
    EXPECT_EQ(m_view->m_pTabBrowse, first);
    EXPECT_EQ(m_view->m_pActiveGrid, m_view->m_gridView.GetGrid());
    EXPECT_EQ(m_view->GetTabGrid(0), m_view->m_gridView.GetGrid());
    EXPECT_EQ(m_view->GetTabPane(0), &m_view->m_gridView);
    // An index of -1, for no tab, falls back to the grid view instead of giving null.
    EXPECT_EQ(m_view->GetTabPane(-1), &m_view->m_gridView);
    // The grid's own window counts as grid area; the grid view that contains it does not.
    EXPECT_TRUE(m_view->IsInViewGridArea(m_view->m_gridView.GetGrid()->m_hWnd));
    EXPECT_FALSE(m_view->IsInViewGridArea(m_view->m_gridView.m_hWnd));
}

TEST_F(VantorViewTest, TheActiveGridOpensWithAllThreeActivityFlags)
{
    // Compared as a whole, so an extra flag fails the test just as a missing one does.
    EXPECT_EQ(m_view->m_gridView.GetGrid()->GetActivityFlags(),
              CGridBase::kShownActive | CGridBase::kActive | CGridBase::kActiveSelection);
}

TEST_F(VantorViewTest, ABrowseOfAKindWithoutObjectsTakesTheFirstTeacherWhenItShowsTeachers)
{
    CSchedBrowse teachers(kKindTeacher);
    teachers.m_owner = m_view->m_gridView.GetGrid();
    const int tab = m_view->AddBrowseTab(teachers);
    // The new tab goes in front of the placeholder: with tabs 0 and 1 present it takes index 1.
    EXPECT_EQ(tab, 1);
    // The tab's browse is fetched from the view; the local one passed in is not looked at again.
    CSchedBrowse* const added = m_view->GetTabBrowse(tab);
    ASSERT_NE(added, nullptr);
    // The browse comes without objects, and the refresh fills in the first teacher, whose name
    // becomes the label.
    m_view->RefreshBrowse(true, true, added, true);
    ASSERT_EQ(added->m_objects.GetCount(), 1);
    EXPECT_EQ(m_view->m_browseTabs.GetTabLabel(tab), L"Tom");
}

TEST_F(VantorViewTest, FindingATabNeverGivesThePlaceholder)
{
    CSchedBrowse* const first = m_view->GetTabBrowse(0);
    CSchedBrowse onlyOnThePlaceholder;
    const int placeholder = m_view->m_browseTabs.GetTabCount() - 1;
    for (CSchedBrowse* data : {first, &onlyOnThePlaceholder}) {
        // The first pass puts the first tab's data on the placeholder as well and must find tab 0.
        // The second puts data there that no other tab has and must find nothing.
        m_view->m_browseTabs.SetTabData(placeholder, data);
        EXPECT_EQ(m_view->FindBrowseTab(data), data == first ? 0 : -1);
    }
    // Takes the pointer to a local browse off the tab before the local goes.
    m_view->m_browseTabs.SetTabData(placeholder, nullptr);
    // The placeholder's data is null again, so a plain comparison would match it; the answer must
    // still be -1.
    EXPECT_EQ(m_view->FindBrowseTab(nullptr), -1);
}

TEST_F(VantorViewTest, BackIsOffOnAFreshTabAndOnAfterAChangeWithForwardOff)
{
    const CCtrlTabs& tabs = m_view->m_browseTabs;
    EXPECT_FALSE(tabs.IsButtonEnabled(CCtrlTabs::kBack));
    EXPECT_FALSE(tabs.IsButtonEnabled(CCtrlTabs::kForward));
    CSchedBrowse* const browse = m_view->m_pActiveBrowse;
    ASSERT_NE(browse, nullptr);
    // Kind and objects are changed directly; it is the refresh that turns the change into a
    // history step and updates the buttons.
    browse->m_viewKind = kKindTeacher;
    browse->m_objects.RemoveAll(true);
    m_view->RefreshBrowse(true, true, nullptr, true);
    EXPECT_TRUE(tabs.IsButtonEnabled(CCtrlTabs::kBack));
    EXPECT_FALSE(tabs.IsButtonEnabled(CCtrlTabs::kForward));
}

TEST_F(VantorViewTest, AHistoryEntryKeepsTheSelectionItLeftAndACopiedBrowseCarriesNone)
{
    CGridCells* const grid = m_view->m_gridView.GetGrid();
    // The grid needs rows and columns before the range from 1, 1 to 2, 2 can be selected.
    grid->SetColCount(3);
    grid->SetRowCount(3);
    grid->SelectRange(CGridCellRange(1, 1, 2, 2), false, 0, nullptr);
    ASSERT_FALSE(grid->GetSelection().IsEmpty());
    // The refresh rebuilds the grid under its own selection.
    const CGridCellRanges left = grid->GetSelection();
    CSchedBrowse* const browse = m_view->m_pActiveBrowse;
    ASSERT_EQ(browse->GetHistoryCount(), 1);
    browse->m_viewKind = kKindTeacher;
    browse->m_objects.RemoveAll(true);
    m_view->RefreshBrowse(true, true, nullptr, true);
    // Entry 0 is the state that was left and now holds the selection; entry 1 is the current state
    // and has none saved yet.
    ASSERT_EQ(browse->GetHistoryCount(), 2);
    const CSchedBrowse* const entry = browse->GetHistoryEntry(0);
    ASSERT_NE(entry->GetSavedSelection(), nullptr);
    EXPECT_TRUE(*entry->GetSavedSelection() == left);
    EXPECT_EQ(browse->GetHistoryEntry(1)->GetSavedSelection(), nullptr);
    // The selection belongs to the history entry alone, so copying the entry drops it.
    EXPECT_EQ(CSchedBrowse(*entry).GetSavedSelection(), nullptr);
}

TEST_F(VantorViewTest, ActivatingABrowseOfAGridOutsideTheGridViewLeavesTheSelectedTab)
{
    CGridView elsewhere(false);
    ASSERT_TRUE(elsewhere.Create(m_view));
    CSchedBrowse* const tab = m_view->m_pTabBrowse;
    CSchedBrowse outside(kKindTeacher);
    outside.m_owner = elsewhere.GetGrid();
    // The browse is a local on the stack, so the test holds a reference of its own while the view
    // works with it.
    outside.AddRef();
    EXPECT_TRUE(m_view->SetActiveBrowse(&outside, false, false, false));
    EXPECT_EQ(m_view->m_pActiveBrowse, &outside);
    EXPECT_EQ(m_view->m_pActiveGrid, elsewhere.GetGrid());
    // The active browse and grid have moved to the outside grid, but the tab browse has not: the
    // two pointers differ whenever the active grid lies outside the grid view.
    EXPECT_EQ(m_view->m_pTabBrowse, tab);
    // A null browse is refused whatever the flags say, and the active browse stays.
    EXPECT_FALSE(m_view->SetActiveBrowse(nullptr, true, true, true));
    EXPECT_EQ(m_view->m_pActiveBrowse, &outside);
    // The view and then the outside grid let go of the local browse, which is destroyed at the end
    // of the test.
    m_view->SetActiveBrowse(tab, false, false, false);
    elsewhere.GetGrid()->m_pCurrentBrowse = nullptr;
    elsewhere.DestroyWindow();
}

TEST_F(VantorViewTest, TheFocusFollowsAnActivationAwayFromAFocusedGrid)
{
    CGridView elsewhere(false);
    ASSERT_TRUE(elsewhere.Create(m_view));
    CSchedBrowse outside(kKindTeacher);
    outside.m_owner = elsewhere.GetGrid();
    outside.AddRef();
    // The focus has to be on a grid first, because the test is about moving it from one grid to
    // another.
    m_view->m_gridView.GetGrid()->SetFocus();
    ASSERT_EQ(::GetFocus(), m_view->m_gridView.GetGrid()->m_hWnd);
    m_view->SetActiveBrowse(&outside, true, false, false);
    EXPECT_EQ(::GetFocus(), elsewhere.GetGrid()->m_hWnd);
    m_view->SetActiveBrowse(m_view->GetTabBrowse(0), false, false, false);
    elsewhere.GetGrid()->m_pCurrentBrowse = nullptr;
    elsewhere.DestroyWindow();
}

// Starts with two real tabs: tab 0 selected and empty, tab 1 showing the first teacher.
class VantorViewGoToTest : public VantorViewTest {
protected:
    void SetUp() override
    {
        VantorViewTest::SetUp();
        CObjs* const teachers = m_view->GetDoc()->GetSchool()->GetObjs(kKindTeacher);
        tom = CDataObj(teachers->FindFirstObj(false, nullptr, true));
        ASSERT_TRUE(tom.IsSet());
        CSchedBrowse shown(kKindTeacher);
        shown.m_objects.Add(tom);
        shown.m_owner = m_view->m_gridView.GetGrid();
        ASSERT_EQ(m_view->AddBrowseTab(shown), 1);
        // Goes back to the empty tab, so that a test can tell a jump to tab 1 from a change of tab
        // 0.
        m_view->SelectTab(0);
    }

    int ActiveTab() const
    {
        // Stays -1 if GetActiveTab writes no index.
        int tab = -1;
        m_view->m_browseTabs.GetActiveTab(tab);
        return tab;
    }
    // The browse has no owner grid; where it is shown is left to GoToBrowse.
    CSchedBrowse ToTom(int kind = kKindTeacher) const
    {
        CSchedBrowse browse(kind);
        browse.m_objects.Add(tom);
        return browse;
    }

    CDataObj tom;
};

TEST_F(VantorViewGoToTest, ATeacherShownInAnotherTabSelectsThatTab)
{
    m_view->GoToBrowse(ToTom(), true, nullptr, false);
    EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(1));
    EXPECT_EQ(ActiveTab(), 1);
    // The teacher was found in tab 1, so the tab that was left must not have taken it as well.
    EXPECT_TRUE(m_view->GetTabBrowse(0)->m_objects.IsEmpty());
}

TEST_F(VantorViewGoToTest, TheCurrentTabShowsTheObjectsWhenNoTabIsLookedInOrTheMatchingGridIsSmall)
{
    // Two ways to end up in the current tab: no search at all, or a search that finds tab 1 while
    // the window is just 150 high, which leaves its grid too small to jump to.
    const struct {
        bool lookInTabs;
        int viewHeight;
    } cases[] = {{false, 600}, {true, 150}};
    for (const auto& go : cases) {
        SCOPED_TRACE(go.viewHeight);
        m_view->SelectTab(0);
        // The pass before left the teacher in tab 0; without emptying it the second pass would
        // succeed by itself.
        m_view->GetTabBrowse(0)->m_objects.RemoveAll(true);
        m_view->GetParent()->MoveWindow(0, 0, 800, go.viewHeight);
        m_view->MoveWindow(0, 0, 800, go.viewHeight);
        m_view->GoToBrowse(ToTom(), go.lookInTabs, nullptr, false);
        EXPECT_EQ(ActiveTab(), 0);
        EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(0));
        ASSERT_EQ(m_view->GetTabBrowse(0)->m_objects.GetCount(), 1);
        EXPECT_EQ(m_view->GetTabBrowse(0)->m_objects.GetAt(0).m_pObj, tom.m_pObj);
        EXPECT_EQ(m_view->m_browseTabs.GetTabLabel(0), L"Tom");
    }
}

TEST_F(VantorViewGoToTest, ASetIsShownAsActivities)
{
    m_view->GoToBrowse(ToTom(kKindSet), false, nullptr, false);
    EXPECT_EQ(m_view->GetTabBrowse(0)->m_viewKind, kKindActivity);
}

TEST_F(VantorViewGoToTest, ABrowseWithoutObjectsGoesNowhere)
{
    CSchedBrowse* const current = m_view->m_pTabBrowse;
    m_view->GoToBrowse(CSchedBrowse(kKindTeacher), true, nullptr, false);
    // An invalid kind without objects must be ignored too, here with the tab search off.
    m_view->GoToBrowse(CSchedBrowse(-1), false, nullptr, false);
    EXPECT_EQ(m_view->m_pTabBrowse, current);
    EXPECT_TRUE(current->m_objects.IsEmpty());
}

// The objects of cells: an activity of each case, entered into the institution, with the teacher
// Ann that only an activity names and the room R1.
class VantorViewCellObjectsTest : public VantorViewGoToTest {
protected:
    void SetUp() override
    {
        VantorViewGoToTest::SetUp();
        ann = Enter(new CObjTeacher(), L"Ann");
        room = Enter(new CObjRoom(), L"R1");
        // The tab is set up directly and without a refresh, so it holds the teacher the tests
        // expect to be kept or replaced.
        m_view->m_pTabBrowse->m_viewKind = kKindTeacher;
        m_view->m_pTabBrowse->m_objects = CDataObjs(tom);
    }

    // Enters the object in the list of its own kind and returns its reference to itself. Id and
    // name are set before Add, so the list never holds it unnamed.
    CDataObj Enter(CObj* obj, const wchar_t* name)
    {
        obj->m_strId = name;
        obj->m_strName = name;
        m_view->GetDoc()->GetSchool()->GetObjs(obj->m_kind)->Add(obj, false, nullptr, false);
        return obj->m_selfRef;
    }
    // An activity whose teachers are the list with its tag, and whose rooms are the room when given.
    CObjActivity& Activity(CDataObjs teachers, WORD tag, bool inRoom)
    {
        auto* const activity = new CObjActivity(CDataObj());
        activity->m_teachers = teachers;
        // The tag is set after the list is assigned, since the assignment would replace it.
        activity->m_teachers.SetFlags(tag);
        if (inRoom)
            activity->m_rooms = CDataObjs(room);
        Enter(activity, L"A");
        return *activity;
    }
    // Builds one cell per activity, all under one pointer, as if the cells had been picked
    // together.
    static CSchedCellPtr Cells(std::initializer_list<const CObjActivity*> activities)
    {
        CSchedCellPtr cells;
        for (const CObjActivity* const activity : activities)
            cells.AddCell(CSchedCell(activity->m_selfRef));
        return cells;
    }
    std::vector<CObj*> Shown() const
    {
        std::vector<CObj*> shown;
        for (int index = 0; index < m_view->m_pTabBrowse->m_objects.GetCount(); ++index)
            shown.push_back(m_view->m_pTabBrowse->m_objects.GetAt(index).m_pObj);
        return shown;
    }

    CDataObj ann;
    CDataObj room;
};

TEST_F(VantorViewCellObjectsTest, TheCurrentTabShowsTheCellsObjectsOfItsKindOrElseOfTheFirstKindTheyHave)
{
    CObjActivity& annsChoice = Activity(CDataObjs(ann), CObjActivity::kListChoice, false);
    CObjActivity& openTeachers = Activity(CDataObjs(), CObjActivity::kListOpen, false);
    CObjActivity& annTeaches = Activity(CDataObjs(ann), CObjActivity::kListFixed, false);
    CObjActivity& onlyRoom = Activity(CDataObjs(), 0, true);
    // The second case shows how the parts add up: one activity brings Ann, the open one names
    // nobody and so keeps the tab's Tom, giving both. In the last case the cells have no groups,
    // so the tab changes its kind to rooms.
    const struct {
        const char* name;
        int shownKind;
        CSchedCellPtr cells;
        int kind;
        std::vector<CObj*> objects;
        WORD tag;
    } cases[] = {
        {"a teacher chosen by the activity", kKindTeacher, Cells({&annsChoice}), kKindTeacher, {ann.m_pObj}, 2},
        {"open teachers keep the tab's", kKindTeacher, Cells({&annsChoice, &openTeachers}), kKindTeacher,
         {ann.m_pObj, tom.m_pObj}, 2},
        {"the cell's teacher", kKindTeacher, Cells({&annTeaches}), kKindTeacher, {ann.m_pObj}, 1},
        {"rooms only in a tab of groups", kKindGroup, Cells({&onlyRoom}), kKindRoom, {room.m_pObj}, 1},
    };
    for (const auto& go : cases) {
        SCOPED_TRACE(go.name);
        // Each jump rewrites the tab, so kind and objects are set again for every case.
        m_view->m_pTabBrowse->m_viewKind = go.shownKind;
        m_view->m_pTabBrowse->m_objectKind = go.shownKind;
        m_view->m_pTabBrowse->m_objects = CDataObjs(tom);
        m_view->GoToCellObjects(go.cells, false);
        EXPECT_EQ(m_view->m_pTabBrowse, m_view->GetTabBrowse(0));
        EXPECT_EQ(m_view->m_pTabBrowse->m_viewKind, go.kind);
        auto shown = Shown();
        // The order of the objects is not part of the rule, so both lists are sorted by address
        // before they are compared.
        std::ranges::sort(shown);
        auto expected = go.objects;
        std::ranges::sort(expected);
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(m_view->m_pTabBrowse->m_objects.GetFlags(), go.tag);
    }
}

TEST_F(VantorViewCellObjectsTest, NoCellsOrCellsWithoutObjectsGoNowhere)
{
    CSchedCell blockedForNone{CDataObj()};
    // An empty pointer, and a pointer to a cell whose object reference is unset. Both must leave
    // kind and objects as they were.
    for (const CSchedCellPtr& cells : {CSchedCellPtr(), CSchedCellPtr(blockedForNone, false)}) {
        m_view->GoToCellObjects(cells, true);
        EXPECT_EQ(m_view->m_pTabBrowse->m_viewKind, kKindTeacher);
        EXPECT_EQ(Shown(), std::vector<CObj*>{tom.m_pObj});
    }
}

// A live term of the institution, dated from the first to the last date and working on the weekdays.
CObjSemester* AddTerm(CObjSchool& school, COleDateTime first, COleDateTime last, CDataEnums weekdays)
{
    auto* const term = new CObjSemester;
    term->m_startDate = first;
    term->m_endDate = last;
    term->m_workingWeekdays = weekdays;
    // The term is entered fully dated, and the caller goes on using the pointer after the list has
    // it.
    school.GetObjs(kKindTerm)->Add(term, false, nullptr, true);
    return term;
}

TEST_F(VantorViewTest, ATermWithNeitherLengthNorStartIsNeverTheDefault)
{
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    // Without the file's own terms, the default can only be one that the test adds.
    school.GetObjs(kKindTerm)->RemoveAll();
    ASSERT_FALSE(m_view->GetDefaultTerm().IsSet());
    AddTerm(school, NoDate(), NoDate(), {});
    EXPECT_FALSE(m_view->GetDefaultTerm().IsSet());
    // This term has no weekdays either, so it is the dates that make it eligible.
    CObjSemester* const dated = AddTerm(school, COleDateTime(2027, 1, 4, 0, 0, 0), COleDateTime(2027, 6, 30, 0, 0, 0), {});
    EXPECT_EQ(m_view->GetDefaultTerm().m_pObj, dated);
}

TEST_F(VantorViewTest, ADatedTermStartingAfterItsWeeksWorkingDaysGivesTheDaysOfTheNextWeek)
{
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    // 2 January 2027 is a Saturday, after that week's Monday to Friday, so the days are the 4th to
    // the 8th. The 5th is a Tuesday inside a working week, which counts from its Monday and gives
    // the same five days, the first of them before the term starts.
    const struct {
        COleDateTime start;
        int firstDay;  // of January 2027
    } cases[] = {
        {COleDateTime(2027, 1, 2, 0, 0, 0), 4},  // a Saturday: Monday to Friday of the next week
        {COleDateTime(2027, 1, 5, 0, 0, 0), 4},  // a Tuesday: its own week, Monday included
    };
    for (const auto& term : cases) {
        SCOPED_TRACE(term.start.GetDay());
        CObjSemester* const dated = AddTerm(school, term.start, COleDateTime(2027, 6, 30, 0, 0, 0), {1, 2, 3, 4, 5});
        const CDataObjs days = m_view->GetDaysOfTerms(CDataObjs(CDataObj(dated)));
        ASSERT_EQ(days.GetCount(), 5);
        for (int index = 0; index < days.GetCount(); ++index) {
            const auto* const day = dynamic_cast<const CObjDay*>(days.GetAt(index).m_pObj);
            ASSERT_NE(day, nullptr);
            // Also proves the order: with a first day of 4, index 0 is the 4th and index 4 the
            // 8th.
            EXPECT_EQ(day->m_date.GetDay(), term.firstDay + index);
            EXPECT_EQ(day->m_date.GetMonth(), 1);
        }
    }
}

TEST_F(VantorViewTest, ATermAppliedToTheTabsReachesEachOnceAndItsDaysAreRemembered)
{
    CObjSchool& school = *m_view->GetDoc()->GetSchool();
    CSchedBrowse second(kKindTeacher);
    second.m_owner = m_view->m_gridView.GetGrid();
    m_view->AddBrowseTab(second);
    CObjSemester* const term = AddTerm(school, COleDateTime(2027, 1, 4, 0, 0, 0), COleDateTime(2027, 6, 30, 0, 0, 0), {1, 2, 3, 4, 5});
    const CDataObj termRef(term);
    const CDataObjs days = m_view->GetDaysOfTerms(CDataObjs(termRef));
    ASSERT_EQ(days.GetCount(), 5);

    m_view->ApplyTermToTabs(termRef, &days);
    // The history lengths after the first application; the second one must leave them unchanged,
    // which shows that it adds no step.
    std::vector<int> histories;
    for (int tab = 0; tab < 2; ++tab) {
        const CSchedBrowse& browse = *m_view->GetTabBrowse(tab);
        EXPECT_EQ(browse.m_filter.m_terms, CDataObjs(termRef));
        EXPECT_EQ(browse.m_filter.m_days, days);
        histories.push_back(browse.GetHistoryCount());
    }
    const CDataObjs* const remembered = m_view->GetRememberedDays(termRef);
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(*remembered, days);
    // Days passed in with the term are remembered as selected days, tag included.
    EXPECT_EQ(remembered->GetFlags(), CVantorView::kSelectedDays);

    // The same term again changes no tab.
    m_view->ApplyTermToTabs(termRef, &days);
    for (int tab = 0; tab < 2; ++tab)
        EXPECT_EQ(m_view->GetTabBrowse(tab)->GetHistoryCount(), histories[static_cast<std::size_t>(tab)]);

    // Only the scheduled days: the term remembers the mode and no days.
    CSchedBrowse onlyScheduled = *m_view->GetTabBrowse(0);
    // The tag is set on a copy, so the tab keeps its own. The copy still lists the five days, and
    // the view must drop them because of the tag.
    onlyScheduled.m_filter.m_days.SetFlags(CVantorView::kOnlyScheduledDays);
    m_view->RememberDaySelection(onlyScheduled);
    EXPECT_TRUE(m_view->GetRememberedDays(termRef)->IsEmpty());
    EXPECT_EQ(m_view->GetRememberedDays(termRef)->GetFlags(), CVantorView::kOnlyScheduledDays);
}

// Shared by the test and the worker thread, hence the atomic flags. It lives on the test's stack,
// so the close has to wait until the worker is done with it.
struct BlockedJob {
    HWND view;
    CListThreads* list;
    std::atomic<bool> sending{false};
    std::atomic<bool> answered{false};
};

int SendToTheView(LPVOID parameter)
{
    auto* const job = static_cast<BlockedJob*>(parameter);
    // Must come before the send, which blocks this thread until the view's thread has served it;
    // set afterwards, the test would wait for it forever.
    job->sending = true;
    // May live on this stack because SendMessage returns only after the message has been handled.
    CUtilWorkingThreadMessageData data(false, 0);
    SendMessage(job->view, WM_APP_THREAD_CALL, 0, reinterpret_cast<LPARAM>(&data));
    // Set before the thread leaves the list: the closing view waits for that, and the test reads
    // the flag right after the close.
    job->answered = true;
    job->list->RemoveHeadAndResumeNext();
    return 0;
}

TEST_F(VantorViewTest, ClosingWhileAWorkerThreadSendsToTheViewServesItAndWaitsForIt)
{
    for (int index = 0; index < CVantorView::kThreadListCount; ++index) {
        SCOPED_TRACE(index);
        // The pass before closed its view, so every list is tried on a newly opened one.
        if (m_view == nullptr) {
            ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        }
        BlockedJob job{m_view->m_hWnd, &m_view->GetThreadList(index)};
        // Created suspended, so the thread cannot run before it is in the list it later removes
        // itself from; queueing it sets it going.
        job.list->QueueThread(
            StartWorkingThread(&SendToTheView, "UpdateGridThread", &job, THREAD_PRIORITY_NORMAL, CREATE_SUSPENDED));
        // Holds the close back until the worker is at its send, so that the close meets a thread
        // in the list.
        while (!job.sending)
            std::this_thread::yield();
        // The worker's send can be answered only by this thread, so the close has to serve
        // messages while it waits; a plain wait would block both threads for good.
        EXPECT_TRUE(m_frame->CloseDocumentWindow());
        EXPECT_TRUE(job.answered);
        EXPECT_EQ(m_frame->GetView(), nullptr);
        m_view = nullptr;
    }
}

// The side pane's menu item says what choosing it does, and is offered in the planning mode only.
TEST_F(VantorViewTest, TheSidePanesMenuItemReadsHideOrShowByThePanesVisibility)
{
    constexpr UINT kSidePane = 3947;
    auto pane = std::make_unique<CStandInSidePaneWindow>();
    // The view takes over the pane below, and this pointer remains for showing and hiding it.
    CStandInSidePaneWindow* const stand = pane.get();
    ASSERT_TRUE(stand->CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 200, 200, m_frame->GetSafeHwnd(), nullptr));
    m_view->m_pObjectsBar = std::move(pane);
    CMenu menu;
    menu.CreatePopupMenu();
    // Added without text, so what is read back was written by the update.
    menu.AppendMenu(MF_STRING, kSidePane, L"");
    const auto update = [&] {
        CRecordedState state(kSidePane);
        state.m_pMenu = &menu;
        EXPECT_TRUE(m_view->OnCmdMsg(kSidePane, CN_UPDATE_COMMAND_UI, &state, nullptr));
        CString text;
        menu.GetMenuString(kSidePane, text, MF_BYCOMMAND);
        return std::pair{text, state.enabled};
    };
    for (const auto& [visible, verb] : {std::pair{false, L"Show "}, std::pair{true, L"Hide "}}) {
        // The first pass hides the pane and expects "Show " before the phrase, the second shows it
        // and expects "Hide ".
        stand->ShowWindow(visible ? SW_SHOW : SW_HIDE);
        EXPECT_EQ(update(), std::pair(CString(verb) + GetPhrase(kSidePane), std::optional<bool>(true))) << verb;
    }
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(update().second, std::optional<bool>(false)) << "not in the changes mode";
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    // Destroys the pane while the frame, its parent window, is still there.
    m_view->m_pObjectsBar.reset();
}

}  // namespace
}  // namespace test
