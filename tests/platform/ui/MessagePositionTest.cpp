/*
 * Checks the cursor position and time that go with a message taken from the queue. A manual clock
 * and scripted cursor moves separate the moment of posting from the moment of taking, so each
 * value can be traced to one of them.
 */
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/Timers.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

POINT PositionOfLastMessage()
{
    const DWORD position = GetMessagePos();
    // The position is packed into two 16-bit halves. Without the cast to SHORT the x of -30 would
    // read as 65506.
    return POINT{static_cast<SHORT>(LOWORD(position)), static_cast<SHORT>(HIWORD(position))};
}

}  // namespace

TEST(MessagePosition, EachTakenMessageTellsWhereTheCursorWasAndWhenItWasQueued)
{
    ManualClock clock;
    ScriptedWindow script;
    const HWND window = script.Create();
    MoveTo(POINT{-30, 412});
    PumpUntilIdle();

    clock.Advance(40);
    PostMessage(window, WM_USER, 0, 0);
    // Read before the clock moves on by 25, so a time stamped at retrieval would differ from it.
    const DWORD posted = clock.Now();
    MoveTo(POINT{700, 20});
    clock.Advance(25);
    MSG message;
    ASSERT_TRUE(GetMessage(&message, window, WM_USER, WM_USER));
    EXPECT_EQ(PositionOfLastMessage(), (POINT{-30, 412})) << "where it was as the message was posted";
    EXPECT_EQ(GetMessageTime(), static_cast<LONG>(posted));

    // A timer's cursor is where it is as the timer is taken.
    PumpUntilIdle();
    SetTimer(window, 5, 10, nullptr);
    clock.Advance(10);
    ASSERT_TRUE(PeekMessage(&message, window, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(PositionOfLastMessage(), (POINT{700, 20}));
    // The timer message carries the time of taking, matching its cursor position, whereas the
    // posted message kept both from when it was queued.
    EXPECT_EQ(GetMessageTime(), static_cast<LONG>(clock.Now()));
    KillTimer(window, 5);
    DestroyWindow(window);
}
