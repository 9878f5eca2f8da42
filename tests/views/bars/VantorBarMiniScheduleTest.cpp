// The mini bar's Schedule page on the program's sample: the merge choices of plain selections and of
// combination results, the Merge button by the number of objects, sets as activities, a changes day as
// its week, the grid refilled only for a changed browse, and the Full Screen button by the page's height.
#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/institution/ObjSchool.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorViewCreators.h"
#include "views/bars/VantorBarMiniSchedule.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"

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

TEST_F(MiniScheduleTest, ACombinationResultGivesSevenUnmergedEntriesAndAPlainSelectionTheNormalChoice)
{
    const CDataObjs teachers = Live(kKindTeacher, 7);
    ASSERT_EQ(teachers.GetCount(), 7);
    std::vector<CSchedBrowse> result(7);
    for (int i = 0; i < 7; ++i) {
        result[static_cast<size_t>(i)].m_objects.Add(teachers.GetAt(i));
        result[static_cast<size_t>(i)].m_objects.Add(teachers.GetAt((i + 1) % 7));
    }
    bool shown = true;
    m_page->SetShownResult([&]() -> const std::vector<CSchedBrowse>* { return shown ? &result : nullptr; });
    Show(teachers);
    const auto& entries = m_page->GetBrowses().GetKindTabs(kKindTeacher);
    ASSERT_EQ(entries.size(), 7U);
    for (const auto& entry : entries) {
        EXPECT_EQ(entry->m_title, CString(L"Combination"));
        EXPECT_EQ(entry->m_objects.GetCount(), 1);
    }
    EXPECT_FALSE(m_page->IsMerged());

    shown = false;
    Show(Live(kKindTeacher, 3));
    EXPECT_TRUE(IsMergedBrowse(m_page->GetShownBrowse()));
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

}  // namespace
}  // namespace test
