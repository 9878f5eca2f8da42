#pragma once
// The X server that this binary's tests run on: an Xvfb of its own, started before the first test
// (so that parallel runs each have their own display) and ended after the last, with DISPLAY naming
// it and the X11 back end chosen. Without Xvfb every test is skipped, or fails when CI=true. Tests
// look at the display through the usual X tools (xwd, xprop, xwininfo, xdotool, wmctrl).

#include "platform/ui/WindowTypes.h"

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace x11::test {

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs the command line through the shell on the display; its standard output comes back.
CommandResult RunCommand(const std::string& command);
// Starts the program (found on PATH when the name has no slash) with the arguments, on the display.
pid_t Start(const std::vector<std::string>& arguments);
// The exit status of a process that Start started, once it has ended; nothing when it has not ended
// in time.
std::optional<int> ExitStatus(pid_t process, DWORD milliseconds);
// Whether the program is on PATH.
bool Installed(const char* program);
// Whether the program that a test needs is on PATH; when it is not and CI=true, the test fails for it.
bool Needed(const char* program);
// Serves the calling thread's messages until the condition holds or the time is up; whether it held.
bool PumpUntil(const std::function<bool()>& condition, DWORD milliseconds = 5000);
// The X window of the program's top-level window, found by its title; 0 when there is none.
unsigned long XWindowTitled(const std::string& title);

// An X server of its own while it lives.
class XvfbServer {
public:
    explicit XvfbServer(const std::vector<std::string>& extraArguments = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // ":N"; empty when the server did not start.
    const std::string& Display() const { return m_display; }
    // The server goes away now.
    void End();

private:
    pid_t m_process = -1;
    std::string m_display;
};

// openbox on the display while it lives; Running() is false when openbox is not installed.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return m_process > 0; }

private:
    pid_t m_process = -1;
};

// picom blending the windows of the display, while it lives and until End; Running() is false when
// picom is not installed or did not come up.
class CompositingManager {
public:
    CompositingManager();
    ~CompositingManager();
    CompositingManager(const CompositingManager&) = delete;
    CompositingManager& operator=(const CompositingManager&) = delete;

    bool Running() const { return m_process > 0; }
    // Ends it, once the screen has no compositor any more.
    void End();

private:
    pid_t m_process = -1;
};

}  // namespace x11::test
