// The bottom bar over a timetable window: collapsed to its tab strip at first, expanded over the rooms'
// schedule by its tab, its band dragged between the view's grid and its least height, the dragged
// height kept, and with no lesson selected every room listed and the Relevant tab hidden.
#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTree.h"
#include "grid/cells/GridCells.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/input/KeyState.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/WindowTranslation.h"
#include "options/OptCellSettings.h"
#include "options/Opts.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/model/VantorCombinationOptions.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace test {
namespace {

// The tables differ in which makers they name, and so in which bars the window under test gets. A
// test class picks one through m_creators.
inline const CVantorViewCreators kBottomOnly{.bottomPane = &MakeVantorBarBottomSchedule};
inline const CVantorViewCreators kBottomAndCombinations{.combinationsBar = &CreateCombinationsBar,
                                                        .bottomPane = &MakeVantorBarBottomSchedule};
inline const CVantorViewCreators kBottomWithPanes{.combinationsBar = &CreateCombinationsBar,
                                                  .miniBar = &CreateMiniBar,
                                                  .bottomPane = &MakeVantorBarBottomSchedule};
inline const CVantorPaneCreators kBottomProperties{.properties = &MakeVantorBarMiniProperties};

// One year, one week and one day, D1, on which the lessons below are placed.
constexpr const wchar_t* kBottomDay =
    L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1\" dates=\"0\"><w i=\"W1\" N=\"Week\" y=\"Y1\">"
    L"<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/></w></y></D>";
constexpr const wchar_t* kBottomTeacher = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
// Three periods of an hour from 8:00 to 11:00. Times in the tests count minutes from midnight, so
// 480 to 540 is P1 and 600 to 660 is P3.
constexpr const wchar_t* kBottomHours =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/></M></B></L>";
constexpr const wchar_t* kBottomActivity = L"<A><a i=\"A1\" t=\"T1\" K=\"1\"/></A>";
// Three rooms, of which the lessons below may choose R1 and R3. A count of 3 therefore means all
// rooms and a count of 2 the relevant ones.
constexpr const wchar_t* kBottomRooms = L"<R><r i=\"R1\" N=\"Lab\"/><r i=\"R2\" N=\"Hall\"/><r i=\"R3\" N=\"Gym\"/></R>";

// Opens a timetable window with the bars named by m_creators and finds the bottom bar in it.
// Subclasses set m_creators in their constructors, which run before SetUp() reads it.
class BottomScheduleTest : public TimetableWindowTest {
protected:
    ~BottomScheduleTest() override
    {
        // If SetUp() failed before there was a view, there is no window to close. The makers are
        // reset after the closing, so that the next test does not inherit them.
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    void SetUp() override
    {
        // The makers must be in place before the timetable opens, as the bars looked up below are
        // made along with its window.
        SetVantorViewCreators(m_creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"D", kBottomDay}, {L"L", kBottomHours}, {L"T", kBottomTeacher}, {L"R", kBottomRooms}, {L"A", kBottomActivity}}));
        DrainMessages();
        // The view holds the pane through a more general type. A null result stops the setup here,
        // since the tests use m_bar without checking it.
        m_bar = dynamic_cast<CVantorBarBottomSchedule*>(m_view->m_pBottomSchedule.get());
        ASSERT_NE(m_bar, nullptr);
    }

    // Selects the rooms' tab or lets it go again, then drains the messages so that the new layout
    // is in place when the caller measures it.
    void PressRooms(bool press)
    {
        CCtrlTabs& tabs = m_bar->GetTabs();
        // A kind's tab is found by its data, the kind plus kFirstKindTab, and not by position,
        // which does not depend on the kind alone.
        const int rooms = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab));
        ASSERT_GE(rooms, 0);
        tabs.SetTabSelected(rooms, press, true);
        DrainMessages();
    }
    int Height() const
    {
        CRect rect;
        m_bar->GetWindowRect(&rect);
        return rect.Height();
    }
    // The band pressed at its middle and the pointer moved to the screen's y, then let go.
    void DragBandTo(int screenY)
    {
        CRect window;
        // The rectangle is read anew for each drag, because the one before may have moved the
        // bar's top.
        m_bar->GetWindowRect(&window);
        const CPoint band(window.CenterPoint().x, window.top + 2);
        // This message carries screen coordinates, whereas the button and move messages after it
        // carry client ones, hence the conversions.
        m_bar->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(band.x, band.y));
        CPoint client = band;
        m_bar->ScreenToClient(&client);
        m_bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        CPoint target(band.x, screenY);
        m_bar->ScreenToClient(&target);
        // The target can lie above the client area. Going through short and WORD keeps the sign in
        // the 16 bits of the parameter: -10 travels as 0xFFF6 and is read back as -10.
        m_bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, static_cast<WORD>(static_cast<short>(target.y))));
        m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(target.x, static_cast<WORD>(static_cast<short>(target.y))));
        DrainMessages();
    }

    // Tom's timetable with his lesson of the first hour, the rooms Lab and Gym chosen for it, selected.
    std::unique_ptr<CSchedCell> SelectLessonWithRooms()
    {
        // The browse is narrowed to one teacher and one day, so the grid has the one column of
        // cells the lesson falls into.
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        auto lesson = std::make_unique<CSchedCell>(Obj(L"A1"));
        lesson->m_time = CSchedTime(Obj(L"D1"), 480, 540);
        // R2 is left out on purpose, so that the relevant rooms and all rooms give different
        // counts.
        lesson->SetChoices(kKindRoom, Objs({L"R1", L"R3"}));
        m_view->GetDoc()->GetSchedules().AddCell(*lesson);
        // The lesson was put into the schedules directly, so the grid is updated by hand before
        // the lesson can be selected in it.
        m_view->UpdateGrid(*m_view->m_pTabBrowse, 7, false, nullptr, nullptr);
        DrainMessages();
        // ASSERT macros return without a value and cannot be used in a function that returns one,
        // so the failure is recorded and the lesson still returned.
        if (!m_view->SelectObjectTime(*m_view->m_pTabBrowse, Obj(L"T1"), lesson->m_time, false, true))
            ADD_FAILURE() << "the lesson selected";
        DrainMessages();
        // The caller owns the lesson and can hand it on, as the search for rooms does.
        return lesson;
    }

    // The institution's word for a phrase, told to the views unless quiet.
    void SetPhrase(UINT phrase, const CString& text, bool quiet = false)
    {
        CObjSchool& school = *m_view->GetDoc()->GetSchool();
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(phrase), CObjPropertyValue(text)));
        const std::vector<UINT> changed{phrase};
        if (!quiet)
            school.OnVocabularyChanged(&changed);
        DrainMessages();
    }
    int TabOf(int data) const { return m_bar->GetTabs().FindTabByData(CVantorBarBottomSchedule::TabData(data)); }

    // Read once, in SetUp(); changing it later in a test has no effect on the window already open.
    const CVantorViewCreators* m_creators = &kBottomOnly;
    CVantorBarBottomSchedule* m_bar = nullptr;
};

