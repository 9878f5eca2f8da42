#include "app/VantorChildFrame.h"

#include "platform/mfc/View.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/SendMessage.h"
#include "tests/app/TestDocumentWindow.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <utility>

namespace test {
namespace {

class ChildFrameTest : public DocumentWindowTest {
protected:
    CVantorChildFrame& Shown()
    {
        WriteTimetable(L"week.plorx8");
        Open(L"week.plorx8");
        auto* child = dynamic_cast<CVantorChildFrame*>(Frame().GetChildFrame());
        EXPECT_NE(child, nullptr);
        return *child;
    }
    // The client area that the frame's non-client calculation leaves of its window rectangle.
    static CRect ClientOf(CVantorChildFrame& child)
    {
        CRect rect;
        child.GetWindowRect(&rect);
        child.SendMessage(WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&rect)));
        return rect;
    }
};

TEST_F(ChildFrameTest, KeepsItsTextToItselfAndCopiesWhatTheBufferHolds)
{
    CVantorChildFrame& child = Shown();
    child.SendMessage(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Timetable"));
    EXPECT_EQ(child.SendMessage(WM_GETTEXTLENGTH), 9);
    wchar_t buffer[8] = {L'x', L'x', L'x', L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(child.SendMessage(WM_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), 4);
    EXPECT_EQ(std::wstring(buffer), L"Time");
    EXPECT_EQ(buffer[5], L'x') << "nothing past the buffer";
    child.SendMessage(WM_SETTEXT, 0, 0);
    EXPECT_EQ(child.SendMessage(WM_GETTEXTLENGTH), 0);
}

TEST_F(ChildFrameTest, OnlyWhileMaximisedTheSidePanesEdgeIsAStripAndTheFrameAnswersAsCaption)
{
    CVantorChildFrame& child = Shown();
    // The client area as each direction lays it out.
    const auto clientsOf = [&child] {
        ScopedValue leftToRight(g_bRightToLeft, false);
        const CRect ltr = ClientOf(child);
        g_bRightToLeft = true;
        return std::pair(ltr, ClientOf(child));
    };
    ASSERT_TRUE(child.IsZoomed());
    CRect window;
    child.GetWindowRect(&window);
    const LPARAM middle = MAKELPARAM(window.CenterPoint().x, window.CenterPoint().y);
    EXPECT_EQ(child.SendMessage(WM_NCHITTEST, 0, middle), HTCAPTION);
    const auto [zoomedLtr, zoomedRtl] = clientsOf();
    EXPECT_EQ(zoomedRtl.left - zoomedLtr.left, CVantorChildFrame::kSplitterWidth) << "the strip at the left";
    EXPECT_EQ(zoomedRtl.right - zoomedLtr.right, CVantorChildFrame::kSplitterWidth) << "or at the right";
    // Made tiny and then maximised, its frame lies outside the MDI client and the strip inside it.
    CRect mdiClient;
    child.GetParent()->GetClientRect(&mdiClient);
    child.GetParent()->ClientToScreen(&mdiClient);
    EXPECT_EQ(CRect(zoomedLtr.left, zoomedLtr.top, zoomedLtr.right + CVantorChildFrame::kSplitterWidth, zoomedLtr.bottom),
        mdiClient);

    child.MDIRestore();
    ASSERT_FALSE(child.IsZoomed());
    EXPECT_NE(child.SendMessage(WM_NCHITTEST, 0, middle), HTCAPTION);
    const auto [restoredLtr, restoredRtl] = clientsOf();
    EXPECT_EQ(restoredLtr, restoredRtl) << "no strip";
}

TEST_F(ChildFrameTest, TheDragStopsAtTheSidePaneOrNearTheFramesEdgesMirroredRightToLeft)
{
    const struct {
        const char* name;
        bool rightToLeft;
        bool paneShown;
        bool outwards;  // towards the side pane
    } cases[] = {
        {"inwards", false, false, false},
        {"outwards, no pane", false, false, true},
        {"outwards to the pane", false, true, true},
        {"right to left, inwards", true, false, false},
        {"right to left, outwards, no pane", true, false, true},
        {"right to left, outwards to the pane", true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedValue direction(g_bRightToLeft, c.rightToLeft);
        g_testViewScript = TestViewScript();
        CVantorChildFrame& child = Shown();
        CRect frame;
        child.GetWindowRect(&frame);
        CRect main;
        Frame().GetWindowRect(&main);
        const CRect pane = c.rightToLeft ? CRect(frame.left + 40, frame.top, frame.left + 60, frame.bottom)
                                         : CRect(frame.right - 60, frame.top, frame.right - 40, frame.bottom);
        if (c.paneShown)
            g_testViewScript.sidePane = pane;
        // The expected drag position.
        int x = 0;
        if (!c.outwards)
            x = c.rightToLeft ? frame.right - 10 : frame.left + 10;
        else if (c.paneShown)
            x = c.rightToLeft ? pane.right : pane.left;
        else
            x = c.rightToLeft ? main.left + 10 : main.right - 10;
        // In the strip beside the view, inside the hot zone.
        const CPoint grip(c.rightToLeft ? frame.left + 6 : frame.right - 6, frame.CenterPoint().y);
        const CPoint far(c.outwards == c.rightToLeft ? main.left - 50 : main.right + 50, grip.y);

        MoveTo(grip);
        PumpUntilIdle();
        EXPECT_TRUE(child.IsOverSplitter());
        EXPECT_EQ(CWnd::GetCapture(), &child);
        Press(grip);
        MoveTo(far);
        PumpUntilIdle();
        EXPECT_TRUE(child.IsDragging());
        CRect drag = child.GetDragRect();
        drag.OffsetRect(main.left, main.top);
        EXPECT_EQ(drag.CenterPoint().x, x);
        EXPECT_EQ(drag.Width(), 6);
        ASSERT_FALSE(g_testViewScript.resizes.empty());
        EXPECT_EQ(g_testViewScript.resizes.back(),
            c.rightToLeft ? drag.left - frame.left - 6 : frame.right - drag.right - 6);
        Release(far);
        PumpUntilIdle();
        EXPECT_FALSE(child.IsDragging());
        EXPECT_TRUE(child.GetDragRect().IsRectEmpty());
        EXPECT_TRUE(Frame().CloseDocumentWindow());
    }
}

TEST_F(ChildFrameTest, InTheFullScreenStateTheStripTakesNeitherCursorNorCaptureAndTheViewNoFrameSize)
{
    CVantorChildFrame& child = Shown();
    g_testViewScript.frameSizes = 0;
    Frame().SetWindowPos(nullptr, 0, 0, 1000, 700, SWP_NOZORDER);
    EXPECT_EQ(g_testViewScript.frameSizes, 1) << "the view is told the frame's size";
    g_testViewScript.fullScreen = true;
    Frame().SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
    EXPECT_EQ(g_testViewScript.frameSizes, 1) << "but not while it fills the screen";
    CRect frame;
    child.GetWindowRect(&frame);
    MoveTo(CPoint(frame.right - 6, frame.CenterPoint().y));
    PumpUntilIdle();
    EXPECT_FALSE(child.IsOverSplitter());
    EXPECT_NE(CWnd::GetCapture(), &child);
}

TEST_F(ChildFrameTest, ClosingReturnsTheFrameToItsStartAreaAndTheThreadKeepsItsDocument)
{
    Shown();
    CVantorDoc* const document = Thread().GetDocument();
    for (CCtrlToolBar* bar : {&Frame().GetEditToolBar(), &Frame().GetDatabaseToolBar()})
        Frame().ShowControlBar(bar, TRUE, FALSE);
    ASSERT_TRUE(Frame().CloseDocumentWindow());
    EXPECT_EQ(Frame().GetChildFrame(), nullptr);
    EXPECT_EQ(Frame().GetView(), nullptr);
    EXPECT_EQ(Thread().GetView(), nullptr);
    EXPECT_EQ(Thread().GetDocument(), document);
    EXPECT_FALSE(Frame().IsDocumentShown());
    EXPECT_EQ(g_testViewScript.hides, 1) << "the view's own windows hidden";
    EXPECT_TRUE(g_testViewScript.destroyedWhileClosing);
    EXPECT_FALSE(CVantorChildFrame::IsClosingOnThisThread());
    const struct {
        const char* name;
        CWnd* window;
        bool shown;
    } windows[] = {
        {"caption strip", &Frame().GetCaptionStrip(), true},
        {"start area", &Frame().GetMDIClient().GetStartArea(), true},
        {"announcements pane", &Frame().GetMDIClient().GetAnnouncementsPane(), true},
        {"edit toolbar", &Frame().GetEditToolBar(), false},
        {"database toolbar", &Frame().GetDatabaseToolBar(), false},
        {"reports toolbar", &Frame().GetReportsToolBar(), false},
        {"constraints toolbar", &Frame().GetConstraintsToolBar(), false},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(w.window->IsWindowVisible() != FALSE, w.shown);
    }
    EXPECT_EQ(Frame().GetMDIClient().GetStartArea().GetParent(), &Frame().GetMDIClient());
    CCtrlToolBar& strip = Frame().GetCaptionStrip();
    for (const UINT command : {ID_MENU_EDIT, ID_MENU_VIEW})
        EXPECT_FALSE(strip.GetButton(strip.CommandToIndex(command)).m_enabled) << command;
    EXPECT_TRUE(strip.GetButton(strip.CommandToIndex(ID_MENU_FILE)).m_enabled);

    // Shown again from the document the thread kept.
    Frame().ShowDocument(1, 0, FALSE);
    EXPECT_NE(Frame().GetView(), nullptr);
    EXPECT_EQ(Thread().GetDocument(), document);
}

}  // namespace
}  // namespace test
