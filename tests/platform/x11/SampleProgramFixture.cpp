#include "tests/platform/x11/SampleProgramFixture.h"

#include <signal.h>
#include <unistd.h>

namespace x11::test {

namespace fs = std::filesystem;

std::string ProgramPath(const fs::path& native)
{
    std::string path = native.string();
    for (char& c : path)
        if (c == '/')
            c = '\\';
    return path;
}

void SampleProgramFixture::SetUp()
{
    if (!m_manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    if (!Needed("xdotool") || !Needed("xwininfo"))
        GTEST_SKIP() << "xdotool and xwininfo drive the program (tools/apt-packages.txt)";
    const std::string at = RunCommand("xdotool getmouselocation --shell").output;
    m_pointer.emplace(InfoNumber(at, "X="), InfoNumber(at, "Y="));
    fs::create_directories(m_work);
    const fs::path sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    fs::copy_file(sample, m_work / "Week.plorx8");
    // No print server to reach, so that the printers are the file printers, the PDF one first,
    // whatever the machine has set up.
    m_program = Start({"env", "-C", m_work.string(), "VANTOR_HOME=" + m_home.string(), "CUPS_SERVER=127.0.0.1:9",
        VANTOR_PROGRAM, (m_work / "Week.plorx8").string()});
}

void SampleProgramFixture::TearDown()
{
    // The later tests find the pointer where they would have found it.
    if (m_pointer)
        RunCommand("xdotool mousemove " + std::to_string(m_pointer->first) + " " + std::to_string(m_pointer->second));
    if (m_program > 0) {
        kill(m_program, SIGKILL);
        ExitStatus(m_program, kStepPatience);
    }
    fs::remove_all(m_root);
}

bool SampleProgramFixture::Shows(const std::string& title, ShownWindow& found, DWORD patience) const
{
    return PumpUntil([&] {
        for (const ShownWindow& shown : ShownWindows(m_program)) {
            if (shown.title.rfind(title, 0) == 0) {
                found = shown;
                return true;
            }
        }
        return false;
    }, patience);
}

void SampleProgramFixture::ClickAt(const ShownWindow& window, int x, int y)
{
    RunCommand("xdotool mousemove " + std::to_string(window.x + x) + " " + std::to_string(window.y + y) + " click 1");
}

bool SampleProgramFixture::OpensPrintExport(const ShownWindow& frame, ShownWindow& dialog) const
{
    // File's button on the menu strip, then Print/Export, the ninth item of its menu.
    return PumpUntil([&] {
        ClickAt(frame, 38, 48);
        PumpUntil([] { return false; }, kMenuPatience);
        ClickAt(frame, 80, 376);
        return Shows("Print/Export", dialog, kMenuPatience);
    }, kStartPatience);
}

}  // namespace x11::test
