#include "platform/ui/painting/Redraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace x11::test;

namespace {

constexpr COLORREF kFill = RGB(40, 160, 90);
constexpr RECT kRestored{0, 0, 1024, 768};

// A frame that lays itself out on WM_SIZE with its drawing held back, as the program's main frame
// does, and then asks for the whole window at once; it fills its client area.
class HeldBackFrame {
public:
    HeldBackFrame()
        : m_fill(kFill, [](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_SIZE)
                return std::nullopt;
            SendMessage(window, WM_SETREDRAW, FALSE, 0);
            SendMessage(window, WM_SETREDRAW, TRUE, 0);
            RedrawWindow(window, nullptr, nullptr,
                RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
            return 0;
        })
    {
        m_window = m_fill.Create(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, kRestored);
        SetWindowText(m_window, L"Grows");
    }
    ~HeldBackFrame() { DestroyWindow(m_window); }
    HeldBackFrame(const HeldBackFrame&) = delete;
    HeldBackFrame& operator=(const HeldBackFrame&) = delete;

    HWND Window() const { return m_window; }

private:
    FilledWindow m_fill;
    HWND m_window = nullptr;
};

// The frame grows from the restored size by the way given, and the display shows its client area
// filled beyond the old width and height.
void ExpectTheGrownFramePainted(bool managed, const std::function<void(HWND)>& maximise)
{
    const HeldBackFrame frame;
    ASSERT_TRUE(PumpUntil([] { return XWindowTitled("Grows") != 0; }));
    if (managed) {
        ASSERT_TRUE(PumpUntil([] { return RunCommand("wmctrl -l").output.find("Grows") != std::string::npos; }));
    }
    RECT client{};
    GetClientRect(frame.Window(), &client);
    POINT inside{client.right / 2, client.bottom / 2};
    ClientToScreen(frame.Window(), &inside);
    ASSERT_TRUE(ShowsPixel(inside, PixelOf(kFill))) << "the restored frame";

    maximise(frame.Window());
    RECT rect{};
    ASSERT_TRUE(PumpUntil([&] {
        GetWindowRect(frame.Window(), &rect);
        return rect.right - rect.left > 1500;
    })) << rect.right - rect.left;
    GetClientRect(frame.Window(), &client);
    for (const POINT point : {POINT{client.right - 10, client.bottom / 2}, POINT{client.right / 2, client.bottom - 10},
             POINT{client.right - 10, client.bottom - 10}}) {
        POINT onScreen = point;
        ClientToScreen(frame.Window(), &onScreen);
        EXPECT_TRUE(ShowsPixel(onScreen, PixelOf(kFill))) << onScreen.x << "," << onScreen.y;
    }
}

class X11ManagedGrowTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_manager.Running())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    }

    WindowManager m_manager;
};

}  // namespace

TEST(X11GrowTest, AFrameThatHoldsItsDrawingWhileItSizesShowsAllOfItselfMaximised)
{
    ExpectTheGrownFramePainted(false, [](HWND window) { ShowWindow(window, SW_MAXIMIZE); });
}

TEST_F(X11ManagedGrowTest, AFrameThatHoldsItsDrawingWhileItSizesShowsAllOfItselfMaximised)
{
    ExpectTheGrownFramePainted(true, [](HWND window) { ShowWindow(window, SW_MAXIMIZE); });
}

TEST_F(X11ManagedGrowTest, AFrameThatHoldsItsDrawingWhileItSizesShowsAllOfItselfMaximisedByTheManager)
{
    ExpectTheGrownFramePainted(true, [](HWND) { RunCommand("wmctrl -r Grows -b add,maximized_vert,maximized_horz"); });
}

// The manager sizes the X window before the program hears of it: the program's placement that
// follows asks the display for nothing.
TEST_F(X11ManagedGrowTest, AFrameThatHoldsItsDrawingWhileItSizesShowsAllOfItselfSizedByTheManager)
{
    ExpectTheGrownFramePainted(true, [](HWND) { RunCommand("wmctrl -r Grows -e 0,0,0,1700,1000"); });
}
