#pragma once
// For the tests of the skinned frames and the base windows: a framework window wired to its skin,
// which notes the commands and caption messages it gets (with whether it held the capture then), and
// a main frame of the tests' own that answers the main window's questions as the test sets them,
// entered as the main window of an application thread on the calling thread.

#include "controls/SkinFrame.h"
#include "controls/ThreadMainWindow.h"
#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/document/TestAppThreads.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {

struct NotedMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool heldCapture;
};

class SkinnedWnd : public CWnd {
public:
    SkinnedWnd() = default;

    CSkinFrame skin{this};
    std::vector<NotedMessage> noted;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SYSCOMMAND || message == WM_COMMAND || message == WM_APP_CAPTION_MENU) {
            noted.push_back(NotedMessage{message, wParam, lParam, ::GetCapture() == m_hWnd});
            return 0;
        }
        LRESULT result = 0;
        if (SkinWindowMessage(this, skin, message, wParam, lParam, result))
            return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TestMainFrame : public SkinnedWnd, public CThreadMainWindow {
public:
    bool HoldsFile() const override { return !file.IsEmpty(); }
    void GetCaptionTitle(CString& title) const override { title = file; }
    bool IsViewFullScreen() const override { return fullScreen; }
    CBaseDialogBase* GetModalDialogHead() const override { return head; }
    void SetModalDialogHead(CBaseDialogBase* newHead) override { head = newHead; }

    CString file;
    bool fullScreen = false;
    CBaseDialogBase* head = nullptr;
};

// The calling thread as an application thread whose main window the test gives.
class MainWindowThread {
public:
    MainWindowThread() { m_threads.Enter(m_thread); }
    ~MainWindowThread() { m_threads.Leave(m_thread); }
    MainWindowThread(const MainWindowThread&) = delete;
    MainWindowThread& operator=(const MainWindowThread&) = delete;

    void SetMainWnd(HWND main) { m_thread.m_mainWnd = main; }
    TestAppThread& Thread() { return m_thread; }

private:
    TestThreadMap m_threads;
    TestAppThread m_thread;
};

// A main frame of 800 x 600 at the origin, the thread's main window, and a dialog of 400 x 300 at
// (100, 100), measured with a 16-pixel UI text line, not under Wine, left to right.
class SkinnedWindowsTest : public testing::Test {
protected:
    void MakeWindows(DWORD dialogStyle)
    {
        m_main.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_thread.SetMainWnd(m_main.m_hWnd);
        m_dialog.CreateEx(0, nullptr, L"Dialog", dialogStyle, 100, 100, 400, 300, nullptr, nullptr);
    }
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        m_main.DestroyWindow();
        DeleteAllFonts();
    }

    ScopedValue<int> m_textHeight{UiTextHeight, 16};
    ScopedValue<bool> m_wine{RunningOnWine, false};
    ScopedValue<bool> m_rightToLeft{g_bRightToLeft, false};
    MainWindowThread m_thread;
    TestMainFrame m_main;
    SkinnedWnd m_dialog;
};

}  // namespace test
