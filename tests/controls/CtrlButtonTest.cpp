/*
 * Drives a real button window with scripted mouse input and checks what it tells its parent, when
 * it holds the mouse capture, and which levels its painter ends up with. A test makes the button,
 * queues moves and clicks, and pumps until idle so that they take effect. It then reads the
 * messages that the parent recorded in told, or the painter's fields. Fades run on test-driven
 * ticks, so a test can list the levels of a fade one by one or stop halfway. Because told keeps
 * growing, tests that count messages over several rounds clear it between them.
 */
#include "controls/CtrlButton.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "tests/controls/TestButtonParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

using test::ToldMessage;

class CtrlButtonTest : public test::ButtonTest {
protected:
    // GetCapture reports only a window of the calling thread, so this must be asked on the thread
    // that runs the button.
    bool HoldsCapture() const { return ::GetCapture() == m_button.m_hWnd; }
    // Counts the commands since told was last cleared, not since the last click.
    size_t Commands() const { return m_parent.Told(WM_COMMAND).size(); }
};

TEST_F(CtrlButtonTest, APressAndReleaseInsideSendOneCommandToTheCommandWindowOrElseTheParent)
{
    test::ButtonParent other;
    other.CreateEx(0, nullptr, L"Other", WS_POPUP, 500, 400, 50, 50, nullptr, nullptr);
    MakeButton();
    for (test::ButtonParent* const receiver : {&m_parent, &other}) {
        // The first round leaves commandWindow null, so the command must fall back on the parent;
        // the second names another window. Clearing only the parent's record is enough, as the
        // other window is the receiver in one round only.
        m_button.commandWindow = receiver == &m_parent ? nullptr : receiver;
        m_parent.told.clear();
        MoveTo(kInside);
        Click(kInside);
        PumpUntilIdle();
        const auto commands = receiver->Told(WM_COMMAND);
        // An ASSERT, because the next lines index the first element.
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKEWPARAM(kButtonId, 0)));
        EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(m_button.m_hWnd));
        if (receiver == &other) {
            EXPECT_EQ(Commands(), 0u) << "the parent gets none when a command window is set";
        }
    }
    other.DestroyWindow();
}

TEST_F(CtrlButtonTest, APressDraggedOutAndReleasedOutsideOrDraggedBackInAndReleasedSendsNoCommand)
{
    MakeButton();
    // A press near the last one and soon after it would count as a double click, so the second
    // case starts at a point of its own, as does the closing click at (40, 30).
    const struct {
        const char* path;
        bool backIn;
        POINT at;
    } cases[] = {{"released outside", false, kInside}, {"dragged back in", true, POINT{140, 60}}};  // no double click
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        m_parent.told.clear();
        MoveTo(c.at);
        Press(c.at);
        // Pumped at each stage so that the press is handled before the capture is asked for, and
        // the move out before the way back in.
        PumpUntilIdle();
        EXPECT_TRUE(HoldsCapture());
        MoveTo(kOutside);
        PumpUntilIdle();
        if (c.backIn)
            MoveTo(c.at);
        Release(c.backIn ? c.at : kOutside);
        PumpUntilIdle();
        // Leaving the button cancels the press for good: coming back in before the release does
        // not revive it.
        EXPECT_EQ(Commands(), 0u);
        MoveTo(kOutside);
        PumpUntilIdle();
    }
    const POINT again{40, 30};
    MoveTo(again);
    Click(again);
    PumpUntilIdle();
    EXPECT_EQ(Commands(), 1u) << "a cancelled press leaves the next click whole";
}

TEST_F(CtrlButtonTest, WithCommandOnPressTheCommandGoesAsTheButtonGoesDown)
{
    MakeButton();
    m_button.commandOnPress = true;
    MoveTo(kInside);
    Press(kInside);
    PumpUntilIdle();
    // Counted before the release is sent. The record is not cleared afterwards, so the same total
    // of 1 below shows that the release added nothing.
    EXPECT_EQ(Commands(), 1u);
    Release(kInside);
    PumpUntilIdle();
    EXPECT_EQ(Commands(), 1u) << "nothing more on release";
}

