/*
 * Starts the child with its standard output on a pipe and blocks until a number arrives there, so
 * a constructed object has its port. The destructor signals the child and waits for it, which
 * leaves no zombie.
 */
#include "tests/support/ServerProcess.h"

#include "tests/support/CommandOutput.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

ServerProcess::ServerProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv = ArgumentVector(arguments);
    int output[2];
    if (pipe(output) != 0)
        throw std::runtime_error("no pipe for the test server " + arguments.at(0));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const int spawned = posix_spawnp(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept this write end open, a child that exits silently would leave fscanf
    // waiting instead of meeting end of file.
    close(output[1]);
    FILE* const reader = fdopen(output[0], "r");
    unsigned port = 0;
    const bool read = spawned == 0 && reader != nullptr && std::fscanf(reader, "%u", &port) == 1;
    if (reader != nullptr)
        std::fclose(reader);
    if (!read) {
        // A constructor that throws gets no destructor call, so a started child is ended here.
        if (spawned == 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        throw std::runtime_error("the test server " + arguments.at(arguments.size() > 1 ? 1 : 0) + " did not start");
    }
    m_port = static_cast<unsigned short>(port);
}

ServerProcess::~ServerProcess()
{
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
}
