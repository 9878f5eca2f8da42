#include "tests/views/TestSampleWeek.h"
#include "tests/views/TestTimetableWindow.h"

#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "controls/drop/CtrlDrop.h"
#include "foundation/data/ObjKinds.h"
#include "grid/reports/RepListView.h"
#include "reports/kinds/RepReportFactory.h"
#include "reports/kinds/RepReportObjects.h"
#include "tests/reports/TestReportTable.h"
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

// The program's sample with the report grid on its reports page.
class VantorViewSampleReportsTest : public SampleWeekTest {
protected:
    void SetUp() override
    {
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
        SampleWeekTest::SetUp();
    }
    void TearDown() override
    {
        m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    CVantorViewCreators m_creators;
};

TEST_F(VantorViewSampleReportsTest, TheTeachersReportsShowAsTheReportWritesItsTable)
{
    constexpr int kConflictsReport = 1;
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    for (const int type : {kConflictsReport, CRepReportObjects::kReportType}) {
        ASSERT_TRUE(m_view->SelectReportKind(type));
        m_view->SendMessage(WM_COMMAND, kReportsTeachersButton);
        CRepListView* const grid = m_view->GetReportView();
        ASSERT_NE(m_view->GetCurrentReport(), nullptr);
        EXPECT_EQ(m_view->GetCurrentReport()->GetReportType(), type);

        // The same report built beside the view, written into a table in memory.
        std::unique_ptr<CRepReport> expected = CreateReport(*m_view->GetDoc(), type);
        CSchedFilter filter;
        grid->GetPageFilter(filter);
        CDataObjs teachers;
        grid->GetTreeObjects(teachers);
        ASSERT_TRUE(expected->BuildFor(false, kKindTeacher, teachers, filter, nullptr));
        TestReportTable table(false, grid->GetWindowWidth(), grid->GetScreenWidth());
        expected->FillGrid(table);
        ASSERT_EQ(grid->GetRowCount() + 1, table.GetRowCount()) << type;
        ASSERT_EQ(grid->GetColumnCount(), table.GetColumnCount()) << type;
        for (int row = 0; row < table.GetRowCount(); ++row)
            for (int column = 0; column < table.GetColumnCount(); ++column)
                EXPECT_EQ(grid->GetCellValue(row, column), table.GetCellValue(row, column)) << type << ": " << row << ", " << column;
        EXPECT_EQ(grid->GetCellValue(0, CRepReport::kMarkGridColumn), m_view->GetCurrentReport()->GetFullTitle());
    }
    EXPECT_GT(m_view->GetReportView()->GetRowCount(), 3) << "a row per teacher of the sample";
}

}  // namespace
}  // namespace test
