/*
 * Checks the window tree and the state kept with each window: order, parents, coordinates,
 * visibility, placement messages, text and properties. The tree tests share a fixture whose
 * windows have fixed positions and ids, and its scripts record messages so that tests can tell
 * real changes from calls that change nothing. Tables of cases that move a window run in order on
 * the same window, so one case starts where the last ended. The text test gives its window to
 * another thread, and the last test needs only a single window.
 */
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowProperties.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

// A top-level window with three children (the first with a child of its own), made in that order.
class WindowTreeTest : public testing::Test {
protected:
    // Child rectangles are relative to the parent, so inner starts at 7000 + 10 + 5 = 7015 on the
    // screen. A new child goes below its earlier siblings, which puts first above second where
    // they overlap, from 7050 to 7110.
    void SetUp() override
    {
        top = topScript.Create(nullptr, WS_VISIBLE, RECT{7000, 7000, 7400, 7300});
        first = firstScript.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 110, 110}, 101);
        inner = innerScript.Create(first, WS_CHILD | WS_VISIBLE, RECT{5, 5, 25, 25}, 111);
        second = secondScript.Create(top, WS_CHILD | WS_VISIBLE, RECT{50, 50, 150, 150}, 102);
        third = thirdScript.Create(top, WS_CHILD | WS_VISIBLE, RECT{200, 10, 300, 110}, 103);
        DrainMessages();
    }

    // Destroying the top window takes its descendants along, including those a test has not
    // destroyed itself.
    void TearDown() override { DestroyWindow(top); }

    // The starting window is part of the result, and a null start gives an empty list. The command
    // must be one that reaches an end, such as GW_HWNDNEXT; GW_HWNDFIRST would return the same
    // window for ever.
    std::vector<HWND> Walk(HWND from, UINT command) const
    {
        std::vector<HWND> walked;
        for (HWND window = from; window; window = GetWindow(window, command))
            walked.push_back(window);
        return walked;
    }

    ScriptedWindow topScript;
    ScriptedWindow firstScript;
    ScriptedWindow innerScript;
    ScriptedWindow secondScript;
    ScriptedWindow thirdScript;
    HWND top = nullptr;
    HWND first = nullptr;
    HWND inner = nullptr;
    HWND second = nullptr;
    HWND third = nullptr;
};

}  // namespace

