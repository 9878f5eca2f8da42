#pragma once
// For the tests of the tip window and the balloons: the English vocabulary with its icon strips and
// fonts, the profile in a scratch home, the main frame at the origin, the message clock moved by
// hand, the pointer parked in a corner, and the current tip closed at the end.

#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/mfc/ThreadPump.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"

namespace test {

class TipTest : public SkinnedWindowsTest {
public:
    static constexpr POINT kParked{1900, 1030};

protected:
    void SetUp() override
    {
        m_main.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_thread.SetMainWnd(m_main.m_hWnd);
        MoveTo(kParked);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        HideTip();
        PumpUntilIdle();
        SkinnedWindowsTest::TearDown();
        DeleteAllImageLists();
        DeleteAllFonts();
    }

    // The clock moved on in steps, each step's messages taken as the thread's loop takes them, so
    // that windows see them before they are dispatched.
    void Pass(DWORD milliseconds, DWORD step = 10)
    {
        for (DWORD passed = 0; passed < milliseconds; passed += step) {
            m_clock.Advance(std::min(step, milliseconds - passed));
            PumpThroughThread();
        }
    }
    // The ids of dismissed tips are kept for the process, as in the program, and a scratch profile
    // does not take them back: a test that dismisses one takes an id that no earlier run has used.
    static int UnusedTipId()
    {
        static int next = 1000;
        return next++;
    }
    static HWND Current() { return CCtrlTip::CurrentTipWindow(); }
    static CCtrlTip* CurrentTip() { return dynamic_cast<CCtrlTip*>(CWnd::FromHandlePermanent(Current())); }
    static bool Shown(HWND tip) { return tip != nullptr && ::IsWindow(tip) && ::IsWindowVisible(tip); }
    static int Opacity(HWND tip)
    {
        const auto attributes = LayeredAttributesOf(tip);
        return attributes ? attributes->alpha : -1;
    }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"TipTest"};
    CGrfxServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    ManualClock m_clock;
    ScopedValue<bool> m_tooltips{TooltipsEnabled, true};
    ScopedValue<bool> m_wine{RunningOnWine, false};
};

}  // namespace test
