// The mode strip along the bottom of the document's main window: docked there at its height, its page
// tabs and mode buttons laid out both ways and narrowed step by step, and its buttons and tabs
// switching the view's page and mode, the automatic mode only with an engine.
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "controls/caption/CtrlCaption.h"
#include "model/institution/ObjSchool.h"
#include "document/SchedUndo.h"
#include "tests/views/TestWeekGrid.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarTab.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <functional>

namespace test {
namespace {

// The two view tables differ in the mini bar alone. Neither names a side pane, so a test that
// needs one brings a table of its own; creators not named keep their defaults.
inline const CVantorViewCreators kModeStripWithBar{.modeStrip = &CreateModeStrip, .miniBar = &CreateMiniBar};
inline const CVantorViewCreators kModeStripAlone{.modeStrip = &CreateModeStrip};
inline const CVantorPaneCreators kModeStripSolver{.solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};

// Each test calls OpenSchool first, which writes a small timetable file, opens it in the frame and
// sets m_view and m_strip; neither may be used before that. What a test changes outside the
// window, the creators, the reading direction and the mode the next view starts in, is put back by
// the destructor.
class ModeStripTest : public TimetableWindowTest {
protected:
    ~ModeStripTest() override
    {
        // The next view starts in the mode this one leaves.
        if (m_view != nullptr) {
            m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
            // Closed while the creators are still set, and after the switch, which needs the view.
            m_frame->CloseDocumentWindow();
        }
        // Outside the null test, as OpenSchool may have failed after setting these and the next
        // test must start without them.
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
        g_bRightToLeft = false;
    }

    // The ASSERTs in here return from this method only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; a test that went on after a failed opening would use a null
    // m_strip.
    void OpenSchool(const CVantorViewCreators& views = kModeStripWithBar,
                    const CVantorPaneCreators& panes = kModeStripSolver, bool readOnly = false)
    {
        // Both tables go in before OpenFile, since the strip is looked up as soon as the view is
        // there.
        SetVantorViewCreators(&views);
        SetVantorPaneCreators(&panes);
        const CString path = m_folder.Path(L"Strip.plorx8").c_str();
        ASSERT_TRUE(WriteTimetableParts(path, L"", {{L"T", kThreeTeachers},
                                                    {L"D", kOneWeek},
                                                    {L"L", kHourPeriods},
                                                    {L"A", L"<A><a i=\"A1\" t=\"T1\" K=\"2\"/><a i=\"A2\" t=\"T2\" K=\"1\"/></A>"}}));
        CVantorFileDesc desc(path, CString(), -1);
        desc.SetPassword(CString());
        desc.m_bReadOnly = readOnly;
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
        m_strip = dynamic_cast<CVantorBarTab*>(m_view->m_pModeBar.get());
        ASSERT_NE(m_strip, nullptr);
        ASSERT_NE(m_strip->m_hWnd, nullptr);
        // A view starts in the mode its thread's last view showed.
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    }

    // Window rectangles come in screen coordinates; turned into the strip's own, they compare with
    // fixed distances such as 38 and with the strip's width, wherever the frame stands.
    CRect Place(CWnd& child) const
    {
        CRect rect;
        child.GetWindowRect(&rect);
        m_strip->ScreenToClient(&rect);
        return rect;
    }

    // The strip alone, as the main window's least width would not let the frame go as narrow.
    void SetStripWidth(int width)
    {
        // SWP_NOMOVE makes the two zeros no position, so the strip stays where it is and only its
        // width changes.
        m_strip->SetWindowPos(nullptr, 0, 0, width, CVantorBarTab::kHeight, SWP_NOZORDER | SWP_NOMOVE);
        DrainMessages();
    }

    bool ButtonCaptionsShown() const
    {
        // False as soon as one button has lost its caption, so EXPECT_FALSE on it does not prove
        // that all three have.
        return m_strip->m_manual.painter.m_showCaption && m_strip->m_automatic.painter.m_showCaption &&
               m_strip->m_changes.painter.m_showCaption;
    }
    // The first tab speaks for all three: a dropped title reads back as an empty label.
    bool TabTitlesShown() const { return !m_strip->m_tabs.GetTabLabel(0).IsEmpty(); }

