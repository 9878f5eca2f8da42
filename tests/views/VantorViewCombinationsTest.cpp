// What the view tells its combinations bar: each grid selection's filter, and around every step applied
// to the document the search stopped with its combination deselected, then told of the change.

#include "tests/views/TestSampleWeek.h"

#include "document/SchedUndo.h"
#include "views/VantorViewBars.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

constexpr UINT kDeleteLessons = 3924;

class RecordingCombinationsBar final : public CVantorCombinationsBar {
public:
    explicit RecordingCombinationsBar(std::string& calls) : m_calls(calls) {}
    bool OnViewSelectionChanged(const CSchedFilter& filter) override
    {
        m_calls += filter.m_days.IsEmpty() ? "selection " : "selection-of-a-day ";
        return true;
    }
    void StopAndDeselect() override { m_calls += "stop "; }
    void OnDocumentChanged() override { m_calls += "changed "; }

private:
    std::string& m_calls;
};

class VantorViewCombinationsTest : public SampleWeekTest {
protected:
    void SetUp() override
    {
        SampleWeekTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view->m_pCombinationsBar = std::make_unique<RecordingCombinationsBar>(m_calls);
    }
    void TearDown() override
    {
        m_view->m_pCombinationsBar.reset();
        SampleWeekTest::TearDown();
    }

    std::string m_calls;
};

TEST_F(VantorViewCombinationsTest, TheBarHearsOfEachSelectionAndOfEveryStepAfterItsSearchStopped)
{
    const std::optional<LessonCase> found = FindCase();
    ASSERT_TRUE(found);
    m_grid->SetSelection(CGridCellRanges(CGridCellRange(found->lesson.m_nRow, found->lesson.m_nCol, found->lesson.m_nRow,
                                                        found->lesson.m_nCol)),
                         true, 1, nullptr);
    DrainMessages();
    EXPECT_EQ(m_calls, "selection-of-a-day ");

    m_calls.clear();
    const int steps = m_view->GetDoc()->GetUndo().GetUndoCount();
    m_view->SendMessage(WM_COMMAND, kDeleteLessons, 0);
    DrainMessages();
    ASSERT_EQ(m_view->GetDoc()->GetUndo().GetUndoCount(), steps + 1);
    // The deletion's refresh may select again; the step's own calls come in this order.
    const std::size_t stop = m_calls.find("stop ");
    ASSERT_NE(stop, std::string::npos) << m_calls;
    EXPECT_NE(m_calls.find("changed ", stop), std::string::npos) << m_calls;
}

}  // namespace
}  // namespace test
