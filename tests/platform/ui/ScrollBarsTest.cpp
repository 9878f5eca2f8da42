/*
 * Checks the scroll bars in a window's frame: the values stored for them, the rectangles they take
 * from the client area, the hit codes at points on them and the pixels they draw. The tests set
 * values through the public calls, then read back both those values and the frame that
 * ScrollBarFrameOf reports, whose rectangles PartsOf divides further. Expected places are worked
 * out separately from the window's rectangle and styles. The pixel tests render whole windows and
 * compare them with stored images.
 */
#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/painting/FrameControl.h"
#include "platform/ui/input/HitTest.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/scrolling/ScrollBarLayout.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/TestData.h"
#include "tests/support/gdi/PixelMaps.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

// A RECT is handed over as its two corner points, hence the count of 2; null as the source window
// stands for screen coordinates.
RECT InParent(HWND parent, RECT rect)
{
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

RECT Moved(RECT rect, POINT by)
{
    OffsetRect(&rect, by.x, by.y);
    return rect;
}

// A missing frame is reported as a failure, but the caller goes on with an empty one: ASSERT_TRUE
// returns without a value and so can't be used in a function that returns one.
ScrollBarFrame FrameOf(HWND window)
{
    const auto frame = ScrollBarFrameOf(window);
    EXPECT_TRUE(frame);
    return frame.value_or(ScrollBarFrame());
}

}  // namespace

// A popup 100 x 234 with a vertical bar: its arrows are 17 high, its track 200 long from y 17.
TEST(ScrollBars, TheStoredValuesAndTheThumbFollowWhatTheRangeAndPageLeave)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_POPUP | WS_VSCROLL, RECT{0, 0, 100, 234});
    const SCROLLINFO reset{.fMask = SIF_ALL, .nMin = 0, .nMax = 99, .nPage = 10, .nPos = 45};
    // The limit is the maximum less page - 1, with page 0 counted as 1: 99 - 9 = 90. The thumb
    // takes the page's share of the track, 200 * 10 / 100 = 20, and has 180 pixels to travel, so
    // position 45 of 90 puts its top at 17 + 90 = 107. With page 0 the share would be 2 pixels,
    // but the thumb is 17 long; 183 pixels of travel remain, and 183 * 50 / 99, cut to 92, puts it
    // at 109.
    const struct {
        const char* name;
        SCROLLINFO info;
        int returned;
        int minimum, maximum;
        UINT page;
        int position;
        int limit;
        bool shown, enabled;
        LONG thumbTop, thumbBottom;  // 0, 0: no thumb
    } cases[] = {
        {"as reset", reset, 45, 0, 99, 10, 45, 90, true, true, 107, 127},
        {"an empty range", {.fMask = SIF_ALL, .nMin = 5, .nMax = 5, .nPage = 0, .nPos = 7}, 5, 5, 5, 0, 5, 5, false,
            false, 0, 0},
        {"page 0 counts as 1", {.fMask = SIF_PAGE | SIF_POS, .nPage = 0, .nPos = 50}, 50, 0, 99, 0, 50, 99, true, true,
            109, 126},
        {"a page one short of the range", {.fMask = SIF_PAGE | SIF_POS, .nPage = 99, .nPos = 50}, 1, 0, 99, 99, 1, 1,
            true, true, 19, 217},
        {"a page of the whole range", {.fMask = SIF_PAGE | SIF_POS, .nPage = 100, .nPos = 50}, 0, 0, 99, 100, 0, 0, true,
            false, 17, 217},
        {"a page larger than the range", {.fMask = SIF_PAGE, .nPage = 150}, 0, 0, 99, 100, 0, 0, true, false, 17, 217},
        {"past the end", {.fMask = SIF_POS, .nPos = 500}, 90, 0, 99, 10, 90, 90, true, true, 197, 217},
        {"before the start", {.fMask = SIF_POS, .nPos = -5}, 0, 0, 99, 10, 0, 90, true, true, 17, 37},
        {"a range ending before it starts", {.fMask = SIF_ALL, .nMin = 50, .nMax = 10, .nPage = 1, .nPos = 20}, 0, 0, 99,
            10, 45, 90, true, true, 107, 127},
        {"the widest range and page", {.fMask = SIF_ALL, .nMin = INT_MIN, .nMax = INT_MAX, .nPage = UINT_MAX, .nPos = 0},
            INT_MIN + 1, INT_MIN, INT_MAX, UINT_MAX, INT_MIN + 1, INT_MIN + 1, true, true, 18, 217},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Several cases set just the page or the position and rely on the range from this reset.
        // It also brings the bar back after the empty range has taken it away.
        SetScrollInfo(window, SB_VERT, &reset, FALSE);
        // The return value is the position after clamping, so 500 gives 90. The range 50 to 10 is
        // refused as a whole: the call returns 0, while range, page and position stay as reset
        // left them.
        EXPECT_EQ(SetScrollInfo(window, SB_VERT, &test.info, TRUE), test.returned);
        SCROLLINFO stored{.fMask = SIF_ALL};
        ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &stored));
        EXPECT_EQ(stored.nMin, test.minimum);
        EXPECT_EQ(stored.nMax, test.maximum);
        EXPECT_EQ(stored.nPage, test.page);
        EXPECT_EQ(stored.nPos, test.position);
        EXPECT_EQ(GetScrollPos(window, SB_VERT), test.position);

        const ScrollBarFrame frame = FrameOf(window);
        // The widest range holds 2^32 values, a count that does not fit in 32 bits. Its limit is
        // INT_MAX - (UINT_MAX - 1) = INT_MIN + 1, which leaves two positions and moves the
        // requested 0 down to the limit.
        EXPECT_EQ(frame.verticalState.Limit(), test.limit);
        EXPECT_EQ(frame.vertical.has_value(), test.shown);
        EXPECT_EQ(frame.verticalState.Enabled(), test.enabled);
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, test.shown ? 83 : 100) << "the client area gives way to the bar";
        // A hidden bar has no parts, so the thumb values 0, 0 in its row are not compared.
        if (frame.vertical) {
            const ScrollBarParts parts = PartsOf(*frame.vertical, true, frame.verticalState);
            EXPECT_EQ(parts.thumb.top, test.thumbTop);
            EXPECT_EQ(parts.thumb.bottom, test.thumbBottom);
        }
    }
    DestroyWindow(window);
}

