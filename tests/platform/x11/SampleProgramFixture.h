#pragma once
// For the tests that drive the real program on a copy of its sample timetable: the program started
// on the copy in a scratch folder of its own, found by its windows' titles and clicked at their points.

#include "tests/platform/x11/ShownWindows.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace x11::test {

// The program's form of a native path: from the root, with backslashes.
std::string ProgramPath(const std::filesystem::path& native);

class SampleProgramFixture : public testing::Test {
protected:
    static constexpr DWORD kStartPatience = 30000;
    static constexpr DWORD kStepPatience = 10000;
    static constexpr DWORD kMenuPatience = 1000;

    void SetUp() override;
    void TearDown() override;

    // The one shown window whose title begins so.
    bool Shows(const std::string& title, ShownWindow& found, DWORD patience = kStartPatience) const;
    static void ClickAt(const ShownWindow& window, int x, int y);
    // File's Print/Export from the frame's menu strip, clicked again while the view is still being made.
    bool OpensPrintExport(const ShownWindow& frame, ShownWindow& dialog) const;

    WindowManager m_manager;
    const std::filesystem::path m_root = std::filesystem::temp_directory_path() / ("x11-sample-" + std::to_string(getpid()));
    const std::filesystem::path m_work = m_root / "work";
    const std::filesystem::path m_home = m_root / "home";
    pid_t m_program = -1;

private:
    std::optional<std::pair<int, int>> m_pointer;  // where the pointer was before the test
};

}  // namespace x11::test