TEST_F(CtrlButtonTest, EnteringLightsTheHoverAtOnceAndLeavingFadesItOutWithTheCapture)
{
    MakeButton();
    MoveTo(kInside);
    PumpUntilIdle();
    // Full level is 10, reached on entering without a tick of a fade.
    EXPECT_EQ(m_button.painter.m_hoverLevel, 10);
    EXPECT_TRUE(HoldsCapture()) << "held to see the pointer leave";
    MoveTo(kOutside);
    PumpUntilIdle();
    EXPECT_FALSE(HoldsCapture());
    // The fade falls by 3 a tick from 10 and stops at 0: 7, 4, 1, and then 0 rather than -2.
    EXPECT_EQ(HoverLevelsFaded(), (std::vector<int>{7, 4, 1, 0}));

    MoveTo(kInside);
    PumpUntilIdle();
    MoveTo(kOutside);
    PumpUntilIdle();
    // A single tick, so the fade is still under way when the pointer comes back.
    m_fades.Tick();
    MoveTo(kInside);
    PumpUntilIdle();
    EXPECT_EQ(m_button.painter.m_hoverLevel, 10) << "entering again during the fade ends it at full";
    EXPECT_EQ(HoverLevelsFaded(), std::vector<int>{}) << "and the fade is gone";

    m_button.noHoverEffects = true;
    MoveTo(kOutside);
    PumpUntilIdle();
    // The result is dropped on purpose. The button was still lit when the effects were switched
    // off, so whatever fade the leaving started is run out before the next entry is judged.
    HoverLevelsFaded();
    MoveTo(kInside);
    PumpUntilIdle();
    EXPECT_EQ(m_button.painter.m_hoverLevel, 0) << "no hover effects";
    MoveTo(kOutside);
    PumpUntilIdle();
    EXPECT_EQ(HoverLevelsFaded(), std::vector<int>{}) << "nothing to fade";
}

TEST_F(CtrlButtonTest, ACheckedButtonShowsNoHoverOnlyWhenAskedTo)
{
    MakeButton();
    MoveTo(kInside);
    PumpUntilIdle();
    // The pointer stays inside throughout, so only the check state and the flag can change the
    // level. Nothing is pumped between SetCheck and the reading: the level must be right when the
    // call returns.
    for (const bool noHoverWhileChecked : {false, true}) {
        m_button.noHoverWhileChecked = noHoverWhileChecked;
        m_button.SetCheck(1, true, false);
        EXPECT_EQ(m_button.painter.m_hoverLevel, noHoverWhileChecked ? 0 : 10);
        m_button.SetCheck(0, true, false);
        EXPECT_EQ(m_button.painter.m_hoverLevel, 10) << "unchecked it shows";
    }
}

TEST_F(CtrlButtonTest, EveryMovePressAndReleaseReachesTheParentWithItsRecord)
{
    MakeButton();
    MoveTo(kInside);
    Press(kInside);
    Release(kInside);
    PumpUntilIdle();
    std::vector<UINT> relayed;
    for (const ToldMessage& told : m_parent.Told(WM_APP_BUTTON_STATE_CHANGED)) {
        relayed.push_back(told.record.message);
        EXPECT_EQ(told.lParam, 0);
        EXPECT_EQ(told.record.hwnd, m_button.m_hWnd);
        EXPECT_EQ(told.record.lParam, MAKELPARAM(kClientInside.x, kClientInside.y));
        // The same spot in two systems: lParam carries client coordinates, pt the screen position.
        EXPECT_EQ(told.record.pt, kInside);
        if (told.record.message == WM_LBUTTONDOWN) {
            EXPECT_TRUE(told.record.wParam & MK_LBUTTON);
        }
    }
    // The press moves the button to where the cursor is, and the click updates its hover.
    EXPECT_EQ(relayed, (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    // Told picks out one kind of message, so the order between kinds has to be read from the whole
    // record.
    const auto& told = m_parent.told;
    const auto command = std::ranges::find(told, static_cast<UINT>(WM_COMMAND), &ToldMessage::message);
    ASSERT_NE(command, told.end());
    EXPECT_EQ(std::next(command)->record.message, static_cast<UINT>(WM_MOUSEMOVE)) << "the hover after the command";
    EXPECT_EQ(told.back().record.message, static_cast<UINT>(WM_LBUTTONUP)) << "the release told last";
}

TEST_F(CtrlButtonTest, ARightPressIsToldWithTheButtonAndItsClientPoint)
{
    MakeButton();
    MoveTo(kInside);
    Click(kInside, MouseButton::Right);
    PumpUntilIdle();
    const auto told = m_parent.Told(WM_APP_BUTTON_RBUTTONDOWN);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].wParam, reinterpret_cast<WPARAM>(m_button.m_hWnd));
    EXPECT_EQ(told[0].lParam, MAKELPARAM(kClientInside.x, kClientInside.y));
    // A right click is reported by its own message and never counts as a command.
    EXPECT_EQ(Commands(), 0u);
}