TEST(ScrollBars, TheOtherCallsKeepToTheSameLimits)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, WS_POPUP | WS_HSCROLL | WS_VSCROLL, RECT{0, 0, 200, 200});
    EXPECT_TRUE(SetScrollRange(window, SB_BOTH, 10, 20, FALSE));
    int minimum = 0;
    int maximum = 0;
    EXPECT_TRUE(GetScrollRange(window, SB_HORZ, &minimum, &maximum));
    EXPECT_EQ(minimum, 10);
    EXPECT_EQ(maximum, 20);
    // A maximum below the minimum is refused and leaves the earlier range of 10 to 20 in place.
    EXPECT_FALSE(SetScrollRange(window, SB_VERT, 30, 20, FALSE));
    EXPECT_TRUE(GetScrollRange(window, SB_VERT, &minimum, &maximum));
    EXPECT_EQ(maximum, 20);
    // The return value is the previous position, which the range 10 to 20 had already put at its
    // start. The requested 99 is stored as the end of the range, 20.
    EXPECT_EQ(SetScrollPos(window, SB_VERT, 99, FALSE), 10);
    EXPECT_EQ(GetScrollPos(window, SB_VERT), 20);
    EXPECT_EQ(SetScrollPos(window, SB_CTL, 5, FALSE), 0) << "no control bar";
    EXPECT_FALSE(GetScrollInfo(window, SB_VERT, nullptr));

    EXPECT_TRUE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH));
    EXPECT_FALSE(EnableScrollBar(window, SB_VERT, ESB_DISABLE_BOTH)) << "nothing changed";
    EXPECT_FALSE(FrameOf(window).verticalState.Enabled());

    RECT client{};
    EXPECT_TRUE(ShowScrollBar(window, SB_HORZ, FALSE));
    GetClientRect(window, &client);
    // The vertical bar still takes 17 of the 200 pixels in width; the height is whole again
    // without the horizontal bar.
    EXPECT_EQ(client, (RECT{0, 0, 183, 200})) << "the frame changed at once";
    EXPECT_FALSE(GetWindowLongPtr(window, GWL_STYLE) & WS_HSCROLL);
    const SCROLLINFO empty{.fMask = SIF_RANGE, .nMin = 0, .nMax = 0};
    SetScrollInfo(window, SB_VERT, &empty, FALSE);
    GetClientRect(window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 200, 200})) << "an empty range takes the bar away";
    // The range is as empty as before, but SIF_DISABLENOSCROLL asks for a disabled bar instead of
    // none, so the client area gives up its 17 pixels again.
    const SCROLLINFO kept{.fMask = SIF_RANGE | SIF_DISABLENOSCROLL, .nMin = 0, .nMax = 0};
    SetScrollInfo(window, SB_VERT, &kept, FALSE);
    GetClientRect(window, &client);
    EXPECT_EQ(client, (RECT{0, 0, 183, 200})) << "kept, disabled";
    DestroyWindow(window);
}

