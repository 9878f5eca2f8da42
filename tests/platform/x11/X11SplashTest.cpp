// The program started without a file shows its splash, which closes by itself before the main window
// shows; started with a file, or for an upgrade, it shows none.
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/StartedProfile.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "views/dialogs/VantorDlgSplash.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <sstream>
#include <string>

using namespace x11::test;
namespace fs = std::filesystem;

namespace {

constexpr DWORD kSplashStartPatience = 30000;

struct SplashSeen {
    bool splash = false;  // a window of the splash's size
    bool titled = false;  // a window with a title, the main frame
};

// The splash, a pop-up the window manager leaves alone, is found by its size in the root's tree.
SplashSeen LookAtProgram(pid_t program)
{
    SplashSeen seen;
    const std::string size = std::to_string(CVantorDlgSplash::kWidth) + "x" + std::to_string(CVantorDlgSplash::kHeight) + "+";
    seen.splash = RunCommand("xwininfo -root -tree").output.find(size) != std::string::npos;
    std::istringstream ids(
        RunCommand("xdotool search --onlyvisible --pid " + std::to_string(program) + " 2>/dev/null").output);
    for (unsigned long id = 0; ids >> id;) {
        if (RunCommand("xdotool getwindowname " + std::to_string(id)).output.size() > 1)
            seen.titled = true;
    }
    return seen;
}

class X11SplashTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_manager.Running())
            GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
        if (!Needed("xdotool"))
            GTEST_SKIP() << "xdotool is needed (tools/apt-packages.txt)";
        WriteStartedProfile(m_home);
    }
    void TearDown() override
    {
        if (m_program > 0) {
            kill(m_program, SIGKILL);
            ExitStatus(m_program, kSplashStartPatience);
        }
        fs::remove_all(m_home);
    }

    // What showed until the main frame did.
    std::vector<SplashSeen> WatchTheStart()
    {
        std::vector<SplashSeen> seen;
        PumpUntil([&] {
            seen.push_back(LookAtProgram(m_program));
            return seen.back().titled;
        }, kSplashStartPatience);
        return seen;
    }

    const WindowManager m_manager;
    const fs::path m_home = fs::temp_directory_path() / ("x11-splash-" + std::to_string(getpid()));
    pid_t m_program = -1;
};

TEST_F(X11SplashTest, WithoutAFileTheSplashShowsAndClosesBeforeTheMainWindow)
{
    m_program = Start({"env", "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM});
    const std::vector<SplashSeen> seen = WatchTheStart();
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(seen.back().titled) << "the main window shows";
    EXPECT_FALSE(seen.back().splash) << "the splash has gone by then";
    bool splashShown = false;
    for (const SplashSeen& look : seen)
        splashShown = splashShown || look.splash;
    EXPECT_TRUE(splashShown);
}

TEST_F(X11SplashTest, WithAFileNoSplashShows)
{
    const fs::path sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    m_program = Start({"env", "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM, sample.string()});
    const std::vector<SplashSeen> seen = WatchTheStart();
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(seen.back().titled);
    for (const SplashSeen& look : seen)
        EXPECT_FALSE(look.splash);
}

TEST_F(X11SplashTest, AnUpgradeRunShowsNoSplash)
{
    // The installed program is no upgrade: it copies nothing and ends with 1.
    m_program = Start({"env", "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM, "-upgrade"});
    std::optional<int> status;
    bool splash = false;
    PumpUntil([&] {
        splash = splash || LookAtProgram(m_program).splash;
        status = ExitStatus(m_program, 0);
        return status.has_value();
    }, kSplashStartPatience);
    ASSERT_TRUE(status.has_value()) << "the run ends by itself";
    m_program = -1;
    EXPECT_EQ(*status, 1);
    EXPECT_FALSE(splash);
}

}  // namespace
