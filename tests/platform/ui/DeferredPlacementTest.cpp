/*
 * Collects window moves in a batch and checks that they take effect together in EndDeferWindowPos,
 * with one pair of position messages for each window. DeferWindowPos returns the batch to use in
 * the next call, or null when it refuses a move, so its result replaces the handle each time.
 * Ending the batch or having a move refused uses it up.
 */
#include "platform/ui/windows/DeferredPlacement.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

RECT PlaceOfDeferred(HWND window)
{
    RECT place;
    GetWindowRect(window, &place);
    // GetWindowRect gives screen coordinates, while a child is placed in its parent's client area.
    // The rectangle is mapped as two points, its corners.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<LPPOINT>(&place), 2);
    return place;
}

}  // namespace

TEST(DeferredPlacementTest, TheMovesOfABatchAreMadeAtItsEndOnceEach)
{
    ScriptedWindow parentScript;
    const HWND parent = parentScript.Create(nullptr, 0, RECT{0, 0, 300, 200});
    ScriptedWindow firstScript;
    ScriptedWindow secondScript;
    const HWND first = firstScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    const HWND second = secondScript.Create(parent, WS_CHILD | WS_VISIBLE, RECT{20, 0, 30, 10});
    firstScript.ClearSeen();
    secondScript.ClearSeen();

    HDWP batch = BeginDeferWindowPos(2);
    ASSERT_NE(batch, nullptr);
    batch = DeferWindowPos(batch, first, nullptr, 100, 50, 40, 20, SWP_NOZORDER);
    batch = DeferWindowPos(batch, second, nullptr, 150, 50, 40, 20, SWP_NOZORDER);
    // A second move of the same window changes only its size.
    batch = DeferWindowPos(batch, first, nullptr, 0, 0, 60, 30, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(PlaceOfDeferred(first), (RECT{0, 0, 10, 10})) << "nothing moves before the end";
    EXPECT_TRUE(firstScript.Seen({WM_WINDOWPOSCHANGED}).empty());
    EXPECT_TRUE(EndDeferWindowPos(batch));
    // Both moves of the first window are merged: the position 100, 50 comes from the first and the
    // size 60 by 30 from the second, giving 160 and 80 as the far edges.
    EXPECT_EQ(PlaceOfDeferred(first), (RECT{100, 50, 160, 80}));
    EXPECT_EQ(PlaceOfDeferred(second), (RECT{150, 50, 190, 70}));
    for (const ScriptedWindow* script : {&firstScript, &secondScript}) {
        EXPECT_EQ(script->Seen({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}));
    }
    EXPECT_FALSE(EndDeferWindowPos(batch)) << "a batch ends once";

    HDWP dropped = BeginDeferWindowPos(1);
    // The call refuses these flags and returns null. The batch is gone with it, so ending it
    // through the old handle fails too.
    EXPECT_EQ(DeferWindowPos(dropped, first, nullptr, 0, 0, 1, 1, 0x8000), nullptr);
    EXPECT_FALSE(EndDeferWindowPos(dropped)) << "a bad move drops its batch";
    DestroyWindow(parent);
}
