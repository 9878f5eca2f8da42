#pragma once
// For the message window's tests: the view's fixture with one monitor whose work area is smaller than
// its screen on three sides, the default maximum message size, and the fade-in's pauses noted with
// the window's alpha at each instead of slept.

#include "controls/SkinFrame.h"
#include "controls/message/IntelliHelpDlg.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowTree.h"
#include "tests/controls/message/TestIntelliHelpView.h"
#include "tests/support/ui/TestDisplay.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace test {

class IntelliHelpDlgFixture : public IntelliHelpViewFixture {
protected:
    static constexpr RECT kScreen{0, 0, 1200, 1000};
    static constexpr RECT kWork{0, 40, 1100, 960};
    static constexpr const wchar_t* kOneLink = L"|{}+{}+{A message}@{}+{Seven}+{7}";
    static constexpr const wchar_t* kQuestion = L"|{}+{}+{Go on?}@{}+{Yes}+{6}+{No}+{7}";

    void SetUp() override
    {
        IntelliHelpViewFixture::SetUp();
        ui::test::SetMonitors({DisplayMonitor{kScreen, kWork}});
        s_fading = nullptr;
        s_alphas.clear();
    }
    void TearDown() override
    {
        for (const HWND window : m_modeless) {
            if (::IsWindow(window))
                ::DestroyWindow(window);
        }
        if (m_dialog && m_dialog->m_hWnd)
            m_dialog->DestroyWindow();
        m_dialog.reset();
        ui::test::SetMonitors(ui::test::DefaultMonitors());
        IntelliHelpViewFixture::TearDown();
    }

    // A modal window's object of a request's default size, made modeless from the template and pumped
    // until laid out and shown; the test destroys it.
    CIntelliHelpDlg& Open(const CString& markup, const std::function<void(CIntelliHelpDlg&)>& setUp = {})
    {
        m_dialog = std::make_unique<CIntelliHelpDlg>(markup, nullptr);
        m_dialog->width = 300;
        m_dialog->height = 300;
        if (setUp)
            setUp(*m_dialog);
        s_fading = m_dialog.get();
        EXPECT_TRUE(m_dialog->Create(CIntelliHelpDlg::kTemplateId, nullptr));
        PumpUntilIdle();
        return *m_dialog;
    }

    static CRect WindowRect(const CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    // The first visible message window of the top-level windows, or null.
    static CIntelliHelpDlg* VisibleMessageWindow()
    {
        CIntelliHelpDlg* found = nullptr;
        ::EnumChildWindows(
            nullptr,
            [](HWND window, LPARAM value) -> BOOL {
                auto* const dialog = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(window));
                if (dialog == nullptr || !dialog->IsWindowVisible())
                    return TRUE;
                *reinterpret_cast<CIntelliHelpDlg**>(value) = dialog;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // On the screen.
    static POINT LinkCentre(const CIntelliHelpDlg& dialog, int number)
    {
        return dialog.GetView()->GetLinkScreenRect(number).CenterPoint();
    }
    static POINT CloseButtonCentre(CIntelliHelpDlg& dialog)
    {
        CRect button = GetSkinButtonRect(&dialog, dialog.skin, SKIN_CLOSE);
        button.OffsetRect(WindowRect(dialog).TopLeft());
        return button.CenterPoint();
    }

    static void NotePause(DWORD)
    {
        if (s_fading) {
            const auto attributes = LayeredAttributesOf(s_fading->m_hWnd);
            s_alphas.push_back(attributes ? attributes->alpha : -1);
        }
    }

    static inline CIntelliHelpDlg* s_fading = nullptr;
    static inline std::vector<int> s_alphas;  // at each pause, then the last step's

    ScopedValue<CSize> m_messageSize{UiDialogSize, CSize(300, 500)};
    ScopedValue<void (*)(DWORD)> m_pause{CIntelliHelpDlg::FadePause, &NotePause};
    ScopedValue<bool> m_wine{RunningOnWine, false};
    std::unique_ptr<CIntelliHelpDlg> m_dialog;
    std::vector<HWND> m_modeless;  // their objects go with them
};

// A helper window's posted message looks for the message window each time it is taken, until the
// window shows: then the test's step runs inside the modal loop.
class IntelliHelpModalFixture : public IntelliHelpDlgFixture {
protected:
    // The helper's procedure is the fixture's: its window must go with it.
    void TearDown() override
    {
        ::DestroyWindow(m_helper);
        IntelliHelpDlgFixture::TearDown();
    }
    void WhenShown(std::function<void(CIntelliHelpDlg&)> step)
    {
        m_step = std::move(step);
        ::PostMessage(m_helper, kLook, 0, 0);
    }
    // The visible message window that holds the focus, however deep inside it.
    static CIntelliHelpDlg* ShownWindow()
    {
        for (HWND window = ::GetFocus(); window != nullptr; window = ::GetParent(window)) {
            if (auto* const dialog = dynamic_cast<CIntelliHelpDlg*>(CWnd::FromHandlePermanent(window)))
                return dialog->IsWindowVisible() ? dialog : nullptr;
        }
        return nullptr;
    }
    static constexpr UINT kLook = WM_APP + 7;
    std::function<void(CIntelliHelpDlg&)> m_step;
    ScriptedWindow m_helperWindow{[this](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != kLook)
            return std::nullopt;
        if (CIntelliHelpDlg* const dialog = ShownWindow()) {
            std::exchange(m_step, {})(*dialog);
            // A step stopped by a failed assertion leaves the window open: it ends here.
            if (HasFatalFailure())
                dialog->EndDialog(-2);
        } else {
            ::PostMessage(window, kLook, 0, 0);
        }
        return 0;
    }};
    HWND m_helper = m_helperWindow.Create();
};

}  // namespace test
