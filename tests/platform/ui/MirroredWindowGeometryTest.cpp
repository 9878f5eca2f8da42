/*
 * Exercises windows whose client x runs leftwards from the right edge: where their children land,
 * how points and rectangles map, what gets painted again, where clicks arrive and how dragging
 * sizes them. Tests create windows at fixed screen positions, change them through the window
 * calls, and compare screen rectangles or pixels with numbers worked out by hand. Window
 * procedures report back through captured locals, so a test drains the message queue before
 * reading results that depend on posted input or painting. The recurring rule is that the parent's
 * layout decides where a child is placed, while the child's own layout decides how its client
 * coordinates run.
 */
#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Reads the style the window holds now, so a layout taken over from the parent counts as well as
// one asked for at creation.
bool LaysOutRightToLeft(HWND window)
{
    return (GetWindowLongPtr(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
}

RECT ScreenRectOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A rectangle through MapWindowPoints, as its two corners.
RECT MappedRect(HWND from, HWND to, RECT rect)
{
    // The count of exactly 2 matters: it makes the call treat the points as one rectangle and keep
    // left below right when the mapping mirrors x. Mapped singly, the two corners would come out
    // with left and right exchanged.
    MapWindowPoints(from, to, reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

}  // namespace

// In a mirrored parent the child's right edge is 4100 - 10 = 4090 and its left edge 4100 - 40 =
// 4060. The third case shows that withholding the layout from the child does not change its place,
// and the fourth that a child's own layout does not mirror its place.
TEST(MirroredWindowPlacement, ChildrenOfARightToLeftWindowArePlacedFromItsRightEdgeAndTakeItsLayout)
{
    // The parent's client area is 100 wide from screen x 4000; the child asks for x 10, 30 wide.
    const struct {
        const char* parent;
        DWORD parentExStyle;
        DWORD childExStyle;
        RECT screen;
        bool childRightToLeft;
    } cases[] = {
        {"left to right", 0, 0, {4010, 4005, 4040, 4025}, false},
        {"right to left", WS_EX_LAYOUTRTL, 0, {4060, 4005, 4090, 4025}, true},
        {"right to left, not passed on", WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT, 0, {4060, 4005, 4090, 4025}, false},
        {"left to right, a right-to-left child", 0, WS_EX_LAYOUTRTL, {4010, 4005, 4040, 4025}, true},
    };
    for (const auto& c : cases) {
        ScriptedWindow parentScript;
        // Filled in from WM_CREATE, to show that an inherited layout is already in the creation
        // parameters the child's procedure sees and not added afterwards.
        DWORD createdExStyle = 0;
        ScriptedWindow childScript([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_CREATE)
                createdExStyle = reinterpret_cast<const CREATESTRUCT*>(lParam)->dwExStyle;
            return std::nullopt;
        });
        ScriptedWindow innerScript;
        const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{4000, 4000, 4100, 4050}, 0, c.parentExStyle);
        const HWND child = childScript.Create(parent, WS_CHILD, RECT{10, 5, 40, 25}, 0, c.childExStyle);
        const HWND inner = innerScript.Create(child, WS_CHILD, RECT{2, 3, 7, 8});
        EXPECT_EQ(ScreenRectOf(child), c.screen) << c.parent;
        EXPECT_EQ(LaysOutRightToLeft(child), c.childRightToLeft) << c.parent;
        EXPECT_EQ((createdExStyle & WS_EX_LAYOUTRTL) != 0, c.childRightToLeft) << c.parent << ": as it was created";
        EXPECT_EQ(LaysOutRightToLeft(inner), c.childRightToLeft) << c.parent << ": passed on again";
        // The inner window spans 2 to 7 in the child's client area. If the child is mirrored, its
        // left edge is 7 in from the child's right, as in 4090 - 7 = 4083; otherwise it is 2 in
        // from the left, as in 4010 + 2 = 4012.
        const LONG innerLeft = c.childRightToLeft ? c.screen.right - 7 : c.screen.left + 2;
        EXPECT_EQ(ScreenRectOf(inner), (RECT{innerLeft, c.screen.top + 3, innerLeft + 5, c.screen.top + 8}))
            << c.parent;
        // The client rectangle starts at (0, 0) and has a positive width whichever way x runs.
        RECT client{};
        GetClientRect(child, &client);
        EXPECT_EQ(client, (RECT{0, 0, 30, 20})) << c.parent;
        // Takes the child and the inner window with it while the scripts and the locals they
        // capture still exist.
        DestroyWindow(parent);
    }
}

TEST(MirroredWindowPlacement, TheLayoutSetWhileTheWindowIsCreatedPlacesTheChildrenItMakes)
{
    // Declared ahead of the parent's script, whose handler captures it by reference and creates
    // the child through it.
    ScriptedWindow childScript;
    HWND child = nullptr;
    ScriptedWindow parentScript([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_CREATE)
            return std::nullopt;
        // The bit is added to the styles already there, and before the child is created, because
        // the child is placed by the layout its parent has at that moment: 4100 - 30 = 4070 to
        // 4100 - 10 = 4090.
        SetWindowLongPtr(window, GWL_EXSTYLE, GetWindowLongPtr(window, GWL_EXSTYLE) | WS_EX_LAYOUTRTL);
        child = childScript.Create(window, WS_CHILD, RECT{10, 0, 30, 10});
        return 0;
    });
    const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{4000, 4000, 4100, 4050});
    // Still null if the WM_CREATE handler did not run or could not create the child, and the
    // checks below would then mean nothing.
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(ScreenRectOf(child), (RECT{4070, 4000, 4090, 4010}));
    EXPECT_TRUE(LaysOutRightToLeft(child));
    DestroyWindow(parent);
}

