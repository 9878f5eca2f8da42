// The tips of missing dates reach the panes beside the program's timetable view: the side pane turned
// to the days, the first fitting day shown in the properties pane, and a balloon at its property row.
#include "export/PrintExpMainViewServices.h"

#include "controls/CtrlTip.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorViewBars.h"
#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"
#include "views/panes/properties/VantorBarMiniProperties.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Creators not named here stay null. The object has static lifetime because its address is handed
// over and used for as long as a window is open.
const CVantorViewCreators kMainViewServicesBars{
    .sidePane = &CreateSidePaneBar,
    .miniBar = &CreateMiniBar,
};

// Opens a copy of the sample document in a real timetable window with the side pane, the mini bar
// and its properties pane, so that the services act on live panes.
class PrintExpMainViewServicesTest : public test::TimetableWindowTest {
protected:
    void SetUp() override
    {
        m_panes.properties = &MakeVantorBarMiniProperties;
        // Both sets of creators have to be installed before the document opens, as building the
        // window asks them for its bars and panes.
        SetVantorViewCreators(&kMainViewServicesBars);
        SetVantorPaneCreators(&m_panes);
        // A fatal failure inside OpenCopy returns from that function alone; the wrapper makes it
        // end SetUp too.
        ASSERT_NO_FATAL_FAILURE(OpenCopy(VANTOR_SAMPLE_FILE));
        ASSERT_NE(m_view->GetMiniBar(), nullptr);
    }
    void TearDown() override
    {
        // Also runs after a SetUp that failed before there was a view. The window closes first,
        // while the creators are still installed; the pointer to m_panes must then go before the
        // fixture does.
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    CObjs& Days() const { return *m_view->GetDoc()->GetSchool()->GetObjs(kKindDay); }
    CDataObjs ShownInProperties() const { return m_view->GetMiniBar()->GetPropertiesSelection().m_objects; }
    // The balloon shown, given a moment to come up.
    const CCtrlTip* Balloon()
    {
        // Waits at most 20 * 10 = 200 milliseconds and handles messages in between, as the balloon
        // appears through them.
        for (int wait = 0; wait < 20 && CCtrlTip::CurrentTipWindow() == nullptr; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            DrainMessages();
        }
        // Null when no tip came up or when the window is of another class, so callers check before
        // use.
        return dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    }

    CVantorPaneCreators m_panes;
    const CPrintExpMainViewServices m_services{};
};

TEST_F(PrintExpMainViewServicesTest, TheFirstDayOrTheFirstAcceptedOneIsShownInThePropertiesPane)
{
    CObj* first = Days().FindObj(0, true, nullptr, true);
    CObj* second = Days().FindObj(1, true, nullptr, true);
    // With a single day, the first day and the accepted one could not be told apart.
    ASSERT_NE(second, nullptr) << "the sample has several days";

    // A null condition accepts the first day.
    ASSERT_TRUE(m_services.SelectPaneObject(kKindDay, nullptr));
    ASSERT_EQ(ShownInProperties().GetCount(), 1);
    EXPECT_EQ(ShownInProperties().GetAt(0).m_pObj, first);

    ASSERT_TRUE(m_services.SelectPaneObject(kKindDay, [&](const CObj& day) { return &day == second; }));
    ASSERT_EQ(ShownInProperties().GetCount(), 1);
    EXPECT_EQ(ShownInProperties().GetAt(0).m_pObj, second);

    EXPECT_FALSE(m_services.SelectPaneObject(kKindDay, [](const CObj&) { return false; }))
        << "no day lacks what is asked";
    // A search that finds nothing must not clear or change the selection.
    EXPECT_EQ(ShownInProperties().GetAt(0).m_pObj, second) << "left as it was";
}

TEST_F(PrintExpMainViewServicesTest, TheBalloonStandsAtTheShownDaysPropertyRowAndNeedsThatRow)
{
    // A day has to be shown first, for the row pointed at belongs to the properties pane.
    ASSERT_TRUE(m_services.SelectPaneObject(kKindDay, nullptr));
    // Lets the pane handle its waiting messages before a row is looked up in it.
    DrainMessages();
    ASSERT_TRUE(m_services.PointAtPropertyRow(kPropDayWeekdays, L"Here.", 4000));
    const CCtrlTip* tip = Balloon();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Text(), L"Here.");

    EXPECT_FALSE(m_services.PointAtPropertyRow(-12345, L"Here.", 4000)) << "no row of that property";
}

}  // namespace
