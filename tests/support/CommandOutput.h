#pragma once
// A command line run through the shell to its end, with what it wrote to its standard output.

#include <string>

struct CommandOutput {
    int exitCode = -1;  // -1 when it could not run or did not exit
    std::string output;
};

CommandOutput RunShellCommand(const std::string& command);
