#include "platform/ui/x11/X11Display.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <xcb/xcb.h>

#include <cstdlib>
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

// The program's title window once it shows; 0, with the program killed, when it does not in time.
unsigned long ShownTitleWindow(pid_t program)
{
    unsigned long window = 0;
    const bool shown = PumpUntil([&] {
        const CommandResult found = RunCommand("xdotool search --class '^VantorTitle$' 2>/dev/null | head -n 1");
        window = std::strtoul(found.output.c_str(), nullptr, 10);
        return window != 0;
    }, kProgramPatience);
    if (!shown)
        kill(program, SIGKILL);
    return shown ? window : 0;
}

}  // namespace

TEST(X11ProgramTest, TheProgramShowsItsTitleWindowUntilItIsClosed)
{
    const pid_t program = Start({VANTOR_PROGRAM});
    const unsigned long window = ShownTitleWindow(program);
    ASSERT_NE(window, 0u);
    const std::string tree = RunCommand("xwininfo -root -tree").output;
    std::string title = RunCommand("xdotool getwindowname " + std::to_string(window)).output;
    ASSERT_FALSE(title.empty());
    title.pop_back();
    EXPECT_NE(tree.find("\"" + title + "\""), std::string::npos) << "the root's tree lists it:\n" << tree;

    AskToClose(window);
    const auto status = ExitStatus(program, kProgramPatience);
    if (!status)
        kill(program, SIGKILL);
    EXPECT_EQ(status, 0) << "it ends on WM_CLOSE";

    const CommandResult headless = RunCommand(std::string("env -u DISPLAY -u VANTOR_UI ") + VANTOR_PROGRAM);
    EXPECT_EQ(headless.status, 0);
    EXPECT_EQ(headless.output.rfind(title + " ", 0), 0u) << "without a display it prints its title and version";
}

TEST(X11ProgramTest, EscapeClosesTheTitleWindow)
{
    const pid_t program = Start({VANTOR_PROGRAM});
    const unsigned long window = ShownTitleWindow(program);
    ASSERT_NE(window, 0u);
    RunCommand("xdotool windowfocus --sync " + std::to_string(window) + " key Escape");
    const auto status = ExitStatus(program, kProgramPatience);
    if (!status)
        kill(program, SIGKILL);
    EXPECT_EQ(status, 0) << "the key reaches the window's handler";
}
