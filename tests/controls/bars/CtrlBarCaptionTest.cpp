/*
 * Drives docked bars with scripted mouse input and checks what their caption buttons do to the bar
 * and its row, then compares the painted buttons, strip and container edges pixel by pixel. The
 * window tests dock real bars through DockedBarsFixture, act on them, pump messages until idle and
 * read back window places, button flags and the counters of CTestBar. The drawing tests need no
 * bar: they draw one button on an 11 x 11 canvas. Scripted input is queued, so its effect can be
 * checked only after PumpUntilIdle, and the hot and active flags are brought up to date by
 * IdleUpdate.
 */
#include "controls/bars/CtrlBar.h"

#include "controls/BaseDialogBar.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/controls/bars/DockedBarsFixture.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bars_test {

// Three bars in one row of the left dock bar, the middle one's caption buttons side by side
// below its top strip.
class CaptionButtonsTest : public testing::Test, public DockedBarsFixture {
protected:
    void SetUp() override
    {
        DockInOneRow({&first, &second, &third}, AFX_IDW_DOCKBAR_LEFT);
        for (CTestBar* const bar : {&first, &second, &third}) {
            // Minimising shrinks a bar to this height; it is the 20 in the expected heights of the
            // minimise cases.
            bar->m_collapsedHeight = 20;
            for (int button = 0; button < CCtrlBarBaseG::kButtonCount; ++button) {
                // The buttons run leftwards at a pitch of 15: button 0 at 150, button 1 at 135,
                // button 2 at 120.
                bar->m_buttons[button].m_x = 150 - 15 * button;
                bar->m_buttons[button].m_y = 30;
            }
        }
    }

    std::vector<int> Heights() const
    {
        return {PlaceOf(first).Height(), PlaceOf(second).Height(), PlaceOf(third).Height()};
    }

    // The point is in screen coordinates, which both WM_NCHITTEST and the input script take, so it
    // must be asked for again whenever a layout may have moved the bar.
    CPoint ButtonCentre(const CTestBar& bar, int button) const
    {
        return bar.m_buttons[button].GetScreenRect(&bar).CenterPoint();
    }

    CTestBar first;
    CTestBar second;
    CTestBar third;
};

TEST_F(CaptionButtonsTest, TheButtonsAnswerTheirHitCodesInsideTheClientArea)
{
    // The extra button has no system hit code of its own to answer with and reports HTCAPTION, so
    // a hit test alone does not tell it from a caption.
    const struct {
        int button;
        LRESULT hit;
    } cases[] = {{CCtrlBarBaseG::closeButton, HTCLOSE}, {CCtrlBarBaseG::maximizeButton, HTMAXBUTTON},
        {CCtrlBarBaseG::minimizeButton, HTMINBUTTON}, {CCtrlBarBaseG::extraButton, HTCAPTION}};
    for (const auto& each : cases) {
        const CPoint point = ButtonCentre(second, each.button);
        EXPECT_EQ(::SendMessage(second.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)), each.hit) << each.button;
    }
    CRect window;
    second.GetWindowRect(window);
    // A point of the same bar away from the buttons must stay an ordinary client hit, or the bar's
    // content would lose its mouse messages.
    const CPoint beside(window.left + 40, window.top + 30);
    EXPECT_EQ(::SendMessage(second.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(beside.x, beside.y)), HTCLIENT);
}

TEST_F(CaptionButtonsTest, CloseHidesTheBarAtOnceAndTheExtraButtonGoesToItsOwner)
{
    // The extra button only reaches the OnExtraButton override, which counts the call; the bar
    // stays visible for the close click that follows.
    Click(ButtonCentre(second, CCtrlBarBaseG::extraButton));
    PumpUntilIdle();
    EXPECT_EQ(second.extra, 1);

    Click(ButtonCentre(second, CCtrlBarBaseG::closeButton));
    PumpUntilIdle();
    EXPECT_FALSE(second.IsWindowVisible());
    // The first bar starts at -2 and is 200 high, so it ends at 198; neighbours overlap by 2,
    // which puts the third bar at 196 once the second takes no room.
    EXPECT_EQ(PlaceOf(third).top, 196) << "the frame laid out without it";
}

