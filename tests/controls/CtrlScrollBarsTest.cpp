/*
 * Drives a CCtrlScrollBars object over real target windows and checks where its bars lie, how
 * their parts are measured, which scroll messages the target gets and which pixels are drawn.
 * MakeTarget puts a ScrollingTarget into the fixture's parent, sets the native ranges, attaches
 * the bars and pumps the queue. Input goes to a bar and reaches the target as WM_HSCROLL or
 * WM_VSCROLL; the target's handler moves the native position, which the bar is expected to follow.
 * Tests that move the cursor or press a button pump the queue before they check. Repeats and fades
 * run on a hand-moved clock and hand-made ticks, so their timing does not depend on real time.
 */
#include "controls/scroll/CtrlScrollBars.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxServices.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/controls/TestPixels.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct ScrollMessage {
    UINT message;
    WORD code;
    int position;  // of SB_THUMBPOSITION
    // A window's own scroll bar sends 0 here and a scroll bar control sends its handle, so 0 makes
    // the drawn bar look like the native one to the target.
    LPARAM lParam;
};

// A window that scrolls by its own WM_HSCROLL and WM_VSCROLL handlers: a line is 1, a page its page.
class ScrollingTarget {
public:
    ScrollingTarget()
        : m_script([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_VSCROLL && message != WM_HSCROLL)
                return std::nullopt;
            const WORD code = LOWORD(wParam);
            // Recorded before the position moves, so the list holds the messages in arrival order
            // even when a move has no effect.
            received.push_back({message, code, HIWORD(wParam), lParam});
            const int bar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
            SCROLLINFO info;
            info.fMask = SIF_ALL;
            ::GetScrollInfo(window, bar, &info);
            const int page = static_cast<int>(info.nPage);
            // Indexed by the scroll code: SB_LINEUP is 0, SB_LINEDOWN 1, SB_PAGEUP 2 and
            // SB_PAGEDOWN 3, and the horizontal codes share these values. At position 50 with a
            // page of 10, SB_PAGEUP gives 40.
            const int moves[] = {-1, 1, -page, page};
            // Codes from 4 up take the position from the high word, as SB_THUMBPOSITION (4)
            // carries it. A result outside the range, such as -1 after a line up at 0, is left to
            // SetScrollInfo, which clamps it.
            info.nPos = code < 4 ? info.nPos + moves[code] : HIWORD(wParam);
            // Narrowed to the position, so the write back leaves the range and the page as they
            // were.
            info.fMask = SIF_POS;
            ::SetScrollInfo(window, bar, &info, TRUE);
            return 0;
        })
    {
    }

    HWND Create(HWND parent, DWORD style, RECT rect, DWORD exStyle = 0)
    {
        // WS_VISIBLE is added for every target, so a test that wants a hidden one has to hide it
        // afterwards.
        return window = m_script.Create(parent, style | WS_VISIBLE, rect, 0, exStyle);
    }
    // Writes the native state directly and tells the attached bars nothing. A test then calls
    // UpdateBars, or repaints the target, before it expects a bar to show the new values.
    void SetState(int bar, int minimum, int maximum, UINT page, int position)
    {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMin = minimum;
        info.nMax = maximum;
        info.nPage = page;
        info.nPos = position;
        ::SetScrollInfo(window, bar, &info, TRUE);
    }
    std::vector<WORD> Codes() const
    {
        std::vector<WORD> codes;
        for (const ScrollMessage& one : received)
            codes.push_back(one.code);
        return codes;
    }

    // Keeps its value after DestroyWindow, which lets a test ask about a target that is already
    // gone.
    HWND window = nullptr;
    std::vector<ScrollMessage> received;

private:
    // Declared last and so destroyed first: its handler writes to received through this, and has
    // to go before that vector does. The captured this also ties the handler to the object's
    // address.
    ScriptedWindow m_script;
};

// Gives the window rectangle in the parent's client coordinates, or in screen coordinates for a
// null parent, as a pop-up needs.
RECT InParent(HWND window, HWND parent)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    // Both corners go through one call of 2 points, so that for a mirrored window the system can
    // swap left and right and the rectangle stays in order.
    if (parent)
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The screen point of a bar's client point.
POINT OnScreen(const CCtrlScrollBar& bar, POINT client)
{
    ClientToScreen(bar.m_hWnd, &client);
    return client;
}

