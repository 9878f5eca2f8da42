// The mini bar's Schedule page on the program's sample: the merge choices of plain selections, the
// Merge button by the number of objects, sets as activities, a changes day as its week, the grid
// refilled only for a changed browse, and the Full Screen button by the page's height. On a small
// timetable: the view's selection marked in the grid, a grid marked for rebuilding refilled, and the
// combination selected in the combinations pane shown as its objects.
#include "controls/ControlMessages.h"
#include "controls/scroll/CtrlThumbnails.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "tests/support/ui/InputScript.h"
#include "tests/views/TestTimetableWindow.h"
#include "tests/views/TestWeekGrid.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarMiniSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"
#include "vocabulary/PhraseLookup.h"

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace test {
namespace {

inline const CVantorViewCreators kScheduleViews{.miniBar = &CreateMiniBar};
inline const CVantorPaneCreators kSchedulePanes{.miniSchedule = &MakeVantorBarMiniSchedule};

constexpr int kSelectionOfObjects = 3;

// The timetable view with its grid refreshes counted.
class CCountingView : public CVantorView {
    DECLARE_DYNCREATE(CCountingView)

public:
    using CVantorView::UpdateGrid;
    int UpdateGrid(CSchedBrowse& browse, int steps, bool threaded, const CSchedCellPtr* cells,
                   CGridCellRanges* ranges) override
    {
        ++refreshes;
        return CVantorView::UpdateGrid(browse, steps, threaded, cells, ranges);
    }

    int refreshes = 0;
};

IMPLEMENT_DYNCREATE(CCountingView, CVantorView)

class MiniScheduleTest : public TimetableWindowTest {
protected:
    MiniScheduleTest() : TimetableWindowTest(RUNTIME_CLASS(CCountingView)) {}

    void SetUp() override
    {
        SetVantorViewCreators(&kScheduleViews);
        SetVantorPaneCreators(&kSchedulePanes);
        ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(VANTOR_SAMPLE));
        ASSERT_NO_FATAL_FAILURE(FindPage());
    }

    void FindPage()
    {
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
        m_page = dynamic_cast<CVantorBarMiniSchedule*>(m_mini->GetPage(CVantorBarMini::kTabSchedule));
        ASSERT_NE(m_page, nullptr);
        m_mini->m_tabs.ActivateTab(CVantorBarMini::kTabSchedule);
        DrainMessages();
        ASSERT_TRUE(m_page->IsWindowVisible());
    }

    void TearDown() override
    {
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // The first live objects of the kind, in the collection's order.
    CDataObjs Live(int kind, int count) const
    {
        CDataObjs objects;
        CObjs* const objs = m_view->GetDoc()->GetSchool()->GetObjs(kind);
        for (POSITION pos = objs->m_list.GetHeadPosition(); pos != nullptr && objects.GetCount() < count;)
            if (CObj* obj = objs->m_list.GetNext(pos); obj->m_kind == kind && !obj->IsDeleted())
                objects.Add(CDataObj(obj));
        return objects;
    }
    void Show(const CDataObjs& objects)
    {
        m_page->ShowPropBrowse(CSchedPropBrowse(kSelectionOfObjects, objects));
        DrainMessages();
    }
    bool MergeEnabled() const { return m_page->m_tabs.IsButtonEnabled(CCtrlTabs::kMerge); }
    CCountingView& View() const { return *dynamic_cast<CCountingView*>(m_view); }

    CVantorBarMini* m_mini = nullptr;
    CVantorBarMiniSchedule* m_page = nullptr;
};

TEST_F(MiniScheduleTest, ThreeTeachersMergeUntilMergeIsTurnedOffAndLaterSelectionsKeepThatChoice)
{
    const CDataObjs teachers = Live(kKindTeacher, 5);
    ASSERT_EQ(teachers.GetCount(), 5);
    CDataObjs three;
    for (int i = 0; i < 3; ++i)
        three.Add(teachers.GetAt(i));
    Show(three);
    const CSchedBrowse& shown = m_page->GetShownBrowse();
    EXPECT_EQ(shown.m_viewKind, 0x20000 + kKindTeacher);
    EXPECT_EQ(shown.m_objects.GetCount(), 3);
    EXPECT_TRUE(IsMergedBrowse(shown));
    EXPECT_TRUE(m_page->IsMerged());
    EXPECT_TRUE(MergeEnabled());

    m_page->SendMessage(WM_APP_TABS_MERGE, 0, 0);
    DrainMessages();
    EXPECT_FALSE(IsMergedBrowse(m_page->GetShownBrowse()));

    CDataObjs two;
    two.Add(teachers.GetAt(3));
    two.Add(teachers.GetAt(4));
    Show(two);
    EXPECT_EQ(m_page->GetShownBrowse().m_objects.GetCount(), 2);
    EXPECT_FALSE(IsMergedBrowse(m_page->GetShownBrowse()));
}

TEST_F(MiniScheduleTest, OneTeacherDisablesMergeAndAnUnchangedSelectionLeavesTheGridAlone)
{
    const CDataObjs one = Live(kKindTeacher, 1);
    ASSERT_EQ(one.GetCount(), 1);
    Show(one);
    EXPECT_FALSE(MergeEnabled());
    EXPECT_FALSE(IsMergedBrowse(m_page->GetShownBrowse()));

    const int before = View().refreshes;
    Show(one);
    EXPECT_EQ(View().refreshes, before);
    Show(Live(kKindTeacher, 2));
    EXPECT_GT(View().refreshes, before);
}

TEST_F(MiniScheduleTest, SetsShowAsAnActivitiesTimetableAndAChangesDayAsItsWeek)
{
    const CDataObjs sets = Live(kKindSet, 1);
    if (!sets.IsEmpty()) {
        Show(sets);
        EXPECT_EQ(m_page->GetShownBrowse().m_viewKind, 0x20000 + kKindActivity);
        EXPECT_EQ(m_page->GetShownBrowse().m_objects.GetCount(), 1);
    }

    CVantorDoc& document = *m_view->GetDoc();
    const COleDateTime wednesday(2025, 1, 8, 0, 0, 0);
    CSchedDay* const day = document.GetDateSchedule(wednesday, true, true);
    ASSERT_NE(day, nullptr);
    const CDataObjs week = document.GetWeekSchedules(wednesday, true);
    ASSERT_GT(week.GetCount(), 1);
    CDataObjs one;
    one.Add(day->m_day);
    Show(one);
    const CSchedBrowse& shown = m_page->GetShownBrowse();
    EXPECT_EQ(shown.m_viewKind, 0x20000 + kKindChangesDay);
    EXPECT_EQ(shown.m_objects.GetCount(), week.GetCount());
    EXPECT_EQ(shown.m_filter.m_days.GetCount(), week.GetCount());
}

TEST_F(MiniScheduleTest, AnEmptySelectionShowsTheEmptyTimetable)
{
    Show(Live(kKindTeacher, 1));
    Show(CDataObjs());
    EXPECT_EQ(m_page->GetShownBrowse().m_viewKind, 0x20001);
    EXPECT_TRUE(m_page->GetShownBrowse().m_objects.IsEmpty());
}

TEST_F(MiniScheduleTest, APageAsTallAsTheViewLessFiftyShowsFullScreenPressed)
{
    CRect view;
    m_view->GetClientRect(&view);
    CRect page;
    m_page->GetWindowRect(&page);
    m_page->SetWindowPos(nullptr, 0, 0, page.Width(), view.Height() - CVantorBarMiniSchedule::kFullScreenMargin - 1,
                         SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(m_page->m_tabs.m_bFullScreen);
    m_page->SetWindowPos(nullptr, 0, 0, page.Width(), view.Height() - CVantorBarMiniSchedule::kFullScreenMargin,
                         SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_TRUE(m_page->m_tabs.m_bFullScreen);
    EXPECT_TRUE(m_page->IsFullScreen());
}

inline const CVantorViewCreators kScheduleAndCombinations{.combinationsBar = &CreateCombinationsBar,
                                                         .miniBar = &CreateMiniBar};

// Tom's two activities, placed in the first two hours of Monday.
constexpr const wchar_t* kTomsActivities = L"<A><a i=\"A1\" t=\"T1\" K=\"1\"/><a i=\"A2\" t=\"T1\" K=\"1\"/></A>";

class MiniScheduleOfTomTest : public MiniScheduleTest {
protected:
    void SetUp() override
    {
        SetVantorViewCreators(&kScheduleAndCombinations);
        SetVantorPaneCreators(&kSchedulePanes);
        ASSERT_NO_FATAL_FAILURE(
            OpenTimetable({{L"D", kOneWeek}, {L"L", kHourPeriods}, {L"T", kThreeTeachers}, {L"A", kTomsActivities}}));
        CSchedBrowse tom(kKindTeacher, Objs({L"T1"}), Objs({L"D1", L"D2", L"D3", L"D4", L"D5"}));
        tom.m_viewKind = kKindTeacher;
        tom.m_filter.m_days.SetFlags(CVantorView::kSelectedDays);
        m_view->GoToBrowse(tom, nullptr);
        DrainMessages();
        for (const auto& [activity, start] : {std::pair{L"A1", 480}, std::pair{L"A2", 540}}) {
            m_lessons.push_back(std::make_unique<CSchedCell>(Obj(activity)));
            m_lessons.back()->m_time = CSchedTime(Obj(L"D1"), start, start + 60);
            m_view->GetDoc()->GetSchedules().AddCell(*m_lessons.back());
        }
        m_view->RefreshAllGrids();
        DrainMessages();
        ASSERT_NO_FATAL_FAILURE(FindPage());
        Show(Objs({L"T1"}));
    }

    CGridCells& ViewGrid() const { return *m_view->m_gridView.GetGrid(); }
    CGridCells& PageGrid() const { return *m_page->m_gridView.GetGrid(); }
    // The times the grid's selection covers, in order.
    std::vector<std::pair<int, int>> SelectedTimes(const CSchedBrowse& browse) const
    {
        std::vector<std::pair<int, int>> times;
        const CSchedFilter filter = m_view->GetSelectionFilter(browse);
        for (POSITION at = filter.m_times.GetHeadPosition(); at != nullptr;) {
            const CSchedTime& time = filter.m_times.GetNext(at);
            times.emplace_back(time.m_start, time.m_end);
        }
        return times;
    }

    std::vector<std::unique_ptr<CSchedCell>> m_lessons;
};

TEST_F(MiniScheduleOfTomTest, TheViewsSelectionIsMarkedInTheGridAndKeptWhenTheGridIsFilledAgain)
{
    ASSERT_EQ(m_page->GetShownBrowse().m_objects.GetCount(), 1);
    const int row = ViewGrid().GetFixedRowCount();
    const int col = ViewGrid().GetFixedColCount();
    ASSERT_GE(ViewGrid().GetRowCount(), row + 2);
    // Two hours of Tom's day, told to the panes as a drag over them tells them.
    ViewGrid().SelectRange(CGridCellRange(row, col, row + 1, col), false, 1, nullptr);
    DrainMessages();
    const std::vector<std::pair<int, int>> selected = SelectedTimes(*m_view->GetActiveBrowse());
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(m_page->GetSelectionBrowses().size(), m_view->SetBrowseToSelection(*m_view->GetActiveBrowse()).size());
    EXPECT_EQ(SelectedTimes(m_page->GetShownBrowse()), selected);

    // A grid marked for rebuilding is filled again for the same selection, and the marks come back.
    const int before = View().refreshes;
    m_view->RefreshChangedObject(Obj(L"T1"), nullptr);
    Show(Objs({L"T1"}));
    EXPECT_GT(View().refreshes, before);
    EXPECT_EQ(SelectedTimes(m_page->GetShownBrowse()), selected);

    ViewGrid().SelectRange(CGridCellRange(row + 2, col, row + 2, col), false, 1, nullptr);
    DrainMessages();
    EXPECT_EQ(SelectedTimes(m_page->GetShownBrowse()), SelectedTimes(*m_view->GetActiveBrowse()));
    EXPECT_NE(SelectedTimes(m_page->GetShownBrowse()), selected);
}

TEST_F(MiniScheduleOfTomTest, TheSelectedCombinationGivesUnmergedCombinationEntriesOfItsObjects)
{
    auto* const bar = dynamic_cast<CVantorBarCombinations*>(m_view->m_pCombinationsBar.get());
    ASSERT_NE(bar, nullptr);
    CVantorBarCombinationsWnd& window = bar->GetWindow();
    bar->Show(true);
    const CSchedBrowse& browse = *m_view->GetActiveBrowse();
    bar->SetSelection(CSchedPropBrowse(7, browse, browse.m_objects, browse.m_filter, m_lessons.front().get()));
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const auto ended = [&] {
        CCtrlTabs& tabs = window.GetResultTabs();
        return tabs.GetTabCount() > 0 && tabs.GetTabRecord(0).m_label.GetText().Find(GetPhrase(5419)) == 0;
    };
    while (!ended() && std::chrono::steady_clock::now() < limit) {
        DrainMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ended());
    ASSERT_GE(window.GetThumbnails().GetCount(), 1);
    EXPECT_EQ(window.GetShownResult(), nullptr);

    CCtrlThumbnails& strip = window.GetThumbnails();
    strip.Invalidate(FALSE);
    strip.UpdateWindow();
    DrainMessages();
    POINT first{strip.GetThumbnailSize().cx / 2, strip.GetThumbnailSize().cy / 2};
    strip.ClientToScreen(&first);
    MoveTo(first);
    DrainMessages();
    Click(first);
    DrainMessages();
    ASSERT_NE(window.GetSelectedCombination(), nullptr);
    const std::vector<CSchedBrowse>* const result = window.GetShownResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->size(), 7U);
    EXPECT_GE((*result)[kKindTeacher].m_objects.Find(Obj(L"T1")), 0);
    EXPECT_FALSE((*result)[kKindActivity].m_objects.IsEmpty());

    const auto& entries = m_page->GetBrowses().GetKindTabs(kKindTeacher);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries.front()->m_title, CString(L"Combination"));
    EXPECT_EQ(entries.front()->m_objects.GetAt(0).m_pObj, Obj(L"T1").m_pObj);
    EXPECT_FALSE(m_page->m_tabs.m_bMergeState);

    // The pane hidden, the result goes and a plain selection is shown again.
    bar->Show(false);
    DrainMessages();
    EXPECT_EQ(window.GetShownResult(), nullptr);
    Show(Objs({L"T1"}));
    EXPECT_TRUE(m_page->GetBrowses().GetKindTabs(kKindTeacher).empty() ||
                m_page->GetBrowses().GetKindTabs(kKindTeacher).front()->m_title != CString(L"Combination"));
}

}  // namespace
}  // namespace test
