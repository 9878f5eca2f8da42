#pragma once
// For the message view's tests: a host frame at (kLeft, kTop) of the screen that is the thread's main
// window, logs what the view posts and sends it and shows the status hints it is given; an owner
// that logs what it is told into the same log; and the view itself as the host's child, with the
// program's icon strips, a 16-pixel UI text line, theme 1, left to right unless a test says
// otherwise, on a clock that moves only when the test moves it.

#include "controls/ControlMessages.h"
#include "controls/status/StatusHintFrame.h"
#include "controls/message/IntelliHelpLink.h"
#include "controls/message/IntelliHelpLinkButton.h"
#include "controls/message/IntelliHelpOwner.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/IntelliHelpView.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {

struct HelpEvent {
    std::string what;  // the message's name, or the owner's call
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

class HelpHost : public CFrameWnd, public CStatusHintFrame {
public:
    void SetStatusHint(const CString& text, const CGrfxImage&) override { hints.push_back(text); }

    std::vector<HelpEvent>* log = nullptr;
    std::vector<CString> hints;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        static const struct {
            UINT message;
            const char* name;
        } kLogged[] = {{WM_APP_HELP_LAYOUT, "layout"}, {WM_APP_HELP_KEY, "key"}, {WM_APP_HELP_ANSWER, "answer"},
            {WM_APP_HELP_START, "start"}, {WM_APP_START_FILE_MENU, "file menu"},
            {WM_APP_START_SERVER_MENU, "server menu"}, {WM_APP_HELP_FOCUS_LOST, "focus lost"}};
        for (const auto& logged : kLogged) {
            if (logged.message == message && log) {
                log->push_back({logged.name, wParam, lParam});
                return 0;
            }
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class HelpOwner : public CIntelliHelpOwner {
public:
    explicit HelpOwner(std::vector<HelpEvent>& log)
        : m_log(log)
    {
    }
    void OnHelpCommand(CIntelliHelpView*, int number) override { m_log.push_back({"command", WPARAM(number), 0}); }
    void OnHelpHover(CIntelliHelpView*, int number) override { m_log.push_back({"hover", WPARAM(number), 0}); }

private:
    std::vector<HelpEvent>& m_log;
};

class IntelliHelpViewFixture : public testing::Test {
protected:
    static constexpr int kLeft = 16000;
    static constexpr int kTop = 16000;

    void SetUp() override
    {
        SetTheme(1, 0);
        LoadStrips();
        ASSERT_NE(RegisterIntelliHelpClass(), nullptr);
        m_host = new HelpHost;
        m_host->log = &m_log;
        m_host->CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, kLeft, kTop, 600, 700, nullptr, nullptr);
        m_thread.SetMainWnd(m_host->m_hWnd);
    }
    void TearDown() override
    {
        if (m_view)
            m_view->DestroyWindow();
        m_host->DestroyWindow();
        DeleteAllImageLists();
        DeleteAllFonts();
    }

    static void LoadStrips()
    {
        LoadImageList(20713, L"Icons\\Buttons.png", 1, 1, 0, 0, false, false);
        LoadImageList(20708, L"Icons\\Buttons.png", 1, 1, 0, 0, false, false);
        LoadImageList(20710, L"Icons\\Functions.png", 2, 4, 0, 0, false, false);
        LoadImageList(20990, L"Icons\\Tree.png", 2, 4, 0, 0, false, false);
    }

    // A view of the size in the host's top-left corner, filled with the markup and laid out.
    CIntelliHelpView& MakeView(int width, int height, const CString& markup = CString())
    {
        m_view = new CIntelliHelpView;
        EXPECT_TRUE(m_view->Create(kIntelliHelpClassName, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, width, height),
            m_host, 100));
        m_view->SendMessage(WM_INITIALUPDATE);
        m_view->m_host = m_host->m_hWnd;
        m_view->m_owner = &m_owner;
        m_view->SetText(markup);
        PumpUntilIdle();
        m_log.clear();
        return *m_view;
    }

    static POINT Screen(CPoint client) { return POINT{kLeft + client.x, kTop + client.y}; }
    static POINT Centre(const CRect& rect) { return Screen(rect.CenterPoint()); }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const HelpEvent& event : m_log)
            names.push_back(event.what);
        return names;
    }
    void Tick(int milliseconds)
    {
        m_clock.Advance(milliseconds);
        PumpUntilIdle();
    }
    PixelImage ViewPixels()
    {
        m_view->RedrawWindow();
        PumpUntilIdle();
        CRect client;
        m_view->GetClientRect(&client);
        return PixelsOf(m_host->m_hWnd).Copy(client);
    }

    ScopedValue<int> m_textHeight{UiTextHeight, 16};
    ScopedValue<CSize> m_checkBoxSize{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"IntelliHelpViewTest"};
    CGrfxServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    ManualClock m_clock;
    MainWindowThread m_thread;
    std::vector<HelpEvent> m_log;
    HelpOwner m_owner{m_log};
    HelpHost* m_host = nullptr;  // deletes itself with its window
    CIntelliHelpView* m_view = nullptr;  // likewise
};

}  // namespace test