// Adds the combinations bar to the window; everything else is as in the base class.
class BottomScheduleCombinationsTest : public BottomScheduleTest {
protected:
    BottomScheduleCombinationsTest() { m_creators = &kBottomAndCombinations; }
};

// Tom's lesson at eight with two rooms to choose from, the bar's rooms page open, and the real
// properties pane in the mini bar.
class BottomSchedulePanesTest : public BottomScheduleTest {
protected:
    BottomSchedulePanesTest() { m_creators = &kBottomWithPanes; }
    // Resets the pane makers as well, which the base class knows nothing of, so later tests do not
    // get the properties pane.
    ~BottomSchedulePanesTest() override { SetVantorPaneCreators(nullptr); }

    void SetUp() override
    {
        // Has to come before the base SetUp(), which opens the window and with it the mini bar.
        SetVantorPaneCreators(&kBottomProperties);
        // A fatal failure in the base SetUp() leaves that function alone; the macro makes this one
        // return too, before m_view and m_bar are used.
        ASSERT_NO_FATAL_FAILURE(BottomScheduleTest::SetUp());
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        m_lesson = std::make_unique<CSchedCell>(Obj(L"A1"));
        m_lesson->m_time = CSchedTime(Obj(L"D1"), 480, 540);
        m_lesson->SetChoices(kKindRoom, Objs({L"R1", L"R3"}));
        // The lesson is placed but not selected. SelectTomsLesson() does that when a test asks for
        // it, so a test can look at the state before.
        m_view->GetDoc()->GetSchedules().AddCell(*m_lesson);
        m_view->UpdateGrid(*m_view->m_pTabBrowse, 7, false, nullptr, nullptr);
        DrainMessages();
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
        // Shown() uses this page without a check, so its absence ends the test here.
        ASSERT_NE(m_mini->GetPage(CVantorBarMini::kTabProperties), nullptr);
    }

