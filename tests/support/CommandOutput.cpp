/*
 * Runs a command in a child process, through the shell or directly, and returns its standard
 * output and exit code. Both ways read the pipe to its end before they wait for the child, so a
 * child with much to write is not stuck on a full pipe.
 */
#include "tests/support/CommandOutput.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char** environ;

namespace {

std::string ReadAll(FILE* stream)
{
    std::string text;
    char buffer[512];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, stream)) > 0;)
        text.append(buffer, read);
    return text;
}

}  // namespace

CommandOutput RunShellCommand(const std::string& command)
{
    CommandOutput run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    run.output = ReadAll(pipe);
    const int status = pclose(pipe);
    // A child ended by a signal has no exit code and gives -1; "exit 3" gives 3.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

CommandOutput RunCommand(const std::vector<std::string>& arguments)
{
    CommandOutput run;
    int ends[2];
    if (arguments.empty() || pipe(ends) != 0)
        return run;
    std::vector<char*> argv = ArgumentVector(arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copy; while this one stayed open, ReadAll would never see the end of
    // the output.
    close(ends[1]);
    FILE* const output = fdopen(ends[0], "r");
    if (spawned == 0)
        run.output = ReadAll(output);
    std::fclose(output);
    int status = 0;
    // After a failed spawn there is no child to wait for, and exitCode keeps its -1.
    if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    return run;
}

std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}
