#include "foundation/process/UtilSystemTray.h"

#include <gtest/gtest.h>

namespace test {
namespace {

HICON TrayIcon(int n)
{
    return reinterpret_cast<HICON>(static_cast<INT_PTR>(n));
}

TEST(UtilSystemTray, ANewIconRemovesWithoutAskingAndRefusesAnIcon)
{
    CUtilSystemTray tray;
    EXPECT_TRUE(tray.RemoveIcon());
    EXPECT_FALSE(tray.SetIcon(TrayIcon(1)));
    EXPECT_EQ(tray.GetIcon(), nullptr);
    EXPECT_FALSE(tray.StepAnimation());
}

TEST(UtilSystemTray, ThreeIconsAnimateInTurnAndTheFirstComesBackAtTheEnd)
{
    CUtilSystemTray tray;
    // This system's notification area refuses the icon, which then stays hidden.
    ASSERT_TRUE(tray.Create(nullptr, WM_APP + 1, L"tip", TrayIcon(9), 7));
    ASSERT_TRUE(tray.Animate({TrayIcon(1), TrayIcon(2), TrayIcon(3)}, 1000, 0));
    const HICON shown[] = {TrayIcon(2), TrayIcon(3), TrayIcon(1)};
    for (const HICON icon : shown) {
        EXPECT_TRUE(tray.StepAnimation());
        EXPECT_EQ(tray.GetIcon(), icon);
    }
    tray.StopAnimation();
    EXPECT_EQ(tray.GetIcon(), TrayIcon(9));
}

}  // namespace
}  // namespace test
