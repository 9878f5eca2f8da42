/*
 * Checks when a tip appears and goes away by moving the pointer, pressing the button and letting
 * measured time pass, then asking whether the tip's window is shown. The first test gives a button
 * its tip through SetTip. The second registers a tool on a ToolWindow, which feeds the tip its
 * mouse messages and lets each case rewrite the tool when the tip asks about it. Go moves the
 * pointer and pumps before Pass lets time run, so a delay is counted from a move that has been
 * delivered.
 */
#include "controls/CtrlTip.h"

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "tests/controls/TestTips.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A popup whose tip relays its mouse messages; its answer to the tip's query is the test's.
class ToolWindow : public CWnd {
public:
    std::function<void(CCtrlTipToolInfo&)> query;
    CCtrlTip tip{false};

    BOOL PreTranslateMessage(MSG* message) override
    {
        // Messages sent straight to the window bypass this hook, so the tip hears only those taken
        // from the queue; it gets each one before the base class can consume it.
        tip.RelayEvent(message, false);
        return CWnd::PreTranslateMessage(message);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // wParam carries the address of the tool's description, so the query changes it in place;
        // with no query set it stays as registered.
        if (message == WM_APP_TIP_QUERY) {
            if (query)
                query(*reinterpret_cast<CCtrlTipToolInfo*>(wParam));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CtrlTipHoverTest : public test::TipTest {
protected:
    // kOnButton is the client point (100, 50), the middle of this rectangle; kOffButton is (300,
    // 250), still over the parent but off the button.
    static constexpr RECT kButtonRect{20, 20, 180, 80};
    static constexpr POINT kOnButton{1100, 150};  // the parent is at (1000, 100)
    static constexpr POINT kOffButton{1300, 350};

    void SetUp() override
    {
        TipTest::SetUp();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 1000, 100, 400, 300, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        TipTest::TearDown();
    }
    void Go(POINT to)
    {
        MoveTo(to);
        PumpThroughThread();
    }

    CWnd m_parent;
};

TEST_F(CtrlTipHoverTest, AButtonsTipShowsAfterASecondAtRestHidesOnAPressAndStaysAwayUntilThePointerLeft)
{
    CCtrlButton button;
    button.Create(L"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtonRect, &m_parent, 7);
    button.SetTip(L"Starts it");
    Go(kOnButton);
    Pass(990);
    EXPECT_FALSE(Shown(Current())) << "not before a second";
    Pass(10);
    ASSERT_TRUE(Shown(Current()));
    RECT tip{};
    ::GetWindowRect(Current(), &tip);
    // The window reaches 10 pixels past the pointer's tip, and the button's top on the screen is
    // 100 + 20 = 120.
    EXPECT_EQ(tip.bottom - 10, 120) << "its pointer at the button's top";

    Press(kOnButton);
    PumpThroughThread();
    EXPECT_FALSE(Shown(Current())) << "a press hides it";
    Release(kOnButton);
    PumpThroughThread();
    Go(POINT{kOnButton.x + 5, kOnButton.y});
    Pass(1500);
    EXPECT_FALSE(Shown(Current())) << "not again while the pointer stays on the button";

    Go(kOffButton);
    Go(POINT{kOnButton.x - 5, kOnButton.y});
    Pass(1000);
    ASSERT_TRUE(Shown(Current())) << "again once the pointer left and came back";
    Go(kOffButton);
    Pass(40);
    EXPECT_TRUE(Shown(Current()));
    Pass(10);
    EXPECT_FALSE(Shown(Current())) << "hidden 50 ms after the pointer left";
    button.DestroyWindow();
}

TEST_F(CtrlTipHoverTest, TheToolsWindowMayMoveOrCancelTheTipAndNoneShowsWhileAnEditHasTheFocusOrTipsAreOff)
{
    const struct {
        const char* name;
        std::function<void(CCtrlTipToolInfo&)> query;
        bool editFocused;
        bool tooltips;
        std::optional<RECT> anchor;  // in the tool window's client coordinates; none: no tip
    } cases[] = {
        {"as registered", {}, false, true, RECT{0, 0, 400, 300}},
        {"a rectangle given", [](CCtrlTipToolInfo& tool) { tool.rect.SetRect(100, 40, 140, 80); }, false, true,
            RECT{100, 40, 140, 80}},
        {"id 0", [](CCtrlTipToolInfo& tool) { tool.id = 0; }, false, true, std::nullopt},
        {"a rectangle beside the cursor", [](CCtrlTipToolInfo& tool) { tool.rect.SetRect(0, 0, 10, 10); }, false,
            true, std::nullopt},
        {"an edit with the focus", {}, true, true, std::nullopt},
        {"tips off", {}, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolWindow owner;
        owner.CreateEx(0, nullptr, L"Tools", WS_POPUP | WS_VISIBLE, 1000, 100, 400, 300, nullptr, nullptr);
        owner.query = c.query;
        owner.tip.Create(&owner);
        // The empty rectangle stands for the whole client area: the first case expects the anchor
        // {0, 0, 400, 300}.
        owner.tip.AddTool(&owner, 5, L"Tool text", RECT{0, 0, 0, 0});
        CEdit edit;
        edit.Create(WS_CHILD | WS_VISIBLE, CRect(300, 250, 390, 290), &owner, 9);
        if (c.editFocused)
            edit.SetFocus();
        TooltipsEnabled = c.tooltips;
        // This is the client point (120, 60), inside {100, 40, 140, 80} but outside {0, 0, 10,
        // 10}, so the latter rectangle yields no tip.
        Go(POINT{1120, 160});
        Pass(1000);
        const HWND tip = owner.tip.m_hWnd;
        EXPECT_EQ(Shown(tip), c.anchor.has_value());
        if (c.anchor && Shown(tip)) {
            RECT window{};
            ::GetWindowRect(tip, &window);
            EXPECT_EQ(window.bottom - 10, 100 + c.anchor->top) << "the pointer at the anchor's top";
        }
        // Waiting 100 ms off the tool, longer than the 50 ms hide delay, lets the tip go before
        // its owner is destroyed.
        Go(kParked);
        Pass(100);
        owner.DestroyWindow();
    }
}

}  // namespace