TEST_F(WindowTreeTest, ChildrenKeepTheirCreationOrder)
{
    EXPECT_EQ(GetWindow(top, GW_CHILD), first);
    EXPECT_EQ(Walk(first, GW_HWNDNEXT), (std::vector<HWND>{first, second, third}));
    EXPECT_EQ(Walk(third, GW_HWNDPREV), (std::vector<HWND>{third, second, first}));
    EXPECT_EQ(GetWindow(second, GW_HWNDFIRST), first);
    EXPECT_EQ(GetWindow(second, GW_HWNDLAST), third);
    EXPECT_EQ(GetWindow(inner, GW_CHILD), nullptr);
    // Cleared first so that the code checked below must come from the failing call and not from an
    // earlier one.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetWindow(first, 6), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(WindowTreeTest, ParentsControlIdsAndDescendants)
{
    EXPECT_EQ(GetParent(inner), first);
    EXPECT_EQ(GetParent(first), top);
    EXPECT_EQ(GetParent(top), nullptr);
    EXPECT_TRUE(IsChild(top, inner));
    EXPECT_FALSE(IsChild(inner, top));
    EXPECT_FALSE(IsChild(second, inner));
    EXPECT_EQ(GetDlgCtrlID(second), 102);
    EXPECT_EQ(GetDlgItem(top, 103), third);
    SetLastError(ERROR_SUCCESS);
    // Id 111 belongs to inner, which is a child of first and so out of reach of a search from top.
    EXPECT_EQ(GetDlgItem(top, 111), nullptr) << "only the window's own children";
    EXPECT_EQ(GetLastError(), ERROR_CONTROL_ID_NOT_FOUND);
    DWORD process = 0;
    EXPECT_EQ(GetWindowThreadProcessId(inner, &process), GetWindowThreadProcessId(top, nullptr));
    EXPECT_EQ(process, static_cast<DWORD>(getpid()));

    ScriptedWindow popupScript;
    ScriptedWindow ownedScript;
    // Both windows name a child as their owner, yet top becomes the owner, the top-level window
    // above that child. GetParent gives it for the popup only; for the overlapped window it takes
    // GW_OWNER to see it.
    const HWND popup = popupScript.Create(first, WS_POPUP);
    const HWND owned = ownedScript.Create(first, WS_OVERLAPPED);
    EXPECT_EQ(GetParent(popup), top) << "a popup's parent is its owner";
    EXPECT_EQ(GetParent(owned), nullptr);
    EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
    // Destroyed here because their scripts end with this test body, before TearDown runs.
    DestroyWindow(popup);
    DestroyWindow(owned);
}

TEST_F(WindowTreeTest, EnumerationVisitsEachChildBeforeTheWindowsInsideIt)
{
    std::vector<HWND> visited;
    // The callbacks capture nothing, so that they convert to a plain function pointer; the vector
    // travels through the LPARAM instead.
    const auto collect = [](HWND window, LPARAM value) {
        reinterpret_cast<std::vector<HWND>*>(value)->push_back(window);
        return TRUE;
    };
    EXPECT_TRUE(EnumChildWindows(top, collect, reinterpret_cast<LPARAM>(&visited)));
    EXPECT_EQ(visited, (std::vector<HWND>{first, inner, second, third}));

    visited.clear();
    EnumChildWindows(top, [](HWND window, LPARAM value) {
        auto& seen = *reinterpret_cast<std::vector<HWND>*>(value);
        seen.push_back(window);
        return seen.size() < 2 ? TRUE : FALSE;
    }, reinterpret_cast<LPARAM>(&visited));
    EXPECT_EQ(visited, (std::vector<HWND>{first, inner})) << "FALSE ends the walk";

    visited.clear();
    EnumChildWindows(top, [](HWND window, LPARAM value) {
        auto& seen = *reinterpret_cast<std::vector<HWND>*>(value);
        seen.push_back(window);
        // Destroys first in the middle of the walk, which destroys inner too. The walk must pass
        // over the dead handle and still reach second and third.
        if (seen.size() == 1)
            DestroyWindow(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&visited));
    EXPECT_EQ(visited, (std::vector<HWND>{first, second, third})) << "a destroyed window's children are skipped";

    visited.clear();
    // Other top-level windows may exist, so the test looks for single handles instead of comparing
    // the whole list.
    EnumChildWindows(nullptr, collect, reinterpret_cast<LPARAM>(&visited));
    EXPECT_NE(std::find(visited.begin(), visited.end(), top), visited.end());
    EXPECT_EQ(std::find(visited.begin(), visited.end(), second), visited.end()) << "top-level windows only";
}

TEST_F(WindowTreeTest, RectanglesAndCoordinatesFollowTheParents)
{
    RECT rect;
    ASSERT_TRUE(GetWindowRect(inner, &rect));
    EXPECT_EQ(rect, (RECT{7015, 7015, 7035, 7035}));
    ASSERT_TRUE(GetClientRect(inner, &rect));
    EXPECT_EQ(rect, (RECT{0, 0, 20, 20}));
    POINT point{1, 2};
    // Inner starts at 7015, 7015, so 1, 2 becomes 7016, 7017. Second starts at 7050, 7050, which
    // makes the same point -34, -33 there; a point outside the window is converted all the same.
    ASSERT_TRUE(ClientToScreen(inner, &point));
    EXPECT_EQ(point.x, 7016);
    EXPECT_EQ(point.y, 7017);
    ASSERT_TRUE(ScreenToClient(second, &point));
    EXPECT_EQ(point.x, -34);
    EXPECT_EQ(point.y, -33);
}

TEST_F(WindowTreeTest, WindowFromPointFindsTheDeepestShownEnabledWindowOnTop)
{
    // On the screen, first covers 7010 to 7110 and second 7050 to 7150 both ways, so 7080, 7080
    // lies in both and goes to first, the upper one.
    const struct {
        const char* point;
        POINT screen;
        HWND expected;
    } cases[] = {
        {"inside the inner window", {7016, 7016}, inner},
        {"in the first child only", {7050, 7020}, first},
        {"where the first two overlap", {7080, 7080}, first},
        {"in the second only", {7140, 7140}, second},
        {"on the parent", {7390, 7290}, top},
        {"outside every window", {6999, 6999}, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowFromPoint(c.screen), c.expected) << c.point;

    EnableWindow(inner, FALSE);
    EXPECT_EQ(WindowFromPoint(POINT{7016, 7016}), first) << "a disabled window";
    ShowWindow(first, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{7080, 7080}), second) << "a hidden window";
    // Shows first again and lowers it in one call, so the result below comes from the z-order and
    // no longer from first being hidden.
    SetWindowPos(first, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    EXPECT_EQ(WindowFromPoint(POINT{7080, 7080}), second) << "moved below its sibling";
}

TEST_F(WindowTreeTest, SetWindowPosReportsWhatChanged)
{
    // Each case starts from the rectangle the one before it left, so "nothing" repeats the numbers
    // of "both" to ask for no change. The first keeps the size of 100 by 100 and gives {20, 30,
    // 120, 130}. In the last, negative sizes count as zero, which is still a change from 3 by 4
    // and so sends WM_SIZE.
    const struct {
        const char* change;
        int x, y, cx, cy;
        UINT flags;
        std::vector<UINT> messages;
        RECT rect;
    } cases[] = {
        {"a move", 20, 30, 0, 0, SWP_NOSIZE, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}, {20, 30, 120, 130}},
        {"a new size", 0, 0, 40, 50, SWP_NOMOVE, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}, {20, 30, 60, 80}},
        {"both", 1, 2, 3, 4, 0, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}, {1, 2, 4, 6}},
        {"nothing", 1, 2, 3, 4, 0, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}, {1, 2, 4, 6}},
        {"a negative size", 1, 2, -3, -4, 0, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE}, {1, 2, 1, 2}},
    };
    for (const auto& c : cases) {
        secondScript.ClearSeen();
        // SWP_NOZORDER makes the HWND_TOP argument count for nothing, so only position and size
        // can change.
        ASSERT_TRUE(SetWindowPos(second, HWND_TOP, c.x, c.y, c.cx, c.cy, c.flags | SWP_NOZORDER)) << c.change;
        EXPECT_EQ(secondScript.Seen({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), c.messages)
            << c.change;
        RECT rect;
        GetWindowRect(second, &rect);
        // From screen coordinates back to those of the parent, whose corner is at 7000, 7000.
        OffsetRect(&rect, -7000, -7000);
        EXPECT_EQ(rect, c.rect) << c.change;
    }
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(SetWindowPos(second, inner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)) << "not a sibling";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // The last error is not cleared again, but the code expected here differs from the one before,
    // so a leftover value would fail the check.
    EXPECT_FALSE(SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, 0x0400));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
}