// The strips where the bars lie, in the parent's client coordinates, as a window that lays its own
// bars over them works them out from the window's rectangle and styles.
TEST(ScrollBars, TheStripsLieWhereTheWindowsRectangleAndStylesPutThem)
{
    ScriptedWindow parentScript;
    const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{300, 200, 700, 600});
    const LONG w = GetSystemMetrics(SM_CXVSCROLL);
    const LONG h = GetSystemMetrics(SM_CYHSCROLL);
    const struct {
        const char* name;
        DWORD style;
        DWORD exStyle;
    } cases[] = {
        {"vertical", WS_VSCROLL, 0},
        {"horizontal", WS_HSCROLL, 0},
        {"both", WS_HSCROLL | WS_VSCROLL, 0},
        {"both, a border", WS_HSCROLL | WS_VSCROLL | WS_BORDER, 0},
        {"vertical, a static edge", WS_VSCROLL, WS_EX_STATICEDGE},
        {"both at the left", WS_HSCROLL | WS_VSCROLL, WS_EX_LEFTSCROLLBAR},
        {"both, right to left, a border", WS_HSCROLL | WS_VSCROLL | WS_BORDER, WS_EX_LAYOUTRTL},
        {"vertical, right to left", WS_VSCROLL, WS_EX_LAYOUTRTL | WS_EX_STATICEDGE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ScriptedWindow script;
        const HWND window = script.Create(parent, WS_CHILD | WS_VISIBLE | test.style, RECT{10, 20, 210, 170}, 0,
            test.exStyle);
        const bool horizontal = test.style & WS_HSCROLL;
        const bool vertical = test.style & WS_VSCROLL;
        // Either style puts the vertical bar at the left; right-to-left layout does so without
        // WS_EX_LEFTSCROLLBAR.
        const bool left = test.exStyle & (WS_EX_LAYOUTRTL | WS_EX_LEFTSCROLLBAR);

        RECT target{};
        GetWindowRect(window, &target);
        target = InParent(parent, target);
        // A border or a static edge takes one pixel on each side, and the bars lie inside it. The
        // bordered cases thus shrink (10, 20, 210, 170) to (11, 21, 209, 169).
        if ((test.style & WS_BORDER) || (test.exStyle & WS_EX_STATICEDGE))
            target = RECT{target.left + 1, target.top + 1, target.right - 1, target.bottom - 1};
        // With both bars the vertical one ends where the horizontal strip begins, which leaves the
        // corner square to that strip.
        const LONG bottom = horizontal ? target.bottom - h : target.bottom;
        const RECT expectedVertical = left ? RECT{target.left, target.top, target.left + w, bottom}
                                           : RECT{target.right - w, target.top, target.right, bottom};
        const RECT expectedHorizontal{target.left, target.bottom - h, target.right, target.bottom};

        const ScrollBarFrame frame = FrameOf(window);
        RECT placed{};
        GetWindowRect(window, &placed);
        placed = InParent(parent, placed);
        // The frame's rectangles count from the window's own top left corner, so they are moved by
        // this origin before they are compared in the parent's coordinates.
        const POINT origin{placed.left, placed.top};
        ASSERT_EQ(frame.vertical.has_value(), vertical);
        ASSERT_EQ(frame.horizontal.has_value(), horizontal);
        // Starts as the whole area inside the border and loses a strip for each bar below; what
        // remains must equal the real client area.
        RECT client = target;
        if (vertical) {
            EXPECT_EQ(Moved(*frame.vertical, origin), expectedVertical);
            (left ? client.left : client.right) = left ? expectedVertical.right : expectedVertical.left;
        }
        if (horizontal) {
            // The horizontal bar stops short of the corner square when both bars are there. Only
            // the two together fill the strip from edge to edge, whichever side the vertical bar
            // is on.
            RECT whole = *frame.horizontal;
            if (frame.corner)
                UnionRect(&whole, &whole, &*frame.corner);
            EXPECT_EQ(Moved(whole, origin), expectedHorizontal) << "the bar and the corner square";
            client.bottom = expectedHorizontal.top;
        }
        RECT clientOnScreen{};
        GetClientRect(window, &clientOnScreen);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&clientOnScreen), 2);
        // In a right-to-left window client x grows towards the left, so the mapped left edge can
        // land to the right of the mapped right edge. Unswapped, the rectangle would not match the
        // expected one.
        if (clientOnScreen.left > clientOnScreen.right)
            std::swap(clientOnScreen.left, clientOnScreen.right);
        EXPECT_EQ(InParent(parent, clientOnScreen), client);

        RECT screen{};
        GetWindowRect(window, &screen);
        // The window is 200 wide, so x 195 falls in a bar at the right and x 5 in one at the left,
        // even inside a one-pixel border. Without the bar the same point must report HTCLIENT.
        const POINT onVertical{screen.left + (left ? 5 : 195), screen.top + 50};
        const POINT onHorizontal{screen.left + 100, screen.bottom - 5};
        const auto hit = [&](POINT point) {
            return SendMessage(
                window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
        };
        EXPECT_EQ(hit(onVertical), vertical ? HTVSCROLL : HTCLIENT);
        EXPECT_EQ(hit(onHorizontal), horizontal ? HTHSCROLL : HTCLIENT);
        DestroyWindow(window);
    }
    DestroyWindow(parent);
}

