// The real program's windows under a window manager, driven by real input: the About box closes each
// way and leaves the menus working, Alt opens the first menu, two New Windows do not cover each other
// and the frame keeps a usable size.

#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/ShownWindows.h"
#include "tests/platform/x11/StartedProfile.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

constexpr DWORD kStartPatience = 30000;
constexpr DWORD kStepPatience = 10000;

class X11ProgramWindowsTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_manager.Running())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
        if (!Needed("xdotool") || !Needed("wmctrl"))
            GTEST_SKIP() << "xdotool and wmctrl are needed (tools/apt-packages.txt)";
        WriteStartedProfile(m_home);
        m_program = Start({"env", "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM});
        ASSERT_TRUE(PumpUntil([&] { return ShownWindows(m_program).size() == 1; }, kStartPatience));
        m_frame = ShownWindows(m_program)[0];
    }
    void TearDown() override
    {
        if (m_program > 0) {
            kill(m_program, SIGKILL);
            ExitStatus(m_program, kStepPatience);
        }
        std::filesystem::remove_all(m_home);
    }

    void ClickAt(int x, int y) const
    {
        RunCommand("xdotool mousemove " + std::to_string(m_frame.x + x) + " " + std::to_string(m_frame.y + y) +
                   " click 1");
    }
    // The version badge at the right of the start area's menu strip.
    void OpenAboutBox() const { ClickAt(m_frame.width - 20, 64); }
    bool WindowsShow(size_t count) const
    {
        return PumpUntil([&] { return ShownWindows(m_program).size() == count; }, kStepPatience);
    }
    // A point of the start area's pane under the File button, where its menu opens.
    std::uint32_t UnderFileButton() const
    {
        const auto screen = ScreenByXwd();
        return screen ? screen->At(m_frame.x + 40, m_frame.y + 120) : 0;
    }

    WindowManager m_manager;
    std::filesystem::path m_home =
        std::filesystem::temp_directory_path() / ("x11-windows-" + std::to_string(getpid()));
    pid_t m_program = -1;
    ShownWindow m_frame;
};

TEST_F(X11ProgramWindowsTest, TheAboutBoxClosesEachWayAndAltThenOpensTheFirstMenu)
{
    const struct {
        const char* way;
        std::string command;
    } ways[] = {
        {"Escape", "xdotool key Escape"},
        // Its OK button is the default.
        {"Return", "xdotool key Return"},
        {"the window manager's close", ""},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        OpenAboutBox();
        ASSERT_TRUE(WindowsShow(2)) << "the box opens";
        std::string command = way.command;
        if (command.empty()) {
            for (const ShownWindow& shown : ShownWindows(m_program))
                if (shown.id != m_frame.id)
                    command = "wmctrl -i -c " + std::to_string(shown.id);
        }
        RunCommand(command);
        EXPECT_TRUE(WindowsShow(1)) << "the box closes";
    }
    const std::uint32_t before = UnderFileButton();
    RunCommand("xdotool key alt");
    EXPECT_TRUE(PumpUntil([&] { return UnderFileButton() != before; }, kStepPatience)) << "the File menu shows";
    RunCommand("xdotool key Escape");
    EXPECT_TRUE(PumpUntil([&] { return UnderFileButton() == before; }, kStepPatience)) << "and closes";
}

TEST_F(X11ProgramWindowsTest, TwoNewWindowsDoNotCoverEachOtherAndNoFrameShrinksBelowItsCaptionStrip)
{
    // The New Window button of the caption, left of minimise, maximise and close.
    for (size_t made = 2; made <= 3; ++made) {
        ClickAt(m_frame.width - 150, 14);
        ASSERT_TRUE(WindowsShow(made)) << made;
    }
    std::set<std::pair<int, int>> corners;
    for (const ShownWindow& shown : ShownWindows(m_program))
        corners.insert({shown.x, shown.y});
    EXPECT_EQ(corners.size(), 3u) << "each at a corner of its own";

    RunCommand("wmctrl -i -r " + std::to_string(m_frame.id) + " -e 0,0,0,136,68");
    EXPECT_TRUE(PumpUntil([&] {
        for (const ShownWindow& shown : ShownWindows(m_program))
            if (shown.id == m_frame.id)
                return shown.width >= 640 && shown.height >= 480;
        return false;
    }, kStepPatience));
}

}  // namespace
