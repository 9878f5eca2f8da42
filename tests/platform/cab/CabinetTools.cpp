/*
 * Runs shell commands through a pipe and moves whole files between strings and the disk in binary,
 * so contents can be compared byte for byte.
 */
#include "tests/platform/cab/CabinetTools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

ToolRun RunTool(const std::string& command)
{
    ToolRun run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 4096> chunk;
    // Reading to the end before pclose lets the command write all its output without blocking on a
    // full pipe.
    while (const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), pipe))
        run.output.append(chunk.data(), read);
    const int status = pclose(pipe);
    // pclose gives a wait status, not an exit code; a command ended by a signal counts as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const fs::path& path)
{
    return "'" + path.string() + "'";
}

void WriteDiskFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadDiskFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

fs::path NativeName(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}