// Integer division drops the half: the arrow (1, 1, 16, 16) gives (8, 8).
POINT CentreOf(const CRect& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A popup parent of 400 x 300 at the origin, the fade thread installed and stepped by the test, the
// message clock moved by hand.
class CtrlScrollBarsTest : public test::BaseWindowsTest {
protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        m_parent = m_parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 400, 300});
        // The cursor starts off the place where the bars will appear, so that no part is hovered
        // before a test asks for it.
        MoveTo(kAway);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // The bars go while their target still exists; destroying the parent then takes the child
        // target with it.
        m_bars.reset();
        DestroyWindow(m_parent);
        BaseWindowsTest::TearDown();
    }
    // A child target at (10, 10) of 200 x 200 with a range of 0-99, a page of 10, at 0, its bars
    // attached and laid over it.
    CCtrlScrollBar& MakeTarget(DWORD style, int which = CCtrlScrollBars::kBoth)
    {
        // Replaces and so destroys the bars of an earlier call, which ends any reference that call
        // returned.
        m_bars = std::make_unique<CCtrlScrollBars>();
        m_target.Create(m_parent, WS_CHILD | style, RECT{10, 10, 210, 210});
        // The ranges are set before Attach, so the bars find a range worth showing at their first
        // update.
        for (const int bar : {SB_HORZ, SB_VERT})
            m_target.SetState(bar, 0, 99, 10, 0);
        m_bars->Attach(CWnd::FromHandle(m_target.window), which, false);
        m_bars->UpdateBars();
        PumpUntilIdle();
        // The vertical bar wins when the style has both. The bar returned must be among those
        // asked for in which, since GetBar gives null for one that was not and the result is
        // dereferenced here.
        return *m_bars->GetBar(style & WS_VSCROLL ? SB_VERT : SB_HORZ);
    }
    // Steps a running fade to its end and returns the level after each step, for example 7, 4, 1,
    // 0 from a full level of 10. A tick that brings no WM_APP_FADE_STEP means the fade is over;
    // the limit of 20 stops a fade that would not end.
    std::vector<int> HoverLevelsFaded(const CCtrlScrollBar& bar, int part)
    {
        std::vector<int> levels;
        while (levels.size() < 20) {
            m_fades.Tick();
            const std::vector<UINT> taken = PumpUntilIdle();
            if (std::ranges::find(taken, WM_APP_FADE_STEP) == taken.end())
                break;
            levels.push_back(bar.GetHoverLevel(part));
        }
        return levels;
    }
    // Moves the clock first and pumps second, so that timers which have just come due are handled
    // before the caller looks.
    void Wait(DWORD milliseconds)
    {
        m_clock.Advance(milliseconds);
        PumpUntilIdle();
    }

    // Inside the 400 x 300 parent but clear of MakeTarget's target, which ends at 210 both ways.
    static constexpr POINT kAway{380, 280};
    CGrfxServices m_services;  // theme slots in their colours
    ManualClock m_clock;
    CGrfxFadeThread m_fades;
    // Declared after m_fades and so destroyed before it, which keeps the global pointer from being
    // left on a dead object.
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    ScriptedWindow m_parentScript;
    HWND m_parent = nullptr;
    ScrollingTarget m_target;
    std::unique_ptr<CCtrlScrollBars> m_bars;
};

