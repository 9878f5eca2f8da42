#pragma once
// For the tests of the push button: a framework window as its parent, which notes what the button
// tells it (the mouse records copied as they come) and answers the checked-state notice as the test
// sets; the fade thread installed but stepped by the test.

#include "controls/CtrlButton.h"
#include "graphics/GrfxFadeThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "tests/controls/TestBaseWindows.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace test {

struct ToldMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    MSG record;  // of WM_APP_BUTTON_STATE_CHANGED
};

class ButtonParent : public CWnd {
public:
    std::vector<ToldMessage> told;
    LRESULT notifyReply = 0;
    std::function<void()> onCommand;

    std::vector<ToldMessage> Told(UINT message) const
    {
        std::vector<ToldMessage> of;
        for (const ToldMessage& one : told) {
            if (one.message == message)
                of.push_back(one);
        }
        return of;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
            told.push_back({message, wParam, lParam, {}});
            if (onCommand)
                onCommand();
            return 0;
        case WM_APP_BUTTON_NOTIFY:
            told.push_back({message, wParam, lParam, {}});
            return notifyReply;
        case WM_APP_BUTTON_RBUTTONDOWN: told.push_back({message, wParam, lParam, {}}); return 0;
        case WM_APP_BUTTON_STATE_CHANGED:
            told.push_back({message, wParam, lParam, *reinterpret_cast<const MSG*>(wParam)});
            return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

// A popup parent of 400 x 300 at the origin over the main frame, a button of id 7 at (20, 20) of
// 160 x 60 once made, the pointer parked outside it.
class ButtonTest : public BaseWindowsTest {
public:
    static constexpr int kButtonId = 7;
    static constexpr RECT kButtonRect{20, 20, 180, 80};
    static constexpr POINT kInside{100, 50};   // screen and parent coordinates alike
    static constexpr POINT kClientInside{80, 30};
    static constexpr POINT kOutside{300, 250};

protected:
    void SetUp() override
    {
        BaseWindowsTest::SetUp();
        m_parent.CreateEx(0, nullptr, L"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
        MoveTo(kOutside);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
        BaseWindowsTest::TearDown();
    }
    void MakeButton(const wchar_t* caption = L"Go", DWORD style = WS_VISIBLE)
    {
        m_button.Create(caption, WS_CHILD | BS_OWNERDRAW | style, kButtonRect, &m_parent, kButtonId);
        PumpUntilIdle();
        m_parent.told.clear();
    }
    // Each tick's value of the painter's field as the button painted it, for the ticks that stepped a
    // fade, until the fades end.
    std::vector<int> Faded(int CGrfxButton::*level)
    {
        std::vector<int> levels;
        while (levels.size() < 60) {
            m_fades.Tick();
            const std::vector<UINT> taken = PumpUntilIdle();
            if (std::ranges::find(taken, WM_APP_FADE_STEP) == taken.end())
                break;
            levels.push_back(m_button.painter.*level);
        }
        return levels;
    }
    std::vector<int> HoverLevelsFaded() { return Faded(&CGrfxButton::m_hoverLevel); }

    CGrfxFadeThread m_fades;
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    ButtonParent m_parent;
    CCtrlButton m_button;
};

}  // namespace test
