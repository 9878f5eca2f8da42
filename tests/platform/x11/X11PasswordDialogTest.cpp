// The real program on the virtual X server, started on a protected copy of the sample: it asks for the
// password in its own dialog, a managed window under the file's title, which takes what is typed.

#include "foundation/container/DataContainerFile.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace x11::test;

namespace {

namespace fs = std::filesystem;

// Tests the program as a process of its own, so what it does is learnt from outside: xdotool and
// xprop print window ids, titles and properties, and the helpers parse that output. The test
// writes a protected copy of the sample into a folder of its own, starts the program on it under a
// window manager, and answers the dialog first with a wrong password and then with the right one.
// Each state is polled for until its patience runs out.
constexpr DWORD kStartPatience = 30000;
constexpr DWORD kStepPatience = 10000;

std::vector<unsigned long> WindowsFound(const std::string& search)
{
    std::istringstream lines(RunCommand("xdotool search --onlyvisible " + search + " 2>/dev/null").output);
    std::vector<unsigned long> windows;
    // Ids are read as decimal numbers until the output ends or something else turns up, so a
    // search that finds nothing gives an empty list.
    for (unsigned long window = 0; lines >> window;)
        windows.push_back(window);
    return windows;
}

std::vector<unsigned long> WindowsOf(pid_t program)
{
    return WindowsFound("--pid " + std::to_string(program));
}

// The program's shown windows that no window manager frames (balloons and menus carry no process id).
std::vector<unsigned long> UnframedWindowsOf(pid_t program)
{
    std::vector<unsigned long> windows = WindowsFound("--classname '^vantor$'");
    // Takes the windows found by process id away from those found by class: of 5, 7 and 9 by class
    // and 5 and 7 by process, 9 is left. The capture runs the process search once, not once for
    // each window.
    std::erase_if(windows, [framed = WindowsOf(program)](unsigned long window) {
        return std::find(framed.begin(), framed.end(), window) != framed.end();
    });
    return windows;
}

unsigned long FocusedWindow()
{
    // No output reads as 0, which matches no dialog.
    return std::strtoul(RunCommand("xdotool getwindowfocus 2>/dev/null").output.c_str(), nullptr, 10);
}

std::string TitleOf(unsigned long window)
{
    std::string title = RunCommand("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null").output;
    if (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

// The window's name as the window manager reads it.
std::string NetNameOf(unsigned long window)
{
    // Returned as xprop prints it, with the name in quotes, so callers can search for the quotes
    // too and tell a whole name from the start of a longer one.
    return RunCommand("xprop -id " + std::to_string(window) + " _NET_WM_NAME 2>/dev/null").output;
}

// The sample's parts under the password, as a user's protected copy of it.
bool WriteProtectedSample(const fs::path& copy, const CString& password)
{
    const fs::path sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    CDataContainerFile container;
    container.SetPassword(GetPasswordDigest(CString()), true);
    if (!container.ReadFromFile(CString(sample.c_str())) || container.IsDamaged())
        return false;
    CStringList names;
    container.ListFiles(CString(), names, false, false);
    std::vector<std::pair<CString, CDataMemoryXml>> parts;
    for (POSITION at = names.GetHeadPosition(); at != nullptr;) {
        const CString name = names.GetNext(at);
        parts.emplace_back(name, container.ReadXml(name));
        // A part without a root element counts as unread, and the copy is given up rather than
        // written without it.
        if (parts.back().second.GetRootElement().empty())
            return false;
    }
    // Changed only when all the parts are in memory, as they were read under the earlier setting;
    // what is written from here on goes under the new password.
    container.SetPassword(GetPasswordDigest(password), false);
    for (const auto& [name, xml] : parts) {
        if (!container.WriteXml(xml, name))
            return false;
    }
    return container.WriteToFile(CString(copy.c_str()));
}

class X11PasswordDialogTest : public testing::Test {
protected:
    X11PasswordDialogTest()
    {
        fs::create_directories(m_work);
        fs::create_directories(m_home);
    }
    ~X11PasswordDialogTest() override
    {
        // The test for a started program matters: m_program is -1 until then, and kill with -1
        // would signal every process the user may signal.
        if (m_program > 0 && !ExitStatus(m_program, 0))
            kill(m_program, SIGKILL);
        fs::remove_all(m_root);
    }

    // The visible window of the program under the title, 0 for none.
    unsigned long WindowTitled(const std::string& title) const
    {
        for (const unsigned long window : WindowsOf(m_program)) {
            // The whole title has to match, so the main window's longer title, which also begins
            // with the file's name, is not taken for the dialog.
            if (TitleOf(window) == title)
                return window;
        }
        return 0;
    }

    // Types into the dialog once the display's focus is on it, as a user would wait for.
    static void TypeInto(unsigned long dialog, const std::string& text)
    {
        // Keys go to whichever window has the focus. A failed assertion leaves this function
        // alone, and the test body goes on. The text stands in single quotes for the shell, so it
        // must not contain one.
        ASSERT_TRUE(PumpUntil([&] { return FocusedWindow() == dialog; }, kStepPatience)) << "the dialog has the focus";
        RunCommand("xdotool type --delay 10 '" + text + "' && xdotool key Return");
    }

    // The process id keeps runs at the same time apart. Declared before the two folders below,
    // which are built from it.
    const fs::path m_root = fs::temp_directory_path() / ("x11-password-" + std::to_string(getpid()));
    const fs::path m_work = m_root / "work";
    const fs::path m_home = m_root / "home";
    pid_t m_program = -1;
};

TEST_F(X11PasswordDialogTest, AProtectedSampleOpensWithItsPasswordAfterAWrongOneAskedAgainWithTheBalloon)
{
    // Lives to the end of the test, since the focus and the frame checked below depend on a
    // running window manager.
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    if (!Needed("xdotool") || !Needed("xprop"))
        GTEST_SKIP() << "xdotool and xprop drive and read the program (tools/apt-packages.txt)";
    const fs::path file = m_work / "Secret.plorx8";
    ASSERT_TRUE(WriteProtectedSample(file, L"pass1!"));

    m_program = Start({"env", "-C", m_work.string(), "VANTOR_HOME=" + m_home.string(), VANTOR_PROGRAM, file.string()});
    unsigned long dialog = 0;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = WindowTitled("Secret")) != 0; }, kStartPatience))
        << "the password dialog shows under the file's title";
    EXPECT_NE(NetNameOf(dialog).find("\"Secret\""), std::string::npos) << NetNameOf(dialog);
    // xprop prints an equals sign only for a property that is set.
    EXPECT_NE(RunCommand("xprop -id " + std::to_string(dialog) + " _NET_FRAME_EXTENTS").output.find(" = "),
        std::string::npos) << "the window manager manages it";
    const std::vector<unsigned long> shown = WindowsOf(m_program);
    const auto frame = std::find_if(shown.begin(), shown.end(), [&](unsigned long window) { return window != dialog; });
    ASSERT_NE(frame, shown.end()) << "the main window shows under the dialog";
    const unsigned long window = *frame;
    // Noted before the wrong password is typed, so that the balloon shows as a difference from
    // this list.
    const std::vector<unsigned long> unframed = UnframedWindowsOf(m_program);

    TypeInto(dialog, "wrong");
    EXPECT_TRUE(PumpUntil([&] { return UnframedWindowsOf(m_program) != unframed; }, kStepPatience))
        << "a wrong password shows the balloon";
    // The id is looked up again, as the second question may come in a new window.
    ASSERT_TRUE(PumpUntil([&] { return (dialog = WindowTitled("Secret")) != 0; }, kStepPatience))
        << "and the password is asked again";

    TypeInto(dialog, "pass1!");
    EXPECT_TRUE(PumpUntil([&] { return WindowTitled("Secret") == 0; }, kStepPatience)) << "the dialog ends";
    // The opening quote and the bracket tell the main window's title from the dialog's, which is
    // the bare name in quotes.
    EXPECT_TRUE(PumpUntil([&] { return NetNameOf(window).find("\"Secret (") != std::string::npos; }, kStepPatience))
        << "the file opens under its title: " << NetNameOf(window);
}

}  // namespace