TEST(MirroredWindowPlacement, ChildrenKeepTheirDistanceFromTheRightEdgeAndReportIt)
{
    // WM_MOVE tells where the child's client area is in its parent's client coordinates.
    std::vector<POINT> moves;
    ScriptedWindow childScript([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MOVE)
            moves.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return std::nullopt;
    });
    ScriptedWindow parentScript;
    const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{4000, 4000, 4100, 4050}, 0, WS_EX_LAYOUTRTL);
    const HWND child = childScript.Create(parent, WS_CHILD | WS_BORDER, RECT{10, 5, 40, 25});
    ASSERT_FALSE(moves.empty());
    // The client area begins one border pixel inside the window, counted from the mirrored start:
    // 10 + 1 and 5 + 1.
    EXPECT_EQ(moves.back(), (POINT{11, 6})) << "the border's width in from the child's own place";

    // Only the width changes, so the right edge goes from 4100 to 4130. The child follows it to
    // 4130 - 40 = 4090, and its logical rectangle stays as it was.
    SetWindowPos(parent, nullptr, 0, 0, 130, 50, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(ScreenRectOf(child), (RECT{4090, 4005, 4120, 4025})) << "moved with the right edge";
    EXPECT_EQ(MappedRect(nullptr, parent, ScreenRectOf(child)), (RECT{10, 5, 40, 25}));

    // Drops the moves recorded so far, so that the count below covers the child's own move alone.
    moves.clear();
    SetWindowPos(child, nullptr, 20, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Measured from the parent's new right edge: 4130 - 20 = 4110 on the right, and 30 less on the
    // left.
    EXPECT_EQ(ScreenRectOf(child), (RECT{4080, 4005, 4110, 4025}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (POINT{21, 6}));
    DestroyWindow(parent);
}

namespace {

// On the screen from (4000, 4000): a left-to-right top-level window, inside it a right-to-left
// window with a border that keeps its layout to itself, inside that a left-to-right window, and in
// that a right-to-left one.
class MirroredWindowPointsTest : public testing::Test {
protected:
    // Each window is the parent of the next, so the order of creation is fixed.
    void SetUp() override
    {
        top = topScript.Create(nullptr, WS_POPUP, RECT{4000, 4000, 4200, 4150});
        // Spans 4020 to 4140 on the screen; the border takes one pixel from each side, which puts
        // client x 0 at 4139. WS_EX_NOINHERITLAYOUT is what leaves the plain window inside it left
        // to right.
        mirrored = mirroredScript.Create(top, WS_CHILD | WS_BORDER, RECT{20, 10, 140, 110}, 0,
            WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT);
        // Placed by its mirrored parent, from 4139 - 60 = 4079 to 4139 - 10 = 4129, though its own
        // x runs rightwards.
        plain = plainScript.Create(mirrored, WS_CHILD, RECT{10, 20, 60, 70});
        // Its parent is left to right, so it sits at 4079 + 5 = 4084 to 4104. It then counts its
        // own x leftwards from 4104.
        inner = innerScript.Create(plain, WS_CHILD, RECT{5, 5, 25, 15}, 0, WS_EX_LAYOUTRTL);
    }
    // Destroying the top-level window destroys the three nested in it.
    void TearDown() override { DestroyWindow(top); }

    ScriptedWindow topScript;
    ScriptedWindow mirroredScript;
    ScriptedWindow plainScript;
    ScriptedWindow innerScript;
    HWND top = nullptr;
    HWND mirrored = nullptr;
    HWND plain = nullptr;
    HWND inner = nullptr;
};

}  // namespace

TEST_F(MirroredWindowPointsTest, PointsGoToTheScreenAndBackThroughEveryLayout)
{
    // The mirrored window's client area is (4021, 4011)-(4139, 4109); the plain one covers
    // (4079, 4031)-(4129, 4081); the inner one (4084, 4036)-(4104, 4046).
    const struct {
        const char* window;
        HWND handle;
        POINT client;
        POINT screen;
    } cases[] = {
        {"top", top, {15, 25}, {4015, 4025}},
        {"mirrored", mirrored, {0, 0}, {4139, 4011}},
        {"mirrored", mirrored, {30, 5}, {4109, 4016}},
        {"plain", plain, {0, 0}, {4079, 4031}},
        {"plain", plain, {7, 3}, {4086, 4034}},
        {"inner", inner, {0, 0}, {4104, 4036}},
        {"inner", inner, {4, 2}, {4100, 4038}},
        {"inner", inner, {-6, 20}, {4110, 4056}},
    };
    for (const auto& c : cases) {
        POINT point = c.client;
        EXPECT_TRUE(ClientToScreen(c.handle, &point));
        EXPECT_EQ(point, c.screen) << c.window;
        EXPECT_TRUE(ScreenToClient(c.handle, &point));
        EXPECT_EQ(point, c.client) << c.window;
        point = c.client;
        MapWindowPoints(c.handle, nullptr, &point, 1);
        EXPECT_EQ(point, c.screen) << c.window << " mapped";
        // Maps between every pair of windows, a window with itself included. The intermediate
        // point is judged by its place on the screen, so no table of pairwise answers is needed.
        for (const auto& other : cases) {
            POINT there = c.client;
            MapWindowPoints(c.handle, other.handle, &there, 1);
            POINT onScreen = there;
            ClientToScreen(other.handle, &onScreen);
            EXPECT_EQ(onScreen, c.screen) << c.window << " to " << other.window;
            MapWindowPoints(other.handle, c.handle, &there, 1);
            EXPECT_EQ(there, c.client) << c.window << " to " << other.window << " and back";
        }
    }
}

TEST_F(MirroredWindowPointsTest, TwoPointsAreARectangleThatKeepsLeftAndRightInOrder)
{
    // Out of the mirrored window, x 40 to 60 becomes 4139 - 60 = 4079 to 4139 - 40 = 4099. Into
    // the inner window, which starts at 4104, those edges become 4104 - 4099 = 5 and 4104 - 4079 =
    // 25; its top is at 4036, so y 4031 turns into -5.
    const struct {
        const char* mapping;
        HWND from;
        HWND to;
        RECT rect;
        RECT mapped;
    } cases[] = {
        {"out of a mirrored window", mirrored, nullptr, {40, 20, 60, 30}, {4079, 4031, 4099, 4041}},
        {"into a mirrored window", nullptr, mirrored, {4079, 4031, 4099, 4041}, {40, 20, 60, 30}},
        {"between two mirrored windows", mirrored, inner, {40, 20, 60, 30}, {5, -5, 25, 5}},
        {"from a mirrored window to a plain one", mirrored, plain, {40, 20, 60, 30}, {0, 0, 20, 10}},
        {"between plain windows", plain, top, {0, 0, 20, 10}, {79, 31, 99, 41}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MappedRect(c.from, c.to, c.rect), c.mapped) << c.mapping;
    }
    // Each window's rectangle as its parent placed it.
    const struct {
        const char* window;
        HWND handle;
        RECT placed;
    } windows[] = {
        {"mirrored", mirrored, {20, 10, 140, 110}},
        {"plain", plain, {10, 20, 60, 70}},
        {"inner", inner, {5, 5, 25, 15}},
    };
    for (const auto& w : windows) {
        const HWND parent = GetParent(w.handle);
        // The placed rectangle covers the whole window, border included, as GetWindowRect does, so
        // the two compare directly.
        EXPECT_EQ(MappedRect(parent, nullptr, w.placed), ScreenRectOf(w.handle)) << w.window;
        EXPECT_EQ(MappedRect(nullptr, parent, ScreenRectOf(w.handle)), w.placed) << w.window;
    }
}

TEST_F(MirroredWindowPointsTest, MappingAnswersTheShiftOfTheOriginOrFailsForAGoneWindow)
{
    POINT point{};
    const int shift = MapWindowPoints(plain, top, &point, 1);
    // Each half of the result is a signed 16-bit shift, hence the casts. Here it is 4079 - 4000 =
    // 79 across and 31 down.
    EXPECT_EQ(static_cast<short>(LOWORD(shift)), 79);
    EXPECT_EQ(static_cast<short>(HIWORD(shift)), 31);
    // With no points to map the call still answers the shift. Between windows of opposite layout
    // no single shift fits all points, so the answer describes the origin alone.
    const int mirroredShift = MapWindowPoints(mirrored, plain, nullptr, 0);
    EXPECT_EQ(static_cast<short>(LOWORD(mirroredShift)), 4139 - 4079) << "where (0, 0) goes";

    ScriptedWindow goneScript;
    const HWND gone = goneScript.Create(nullptr, WS_POPUP);
    DestroyWindow(gone);
    // Zero is also a proper answer, for windows whose origins coincide, so the last error tells
    // failure apart and has to be cleared first.
    SetLastError(0);
    point = POINT{1, 2};
    EXPECT_EQ(MapWindowPoints(gone, top, &point, 1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    // A failed mapping leaves the caller's points as they were.
    EXPECT_EQ(point, (POINT{1, 2}));
}

// Both cases click screen x 4080 on a child covering 4060 to 4090. A child that took the layout
// counts from its right edge, 4090 - 4080 = 10; one that did not counts from its left, 4080 - 4060
// = 20.
TEST(MirroredWindowInput, AClickFindsAMirroredChildAtItsPlaceInItsOwnClientCoordinates)
{
    // The child asks for x 10, 30 wide, in a 100-pixel client area: it covers (4060, 4090).
    const struct {
        const char* parent;
        DWORD parentExStyle;
        LONG clientX;
    } cases[] = {
        {"passing its layout on", WS_EX_LAYOUTRTL, 10},
        {"keeping it", WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT, 20},
    };
    for (const auto& c : cases) {
        std::vector<POINT> clicks;
        ScriptedWindow childScript([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_LBUTTONDOWN)
                clicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return std::nullopt;
        });
        ScriptedWindow parentScript;
        const HWND parent =
            parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{4000, 4000, 4100, 4050}, 0, c.parentExStyle);
        const HWND child = childScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 5, 40, 25});
        DrainMessages();
        EXPECT_EQ(WindowFromPoint(POINT{4080, 4010}), child) << c.parent;
        // An unmirrored child would cover 4010 to 4040 and be found here in place of the parent.
        EXPECT_EQ(WindowFromPoint(POINT{4015, 4010}), parent) << c.parent << ": where it would be left to right";
        EXPECT_EQ(PostMouseInput(WM_LBUTTONDOWN, POINT{4080, 4010}, 1), child) << c.parent;
        // Let go, or the thread's key state holds the button for the tests that follow.
        PostMouseInput(WM_LBUTTONUP, POINT{4080, 4010}, 0);
        DrainMessages();
        ASSERT_EQ(clicks.size(), 1u) << c.parent;
        EXPECT_EQ(clicks[0], (POINT{c.clientX, 5})) << c.parent << ": 10 pixels left of its right edge";
        DestroyWindow(parent);
    }
}

