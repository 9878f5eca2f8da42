// The program's Open on the virtual X server: a click on a cloud folder's place of the file dialog
// shows that folder, where a name typed opens its file, and the next Open starts there.

#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using namespace x11::test;

namespace {

namespace fs = std::filesystem;

// The waits nest: each press of the shortcut gets kPlacesKeyPatience inside the whole step's
// kPlacesStepPatience, and a dialog must hold still for kPlacesSettlePatience within that. Keep
// them in falling order: at 15000 and 2000 a step has room for about seven presses.
constexpr DWORD kPlacesStartPatience = 30000;
constexpr DWORD kPlacesStepPatience = 15000;
constexpr DWORD kPlacesKeyPatience = 2000;
constexpr DWORD kPlacesSettlePatience = 500;
// The places bar's folder pictures.
constexpr std::uint32_t kPlacesFolderColour = 0xDCB450;

std::string PlacesTitleOf(unsigned long window)
{
    // A window that has gone leaves the output empty, so the title is then an empty string and not
    // an error.
    std::string title = RunCommand("xdotool getwindowname " + std::to_string(window) + " 2>/dev/null").output;
    if (!title.empty() && title.back() == '\n')
        title.pop_back();
    return title;
}

std::vector<unsigned long> PlacesWindowsOf(pid_t program)
{
    // The ids come one to a line in decimal. The loop ends at the first word that is no number, so
    // a search without a match gives an empty list.
    std::istringstream shown(RunCommand("xdotool search --onlyvisible --pid " + std::to_string(program) + " 2>/dev/null").output);
    std::vector<unsigned long> windows;
    for (unsigned long id = 0; shown >> id;)
        windows.push_back(id);
    return windows;
}

RECT PlacesGeometryOf(unsigned long window)
{
    // The shell form prints lines such as "WIDTH=640"; the value is what follows the name, here
    // 640 after six characters. A line that does not come leaves its zero, so a vanished window
    // gives an empty rectangle.
    std::istringstream lines(RunCommand("xdotool getwindowgeometry --shell " + std::to_string(window)).output);
    RECT rect{};
    int width = 0, height = 0;
    for (std::string line; std::getline(lines, line);) {
        const auto value = [&](const char* name) { return std::atoi(line.c_str() + std::string(name).size()); };
        if (line.rfind("X=", 0) == 0)
            rect.left = value("X=");
        else if (line.rfind("Y=", 0) == 0)
            rect.top = value("Y=");
        else if (line.rfind("WIDTH=", 0) == 0)
            width = value("WIDTH=");
        else if (line.rfind("HEIGHT=", 0) == 0)
            height = value("HEIGHT=");
    }
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    return rect;
}

// The centres of the folder pictures shown inside the area, from the top.
std::vector<POINT> FolderPicturesIn(const RECT& area)
{
    std::vector<POINT> centres;
    const auto screen = ScreenByXwd();
    if (!screen)
        return centres;
    // A picture is a run of neighbouring rows that hold the colour, and first is -1 while no run
    // is open. Only the leftmost match of a row counts, so two pictures side by side would be
    // taken for one.
    int first = -1, left = 0;
    for (int y = std::max(0, static_cast<int>(area.top)); y <= std::min(screen->Height() - 1, static_cast<int>(area.bottom)); ++y) {
        int found = -1;
        for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(screen->Width(), static_cast<int>(area.right)) && found < 0; ++x)
            if ((screen->At(x, y) & 0xFFFFFF) == kPlacesFolderColour)
                found = x;
        if (found >= 0 && first < 0) {
            first = y;
            left = found;
        } else if (found < 0 && first >= 0) {
            // This row is the first without the colour. With the colour in rows 100 to 115 the run
            // closes at y = 116, and the centre is (100 + 116) / 2 = 108. A run still open when
            // the scan ends is not added.
            centres.push_back(POINT{left + 8, (first + y) / 2});
            first = -1;
        }
    }
    return centres;
}

class X11FileDialogPlacesTest : public testing::Test {
protected:
    X11FileDialogPlacesTest()
    {
        fs::create_directories(m_home);
        fs::create_directories(m_cloud);
        fs::copy_file(m_sample, m_cloud / "Copy Week.plorx8");
        fs::copy_file(m_sample, m_cloud / "Other Week.plorx8");
    }
    ~X11FileDialogPlacesTest() override
    {
        // The guard matters because kill takes -1, the value before the start, as every process it
        // may signal. The program is ended before its folders are removed.
        if (m_program > 0) {
            kill(m_program, SIGKILL);
            ExitStatus(m_program, kPlacesStepPatience);
        }
        fs::remove_all(m_root);
    }