// The bars lie over the native strips: the vertical one a pixel wider into the client area unless
// exact, the horizontal one over its strip and the corner square.
TEST_F(CtrlScrollBarsTest, TheBarsLieOverTheNativeStripsWithTheirCornersAndShowOnlyWhenNeeded)
{
    const struct {
        const char* name;
        bool popup;
        DWORD style;
        DWORD exStyle;
        RECT rect;
        bool exact;
        int maximum;     // of both ranges
        bool visible;
        bool whole;      // the target is smaller than a strip: the bar covers it
    } cases[] = {
        {"vertical", false, WS_VSCROLL, 0, {10, 20, 210, 170}, false, 99, true, false},
        {"horizontal", false, WS_HSCROLL, 0, {10, 20, 210, 170}, false, 99, true, false},
        {"both", false, WS_HSCROLL | WS_VSCROLL, 0, {10, 20, 210, 170}, false, 99, true, false},
        {"both, a border", false, WS_HSCROLL | WS_VSCROLL | WS_BORDER, 0, {10, 20, 210, 170}, false, 99, true, false},
        {"vertical, a static edge", false, WS_VSCROLL, WS_EX_STATICEDGE, {10, 20, 210, 170}, false, 99, true, false},
        {"both at the left", false, WS_HSCROLL | WS_VSCROLL, WS_EX_LEFTSCROLLBAR, {10, 20, 210, 170}, false, 99, true,
            false},
        {"both, right to left", false, WS_HSCROLL | WS_VSCROLL, WS_EX_LAYOUTRTL, {10, 20, 210, 170}, false, 99, true,
            false},
        {"vertical, exact width", false, WS_VSCROLL, 0, {10, 20, 210, 170}, true, 99, true, false},
        {"a pop-up with both", true, WS_HSCROLL | WS_VSCROLL, 0, {60, 70, 260, 220}, false, 99, true, false},
        {"horizontal, lower than a strip", false, WS_HSCROLL, 0, {10, 20, 210, 30}, false, 99, true, true},
        {"vertical, narrower than a strip", false, WS_VSCROLL, 0, {10, 20, 20, 170}, false, 99, true, true},
        {"vertical, an empty range", false, WS_VSCROLL, 0, {10, 20, 210, 170}, false, 0, false, false},
        {"vertical, hidden", false, WS_VSCROLL, 0, {10, 20, 210, 170}, false, 99, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlScrollBars bars;
        ScrollingTarget target;
        // A pop-up is measured in screen coordinates and a child in the parent's, and the bar is
        // expected to be the same kind of window as its target.
        const DWORD kind = c.popup ? WS_POPUP : WS_CHILD;
        target.Create(m_parent, kind | c.style, c.rect, c.exStyle);
        for (const int bar : {SB_HORZ, SB_VERT})
            target.SetState(bar, 0, c.maximum, 10, 0);
        // Two cases expect no bar for different reasons. With a maximum of 0 the target stays
        // visible and the empty range alone has to hide the bar; with 99 the target itself is
        // hidden.
        if (!c.visible && c.maximum > 0)
            ShowWindow(target.window, SW_HIDE);
        if (CCtrlScrollBar* vertical = bars.GetBar(SB_VERT))
            vertical->SetExactWidth(c.exact);
        bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kBoth, false);
        bars.UpdateBars();
        PumpUntilIdle();

        const HWND coordinates = c.popup ? nullptr : m_parent;
        const RECT placed = InParent(target.window, coordinates);
        const ScrollBarFrame frame = ScrollBarFrameOf(target.window).value_or(ScrollBarFrame());
        const CCtrlScrollBar& vertical = *bars.GetBar(SB_VERT);
        const CCtrlScrollBar& horizontal = *bars.GetBar(SB_HORZ);
        const bool hasVertical = c.style & WS_VSCROLL;
        const bool hasHorizontal = c.style & WS_HSCROLL;
        // Either style puts the vertical strip at the left, and the corner square moves with it.
        const bool left = c.exStyle & (WS_EX_LEFTSCROLLBAR | WS_EX_LAYOUTRTL);
        EXPECT_EQ(vertical.IsWindowVisible() != FALSE, c.visible && hasVertical);
        EXPECT_EQ(horizontal.IsWindowVisible() != FALSE, c.visible && hasHorizontal);
        if (c.visible && hasVertical) {
            // The frame's rectangles count from the target's own top left corner, so they are
            // shifted by its place. The target from 10 to 210 has its strip at 193 to 210, and the
            // extra pixel makes it 192 to 210, 18 wide. At the left the extra pixel goes on the
            // right edge instead, as the client area is on that side.
            RECT strip = frame.vertical.value_or(RECT{});
            OffsetRect(&strip, placed.left, placed.top);
            if (!c.exact)
                (left ? strip.right : strip.left) += left ? 1 : -1;
            if (c.whole)
                strip = placed;
            EXPECT_EQ(InParent(vertical.m_hWnd, coordinates), strip);
            EXPECT_EQ(vertical.HasBothBars(), hasHorizontal);
            EXPECT_EQ(vertical.HasLeftSide(), left);
            EXPECT_EQ(vertical.GetStyle() & (WS_CHILD | WS_POPUP), kind);
        }
        if (c.visible && hasHorizontal) {
            // The corner exists where both strips do, and the horizontal bar has to cover it, as
            // the vertical one ends above it.
            RECT strip = frame.horizontal.value_or(RECT{});
            if (frame.corner)
                UnionRect(&strip, &strip, &*frame.corner);
            OffsetRect(&strip, placed.left, placed.top);
            if (c.whole) {
                strip = placed;
            }
            EXPECT_EQ(InParent(horizontal.m_hWnd, coordinates), strip);
            EXPECT_EQ(horizontal.HasRightCorner(), hasVertical && !left);
            EXPECT_EQ(horizontal.HasLeftCorner(), hasVertical && left);
            EXPECT_NE(horizontal.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
        }
        // The target goes while the bars are still attached, so each case ends with the bars
        // losing their target, before they are destroyed themselves.
        DestroyWindow(target.window);
    }
}

// The bar moves left when the language is right to left, the caller asks for it and the target is
// not mirrored; a mirrored target already has its bar at the left. UpdateBars is not called, so
// the style changes have to come from Attach itself.
TEST_F(CtrlScrollBarsTest, AttachingClipsTheTargetsSiblingsAndMovesItsBarLeftForARightToLeftLanguage)
{
    const struct {
        const char* name;
        bool rightToLeft;
        bool leftScrollBar;
        DWORD exStyle;
        bool moved;
    } cases[] = {
        {"right to left, asked", true, true, 0, true},
        {"right to left, not asked", true, false, 0, false},
        {"left to right, asked", false, true, 0, false},
        {"a mirrored target", true, true, WS_EX_LAYOUTRTL, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_bRightToLeft = c.rightToLeft;
        CCtrlScrollBars bars;
        ScrollingTarget target;
        target.Create(m_parent, WS_CHILD | WS_VSCROLL, RECT{10, 10, 210, 210}, c.exStyle);
        bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kVertical, c.leftScrollBar);
        EXPECT_NE(GetWindowLongPtr(target.window, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
        EXPECT_EQ((GetWindowLongPtr(target.window, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0, c.moved);
        // Asking for kVertical makes one bar, and the horizontal one is answered with null.
        EXPECT_EQ(bars.GetBar(SB_HORZ), nullptr);
        EXPECT_EQ(bars.GetBar(SB_VERT)->GetDlgCtrlID(), 40277);
        DestroyWindow(target.window);
    }
}

// A vertical bar 18 x 200 with the default colours: R = (1, 1, 16, 200), arrows 15 square, the track
// from 17 to 184 (167 long).
TEST_F(CtrlScrollBarsTest, ThePartsOfAVerticalBarFollowTheRangePageAndPosition)
{
    // A page of 10 in 100 values would give a thumb of 167 * 10 / 100 = 16 pixels, so the least
    // length of 26 applies and 141 pixels are left to travel over 99 - 10 + 1 = 90 positions.
    // Position 45 is 70.5 pixels along, rounded up to 71, so the thumb starts at 17 + 71 = 88.
    // Position 90 gives 17 + 141 = 158 and ends at 184.
    const struct {
        const char* name;
        int maximum;
        UINT page;
        int position;
        CRect thumb;
        // Runs from the first arrow's end at 16 to the thumb's top. The track begins at 17, so one
        // pixel is left even at the minimum.
        CRect firstPage;
    } cases[] = {
        {"a page of 0 still gives 26 pixels", 99, 0, 0, {2, 17, 16, 43}, {1, 16, 16, 17}},
        {"in the middle, the start rounded up", 99, 10, 45, {2, 88, 16, 114}, {1, 16, 16, 88}},
        {"at the end", 99, 10, 90, {2, 158, 16, 184}, {1, 16, 16, 158}},
        {"a page that covers the range", 9, 10, 0, {2, 17, 16, 184}, {1, 16, 16, 17}},
    };
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_target.SetState(SB_VERT, 0, c.maximum, c.page, c.position);
        m_bars->UpdateBars();
        bar.UpdateWindow();
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kFirstArrow), CRect(1, 1, 16, 16));
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kSecondArrow), CRect(1, 185, 16, 200));
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kTrack), CRect(1, 17, 16, 184));
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kThumb), c.thumb);
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kFirstPage), c.firstPage);
        // The second page area likewise runs one pixel past the track, to the second arrow at 185.
        EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kSecondPage), CRect(1, c.thumb.bottom, 16, 185));
    }
    // One single value is what hides the bar. A page that covers a longer range, as in the last
    // case above, gives a full thumb instead.
    m_target.SetState(SB_VERT, 5, 5, 10, 5);
    m_bars->UpdateBars();
    EXPECT_FALSE(bar.IsWindowVisible()) << "an empty range hides the bar";
}