    // What the properties pane holds at this moment, so pending messages should be drained before
    // the call.
    CSchedPropBrowse Shown() const { return m_mini->GetPage(CVantorBarMini::kTabProperties)->GetPropBrowse(); }
    // Until the condition holds, a minute at most.
    template <class Condition>
    bool WaitFor(Condition condition)
    {
        // The steady clock is not moved by changes to the system time, which could otherwise cut
        // the wait short or stretch it.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= limit)
                return false;
            // Messages are handled between the looks at the condition, since work that is awaited
            // here may finish through the message queue of this very thread.
            DrainMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool SelectTomsLesson()
    {
        const bool selected = m_view->SelectObjectTime(*m_view->m_pTabBrowse, Obj(L"T1"), m_lesson->m_time, false, true);
        DrainMessages();
        return selected;
    }

    std::unique_ptr<CSchedCell> m_lesson;
    CVantorBarMini* m_mini = nullptr;
};

TEST_F(BottomScheduleCombinationsTest, TheCombinationsTabStandsForTheBarWhileItIsHidden)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int combinations = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabCombinations));
    // The fixed position is checked once here; the other tests settle for the tab being there.
    ASSERT_EQ(combinations, 0) << "the first tab";
    tabs.SetTabSelected(combinations, true, true);
    DrainMessages();
    ASSERT_NE(m_view->m_pCombinationsBar, nullptr);
    EXPECT_TRUE(m_view->m_pCombinationsBar->IsShown());
    // The tab offers the bar, so it goes away while the bar itself is on show.
    EXPECT_FALSE(tabs.IsTabVisible(combinations));

    m_view->m_pCombinationsBar->Show(false);
    DrainMessages();
    EXPECT_TRUE(tabs.IsTabVisible(combinations));
    // The tab comes back unselected. Were it still selected, it would claim an open bar that is
    // closed.
    EXPECT_FALSE(tabs.IsTabShown(combinations));
}

TEST_F(BottomScheduleCombinationsTest, ARoomPickedInTheRoomsScheduleIsSearchedForRoomsAloneWithAllShown)
{
    // The lesson is selected before the rooms' page opens, and with two rooms chosen for it the
    // page has a Relevant tab to lose later.
    const std::unique_ptr<CSchedCell> lesson = SelectLessonWithRooms();
    PressRooms(true);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    ASSERT_TRUE(rooms.IsRelevantTabShown());
    auto* const bar = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
    ASSERT_NE(bar, nullptr);
    bar->Show(true);
    DrainMessages();

    const CSchedBrowse& schedule = rooms.GetBrowse();
    // The selection is built from the rooms' own schedule, not from the teacher's, and that origin
    // is what narrows the search to rooms.
    bar->SetSelection(CSchedPropBrowse(7, schedule, schedule.m_objects, schedule.m_filter, lesson.get()));
    DrainMessages();
    CVantorBarCombinationsWnd& window = bar->GetWindow();
    EXPECT_EQ(window.GetSearchKinds(), kCombinationRooms);
    CCtrlTree* const kinds = window.GetKindsTree();
    ASSERT_NE(kinds, nullptr);
    // The tree of kinds must consist of a single entry: the root item is Rooms, and the next item
    // after it is null.
    const HTREEITEM only = kinds->GetRootItem();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(static_cast<int>(kinds->GetItemData(only)), kCombinationRooms);
    EXPECT_EQ(kinds->GetNextItem(only, nullptr, true, false, false, false), nullptr) << "Rooms alone";
    EXPECT_TRUE(rooms.IsShown());
    EXPECT_FALSE(rooms.IsRelevantTabShown()) << "the search for rooms shows them all";
    // All three rooms are listed although the lesson still has just two chosen, so the search
    // overrides the relevant list.
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 3);
}