namespace {

constexpr COLORREF kMirroredTreeMark = RGB(250, 250, 0);

// A top-level window with two overlapping children, the lower clipping the higher away, and a
// grandchild inside the higher one that reaches past it.
struct MarkedTree {
    // The extended style goes to the top-level window alone; the windows below it get the layout
    // by inheritance. The two children overlap in x 50 to 60, y 30 to 50.
    MarkedTree(POINT at, DWORD topStyle, DWORD exStyle)
    {
        top = topWindow.Create(
            nullptr, WS_POPUP | WS_VISIBLE | topStyle, RECT{at.x, at.y, at.x + 120, at.y + 80}, exStyle);
        high = highWindow.Create(top, WS_CHILD | WS_VISIBLE | WS_BORDER, RECT{10, 10, 60, 50});
        low = lowWindow.Create(top, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{50, 30, 110, 70});
        // The parent is 50 wide less two border pixels, so its client area ends at 48 and the last
        // 12 of this window's 35 columns are cut off.
        inner = innerWindow.Create(high, WS_CHILD | WS_VISIBLE, RECT{25, 5, 60, 20});
    }
    // Runs before the members are destroyed, so the windows are gone before the objects that
    // created them.
    ~MarkedTree() { DestroyWindow(top); }
    // A copy would hold the same handle and destroy the window a second time.
    MarkedTree(const MarkedTree&) = delete;
    MarkedTree& operator=(const MarkedTree&) = delete;

