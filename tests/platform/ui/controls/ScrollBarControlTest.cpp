#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/ScrollBar.h"
#include "tests/platform/ui/controls/ControlHost.h"

#include <gtest/gtest.h>

TEST(ScrollBarControl, ItsMessagesAndSbCtlReachTheSameBar)
{
    ControlHost host;
    const HWND bar = host.Add(kScrollBarClassName, SBS_HORZ, L"", RECT{20, 20, 220, 37});
    int minimum = -1;
    int maximum = -1;
    SendMessage(bar, SBM_GETRANGE, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(&maximum));
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 100);

    const SCROLLINFO info{.fMask = SIF_RANGE | SIF_PAGE | SIF_POS, .nMin = 0, .nMax = 49, .nPage = 10, .nPos = 45};
    EXPECT_EQ(SendMessage(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info)), 40) << "kept to the limit";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
    EXPECT_EQ(SendMessage(bar, SBM_SETPOS, 12, TRUE), 40) << "answers the position before";
    EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 12);
    EXPECT_EQ(SendMessage(bar, SBM_SETRANGE, 0, 30), 0) << "the position did not move";
    EXPECT_EQ(SendMessage(bar, SBM_SETRANGEREDRAW, 0, 5), 12) << "the position moved to 0";
    SCROLLINFO read{.fMask = SIF_ALL};
    EXPECT_TRUE(SendMessage(bar, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(&read)));
    EXPECT_EQ(read.nMax, 5);
    EXPECT_EQ(read.nPage, 6U) << "the page kept inside the range";
    EXPECT_EQ(read.nPos, 0);
    EXPECT_TRUE(SendMessage(bar, SBM_ENABLE_ARROWS, ESB_DISABLE_LTUP, 0));
    EXPECT_FALSE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP)) << "nothing changed";

    // SB_CTL names a control's bar only; the control's own window bars are not it.
    EXPECT_EQ(GetScrollPos(host.Window(), SB_CTL), 0);
    EXPECT_FALSE(GetScrollInfo(host.Window(), SB_CTL, &read));
    EXPECT_EQ(SetScrollPos(bar, SB_VERT, 3, FALSE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}
