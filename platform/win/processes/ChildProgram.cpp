#include "platform/win/processes/ChildProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>

namespace {

class SpawnSettings {
public:
    SpawnSettings()
    {
        posix_spawn_file_actions_init(&m_actions);
        posix_spawnattr_init(&m_attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&m_attributes, &signals);
        sigfillset(&signals);
        sigdelset(&signals, SIGKILL);
        sigdelset(&signals, SIGSTOP);
        posix_spawnattr_setsigdefault(&m_attributes, &signals);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings()
    {
        posix_spawnattr_destroy(&m_attributes);
        posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t* Actions() { return &m_actions; }

    // The child's pid, or -1 with errno set.
    pid_t Spawn(const ProgramLaunch& launch)
    {
        const std::string& program = launch.program.empty() && !launch.arguments.empty() ? launch.arguments.front()
                                                                                          : launch.program;
        if (program.empty()) {
            errno = ENOENT;
            return -1;
        }
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
        if (!launch.folder.empty())
            posix_spawn_file_actions_addchdir_np(&m_actions, launch.folder.c_str());
        std::vector<char*> argv;
        for (const std::string& argument : launch.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t child = -1;
        const int error = posix_spawnp(&child, program.c_str(), &m_actions, &m_attributes, argv.data(), environ);
        if (error != 0) {
            errno = error;
            return -1;
        }
        return child;
    }

private:
    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
};

}  // namespace

pid_t SpawnProgram(const ProgramLaunch& launch)
{
    return SpawnSettings().Spawn(launch);
}

int WaitForProgram(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

int StartProgram(const std::vector<std::string>& arguments)
{
    const pid_t child = SpawnProgram({arguments, {}, {}});
    if (child < 0)
        return errno;
    try {
        std::thread([child] { WaitForProgram(child); }).detach();
    } catch (const std::system_error&) {
        // Without a thread the ended child stays a zombie until this process ends: harmless.
    }
    return 0;
}

std::optional<std::string> ReadProgramOutput(const std::vector<std::string>& arguments, std::size_t limit)
{
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return std::nullopt;
    SpawnSettings settings;
    posix_spawn_file_actions_addopen(settings.Actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(settings.Actions(), pipe[1], STDOUT_FILENO);
    const pid_t child = settings.Spawn({arguments, {}, {}});
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(pipe[0], buffer, sizeof buffer);
        if (count > 0)
            output.append(buffer, std::min(static_cast<std::size_t>(count), limit - std::min(limit, output.size())));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    const int status = WaitForProgram(child);
    if (status < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}