TEST_F(WindowTreeTest, AWindowMayChangeItsPlacementWhileItIsPlaced)
{
    ScriptedWindow clamped([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The handler edits the structure in place, and the move must use what it finds there
        // after the message: the width of 500 becomes 10 while the height of 60 stays.
        if (message == WM_WINDOWPOSCHANGING)
            reinterpret_cast<WINDOWPOS*>(lParam)->cx = 10;
        return std::nullopt;
    });
    const HWND window = clamped.Create(top, WS_CHILD, RECT{0, 0, 1, 1});
    MoveWindow(window, 3, 4, 500, 60, TRUE);
    RECT rect;
    GetClientRect(window, &rect);
    EXPECT_EQ(rect, (RECT{0, 0, 10, 60}));
    DestroyWindow(window);
}

TEST_F(WindowTreeTest, ZOrderMoves)
{
    // The moves add up from first, second, third. A window placed after itself succeeds and leaves
    // the order as it was.
    const struct {
        const char* move;
        HWND window;
        HWND insertAfter;
        std::vector<HWND> order;
    } cases[] = {
        {"third to the top", third, HWND_TOP, {third, first, second}},
        {"third to the bottom", third, HWND_BOTTOM, {first, second, third}},
        {"first below second", first, second, {second, first, third}},
        {"third below second", third, second, {second, third, first}},
        {"first below itself", first, first, {second, third, first}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SetWindowPos(c.window, c.insertAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE)) << c.move;
        // Starts from the current top child, since the moves change which one that is.
        EXPECT_EQ(Walk(GetWindow(top, GW_CHILD), GW_HWNDNEXT), c.order) << c.move;
    }
}

TEST_F(WindowTreeTest, MovingAChildPaintsItAndWhatItUncovered)
{
    // Clears what is still waiting to be painted, so that the update region below comes from the
    // move alone.
    ValidateRect(top, nullptr);
    MoveWindow(third, 250, 10, 100, 100, TRUE);
    RECT update;
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    // The parent's update covers the child's whole old rectangle, also the part from 250 to 300
    // that the child still lies over after moving 50 to the right.
    EXPECT_EQ(update, (RECT{200, 10, 300, 110}));
    EXPECT_TRUE(GetUpdateRect(third, nullptr, FALSE));
    // Paints what the first move left, or the parent would still have an update region when the
    // move without repainting is checked.
    DrainMessages();
    MoveWindow(third, 260, 10, 100, 100, FALSE);
    EXPECT_FALSE(GetUpdateRect(top, nullptr, FALSE)) << "without repainting";
}