    // Activating goes through the window manager, so one has to be running. --sync holds the keys
    // back until the window is active, and --clearmodifiers keeps a held modifier from changing
    // them.
    void Press(unsigned long window, const std::string& keys) const
    {
        RunCommand("xdotool windowactivate --sync " + std::to_string(window) + " key --clearmodifiers " + keys);
    }
    // A window of the program beside the main one that stays (not a file's loading window).
    unsigned long OtherWindow() const
    {
        // Zero means that there is no such window; with several, the last one listed wins.
        unsigned long other = 0;
        for (const unsigned long found : PlacesWindowsOf(m_program))
            if (found != m_window && PlacesTitleOf(found) != "Loading file. Please wait...")
                other = found;
        return other;
    }
    unsigned long OpenFileDialog() const
    {
        unsigned long dialog = 0;
        // A window counts as the dialog only once OtherWindow has named the same one throughout
        // the settling time, so one that only flashes up is passed over.
        const auto shown = [&] {
            dialog = OtherWindow();
            return dialog != 0 && !PumpUntil([&] { return OtherWindow() != dialog; }, kPlacesSettlePatience);
        };
        // The shortcut is pressed again whenever no settled dialog followed, as a single press
        // could go unheard.
        PumpUntil([&] {
            Press(m_window, "ctrl+o");
            return PumpUntil(shown, kPlacesKeyPatience);
        }, kPlacesStepPatience);
        return dialog;
    }
    // The name stands in single quotes for the shell, so spaces are fine but the name must not
    // hold a single quote itself.
    void TypeAndOpen(unsigned long dialog, const std::string& name) const
    {
        RunCommand("xdotool windowactivate --sync " + std::to_string(dialog) + " type --delay 10 '" + name + "'");
        Press(dialog, "Return");
    }
    bool TitleStarts(const std::string& prefix) const
    {
        return PumpUntil([&] { return PlacesTitleOf(m_window).rfind(prefix, 0) == 0; }, kPlacesStepPatience);
    }

    // The process id keeps test runs at the same time apart. The folders below are built from
    // m_root, which therefore has to be declared before them.
    const fs::path m_root = fs::temp_directory_path() / ("x11-places-" + std::to_string(getpid()));
    const fs::path m_home = m_root / "home";
    const fs::path m_cloud = m_root / "Shared";
    const fs::path m_sample = fs::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
    pid_t m_program = -1;
    unsigned long m_window = 0;
};

TEST_F(X11FileDialogPlacesTest, ACloudPlaceClickedShowsItsFolderWhereTheNameTypedOpensAndTheNextOpenStartsThere)
{
    // The manager has to live as long as the test, since every key press activates a window
    // through it.
    const WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox is not installed (Debian package openbox, tools/apt-packages.txt)";
    if (!Needed("xdotool") || !Needed("xwd"))
        GTEST_SKIP() << "xdotool and xwd drive and read the program (tools/apt-packages.txt)";
    // env replaces itself with the program, so the id from Start is also the one the window search
    // needs. The two variables are unset so that the machine's own values cannot add to the places
    // counted below.
    m_program = Start({"env", "-u", "OneDriveCommercial", "-u", "UserProfile", "VANTOR_HOME=" + m_home.string(),
        "OneDriveConsumer=" + m_cloud.string(), VANTOR_PROGRAM, m_sample.string()});
    // The sample's window must also be the only one left, so that a window from the start is not
    // taken for the dialog later.
    ASSERT_TRUE(PumpUntil([&] {
        for (const unsigned long candidate : PlacesWindowsOf(m_program))
            if (PlacesTitleOf(candidate).rfind("High School Week (Offline) - ", 0) == 0)
                m_window = candidate;
        return m_window != 0 && PlacesWindowsOf(m_program).size() == 1;
    }, kPlacesStartPatience)) << "the program shows the sample's window";

    const unsigned long dialog = OpenFileDialog();
    ASSERT_NE(dialog, 0u) << "the file dialog comes up";
    EXPECT_EQ(PlacesTitleOf(dialog), "Open");
    std::vector<POINT> places;
    // The program folder, the cloud folder, the home and the desktop.
    ASSERT_TRUE(PumpUntil([&] {
        // The geometry and the pictures are read anew on each try, as the dialog may still be
        // moving or painting.
        places = FolderPicturesIn(PlacesGeometryOf(dialog));
        return places.size() == 4;
    }, kPlacesStepPatience)) << places.size() << " folder pictures";
    RunCommand("xdotool mousemove --sync " + std::to_string(places[1].x) + " " + std::to_string(places[1].y) + " click 1");
    // Both copies exist only in the cloud folder, and the name is typed without a path, so it
    // opens only if the click has led there.
    TypeAndOpen(dialog, "Copy Week.plorx8");
    EXPECT_TRUE(TitleStarts("Copy Week (Offline) - ")) << PlacesTitleOf(m_window);

    const unsigned long next = OpenFileDialog();
    ASSERT_NE(next, 0u) << "the file dialog comes up again";
    // No place is clicked this time: the bare name opens only if the dialog started in the cloud
    // folder.
    TypeAndOpen(next, "Other Week.plorx8");
    EXPECT_TRUE(TitleStarts("Other Week (Offline) - ")) << "it started in the cloud folder: " << PlacesTitleOf(m_window);
}

}  // namespace