// A horizontal bar 200 x 17 in a right-to-left language: R = (1, 2, 199, 16), the track from 16 to
// 184, the thumb mirrored inside it.
TEST_F(CtrlScrollBarsTest, ARightToLeftHorizontalBarMirrorsItsThumbAndSwapsItsArrows)
{
    // Set before the target and its bar are made, so the first layout is already mirrored.
    g_bRightToLeft = true;
    CCtrlScrollBar& bar = MakeTarget(WS_HSCROLL, CCtrlScrollBars::kHorizontal);
    EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kTrack), CRect(16, 2, 184, 16));
    // Unmirrored, the 26 pixel thumb would lie at 16 to 42. Mirrored in the track it starts at 16
    // + 184 - 42 = 158.
    EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kThumb), CRect(158, 2, 184, 16));

    // Away from both ends, so neither arrow is disabled and both can send their code.
    m_target.SetState(SB_HORZ, 0, 99, 10, 40);
    m_bars->UpdateBars();
    PumpUntilIdle();
    for (const auto& [part, code] : {std::pair{CCtrlScrollBar::kFirstArrow, SB_LINERIGHT},
             std::pair{CCtrlScrollBar::kSecondArrow, SB_LINELEFT}}) {
        m_target.received.clear();
        const POINT at = OnScreen(bar, CentreOf(bar.GetPartRect(part)));
        MoveTo(at);
        Click(at);
        PumpUntilIdle();
        // The clock stands still during the click, so the press gives one message and no repeat
        // can add another.
        EXPECT_EQ(m_target.Codes(), std::vector<WORD>{code});
    }
}