TEST_F(BottomScheduleCombinationsTest, TheCombinationsTabIsDisabledInTheAutomaticModeOnly)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int combinations = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabCombinations));
    ASSERT_GE(combinations, 0);
    EXPECT_FALSE(tabs.GetTabRecord(combinations).m_bDisabled);

    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeAutomatic);
    DrainMessages();
    EXPECT_TRUE(tabs.GetTabRecord(combinations).m_bDisabled);
    // The point is kept and used again after the mode has changed back, so that both clicks land
    // on the same place and differ in the mode alone.
    const CPoint middle = tabs.GetTabRect(combinations).CenterPoint();
    // Mouse messages go through the strip's own handling of a click, which is where being disabled
    // has to take effect.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    DrainMessages();
    EXPECT_FALSE(m_view->m_pCombinationsBar->IsShown()) << "a click on it opens nothing";
    const int rooms = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab));
    EXPECT_FALSE(tabs.GetTabRecord(rooms).m_bDisabled) << "the schedules stay at hand";

    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
    DrainMessages();
    EXPECT_FALSE(tabs.GetTabRecord(combinations).m_bDisabled);
    // The same click that did nothing in the automatic mode now opens the bar, which shows that
    // the point was a good one the first time.
    tabs.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    tabs.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    DrainMessages();
    EXPECT_TRUE(m_view->m_pCombinationsBar->IsShown());
}

TEST_F(BottomScheduleTest, TheBarStartsCollapsedToItsStripAndItsRoomsTabExpandsIt)
{
    EXPECT_TRUE(m_bar->IsWindowVisible());
    EXPECT_TRUE(m_bar->IsCollapsed());
    // Collapsed, the bar is exactly as high as its strip, with nothing of the page left over.
    EXPECT_EQ(Height(), m_bar->GetStripHeight());
    EXPECT_EQ(m_bar->GetTabs().IsTabVisible(m_bar->GetTabs().FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabChanges))),
              false)
        << "the Changes tab is hidden at first";
    EXPECT_FALSE(m_bar->GetRooms().IsShown());

    PressRooms(true);
    EXPECT_FALSE(m_bar->IsCollapsed());
    EXPECT_TRUE(m_bar->GetRooms().IsShown());
    EXPECT_TRUE(m_bar->GetRooms().IsWindowVisible());
    // The height is the one the bar asks for, and the next line holds it to the least height a
    // drag may leave.
    EXPECT_EQ(Height(), m_bar->GetWantedHeight());
    EXPECT_GE(Height(), m_bar->GetDragMinimum());

    // Letting go of the tab is the way back: the page is hidden and the bar shrinks to its strip
    // again.
    PressRooms(false);
    EXPECT_TRUE(m_bar->IsCollapsed());
    EXPECT_FALSE(m_bar->GetRooms().IsWindowVisible());
    EXPECT_EQ(Height(), m_bar->GetStripHeight());
}

TEST_F(BottomScheduleTest, WithoutASelectedLessonAllListsEveryRoomAndRelevantIsHidden)
{
    PressRooms(true);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    // The Relevant tab depends on a selected lesson, and this test selects none.
    EXPECT_FALSE(rooms.IsRelevantTabShown());
    CCtrlTabs& tabs = rooms.GetTabs();
    EXPECT_FALSE(tabs.IsTabVisible(tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomRooms::kTabRelevant))));
    EXPECT_TRUE(tabs.IsTabShownByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomRooms::kTabAll)));
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 3);
    // The mark sets the bottom bar's browse apart from a browse of rooms in the view itself,
    // though both have the same kind.
    EXPECT_EQ(rooms.GetBrowse().m_viewKind, kKindRoom | CVantorBarBottomRooms::kBrowseMark);
}

