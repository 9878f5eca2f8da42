// The program's sample in a headless document window: the side pane and the mini bar docked in the
// column right of the timetable, against the golden image of the frame.
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "tests/views/panes/TestPaneBars.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/VantorBarConflicts.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarMiniCalendar.h"
#include "views/panes/VantorPaneCreators.h"

namespace test {
namespace {

inline const CVantorPaneCreators kColumnPanes{
    .conflicts = &MakeVantorBarConflicts, .changes = &MakeVantorBarChanges, .calendar = &MakeVantorBarMiniCalendar};

class ColumnPixelsTest : public PaneBarsTest {
protected:
    PixelImage FramePixels()
    {
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        PumpUntilIdle();
        return PixelsOf(m_frame->GetSafeHwnd());
    }
};

TEST_F(ColumnPixelsTest, TheSamplesWindowShowsBothBarsDockedBesideTheView)
{
    SetVantorViewCreators(&kViewCreators);
    SetVantorPaneCreators(&kColumnPanes);
    ASSERT_NO_FATAL_FAILURE(OpenSampleCopy(VANTOR_SAMPLE));
    auto* const side = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    auto* const mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
    ASSERT_NE(side, nullptr);
    ASSERT_NE(mini, nullptr);
    ASSERT_TRUE(side->IsWindowVisible() && mini->IsWindowVisible());
    mini->m_tabs.ActivateTab(CVantorBarMini::kTabCalendar);
    // A month of the sample's year, so that today is neither shown nor circled.
    auto* const calendar = dynamic_cast<CVantorBarMiniCalendar*>(mini->GetPage(CVantorBarMini::kTabCalendar));
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->m_calendar.SelectSingleDate(COleDateTime(2024, 9, 2, 0, 0, 0)));
    PumpUntilIdle();

    // Down to the column's end: the status bar below shows today's date.
    CRect frame;
    CRect column;
    m_frame->GetWindowRect(&frame);
    mini->GetWindowRect(&column);
    const CRect shown(0, 0, frame.Width(), column.bottom - frame.top);
    const PixelImage first = FramePixels().Copy(shown);
    EXPECT_EQ(ComparePixelMaps(FramePixels().Copy(shown), first, 0).pixels, 0) << "the frame paints alike twice";
    EXPECT_TRUE(MatchesGolden(first, TestDataPath("goldens/document-column.png"), 8, 200));
}

}  // namespace
}  // namespace test