// A held arrow or page area acts at once, after 400 ms and then every 70 ms while the cursor stays
// on it; moving off stops it for good.
TEST_F(CtrlScrollBarsTest, AHeldArrowOrPageAreaRepeatsUntilTheCursorLeavesIt)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    m_target.SetState(SB_VERT, 0, 99, 10, 50);
    m_bars->UpdateBars();
    PumpUntilIdle();
    const struct {
        const char* name;
        int part;
        WORD code;
    } cases[] = {
        {"first arrow", CCtrlScrollBar::kFirstArrow, SB_LINEUP},
        {"second arrow", CCtrlScrollBar::kSecondArrow, SB_LINEDOWN},
        {"first page area", CCtrlScrollBar::kFirstPage, SB_PAGEUP},
        {"second page area", CCtrlScrollBar::kSecondPage, SB_PAGEDOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves the target four times, so the position goes back to 50 before the parts
        // are measured.
        m_target.SetState(SB_VERT, 0, 99, 10, 50);
        m_bars->UpdateBars();
        PumpUntilIdle();
        m_target.received.clear();
        // A page area's end by its arrow, which the thumb does not reach.
        const CRect part = bar.GetPartRect(c.part);
        // At position 50 the thumb lies from 96 to 122, so the page areas are pressed at 17 and
        // 183. Pages bring the thumb nearer: after three page downs it ends at 169, still short of
        // 183, so the fourth is sent too.
        const int y = c.part == CCtrlScrollBar::kFirstPage    ? part.top + 1
                      : c.part == CCtrlScrollBar::kSecondPage ? part.bottom - 2
                                                              : CentreOf(part).y;
        const POINT at = OnScreen(bar, POINT{CentreOf(part).x, y});
        MoveTo(at);
        Press(at);
        PumpUntilIdle();
        EXPECT_EQ(m_target.received.size(), 1u) << "at once";
        // Waits of 399 and then 1 pin the first delay to exactly 400 ms. The messages come at 0,
        // 400, 470 and 540 ms.
        Wait(399);
        EXPECT_EQ(m_target.received.size(), 1u);
        Wait(1);
        EXPECT_EQ(m_target.received.size(), 2u) << "after 400 ms";
        Wait(70);
        Wait(70);
        EXPECT_EQ(m_target.received.size(), 4u) << "every 70 ms";
        // The button stays down here. After the return, 210 ms is time for three more repeats, and
        // the count has to stay at 4 through the release as well.
        MoveTo(kAway);
        PumpUntilIdle();
        Wait(70);
        MoveTo(at);
        PumpUntilIdle();
        Wait(210);
        Release(at);
        PumpUntilIdle();
        EXPECT_EQ(m_target.Codes(), std::vector<WORD>(4, c.code)) << "moving back does not restart it";
        for (const ScrollMessage& one : m_target.received)
            EXPECT_EQ(one.lParam, 0);
        MoveTo(kAway);
        PumpUntilIdle();
    }
}

// Grabbed 3 pixels below its top: the offset along the track over (T - L) / E = 141 / 90.
TEST_F(CtrlScrollBarsTest, ADragSendsOnlyThumbPositionsOnePerMoveAndOneAtTheRelease)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    const POINT grab = OnScreen(bar, POINT{8, 20});
    MoveTo(grab);
    Press(grab);
    PumpUntilIdle();
    EXPECT_TRUE(bar.IsDragging());
    // At 90 the thumb's top is 87, which is 70 along the track, and 70 * 90 / 141 is 44 without
    // its fraction. 290 is below the 200 pixel bar: the drag goes on outside it, and the result of
    // 172 is held at 90.
    for (const int y : {90, 290}) {
        MoveTo(OnScreen(bar, POINT{8, y}));
        PumpUntilIdle();
    }
    Release(OnScreen(bar, POINT{8, 290}));
    PumpUntilIdle();
    EXPECT_FALSE(bar.IsDragging());
    std::vector<int> positions;
    for (const ScrollMessage& one : m_target.received) {
        EXPECT_EQ(one.code, SB_THUMBPOSITION);
        EXPECT_EQ(one.lParam, 0);
        positions.push_back(one.position);
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 44, 90, 90})) << "the press, two moves, the release";
    SCROLLINFO info;
    m_bars->GetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(info.nPos, 90) << "the bar followed the target";
}

// Its thumb fills its track and E is 0: no division by zero, the position stays at the minimum.
TEST_F(CtrlScrollBarsTest, DraggingAThumbThatCannotMoveKeepsTheMinimum)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    // Ten values and a page of 10 leave 12 - 3 + 1 - 10 = 0 positions to move over. The minimum of
    // 3 tells a held minimum apart from a plain 0.
    m_target.SetState(SB_VERT, 3, 12, 10, 3);
    m_bars->UpdateBars();
    PumpUntilIdle();
    ASSERT_TRUE(bar.IsWindowVisible());
    Drag(OnScreen(bar, POINT{8, 60}), OnScreen(bar, POINT{8, 150}));
    PumpUntilIdle();
    // Without a message the loop below would pass and prove nothing.
    ASSERT_FALSE(m_target.received.empty());
    for (const ScrollMessage& one : m_target.received)
        EXPECT_EQ(one.position, 3);
}

