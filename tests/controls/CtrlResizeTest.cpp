/*
 * Drives CCtrlResize against live windows and checks where a child window ends up. A test hands
 * the resizer a parent through Init, registers children with percentage anchors, then either calls
 * Layout with a client size or plays mouse input, and compares rectangles. Both fixture windows
 * write to one message log, from which the child's moves are counted, and a hook can run inside
 * the parent's WM_SIZE. The global reading direction affects the horizontal anchors, so it has to
 * be set before a child is added.
 */
#include "controls/views/CtrlResize.h"

#include "controls/paint/DialogBackground.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

RECT ClientOf(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

RECT WindowOf(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// The child's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND child)
{
    RECT rect = WindowOf(child);
    // A RECT has the layout of two POINTs, so a count of 2 converts both corners from screen to
    // client coordinates in one call.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// A sizable parent at (100, 100) and a child at (10, 10), 40 x 20, in its client area.
class CtrlResizeTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_parent = m_parentWindow.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{100, 100, 500, 400});
        m_child = m_childWindow.Create(m_parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 30});
        // Creating and showing windows leaves messages behind; handling them here lets a test
        // begin with windows at rest.
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // A test that stops in the middle of a drag may still hold the mouse, which would disturb
        // the next one.
        ReleaseCapture();
        // DestroyingTheParentDetaches destroys the parent itself, so the handle may already be
        // dead here.
        if (IsWindow(m_parent))
            DestroyWindow(m_parent);
        PumpUntilIdle();
    }

    // Counts since the log was last cleared. A change of place and size made by one call counts
    // once.
    int ChildMoves() const { return static_cast<int>(m_log.MessagesOf(m_child, {WM_WINDOWPOSCHANGED}).size()); }

    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    InputLog m_log;
    // Empty unless a test sets it. It runs while WM_SIZE is being handled, so it sees the state
    // during the sizing and not after it.
    std::function<void()> m_onSize;
    LoggedWindow m_parentWindow{m_log, false, [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_SIZE && m_onSize)
            m_onSize();
        return std::nullopt;
    }};
    LoggedWindow m_childWindow{m_log, false};
    HWND m_parent = nullptr;
    HWND m_child = nullptr;
    // Declared last, so its destructor runs before those of the windows and the log. By then
    // TearDown has already destroyed the parent.
    CCtrlResize m_resize;
};

TEST_F(CtrlResizeTest, ChildrenFollowTheirAnchorsAndCarryWhatMakesNoWholePixel)
{
    // The changes are relative to the size of the step before, while the expected rectangle is the
    // child's full place after the step.
    struct Step {
        int dx;
        int dy;
        RECT expected;
    };
    // The anchors are percentages of the parent's change in size. The horizontal ones are given
    // for right to left; left to right, the share that moves the child becomes 100 - moveX -
    // growX, so moveX 0 with growX 0 moves it by the whole change.
    struct Case {
        const char* name;
        bool rightToLeft;
        int moveX, moveY, growX, growY;
        std::vector<Step> steps;
    };
    // In the halves, 3 pixels give 1.5, shown as 1 for both the move and the growth: left 11,
    // right 52. One more pixel makes 4 in total, hence 2 and 2: left 12, right 54. At 30 percent,
    // three single pixels give 0.9 and move nothing, and the tenth pixel completes 3. A width of
    // 40 shrunk by 60 shows as 0 but is remembered as -20, so adding 60 brings back 40.
    const std::vector<Case> cases{
        {"filling, left to right", false, 0, 0, 100, 100, {{30, 20, RECT{10, 10, 80, 50}}}},
        {"pinned right in right to left stays left", false, 100, 0, 0, 0, {{30, 20, RECT{10, 10, 50, 30}}}},
        {"pinned right in right to left", true, 100, 0, 0, 0, {{30, 20, RECT{40, 10, 80, 30}}}},
        {"pinned left in right to left stays right", false, 0, 100, 0, 0, {{30, 20, RECT{40, 30, 80, 50}}}},
        {"halves, right to left", true, 50, 0, 50, 0, {{3, 0, RECT{11, 10, 52, 30}}, {1, 0, RECT{12, 10, 54, 30}}}},
        {"halves, left to right", false, 0, 0, 50, 0, {{3, 0, RECT{11, 10, 52, 30}}, {1, 0, RECT{12, 10, 54, 30}}}},
        {"shrunk past nothing and back", false, 0, 0, 100, 0, {{-60, 0, RECT{10, 10, 10, 30}}, {60, 0, RECT{10, 10, 50, 30}}}},
        {"many small changes make the whole one", true, 30, 0, 0, 0,
            {{1, 0, RECT{10, 10, 50, 30}}, {1, 0, RECT{10, 10, 50, 30}}, {1, 0, RECT{10, 10, 50, 30}},
                {7, 0, RECT{13, 10, 53, 30}}}},
    };
    for (const Case& test : cases) {
        g_bRightToLeft = test.rightToLeft;
        // The case before left the child elsewhere, and its place at the time it is added is what
        // later moves are measured from.
        SetWindowPos(m_child, nullptr, 10, 10, 40, 20, SWP_NOZORDER);
        // A new object for each case starts without carried fractions, and its destructor releases
        // the parent before the next Init.
        CCtrlResize resize;
        ASSERT_TRUE(resize.Init(m_parent, true, 100)) << test.name;
        ASSERT_TRUE(resize.AddWindowHandle(m_child, test.moveX, test.moveY, test.growX, test.growY)) << test.name;
        const RECT start = ClientOf(m_parent);
        int width = start.right;
        int height = start.bottom;
        for (const Step& step : test.steps) {
            width += step.dx;
            height += step.dy;
            // Only the numbers change: the parent window itself keeps its size, so the steps do
            // not depend on its border or on the screen.
            resize.Layout(width, height);
            EXPECT_EQ(PlaceOf(m_child), step.expected) << test.name << " after " << step.dx << ", " << step.dy;
        }
    }
}

