#pragma once
// For the tests of the side pane's Conflicts and Changes panes: the week grid of three teachers opened
// with the real side pane, holding the real pane of the test beside stand-ins, the grid's browse as the
// view's timetable browse, and the pane's jobs served until they end.

#include "tests/views/TestWeekGrid.h"
#include "tests/views/panes/TestPaneBars.h"
#include "tests/views/panes/TestServeQueue.h"

#include "views/panes/VantorBarActivitiesObjects.h"

namespace test {

// The pane and the slot of its maker in the side pane's record.
template <class Pane, std::unique_ptr<CVantorSidePanePane> (*CVantorPaneCreators::*Slot)(CVantorView&)>
class ListPaneTest : public WeekGridTest {
protected:
    void SetUp() override
    {
        s_pane = nullptr;
        m_creators = kAllPanes;
        m_creators.*Slot = &Make;
        SetVantorViewCreators(&kViewCreators);
        SetVantorPaneCreators(&m_creators);
        ASSERT_NO_FATAL_FAILURE(WeekGridTest::SetUp());
        ASSERT_NE(s_pane, nullptr);
        m_bar = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(m_bar, nullptr);
        m_view->m_pTabBrowse = &m_browse;
    }
    void TearDown() override
    {
        if (m_view != nullptr) {
            m_view->m_pTabBrowse = nullptr;
            m_frame->CloseDocumentWindow();
        }
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    static std::unique_ptr<CVantorSidePanePane> Make(CVantorView& view)
    {
        auto pane = std::make_unique<Pane>(view);
        s_pane = pane.get();
        return pane;
    }

    Pane& ThePane() const { return *s_pane; }
    // Serves the calls of the queue's jobs until none is left.
    void ServeJobs(int queue)
    {
        ServeQueueUntilEmpty(m_view->GetThreadList(queue));
        DrainMessages();
    }
    // A selection of the first teacher on a day in minutes, as the view hands it on.
    CSchedFilter Selection(const wchar_t* day, int start, int end) const
    {
        return CSchedFilter(Objs({day}), start, end);
    }

    CVantorPaneCreators m_creators;
    CVantorBarActivitiesObjects* m_bar = nullptr;
    static inline Pane* s_pane = nullptr;
};

}  // namespace test
