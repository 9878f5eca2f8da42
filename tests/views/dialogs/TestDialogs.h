#pragma once
// For the dialogs' tests: the program's services, vocabulary, icon strips and UI metrics as start-up
// makes them, the profile in a scratch home, the message clock moved by hand, and dialogs run modally
// whose steps run in turn each time their modal loop falls idle.

#include "app/VantorApp.h"
#include "app/VantorIconStrips.h"
#include "app/VantorProgramServices.h"
#include "controls/BaseDialog.h"
#include "controls/CtrlTip.h"
#include "controls/TipBalloons.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/messages/PostMessage.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "views/dialogs/VantorDlgMessage.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

namespace test {

// The dialog with its parts open to the test. Each step runs as the modal loop falls idle, the next one
// at the next idle time; a step that leaves the dialog open posts a message, so that one comes.
template <class Dialog>
class ScriptedDialog : public Dialog {
public:
    using Dialog::Dialog;
    using Dialog::m_buttons;
    using Dialog::m_iconLabel;
    using Dialog::m_nVisibleButtons;
    using Dialog::m_optionCheck;
    using Dialog::m_textLabel;
    using Step = std::function<void(ScriptedDialog&)>;

    INT_PTR Run(std::initializer_list<Step> steps)
    {
        m_steps.assign(steps.begin(), steps.end());
        return this->DoModal();
    }
    CRect RectOf(const CWnd& control) const { return this->ControlRect(control); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && !m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(*this);
            if (::IsWindow(this->m_hWnd))
                ::PostMessage(this->m_hWnd, WM_NULL, 0, 0);
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

private:
    std::deque<Step> m_steps;
};

class DialogsTest : public testing::Test {
protected:
    DialogsTest()
    {
        InitUiMetrics();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
    }
    ~DialogsTest() override
    {
        HideTip();
        PumpUntilIdle();
        DeleteAllImageLists();
    }

    // The clock moved on, so that the timers due run as the loop takes its next messages.
    void Pass(DWORD milliseconds) { m_clock.Advance(milliseconds); }
    static const CCtrlTip* CurrentTip()
    {
        return dynamic_cast<const CCtrlTip*>(CWnd::FromHandlePermanent(CCtrlTip::CurrentTipWindow()));
    }
    static CString TipText()
    {
        const CCtrlTip* const tip = CurrentTip();
        return tip != nullptr ? tip->Text() : CString();
    }

    ScratchFolder m_home;
    ScopedEnvironment m_environment{{{"VANTOR_HOME", m_home.Path().c_str()}}};
    CVantorApp m_app;
    CVantorProgramServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    RegisteredThread m_owner;
    ManualClock m_clock;
};

}  // namespace test
