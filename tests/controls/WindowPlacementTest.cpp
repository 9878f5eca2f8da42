/*
 * Checks how a window's place is kept in the profile and brought back onto the monitors present,
 * along with the work area lookup and the resize nudge. The fixture sets up two monitors, a hidden
 * window and a profile in a scratch folder. Tests write the entries with Store or StoreRect, call
 * RestoreWindowPlacement with the entries' prefix and compare the window's rectangle; the saving
 * test goes the other way. Where a main window matters, a test makes m_main and enters its handle
 * in m_thread.
 */
#include "controls/WindowPlacement.h"

#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/ui/display/SystemParameters.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A framework window that logs the client sizes it is told of.
class SizeLoggingWnd : public CWnd {
public:
    std::vector<SIZE> sizes;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_SIZE packs the client's width into the low 16 bits of lParam and the height into the
        // next 16.
        if (message == WM_SIZE)
            sizes.push_back(SIZE{static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The primary monitor, and one to its right; each work area leaves a bar of 40 pixels below.
const DisplayMonitor kPrimaryMonitor{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}};
const DisplayMonitor kRightMonitor{RECT{1920, 0, 3200, 1024}, RECT{1920, 0, 3200, 984}};

class WindowPlacementTest : public testing::Test {
protected:
    void SetUp() override
    {
        ui::test::SetMonitors({kPrimaryMonitor, kRightMonitor});
        m_app.SetRegistryKey(L"Merova");
        m_wnd.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 50, 50, 200, 150, nullptr, nullptr);
        m_window = m_wnd.m_hWnd;
        // Entered last and left first in TearDown. Tests that need a main window set
        // m_thread.m_mainWnd afterwards.
        m_threads.Enter(m_thread);
    }

    void TearDown() override
    {
        m_threads.Leave(m_thread);
        m_wnd.DestroyWindow();
        m_main.DestroyWindow();
        // The monitors are set by a free function and not by a member, so they would outlast the
        // fixture if they were not put back.
        ui::test::SetMonitors(ui::test::DefaultMonitors());
    }

    void Store(const wchar_t* entry, int value) { m_app.WriteProfileInt(L"Options", entry, value); }
    // The profile holds a position and a size, not the right and bottom edges: {100, 120, 150,
    // 420} is stored as 100, 120, 50 and 300. TestMaximized is left unwritten.
    void StoreRect(const RECT& rect)
    {
        Store(L"TestX", rect.left);
        Store(L"TestY", rect.top);
        Store(L"TestWidth", rect.right - rect.left);
        Store(L"TestHeight", rect.bottom - rect.top);
    }
    RECT WindowRect() const
    {
        RECT rect;
        GetWindowRect(m_window, &rect);
        return rect;
    }
    CWnd* Window() { return &m_wnd; }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"PlacementTest"};
    test::TestThreadMap m_threads;
    test::TestAppThread m_thread;
    SizeLoggingWnd m_wnd;
    CWnd m_main;
    HWND m_window = nullptr;
};

TEST_F(WindowPlacementTest, ARectangleOfARemovedMonitorComesBackInsideTheNearestWorkAreaWithItsSize)
{
    // The size is 400 x 300. The right monitor's work area ends at x = 3200, so the left edge
    // becomes 3200 - 400 = 2800, while the top of 100 already fits.
    StoreRect(RECT{5000, 100, 5400, 400});
    RestoreWindowPlacement(Window(), L"Test", 300, 200, false);
    EXPECT_EQ(WindowRect(), (RECT{2800, 100, 3200, 400}));

    // This one is 800 x 2050 and lies left of and above the primary monitor. It moves to (0, 0),
    // keeps its width and loses height down to 1040.
    StoreRect(RECT{-900, -50, -100, 2000});
    RestoreWindowPlacement(Window(), L"Test", 300, 200, false);
    EXPECT_EQ(WindowRect(), (RECT{0, 0, 800, 1040})) << "too high: cut to the work area";
}

TEST_F(WindowPlacementTest, AStoredWidthOf50ComesBackAs100)
{
    StoreRect(RECT{100, 120, 150, 420});
    RestoreWindowPlacement(Window(), L"Test", 300, 200, false);
    EXPECT_EQ(WindowRect(), (RECT{100, 120, 200, 420}));
}

