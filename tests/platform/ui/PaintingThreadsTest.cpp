/*
 * Repaints a parent window and its child ten thousand times each from two threads at once, then
 * checks the parent's surface pixel by pixel against the colours of the last repaint. The child is
 * created, painted and destroyed through thread.Run, the parent directly by the test. Counters and
 * pixels are read only after the join.
 */
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr int kRepaintsOnEachSide = 10000;

COLORREF ParentColourOf(int repaint)
{
    // The fixed channels differ from the child's, so a pixel of the wrong window never matches.
    // The last repaint, 9999, gives RGB(3, 118, 4) here and RGB(210, 1, 2) in the child.
    return RGB(3, repaint % 241, 4);
}

COLORREF ChildColourOf(int repaint)
{
    return RGB(repaint % 251, 1, 2);
}

// Sets the colour, invalidates and paints at once, again and again.
void Repaint(FilledWindow& fill, HWND window, COLORREF (*colourOf)(int))
{
    for (int repaint = 0; repaint < kRepaintsOnEachSide; ++repaint) {
        fill.SetColour(colourOf(repaint));
        InvalidateRect(window, nullptr, FALSE);
        UpdateWindow(window);
    }
}

}  // namespace

TEST(PaintingThreads, AParentAndAChildOfAnotherThreadRepaintSideBySide)
{
    FilledWindow parentFill(ParentColourOf(0));
    FilledWindow childFill(ChildColourOf(0));
    // WS_CLIPCHILDREN keeps the parent's fills off the child, whichever side paints last.
    const HWND parent = parentFill.Create(nullptr, WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 40, 30});
    UiThread thread;
    HWND child = nullptr;
    thread.Run([&] {
        child = childFill.Create(parent, WS_CHILD | WS_VISIBLE, RECT{10, 10, 30, 20});
        DrainMessages();
    });
    DrainMessages();

    std::thread childSide([&] { thread.Run([&] { Repaint(childFill, child, &ChildColourOf); }); });
    Repaint(parentFill, parent, &ParentColourOf);
    childSide.join();

    // More than the loop's count, because the first paint, drained before the loops, counts too.
    EXPECT_GT(parentFill.Paints(), kRepaintsOnEachSide);
    EXPECT_GT(childFill.Paints(), kRepaintsOnEachSide);
    const PixelImage image = BackEnd::Current().Surface(parent)->Copy(RECT{0, 0, 40, 30});
    int wrong = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inChild = x >= 10 && x < 30 && y >= 10 && y < 20;
            const int last = kRepaintsOnEachSide - 1;
            const COLORREF colour = inChild ? ChildColourOf(last) : ParentColourOf(last);
            wrong += image.At(x, y) != PixelOf(colour);
        }
    }
    EXPECT_EQ(wrong, 0);
    thread.Run([&] { DestroyWindow(child); });
    DestroyWindow(parent);
}
