// The bottom bar over a timetable window: collapsed to its tab strip at first, expanded over the rooms'
// schedule by its tab, its band dragged between the view's grid and its least height, the dragged
// height kept, and with no lesson selected every room listed and the Relevant tab hidden.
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
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarBottomRooms.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/model/VantorCombinationOptions.h"

#include <memory>
#include <vector>

namespace test {
namespace {

inline const CVantorViewCreators kBottomOnly{.bottomPane = &MakeVantorBarBottomSchedule};
inline const CVantorViewCreators kBottomAndCombinations{.combinationsBar = &CreateCombinationsBar,
                                                        .bottomPane = &MakeVantorBarBottomSchedule};

constexpr const wchar_t* kBottomDay =
    L"<D><y i=\"Y1\" N=\"Year\" H=\"2/9/2024\" J=\"20/6/2025\" V=\"1\" dates=\"0\"><w i=\"W1\" N=\"Week\" y=\"Y1\">"
    L"<d i=\"D1\" N=\"Monday\" w=\"W1\" v=\"1\"/></w></y></D>";
constexpr const wchar_t* kBottomTeacher = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
constexpr const wchar_t* kBottomHours =
    L"<L><B i=\"B1\" allobjects=\"1\"><M i=\"M1\" B=\"B1\" alldays=\"1\">"
    L"<l i=\"P1\" N=\"1\" M=\"M1\" I=\"8:00\" E=\"9:00\"/><l i=\"P2\" N=\"2\" M=\"M1\" I=\"9:00\" E=\"10:00\"/>"
    L"<l i=\"P3\" N=\"3\" M=\"M1\" I=\"10:00\" E=\"11:00\"/></M></B></L>";
constexpr const wchar_t* kBottomActivity = L"<A><a i=\"A1\" t=\"T1\" K=\"1\"/></A>";
constexpr const wchar_t* kBottomRooms = L"<R><r i=\"R1\" N=\"Lab\"/><r i=\"R2\" N=\"Hall\"/><r i=\"R3\" N=\"Gym\"/></R>";

class BottomScheduleTest : public TimetableWindowTest {
protected:
    ~BottomScheduleTest() override
    {
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    void SetUp() override
    {
        SetVantorViewCreators(m_creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable({{L"D", kBottomDay}, {L"L", kBottomHours}, {L"T", kBottomTeacher}, {L"R", kBottomRooms}, {L"A", kBottomActivity}}));
        DrainMessages();
        m_bar = dynamic_cast<CVantorBarBottomSchedule*>(m_view->m_pBottomSchedule.get());
        ASSERT_NE(m_bar, nullptr);
    }

    void PressRooms(bool press)
    {
        CCtrlTabs& tabs = m_bar->GetTabs();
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
        m_bar->GetWindowRect(&window);
        const CPoint band(window.CenterPoint().x, window.top + 2);
        m_bar->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(band.x, band.y));
        CPoint client = band;
        m_bar->ScreenToClient(&client);
        m_bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        CPoint target(band.x, screenY);
        m_bar->ScreenToClient(&target);
        m_bar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, static_cast<WORD>(static_cast<short>(target.y))));
        m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(target.x, static_cast<WORD>(static_cast<short>(target.y))));
        DrainMessages();
    }

    // Tom's timetable with his lesson of the first hour, the rooms Lab and Gym chosen for it, selected.
    std::unique_ptr<CSchedCell> SelectLessonWithRooms()
    {
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        auto lesson = std::make_unique<CSchedCell>(Obj(L"A1"));
        lesson->m_time = CSchedTime(Obj(L"D1"), 480, 540);
        lesson->SetChoices(kKindRoom, Objs({L"R1", L"R3"}));
        m_view->GetDoc()->GetSchedules().AddCell(*lesson);
        m_view->UpdateGrid(*m_view->m_pTabBrowse, 7, false, nullptr, nullptr);
        DrainMessages();
        if (!m_view->SelectObjectTime(*m_view->m_pTabBrowse, Obj(L"T1"), lesson->m_time, false, true))
            ADD_FAILURE() << "the lesson selected";
        DrainMessages();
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

    const CVantorViewCreators* m_creators = &kBottomOnly;
    CVantorBarBottomSchedule* m_bar = nullptr;
};

class BottomScheduleCombinationsTest : public BottomScheduleTest {
protected:
    BottomScheduleCombinationsTest() { m_creators = &kBottomAndCombinations; }
};

