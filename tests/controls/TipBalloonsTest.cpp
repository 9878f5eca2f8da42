/*
 * Takes balloons from showing to closing: by time and fade, by a button, by a change of the owner,
 * or by HideTip. ShowBalloon asks for a tip owned by m_owner and passes 10 ms of the hand-moved
 * clock, after which Current() gives its window. From there the tests move the clock with Pass and
 * the pointer with MoveTo, then read the window, its opacity and the commands logged by
 * BalloonOwner. Timers and posted messages take effect as Pass pumps, so a check on them has to
 * follow a Pass.
 */
#include "controls/TipBalloons.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/CtrlTip.h"
#include "controls/SkinFrame.h"
#include "platform/profile/RegistryProfile.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestTips.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A popup owner that notes the balloons' commands it gets.
class BalloonOwner : public CWnd {
public:
    // The button's id comes as wParam and the balloon's value as lParam: button 6083 on a balloon
    // of value 42 is noted as {6083, 42}.
    std::vector<std::pair<WPARAM, LPARAM>> commands;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_TIP_COMMAND) {
            commands.emplace_back(wParam, lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TipBalloonsTest : public test::TipTest {
protected:
    static constexpr POINT kInOwner{1250, 350};  // the owner is at (1200, 300)

    void SetUp() override
    {
        TipTest::SetUp();
        m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 1200, 300, 200, 100, nullptr, nullptr);
    }
    void TearDown() override
    {
        // A test may have destroyed the owner already. Otherwise it goes before the base class
        // closes the tip and frees the image lists and fonts.
        if (m_owner.m_hWnd)
            m_owner.DestroyWindow();
        TipTest::TearDown();
    }
    // A balloon of the owner pointing at a rectangle inside it, shown after its delay.
    HWND ShowBalloon(int autoHide, const TipButton& button = {}, int value = 0)
    {
        const RECT anchor{1220, 320, 1260, 340};
        ShowTipEx(L"Balloon", &anchor, autoHide, CCtrlTip::kAbove, 0, m_owner.m_hWnd, 0, button, 0, {}, value);
        Pass(10);
        return Current();
    }
    // The opacity at each period until the balloon's window is gone.
    std::vector<int> OpacitiesUntilClosed(HWND balloon, DWORD period)
    {
        std::vector<int> seen;
        // A fade takes twenty steps, so the limit of 40 samples just ends the loop for a balloon
        // that stays.
        while (::IsWindow(balloon) && seen.size() < 40) {
            // The step equals the period, so one sample matches one fade step. That step may
            // destroy the window, which is why it is asked for again before its opacity is noted.
            Pass(period, period);
            if (::IsWindow(balloon))
                seen.push_back(Opacity(balloon));
        }
        return seen;
    }
    static RECT WindowRect(HWND window)
    {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return rect;
    }

    BalloonOwner m_owner;
};

TEST_F(TipBalloonsTest, ABalloonStaysItsTimeThenFadesInStepsOfFiveEveryTenMsOrFiftyWithButtons)
{
    for (const bool withButton : {false, true}) {
        SCOPED_TRACE(withButton ? "with a button" : "without buttons");
        const HWND balloon = ShowBalloon(300, withButton ? TipButton{L"Do", {}, 6083} : TipButton{});
        ASSERT_TRUE(Shown(balloon));
        EXPECT_EQ(Opacity(balloon), 255);
        // The balloon has been up for 290 of its 300 ms here. The next 10 use up the rest, and the
        // first fade step comes one period later, as the first sample.
        Pass(290);
        EXPECT_EQ(Opacity(balloon), 255) << "no fade before its time";
        Pass(10);
        const std::vector<int> opacities = OpacitiesUntilClosed(balloon, withButton ? 50 : 10);
        // After step n the opacity is 255 * (100 - 5n) / 100, cut to a whole number: 242 after one
        // step, 229 after two, 127 after ten, 12 after nineteen. The twentieth would reach 0 and
        // closes the window instead, so it leaves no sample.
        ASSERT_EQ(opacities.size(), 19u) << "the twentieth step closes it";
        EXPECT_EQ(opacities[0], 242);
        EXPECT_EQ(opacities[1], 229);
        EXPECT_EQ(opacities[9], 127);
        EXPECT_EQ(opacities[18], 12);
        EXPECT_EQ(Current(), nullptr) << "a closed balloon is no longer current";
    }
}

TEST_F(TipBalloonsTest, ThePointerOverTheBalloonHoldsItsFade)
{
    const HWND balloon = ShowBalloon(100);
    Pass(130);
    EXPECT_LT(Opacity(balloon), 255);
    const RECT shape = WindowRect(balloon);
    MoveTo(POINT{(shape.left + shape.right) / 2, shape.top + 12});
    // Left alone, the fade would end within 200 ms. A window still there after 500, and back at
    // 255, shows that the pointer both stops the fade and undoes it.
    Pass(500);
    ASSERT_TRUE(Shown(balloon));
    EXPECT_EQ(Opacity(balloon), 255);
    MoveTo(kParked);
    Pass(200);
    EXPECT_FALSE(::IsWindow(balloon)) << "it fades on once the pointer has gone";
}

TEST_F(TipBalloonsTest, ABalloonFollowsItsOwnerAndClosesWhenTheOwnerIsHiddenDisabledOrDestroyed)
{
    MoveTo(kInOwner);
    const HWND balloon = ShowBalloon(-1);
    ASSERT_TRUE(Shown(balloon));
    const RECT before = WindowRect(balloon);
    m_owner.SetWindowPos(nullptr, 1240, 330, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The owner went from (1200, 300) to (1240, 330). The pointer goes the same 40 and 30, because
    // a balloon closes when the pointer leaves its owner.
    MoveTo(POINT{kInOwner.x + 40, kInOwner.y + 30});
    Pass(50);
    const RECT after = WindowRect(balloon);
    EXPECT_EQ(after.left - before.left, 40);
    EXPECT_EQ(after.top - before.top, 30);

    const struct {
        const char* name;
        std::function<void(CWnd&)> change;
    } cases[] = {
        {"hidden", [](CWnd& owner) { owner.ShowWindow(SW_HIDE); }},
        {"disabled", [](CWnd& owner) { owner.EnableWindow(FALSE); }},
        {"destroyed", [](CWnd& owner) { owner.DestroyWindow(); }},
        {"left by the pointer", [](CWnd&) { MoveTo(kParked); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The round after "destroyed" finds no window and makes a new one; the two calls below
        // undo "hidden" and "disabled".
        if (!m_owner.m_hWnd)
            m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 1200, 300, 200, 100, nullptr, nullptr);
        m_owner.ShowWindow(SW_SHOWNOACTIVATE);
        m_owner.EnableWindow(TRUE);
        // Until it is made anew the owner still stands at (1240, 330), and (1250, 350) lies inside
        // it there too.
        MoveTo(kInOwner);
        const HWND shown = ShowBalloon(-1);
        Pass(200);
        ASSERT_TRUE(Shown(shown)) << "it stays while its owner is there";
        c.change(m_owner);
        Pass(1100);
        EXPECT_FALSE(::IsWindow(shown));
    }
}

TEST_F(TipBalloonsTest, ASecondBalloonOfTheSameOwnerReplacesTheFirstOnceTheFirstHasShownAMoment)
{
    const HWND first = ShowBalloon(-1);
    // Asked for as soon as the first is up, so the first has not had the 100 ms after which a new
    // balloon replaces it.
    const HWND early = ShowBalloon(-1);
    EXPECT_TRUE(Shown(first)) << "within 100 ms both stay";
    EXPECT_NE(early, first);
    Pass(100);
    const HWND later = ShowBalloon(-1);
    EXPECT_EQ(Current(), later);
    EXPECT_FALSE(::IsWindow(early)) << "the current one, shown over 100 ms before, closed at once";
}

TEST_F(TipBalloonsTest, AButtonPostsItsCommandWithTheBalloonsValueToTheOwnerAndCloses)
{
    const HWND balloon = ShowBalloon(-1, TipButton{L"Restart now", {}, 6083}, 42);
    CCtrlTip* const tip = CurrentTip();
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->Buttons().size(), 1u);
    tip->Buttons()[0].window->SendClick();
    Pass(10);
    ASSERT_EQ(m_owner.commands.size(), 1u);
    EXPECT_EQ(m_owner.commands[0], (std::pair<WPARAM, LPARAM>{6083, 42}));
    EXPECT_FALSE(::IsWindow(balloon));
}

TEST_F(TipBalloonsTest, UnderWineABalloonIsNotLayeredAndClosesWithoutFading)
{
    RunningOnWine = true;
    const HWND balloon = ShowBalloon(50);
    ASSERT_TRUE(Shown(balloon));
    EXPECT_EQ(::GetWindowLongPtr(balloon, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    // The 50 ms use up the balloon's time, and the 10 after them are a single fade step, where a
    // layered balloon needs twenty.
    Pass(50);
    Pass(10);
    EXPECT_FALSE(::IsWindow(balloon)) << "at the fade's first step";
}

TEST_F(TipBalloonsTest, GotItIsKeptInTheProfileAndTheBalloonIsNotShownAgain)
{
    m_app.SetRegistryKey(L"Merova");
    const int dismissed = UnusedTipId();
    const int notDismissed = UnusedTipId();
    const auto entry = [](int tipId) { return CString(std::to_wstring(tipId).c_str()); };
    const RECT anchor{1220, 320, 1260, 340};
    ASSERT_TRUE(ShowTipOnce(L"Once", &anchor, -1, CCtrlTip::kAbove, m_owner.m_hWnd, 0, dismissed, CString(), {}, 0));
    Pass(10);
    CCtrlTip* const tip = CurrentTip();
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->Buttons().size(), 1u) << "no first button without a text: only Got it";
    tip->Buttons()[0].window->SendClick();
    Pass(10);
    EXPECT_TRUE(m_owner.commands.empty()) << "Got it tells the owner nothing";
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(m_app.GetProfileInt(L"GotIt", entry(dismissed), 0), 1u);
    EXPECT_EQ(CRegistryProfile(L"Merova", L"TipTest").GetProfileInt(L"GotIt", entry(dismissed), 0), 1u)
        << "as a new run reads it from the file";

    EXPECT_FALSE(ShowTipOnce(L"Once", &anchor, -1, CCtrlTip::kAbove, m_owner.m_hWnd, 0, dismissed, CString(), {}, 0));
    Pass(10);
    EXPECT_EQ(Current(), nullptr) << "no window made";

    // Asked twice, so that a remembered "no" would show: the entry written next by hand is found
    // only if the answer is read afresh.
    EXPECT_FALSE(IsTipDismissed(notDismissed));
    EXPECT_FALSE(IsTipDismissed(notDismissed));
    m_app.WriteProfileInt(L"GotIt", entry(notDismissed), 1);
    EXPECT_TRUE(IsTipDismissed(notDismissed)) << "an id not dismissed is read again";
}

TEST_F(TipBalloonsTest, HideTipFromASecondUiThreadClosesABalloonOfTheFirst)
{
    UiThread first;
    HWND balloon = nullptr;
    CWnd* owner = nullptr;
    // A window can be destroyed only by the thread that made it, so the owner is made and
    // destroyed inside the first thread. It is on the heap to outlive this call.
    first.Run([&] {
        owner = new CWnd;
        owner->CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 1500, 500, 200, 100, nullptr, nullptr);
        const RECT anchor{1520, 520, 1560, 540};
        ShowTip(L"From the first thread", &anchor, -1, CCtrlTip::kAbove, 0, owner->m_hWnd);
    });
    // The balloon appears as the first thread's own loop runs, so each try moves the clock on by
    // 10 ms and looks again.
    ASSERT_TRUE(Eventually([&] {
        m_clock.Advance(10);
        balloon = Current();
        return Shown(balloon);
    }));
    // Nothing is pumped before the checks: the other thread's window must be gone when HideTip
    // returns.
    HideTip();
    EXPECT_FALSE(::IsWindow(balloon));
    EXPECT_EQ(Current(), nullptr);
    first.Run([&] {
        owner->DestroyWindow();
        delete owner;
    });
}

// The configuration caption button's window, which notes whether a balloon was still there as
// its command came.
class ConfiguredWnd : public CWnd {
public:
    CSkinFrame skin{this};
    HWND balloon = nullptr;
    std::vector<bool> balloonAtCommand;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && LOWORD(wParam) == ID_SKIN_CONFIGURATION) {
            balloonAtCommand.push_back(::IsWindow(balloon) != FALSE);
            return 0;
        }
        LRESULT result = 0;
        if (SkinWindowMessage(this, skin, message, wParam, lParam, result))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(TipBalloonsTest, TheConfigurationButtonClosesAShownBalloonBeforeItsCommandArrives)
{
    ConfiguredWnd frame;
    frame.CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 100, 100, 400, 300,
        nullptr, nullptr);
    frame.skin.ButtonState(SKIN_CONFIGURATION) = SKIN_NORMAL;
    // The balloon belongs to m_owner, so the frame's button closes a balloon that is not its own.
    frame.balloon = ShowBalloon(-1);
    ASSERT_TRUE(Shown(frame.balloon));
    // The rectangle is relative to the window; its origin of (100, 100) is added to get the screen
    // point to click.
    RECT button = GetSkinButtonRect(&frame, frame.skin, SKIN_CONFIGURATION);
    ::OffsetRect(&button, 100, 100);
    const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    MoveTo(centre);
    Click(centre);
    PumpUntilIdle();
    // One entry stands for one command, and false says that the window was gone by then.
    EXPECT_EQ(frame.balloonAtCommand, std::vector<bool>{false});
    frame.DestroyWindow();
}

}  // namespace