TEST_F(BottomScheduleTest, DraggingTheBandStopsAtTheGridAndAtTheLeastHeightAndPressingRoomsKeepsIt)
{
    PressRooms(true);
    CRect grid;
    // Measured before the first drag; the grid's bottom moves with the bar, so its top alone is
    // used later.
    m_view->m_gridView.GetWindowRect(&grid);
    CRect bar;
    m_bar->GetWindowRect(&bar);

    // Ten pixels above the bar's bottom is less than the least height, so the drag must stop short
    // of the pointer.
    DragBandTo(bar.bottom - 10);
    EXPECT_EQ(Height(), m_bar->GetDragMinimum()) << "down to the strip height + 30";
    EXPECT_EQ(m_bar->GetDragMinimum(), m_bar->GetStripHeight() + 30);

    m_bar->GetWindowRect(&bar);
    // The bar's top goes to the pointer itself. The band is pressed 2 pixels below the top and
    // moved by 42, yet the bar grows by 40.
    DragBandTo(bar.top - 40);
    EXPECT_EQ(Height(), m_bar->GetDragMinimum() + 40);
    const int dragged = Height();

    const int gridTop = grid.top;
    // A target far above the screen, so the limit is what sets the height and not the pointer.
    DragBandTo(-5000);
    m_bar->GetWindowRect(&bar);
    EXPECT_GT(Height(), dragged);
    // The dragged height that is remembered is the limited one, not the height the pointer asked
    // for.
    EXPECT_EQ(m_bar->GetDraggedHeight(), Height());
    EXPECT_EQ(bar.top, gridTop + 2) << "the band stops 2 pixels into the grid view";
    const int highest = Height();

    // Collapsing and expanding again must bring back the dragged height, not the one the bar first
    // opened with.
    PressRooms(false);
    PressRooms(true);
    EXPECT_EQ(Height(), highest) << "the dragged height comes back";
}

TEST_F(BottomScheduleTest, ACollapsedBarReportsItsBandButStartsNoDrag)
{
    CRect window;
    m_bar->GetWindowRect(&window);
    const int before = Height();
    // The band answers as a caption even while the bar is collapsed, so the hit test alone does
    // not tell whether a drag can start.
    EXPECT_EQ(m_bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.CenterPoint().x, window.top + 1)), HTCAPTION);
    DragBandTo(window.top - 60);
    EXPECT_EQ(Height(), before);
    // No drag may be left pending either, or the next mouse move would still change the height.
    EXPECT_FALSE(m_bar->IsDragging());
}

TEST_F(BottomScheduleTest, TheTabsTakeTheInstitutionsWordsAndARoomsSwitchOffTakesItsTabAndPage)
{
    // The rooms' page is opened first, so that switching rooms off later has a page to take away.
    PressRooms(true);
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int rooms = TabOf(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab);
    const int teachers = TabOf(kKindTeacher + CVantorBarBottomSchedule::kFirstKindTab);
    const UINT plural = static_cast<UINT>(GetKindPluralPhrase(kKindRoom).GetPhraseId());
    SetPhrase(plural, L"Labs");
    // The kind's name has to have changed before the tab can show it; stopping here tells a
    // vocabulary failure from a tab failure.
    ASSERT_EQ(GetKindPluralName(kKindRoom), L"Labs");
    EXPECT_EQ(tabs.GetTabLabel(rooms), L"Labs");
    EXPECT_EQ(tabs.GetTabRecord(rooms).m_tip.GetText(), L"Labs\r" + GetPhrase(5612));
    // A switch of the program's language retitles them too.
    SetPhrase(plural, L"Halls", true);
    // The word was changed quietly, so the new tip can come from this message alone.
    m_bar->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0);
    EXPECT_EQ(tabs.GetTabRecord(rooms).m_tip.GetText(), L"Halls\r" + GetPhrase(5612));

    // Each kind has its own switch phrase, offset by the kind, and the text "0" turns the kind
    // off.
    constexpr UINT kRoomsSwitch = 3854 + kKindRoom;
    SetPhrase(kRoomsSwitch, L"0");
    EXPECT_FALSE(tabs.IsTabVisible(rooms));
    EXPECT_TRUE(tabs.IsTabVisible(teachers));
    EXPECT_TRUE(m_bar->IsCollapsed()) << "the rooms' page went with its tab";
    EXPECT_FALSE(m_bar->GetRooms().IsWindowVisible());
    SetPhrase(kRoomsSwitch, L"1");
    EXPECT_TRUE(tabs.IsTabVisible(rooms));
    // The tab is offered again, but its page is not reopened for the user.
    EXPECT_FALSE(tabs.IsTabShown(rooms));
}

