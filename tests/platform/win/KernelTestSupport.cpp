/*
 * Starts threads that run an arbitrary callable, and polls the proc file system until a given
 * thread is asleep.
 */
#include "tests/platform/win/KernelTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>

ScopedHandle StartThread(std::function<DWORD()> body, DWORD flags, DWORD* threadId)
{
    auto owned = std::make_unique<std::function<DWORD()>>(std::move(body));
    const auto run = [](LPVOID parameter) -> DWORD {
        // The new thread owns the callable from here on and destroys it when the body returns.
        const std::unique_ptr<std::function<DWORD()>> body(static_cast<std::function<DWORD()>*>(parameter));
        return (*body)();
    };
    const HANDLE thread = CreateThread(nullptr, 0, run, owned.get(), flags, threadId);
    // Ownership is given up only once the thread exists; if creation failed, the callable is freed
    // here.
    if (thread)
        owned.release();
    return ScopedHandle(thread);
}

bool WaitUntilBlocked(DWORD threadId)
{
    const std::string stat = "/proc/self/task/" + std::to_string(threadId) + "/stat";
    for (int attempt = 0; attempt < 5000; ++attempt) {
        std::ifstream file(stat);
        std::stringstream text;
        text << file.rdbuf();
        // "tid (name) state ...": the name may hold spaces and parentheses of its own.
        const std::string line = text.str();
        // Searching from the end skips any parenthesis in the name; the state letter stands two
        // places further on, and S means sleeping.
        const std::size_t nameEnd = line.rfind(')');
        if (nameEnd != std::string::npos && nameEnd + 2 < line.size() && line[nameEnd + 2] == 'S')
            return true;
        Sleep(1);
    }
    return false;
}