    FilledWindow topWindow{RGB(20, 40, 60), {}, kMirroredTreeMark};
    FilledWindow highWindow{RGB(200, 0, 0), {}, kMirroredTreeMark};
    FilledWindow lowWindow{RGB(0, 200, 0), {}, kMirroredTreeMark};
    FilledWindow innerWindow{RGB(0, 0, 200), {}, kMirroredTreeMark};
    HWND top = nullptr;
    HWND high = nullptr;
    HWND low = nullptr;
    HWND inner = nullptr;
};

// The pixels of the image that are not those expected, or the expected flipped; the first few are
// named.
int PixelDifferences(const PixelImage& expected, const PixelImage& image, bool flipped, const char* step)
{
    if (expected.Width() != image.Width() || expected.Height() != image.Height()) {
        ADD_FAILURE() << step << ": the images differ in size";
        // Negative, so it cannot pass for the 0 that callers expect.
        return -1;
    }
    int differences = 0;
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            // In an image 120 wide, expected column 0 is compared with column 119 when flipped.
            const int at = flipped ? expected.Width() - 1 - x : x;
            // The increment comes after the comparison, so it counts mismatches only. It goes on
            // counting past the third, when messages stop.
            if (image.At(at, y) != expected.At(x, y) && ++differences <= 3)
                ADD_FAILURE() << step << ": pixel (" << at << ", " << y << ") is " << std::hex << image.At(at, y)
                              << ", not " << expected.At(x, y);
        }
    }
    return differences;
}

}  // namespace

