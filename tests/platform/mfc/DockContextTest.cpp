/*
 * Drags a docked bar with scripted mouse and key input and checks where it ends. A test puts a
 * drag context into the bar with Watch, queues a press and pumps messages; handling the press runs
 * the context's tracking loop inside that pump. CWatchedContext records what each move showed and
 * then runs one step of its script, which supplies the loop's next input. Once the pump returns,
 * the test compares such things as the recorded moves, the lists of the dock bars, the remembered
 * place and the mouse capture.
 */
#include "platform/mfc/DockContext.h"
#include "platform/mfc/MiniDockFrameWnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/platform/mfc/DockingFixture.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace docking_test {

// What each move of a drag showed: the side under it and the outline.
struct Seen {
    // A CBRS_ALIGN_ flag for the side that would take the bar, or 0 where it would float.
    DWORD side;
    CRect vert;
    CRect floating;
    CRect outline;
    // 1 around a docking rectangle, 3 around a floating one, as the tests below expect.
    int border;
    bool shown;
};

// The framework's drag, watched at each move. The loop takes the input of the script one step
// after each move, as a user's hand would come while the loop keeps up: the display would merge
// moves queued at once.
class CWatchedContext : public CDockContext {
public:
    explicit CWatchedContext(CControlBar* bar) : CDockContext(bar) {}

    using CDockContext::m_feedback;

    void Move(CPoint point) override
    {
        CDockContext::Move(point);
        CRect outline;
        m_feedback.GetWindowRect(outline);
        seen.push_back({m_dwOverDockStyle, m_rectDragVert, m_rectFrameDragHorz, outline, m_feedback.Border(), m_feedback.IsWindowVisible() != FALSE});
        feedbackExStyle = m_feedback.GetExStyle();
        if (!script.empty()) {
            // The step is copied and taken off the queue before it runs, as pop_front destroys the
            // stored function. The steps used here merely queue input, which the loop fetches
            // after Move has returned.
            const std::function<void()> step = script.front();
            script.pop_front();
            step();
        }
    }

    // The last step has to bring the end of the drag, a release or a cancel, because the loop
    // waits for input once the script is empty.
    std::deque<std::function<void()>> script;
    std::vector<Seen> seen;
    DWORD feedbackExStyle = 0;
};

// The program's pattern: its own loop, the framework's steps inside it.
class COwnLoopContext : public CDockContext {
public:
    explicit COwnLoopContext(CControlBar* bar) : CDockContext(bar) {}

    BOOL Track() override
    {
        ::SetCapture(m_pBar->m_hWnd);
        MSG message;
        // The loop also ends when another window takes the capture or a WM_QUIT makes GetMessage
        // return 0; both lead to CancelLoop and FALSE.
        while (::GetCapture() == m_pBar->m_hWnd && ::GetMessage(&message, nullptr, 0, 0)) {
            if (message.message == WM_MOUSEMOVE) {
                // message.pt is in screen coordinates, unlike the client coordinates in the
                // message's lParam. CanDock is asked after Move so that it judges the new point.
                Move(message.pt);
                sides.push_back(CanDock());
            } else if (message.message == WM_LBUTTONUP) {
                EndDrag();
                return TRUE;
            }
        }
        CancelLoop();
        return FALSE;
    }

    std::vector<DWORD> sides;
};

class DockContextTest : public testing::Test, public DockingFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bar.CreateIn(&Frame(), 0xE810, L"Panel"));
        Frame().DockControlBar(&bar, AFX_IDW_DOCKBAR_TOP);
        Frame().RecalcLayout();
    }

    template <class Context>
    Context& Watch()
    {
        // Replacing the context destroys the one before it, so a reference from an earlier Watch
        // is dead after this call. The cast below holds because the object has just been made as a
        // Context.
        bar.m_pDockContext = std::make_unique<Context>(&bar);
        return static_cast<Context&>(*bar.m_pDockContext);
    }

    // The bar is 200 x 30 along the top and 40 x 150 along a side; pressed at its middle.
    COrientedBar bar{CSize(200, 30), CSize(40, 150)};
    // These points are worked out while the fixture is being constructed, from the frame its
    // DockingFixture base supplies; they hold as long as that frame stays put.
    const CPoint onBar = Screen({100, 13});
    const CPoint alongLeft1 = Screen({10, 250});
    const CPoint alongLeft2 = Screen({10, 300});
};