TEST_F(CtrlResizeTest, SetUpOperationsRefuseWhatCannotBeDoneAndChangeNothing)
{
    EXPECT_FALSE(m_resize.AddWindowHandle(m_child, 0, 0, 100, 100)) << "before Init";
    EXPECT_FALSE(m_resize.Attach(true)) << "before Init";
    // The cast picks the overload that takes a CWnd pointer rather than a window handle.
    EXPECT_FALSE(m_resize.Init(static_cast<CWnd*>(nullptr)));
    // Passing false leaves the resizer detached, which is why a detach is refused below and the
    // first attach succeeds.
    ASSERT_TRUE(m_resize.Init(m_parent, false, 100));
    EXPECT_FALSE(m_resize.Init(m_parent, false, 100)) << "a second Init";
    EXPECT_FALSE(m_resize.Attach(false)) << "a detach when detached";
    EXPECT_TRUE(m_resize.Attach(true));
    EXPECT_FALSE(m_resize.Attach(true)) << "an attach when attached";

    struct Anchors {
        bool rightToLeft;
        int moveX, moveY, growX, growY;
    };
    // A share must lie between 0 and 100, and the move and growth of one axis may not exceed 100
    // together: 60 and 50 make 110.
    const Anchors refused[] = {
        {true, 60, 0, 50, 0}, {false, 60, 0, 50, 0}, {true, 0, 60, 0, 50}, {true, -1, 0, 0, 0},
        {true, 0, 0, 0, 101}, {false, 0, 0, 101, 0}, {true, 0, -5, 0, 0},
    };
    for (const Anchors& anchors : refused) {
        g_bRightToLeft = anchors.rightToLeft;
        EXPECT_FALSE(m_resize.AddWindowHandle(m_child, anchors.moveX, anchors.moveY, anchors.growX, anchors.growY))
            << anchors.moveX << " " << anchors.moveY << " " << anchors.growX << " " << anchors.growY;
    }
    g_bRightToLeft = false;
    EXPECT_FALSE(m_resize.AddWindowHandle(nullptr, 0, 0, 0, 0));
    EXPECT_FALSE(m_resize.AddWindow(nullptr, 0, 0, 0, 0));
    EXPECT_FALSE(m_resize.AddDlgItem(4711, 0, 0, 0, 0)) << "no such child";

    const RECT client = ClientOf(m_parent);
    // Ten more pixels of width would shift or widen a child that had been taken in with a
    // horizontal share.
    m_resize.Layout(client.right + 10, client.bottom);
    EXPECT_EQ(PlaceOf(m_child), (RECT{10, 10, 50, 30})) << "nothing was added";
}