TEST_F(CtrlButtonTest, ADoubleClickSendsASecondCommandUnlessHoverEffectsAreOff)
{
    MakeButton();
    for (const bool noEffects : {false, true}) {
        m_button.noHoverEffects = noEffects;
        m_parent.told.clear();
        MoveTo(kInside);
        DoubleClick(kInside);
        PumpUntilIdle();
        // With effects on, both clicks of the pair send a command, giving 2; with them off only
        // the first does, giving 1.
        EXPECT_EQ(Commands(), noEffects ? 1u : 2u) << "no hover effects: " << noEffects;
        MoveTo(kOutside);
        PumpUntilIdle();
    }
}

TEST_F(CtrlButtonTest, SetCheckTellsTheParentTheCheckedFlagAndReturnsItsReply)
{
    MakeButton();
    // Neither 0 nor 1, so the parent's reply cannot be mistaken for the check state.
    m_parent.notifyReply = 42;
    const struct {
        int check;
        WPARAM told;
        bool selected;  // with selectPainter
    } cases[] = {{1, 1, true}, {2, 1, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.check);
        m_parent.told.clear();
        EXPECT_EQ(m_button.SetCheck(c.check, true, true), 42);
        EXPECT_EQ(m_button.GetCheck(), c.told != 0 ? 1 : 0);
        const auto told = m_parent.Told(WM_APP_BUTTON_NOTIFY);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].wParam, c.told);
        EXPECT_EQ(told[0].lParam, 0);
        EXPECT_EQ(m_button.painter.m_selected, c.selected);
        EXPECT_EQ(m_button.painter.m_checked, c.told != 0) << "painted checked at once";
    }
    // The loop ended with the painter unselected, so a call that ignored its last argument would
    // show up here.
    m_button.SetCheck(1, false, false);
    EXPECT_FALSE(m_button.painter.m_selected) << "the painter only selected when asked";
}

TEST_F(CtrlButtonTest, FlashFadesTheBadgeOutOnceAndEachCountTurnsThePulseAgain)
{
    MakeButton();
    const std::vector<int> out{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The extra 10 is the tick that would pass full: the level is held there and the direction
    // turns.
    const std::vector<int> in{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};  // in past full, turned at full
    m_button.Flash(0);
    EXPECT_EQ(Faded(&CGrfxButton::m_badgeLevel), out);

    m_button.Flash(2);
    // A count of 2 gives out, in and out again, 10 + 11 + 10 = 31 levels, where a count of 0 gives
    // the 10 of a single fade out.
    std::vector<int> pulse = out;
    pulse.insert(pulse.end(), in.begin(), in.end());
    pulse.insert(pulse.end(), out.begin(), out.end());
    EXPECT_EQ(Faded(&CGrfxButton::m_badgeLevel), pulse);
}

TEST_F(CtrlButtonTest, AButtonHiddenOrDisabledInItsOwnCommandHandlerLosesItsHighlight)
{
    MakeButton();
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        // The handler captures the loop variable by reference, so it is taken off again before the
        // round ends.
        m_parent.onCommand = [&] {
            if (hide)
                m_button.ShowWindow(SW_HIDE);
            else
                m_button.EnableWindow(FALSE);
        };
        MoveTo(kInside);
        Click(kInside);
        PumpUntilIdle();
        EXPECT_EQ(Commands(), 1u);
        EXPECT_FALSE(HoldsCapture());
        m_parent.onCommand = nullptr;
        HoverLevelsFaded();
        if (hide)
            m_button.ShowWindow(SW_SHOW);
        // A hidden window does not paint, so the button is shown first; UpdateWindow then paints
        // what is pending, and the level is read after that.
        m_button.UpdateWindow();
        EXPECT_EQ(m_button.painter.m_hoverLevel, 0);
        // The pointer leaves before the button is enabled again, so that it does not light up
        // under it and spoil the next round.
        MoveTo(kOutside);
        m_button.EnableWindow(TRUE);
        PumpUntilIdle();
        HoverLevelsFaded();
        m_parent.told.clear();
    }
}

}  // namespace