TEST_F(BottomScheduleTest, TheChangesTabShowsInTheChangesModeAloneAndItsPageGoesWhenTheModeIsLeft)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int changes = TabOf(CVantorBarBottomSchedule::kTabChanges);
    ASSERT_FALSE(tabs.IsTabVisible(changes));
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeChanges);
    DrainMessages();
    ASSERT_EQ(m_view->GetScheduleMode(), CVantorView::kModeChanges);
    EXPECT_TRUE(tabs.IsTabVisible(changes));
    // The tab can be selected now that the mode has made it visible.
    tabs.SetTabSelected(changes, true, true);
    DrainMessages();
    EXPECT_FALSE(m_bar->IsCollapsed());
    // The changes are shown by the same page object as the rooms, switched to another mode.
    EXPECT_EQ(m_bar->GetRooms().GetMode(), CVantorBarBottomRooms::kModeChanges);
    EXPECT_TRUE(m_bar->GetRooms().IsShown());

    // The thread's next view opens in the last mode: the tests after this one start where the others do.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeInteractive);
    DrainMessages();
    EXPECT_FALSE(tabs.IsTabVisible(changes));
    // The Changes page was the one open, so its loss collapses the bar and does not fall back to
    // the rooms.
    EXPECT_TRUE(m_bar->IsCollapsed());
    EXPECT_FALSE(m_bar->GetRooms().IsWindowVisible());
}

TEST_F(BottomScheduleTest, ALessonWithRoomsChosenForItGivesTheExplicitTipAndCountsThem)
{
    const std::unique_ptr<CSchedCell> lesson = SelectLessonWithRooms();
    PressRooms(true);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    ASSERT_TRUE(rooms.IsRelevantTabShown());
    CCtrlTabs& tabs = rooms.GetTabs();
    const int relevant = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomRooms::kTabRelevant));
    // The label carries the number of rooms chosen for the lesson, R1 and R3, hence the 2.
    EXPECT_EQ(tabs.GetTabLabel(relevant), GetPhrase(5436) + L" (2)");
    EXPECT_EQ(tabs.GetTabRecord(relevant).m_tip.GetText(), GetPhrase(5436) + L"\r" + GetPhrase(5678));
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 2);
}

TEST_F(BottomSchedulePanesTest, ACellSelectedInTheRoomsScheduleShowsInThePropertiesPane)
{
    PressRooms(true);
    ASSERT_TRUE(SelectTomsLesson());
    EXPECT_EQ(Shown().m_kind, 7);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    CGridCells* const grid = rooms.GetGridView().GetGrid();
    ASSERT_NE(grid, nullptr);
    // The grid fills some time after the page is shown. The wait is asserted, because the browse
    // is dereferenced right after it.
    ASSERT_TRUE(WaitFor([&] { return grid->m_pOwnBrowse != nullptr && !grid->m_pOwnBrowse->m_objects.IsEmpty(); }))
        << "the rooms' grid filled";

    // R3 at 10:00 to 11:00 is an empty cell, away from the lesson at 8:00. What the properties
    // pane shows next can therefore only stem from this selection.
    ASSERT_TRUE(m_view->SelectObjectTime(*grid->m_pOwnBrowse, Obj(L"R3"), CSchedTime(Obj(L"D1"), 600, 660), false, true));
    DrainMessages();
    const CSchedPropBrowse shown = Shown();
    EXPECT_EQ(shown.m_kind, 7);
    // The mark shows that the selection came from the bottom bar's schedule and not from the
    // view's own grid.
    EXPECT_EQ(shown.m_browse.m_viewKind, kKindRoom | CVantorBarBottomRooms::kBrowseMark);
    EXPECT_TRUE(shown.m_objects == Objs({L"R3"}));
    EXPECT_TRUE(rooms.IsRelevantTabShown()) << "its own selection leaves the schedule's relevant rooms alone";
}