TEST(MirroredWindowTree, ARightToLeftTreePaintsTheFlipOfTheSameTreeLeftToRight)
{
    for (const DWORD topStyle : {DWORD{0}, WS_CLIPCHILDREN}) {
        SCOPED_TRACE(topStyle == 0 ? "the parent paints under its children" : "the parent paints around them");
        const MarkedTree plain(POINT{4000, 4300}, topStyle, 0);
        // Starts 200 pixels right of the plain tree, so the two stay apart even after both are
        // widened to 140.
        const MarkedTree mirrored(POINT{4200, 4300}, topStyle, WS_EX_LAYOUTRTL);
        DrainMessages();
        EXPECT_EQ(PixelDifferences(PixelsOf(plain.top), PixelsOf(mirrored.top), true, "shown"), 0);

        // What a window uncovers when it moves, and all of a right-to-left window whose width
        // changes, is painted again.
        for (const MarkedTree* tree : {&plain, &mirrored}) {
            // Both trees get the same logical coordinates; the mirrored parent turns them into the
            // flipped place on the screen.
            SetWindowPos(tree->low, nullptr, 45, 35, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            SetWindowPos(tree->high, nullptr, 0, 0, 45, 40, SWP_NOMOVE | SWP_NOZORDER);
        }
        DrainMessages();
        EXPECT_EQ(PixelDifferences(PixelsOf(plain.top), PixelsOf(mirrored.top), true, "children placed again"), 0);
        // Widening keeps the plain tree's children at their distance from the left edge and
        // carries the mirrored ones along with the right edge, so the images remain flips of each
        // other about the new width.
        for (const MarkedTree* tree : {&plain, &mirrored})
            SetWindowPos(tree->top, nullptr, 0, 0, 140, 80, SWP_NOMOVE | SWP_NOZORDER);
        DrainMessages();
        EXPECT_EQ(PixelDifferences(PixelsOf(plain.top), PixelsOf(mirrored.top), true, "the top wider"), 0);
    }
}

TEST(MirroredWindowTree, WhatAChildUncoversInARightToLeftParentIsPaintedAgain)
{
    // The child keeps the left-to-right layout, so only its place is mirrored.
    const struct {
        const char* change;
        void (*apply)(HWND child);
    } cases[] = {
        {"grown where it is",
            [](HWND child) { SetWindowPos(child, nullptr, 0, 0, 60, 30, SWP_NOMOVE | SWP_NOZORDER); }},
        {"shrunk where it is",
            [](HWND child) { SetWindowPos(child, nullptr, 0, 0, 20, 30, SWP_NOMOVE | SWP_NOZORDER); }},
        {"moved", [](HWND child) { SetWindowPos(child, nullptr, 30, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }},
        {"hidden", [](HWND child) { ShowWindow(child, SW_HIDE); }},
        {"destroyed", [](HWND child) { DestroyWindow(child); }},
    };
    for (const auto& c : cases) {
        FilledWindow parentWindow(RGB(20, 40, 60), {}, kMirroredTreeMark);
        FilledWindow childWindow(RGB(200, 0, 0), {}, kMirroredTreeMark);
        const HWND parent = parentWindow.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{4000, 4500, 4120, 4580},
            WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT);
        const HWND child = childWindow.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 40});
        // The first painting has to be finished before the change, or it would cover up an area
        // the change failed to invalidate.
        DrainMessages();
        c.apply(child);
        DrainMessages();
        // Taken before RenderWindow is called, so it holds what the messages alone painted. A
        // strip left stale by the change shows up as a difference from the full rendering.
        const PixelImage painted = PixelsOf(parent);
        const auto rendered = RenderWindow(parent);
        ASSERT_TRUE(rendered) << c.change;
        EXPECT_EQ(PixelDifferences(*rendered, painted, false, c.change), 0);
        DestroyWindow(parent);
    }
}