TEST_F(BottomScheduleCombinationsTest, TheCombinationsTabStandsForTheBarWhileItIsHidden)
{
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int combinations = tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabCombinations));
    ASSERT_EQ(combinations, 0) << "the first tab";
    tabs.SetTabSelected(combinations, true, true);
    DrainMessages();
    ASSERT_NE(m_view->m_pCombinationsBar, nullptr);
    EXPECT_TRUE(m_view->m_pCombinationsBar->IsShown());
    EXPECT_FALSE(tabs.IsTabVisible(combinations));

    m_view->m_pCombinationsBar->Show(false);
    DrainMessages();
    EXPECT_TRUE(tabs.IsTabVisible(combinations));
    EXPECT_FALSE(tabs.IsTabShown(combinations));
}

TEST_F(BottomScheduleCombinationsTest, ARoomPickedInTheRoomsScheduleIsSearchedForRoomsAloneWithAllShown)
{
    const std::unique_ptr<CSchedCell> lesson = SelectLessonWithRooms();
    PressRooms(true);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    ASSERT_TRUE(rooms.IsRelevantTabShown());
    auto* const bar = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
    ASSERT_NE(bar, nullptr);
    bar->Show(true);
    DrainMessages();

    const CSchedBrowse& schedule = rooms.GetBrowse();
    bar->SetSelection(CSchedPropBrowse(7, schedule, schedule.m_objects, schedule.m_filter, lesson.get()));
    DrainMessages();
    CVantorBarCombinationsWnd& window = bar->GetWindow();
    EXPECT_EQ(window.GetSearchKinds(), kCombinationRooms);
    CCtrlTree* const kinds = window.GetKindsTree();
    ASSERT_NE(kinds, nullptr);
    const HTREEITEM only = kinds->GetRootItem();
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(static_cast<int>(kinds->GetItemData(only)), kCombinationRooms);
    EXPECT_EQ(kinds->GetNextItem(only, nullptr, true, false, false, false), nullptr) << "Rooms alone";
    EXPECT_TRUE(rooms.IsShown());
    EXPECT_FALSE(rooms.IsRelevantTabShown()) << "the search for rooms shows them all";
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 3);
}

TEST_F(BottomScheduleTest, TheBarStartsCollapsedToItsStripAndItsRoomsTabExpandsIt)
{
    EXPECT_TRUE(m_bar->IsWindowVisible());
    EXPECT_TRUE(m_bar->IsCollapsed());
    EXPECT_EQ(Height(), m_bar->GetStripHeight());
    EXPECT_EQ(m_bar->GetTabs().IsTabVisible(m_bar->GetTabs().FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomSchedule::kTabChanges))),
              false)
        << "the Changes tab is hidden at first";
    EXPECT_FALSE(m_bar->GetRooms().IsShown());

    PressRooms(true);
    EXPECT_FALSE(m_bar->IsCollapsed());
    EXPECT_TRUE(m_bar->GetRooms().IsShown());
    EXPECT_TRUE(m_bar->GetRooms().IsWindowVisible());
    EXPECT_EQ(Height(), m_bar->GetWantedHeight());
    EXPECT_GE(Height(), m_bar->GetDragMinimum());

    PressRooms(false);
    EXPECT_TRUE(m_bar->IsCollapsed());
    EXPECT_FALSE(m_bar->GetRooms().IsWindowVisible());
    EXPECT_EQ(Height(), m_bar->GetStripHeight());
}

TEST_F(BottomScheduleTest, WithoutASelectedLessonAllListsEveryRoomAndRelevantIsHidden)
{
    PressRooms(true);
    CVantorBarBottomRooms& rooms = m_bar->GetRooms();
    EXPECT_FALSE(rooms.IsRelevantTabShown());
    CCtrlTabs& tabs = rooms.GetTabs();
    EXPECT_FALSE(tabs.IsTabVisible(tabs.FindTabByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomRooms::kTabRelevant))));
    EXPECT_TRUE(tabs.IsTabShownByData(CVantorBarBottomSchedule::TabData(CVantorBarBottomRooms::kTabAll)));
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 3);
    EXPECT_EQ(rooms.GetBrowse().m_viewKind, kKindRoom | CVantorBarBottomRooms::kBrowseMark);
}

