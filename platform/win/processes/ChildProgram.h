#pragma once
// Other programs started by the layer: never through a shell, each argument handed over as it is, the
// program found on PATH when its name holds no slash. A child gets the standard descriptors alone, so
// it keeps none of this process's files or sockets open, and the signals at their defaults.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

struct ProgramLaunch {
    std::vector<std::string> arguments;  // the first is the name the program sees as its own
    std::string program;                 // the file to run; empty: the first argument
    std::string folder;                  // its current folder; empty: this process's
};

// Starts the program; its pid, or -1 with errno set (ENOENT when there is no such program).
pid_t SpawnProgram(const ProgramLaunch& launch);
// Waits for the child to end and reaps it; its wait status, or -1 when it cannot be waited for.
int WaitForProgram(pid_t child);

// Starts the program with the arguments (the first is the program) and does not wait for it; it is
// reaped when it ends. 0 once it started, else the errno of the failed start (ENOENT when there is no
// such program).
int StartProgram(const std::vector<std::string>& arguments);

// Runs the program to its end with no input and gives what it wrote to its standard output, at most
// limit bytes of it; nullopt when it could not start or did not exit with 0.
std::optional<std::string> ReadProgramOutput(const std::vector<std::string>& arguments, std::size_t limit);
