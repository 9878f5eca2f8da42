/*
 * Checks that a sort level chosen in the report grid of a shared document goes out as one message
 * and reaches the views as one notification. The test opens the file as a client, runs the column
 * command inside the window's own context, and then counts in the relay and in the view log.
 */
#include "grid/reports/RepListView.h"

#include "document/VantorDoc.h"
#include "document/VantorRemoteConnection.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ViewOperationCodes.h"
#include "options/Opts.h"
#include "reports/kinds/RepReportObjects.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/reports/RepListViewTestPage.h"
#include "tests/reports/TestReportCsv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace test {
namespace {

// Ann's window on a shared file, its report grid on the teachers' objects report.
class RepListViewSharingTest : public DocFileSchoolTest {
protected:
    // Each member uses those above it: the window writes to the log, the client joins the relay
    // with the window, and opening needs the client.
    ReportPartsInstalled m_installed;
    TestViewLog m_log;
    TestDocWindow m_window{m_map, m_log};
    TestSharingRelay m_relay{L"Plans\\Term\\shared.plorx8"};
    TestSharingClient& m_client = m_relay.Connect(m_window, L"Ann");
    CVantorDoc* m_shown = m_client.Open();
};

TEST_F(RepListViewSharingTest, ASortLevelFromTheColumnMenuIsSentOnceAndTheViewsReadItOnce)
{
    ASSERT_NE(m_shown, nullptr);
    // The log already has entries from opening the file, so only those after this position are
    // counted.
    const std::size_t before = m_log.Entries().size();
    // A failed ASSERT inside the lambda leaves just the lambda; the counts after it still run.
    m_window.Run([&] {
        std::unique_ptr<CObj> teacher = CObj::CreateObj(kKindTeacher);
        teacher->m_strId = teacher->m_strName = L"Ann";
        // The release ends the pointer's ownership, so the school's list has to take the teacher
        // over.
        m_shown->GetSchool()->GetObjs(kKindTeacher)->Add(teacher.release(), false, nullptr, false);
        RepListViewTestPage page(m_shown);
        page.reportKind = CRepReportObjects::kReportType;
        // The view deletes itself as its window goes.
        auto* const grid = new CRepListView(&page);
        ASSERT_TRUE(grid->Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 600, 300},
                                 CWnd::FromHandle(m_window.thread.m_mainWnd), 1));
        grid->OnInitialUpdate();
        grid->ShowReport();
        ASSERT_NE(grid->GetReport(), nullptr);
        grid->OnColumnCommand(grid->GetReport()->GetColumns().front()->gridColumn,
                              CRepListView::kNotSortedCommand + 1);
        grid->DestroyWindow();
    });
    // Options messages are counted over the relay's whole life, so opening the file must not have
    // sent one either.
    EXPECT_EQ(m_relay.Messages(CVantorRemoteConnection::kMessageOptions).size(), 1u);
    const auto entries = m_log.Entries();
    EXPECT_EQ(std::count_if(entries.begin() + static_cast<std::ptrdiff_t>(before), entries.end(),
                            [](const auto& entry) { return entry.second == kOpOptionsChanged; }),
              1);
}

}  // namespace
}  // namespace test
