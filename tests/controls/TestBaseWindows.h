#pragma once
// For the tests of the base dialog, form view and dialog bar: the English vocabulary, the base
// brushes and the templates of TestDialogTemplates.h, with the test's main frame as the thread's
// main window.

#include "controls/paint/BaseBrushes.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestDialogTemplates.h"
#include "tests/controls/TestSkinnedWindows.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace test {

class BaseWindowsTest : public SkinnedWindowsTest {
protected:
    void SetUp() override
    {
        RegisterBaseWindowTemplates();
        CreateBaseBrushes();
        m_main.CreateEx(0, nullptr, L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr);
        m_thread.SetMainWnd(m_main.m_hWnd);
    }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CWinApp m_app{L"BaseWindowsTest"};
    EnglishVocabulary m_vocabulary{m_app};
};

}  // namespace test
