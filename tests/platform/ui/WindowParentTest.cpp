/*
 * Checks moving windows between parents: into a parent of another thread, out to the top level and
 * back, and into their own subtree, which is refused. Filled windows paint one colour each, so
 * pixels read from a top-level window show who painted where, while scripted windows serve where
 * only the tree and positions matter. A window stays with the thread that created it wherever it
 * is moved, so both threads have to pump messages for the painting to appear.
 */
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowParent.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kMine = RGB(10, 200, 30);
constexpr COLORREF kTheirs = RGB(200, 40, 50);
constexpr COLORREF kChild = RGB(5, 6, 250);

TEST(WindowParent, AChildOfAnotherThreadMovesIntoAParentOfThisOneAndGoesOnPaintingThere)
{
    FilledWindow mineFill(kMine);
    FilledWindow theirsFill(kTheirs);
    FilledWindow childFill(kChild, [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // Answers with the id of the thread it runs on, so a send reveals where the procedure is
        // executed after the move.
        if (message == WM_APP)
            return static_cast<LRESULT>(GetCurrentThreadId());
        return std::nullopt;
    });
    // Clipping the children keeps each parent's fill from covering the child.
    const HWND mine = mineFill.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 60, 40});
    UiThread other;
    HWND theirs = nullptr;
    HWND child = nullptr;
    // Created inside Run so that these two windows belong to the other thread.
    other.Run([&] {
        theirs = theirsFill.Create(nullptr, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, RECT{100, 0, 160, 40});
        child = childFill.Create(theirs, WS_CHILD | WS_VISIBLE, RECT{10, 5, 30, 25});
        DrainMessages();
    });
    DrainMessages();

    EXPECT_EQ(SetParent(child, mine), theirs);
    EXPECT_EQ(GetParent(child), mine);
    EXPECT_EQ(GetWindowThreadProcessId(child, nullptr), other.Id());
    RECT placed{};
    GetWindowRect(child, &placed);
    // The offset within the parent is kept. Under the old parent at x = 100 the child began at 110
    // on the screen, and under the new one at 0 it begins at 10.
    EXPECT_EQ(placed, (RECT{10, 5, 30, 25})) << "the same place in the new parent";
    EXPECT_EQ(SendMessage(child, WM_APP, 0, 0), static_cast<LRESULT>(other.Id())) << "its procedure on its thread";

    DrainMessages();
    // The other thread has to pump in each round, because it paints both the child and the area
    // uncovered in its old parent. The point (15, 10) lies inside the child's 10 to 30 by 5 to 25,
    // while (40, 10) lies outside it.
    ASSERT_TRUE(Eventually([&] {
        other.Run([] { DrainMessages(); });
        return PixelsOf(mine).At(15, 10) == PixelOf(kChild) && PixelsOf(theirs).At(15, 10) == PixelOf(kTheirs);
    })) << "the child painted in the new parent and the old one where the child was";
    EXPECT_EQ(PixelsOf(mine).At(40, 10), PixelOf(kMine));

    // Only the creating thread may destroy a window, and the child, no longer below its old
    // parent, needs a call of its own.
    other.Run([&] {
        DestroyWindow(child);
        DestroyWindow(theirs);
    });
    DestroyWindow(mine);
}

TEST(WindowParent, ACycleIsRefusedAndNoParentMakesATopLevelWindow)
{
    ScriptedWindow topScript;
    ScriptedWindow childScript;
    ScriptedWindow innerScript;
    const HWND top = topScript.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{200, 100, 300, 200});
    const HWND child = childScript.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 50, 50});
    const HWND inner = innerScript.Create(child, WS_CHILD | WS_VISIBLE, RECT{1, 1, 5, 5});
    // Tries the window itself and then its own child as the new parent. Both would close a loop,
    // and the old parent must stay in place.
    for (const HWND parent : {child, inner}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SetParent(child, parent), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(GetParent(child), top);
    }

    EXPECT_EQ(SetParent(child, nullptr), top);
    EXPECT_EQ(GetParent(child), nullptr);
    EXPECT_EQ(GetWindow(top, GW_HWNDFIRST), child) << "on top of the top-level windows";
    EXPECT_NE(BackEnd::Current().Surface(child), nullptr) << "the back end knows it";
    RECT placed{};
    GetWindowRect(child, &placed);
    // The numbers stay the same but change their meaning: the child was at (210, 110) on the
    // screen and is now at (10, 10).
    EXPECT_EQ(placed, (RECT{10, 10, 50, 50})) << "now in screen coordinates";
    EXPECT_EQ(GetParent(inner), child);

    // Null is the success answer here, as there was no parent before, so the next checks prove the
    // move. The surface the child had as a top-level window is given up again.
    EXPECT_EQ(SetParent(child, top), nullptr) << "top-level before";
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(BackEnd::Current().Surface(child), nullptr);
    // Takes the child and its inner window along, which shows that the whole subtree came back
    // with the move.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(inner));
}

}  // namespace