TEST_F(CaptionButtonsTest, AButtonIsHotUnderThePointerAndClicksOnlyWhenPressedAndReleasedOnIt)
{
    const CCtrlBarCaptionButton& close = second.m_buttons[CCtrlBarBaseG::closeButton];
    MoveTo(ButtonCentre(second, CCtrlBarBaseG::closeButton));
    PumpUntilIdle();
    EXPECT_TRUE(close.m_hot);
    CRect window;
    second.GetWindowRect(window);
    // The pointer jumps to a place in the bar away from the buttons, so the close button itself
    // gets no message that could clear its hot flag; the idle update has to notice it.
    MoveTo(CPoint(window.left + 40, window.bottom - 20));
    PumpUntilIdle();
    IdleUpdate();
    EXPECT_FALSE(close.m_hot) << "left without a message over the button";

    // Pressing on one button and releasing on another must trigger neither: the bar remains
    // visible, so close did not act, and still 200 high, so minimise did not act.
    Press(ButtonCentre(second, CCtrlBarBaseG::closeButton));
    PumpUntilIdle();
    EXPECT_TRUE(close.m_pressed);
    Release(ButtonCentre(second, CCtrlBarBaseG::minimizeButton));
    PumpUntilIdle();
    EXPECT_FALSE(close.m_pressed);
    EXPECT_TRUE(second.IsWindowVisible());
    EXPECT_EQ(PlaceOf(second).Height(), 200) << "nor minimised";
}

TEST_F(CaptionButtonsTest, MinimiseAndMaximiseDragTheEdgesOfTheBarWithinItsVerticalRow)
{
    // Heights add up to 608 in every case: the row spans 604, from -2 to 602, and its two overlaps
    // of 2 are counted twice. Minimising the second bar takes it from 200 to 20 and gives the 180
    // to the first, 200 + 180 = 380. Minimising the first gives its 180 to the second instead.
    const struct {
        CTestBar* bar;
        int button;
        std::vector<int> heights;
    } cases[] = {
        {&second, CCtrlBarBaseG::minimizeButton, {380, 20, 208}},
        {&first, CCtrlBarBaseG::minimizeButton, {20, 380, 208}},
        {&second, CCtrlBarBaseG::maximizeButton, {3, 597, 8}},
        {&first, CCtrlBarBaseG::maximizeButton, {594, 3, 11}},
        {&third, CCtrlBarBaseG::maximizeButton, {3, 3, 602}},
    };
    for (const auto& each : cases) {
        // Every case starts from the same row of 200, 200 and 208; the last bar takes the 8 left
        // over. Without this reset the heights of one case would leak into the next.
        for (CTestBar* const bar : {&first, &second, &third})
            bar->m_sizeVert = CSize(200, 200);
        Layout();
        each.bar->maximized = 0;
        // The layout above may have left notes in the bar, so the list is emptied just before the
        // click.
        each.bar->sizeMoves.clear();
        Click(ButtonCentre(*each.bar, each.button));
        PumpUntilIdle();
        Layout();
        EXPECT_EQ(Heights(), each.heights) << each.bar->GetDlgCtrlID() << " " << each.button;
        EXPECT_EQ(each.bar->maximized, each.button == CCtrlBarBaseG::maximizeButton ? 1 : 0);
        // CTestBar notes one message when a drag begins and one when it ends, so an odd count
        // means that an edge was left in the middle of a drag.
        EXPECT_EQ(each.bar->sizeMoves.size() % 2, 0u) << "every drag of an edge ends";
        EXPECT_FALSE(each.bar->m_tracking);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (each.button == CCtrlBarBaseG::minimizeButton) {
            // Minimising has to store the size from before the click, since afterwards the window
            // no longer shows it.
            EXPECT_EQ(each.bar->m_rememberedSize, CSize(200, 200));
        }
    }
}

