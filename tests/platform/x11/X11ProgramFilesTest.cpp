// The real program on the virtual X server, driven with the keys a user presses: started on the
// sample, it makes a new timetable, opens the sample again through the file dialog, and ends as the
// window manager closes its window, having written nothing but its user data.

#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/SampleProgramFixture.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

using namespace x11::test;

namespace {

namespace fs = std::filesystem;

// A program that starts cold on a busy machine may take seconds.
constexpr DWORD kStartPatience = 30000;
constexpr DWORD kStepPatience = 15000;
constexpr DWORD kKeyPatience = 2000;
constexpr DWORD kSettlePatience = 500;

std::string Bytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The names of the files below the folder, relative to it.
std::set<std::string> FilesBelow(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.insert(fs::relative(entry.path(), folder).string());
    return names;
}

// The visible windows of the process, one a line.
std::string WindowsOf(pid_t program)
{
    return RunCommand("xdotool search --onlyvisible --pid " + std::to_string(program) + " 2>/dev/null").output;
}

std::string TitleOf(unsigned long window)
{
    std::string title = RunCommand("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null").output;
    if (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

class X11ProgramFilesTest : public testing::Test {
protected:
    X11ProgramFilesTest()
    {
        fs::create_directories(m_work);
        fs::create_directories(m_home);
    }
    ~X11ProgramFilesTest() override
    {
        if (m_program > 0 && !ExitStatus(m_program, 0))
            kill(m_program, SIGKILL);
        fs::remove_all(m_root);
    }

    // The window manager's close, as its close button sends it.
    static void CloseThroughManager(unsigned long window)
    {
        RunCommand("wmctrl -i -c " + std::to_string(window));
    }
    void Press(unsigned long window, const std::string& keys) const
    {
        RunCommand("xdotool windowactivate --sync " + std::to_string(window) + " key --clearmodifiers " + keys);
    }
    bool TitleBecomes(unsigned long window, const std::string& title) const
    {
        return PumpUntil([&] { return TitleOf(window) == title; }, kStepPatience);
    }
    // A file's title shows before it has loaded, and the loading drops the keys pressed meanwhile: the
    // keys are pressed again, as a user would, until what they do shows.
    template <typename Shown>
    bool PressUntil(unsigned long window, const std::string& keys, const Shown& shown) const
    {
        return PumpUntil([&] {
            Press(window, keys);
            return PumpUntil(shown, kKeyPatience);
        }, kStepPatience);
    }

    const fs::path m_root = fs::temp_directory_path() / ("x11-files-" + std::to_string(getpid()));
    const fs::path m_work = m_root / "work";
    const fs::path m_home = m_root / "home";
    const fs::path m_sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    pid_t m_program = -1;
};

TEST_F(X11ProgramFilesTest, TheProgramOpensNewAndChosenFilesAndEndsWhenTheManagerClosesIt)
{
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    if (!Needed("xdotool") || !Needed("wmctrl"))
        GTEST_SKIP() << "xdotool and wmctrl drive the program (tools/apt-packages.txt)";
    ASSERT_TRUE(fs::exists(m_sample)) << m_sample;
    const std::string sampleBytes = Bytes(m_sample);
    const std::set<std::string> sampleFolder = FilesBelow(m_sample.parent_path());

    m_program = Start({"env", "-C", m_work.string(), "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM, m_sample.string()});
    // The loading window may show beside the main window while the file loads: the main window is the
    // one that takes the file's title.
    const std::string sampleTitlePrefix = "High School Week (Offline) - ";
    unsigned long window = 0;
    ASSERT_TRUE(PumpUntil([&] {
        std::istringstream shown(WindowsOf(m_program));
        for (unsigned long candidate = 0; shown >> candidate;) {
            if (TitleOf(candidate).rfind(sampleTitlePrefix, 0) == 0) {
                window = candidate;
                return true;
            }
        }
        return false;
    }, kStartPatience)) << "the program shows the sample's window";
    EXPECT_NE(RunCommand("xprop -id " + std::to_string(window) + " _NET_FRAME_EXTENTS").output.find(" = "),
        std::string::npos) << "the window manager manages it";
    const auto oneWindow = [&] {
        return RunCommand("xdotool search --onlyvisible --pid " + std::to_string(m_program) + " | wc -l").output == "1\n";
    };
    // The loading window that covered it while the file loaded has gone.
    EXPECT_TRUE(PumpUntil(oneWindow, kStepPatience)) << "one window";
    const std::string sampleTitle = TitleOf(window);
    const std::string product = sampleTitle.substr(sampleTitlePrefix.size());
    EXPECT_FALSE(product.empty());

    const std::string newTitle = "New File (Offline) - " + product;
    EXPECT_TRUE(PressUntil(window, "ctrl+n", [&] { return TitleOf(window) == newTitle; })) << TitleOf(window);
    // The new file's loading window goes once the file is shown.
    EXPECT_TRUE(PumpUntil(oneWindow, kStepPatience)) << "one window";

    unsigned long dialog = 0;
    const auto otherWindow = [&] {
        const std::string shown = WindowsOf(m_program);
        unsigned long other = 0;
        for (const char* at = shown.c_str(); *at != '\0';) {
            char* end = nullptr;
            const unsigned long found = std::strtoul(at, &end, 10);
            if (end == at)
                break;
            // The loading window of a file, which names itself so, is no dialog.
            if (found != window && TitleOf(found) != "Loading file. Please wait...")
                other = found;
            at = end;
        }
        return other;
    };
    // One that stays: the loading window of the new file comes and goes.
    const auto dialogShown = [&] {
        dialog = otherWindow();
        return dialog != 0 && !PumpUntil([&] { return otherWindow() != dialog; }, kSettlePatience);
    };
    ASSERT_TRUE(PressUntil(window, "ctrl+o", dialogShown)) << "the file dialog comes up";
    RunCommand("xdotool windowactivate --sync " + std::to_string(dialog) + " type --delay 10 '"
               + ProgramPath(m_sample) + "'");
    Press(dialog, "Return");
    EXPECT_TRUE(TitleBecomes(window, sampleTitle)) << TitleOf(window);

    CloseThroughManager(window);
    const auto status = ExitStatus(m_program, kStepPatience);
    EXPECT_EQ(status, 0) << "it ends well when the manager closes its window";
    if (status)
        m_program = -1;

    EXPECT_EQ(Bytes(m_sample), sampleBytes);
    EXPECT_EQ(FilesBelow(m_sample.parent_path()), sampleFolder);
    EXPECT_TRUE(FilesBelow(m_work).empty()) << "nothing in the working folder";
    // The profile and the class-root keys with their locks, and the log.
    const std::set<std::string> userData{"Log/Log.htm", "Merova/vantor.xml", "Merova/vantor.xml.lock", "ClassesRoot.xml",
        "ClassesRoot.xml.lock"};
    for (const std::string& written : FilesBelow(m_home))
        EXPECT_TRUE(userData.contains(written)) << "the user data folder holds " << written;
}

}  // namespace
