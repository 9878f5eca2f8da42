#pragma once
// For the tests of the status bar and of the labels inside it: a frame of the framework that answers
// the status bar's and the main window's questions as the test sets them and counts the requests to
// lay itself out, the thread's main window; and inside it the status bar with the main frame's three
// panes, measured with a 16-pixel UI text line in theme 1 with the English vocabulary's icons, on a
// clock that moves only when the test moves it.

#include "controls/ControlMessages.h"
#include "controls/status/CtrlStatusBar.h"
#include "controls/status/StatusBarFrame.h"
#include "controls/ThreadMainWindow.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestPixels.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>


namespace test {

class StatusBarTestFrame : public CFrameWnd, public CThreadMainWindow, public CStatusBarFrame {
public:
    bool HoldsFile() const override { return false; }
    void GetCaptionTitle(CString& title) const override { title.Empty(); }
    bool IsViewFullScreen() const override { return fullScreen; }
    CBaseDialogBase* GetModalDialogHead() const override { return nullptr; }
    void SetModalDialogHead(CBaseDialogBase*) override {}

    bool ShowsView() const override { return showsView; }
    bool IsLoadingWindowUp() const override { return loadingUp; }
    bool LoadingWindowCoversFrame() const override { return loadingCovers; }
    CWnd* GetLeftSideWindow() const override { return left; }
    CWnd* GetRightSideWindow() const override { return right; }

    bool fullScreen = false;
    bool showsView = false;
    bool loadingUp = false;
    bool loadingCovers = false;
    CWnd* left = nullptr;
    CWnd* right = nullptr;
    int layoutRequests = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_RECALC_FRAME_LAYOUT) {
            ++layoutRequests;
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

inline constexpr UINT kStatusIndicators[] = {0, 20142, 20126};

// The frame's client area is 600 x 200 at (kFrameLeft, kFrameTop) of the screen; the bar lies along
// its bottom.
class StatusBarFixture : public testing::Test {
protected:
    static constexpr int kFrameLeft = 16000;
    static constexpr int kFrameTop = 16000;
    static constexpr int kFrameWidth = 600;
    static constexpr int kFrameHeight = 200;

    void SetUp() override
    {
        SetTheme(1, 0);
        m_frame = new StatusBarTestFrame;
        m_frame->CreateEx(0, nullptr, L"Frame", WS_POPUP | WS_VISIBLE, kFrameLeft, kFrameTop, kFrameWidth,
            kFrameHeight, nullptr, nullptr);
        m_thread.SetMainWnd(m_frame->m_hWnd);
        ASSERT_TRUE(m_bar.Create(m_frame));
        ASSERT_TRUE(m_bar.SetIndicators(kStatusIndicators, 3));
        m_frame->RecalcLayout();
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame->DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }

    // Every fade ended.
    void EndFades()
    {
        for (int step = 0; step < 12; ++step)
            Tick();
    }
    void Tick()
    {
        m_clock.Advance(50);
        PumpUntilIdle();
    }
    // The bar painted again, in the bar's client coordinates.
    PixelImage BarPixels()
    {
        m_bar.RedrawWindow();
        return BarAsPainted();
    }
    // The bar as it was painted last.
    PixelImage BarAsPainted() const
    {
        CRect bar;
        m_bar.GetWindowRect(&bar);
        return PixelsOf(m_frame->m_hWnd).Copy(CRect(0, bar.top - kFrameTop, kFrameWidth, bar.bottom - kFrameTop));
    }
    // The width that DrawText gives the text in the bar's font.
    static int TextWidth(const CString& text)
    {
        CClientDC screen(nullptr);
        CFont* const previous = screen.SelectObject(&GetUIFont(false)->screenFont);
        CRect measured(0, 0, 0, 0);
        screen.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE);
        screen.SelectObject(previous);
        return measured.Width();
    }

    ScopedValue<int> m_textHeight{UiTextHeight, 16};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"StatusBarTest"};
    // The vocabulary finds its icons' strips through the services.
    CGrfxServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    ManualClock m_clock;
    MainWindowThread m_thread;
    StatusBarTestFrame* m_frame = nullptr;  // deletes itself with its window
    CCtrlStatusBar m_bar;
};

}  // namespace test
