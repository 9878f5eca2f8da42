// The real program on the virtual X server, driven by the mouse and keys: on the sample's view, File's
// Print/Export opens the print/export dialog, whose add tab adds a set beside the first, and Escape
// closes it, keeping its place in the profile; the mode strip's Automatic button shows the solver pane,
// whose Solve All runs the engine, and the window closed during the run ends the program; Ctrl+Z with
// nothing to undo changes nothing, the view's keys step to the next resource, zoom and go full screen,
// and the sample stays as it was.

#include "tests/platform/x11/DisplayChecks.h"
#include "tests/platform/x11/SampleProgramFixture.h"

#include <gtest/gtest.h>


#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace x11::test;

namespace {

namespace fs = std::filesystem;

class X11SampleProgramTest : public SampleProgramFixture {
protected:
    // The colour of the screen at the point of the window.
    static std::uint32_t PixelOf(const ShownWindow& window, int x, int y)
    {
        const auto screen = ScreenByXwd();
        return screen ? screen->At(window.x + x, window.y + y) : 0;
    }

    // The x in the window of the rightmost light pixel of the print dialog's tab row left of x 300.
    static int AddTabX(const ShownWindow& dialog)
    {
        constexpr int kLight = 200;
        const auto screen = ScreenByXwd();
        for (int x = 300; screen && x > 100; --x) {
            for (int y = 50; y <= 60; ++y) {
                const std::uint32_t pixel = screen->At(dialog.x + x, dialog.y + y);
                if (((pixel >> 16) & 0xFF) > kLight && ((pixel >> 8) & 0xFF) > kLight && (pixel & 0xFF) > kLight)
                    return x - 1;
            }
        }
        return 0;
    }
    // The colours of the screen over the window's rectangle, row by row; empty without a screen.
    static std::vector<std::uint32_t> RegionOf(const ShownWindow& window, const RECT& rect)
    {
        std::vector<std::uint32_t> pixels;
        if (const auto screen = ScreenByXwd())
            for (int y = rect.top; y < rect.bottom; ++y)
                for (int x = rect.left; x < rect.right; ++x)
                    pixels.push_back(screen->At(window.x + x, window.y + y));
        return pixels;
    }
};

TEST_F(X11SampleProgramTest, FilesPrintExportOpensTheDialogWhoseAddTabAddsASetAndEscapeClosesIt)
{
    ShownWindow frame;
    ASSERT_TRUE(Shows("Week (Offline) - ", frame)) << "the sample's window shows";
    ShownWindow dialog;
    ASSERT_TRUE(OpensPrintExport(frame, dialog)) << "the dialog opens";

    // The add tab beside "Settings" becomes the second set's tab, the add tab moving on. Its "+" is
    // the last light mark of the tab row before the strip's empty stretch; the tabs' widths follow
    // the fonts.
    // Under load the dialog may show before its tab row is drawn: the add tab is looked for until two
    // looks agree.
    int addTab = 0;
    ASSERT_TRUE(PumpUntil([&] {
        const int found = AddTabX(dialog);
        const bool settled = found > 0 && found == addTab;
        addTab = found;
        return settled;
    }, kStepPatience)) << "the tab row is drawn";
    const std::uint32_t before = PixelOf(dialog, 200, 55);
    ClickAt(dialog, addTab, 55);
    EXPECT_TRUE(PumpUntil([&] { return PixelOf(dialog, 200, 55) != before; }, kStepPatience)) << "a tab is added";
    ClickAt(dialog, 124, 55);

    // Pressed as a keyboard presses it, for the dialog that has the focus: a key sent to one window
    // left the later tests' drags unanswered.
    RunCommand("xdotool key Escape");
    EXPECT_TRUE(PumpUntil([&] { return ShownWindows(m_program).size() == 1; }, kStepPatience)) << "Escape closes it";
    EXPECT_TRUE(PumpUntil([&] {
        std::ifstream profile(m_home / "Merova" / "vantor.xml");
        const std::string text{std::istreambuf_iterator<char>(profile), std::istreambuf_iterator<char>()};
        return text.find("PrintExp") != std::string::npos;
    }, kStepPatience)) << "its place is kept";
}

TEST_F(X11SampleProgramTest, TheAutomaticButtonShowsTheSolverWhoseRunEndsWhenTheWindowIsClosed)
{
    ShownWindow frame;
    ASSERT_TRUE(Shows("Week (Offline) - ", frame)) << "the sample's window shows";
    // From the window's bottom right: the strip's Automatic button, and Solve All and Solve on the
    // solver pane at the foot of the side column, which stands left of the side-pane toolbar.
    const int right = frame.width;
    const int bottom = frame.height;
    const RECT automatic{right - 215, bottom - 44, right - 105, bottom - 30};
    const RECT solve{right - 230, bottom - 138, right - 150, bottom - 120};
    const std::pair<int, int> solveAll{right - 374, bottom - 129};
    // The strip painted and still before the click, so that what changes after it is the switch.
    std::vector<std::uint32_t> unchecked;
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<std::uint32_t> now = RegionOf(frame, automatic);
        PumpUntil([] { return false; }, kMenuPatience);
        return std::exchange(unchecked, std::move(now)) == unchecked && !unchecked.empty();
    }, kStartPatience)) << "the strip is painted";
    const std::vector<std::uint32_t> properties = RegionOf(frame, solve);
    ClickAt(frame, (automatic.left + automatic.right) / 2, (automatic.top + automatic.bottom) / 2);
    ASSERT_TRUE(PumpUntil([&] { return RegionOf(frame, automatic) != unchecked; }, kStepPatience))
        << "the Automatic button is checked";
    ASSERT_TRUE(PumpUntil([&] { return RegionOf(frame, solve) != properties; }, kStepPatience))
        << "the solver pane shows its buttons";

    PumpUntil([] { return false; }, kMenuPatience);
    const std::vector<std::uint32_t> idle = RegionOf(frame, solve);
    ClickAt(frame, solveAll.first, solveAll.second);
    ASSERT_TRUE(PumpUntil([&] { return RegionOf(frame, solve) != idle; }, kStepPatience))
        << "the run hides Solve behind Stop";

    // The window manager's close, which the run's own loop takes as Stop: the run writes back what it
    // has and the window stays; closed again, with no question for a file that is not shared, the
    // program ends.
    RunCommand("wmctrl -i -c " + std::to_string(frame.id));
    EXPECT_TRUE(PumpUntil([&] { return RegionOf(frame, solve) == idle; }, kStartPatience)) << "the run ends";
    EXPECT_EQ(ShownWindows(m_program).size(), 1U);
    RunCommand("wmctrl -i -c " + std::to_string(frame.id));
    const std::optional<int> status = ExitStatus(m_program, kStartPatience);
    ASSERT_TRUE(status.has_value()) << "the program ends";
    EXPECT_EQ(*status, 0);
    m_program = -1;
}

