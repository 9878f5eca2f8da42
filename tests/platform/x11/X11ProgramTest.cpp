#include "platform/ui/x11/X11Display.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/StartedProfile.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace x11::test;

namespace {

// A program that starts cold (its fonts first of all) on a busy machine may take seconds.
constexpr DWORD kProgramPatience = 30000;

// What a window manager's close button sends.
void AskToClose(unsigned long window)
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    const auto closed = static_cast<xcb_window_t>(window);
    SendClientMessage(connection, closed, XCB_EVENT_MASK_NO_EVENT, closed, AtomNamed(connection, "WM_PROTOCOLS"),
        {AtomNamed(connection, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME, 0, 0, 0});
    // Sent once the server has answered a later request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
}

// The shell command that lists the program's shown windows with a title, the main frame's among them:
// a balloon has none.
constexpr const char* kTitledWindows = "for w in $(xdotool search --onlyvisible --classname '^vantor$' 2>/dev/null); "
                                       "do [ -n \"$(xdotool getwindowname $w)\" ] && echo $w; done";

// The program's shown top-level window once it shows; 0, with the program killed, when it does not in
// time.
unsigned long ShownMainWindow(pid_t program)
{
    unsigned long window = 0;
    const bool shown = PumpUntil([&] {
        const CommandResult found = RunCommand(std::string(kTitledWindows) + " | head -n 1");
        window = std::strtoul(found.output.c_str(), nullptr, 10);
        return window != 0;
    }, kProgramPatience);
    if (!shown)
        kill(program, SIGKILL);
    return shown ? window : 0;
}

// A number that xwininfo prints after the label, -1 when it prints none.
int InfoValue(const std::string& info, const std::string& label)
{
    const size_t at = info.find(label);
    return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + label.size());
}

}  // namespace

TEST(X11ProgramTest, TheProgramShowsItsMainFrameCentredUntilItIsClosed)
{
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    const std::string home = std::filesystem::temp_directory_path() / ("x11-program-" + std::to_string(getpid()));
    WriteStartedProfile(home);
    const pid_t program = Start({"env", "VANTOR_HOME=" + home, VANTOR_PROGRAM});
    const unsigned long window = ShownMainWindow(program);
    ASSERT_NE(window, 0u);
    const std::string tree = RunCommand("xwininfo -root -tree").output;
    std::string title = RunCommand("xdotool getwindowname " + std::to_string(window)).output;
    ASSERT_FALSE(title.empty());
    title.pop_back();
    EXPECT_NE(tree.find("\"" + title + "\""), std::string::npos) << "the root's tree lists it:\n" << tree;
    // Besides the first run's balloon at the Configuration button, one window shows.
    EXPECT_EQ(RunCommand(std::string(kTitledWindows) + " | wc -l").output, "1\n") << "one window shows";
    const std::string info = RunCommand("xwininfo -id " + std::to_string(window)).output;
    const std::string root = RunCommand("xwininfo -root").output;
    EXPECT_EQ(InfoValue(info, "Width: "), 1024) << info;
    EXPECT_EQ(InfoValue(info, "Height: "), 768) << info;
    EXPECT_NEAR(InfoValue(info, "Absolute upper-left X: ") + 512, InfoValue(root, "Width: ") / 2, 2) << info;

    AskToClose(window);
    const auto status = ExitStatus(program, kProgramPatience);
    if (!status)
        kill(program, SIGKILL);
    EXPECT_EQ(status, 0) << "it ends on WM_CLOSE";
    std::filesystem::remove_all(home);

    const CommandResult headless = RunCommand(std::string("env -u DISPLAY -u VANTOR_UI ") + VANTOR_PROGRAM);
    EXPECT_EQ(headless.status, 0);
    EXPECT_EQ(headless.output.rfind(title + " ", 0), 0u) << "without a display it prints its title and version";
}

TEST(X11ProgramTest, TheCloseButtonOfTheSkinnedCaptionEndsTheProgram)
{
    const std::string home = std::filesystem::temp_directory_path() / ("x11-close-" + std::to_string(getpid()));
    WriteStartedProfile(home);
    const pid_t program = Start({"env", "VANTOR_HOME=" + home, VANTOR_PROGRAM});
    const unsigned long window = ShownMainWindow(program);
    ASSERT_NE(window, 0u);
    const std::string info = RunCommand("xwininfo -id " + std::to_string(window)).output;
    // The close button ends the caption band at its right, in the middle of the band's height.
    const int x = InfoValue(info, "Absolute upper-left X: ") + InfoValue(info, "Width: ") - 26;
    const int y = InfoValue(info, "Absolute upper-left Y: ") + 14;
    RunCommand("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    const auto status = ExitStatus(program, kProgramPatience);
    if (!status)
        kill(program, SIGKILL);
    EXPECT_EQ(status, 0);
    std::filesystem::remove_all(home);
}

TEST(X11ProgramTest, TheMainFrameThatTheManagerGrowsShowsItselfBeyondItsOldSize)
{
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    const std::string home = std::filesystem::temp_directory_path() / ("x11-grow-" + std::to_string(getpid()));
    WriteStartedProfile(home);
    const pid_t program = Start({"env", "VANTOR_HOME=" + home, VANTOR_PROGRAM});
    const unsigned long window = ShownMainWindow(program);
    ASSERT_NE(window, 0u);
    RunCommand("wmctrl -i -r " + std::to_string(window) + " -e 0,0,0,1600,1000");
    constexpr std::uint32_t kBlack = 0xFF000000u;
    // The start area beyond the old width and height, and the status bar's right end.
    for (const POINT point : {POINT{1300, 500}, POINT{600, 900}, POINT{1590, 990}}) {
        EXPECT_TRUE(PumpUntil([&] {
            const auto shown = ScreenByXwd();
            return shown && shown->At(point.x, point.y) != kBlack;
        })) << point.x << "," << point.y;
    }
    AskToClose(window);
    if (!ExitStatus(program, kProgramPatience))
        kill(program, SIGKILL);
    std::filesystem::remove_all(home);
}