TEST(MirroredWindowUpdate, UpdateRectanglesAreInTheWindowsOwnClientCoordinates)
{
    // A 100-pixel wide window; the procedure fills the rectangle it is given to paint.
    const struct {
        const char* layout;
        DWORD exStyle;
        LONG paintedLeft;
    } cases[] = {
        {"left to right", 0, 0},
        {"right to left", WS_EX_LAYOUTRTL, 90},
    };
    constexpr COLORREF kFirst = RGB(10, 20, 30);
    constexpr COLORREF kAgain = RGB(200, 100, 0);
    for (const auto& c : cases) {
        // Captured by reference, so the next WM_PAINT uses whatever colour is set by then.
        COLORREF colour = kFirst;
        RECT painted{};
        ScriptedWindow script([&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_PAINT)
                return std::nullopt;
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            painted = paint.rcPaint;
            const HBRUSH brush = CreateSolidBrush(colour);
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(window, &paint);
            return 0;
        });
        const HWND window = script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{4000, 4700, 4100, 4720}, 0, c.exStyle);
        DrainMessages();
        // Changed only once the whole window has been painted in the first colour, so the second
        // marks exactly what is painted again.
        colour = kAgain;
        const RECT corner{0, 0, 10, 5};
        InvalidateRect(window, &corner, FALSE);
        RECT update{};
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << c.layout;
        // Read before the queue is drained, because BeginPaint clears the update region.
        EXPECT_EQ(update, corner) << c.layout;
        DrainMessages();
        EXPECT_EQ(painted, corner) << c.layout;
        const PixelImage pixels = PixelsOf(window);
        // Row 2 lies within the corner's 5 rows. The same logical rectangle appears at columns 0
        // to 9 or, mirrored, at 90 to 99.
        for (LONG x = 0; x < 100; ++x) {
            const bool inCorner = x >= c.paintedLeft && x < c.paintedLeft + 10;
            EXPECT_EQ(pixels.At(x, 2), PixelOf(inCorner ? kAgain : kFirst)) << c.layout << ", column " << x;
        }

        InvalidateRect(window, nullptr, FALSE);
        // As tall as the window, so that what remains invalid is a plain rectangle from x 10. A
        // shorter strip would leave a region whose bounds still began at 0.
        const RECT strip{0, 0, 10, 20};
        ValidateRect(window, &strip);
        EXPECT_TRUE(GetUpdateRect(window, &update, FALSE)) << c.layout;
        EXPECT_EQ(update, (RECT{10, 0, 100, 20})) << c.layout;
        DestroyWindow(window);
    }
}