TEST_F(X11SampleProgramTest, TheViewsKeysStepZoomAndGoFullScreenAndTheSampleStaysUnchanged)
{
    ShownWindow frame;
    ASSERT_TRUE(Shows("Week (Offline) - ", frame)) << "the sample's window shows";
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    const std::string sample = bytes(m_work / "Week.plorx8");
    // A stretch of the grid in the middle of the window, and of the toolbars at its top.
    const RECT grid{frame.width / 3, frame.height / 3, frame.width / 3 + 160, frame.height / 3 + 120};
    const RECT bars{frame.width / 2, 30, frame.width / 2 + 200, 90};
    std::vector<std::uint32_t> still;
    ASSERT_TRUE(PumpUntil([&] {
        std::vector<std::uint32_t> now = RegionOf(frame, grid);
        PumpUntil([] { return false; }, kMenuPatience);
        return std::exchange(still, std::move(now)) == still && !still.empty();
    }, kStartPatience)) << "the grid is painted";
    ClickAt(frame, (grid.left + grid.right) / 2, (grid.top + grid.bottom) / 2);
    PumpUntil([] { return false; }, kMenuPatience);
    const std::vector<std::uint32_t> clicked = RegionOf(frame, grid);
    RunCommand("xdotool key ctrl+z");
    PumpUntil([] { return false; }, kMenuPatience);
    EXPECT_TRUE(RegionOf(frame, grid) == clicked) << "Ctrl+Z with nothing to undo changes nothing";

    for (const char* key : {"alt+Down", "alt+KP_Add"}) {
        SCOPED_TRACE(key);
        const std::vector<std::uint32_t> before = RegionOf(frame, grid);
        RunCommand(std::string("xdotool key ") + key);
        EXPECT_TRUE(PumpUntil([&] { return RegionOf(frame, grid) != before; }, kStepPatience)) << "the grid changes";
        PumpUntil([] { return false; }, kMenuPatience);
    }
    const std::vector<std::uint32_t> toolbars = RegionOf(frame, bars);
    RunCommand("xdotool key alt+z");
    EXPECT_TRUE(PumpUntil([&] { return RegionOf(frame, bars) != toolbars; }, kStepPatience))
        << "full screen hides the toolbars";

    RunCommand("wmctrl -i -c " + std::to_string(frame.id));
    const std::optional<int> status = ExitStatus(m_program, kStartPatience);
    ASSERT_TRUE(status.has_value()) << "the program ends";
    EXPECT_EQ(*status, 0);
    m_program = -1;
    EXPECT_TRUE(bytes(m_work / "Week.plorx8") == sample) << "an offline file is never saved";
}

}  // namespace