TEST_F(CtrlResizeTest, DialogItemTablesStopAtTheirEndOrAtTheFirstFailure)
{
    // AddDlgItems finds children by control ID, so the child needs one that the tables can name.
    SetWindowLongPtr(m_child, GWLP_ID, 7);
    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    // A row with ID 0 ends the table. No child has ID 8, so reading the last row would make the
    // call fail.
    const CCtrlResizeRow good[] = {{7, 0, 0, 100, 0}, {0, 0, 0, 0, 0}, {8, 0, 0, 0, 0}};
    EXPECT_TRUE(m_resize.AddDlgItems(good)) << "the row after the end is not read";
    // The missing child 8 comes first. Had the next row still been added, the layout below would
    // push the child down by 20.
    const CCtrlResizeRow failing[] = {{8, 0, 0, 0, 0}, {7, 0, 100, 0, 0}, {-1, 0, 0, 0, 0}};
    EXPECT_FALSE(m_resize.AddDlgItems(failing));

    const RECT client = ClientOf(m_parent);
    m_resize.Layout(client.right + 20, client.bottom + 20);
    EXPECT_EQ(PlaceOf(m_child), (RECT{10, 10, 70, 30})) << "only the first table's row was added";
}

TEST_F(CtrlResizeTest, ALayoutForASizePastTheScreenIsIgnored)
{
    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    ASSERT_TRUE(m_resize.AddWindowHandle(m_child, 0, 0, 100, 100));
    const RECT client = ClientOf(m_parent);
    // One pixel wider than the screen, then a negative height: both calls must leave the child and
    // the remembered size alone.
    m_resize.Layout(GetSystemMetrics(SM_CXSCREEN) + 1, client.bottom);
    m_resize.Layout(client.right, -1);
    EXPECT_EQ(PlaceOf(m_child), (RECT{10, 10, 50, 30}));
    m_resize.Layout(client.right + 5, client.bottom + 5);
    EXPECT_EQ(PlaceOf(m_child), (RECT{10, 10, 55, 35})) << "measured from the last size laid out";
}

TEST_F(CtrlResizeTest, AParentWithoutASizingBorderHasOneWhileAttachedWithTheSameClientSize)
{
    LoggedWindow fixedWindow{m_log, false};
    const HWND fixed = fixedWindow.Create(nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{200, 200, 400, 350});
    const RECT client = ClientOf(fixed);
    const RECT window = WindowOf(fixed);
    {
        CCtrlResize resize;
        ASSERT_TRUE(resize.Init(fixed, true, 100));
        EXPECT_NE(GetWindowLongPtr(fixed, GWL_STYLE) & WS_THICKFRAME, 0);
        EXPECT_EQ(ClientOf(fixed), client);
        // The client area stays the same, so the thicker border has to be added on the outside and
        // the window rectangle grows.
        EXPECT_NE(WindowOf(fixed), window);
        ASSERT_TRUE(resize.Attach(false));
        EXPECT_EQ(GetWindowLongPtr(fixed, GWL_STYLE) & WS_THICKFRAME, 0);
        EXPECT_EQ(ClientOf(fixed), client);
        EXPECT_EQ(WindowOf(fixed), window);
        // Attached again so that the destructor has a border to take away.
        ASSERT_TRUE(resize.Attach(true));
    }
    EXPECT_EQ(GetWindowLongPtr(fixed, GWL_STYLE) & WS_THICKFRAME, 0) << "the destructor detaches";
    EXPECT_EQ(WindowOf(fixed), window);

    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    const RECT sizable = WindowOf(m_parent);
    ASSERT_TRUE(m_resize.Attach(false));
    EXPECT_NE(GetWindowLongPtr(m_parent, GWL_STYLE) & WS_THICKFRAME, 0) << "a border it had is kept";
    EXPECT_EQ(WindowOf(m_parent), sizable);
    DestroyWindow(fixed);
}