    // The balloon that shows within half a second, null for none; the earlier one closed first.
    static CCtrlTip* NextTip(const std::function<void()>& action)
    {
        // The old balloon must be gone, with its messages run, before the action; otherwise the
        // loop below would end at once on it and the test would read the wrong text.
        HideTip();
        DrainMessages();
        action();
        // 50 rounds of 10 ms make the half second. Messages run in each round, so that a balloon
        // opened by a timer or a posted message gets its turn, and the loop ends early once one
        // shows.
        for (int wait = 0; wait < 50 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            ::Sleep(10);
            DrainMessages();
        }
        // Null for a missing balloon as well as for a window that is no CCtrlTip, so callers must
        // check before they read the tip.
        return dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    }
    // False without a balloon too. EXPECT_TRUE therefore also proves that one shows, while
    // EXPECT_FALSE means something only after the balloon has been checked.
    static bool Says(const CCtrlTip* tip, UINT phrase) { return tip != nullptr && tip->Text().Find(GetPhrase(phrase)) != -1; }
    // Switches through the view rather than a button, staying on the timetable page, which lets a
    // test choose force.
    void Switch(int mode, bool force)
    {
        m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, mode, CVantorPageSwitch{.force = force});
    }

    // Not owned: the view's m_pModeBar holds the strip, so the pointer ends with the document
    // window.
    CVantorBarTab* m_strip = nullptr;
};

TEST_F(ModeStripTest, ItSpansTheBottomOfTheMainWindowWithThePageTabsAtTheLeftAndTheModeButtonsAtTheRight)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    CRect strip;
    m_strip->GetWindowRect(&strip);
    CRect frame;
    m_frame->GetClientRect(&frame);
    m_frame->ClientToScreen(&frame);
    EXPECT_EQ(strip.Height(), CVantorBarTab::kHeight);
    EXPECT_GE(strip.Width(), frame.Width() - 8);
    EXPECT_LE(frame.bottom - strip.bottom, 40) << "along the bottom, above the status bar at most";
    CRect documents;
    m_frame->GetMDIClient().GetWindowRect(&documents);
    // A docked bar lies over its dock bar's border line, as every docked bar does.
    EXPECT_LE(documents.bottom, strip.top + 2) << "the document windows end above it";

    ASSERT_EQ(m_strip->m_tabs.GetTabCount(), 3);
    EXPECT_EQ(m_strip->m_tabs.GetTabLabel(2), L"User's Guide");
    const CRect tabs = Place(m_strip->m_tabs);
    const CRect manual = Place(m_strip->m_manual);
    const CRect automatic = Place(m_strip->m_automatic);
    const CRect changes = Place(m_strip->m_changes);
    EXPECT_EQ(tabs.left, 38);
    EXPECT_LT(tabs.right, manual.left);
    EXPECT_LT(manual.right, automatic.left);
    // Automatic and Changes share an edge exactly, while a gap of any size may part Manual from
    // Automatic.
    EXPECT_EQ(automatic.right, changes.left);
    EXPECT_EQ(changes.right, strip.Width() - 6);
    CRect changesOnScreen;
    m_strip->m_changes.GetWindowRect(&changesOnScreen);
    EXPECT_EQ(CRect(m_strip->GetBusyRect()), changesOnScreen) << "the wait for the view's jobs stands over the Changes button";
    EXPECT_EQ(m_strip->m_manual.GetCheck(), 1);
    EXPECT_EQ(m_strip->m_automatic.GetCheck(), 0);
}

TEST_F(ModeStripTest, RightToLeftPutsTheTabsAtTheRightAndTheChangesButtonOutermostAtTheLeft)
{
    // Before OpenSchool, so that the strip is made and laid out in this direction; the destructor
    // turns it off again.
    g_bRightToLeft = true;
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    const CRect tabs = Place(m_strip->m_tabs);
    const CRect manual = Place(m_strip->m_manual);
    const CRect automatic = Place(m_strip->m_automatic);
    const CRect changes = Place(m_strip->m_changes);
    EXPECT_EQ(changes.left, 5);
    EXPECT_EQ(automatic.left, changes.right);
    EXPECT_LT(automatic.right, manual.left);
    EXPECT_LT(manual.right, tabs.left);
    CRect client;
    m_strip->GetClientRect(&client);
    // 1 + 37 is the 38 that the left-to-right strip keeps at its left edge, here measured from the
    // right.
    EXPECT_EQ(tabs.right, client.right - 1 - 37);
}