class CaptionButtonsAloneTest : public testing::Test, public DockedBarsFixture {
protected:
    CTestBar bar;
    CTestBar other;
};

// Calls the two methods directly, without buttons, in the three places where a bar has no
// neighbour above or below to trade height with.
TEST_F(CaptionButtonsAloneTest, MinimiseAndMaximiseDoNothingOutsideAVerticalRowOfSeveralBars)
{
    const struct {
        const char* where;
        UINT dockBar;  // 0: floating
        bool withOther;
    } cases[] = {{"horizontal row", AFX_IDW_DOCKBAR_TOP, true}, {"alone in its row", AFX_IDW_DOCKBAR_LEFT, false},
        {"floating", 0, false}};
    for (const auto& each : cases) {
        if (each.withOther)
            DockInOneRow({&bar, &other}, each.dockBar);
        else if (each.dockBar != 0)
            DockInOneRow({&bar}, each.dockBar);
        else {
            // A floating bar is created on the frame first and then floated, without passing
            // through a dock row.
            bar.CreateIn(&Frame(), 0xE810);
            Frame().FloatControlBar(&bar, CPoint(300, 300));
            PumpUntilIdle();
        }
        CRect before;
        bar.GetWindowRect(before);
        // A size the bar cannot have, so that the later comparison proves the calls wrote the
        // field even though they moved nothing.
        bar.m_rememberedSize = CSize(1, 1);
        bar.MinimizeInRow();
        bar.MaximizeInRow();
        Layout();
        CRect after;
        bar.GetWindowRect(after);
        EXPECT_EQ(after, before) << each.where;
        EXPECT_EQ(bar.m_rememberedSize, before.Size()) << each.where << ": remembered in every case";
        // The next case creates windows again from the same two objects and the same ids, so the
        // old windows have to be gone by then.
        bar.DestroyWindow();
        other.DestroyWindow();
        PumpUntilIdle();
    }
}

// The buttons drawn on a canvas: 'w' white, 'b' the base colour, '.' untouched.
class CaptionButtonDrawingTest : public testing::Test {
protected:
    MemoryCanvas canvas{11, 11};
    CCtrlBarCaptionButton button;
    // The base colour depends on this global, so the tests start from a known left-to-right
    // layout; one of them then assigns the global itself.
    ScopedValue<bool> rightToLeft{g_bRightToLeft, false};
    static constexpr COLORREF kBase = RGB(0x3C, 0x93, 0xFE);
};

TEST_F(CaptionButtonDrawingTest, TheRestoreGlyphIsTwoOverlappingFramesDrawnByHand)
{
    button.SetGlyph(L"2");
    button.Draw(CDC::FromHandle(canvas.Dc()));
    // Two 5 x 5 frames with a top edge two pixels thick: the rear one covers columns 4 to 8 and
    // rows 1 to 5, the front one lies two to the left and three down and hides the rear one's
    // corner. The insides are filled with the base colour, while the ground around them stays
    // untouched because the button is neither hot nor pressed.
    EXPECT_EQ(canvas.Rows({{'w', RGB(255, 255, 255)}, {'b', kBase}}), (std::vector<std::string>{
        "...........",
        "....wwwww..",
        "....wwwww..",
        "....wbbbw..",
        "..wwwwwbw..",
        "..wwwwwww..",
        "..wbbbw....",
        "..wbbbw....",
        "..wwwww....",
        "...........",
        "...........",
    }));
}