TEST_F(WindowPlacementTest, AWindowStoredMaximisedComesBackMaximisedOverThe80PercentRectangle)
{
    StoreRect(RECT{0, 0, 1920, 1040});
    Store(L"TestMaximized", 1);
    RestoreWindowPlacement(Window(), L"Test", 300, 200, false);
    EXPECT_TRUE(IsZoomed(m_window));
    // Restoring brings out the normal rectangle behind the maximised one: 80 percent of 1920 x
    // 1040 is 1536 x 832, and the rest is halved into margins of 192 and 104.
    ShowWindow(m_window, SW_RESTORE);
    EXPECT_EQ(WindowRect(), (RECT{192, 104, 192 + 1536, 104 + 832}));
}

TEST_F(WindowPlacementTest, WithNothingStoredTheDefaultIsCutToTheWorkAreaAndCentredOnTheMainWindow)
{
    m_main.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr);
    m_thread.m_mainWnd = m_main.m_hWnd;
    RestoreWindowPlacement(Window(), L"Test", 3000, 2000, false);
    EXPECT_EQ(WindowRect(), kPrimaryMonitor.work) << "the whole work area, kept inside it";
    EXPECT_FALSE(IsZoomed(m_window));

    // The main window covers (100, 100) to (500, 400), so its centre is (300, 250). A default of
    // 200 x 100 around it starts at (200, 200).
    RestoreWindowPlacement(Window(), L"Test", 200, 100, true);
    EXPECT_TRUE(IsZoomed(m_window)) << "maximised by default";
    ShowWindow(m_window, SW_RESTORE);
    EXPECT_EQ(WindowRect(), (RECT{200, 200, 400, 300}));
}

TEST_F(WindowPlacementTest, SavingWritesTheFiveEntriesToTheProfileFile)
{
    SetWindowPos(m_window, nullptr, 30, 40, 500, 300, SWP_NOZORDER);
    SaveWindowPlacement(Window(), L"Opt");
    // The file is read directly below, so the entries have to be flushed to it first.
    EXPECT_TRUE(CRegistryProfile(L"Merova", L"PlacementTest").Flush());
    std::ifstream file(m_home.Path() / "Merova" / "PlacementTest.xml");
    std::stringstream text;
    text << file.rdbuf();
    const std::string profile = text.str();
    for (const char* entry : {"OptMaximized", "OptX", "OptY", "OptWidth", "OptHeight"})
        EXPECT_NE(profile.find(std::string("\"") + entry + "\""), std::string::npos) << entry;
    // The default of 9 differs from the expected 0, so a missing entry would not pass for a stored
    // one. The others expect values other than 0 and can use 0.
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"OptMaximized", 9), 0u);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"OptX", 0), 30u);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"OptY", 0), 40u);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"OptWidth", 0), 500u);
    EXPECT_EQ(m_app.GetProfileInt(L"Options", L"OptHeight", 0), 300u);
}

TEST_F(WindowPlacementTest, TheWorkAreaIsTheMainWindowsMonitorsOrThePrimaryWithoutOne)
{
    // The odd start values show that the rectangle is filled in even when the result is null,
    // which is the answer when there is neither a monitor nor a main window.
    RECT work{1, 2, 3, 4};
    EXPECT_EQ(GetMonitorWorkArea(&work, nullptr), nullptr);
    EXPECT_EQ(work, kPrimaryMonitor.work);
    m_main.CreateEx(0, nullptr, L"", WS_OVERLAPPEDWINDOW, 2000, 100, 400, 300, nullptr, nullptr);
    m_thread.m_mainWnd = m_main.m_hWnd;
    EXPECT_EQ(GetMonitorWorkArea(&work, nullptr), &work);
    EXPECT_EQ(work, kRightMonitor.work);
    // The main window is still on the right monitor, so this shows that a monitor passed in goes
    // before it.
    const POINT onPrimary{10, 10};
    EXPECT_EQ(GetMonitorWorkArea(&work, MonitorFromPoint(onPrimary, MONITOR_DEFAULTTONULL)), &work);
    EXPECT_EQ(work, kPrimaryMonitor.work);
}

TEST_F(WindowPlacementTest, TheNudgeChangesTheSizeTwiceAndEndsAtTheOriginalShown)
{
    SizeLoggingWnd sized;
    sized.CreateEx(0, nullptr, L"", 0, 10, 10, 100, 50, nullptr, nullptr);
    // Creating the window may log sizes of its own; they are dropped so that the two from the
    // nudge stand alone.
    sized.sizes.clear();
    ResizeWindowNudge(&sized);
    EXPECT_EQ(sized.sizes, (std::vector<SIZE>{{99, 49}, {100, 50}}));
    RECT rect;
    GetWindowRect(sized.m_hWnd, &rect);
    EXPECT_EQ(rect, (RECT{10, 10, 110, 60}));
    EXPECT_TRUE(IsWindowVisible(sized.m_hWnd));
    sized.DestroyWindow();
}

}  // namespace