TEST_F(ModeStripTest, ANarrowWindowDropsTheButtonCaptionsFirstThenTheTabTitlesAndWideningBringsBothBack)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    EXPECT_TRUE(ButtonCaptionsShown());
    EXPECT_TRUE(TabTitlesShown());
    // Measured with the captions shown. Beside the tabs and these buttons the strip also needs 38
    // pixels at the left and 6 at the right, 44 in all; the 30 added below are too few, so the
    // captions must go, while the images still leave room for the tab titles.
    const int wide = Place(m_strip->m_changes).right - Place(m_strip->m_manual).left;
    const int tabs = Place(m_strip->m_tabs).Width();

    // Too narrow for the captions beside the tabs, wide enough for the images.
    SetStripWidth(tabs + wide + 30);
    EXPECT_FALSE(ButtonCaptionsShown());
    EXPECT_TRUE(TabTitlesShown());

    // As wide as the titled tabs alone: with the 38 pixels before them they no longer fit, so the
    // titles go too.
    SetStripWidth(tabs);
    EXPECT_FALSE(ButtonCaptionsShown());
    EXPECT_FALSE(TabTitlesShown());
    EXPECT_LT(Place(m_strip->m_tabs).Width(), tabs);

    SetStripWidth(1024);
    EXPECT_TRUE(ButtonCaptionsShown());
    EXPECT_TRUE(TabTitlesShown());
}

TEST_F(ModeStripTest, TheModeButtonsSwitchTheModeAndTheAutomaticOneBuildsTheEngineThatPlanningReleases)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    CVantorBarMiniEngine* const solver = FindSolverPane(*m_view);
    ASSERT_NE(solver, nullptr);

    m_strip->m_automatic.SendClick();
    DrainMessages();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeAutomatic);
    EXPECT_NE(solver->GetEngine(), nullptr);
    EXPECT_EQ(m_strip->m_automatic.GetCheck(), 1);
    EXPECT_EQ(m_strip->m_manual.GetCheck(), 0);
    EXPECT_TRUE(solver->IsWindowVisible());

    // The current mode's button runs the switch again and keeps the engine.
    CAutoEngine* const engine = solver->GetEngine();
    m_strip->m_automatic.SendClick();
    EXPECT_EQ(solver->GetEngine(), engine);

    m_strip->m_manual.SendClick();
    DrainMessages();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_EQ(solver->GetEngine(), nullptr);
    EXPECT_EQ(m_strip->m_manual.GetCheck(), 1);

    m_strip->m_changes.SendClick();
    DrainMessages();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeDailyChanges);
    EXPECT_EQ(m_strip->m_changes.GetCheck(), 1);
    // Entering the Changes mode can open its explanation, which would otherwise still stand when
    // the next test begins.
    HideTip();
}

TEST_F(ModeStripTest, TheMiniBarShowsOnTheTimetablePageInEveryModeAndNotOnTheReportsPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    auto* const bar = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsWindowVisible());
    // Manual comes last: the view starts in that mode, so in this order each click changes the
    // mode.
    for (CCtrlButton* const button : {&m_strip->m_automatic, &m_strip->m_changes, &m_strip->m_manual}) {
        button->SendClick();
        DrainMessages();
        EXPECT_TRUE(bar->IsWindowVisible()) << m_view->GetScheduleMode();
    }
    m_view->SetPageAndMode(CVantorThreadView::kPageReports, CVantorThreadView::kModeInteractive);
    EXPECT_FALSE(bar->IsWindowVisible());
    HideTip();
}

// Show Mini Bar while the mini bar shows adds a further one, which is the view's from then on; while it
// is hidden the command shows that one.
TEST_F(ModeStripTest, ShowMiniBarWhileItShowsAddsASecondOneThatBecomesTheViews)
{
    constexpr UINT kShowMiniBar = 3951;
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    auto* const first = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(first, nullptr);
    // Hidden at once, as the last FALSE asks for no delay; otherwise the command could still find
    // the bar showing and add a second one.
    m_frame->ShowControlBar(first, FALSE, FALSE);
    m_view->SendMessage(WM_COMMAND, kShowMiniBar, 0);
    DrainMessages();
    EXPECT_EQ(m_view->m_pMiniBar.get(), first) << "the hidden bar is shown";
    EXPECT_TRUE(first->IsWindowVisible());

    m_view->SendMessage(WM_COMMAND, kShowMiniBar, 0);
    DrainMessages();
    auto* const second = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(first->m_hWnd)) << "the first one stays docked";
    HideTip();
}