// A frame with both bars and its thumbs off the start: the window laid out right to left shows the
// mirror of the same window laid out left to right.
TEST(ScrollBarsPixels, ARightToLeftFrameIsTheMirrorOfTheLeftToRightOne)
{
    // Both windows get the same size, values and disabled up arrow, so the layout style is the one
    // difference between the two images.
    const auto render = [](DWORD exStyle) {
        FilledWindow script(RGB(255, 255, 255));
        const HWND window = script.Create(nullptr, WS_POPUP | WS_BORDER | WS_HSCROLL | WS_VSCROLL,
            RECT{16000, 16000, 16160, 16120}, exStyle);
        const SCROLLINFO info{.fMask = SIF_ALL, .nMin = 0, .nMax = 99, .nPage = 30, .nPos = 20};
        SetScrollInfo(window, SB_HORZ, &info, FALSE);
        SetScrollInfo(window, SB_VERT, &info, FALSE);
        EnableScrollBar(window, SB_VERT, ESB_DISABLE_LTUP);
        auto image = RenderWindow(window);
        DestroyWindow(window);
        return image;
    };
    const auto leftToRight = render(0);
    const auto rightToLeft = render(WS_EX_LAYOUTRTL);
    ASSERT_TRUE(leftToRight && rightToLeft);
    ASSERT_EQ(leftToRight->Width(), rightToLeft->Width());
    // Counts the differing pixels so that a broken mirror gives one failure with a number, rather
    // than up to 160 * 120 = 19200 separate ones.
    int differing = 0;
    for (int y = 0; y < leftToRight->Height(); ++y) {
        for (int x = 0; x < leftToRight->Width(); ++x)
            differing += leftToRight->At(x, y) != rightToLeft->At(leftToRight->Width() - 1 - x, y);
    }
    EXPECT_EQ(differing, 0);
    // Inside the one-pixel border the two 17-pixel bars leave a square from (142, 102) to (159,
    // 119), and this point lies in it.
    EXPECT_EQ(leftToRight->At(150, 110), PixelOf(GetSysColor(COLOR_BTNFACE))) << "the corner square";
    // Comparing the left-to-right image is enough: the count of 0 above ties the other image to it
    // pixel by pixel.
    EXPECT_TRUE(MatchesGolden(*leftToRight, TestDataPath("goldens/scroll-bars.png"), 0, 0));
}

TEST(ScrollBarsPixels, TheSizeGripAtAWindowsCorner)
{
    ScriptedWindow script([](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT)
            return std::nullopt;
        // BeginPaint and EndPaint also validate the window's update region; without them WM_PAINT
        // would keep coming.
        PAINTSTRUCT paint{};
        BeginPaint(window, &paint);
        FillRect(paint.hdc, &paint.rcPaint, GetSysColorBrush(COLOR_WINDOW));
        EndPaint(window, &paint);
        // The grip lies on the sizing frame, outside what the paint DC can reach, so it needs the
        // DC of the whole window. There (43, 43) to (60, 60) is the last 17-pixel square of the 60
        // x 60 window.
        const HDC dc = GetWindowDC(window);
        RECT grip{43, 43, 60, 60};
        EXPECT_TRUE(DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
        // This rectangle covers (10, 10), the pixel checked after rendering, so anything drawn
        // there by the refused call could show up in the image.
        RECT other{0, 0, 20, 20};
        EXPECT_FALSE(DrawFrameControl(dc, &other, DFC_BUTTON, 0)) << "and draws nothing";
        ReleaseDC(window, dc);
        return 0;
    });
    const HWND window = script.Create(nullptr, WS_POPUP | WS_THICKFRAME, RECT{16000, 16000, 16060, 16060});
    const auto image = RenderWindow(window);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->At(10, 10), PixelOf(GetSysColor(COLOR_WINDOW)));
    EXPECT_TRUE(MatchesGolden(*image, TestDataPath("goldens/size-grip.png"), 0, 0));
    // Three pixels in from the window's right and bottom edges at 16060, which is still on the
    // sizing frame's corner.
    POINT corner{16057, 16057};
    EXPECT_EQ(SendMessage(window, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(corner.x), static_cast<WORD>(corner.y))),
        HTBOTTOMRIGHT);
    DestroyWindow(window);
}
