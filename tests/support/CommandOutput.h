#pragma once
// A command run to its end, with what it wrote to its standard output.

#include <string>
#include <vector>

struct CommandOutput {
    int exitCode = -1;  // -1 when it could not run or did not exit
    std::string output;
};

CommandOutput RunShellCommand(const std::string& command);
// The program (looked up on PATH) with its arguments as given, no shell between.
CommandOutput RunCommand(const std::vector<std::string>& arguments);
// The arguments as posix_spawn takes them, pointing into the strings, a null after the last.
std::vector<char*> ArgumentVector(const std::vector<std::string>& arguments);
