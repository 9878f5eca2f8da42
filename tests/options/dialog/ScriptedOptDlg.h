#pragma once
// For the Settings dialog's tests: the dialog with checks that run once inside its modal loop, at the
// idle time after the one that shows it; a dialog that they leave open ends with the answer given.

#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "options/dialog/OptDlg.h"
#include "platform/ui/messages/PostMessage.h"

#include <functional>
#include <utility>

namespace test {

// The Contents page opens on the type of the view's tab; sharing that type's record with the default
// makes it open on the default record.
inline void ShareTabRecord(const CVantorThreadView& view, COpts& options)
{
    const int type = view.GetBrowseObjectType();
    if (type >= COptViewSettings::kFirstType && type <= COptViewSettings::kLastType)
        options.GetView(0).m_viewSettings.GetAt(type).m_switches.sameAsDefault = 1;
}

class ScriptedOptDlg : public COptDlg {
public:
    ScriptedOptDlg(int optionsType, CWnd* parent, INT_PTR leftOpen = IDCANCEL)
        : COptDlg(optionsType, parent), m_leftOpen(leftOpen)
    {
    }

    INT_PTR Run(std::function<void()> checks)
    {
        m_checks = std::move(checks);
        m_idleTimes = 0;
        return DoModal();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_KICKIDLE && ContinueModal() && m_checks) {
            if (++m_idleTimes < 2) {
                ::PostMessage(m_hWnd, WM_NULL, 0, 0);
            } else {
                const std::function<void()> checks = std::exchange(m_checks, nullptr);
                checks();
                if (ContinueModal())
                    EndDialog(m_leftOpen);
            }
        }
        return COptDlg::WindowProc(message, wParam, lParam);
    }

private:
    const INT_PTR m_leftOpen;
    std::function<void()> m_checks;
    int m_idleTimes = 0;
};

// The checks are given the dialog's page.
template <class Page>
class ScriptedOptPageDlg : public ScriptedOptDlg {
public:
    ScriptedOptPageDlg(int optionsType, CWnd* parent, Page* (COptDlg::*page)() const)
        : ScriptedOptDlg(optionsType, parent), m_page(page)
    {
    }

    INT_PTR Run(std::function<void(Page&)> checks)
    {
        return ScriptedOptDlg::Run([this, checks = std::move(checks)] { checks(*(this->*m_page)()); });
    }

private:
    Page* (COptDlg::*m_page)() const;
};

}  // namespace test