TEST_F(BottomScheduleTest, DraggingTheBandStopsAtTheGridAndAtTheLeastHeightAndPressingRoomsKeepsIt)
{
    PressRooms(true);
    CRect grid;
    m_view->m_gridView.GetWindowRect(&grid);
    CRect bar;
    m_bar->GetWindowRect(&bar);

    DragBandTo(bar.bottom - 10);
    EXPECT_EQ(Height(), m_bar->GetDragMinimum()) << "down to the strip height + 30";
    EXPECT_EQ(m_bar->GetDragMinimum(), m_bar->GetStripHeight() + 30);

    m_bar->GetWindowRect(&bar);
    DragBandTo(bar.top - 40);
    EXPECT_EQ(Height(), m_bar->GetDragMinimum() + 40);
    const int dragged = Height();

    const int gridTop = grid.top;
    DragBandTo(-5000);
    m_bar->GetWindowRect(&bar);
    EXPECT_GT(Height(), dragged);
    EXPECT_EQ(m_bar->GetDraggedHeight(), Height());
    EXPECT_EQ(bar.top, gridTop + 2) << "the band stops 2 pixels into the grid view";
    const int highest = Height();

    PressRooms(false);
    PressRooms(true);
    EXPECT_EQ(Height(), highest) << "the dragged height comes back";
}

TEST_F(BottomScheduleTest, ACollapsedBarReportsItsBandButStartsNoDrag)
{
    CRect window;
    m_bar->GetWindowRect(&window);
    const int before = Height();
    EXPECT_EQ(m_bar->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(window.CenterPoint().x, window.top + 1)), HTCAPTION);
    DragBandTo(window.top - 60);
    EXPECT_EQ(Height(), before);
    EXPECT_FALSE(m_bar->IsDragging());
}

TEST_F(BottomScheduleTest, TheTabsTakeTheInstitutionsWordsAndARoomsSwitchOffTakesItsTabAndPage)
{
    PressRooms(true);
    CCtrlTabs& tabs = m_bar->GetTabs();
    const int rooms = TabOf(kKindRoom + CVantorBarBottomSchedule::kFirstKindTab);
    const int teachers = TabOf(kKindTeacher + CVantorBarBottomSchedule::kFirstKindTab);
    const UINT plural = static_cast<UINT>(GetKindPluralPhrase(kKindRoom).GetPhraseId());
    SetPhrase(plural, L"Labs");
    ASSERT_EQ(GetKindPluralName(kKindRoom), L"Labs");
    EXPECT_EQ(tabs.GetTabLabel(rooms), L"Labs");
    EXPECT_EQ(tabs.GetTabRecord(rooms).m_tip.GetText(), L"Labs\r" + GetPhrase(5612));
    // A switch of the program's language retitles them too.
    SetPhrase(plural, L"Halls", true);
    m_bar->SendMessage(WM_APP_LANGUAGE_CHANGED, 0, 0);
    EXPECT_EQ(tabs.GetTabRecord(rooms).m_tip.GetText(), L"Halls\r" + GetPhrase(5612));

    constexpr UINT kRoomsSwitch = 3854 + kKindRoom;
    SetPhrase(kRoomsSwitch, L"0");
    EXPECT_FALSE(tabs.IsTabVisible(rooms));
    EXPECT_TRUE(tabs.IsTabVisible(teachers));
    EXPECT_TRUE(m_bar->IsCollapsed()) << "the rooms' page went with its tab";
    EXPECT_FALSE(m_bar->GetRooms().IsWindowVisible());
    SetPhrase(kRoomsSwitch, L"1");
    EXPECT_TRUE(tabs.IsTabVisible(rooms));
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
    tabs.SetTabSelected(changes, true, true);
    DrainMessages();
    EXPECT_FALSE(m_bar->IsCollapsed());
    EXPECT_EQ(m_bar->GetRooms().GetMode(), CVantorBarBottomRooms::kModeChanges);
    EXPECT_TRUE(m_bar->GetRooms().IsShown());

    // The thread's next view opens in the last mode: the tests after this one start where the others do.
    m_view->SetPageAndMode(CVantorThreadView::kPageTimetable, CVantorView::kModeInteractive);
    DrainMessages();
    EXPECT_FALSE(tabs.IsTabVisible(changes));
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
    EXPECT_EQ(tabs.GetTabLabel(relevant), GetPhrase(5436) + L" (2)");
    EXPECT_EQ(tabs.GetTabRecord(relevant).m_tip.GetText(), GetPhrase(5436) + L"\r" + GetPhrase(5678));
    EXPECT_EQ(rooms.GetBrowse().m_objects.GetCount(), 2);
}

}  // namespace
}  // namespace test