TEST_F(CaptionButtonDrawingTest, HotAndPressedButtonsAreFilledAndFramedInTheirBaseColour)
{
    button.SetGlyph(L"2");
    const COLORREF fill = LightenColor(kBase);
    const COLORREF light = LightenColor(fill);
    const COLORREF dark = DarkenColor(kBase);
    // Hot alone looks raised, light above and dark below. Pressed swaps the two edges and wins
    // when both flags are set.
    const struct {
        bool hot;
        bool pressed;
        COLORREF topLeft;
        COLORREF bottomRight;
    } cases[] = {{true, false, light, dark}, {false, true, dark, light}, {true, true, dark, light}};
    for (const auto& each : cases) {
        // Wipes the previous case, so that a pixel left undrawn cannot pass with an old colour.
        canvas.Fill(RGB(0, 0, 0));
        button.m_hot = each.hot;
        button.m_pressed = each.pressed;
        button.Draw(CDC::FromHandle(canvas.Dc()));
        EXPECT_EQ(canvas.At(0, 0), PixelOf(each.topLeft)) << each.hot << each.pressed;
        // The edge pixels next to the shared corners are sampled, because (0, 10) and (10, 0)
        // belong to two edges at once. The points (1, 9) and (9, 1) then show that the frame is
        // one pixel thick.
        EXPECT_EQ(canvas.At(0, 9), PixelOf(each.topLeft)) << each.hot << each.pressed;
        EXPECT_EQ(canvas.At(10, 10), PixelOf(each.bottomRight)) << each.hot << each.pressed;
        EXPECT_EQ(canvas.At(10, 1), PixelOf(each.bottomRight)) << each.hot << each.pressed;
        EXPECT_EQ(canvas.At(1, 9), PixelOf(fill)) << each.hot << each.pressed;
        EXPECT_EQ(canvas.At(9, 1), PixelOf(fill)) << each.hot << each.pressed;
    }
}

TEST_F(CaptionButtonDrawingTest, TheBaseColourFollowsTheLayoutAndTheGlyphsOfCloseAndExtra)
{
    // Close and extra bring a darkened colour of their own as the base; the extra case runs right
    // to left and still keeps its green, so the glyph outranks the layout.
    const struct {
        const wchar_t* glyph;
        bool rightToLeft;
        COLORREF base;
    } cases[] = {{L"1", false, kBase}, {L"1", true, RGB(0x00, 0x54, 0xE3)},
        {L"r", false, DarkenColor(RGB(0xF6, 0x4C, 0x2A))}, {L"s", true, DarkenColor(RGB(0x63, 0xEE, 0x80))}};
    for (const auto& each : cases) {
        g_bRightToLeft = each.rightToLeft;
        button.SetGlyph(each.glyph);
        // A hot button has a bottom right edge of the darkened base, so that one pixel reveals
        // which base was chosen.
        button.m_hot = true;
        button.Draw(CDC::FromHandle(canvas.Dc()));
        EXPECT_EQ(canvas.At(10, 10), PixelOf(DarkenColor(each.base))) << each.rightToLeft;
    }
}

// A letter of a fallback face would leave a corner of its ink bare, or ink the middle of an edge.
TEST_F(CaptionButtonDrawingTest, TheCloseGlyphIsADiagonalCrossOfTheSymbolFace)
{
    button.SetGlyph(L"r");
    button.Draw(CDC::FromHandle(canvas.Dc()));
    // White on black: the green channel is the strokes' coverage.
    const auto inked = [&](CPoint at) { return ((canvas.At(at.x, at.y) >> 8) & 0xFF) >= 0x80; };
    // The inked pixels' bounds, right and bottom included.
    int left = 11, top = 11, right = -1, bottom = -1;
    // The bounds start inside out, so a canvas without ink leaves right - left at -12 and the
    // asserts below stop the test.
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 11; ++x) {
            if (inked(CPoint(x, y))) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A smaller box would let its middle column or row fall on a corner, and the same pixel would
    // be expected both inked and bare.
    ASSERT_GE(right - left, 3);
    ASSERT_GE(bottom - top, 3);
    const int middleX = (left + right) / 2;
    const int middleY = (top + bottom) / 2;
    for (const CPoint stroke : {CPoint(left, top), CPoint(right, top), CPoint(left, bottom), CPoint(right, bottom),
             CPoint(middleX, middleY)})
        EXPECT_TRUE(inked(stroke)) << stroke.x << "," << stroke.y;
    for (const CPoint gap : {CPoint(middleX, top), CPoint(middleX, bottom), CPoint(left, middleY),
             CPoint(right, middleY)})
        EXPECT_FALSE(inked(gap)) << gap.x << "," << gap.y;
}

