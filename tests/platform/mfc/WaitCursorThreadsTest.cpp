/*
 * Runs nested waits on four threads against one application object, 4 x 500 x 2 = 4000 begins with
 * as many ends. A lost update would leave the count off zero, or the wait cursor showing.
 */
#include "platform/mfc/WaitCursor.h"
#include "platform/mfc/WinApp.h"

#include "platform/ui/input/Cursor.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(WaitCursorThreads, WaitsOnSeveralThreadsAtOnceEndWithNoneCountedAndTheCursorBefore)
{
    CWinApp app(L"WaitCursorThreadsTest");
    const HCURSOR arrow = Cursor::SystemCursor(IDC_ARROW);
    const HCURSOR before = SetCursor(arrow);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([] {
            for (int wait = 0; wait < 500; ++wait) {
                const CWaitCursor outer;
                const CWaitCursor inner;
            }
        });
    }
    // All threads must have ended before the count is read and before the application object goes.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(app.m_nWaitCursorCount, 0);
    EXPECT_EQ(GetCursor(), arrow);
    SetCursor(before);
}

}  // namespace
