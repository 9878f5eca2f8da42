#pragma once
// The print/export dialog with checks that run once inside its modal loop, once it is shown; a dialog
// that they leave open ends with kStillOpen.

#include "export/PrintExpDlg.h"
#include "platform/ui/messages/WindowMessages.h"

#include <functional>
#include <utility>

namespace test {

class PrintExpDlgWithChecks : public CPrintExpDlg {
public:
    static constexpr INT_PTR kStillOpen = 78;

    using CPrintExpDlg::CPrintExpDlg;

    INT_PTR Run(std::function<void()> checks)
    {
        m_checks = std::move(checks);
        return DoModal();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && ContinueModal() && m_checks) {
            std::exchange(m_checks, nullptr)();
            if (ContinueModal())
                EndDialog(kStillOpen);
        }
        return CPrintExpDlg::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_checks;
};

}  // namespace test