// The native state is changed behind the bars and the target is repainted. UpdateBars is not
// called after that, so the new position, and later the hidden bar, have to come from the messages
// the target handles.
TEST_F(CtrlScrollBarsTest, TheBarFollowsTheTargetsOwnChangesThroughItsProcedure)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    const CRect before = bar.GetPartRect(CCtrlScrollBar::kThumb);
    m_target.SetState(SB_VERT, 0, 99, 10, 90);
    InvalidateRect(m_target.window, nullptr, TRUE);
    UpdateWindow(m_target.window);
    PumpUntilIdle();
    SCROLLINFO info;
    ASSERT_TRUE(m_bars->GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(info.nPos, 90);
    EXPECT_EQ(bar.GetPartRect(CCtrlScrollBar::kThumb).top, 158) << before.top;
    // The limit is the last position the thumb can reach, 99 - 10 + 1 = 90, not the range's
    // maximum.
    EXPECT_EQ(m_bars->GetScrollLimit(SB_VERT), 90);

    m_target.SetState(SB_VERT, 0, 0, 10, 0);
    InvalidateRect(m_target.window, nullptr, TRUE);
    UpdateWindow(m_target.window);
    PumpUntilIdle();
    EXPECT_FALSE(bar.IsWindowVisible()) << "the range emptied";
}

TEST_F(CtrlScrollBarsTest, ATargetRaisedAboveItsBarPutsTheBarBackOnTop)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    // The flags leave size, place and activation alone, so the order of the windows is all that
    // changes.
    SetWindowPos(m_target.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    PumpUntilIdle();
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the window just below, so the two checks
    // fix the bar directly above its target.
    EXPECT_EQ(GetWindow(m_parent, GW_CHILD), bar.m_hWnd) << "the bar is the top child again";
    EXPECT_EQ(GetWindow(bar.m_hWnd, GW_HWNDNEXT), m_target.window);
}

TEST_F(CtrlScrollBarsTest, AHoveredPartLightsAtOnceAndFadesOutOrGoesAtOnceWithoutAnimations)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    const POINT thumb = OnScreen(bar, CentreOf(bar.GetPartRect(CCtrlScrollBar::kThumb)));
    MoveTo(thumb);
    PumpUntilIdle();
    EXPECT_EQ(bar.GetHoverLevel(CCtrlScrollBar::kThumb), 10);
    MoveTo(kAway);
    PumpUntilIdle();
    // Each step takes 3 off the full level of 10, and the last stops at 0 instead of going below
    // it.
    EXPECT_EQ(HoverLevelsFaded(bar, CCtrlScrollBar::kThumb), (std::vector<int>{7, 4, 1, 0}));

    // For the rest of the test there is no fade thread, so leaving the thumb has to clear its
    // level at once, with no tick.
    const ScopedValue<CGrfxFadeThread*> none{g_pFadeThread, nullptr};
    MoveTo(thumb);
    PumpUntilIdle();
    EXPECT_EQ(bar.GetHoverLevel(CCtrlScrollBar::kThumb), 10);
    MoveTo(kAway);
    PumpUntilIdle();
    EXPECT_EQ(bar.GetHoverLevel(CCtrlScrollBar::kThumb), 0);
}

// Keeps the target's own procedure for comparison, then goes through two rounds of attach and
// detach before it destroys the target while attached.
TEST_F(CtrlScrollBarsTest, ADestroyedTargetDetachesItselfAndADetachRestoresTheProcedureOnce)
{
    CCtrlScrollBars bars;
    ScrollingTarget target;
    target.Create(m_parent, WS_CHILD | WS_VSCROLL, RECT{10, 10, 210, 210});
    const LONG_PTR own = GetWindowLongPtr(target.window, GWLP_WNDPROC);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kVertical, false);
        // A second Attach to the same target must not take the replaced procedure for the target's
        // own, or the single Detach below would not bring the real one back.
        bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kVertical, false);
        EXPECT_TRUE(CCtrlScrollBars::IsAttachedTarget(target.window));
        EXPECT_NE(GetWindowLongPtr(target.window, GWLP_WNDPROC), own);
        EXPECT_NE(bars.GetBar(SB_VERT), nullptr);
        bars.Detach();
        EXPECT_EQ(GetWindowLongPtr(target.window, GWLP_WNDPROC), own);
        EXPECT_EQ(GetProp(target.window, L"___MerovaScrollBars___"), nullptr);
        EXPECT_EQ(GetProp(target.window, L"___MerovaVScrollBar___"), nullptr);
    }

    bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kVertical, false);
    // The handle is copied so it can still be asked about once the window is gone.
    const HWND window = target.window;
    DestroyWindow(window);
    PumpUntilIdle();
    EXPECT_FALSE(bars.IsAttached());
    EXPECT_FALSE(CCtrlScrollBars::IsAttachedTarget(window));
    EXPECT_EQ(bars.GetBar(SB_VERT), nullptr);
    SCROLLINFO info;
    // After the target is gone the calls refuse as on an object that was not attached: false from
    // GetScrollInfo and 0 from SetScrollPos.
    EXPECT_FALSE(bars.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(bars.SetScrollPos(SB_VERT, 3, TRUE), 0);
}