TEST_F(WindowTreeTest, VisibilityFollowsTheParents)
{
    firstScript.ClearSeen();
    EXPECT_TRUE(ShowWindow(first, SW_HIDE)) << "it was visible";
    EXPECT_FALSE(ShowWindow(first, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(inner)) << "inside a hidden window";
    // Hiding a parent leaves the child's own WS_VISIBLE bit alone, which is why showing first
    // again is enough to bring inner back.
    EXPECT_EQ(GetWindowLongPtr(inner, GWL_STYLE) & WS_VISIBLE, static_cast<LONG_PTR>(WS_VISIBLE));
    EXPECT_FALSE(ShowWindow(first, SW_SHOWNA));
    EXPECT_TRUE(IsWindowVisible(inner));
    // Of the three calls since ClearSeen, the second hides a window that is already hidden and
    // sends nothing.
    EXPECT_EQ(firstScript.Seen({WM_SHOWWINDOW}).size(), 2u) << "only changes are told";
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ShowWindow(first, 99)) << "no such command";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// EnableWindow returns whether the window was disabled before the call: false, true and true here.
// Only the first and third calls change anything, hence two WM_ENABLE messages.
TEST_F(WindowTreeTest, EnablingTellsOnlyChanges)
{
    EXPECT_FALSE(EnableWindow(second, FALSE)) << "it was enabled";
    EXPECT_TRUE(EnableWindow(second, FALSE));
    EXPECT_FALSE(IsWindowEnabled(second));
    EXPECT_TRUE(EnableWindow(second, TRUE));
    EXPECT_TRUE(IsWindowEnabled(second));
    EXPECT_EQ(secondScript.Seen({WM_ENABLE}).size(), 2u);
}

TEST(WindowText, TextIsKeptAndCopiedWithinTheBuffer)
{
    ScriptedWindow script;
    UiThread owner;
    HWND window = nullptr;
    // The window belongs to the thread that creates it, so creation and destruction both run on
    // the owner's thread, while the text calls between them come from the test's thread.
    owner.Run([&] {
        window = CreateWindowEx(
            0, L"VantorScriptedWindow", L"Timetable", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, &script);
    });
    ASSERT_NE(window, nullptr);
    wchar_t buffer[16];
    EXPECT_EQ(GetWindowTextLength(window), 9);
    EXPECT_EQ(GetWindowText(window, buffer, 16), 9);
    EXPECT_EQ(std::wstring(buffer), L"Timetable");
    // The buffer size includes the closing null, so 5 leaves room for 4 characters.
    EXPECT_EQ(GetWindowText(window, buffer, 5), 4);
    EXPECT_EQ(std::wstring(buffer), L"Time");
    EXPECT_EQ(GetWindowText(window, buffer, 0), 0);
    EXPECT_TRUE(SetWindowText(window, L"Rooms"));
    EXPECT_EQ(GetWindowTextLength(window), 5);
    // Two calls for the length, two that copy text and one that sets it make five. The call with a
    // buffer of 0 returns before any message is sent.
    EXPECT_EQ(script.Seen({WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}).size(), 5u)
        << "the owner's procedure answered each";
    owner.Run([&] { DestroyWindow(window); });
}

TEST(WindowWords, WordsAndPropertiesBelongToTheWindow)
{
    ScriptedWindow script;
    const HWND window = script.Create(nullptr, 0, RECT{0, 0, 10, 10}, 77);
    EXPECT_EQ(GetWindowLongPtr(window, GWLP_ID), 77);
    EXPECT_EQ(SetWindowLongPtr(window, GWLP_ID, 78), 77);
    EXPECT_EQ(GetDlgCtrlID(window), 78);
    SetLastError(ERROR_SUCCESS);
    // Zero is also a possible stored value, so only the last error shows that the index was
    // refused.
    EXPECT_EQ(GetWindowLongPtr(window, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_INDEX);
    // A null window procedure is refused.
    EXPECT_EQ(SetWindowLongPtr(window, GWLP_WNDPROC, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

    int engine = 0;
    // Only the address matters: the property stores it as a handle and gives the same one back.
    ASSERT_TRUE(SetProp(window, L"___Engine___", &engine));
    EXPECT_EQ(GetProp(window, L"___ENGINE___"), &engine) << "names compare without case";
    HANDLE seenByOther = nullptr;
    // Properties can be read from any thread because they belong to the window. The join finishes
    // the other thread's write before the result is read.
    std::thread([&] { seenByOther = GetProp(window, L"___Engine___"); }).join();
    EXPECT_EQ(seenByOther, &engine);
    EXPECT_EQ(GetProp(window, L"Other"), nullptr);
    // Removing returns the stored handle, in whatever case the name is given, and a second removal
    // finds nothing.
    EXPECT_EQ(RemoveProp(window, L"___engine___"), &engine);
    EXPECT_EQ(GetProp(window, L"___Engine___"), nullptr);
    EXPECT_EQ(RemoveProp(window, L"___Engine___"), nullptr);
    EXPECT_FALSE(SetProp(window, L"", &engine));
    DestroyWindow(window);
}
