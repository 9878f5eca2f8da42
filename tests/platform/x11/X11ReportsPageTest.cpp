// The reports page of the program's timetable window on the virtual X server, on a copy of the sample:
// the page with the teachers' report of the chosen kind shows on the display as the layer composes it.

#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "grid/reports/RepListView.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace x11::test;

namespace {

class X11ReportsPageTest : public test::TimetableWindowTest {
protected:
    X11ReportsPageTest()
    {
        // As the program's start installs them.
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        m_creators.reportView = &CVantorView::MakeReportView;
        SetVantorViewCreators(&m_creators);
    }
    ~X11ReportsPageTest() override
    {
        m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
    }

    CVantorViewCreators m_creators;
    const std::filesystem::path m_sample =
        std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
};

TEST_F(X11ReportsPageTest, TheTeachersReportOfTheSampleShowsAsComposed)
{
    if (!Needed("xwd"))
        GTEST_SKIP() << "xwd reads the display (tools/apt-packages.txt)";
    constexpr int kActivitiesReport = 3;
    constexpr UINT kTeachersButton = 20424;
    OpenSampleCopy(m_sample);
    m_view->SetPageAndMode(CVantorView::kPageReports, CVantorView::kModeInteractive);
    ASSERT_TRUE(m_view->SelectReportKind(kActivitiesReport));
    m_view->SendMessage(WM_COMMAND, kTeachersButton);
    ASSERT_NE(m_view->GetCurrentReport(), nullptr);
    CRepListView* const grid = m_view->GetReportView();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsWindowVisible());
    EXPECT_GT(grid->GetRowCount(), 2) << "the report's rows";
    CRect frame;
    m_frame->GetWindowRect(&frame);
    EXPECT_TRUE(ShowsAsComposed(frame)) << "the window's pixels are those the layer composes";
    m_view->SetPageAndMode(CVantorView::kPageTimetable, CVantorView::kModeInteractive);
}

}  // namespace
