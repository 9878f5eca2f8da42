/*
 * Runs two threads that each create, paint and destroy their own window, and compares what they
 * saw once both have ended. The latch lines them up just before painting, and each thread writes
 * only its own slot of the arrays, so the results need no lock.
 */
#include "controls/SkinFrame.h"

#include "graphics/GrfxFont.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

namespace {

// Two UI threads paint their first captions at once: the process's caption resources are made once,
// and both see the same.
TEST(SkinFrameThreads, TwoThreadsPaintingTheirFirstCaptionsTogetherMakeTheResourcesOnce)
{
    std::latch start(2);
    CString addresses[2];
    RECT logos[2];
    std::vector<std::thread> threads;
    for (int index = 0; index < 2; ++index) {
        // The index is copied because the loop goes on changing its own; the rest is shared by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, index] {
            test::SkinnedWnd window;
            window.CreateEx(0, nullptr, L"Thread", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50 + 300 * index, 50, 280,
                200, nullptr, nullptr);
            window.skin.ButtonState(SKIN_LOGO) = SKIN_NORMAL;
            start.arrive_and_wait();
            SkinNcPaint(&window, window.skin);
            logos[index] = GetSkinButtonRect(&window, window.skin, SKIN_LOGO);
            addresses[index] = GetSkinLogoAddress();
            window.DestroyWindow();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_FALSE(addresses[0].IsEmpty());
    EXPECT_EQ(addresses[0], addresses[1]);
    // Equal although the windows stand 300 pixels apart, as the rectangles do not count from the
    // screen's origin.
    EXPECT_EQ(logos[0], logos[1]);
    EXPECT_GT(logos[0].right - logos[0].left, 16) << "the logo's width is measured";
    DeleteAllFonts();
}

}  // namespace
