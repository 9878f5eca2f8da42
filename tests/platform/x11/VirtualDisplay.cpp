/*
 * Gives the tests an X server of their own, with helpers that run tools, wait for conditions and
 * look after child processes. A global test environment starts Xvfb before the first test and puts
 * its display into DISPLAY, which later connections without a display name and the spawned tools
 * pick up. Spawn and EndProcess carry the lives of the server, the window manager and the
 * compositor. PumpUntil is the common wait and keeps the calling thread's windows responsive
 * meanwhile.
 */
#include "tests/platform/x11/VirtualDisplay.h"

#include "platform/ui/messages/MessagePump.h"
#include "platform/win/processes/Thread.h"
#include "tests/support/OutsideTool.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr char kXvfbMissing[] =
    "Xvfb is not installed: the X11 back end's tests need the Debian package xvfb (tools/apt-packages.txt)";

pid_t Spawn(const std::vector<std::string>& arguments, int keptDescriptor = -1)
{
    const pid_t child = fork();
    // Returns in the parent with the child's id, or with -1 when the fork failed; EndProcess
    // ignores the latter.
    if (child != 0)
        return child;
    // A test binary that crashes leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child would otherwise keep copies of the tests' descriptors, and an X connection held
    // open that way would not end when the test closes it. Descriptors 0 to 2 stay, so its
    // messages still appear.
    for (int descriptor = 3; descriptor < 256; ++descriptor) {
        if (descriptor != keptDescriptor)
            close(descriptor);
    }
    execvp(argv[0], argv.data());
    // Reached only when the program could not be run. _exit leaves out the exit handlers and
    // buffered output that the child copied from the test binary; 127 is the shell's status for a
    // command not found.
    _exit(127);
}

void EndProcess(pid_t process)
{
    // kill takes 0 and negative numbers as groups of processes, so a value that stands for no
    // process must stop here.
    if (process <= 0)
        return;
    kill(process, SIGTERM);
    int status = 0;
    // Blocks until the process has ended and collects it, so that no zombie is left.
    waitpid(process, &status, 0);
}

// Whether a compositor owns the selection of the first screen.
bool Composited()
{
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    const std::string name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t* const atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    xcb_get_selection_owner_reply_t* const owner = atom ? xcb_get_selection_owner_reply(connection,
                                                              xcb_get_selection_owner(connection, atom->atom), nullptr)
                                                        : nullptr;
    const bool owned = owner && owner->owner != XCB_NONE;
    std::free(owner);
    std::free(atom);
    xcb_disconnect(connection);
    return owned;
}

class VirtualDisplayEnvironment final : public testing::Environment {
public:
    void SetUp() override
    {
        if (!OutsideComponentFound(x11::test::Installed("Xvfb"), kXvfbMissing))
            GTEST_SKIP() << kXvfbMissing << ": every test is skipped";
        // The second run of the pixel tests: the server without the shared-memory extension.
        std::vector<std::string> extra;
        if (const char* const asked = std::getenv("VANTOR_TEST_XVFB_ARGS")) {
            std::istringstream words(asked);
            for (std::string word; words >> word;)
                extra.push_back(word);
        }
        m_server = std::make_unique<x11::test::XvfbServer>(extra);
        ASSERT_FALSE(m_server->Display().empty()) << "Xvfb started no display";
        // Replaces a DISPLAY that is already set, which keeps the tests off the user's own screen.
        setenv("DISPLAY", m_server->Display().c_str(), 1);
        setenv("VANTOR_UI", "x11", 1);
    }

    void TearDown() override { m_server.reset(); }

private:
    std::unique_ptr<x11::test::XvfbServer> m_server;
};

// The initializer registers the environment before main runs; the framework owns the object and
// deletes it.
[[maybe_unused]] testing::Environment* const g_virtualDisplay =
    testing::AddGlobalTestEnvironment(new VirtualDisplayEnvironment);

}  // namespace

