/*
 * Checks how guards that stop a window's drawing count up and down on that window. A guard adds
 * one to the counter when built and takes one off when destroyed; the first turns drawing off and
 * the last turns it on again. The top window logs the WM_SETREDRAW it receives and the child
 * counts its paints, so the tests see the effect from outside. Guards of the locking kind have a
 * counter of their own and send no such message.
 */
#include "graphics/GrfxSetRedraw.h"

#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// A top-level window that logs the WM_SETREDRAW it gets with its on flag, holding a child that
// counts its paints.
class GuardedWindows : public testing::Test {
protected:
    void SetUp() override
    {
        top = topFill.Create(nullptr, WS_VISIBLE | WS_CLIPCHILDREN, RECT{300, 300, 380, 360});
        child = childFill.Create(top, WS_CHILD | WS_VISIBLE, RECT{10, 10, 40, 40});
        // Creating and first painting the windows can bring messages of their own, so these are
        // handled and the log emptied before a test counts.
        DrainMessages();
        redraws.clear();
    }

    void TearDown() override { DestroyWindow(top); }

    // Declared before topFill, whose callback writes to it, so it is built earlier and destroyed
    // later.
    std::vector<std::pair<UINT, WPARAM>> redraws;
    FilledWindow topFill{RGB(0, 0, 200), [this](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
                             if (message == WM_SETREDRAW)
                                 redraws.emplace_back(message, wParam);
                             return std::nullopt;
                         }};
    FilledWindow childFill{RGB(200, 0, 0)};
    HWND top = nullptr;
    HWND child = nullptr;
};

TEST_F(GuardedWindows, NestedGuardsTurnDrawingOffOnceAndOnWithOneRepaintAtTheOuterEnd)
{
    const int childPaints = childFill.Paints();
    {
        const CGrfxSetRedraw outer(top);
        {
            const CGrfxSetRedraw inner(top);
            EXPECT_EQ(GetRedrawCounter(top, false), 2);
        }
        // The inner guard has ended and took the count from 2 to 1, which must send nothing.
        EXPECT_EQ(redraws, (std::vector<std::pair<UINT, WPARAM>>{{WM_SETREDRAW, FALSE}}));
        EXPECT_EQ(childFill.Paints(), childPaints) << "nothing painted while the outer guard lasts";
    }
    EXPECT_EQ(redraws, (std::vector<std::pair<UINT, WPARAM>>{{WM_SETREDRAW, FALSE}, {WM_SETREDRAW, TRUE}}));
    // The test pumps no messages, so this paint was made inside the outer guard's destructor.
    EXPECT_EQ(childFill.Paints(), childPaints + 1) << "redraw all paints the children before the guard returns";
    EXPECT_EQ(GetRedrawCounter(top, false), 0);
}

TEST_F(GuardedWindows, WithoutRedrawAllTheWindowIsOnlyInvalidated)
{
    const int childPaints = childFill.Paints();
    {
        const CGrfxSetRedraw guard(top, false);
    }
    // An invalidated window waits for WM_PAINT, so nothing is painted until messages are handled;
    // until then the update rectangle shows what is due.
    EXPECT_EQ(childFill.Paints(), childPaints);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
    DrainMessages();
    EXPECT_GT(topFill.Paints(), 0);
}

TEST_F(GuardedWindows, TheTwoKindsCountSeparately)
{
    {
        const CGrfxSetRedraw redraw(top);
        const CGrfxSetRedraw locked(top, false, true);
        EXPECT_EQ(GetRedrawCounter(top, false), 1);
        EXPECT_EQ(GetRedrawCounter(top, true), 1);
        // The system lets one window be locked at a time, so a refused lock shows that the guard
        // holds it.
        EXPECT_FALSE(LockWindowUpdate(child)) << "the top window holds the lock";
    }
    EXPECT_EQ(GetRedrawCounter(top, true), 0);
    EXPECT_TRUE(LockWindowUpdate(child)) << "the lock was lifted";
    // The successful attempt above took the lock itself, and it would otherwise outlast the test.
    LockWindowUpdate(nullptr);
    EXPECT_EQ(redraws.size(), 2u) << "the lock sends no WM_SETREDRAW";
}

TEST_F(GuardedWindows, TurningOnAtNoCountStillTurnsDrawingOnAndANullWindowDoesNothing)
{
    EXPECT_TRUE(SetWindowRedraw(top, true, false, false));
    EXPECT_EQ(redraws, (std::vector<std::pair<UINT, WPARAM>>{{WM_SETREDRAW, TRUE}}));
    // There was nothing to take off, so the count stays at 0 instead of going to -1.
    EXPECT_EQ(GetRedrawCounter(top, false), 0);
    EXPECT_FALSE(SetWindowRedraw(nullptr, false, true, false));
    EXPECT_EQ(GetRedrawCounter(nullptr, false), 0);
    const CGrfxSetRedraw nothing(nullptr);
    EXPECT_EQ(DecrementRedrawCounter(top, true), 0) << "never below 0";
}

}  // namespace
