#pragma once
// A test's server as a child process that prints the port it listens on as its first output; ended
// with SIGTERM when the object goes.

#include <sys/types.h>

#include <string>
#include <vector>

class ServerProcess {
public:
    // The program (looked up on PATH) with its arguments; throws when it prints no port.
    explicit ServerProcess(const std::vector<std::string>& arguments);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    unsigned short Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    unsigned short m_port = 0;
};