TEST_F(CtrlResizeTest, DuringTheUsersSizingChildrenAreLaidOutOnceWhenItEnds)
{
    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    ASSERT_TRUE(m_resize.AddWindowHandle(m_child, 0, 0, 100, 100));
    // Drops the messages of the set-up, so that ChildMoves counts only what the drag causes.
    m_log.Clear();

    // Inwards, so that the queued input stays over the window.
    const RECT start = WindowOf(m_parent);
    // The right and bottom of a RECT lie just outside the window, so two pixels back is on the
    // sizing corner.
    const POINT corner{start.right - 2, start.bottom - 2};
    std::vector<int> movesAtSizes;
    bool recordedDuring = true;
    m_onSize = [&] {
        RECT recorded{};
        recordedDuring = recordedDuring && ResizingClient(m_parent, recorded);
        movesAtSizes.push_back(ChildMoves());
    };
    Press(corner);
    MoveTo(POINT{corner.x - 10, corner.y - 5});
    MoveTo(POINT{corner.x - 20, corner.y - 10});
    MoveTo(POINT{corner.x - 30, corner.y - 15});
    Release(POINT{corner.x - 30, corner.y - 15});
    PumpUntilIdle();
    // The hook refers to local variables, and TearDown still pumps messages after they are gone.
    m_onSize = nullptr;

    // With no WM_SIZE at all, the two checks that follow would pass without having tested
    // anything.
    ASSERT_FALSE(movesAtSizes.empty());
    EXPECT_EQ(movesAtSizes, std::vector<int>(movesAtSizes.size(), 0)) << "the child waits while the user sizes";
    EXPECT_TRUE(recordedDuring) << "the window being resized is recorded for the background";
    RECT after{};
    EXPECT_FALSE(ResizingClient(m_parent, after)) << "and cleared when the sizing ends";
    EXPECT_EQ(WindowOf(m_parent), (RECT{start.left, start.top, start.right - 30, start.bottom - 15}));
    EXPECT_EQ(ChildMoves(), 1);
    // The drag took 30 by 15 from the parent, and the child follows in full: 40 - 30 = 10 wide and
    // 20 - 15 = 5 high.
    EXPECT_EQ(PlaceOf(m_child), (RECT{10, 10, 20, 15}));
}

TEST_F(CtrlResizeTest, TheMinimumTrackSizeHoldsWhileTheUserSizes)
{
    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    m_resize.SetMinSizeToCurrent();
    const RECT start = WindowOf(m_parent);
    const MINMAXINFO info = AskMinMaxInfo(m_parent);
    // The minimum is that of the whole window with its borders, not of the client area.
    EXPECT_EQ(info.ptMinTrackSize.x, start.right - start.left);
    EXPECT_EQ(info.ptMinTrackSize.y, start.bottom - start.top);
    EXPECT_GT(info.ptMaxTrackSize.x, 0) << "the system's maximum is kept";

    const POINT corner{start.right - 2, start.bottom - 2};
    Press(corner);
    MoveTo(POINT{corner.x - 50, corner.y - 40});
    Release(POINT{corner.x - 50, corner.y - 40});
    PumpUntilIdle();
    EXPECT_EQ(WindowOf(m_parent), start);
}

TEST_F(CtrlResizeTest, TheBorderItLendsSizesTheParentAndTheDragEndsWithTheButton)
{
    LoggedWindow fixedWindow{m_log, false};
    const HWND fixed = fixedWindow.Create(nullptr, WS_POPUP | WS_BORDER | WS_VISIBLE, RECT{200, 200, 400, 350});
    ASSERT_TRUE(m_resize.Init(fixed, true, 100));
    const RECT start = WindowOf(fixed);
    // Half way down the right edge, clear of the corners, so that the drag changes the width
    // alone.
    const POINT edge{start.right - 1, (start.top + start.bottom) / 2};
    Press(edge);
    MoveTo(POINT{edge.x - 20, edge.y});
    Release(POINT{edge.x - 20, edge.y});
    PumpUntilIdle();
    const RECT sized{start.left, start.top, start.right - 20, start.bottom};
    EXPECT_EQ(WindowOf(fixed), sized);

    // Moves on without a button pressed; a drag that had not ended would size the window again.
    MoveTo(POINT{edge.x - 60, edge.y + 10});
    PumpUntilIdle();
    EXPECT_EQ(WindowOf(fixed), sized) << "no border is held once the button is up";
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(fixed);
}

TEST_F(CtrlResizeTest, DestroyingTheParentDetaches)
{
    ASSERT_TRUE(m_resize.Init(m_parent, true, 100));
    DestroyWindow(m_parent);
    EXPECT_FALSE(m_resize.Attach(false)) << "already detached";
}

}  // namespace