TEST_F(DockContextTest, ADragAlongTheLeftEdgeShowsTheSideRectangleAndTheReleaseDocksTheBarThere)
{
    CWatchedContext& context = Watch<CWatchedContext>();
    CDockBar& left = DockBarOf(AFX_IDW_DOCKBAR_LEFT);
    CRect leftOnScreen;
    left.GetWindowRect(leftOnScreen);

    // The press itself makes the first move and starts the script, so the two MoveTo steps give
    // entries 1 and 2, and the release gives none: three in all.
    context.script = {[&] { MoveTo(alongLeft1); }, [&] { MoveTo(alongLeft2); }, [&] { Release(alongLeft2); }};
    Press(onBar);
    PumpUntilIdle();

    ASSERT_EQ(context.seen.size(), 3u);
    EXPECT_EQ(context.seen[0].side, CBRS_ALIGN_TOP) << "the press, where the bar is";
    for (size_t move = 1; move < 3; ++move) {
        const Seen& seen = context.seen[move];
        EXPECT_EQ(seen.side, CBRS_ALIGN_LEFT) << move;
        EXPECT_EQ(seen.outline, seen.vert) << move;
        EXPECT_EQ(seen.vert.Size(), CSize(40, 150)) << move;
        EXPECT_TRUE(seen.vert.PtInRect(move == 1 ? alongLeft1 : alongLeft2)) << move;
        EXPECT_EQ(seen.border, 1) << move;
        EXPECT_TRUE(seen.shown) << move;
    }
    EXPECT_EQ(context.feedbackExStyle & (WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED),
        WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TRANSPARENT | WS_EX_LAYERED);

    // Null marks the ends of rows: null, bar, null is one row with one bar, and a single null is
    // an empty dock bar.
    EXPECT_EQ(BarsOf(left), (std::vector<CControlBar*>{nullptr, &bar, nullptr}));
    EXPECT_EQ(BarsOf(DockBarOf(AFX_IDW_DOCKBAR_TOP)), (std::vector<CControlBar*>{nullptr}));
    EXPECT_EQ(bar.m_pDockBar, &left);
    EXPECT_EQ(bar.GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_LEFT);
    CRect expected = context.seen.back().vert;
    // The remembered place is relative to the dock bar, so its screen origin, read before the
    // drag, is taken off.
    expected.OffsetRect(-leftOnScreen.left, -leftOnScreen.top);
    EXPECT_EQ(context.m_rectMRUDockPos, expected);
    EXPECT_FALSE(context.m_feedback.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockContextTest, CtrlTurnsDockingOffAndTheReleaseFloatsTheBar)
{
    CWatchedContext& context = Watch<CWatchedContext>();
    const HWND topLevel = Frame().m_hWnd;
    // Pressing Ctrl makes a move of its own although the mouse stands still, so entry 2 already
    // has no side and the script gives four entries.
    context.script = {[&] { MoveTo(alongLeft1); }, [&] { Key(topLevel, {VK_CONTROL, true}); },
        [&] { MoveTo(alongLeft2); }, [&] { Release(alongLeft2); }};
    Press(onBar);
    PumpUntilIdle();
    // Ctrl is let go once the drag is over, or it would still count as held for later input.
    Key(topLevel, {VK_CONTROL, false});
    PumpUntilIdle();

    ASSERT_EQ(context.seen.size(), 4u);
    EXPECT_EQ(context.seen[1].side, CBRS_ALIGN_LEFT);
    for (size_t move = 2; move < 4; ++move) {
        EXPECT_EQ(context.seen[move].side, 0u) << move;
        EXPECT_EQ(context.seen[move].border, 3) << move;
        EXPECT_EQ(context.seen[move].outline, context.seen[move].floating) << move;
    }
    ASSERT_TRUE(bar.IsFloating());
    CRect floating;
    FloatingFrameOf(bar)->GetWindowRect(floating);
    EXPECT_EQ(floating.TopLeft(), context.m_rectFrameDragHorz.TopLeft());
}

TEST_F(DockContextTest, EscOrTheRightButtonLeaveEverythingAsItWas)
{
    for (const bool escape : {true, false}) {
        // Apart from the press before, which would make a double click.
        const CPoint pressed = onBar + CSize(escape ? 0 : 40, 0);
        CWatchedContext& context = Watch<CWatchedContext>();
        CRect before;
        bar.GetWindowRect(before);
        // The press and the first step give the two recorded moves; the second step cancels and
        // gives none.
        context.script = {[&] { MoveTo(alongLeft1); }, [&] {
                              if (escape)
                                  Tap(Frame().m_hWnd, VK_ESCAPE);
                              else
                                  Press(alongLeft1, MouseButton::Right);
                          }};
        Press(pressed);
        PumpUntilIdle();
        // The rest of the hand's way comes after the loop has gone.
        MoveTo(alongLeft2);
        Release(alongLeft2, escape ? MouseButton::Left : MouseButton::Right);
        Release(alongLeft2);
        PumpUntilIdle();

        EXPECT_EQ(context.seen.size(), 2u) << escape;
        EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP)) << escape;
        EXPECT_EQ(BarsOf(DockBarOf(AFX_IDW_DOCKBAR_LEFT)), (std::vector<CControlBar*>{nullptr})) << escape;
        CRect after;
        bar.GetWindowRect(after);
        EXPECT_EQ(after, before) << escape;
        EXPECT_EQ(context.m_uMRUDockID, 0u) << escape;
        EXPECT_FALSE(context.m_feedback.IsWindowVisible()) << escape;
        EXPECT_EQ(::GetCapture(), nullptr) << escape;
    }
}