TEST(MirroredWindowPlacement, AChildSizedInPlaceKeepsItsLogicalStartAndGrowsTowardsTheEnd)
{
    // The parent's client area is 100 wide from screen x 4000; the child starts at x 10, 30 wide,
    // so it covers (4060, 4090) on the screen.
    const struct {
        const char* change;
        void (*apply)(HWND child);
        RECT placed;  // in the parent's client coordinates
        RECT screen;
    } cases[] = {
        {"grown in place", [](HWND child) { SetWindowPos(child, nullptr, 0, 0, 50, 30, SWP_NOMOVE | SWP_NOZORDER); },
            {10, 5, 60, 35}, {4040, 4005, 4090, 4035}},
        {"shrunk in place", [](HWND child) { SetWindowPos(child, nullptr, 0, 0, 12, 20, SWP_NOMOVE | SWP_NOZORDER); },
            {10, 5, 22, 25}, {4078, 4005, 4090, 4025}},
        {"moved", [](HWND child) { SetWindowPos(child, nullptr, 25, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
            {25, 8, 55, 28}, {4045, 4008, 4075, 4028}},
        {"moved and sized", [](HWND child) { MoveWindow(child, 0, 0, 40, 10, TRUE); }, {0, 0, 40, 10},
            {4060, 4000, 4100, 4010}},
        {"sized through a batch", [](HWND child) {
             HDWP batch = BeginDeferWindowPos(1);
             // The handle is assigned again because DeferWindowPos may return a different one, and
             // that is the one to end the batch with.
             batch = DeferWindowPos(batch, child, nullptr, 0, 0, 45, 20, SWP_NOMOVE | SWP_NOZORDER);
             EndDeferWindowPos(batch);
         }, {10, 5, 55, 25}, {4045, 4005, 4090, 4025}},
    };
    for (const DWORD parentExStyle : {WS_EX_LAYOUTRTL, WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT}) {
        for (const auto& c : cases) {
            ScriptedWindow parentScript;
            ScriptedWindow childScript;
            const HWND parent = parentScript.Create(nullptr, WS_POPUP, RECT{4000, 4000, 4100, 4050}, 0, parentExStyle);
            const HWND child = childScript.Create(parent, WS_CHILD | WS_BORDER, RECT{10, 5, 40, 25});
            c.apply(child);
            EXPECT_EQ(ScreenRectOf(child), c.screen) << c.change;
            EXPECT_EQ(MappedRect(nullptr, parent, ScreenRectOf(child)), c.placed) << c.change;
            // The logical top left corner is the top right one on the screen, so the right edge is
            // what maps to the smaller client x: 4100 - 4090 = 10.
            POINT corner{c.screen.right, c.screen.top};
            ScreenToClient(parent, &corner);
            EXPECT_EQ(corner, (POINT{c.placed.left, c.placed.top})) << c.change << ": the logical start";
            DestroyWindow(parent);
        }
    }
}

TEST(MirroredWindowSizing, DraggingAnEdgeOfAChildInARightToLeftParentMovesThatEdge)
{
    // The parent's client area is 200 wide from screen x 4000; the child, 60 wide at x 20, covers
    // (4120, 4180) with a sizing frame.
    const struct {
        const char* edge;
        POINT pressed;
        LONG dragged;
        RECT screen;
    } cases[] = {
        {"left edge outwards", {4121, 4040}, -10, {4110, 4020, 4180, 4060}},
        {"left edge inwards", {4121, 4040}, 15, {4135, 4020, 4180, 4060}},
        {"right edge outwards", {4178, 4040}, 10, {4120, 4020, 4190, 4060}},
        {"right edge inwards", {4178, 4040}, -5, {4120, 4020, 4175, 4060}},
    };
    ManualClock clock;
    // The child is mirrored itself under the first style and not under the second; the expected
    // rectangles are the same for both.
    for (const DWORD parentExStyle : {WS_EX_LAYOUTRTL, WS_EX_LAYOUTRTL | WS_EX_NOINHERITLAYOUT}) {
        for (const auto& c : cases) {
            // Consecutive cases press the same point, so time has to pass the double-click limit
            // or the second press could count as a double click.
            clock.Advance(GetDoubleClickTime() + 1);
            ScriptedWindow parentScript;
            // Smaller than the system's smallest tracking size.
            ScriptedWindow childScript([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
                if (message != WM_GETMINMAXINFO)
                    return std::nullopt;
                reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{10, 10};
                return 0;
            });
            const HWND parent =
                parentScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{4000, 4000, 4200, 4100}, 0, parentExStyle);
            const HWND child =
                childScript.Create(parent, WS_CHILD | WS_VISIBLE | WS_THICKFRAME, RECT{20, 20, 80, 60});
            DrainMessages();
            // The expected rectangles are worked out from this start: 4200 - 80 = 4120 to 4200 -
            // 20 = 4180.
            ASSERT_EQ(ScreenRectOf(child), (RECT{4120, 4020, 4180, 4060}));
            const POINT released{c.pressed.x + c.dragged, c.pressed.y};
            MoveTo(c.pressed);
            Press(c.pressed);
            MoveTo(released);
            Release(released);
            PumpUntilIdle();
            EXPECT_EQ(ScreenRectOf(child), c.screen) << c.edge;
            // Capture kept after the release would send later mouse input to this child.
            EXPECT_EQ(GetCapture(), nullptr) << c.edge;
            DestroyWindow(parent);
        }
    }
}