TEST_F(ModeStripTest, TheChangesButtonBringsTheSidePanesChangesTabForwardAndPlanningTakesItAway)
{
    // The shared tables name no side pane and no changes tab; this test needs both, and keeps the
    // mini bar and the solver beside them.
    const CVantorViewCreators withSidePane{
        .modeStrip = &CreateModeStrip, .sidePane = &CreateSidePaneBar, .miniBar = &CreateMiniBar};
    const CVantorPaneCreators withChanges{
        .changes = &MakeVantorBarChanges, .solverNotice = &ShowSolverNotice, .solver = &CreateSolverPane};
    ASSERT_NO_FATAL_FAILURE(OpenSchool(withSidePane, withChanges));
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    ASSERT_TRUE(sidePane->HasTab(CVantorBarActivitiesObjects::kTabChanges));

    m_strip->m_changes.SendClick();
    DrainMessages();
    EXPECT_EQ(sidePane->GetActiveTab(), CVantorBarActivitiesObjects::kTabChanges);

    m_strip->m_manual.SendClick();
    DrainMessages();
    EXPECT_EQ(sidePane->GetActiveTab(), CVantorBarActivitiesObjects::kTabActivities);
}

TEST_F(ModeStripTest, WithoutASolverPaneTheAutomaticButtonLeavesTheMode)
{
    // Only the mini bar is left out; the pane table passed by default still names a solver. The
    // click must end where it began, with Manual checked.
    ASSERT_NO_FATAL_FAILURE(OpenSchool(kModeStripAlone));
    m_strip->m_automatic.SendClick();
    DrainMessages();
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_EQ(m_strip->m_manual.GetCheck(), 1);
    EXPECT_EQ(m_strip->m_automatic.GetCheck(), 0);
}

TEST_F(ModeStripTest, ATabSwitchesThePageAndKeepsTheMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    // Goes the way of a user's click, which makes the strip switch the view's page; the page is
    // first turned into its tab number.
    m_strip->m_tabs.ActivateTabByUser(CVantorBarTab::TabFromPage(CVantorThreadView::kPageReports));
    DrainMessages();
    EXPECT_EQ(m_view->GetViewPage(), CVantorThreadView::kPageReports);
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_FALSE(m_view->m_gridView.GetGrid()->IsWindowVisible()) << "the timetable's grid gives way";

    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorThreadView::kModeInteractive);
    // -1 is no tab, so a call that leaves the variable alone cannot pass as tab 0.
    int active = -1;
    ASSERT_TRUE(m_strip->m_tabs.GetActiveTab(active));
    EXPECT_EQ(active, 0) << "a switch from the view selects the page's tab";
}

TEST_F(ModeStripTest, TheFramesOfflineNoticeStandsOnTheCaptionButton)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    EXPECT_TRUE(m_strip->m_caption.IsWindowVisible());
    EXPECT_EQ(m_strip->m_caption.painter.GetText(), GetPhrase(5918));
    HideTip();
}

TEST_F(ModeStripTest, SelectingTheCurrentPagesTabDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    // A switch would show the page's windows again.
    CWnd& grid = m_view->m_gridView;
    // The hidden grid is the probe: GetViewPage would read the same after a needless switch, but
    // the grid would show.
    grid.ShowWindow(SW_HIDE);
    m_strip->m_tabs.ActivateTabByUser(CVantorBarTab::TabFromPage(CVantorThreadView::kPageTimetable));
    DrainMessages();
    EXPECT_FALSE(grid.IsWindowVisible());
    EXPECT_EQ(m_view->GetViewPage(), CVantorThreadView::kPageTimetable);
    grid.ShowWindow(SW_SHOW);
}

TEST_F(ModeStripTest, TheCaptionButtonShowsItsTextOnLinesBetweenTheTabsAndTheButtonsAndHidesWhenEmpty)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    // The upright bar parts the lines and reaches the button as a line break.
    m_strip->SetCaption(L"High School|Week", L"");
    EXPECT_TRUE(m_strip->m_caption.IsWindowVisible());
    EXPECT_EQ(m_strip->m_caption.painter.GetText(), L"High School\nWeek");
    const CRect caption = Place(m_strip->m_caption);
    EXPECT_GE(caption.left, Place(m_strip->m_tabs).right + 3);
    EXPECT_LE(caption.right, Place(m_strip->m_manual).left - 3);

    m_strip->SetCaption(L"", L"");
    EXPECT_FALSE(m_strip->m_caption.IsWindowVisible()) << "the institution has no note to fall back on";
}