TEST_F(DockContextTest, TheThreadsQuitEndsTheDragAndIsPostedAgainForTheLoopOutside)
{
    CWatchedContext& context = Watch<CWatchedContext>();
    context.script = {[&] { MoveTo(alongLeft1); }, [] { PostQuitMessage(5); }};
    Press(onBar);
    // The tracking loop takes the first WM_QUIT itself; finding one among the messages of the
    // outer pump shows that it was posted again.
    const std::vector<UINT> taken = PumpUntilIdle();
    Release(alongLeft1);
    PumpUntilIdle();

    EXPECT_NE(std::find(taken.begin(), taken.end(), static_cast<UINT>(WM_QUIT)), taken.end());
    EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(context.m_feedback.IsWindowVisible());
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockContextTest, AContextWithItsOwnLoopStillFindsTheSideAndDocksThroughEndDrag)
{
    COwnLoopContext& context = Watch<COwnLoopContext>();
    Press(onBar);
    MoveTo(alongLeft1);
    Release(alongLeft1);
    PumpUntilIdle();

    // One entry, since this loop calls Move for mouse moves and not for the press.
    EXPECT_EQ(context.sides, (std::vector<DWORD>{CBRS_ALIGN_LEFT}));
    EXPECT_EQ(bar.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_LEFT);
}

TEST_F(DockContextTest, ADoubleClickFloatsTheBarAndASecondDocksItBackAtItsPlace)
{
    COrientedBar second{CSize(120, 30), CSize(40, 100)};
    ASSERT_TRUE(second.CreateIn(&Frame(), 0xE811, L"Second"));
    Frame().DockControlBar(&second, AFX_IDW_DOCKBAR_TOP);
    Frame().RecalcLayout();
    CDockBar& top = DockBarOf(AFX_IDW_DOCKBAR_TOP);
    const std::vector<CControlBar*> docked = BarsOf(top);
    // Half of the second bar's 120 across, in the row below the first bar, whose middle is at 13.
    const CPoint onSecond = Screen({60, 41});

    DoubleClick(onSecond);
    PumpUntilIdle();
    ASSERT_TRUE(second.IsFloating());
    EXPECT_EQ(second.m_pDockContext->m_uMRUDockID, AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(BarsOf(top), (std::vector<CControlBar*>{nullptr, &bar, nullptr}));

    CRect floating;
    second.GetWindowRect(floating);
    DoubleClick(floating.CenterPoint());
    PumpUntilIdle();
    EXPECT_FALSE(second.IsFloating());
    EXPECT_EQ(BarsOf(top), docked);
}

// A bar whose own window procedure takes the double click first, as the program's containers do.
class CKeptBar : public COrientedBar {
public:
    using COrientedBar::COrientedBar;

protected:
    // The message stops here because the base's handler, which would float the bar, is not called.
    void OnLButtonDblClk(UINT, CPoint) {}

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CKeptBar, COrientedBar)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

TEST_F(DockContextTest, ABarThatSwallowsTheDoubleClickStaysWhereItIs)
{
    CKeptBar kept{CSize(120, 30), CSize(40, 100)};
    ASSERT_TRUE(kept.CreateIn(&Frame(), 0xE811, L"Kept"));
    Frame().DockControlBar(&kept, AFX_IDW_DOCKBAR_TOP);
    Frame().RecalcLayout();
    DoubleClick(Screen({60, 41}));
    PumpUntilIdle();
    EXPECT_EQ(kept.m_pDockBar, &DockBarOf(AFX_IDW_DOCKBAR_TOP));
}

}  // namespace docking_test
