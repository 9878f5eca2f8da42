#pragma once
// A folder of stand-in programs for one test, alone on PATH meanwhile, so that code that starts other
// programs starts these and the test sees exactly what each was given. A recorder writes the
// arguments of each of its runs to a file of its own, whole, when it runs.

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class RecordingPrograms {
public:
    RecordingPrograms();

    // A program that records its runs.
    void AddRecorder(const std::string& name) const;
    // A program that prints the output when its arguments are those given, and fails otherwise.
    void AddPrinter(const std::string& name, std::string_view arguments, std::string_view output) const;

    // One run of a recorder: the program's name, then its arguments.
    using ProgramRun = std::vector<std::string>;
    // The runs so far, once there are at least count of them or the time is up, in no set order.
    std::vector<ProgramRun> WaitForRuns(std::size_t count, std::chrono::milliseconds patience = std::chrono::seconds(10)) const;

    // A folder of the test's own beside the programs, for its files.
    std::filesystem::path Scratch() const { return m_scratch.Path() / "scratch"; }

private:
    std::filesystem::path Programs() const { return m_scratch.Path() / "bin"; }
    std::filesystem::path Runs() const { return m_scratch.Path() / "runs"; }
    void AddScript(const std::string& name, const std::string& body) const;

    ScratchFolder m_scratch;
    ScopedEnvironment m_path;
};
