#include "app/VantorApp.h"
#include "app/VantorIconStrips.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/PostMessage.h"
#include "platform/ui/WindowGeometry.h"
#include "platform/ui/WindowRendering.h"
#include "platform/ui/WindowState.h"
#include "platform/win/Wait.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using namespace x11::test;

namespace {

// The window run of a document thread, as the program starts it, on the test's display.
TEST(X11MainFrameTest, TheServerShowsThePixelsOfTheMainFrameThatTheLayerComposes)
{
    FileTestFolder folder;
    CVantorApp app;
    test::EnglishVocabulary vocabulary(app);
    CVantorProgramServices services;
    // What start-up gives every frame: the metrics of the font size and the icon strips.
    InitUiMetrics();
    LoadFirstIconStrip();
    LoadOtherIconStrips();
    auto* thread = static_cast<CVantorUIThread*>(
        AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED));
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    thread->m_bNewWindow = true;
    thread->ResumeThread();
    HWND frame = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (frame = thread->GetMainWnd()) != nullptr && IsWindowVisible(frame); }, 10000));
    RECT placed{};
    GetWindowRect(frame, &placed);
    EXPECT_EQ(placed.right - placed.left, 1024);
    EXPECT_EQ(placed.bottom - placed.top, 768);
    EXPECT_TRUE(ShowsAsComposed(placed)) << "the caption, bars, status bar and start area as composed";
    // A frame of one colour would show the same on both.
    const PixelImage composed = RenderScreen();
    std::set<std::uint32_t> colours;
    for (int y = placed.top; y < placed.bottom; ++y) {
        for (int x = placed.left; x < placed.right; ++x)
            colours.insert(composed.At(x, y));
    }
    EXPECT_GT(colours.size(), 20u) << "the caption's text and buttons, the bars and the start area";

    PostMessage(frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 10000), WAIT_OBJECT_0);
    delete thread;
}

}  // namespace