TEST_F(ModeStripTest, TheChangesModeExplainsItselfUntilGotItAndAForcedSwitchRemindsShortOrLong)
{
    constexpr UINT kExplanation = 5620;
    constexpr UINT kReminder = 5839;
    constexpr int kChangesTipId = 3863;
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    // Dismissals stay for the process, and no other test dismisses this one.
    ASSERT_FALSE(IsTipDismissed(kChangesTipId));

    const CCtrlTip* tip = NextTip([&] { Switch(CVantorThreadView::kModeDailyChanges, true); });
    EXPECT_TRUE(Says(tip, kReminder) && Says(tip, kExplanation)) << "the long reminder before Got it";
    // Back to the interactive mode, so that the next click is a real change; a click on the
    // current mode's button shows nothing, as tested below.
    Switch(CVantorThreadView::kModeInteractive, false);

    CCtrlTip* explanation = NextTip([&] { m_strip->m_changes.SendClick(); });
    ASSERT_TRUE(Says(explanation, kExplanation));
    EXPECT_FALSE(Says(explanation, kReminder));
    EXPECT_EQ(explanation->tipId, kChangesTipId);
    EXPECT_EQ(NextTip([&] { m_strip->m_changes.SendClick(); }), nullptr) << "the current mode's button reminds of nothing";
    // NextTip closes the earlier explanation without its Got it, so leaving the mode and returning
    // must bring it up again.
    explanation = NextTip([&] {
        m_strip->m_manual.SendClick();
        m_strip->m_changes.SendClick();
    });
    ASSERT_NE(explanation, nullptr);
    const auto gotIt = std::ranges::find_if(explanation->Buttons(), [](const CCtrlTip::Button& button) {
        return button.window->GetDlgCtrlID() == static_cast<int>(CCtrlTip::kGotItCommand);
    });
    ASSERT_NE(gotIt, explanation->Buttons().end());
    // From here on the explanation is off for the rest of the process, so the checks that need it
    // must stay above this click.
    gotIt->window->SendClick();
    DrainMessages();
    EXPECT_TRUE(IsTipDismissed(kChangesTipId));

    Switch(CVantorThreadView::kModeInteractive, false);
    EXPECT_EQ(NextTip([&] { m_strip->m_changes.SendClick(); }), nullptr) << "not once Got it was chosen";
    Switch(CVantorThreadView::kModeInteractive, false);
    tip = NextTip([&] { Switch(CVantorThreadView::kModeDailyChanges, true); });
    EXPECT_TRUE(Says(tip, kReminder) && !Says(tip, kExplanation)) << "the short reminder after Got it";
    HideTip();
}

TEST_F(ModeStripTest, TheDaysChoicesOfTheCaptionGoInTheChangesModeAndComeBackAfterItUnlessTheTypeStoresItsMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool());
    CCtrlButton* const selectedDays = m_view->m_caption.GetButton(33601);
    ASSERT_NE(selectedDays, nullptr);
    Switch(CVantorThreadView::kModeDailyChanges, false);
    EXPECT_FALSE(selectedDays->IsWindowVisible());
    Switch(CVantorThreadView::kModeInteractive, false);
    // The button comes back only where IsCurrentMode is false; != FALSE turns the BOOL into a bool
    // so that the two sides compare.
    EXPECT_EQ(selectedDays->IsWindowVisible() != FALSE, !m_view->GetDoc()->GetSchool()->IsCurrentMode());
    HideTip();
}

TEST_F(ModeStripTest, OnAReadOnlyFileTheAutomaticButtonSaysTheModeIsNotAvailableAndKeepsTheMode)
{
    ASSERT_NO_FATAL_FAILURE(OpenSchool(kModeStripWithBar, kModeStripSolver, true));
    ASSERT_FALSE(m_view->GetDoc()->IsCommandEnabled(3438));
    const CCtrlTip* const tip = NextTip([&] { m_strip->m_automatic.SendClick(); });
    EXPECT_TRUE(Says(tip, 3784));
    EXPECT_EQ(m_view->GetScheduleMode(), CVantorThreadView::kModeInteractive);
    EXPECT_EQ(FindSolverPane(*m_view)->GetEngine(), nullptr);
    EXPECT_EQ(m_strip->m_manual.GetCheck(), 1);
    HideTip();
}

}  // namespace
}  // namespace test
