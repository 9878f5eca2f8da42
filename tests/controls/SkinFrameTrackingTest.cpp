/*
 * Moves a scripted mouse over the caption buttons of a skinned dialog and checks three things: the
 * button's state, who holds the capture, and the messages the dialog noted. Input is given in
 * screen coordinates and takes effect in PumpUntilIdle, so states are read only after pumping. The
 * dialog notes system commands and goes no further with them, so a click on close or minimise
 * leaves it in place for the next step.
 */
#include "controls/SkinFrame.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The dialog with the caption menu, minimise, maximise and close buttons, driven by the mouse.
class SkinTrackingTest : public test::SkinnedWindowsTest {
protected:
    void SetUp() override
    {
        MakeWindows(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE);
        // The logo is left out here; the test that clicks it turns it on itself.
        for (const int button : {SKIN_CAPTION_MENU, SKIN_MINIMIZE, SKIN_MAXIMIZE, SKIN_CLOSE})
            m_dialog.skin.ButtonState(button) = SKIN_NORMAL;
        // This point lies at (200, 150) inside the dialog, clear of the caption, so a later move
        // onto a button is a real entry.
        MoveTo(POINT{300, 250});
        PumpUntilIdle();
    }

    RECT ScreenRect(int button)
    {
        RECT rect = GetSkinButtonRect(&m_dialog, m_dialog.skin, button);
        // The skin measures from the window's corner and MakeWindows puts the dialog at (100,
        // 100): a left edge of 370 becomes 470 on the screen. A dialog placed elsewhere needs
        // another offset here.
        OffsetRect(&rect, 100, 100);
        return rect;
    }
    POINT Centre(int button)
    {
        const RECT rect = ScreenRect(button);
        return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    int State(int button) { return m_dialog.skin.ButtonState(button); }
    bool HoldsCapture() { return ::GetCapture() == m_dialog.m_hWnd; }
};

TEST_F(SkinTrackingTest, ThePointerOverAButtonMakesItHotAndTheCaptureIsHeldExactlyThatLong)
{
    MoveTo(Centre(SKIN_MINIMIZE));
    PumpUntilIdle();
    EXPECT_EQ(State(SKIN_MINIMIZE), SKIN_HOT);
    EXPECT_TRUE(HoldsCapture());
    MoveTo(Centre(SKIN_CLOSE));
    PumpUntilIdle();
    EXPECT_EQ(State(SKIN_MINIMIZE), SKIN_NORMAL);
    EXPECT_EQ(State(SKIN_CLOSE), SKIN_HOT);
    // Going straight from one button to the other does not give up the capture; only leaving both
    // does.
    EXPECT_TRUE(HoldsCapture());
    MoveTo(POINT{300, 250});
    PumpUntilIdle();
    EXPECT_EQ(State(SKIN_CLOSE), SKIN_NORMAL);
    EXPECT_FALSE(HoldsCapture());
}

TEST_F(SkinTrackingTest, PressingMovingOffAndReleasingDoesNothingAndLeavesTheButtonNormal)
{
    MoveTo(Centre(SKIN_CLOSE));
    Press(Centre(SKIN_CLOSE));
    PumpUntilIdle();
    EXPECT_EQ(State(SKIN_CLOSE), SKIN_PRESSED);
    EXPECT_TRUE(HoldsCapture());
    MoveTo(POINT{300, 250});
    // The press began on the close button but ends off it, so no command may be noted.
    Release(POINT{300, 250});
    PumpUntilIdle();
    EXPECT_EQ(State(SKIN_CLOSE), SKIN_NORMAL);
    EXPECT_FALSE(HoldsCapture());
    EXPECT_TRUE(m_dialog.noted.empty());
}

TEST_F(SkinTrackingTest, ClicksPostCloseSendMinimiseMaximiseOrRestoreWithoutTheCaptureAndTheCaptionMenusRectangle)
{
    const struct {
        int button;
        UINT message;
        WPARAM wParam;
        int after;  // the close button is not tracked again after its click
    } cases[] = {
        {SKIN_CLOSE, WM_SYSCOMMAND, SC_CLOSE, SKIN_NORMAL},
        {SKIN_MINIMIZE, WM_SYSCOMMAND, SC_MINIMIZE, SKIN_HOT},
        {SKIN_MAXIMIZE, WM_SYSCOMMAND, SC_MAXIMIZE, SKIN_HOT},
    };
    for (const auto& c : cases) {
        m_dialog.noted.clear();
        MoveTo(Centre(c.button));
        Click(Centre(c.button));
        PumpUntilIdle();
        // An assertion that stops the test, because the next lines read the first noted message.
        ASSERT_EQ(m_dialog.noted.size(), 1u) << "button " << c.button;
        EXPECT_EQ(m_dialog.noted[0].message, c.message);
        EXPECT_EQ(m_dialog.noted[0].wParam, c.wParam);
        // The flag was taken as the message arrived, so it shows that the capture was already
        // released by then, which a check made here could not tell.
        EXPECT_FALSE(m_dialog.noted[0].heldCapture) << "button " << c.button;
        EXPECT_EQ(State(c.button), c.after) << "button " << c.button;
        MoveTo(POINT{300, 250});
        PumpUntilIdle();
    }

    // Only the style bit changes; the dialog keeps its place and size, so the offset in ScreenRect
    // still holds.
    m_dialog.ModifyStyle(0, WS_MAXIMIZE);
    m_dialog.noted.clear();
    MoveTo(Centre(SKIN_MAXIMIZE));
    Click(Centre(SKIN_MAXIMIZE));
    PumpUntilIdle();
    ASSERT_EQ(m_dialog.noted.size(), 1u);
    EXPECT_EQ(m_dialog.noted[0].wParam, static_cast<WPARAM>(SC_RESTORE)) << "restore while maximised";
    m_dialog.ModifyStyle(WS_MAXIMIZE, 0);
    MoveTo(POINT{300, 250});
    PumpUntilIdle();

    m_dialog.noted.clear();
    const RECT menu = ScreenRect(SKIN_CAPTION_MENU);
    MoveTo(Centre(SKIN_CAPTION_MENU));
    Click(Centre(SKIN_CAPTION_MENU));
    PumpUntilIdle();
    ASSERT_EQ(m_dialog.noted.size(), 1u);
    EXPECT_EQ(m_dialog.noted[0].message, WM_APP_CAPTION_MENU);
    // The corners travel as 16-bit halves, x low and y high: left 104 and top 103 give 0x00670068.
    EXPECT_EQ(m_dialog.noted[0].wParam, static_cast<WPARAM>(MAKELONG(menu.left, menu.top)));
    EXPECT_EQ(m_dialog.noted[0].lParam, static_cast<LPARAM>(MAKELONG(menu.right, menu.bottom)));
}

TEST_F(SkinTrackingTest, AClickOnTheLogoOpensTheMakersAddressInTheBrowser)
{
    const RecordingPrograms programs;
    // Both variables point into the scratch folder, so the lookup finds the desktop entry written
    // below and not those installed on the machine.
    const ScopedEnvironment data{{"XDG_DATA_HOME", (programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (programs.Scratch() / "none").c_str()}};
    programs.AddRecorder("browser");
    programs.AddPrinter("xdg-mime", "query default text/html", "browser.desktop\n");
    std::filesystem::create_directories(programs.Scratch() / "data" / "applications");
    // The temporary stream closes at the end of this statement, so the entry is complete on disk
    // before the click.
    std::ofstream(programs.Scratch() / "data" / "applications" / "browser.desktop")
        << "[Desktop Entry]\nExec=browser %u\n";

    m_dialog.skin.ButtonState(SKIN_LOGO) = SKIN_NORMAL;
    MoveTo(Centre(SKIN_LOGO));
    Click(Centre(SKIN_LOGO));
    PumpUntilIdle();
    // The browser is a process of its own, so an idle message queue does not show that it has run;
    // the recorder is waited for.
    EXPECT_EQ(programs.WaitForRuns(1),
        (std::vector<RecordingPrograms::ProgramRun>{{"browser", std::string(CStringA(GetSkinLogoAddress()))}}));
    EXPECT_TRUE(m_dialog.noted.empty());
}

}  // namespace
