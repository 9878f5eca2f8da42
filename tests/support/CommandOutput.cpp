#include "tests/support/CommandOutput.h"

#include <sys/wait.h>

#include <cstdio>

CommandOutput RunShellCommand(const std::string& command)
{
    CommandOutput run;
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        run.output += buffer;
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
