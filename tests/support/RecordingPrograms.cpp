#include "tests/support/RecordingPrograms.h"

#include <fstream>
#include <iterator>
#include <thread>

namespace {

// The text in single quotes for the shell.
std::string ShellQuoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

RecordingPrograms::RecordingPrograms() : m_path{{"PATH", (m_scratch.Path() / "bin").c_str()}}
{
    std::filesystem::create_directories(Programs());
    std::filesystem::create_directories(Runs());
    std::filesystem::create_directories(Scratch());
}

void RecordingPrograms::AddRecorder(const std::string& name) const
{
    // Written aside and renamed, so that a run is seen whole or not at all.
    const std::string run = ShellQuoted(Runs().string()) + "/" + name + ".$$";
    AddScript(name, "/usr/bin/printf '%s\\0' " + ShellQuoted(name) + " \"$@\" > " + run + ".part && /bin/mv " + run
                        + ".part " + run + "\n");
}

void RecordingPrograms::AddPrinter(const std::string& name, std::string_view arguments, std::string_view output) const
{
    AddScript(name, "[ \"$*\" = " + ShellQuoted(arguments) + " ] || exit 1\n/usr/bin/printf '%s' "
                        + ShellQuoted(output) + "\n");
}

void RecordingPrograms::AddScript(const std::string& name, const std::string& body) const
{
    const std::filesystem::path program = Programs() / name;
    std::ofstream(program) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
}

std::vector<RecordingPrograms::ProgramRun> RecordingPrograms::WaitForRuns(std::size_t count,
    std::chrono::milliseconds patience) const
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::vector<ProgramRun> runs;
        for (const auto& entry : std::filesystem::directory_iterator(Runs())) {
            if (entry.path().extension() == ".part")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            ProgramRun& run = runs.emplace_back();
            for (std::size_t start = 0; start < text.size();) {
                const std::size_t end = text.find('\0', start);
                run.push_back(text.substr(start, end - start));
                start = end + 1;
            }
        }
        if (runs.size() >= count || std::chrono::steady_clock::now() > deadline)
            return runs;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