namespace x11::test {

CommandResult RunCommand(const std::string& command)
{
    CommandResult result;
    // No tool may hold the tests up for long.
    std::string quoted = "'";
    // A single quote ends the quoted text, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'. The closing quote is added in the popen call.
    for (const char each : command)
        quoted += each == '\'' ? std::string("'\\''") : std::string(1, each);
    // popen already uses a shell, and the quoting carries the command unchanged to the inner one.
    // That inner shell puts a whole pipeline under the limit; timeout reports 124 when it runs
    // out.
    FILE* const pipe = popen(("timeout 10 sh -c " + quoted + "'").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        result.output.append(buffer, read);
    const int status = pclose(pipe);
    // A command ended by a signal has no exit status and gives -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

pid_t Start(const std::vector<std::string>& arguments)
{
    return Spawn(arguments);
}

std::optional<int> ExitStatus(pid_t process, DWORD milliseconds)
{
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the process runs. The call that succeeds also collects
    // the child, so a second query for the same process waits out its time and gives nothing.
    if (!PumpUntil([&] { return waitpid(process, &status, WNOHANG) == process; }, milliseconds))
        return std::nullopt;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Installed(const char* program)
{
    return RunCommand(std::string("command -v ") + program + " >/dev/null 2>&1").status == 0;
}

bool Needed(const char* program)
{
    return OutsideToolFound(program, program);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        MSG message;
        // Messages go first so that the condition sees their effects. It is tried at least once,
        // even with a limit of 0, and since the clock is read only between rounds, a slow
        // condition can overrun the limit. A condition that is always false makes this a pause
        // that still serves windows.
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

unsigned long XWindowTitled(const std::string& title)
{
    // xdotool reads the title as a regular expression, here anchored at both ends, so a longer
    // title that merely contains it does not match.
    const CommandResult found = RunCommand("xdotool search --name '^" + title + "$' 2>/dev/null | head -n 1");
    // The status is that of head, the last in the pipeline. When no window matches, the output is
    // empty and strtoul makes it 0.
    return found.status == 0 ? std::strtoul(found.output.c_str(), nullptr, 10) : 0;
}

// -displayfd: the server writes the number of the display it found free once it takes connections.
XvfbServer::XvfbServer(const std::vector<std::string>& extraArguments)
{
    int pipe[2];
    if (::pipe(pipe) != 0)
        return;
    std::vector<std::string> arguments{
        "Xvfb", "-displayfd", std::to_string(pipe[1]), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
        // A server that resets as its last client leaves drops the clients that connect meanwhile.
        "-noreset"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // The write end has to survive into the server under the same number that the arguments name.
    m_process = Spawn(arguments, pipe[1]);
    // Without this the parent would hold the pipe open itself, and the loop below would wait
    // forever if the server ended without writing.
    close(pipe[1]);
    std::string number;
    char read = 0;
    while (::read(pipe[0], &read, 1) == 1 && read != '\n')
        number += read;
    close(pipe[0]);
    // The answer "99" and a newline give ":99". Without a number the display keeps its initial
    // value.
    if (!number.empty())
        m_display = ":" + number;
}

XvfbServer::~XvfbServer()
{
    End();
}

void XvfbServer::End()
{
    // The exchange forgets the process, so a repeated End cannot signal an id that has since gone
    // to another process.
    EndProcess(std::exchange(m_process, -1));
}

WindowManager::WindowManager()
{
    if (!Installed("openbox"))
        return;
    m_process = Spawn({"openbox", "--sm-disable"});
    // Ready once it manages a window: it names itself on the root window before it is.
    xcb_connection_t* const connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
        XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    // The property a window manager puts on each window it manages; finding it on the probe shows
    // that openbox is at work.
    const std::string wmState = "WM_STATE";
    xcb_intern_atom_reply_t* const atom = xcb_intern_atom_reply(connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(wmState.size()), wmState.data()), nullptr);
    PumpUntil([&] {
        // Mapped again until the manager takes it: a request made before it watched is lost.
        xcb_map_window(connection, probe);
        xcb_get_property_reply_t* const state = xcb_get_property_reply(connection,
            xcb_get_property(connection, 0, probe, atom ? atom->atom : XCB_NONE, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
            nullptr);
        // A property that is not there is answered with type None, so any type at all will do.
        const bool managed = state && state->type != XCB_NONE;
        std::free(state);
        return managed;
    });
    std::free(atom);
    xcb_destroy_window(connection, probe);
    xcb_disconnect(connection);
}

WindowManager::~WindowManager()
{
    EndProcess(m_process);
}

CompositingManager::CompositingManager()
{
    if (!Installed("picom"))
        return;
    // No shadows, fades or configuration of the user's: the windows' own pixels, blended.
    m_process = Spawn({"picom", "--backend", "xrender", "--config", "/dev/null"});
    // A compositor that does not take its selection in time is stopped rather than left to start
    // blending in the middle of a test.
    if (!PumpUntil(Composited))
        End();
}

CompositingManager::~CompositingManager()
{
    End();
}

void CompositingManager::End()
{
    EndProcess(std::exchange(m_process, -1));
    // The server may notice the lost connection a little after the process has ended; waiting
    // keeps the next test from starting while the selection still seems owned.
    PumpUntil([] { return !Composited(); });
}

}  // namespace x11::test