TEST_F(CtrlScrollBarsTest, TheScrollCallsWriteTheBarsAndTheTargetAndRefuseWhileDetached)
{
    CCtrlScrollBars detached;
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    EXPECT_FALSE(detached.SetScrollInfo(SB_VERT, &info, TRUE));
    EXPECT_FALSE(detached.GetScrollInfo(SB_VERT, &info));
    EXPECT_EQ(detached.SetScrollPos(SB_VERT, 5, TRUE), 0);
    EXPECT_EQ(detached.GetScrollLimit(SB_VERT), 0);

    MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    info = SCROLLINFO{sizeof(SCROLLINFO), SIF_ALL, 0, 199, 20, 30, 0};
    // SB_BOTH succeeds with just a vertical bar present, and the values have to reach the target's
    // native bar too.
    EXPECT_TRUE(m_bars->SetScrollInfo(SB_BOTH, &info, TRUE));
    SCROLLINFO native;
    native.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(m_target.window, SB_VERT, &native));
    EXPECT_EQ(native.nMax, 199);
    EXPECT_EQ(native.nPos, 30);
    // Returns the position before the call, 30, as the system's SetScrollPos does.
    EXPECT_EQ(m_bars->SetScrollPos(SB_VERT, 40, TRUE), 30);
    EXPECT_EQ(m_bars->GetScrollPos(SB_VERT), 40);
    m_bars->SetScrollRange(SB_VERT, 10, 99, TRUE);
    int minimum = 0;
    int maximum = 0;
    m_bars->GetScrollRange(SB_VERT, &minimum, &maximum);
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 99);

    // Filled with values the bar does not hold, so that a field left alone shows up, although the
    // mask asks for the position alone.
    SCROLLINFO answered{sizeof(SCROLLINFO), SIF_POS, -1, -1, 0, -1, -1};
    ASSERT_TRUE(m_bars->GetScrollInfo(SB_VERT, &answered));
    EXPECT_EQ(answered.nMin, 10) << "the bar answers every field whatever the mask";
    EXPECT_EQ(answered.nMax, 99);
    EXPECT_EQ(answered.nPage, 20u);
    EXPECT_EQ(answered.nPos, 40);
    // 99 - 20 + 1 = 80: the new range is 10 to 99, and the page of 20 has outlived SetScrollRange.
    EXPECT_EQ(m_bars->GetScrollLimit(SB_VERT), 80);
    EXPECT_EQ(m_bars->GetScrollLimit(SB_HORZ), 0) << "no horizontal bar";
}

// Each thread has its own parent, targets and bars, so what the two have in common is the state
// behind Attach, Detach and IsAttachedTarget. Forty rounds give their calls many chances to
// overlap.
TEST_F(CtrlScrollBarsTest, TwoThreadsAttachAndDetachBarsOnTheirOwnTargetsAtOnce)
{
    const auto work = [] {
        ScriptedWindow parentScript;
        const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{0, 0, 300, 300});
        for (int round = 0; round < 40; ++round) {
            ScrollingTarget target;
            target.Create(parent, WS_CHILD | WS_VSCROLL | WS_HSCROLL, RECT{0, 0, 200, 200});
            target.SetState(SB_VERT, 0, 99, 10, round);
            CCtrlScrollBars bars;
            bars.Attach(CWnd::FromHandle(target.window), CCtrlScrollBars::kBoth, false);
            bars.UpdateBars();
            // Odd rounds detach first and even ones leave it to the target's destruction; either
            // way the target must no longer count as attached.
            if (round % 2)
                bars.Detach();
            DestroyWindow(target.window);
            EXPECT_FALSE(CCtrlScrollBars::IsAttachedTarget(target.window));
        }
        DestroyWindow(parent);
    };
    UiThread first;
    UiThread second;
    std::thread one([&] { first.Run(work); });
    std::thread two([&] { second.Run(work); });
    // Both are joined before they, and the UiThread objects their lambdas use by reference, go out
    // of scope.
    one.join();
    two.join();
}