TEST_F(BottomSchedulePanesTest, WhileTheCombinationsBarIsShownALessonSelectedInTheViewIsSearched)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    tabs.SetTabSelected(tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabCombinations)), true, true);
    DrainMessages();
    auto* const bar = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsShown());
    // With nothing selected there is nothing to search, so the later search must be caused by the
    // selection.
    EXPECT_EQ(bar->GetWindow().GetSearchKinds(), 0);

    ASSERT_TRUE(SelectTomsLesson());
    // The search is waited for rather than checked at once, as the selection reaches the bar by
    // way of the properties pane.
    EXPECT_TRUE(WaitFor([&] { return bar->IsSearchingFor(kCombinationMoves | kCombinationSwaps); }))
        << "the properties pane hands its selection on";
}

TEST_F(BottomScheduleTest, TheRoomsPageShowsNoCanceledLessonsAndTheChangesPageThePlannedOnes)
{
    CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1"}));
    tom.m_viewKind = kKindTeacher;
    m_view->GoToBrowse(tom, nullptr);
    DrainMessages();
    // Canceled cells are switched on for both kinds. The rooms' page must still report 0, which
    // shows that it does not follow the options.
    for (const int kind : {kKindTeacher, kKindRoom}) {
        COptCellSettings* const options = dynamic_cast<COpts*>(m_view->GetDoc()->GetOptions())->GetCellOptions(kind, false, true);
        ASSERT_NE(options, nullptr);
        options->m_switches.canceledCells = 1;
    }
    // The grid is updated so that it takes up the changed options.
    m_view->UpdateGrid(*m_view->m_pTabBrowse, 7, false, nullptr, nullptr);
    DrainMessages();
    const CGridCells* const viewGrid = m_view->GetBrowseGrid(*m_view->m_pTabBrowse);
    ASSERT_TRUE(viewGrid != nullptr && viewGrid->m_pOwnBrowse != nullptr);
    EXPECT_EQ(BrowseCanceledCells(*viewGrid->m_pOwnBrowse), 1) << "the view's own grids follow the options";

    const CGridCells* const grid = m_bar->GetRooms().GetGridView().GetGrid();
    // Waits for a filled grid with the expected value, since the contents of the fill before may
    // still be there. 5000 rounds with pauses of 2 milliseconds give it at least ten seconds.
    const auto filledWith = [&](int expected) {
        for (int tries = 0; tries < 5000; ++tries) {
            DrainMessages();
            if (grid->m_pOwnBrowse != nullptr && !grid->m_pOwnBrowse->m_objects.IsEmpty() &&
                BrowseCanceledCells(*grid->m_pOwnBrowse) == expected)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    };
    PressRooms(true);
    EXPECT_TRUE(filledWith(0));
    // The view is not in the changes mode, so the tab is made visible by hand before its page is
    // shown.
    m_bar->GetTabs().HideTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabChanges), false);
    m_bar->ShowTab(CVantorBarBottomRooms::kModeChanges, kKindTeacher, true);
    // The same grid that gave 0 on the rooms' page now gives 2, a value different from the view's
    // own 1.
    EXPECT_TRUE(filledWith(2));
    EXPECT_TRUE(grid->m_pOwnBrowse->m_objects == Objs({L"T1"})) << "the active browse's objects";
}

TEST_F(BottomScheduleTest, FullScreenHidesTheBarAndLeavingItShowsItAgainAtItsHeight)
{
    PressRooms(true);
    // Kept to compare after the return, when the bar must have this height and not its collapsed
    // one.
    const int expanded = Height();
    m_view->SendMessage(WM_APP_TABS_FULL_SCREEN, 0, 0);
    DrainMessages();
    ASSERT_TRUE(m_view->IsFullScreen());
    EXPECT_FALSE(m_bar->IsWindowVisible());
    CRect grid;
    m_view->m_gridView.GetWindowRect(&grid);
    CRect view;
    m_view->GetWindowRect(&view);
    // Both bottoms are in screen coordinates, so equality means that no strip is left free where
    // the bar was.
    EXPECT_EQ(grid.bottom, view.bottom) << "the grid takes the bar's place";

    // The same message leaves the full screen again; it toggles and carries no wanted state.
    m_view->SendMessage(WM_APP_TABS_FULL_SCREEN, 0, 0);
    DrainMessages();
    EXPECT_FALSE(m_view->IsFullScreen());
    EXPECT_TRUE(m_bar->IsWindowVisible());
    EXPECT_EQ(Height(), expanded);
    EXPECT_FALSE(m_bar->IsCollapsed());
}

}  // namespace
}  // namespace test
