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
#include "controls/tree/CtrlTree.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/ui/input/KeyState.h"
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

// A dialog run modally whose steps run as its modal loop falls idle, the next one at the next idle time;
// a step that leaves the dialog open posts a message, so that one comes. A dialog still open a while
// after its last step fails the test and is ended with kStuck. Self is the class the steps are given.
template <class Dialog, class Self>
class ScriptedModal : public Dialog {
public:
    using Dialog::Dialog;
    using Step = std::function<void(Self&)>;
    static constexpr int kStuck = -2;

    INT_PTR Run(std::initializer_list<Step> steps)
    {
        // The first idle time shows the dialog; the steps run once it is shown.
        m_steps.assign(1, [](Self&) {});
        m_steps.insert(m_steps.end(), steps.begin(), steps.end());
        return this->DoModal();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A dialog that has ended runs no more steps while its loop winds down.
        if (message == WM_KICKIDLE && !this->ContinueModal())
            return Dialog::WindowProc(message, wParam, lParam);
        if (message == WM_KICKIDLE && !m_steps.empty()) {
            Step step = std::move(m_steps.front());
            m_steps.pop_front();
            step(static_cast<Self&>(*this));
            if (::IsWindow(this->m_hWnd))
                ::PostMessage(this->m_hWnd, WM_NULL, 0, 0);
        } else if (message == WM_KICKIDLE && ++m_idleAfterSteps < kIdleTimesAfterSteps) {
            ::PostMessage(this->m_hWnd, WM_NULL, 0, 0);
        } else if (message == WM_KICKIDLE && m_idleAfterSteps == kIdleTimesAfterSteps) {
            ADD_FAILURE() << "the dialog is still open after its last step";
            this->EndDialog(kStuck);
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

private:
    // Enough for the input of the last step to arrive.
    static constexpr int kIdleTimesAfterSteps = 50;

    std::deque<Step> m_steps;
    int m_idleAfterSteps = 0;
};

// A message box with its parts open to the test, run by steps.
template <class Dialog>
class ScriptedDialog : public ScriptedModal<Dialog, ScriptedDialog<Dialog>> {
public:
    using ScriptedModal<Dialog, ScriptedDialog<Dialog>>::ScriptedModal;
    using Dialog::m_buttons;
    using Dialog::m_iconLabel;
    using Dialog::m_nVisibleButtons;
    using Dialog::m_optionCheck;
    using Dialog::m_textLabel;
    CRect RectOf(const CWnd& control) const { return this->ControlRect(control); }
};

class DialogsTest : public testing::Test {
protected:
    DialogsTest()
    {
        InitUiMetrics();
        LoadOtherIconStrips();
        RegisterBaseDialogClass();
        // The quit that an earlier test's frame posted as it closed would end the first modal loop.
        DrainMessages();
    }
    ~DialogsTest() override
    {
        HideTip();
        PumpUntilIdle();
        DeleteAllImageLists();
    }

    // As if the user typed it into the tree's open editor.
    static void TypeIntoEditor(CCtrlTree& tree, const CString& text)
    {
        tree.GetVisibleEdit().SetWindowText(text);
        tree.GetVisibleEdit().m_bModified = true;
    }
    // Enter or Escape pressed and released as a keyboard gives them, with their characters.
    static void PressKey(HWND topLevel, WPARAM key)
    {
        Key(topLevel, {key, true, false, key == VK_RETURN ? L'\r' : L'\x1B'});
        Key(topLevel, {key, false});
    }
    // The balloon's pointer ends inside the cell, from above or from below.
    static bool PointsAt(const RECT& tip, const RECT& cell)
    {
        return (cell.top < tip.bottom && tip.bottom <= cell.bottom) || (cell.top <= tip.top && tip.top < cell.bottom);
    }
    // The current balloon's window on the screen.
    static CRect TipRect()
    {
        CRect rect;
        ::GetWindowRect(CCtrlTip::CurrentTipWindow(), &rect);
        return rect;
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