TEST_F(CaptionButtonsTest, ABarAfterTheFirstShowsThreeDotsOnItsTopStrip)
{
    PumpUntilIdle();
    CRect frame;
    CRect bar;
    Frame().GetWindowRect(frame);
    second.GetWindowRect(bar);
    // The picture covers the whole frame window, borders included, so bar positions are taken
    // relative to the frame's window corner and not to its client area.
    const PixelImage pixels = PixelsOf(Frame().m_hWnd);
    const auto at = [&](int x, int y) { return pixels.At(bar.left - frame.left + x, bar.top - frame.top + y); };
    const int middle = bar.Width() / 2;
    // In a bar 200 wide the dots are centred at 91, 100 and 109, and the gaps are probed at 95,
    // 104, 12 and 188.
    for (const int centre : {middle - 9, middle, middle + 9})
        EXPECT_EQ(at(centre, 4), PixelOf(GetThemeColor(THEME_FRAME))) << centre;
    for (const int gap : {middle - 5, middle + 4, 12, bar.Width() - 12})
        EXPECT_EQ(at(gap, 4), PixelOf(GetThemeColor(THEME_WINDOW))) << gap;
    EXPECT_EQ(at(middle, 8), PixelOf(GetThemeColor(THEME_WINDOW)));
}

TEST_F(CaptionButtonsTest, TheActiveStateFollowsTheFocusAndRepaintsTheFrame)
{
    const struct {
        HWND focus;
        bool active;
    } steps[] = {{second.m_hWnd, true}, {second.m_hWnd, true}, {Frame().m_hWnd, false}};
    int paints = second.nonClientPaints;
    for (const auto& step : steps) {
        // Read before the focus moves, since the step itself updates the flag. Focusing the second
        // bar twice gives no change the second time and so must cost no repaint.
        const bool changes = step.active != second.m_active;
        ::SetFocus(step.focus);
        IdleUpdate();
        EXPECT_EQ(second.m_active, step.active);
        EXPECT_EQ(second.nonClientPaints, paints + (changes ? 1 : 0)) << step.active;
        paints = second.nonClientPaints;
    }
}

// A popup holding a bar: the bar's container.
class BarContainerTest : public testing::Test, public DockedBarsFixture {
protected:
    // The container is a popup without a parent, so destroying the fixture's frame would not take
    // it along; its windows go here, child first.
    void TearDown() override
    {
        bar.DestroyWindow();
        container.DestroyWindow();
    }

    CWnd container;
    CTestBar bar;
};

TEST_F(BarContainerTest, AContainerWhoseFirstChildIsTheProgramsBarHasItsTopAndBottomTwoRowsInTheWindowColour)
{
    ASSERT_TRUE(container.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    ASSERT_TRUE(bar.Create(L"Pane", &container, 0xE810, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    // Keeps the bar clear of the container's edges, so the sampled pixels are the container's own.
    bar.MoveWindow(50, 50, 200, 100);
    PumpUntilIdle();
    const PixelImage before = PixelsOf(container.m_hWnd);
    ::SendMessage(container.m_hWnd, WM_NCPAINT, 1, 0);
    const PixelImage after = PixelsOf(container.m_hWnd);
    // The container is 200 high, so these are its two outermost rows at either end. Rows 2 and 197
    // border on them and must keep their earlier pixels.
    for (const int y : {0, 1, 198, 199})
        for (const int x : {0, 150, 299})
            EXPECT_EQ(after.At(x, y), PixelOf(GetThemeColor(THEME_WINDOW))) << x << ", " << y;
    for (const int y : {2, 100, 197})
        EXPECT_EQ(after.At(10, y), before.At(10, y)) << y;
}

}  // namespace bars_test