// Pixels of a vertical bar at (192, 10) in the parent, at position 0 (the first arrow disabled).
TEST_F(CtrlScrollBarsTest, TheDefaultAndTheAlternativeColoursDrawTheBackgroundThumbAndGlyphs)
{
    const struct {
        const char* name;
        bool alternative;
        // This and the next three are theme slots, turned into pixels through GetThemeColor when
        // they are compared.
        int background;
        int thumb;
        int glyph;
        int disabledGlyph;
    } cases[] = {
        {"default", false, THEME_WINDOW, THEME_SCROLL, THEME_TEXT, THEME_FRAME},
        {"the tree's alternative", true, THEME_CELL_BACK, THEME_WINDOW_SOFT, THEME_LINE, THEME_WINDOW_LIGHT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
        if (c.alternative) {
            auto& colors = m_bars->m_colors;
            // As the expected slots show, entries 0 and 1 give the background, 2 the thumb, 22 the
            // glyph and 23 the disabled glyph. ApplyColors comes after the writes, and the redraw
            // after that, so the picture taken below has the new colours.
            colors[0] = colors[1] = CDataColor(THEME_CELL_BACK, 0);
            colors[2] = CDataColor(THEME_WINDOW_SOFT, 0);
            colors[22] = CDataColor(THEME_LINE, 0);
            colors[23] = CDataColor(THEME_WINDOW_LIGHT, 0);
            m_bars->ApplyColors();
            bar.RedrawWindow();
        }
        const PixelImage pixels = RenderWindow(m_parent).value_or(PixelImage());
        const RECT placed = InParent(bar.m_hWnd, m_parent);
        // Turns a point of the bar into one of the parent's picture: with the bar at (192, 10),
        // (8, 30) is read at (200, 40).
        const auto at = [&](int x, int y) { return pixels.At(placed.left + x, placed.top + y); };
        const std::uint32_t background = PixelOf(GetThemeColor(c.background));
        // The middles of the four outer edges of the 18 x 200 bar.
        for (const POINT edge : {POINT{0, 100}, POINT{17, 100}, POINT{8, 0}, POINT{8, 199}})
            EXPECT_EQ(at(edge.x, edge.y), background) << "no border line at " << edge.x << "," << edge.y;
        // At position 0 the thumb lies from 17 to 43, so y = 30 falls within it. Its rectangle
        // begins at x = 2, yet that column still shows the background.
        EXPECT_EQ(at(8, 30), PixelOf(GetThemeColor(c.thumb)));
        EXPECT_EQ(at(2, 30), background) << "the thumb's fill leaves its edge";

        // Counts exact matches in one part. An arrow has 15 * 15 = 225 pixels, and more than 10 in
        // the glyph's colour is enough to show that it was drawn.
        const auto count = [&](const CRect& part, int slot) {
            int found = 0;
            for (int y = part.top; y < part.bottom; ++y) {
                for (int x = part.left; x < part.right; ++x)
                    found += at(x, y) == PixelOf(GetThemeColor(slot)) ? 1 : 0;
            }
            return found;
        };
        EXPECT_GT(count(bar.GetPartRect(CCtrlScrollBar::kFirstArrow), c.disabledGlyph), 10) << "greyed at the start";
        EXPECT_GT(count(bar.GetPartRect(CCtrlScrollBar::kSecondArrow), c.glyph), 10);
        EXPECT_EQ(count(bar.GetPartRect(CCtrlScrollBar::kSecondArrow), c.disabledGlyph), 0);
        // The next case puts a new target in the same place, so this one and its bars have to be
        // gone first.
        m_bars.reset();
        DestroyWindow(m_target.window);
    }
}

TEST_F(CtrlScrollBarsTest, AHighlightedArrowAndThumbShowTheThemedElement)
{
    CCtrlScrollBar& bar = MakeTarget(WS_VSCROLL, CCtrlScrollBars::kVertical);
    // Returns how many pixels of a part change when the cursor comes onto it. It then moves the
    // cursor away and runs the fade out to its end, so the next call compares with a bar at rest.
    const auto changed = [&](int part) {
        const CRect rect = bar.GetPartRect(part);
        const RECT placed = InParent(bar.m_hWnd, m_parent);
        const PixelImage before = PixelsOf(m_parent);
        MoveTo(OnScreen(bar, CentreOf(rect)));
        PumpUntilIdle();
        EXPECT_EQ(bar.GetHoverLevel(part), 10);
        const PixelImage after = PixelsOf(m_parent);
        int differ = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                differ += before.At(placed.left + x, placed.top + y) != after.At(placed.left + x, placed.top + y);
        }
        MoveTo(kAway);
        PumpUntilIdle();
        HoverLevelsFaded(bar, part);
        return differ;
    };
    EXPECT_GT(changed(CCtrlScrollBar::kSecondArrow), 100);
    EXPECT_GT(changed(CCtrlScrollBar::kThumb), 100);
    // At position 0 the first arrow is disabled. Its hover level still rises to 10, as the lambda
    // checks, but the drawing must not change by a single pixel.
    EXPECT_EQ(changed(CCtrlScrollBar::kFirstArrow), 0) << "a disabled arrow is not highlighted";
}

}  // namespace
