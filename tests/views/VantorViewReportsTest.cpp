#include "tests/views/TestTimetableWindow.h"

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "foundation/data/ObjKinds.h"
#include "grid/reports/RepListView.h"
#include "reports/kinds/RepReportObjects.h"
#include "views/VantorViewCreators.h"

#include <gtest/gtest.h>

#include <utility>

namespace test {
namespace {

constexpr UINT kReportsTeachersButton = 20424;
constexpr UINT kReportsActivitiesButton = 21856;
constexpr UINT kReportsTeachersDrop = 20430;
constexpr UINT kReportsRoomsDrop = 20433;

// The timetable window with the program's report grid on its reports page.
class VantorViewReportsTest : public TimetableWindowTest {
protected:
    void SetUp() override
    {
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
        DrainMessages();
    }
    void TearDown() override
    {
        m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }
    bool DropShown(UINT drop) const
    {
        CCtrlDrop* const element = m_view->m_reportCaption.GetDrop(drop);
        return element != nullptr && element->GetField().IsWindowVisible();
    }

    CVantorViewCreators m_creators;
};

TEST_F(VantorViewReportsTest, AKindButtonShowsOnlyItsKindsObjectsAndTheActivitiesNone)
{
    ASSERT_NE(m_view->GetReportView(), nullptr);
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    EXPECT_EQ(m_view->GetReportObjectKind(), kKindTeacher);
    EXPECT_NE(m_view->GetReportObjectTree(), nullptr);
    EXPECT_TRUE(DropShown(kReportsTeachersDrop));
    EXPECT_FALSE(DropShown(kReportsRoomsDrop));

    m_view->SendMessage(WM_COMMAND, kReportsActivitiesButton);
    EXPECT_EQ(m_view->GetReportObjectKind(), kKindActivity);
    EXPECT_EQ(m_view->GetReportObjectTree(), nullptr);
    EXPECT_FALSE(DropShown(kReportsTeachersDrop));

    m_view->SetReportObjectKind(-1);
    EXPECT_EQ(m_view->GetReportObjectKind(), -1) << "no button pressed";
    EXPECT_EQ(m_view->GetReportObjectTree(), nullptr);
}

TEST_F(VantorViewReportsTest, WithoutAReportKindTheGridSaysWhatToChooseAndTheTabIsReport)
{
    m_view->RebuildReport(true);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->HasEmptyText());
    EXPECT_EQ(m_view->GetCurrentReport(), nullptr);
    EXPECT_FALSE(m_view->HasReport());
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), L"Report");
    EXPECT_TRUE(grid->IsWindowVisible()) << "the reports page shows the grid";
}

TEST_F(VantorViewReportsTest, TheChosenKindShowsItsReportAndEachTabGetsItsOwnBackAsTheTabsSwitch)
{
    ASSERT_TRUE(m_view->SelectReportKind(CRepReportObjects::kReportType));
    EXPECT_EQ(m_view->GetSelectedReportKind(), CRepReportObjects::kReportType);
    m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
    CRepReport* const first = m_view->GetCurrentReport();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(m_view->HasReport());
    EXPECT_EQ(first->GetReportType(), CRepReportObjects::kReportType);
    EXPECT_EQ(first->GetObjKind(), kKindTeacher);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_EQ(grid->GetReport(), first);
    EXPECT_EQ(grid->GetCellValue(2, first->GetColumns().front()->gridColumn), L"Tom");
    EXPECT_EQ(m_view->m_reportTabs.GetTabLabel(0), first->GetTitle());

    // The placeholder opens a tab with a report of its own.
    m_view->m_reportTabs.ActivateTabByUser(m_view->m_reportTabs.GetTabCount() - 1);
    CRepReport* const second = m_view->GetCurrentReport();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(grid->GetReport(), second);

    m_view->m_reportTabs.ActivateTab(0);
    EXPECT_EQ(m_view->GetCurrentReport(), first);
    EXPECT_EQ(grid->GetReport(), first) << "the first tab's report, given back";
}

}  // namespace
}  // namespace test
