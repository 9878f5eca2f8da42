#pragma once
// The tip of a window that enabled tool tips (CWnd::EnableToolTips): owned by the window, so that
// it goes with it, and holding the one tool that the window's hit test found under the mouse last.

#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/Wnd.h"

#include <optional>
#include <utility>

class CToolTipSupport {
public:
    // Makes the tip; false when it is not made.
    bool Create(CWnd& owner);
    void Activate(bool active);
    // A mouse or key message of the owner or a window inside it, as the thread took it: the tool
    // under the mouse registered with the tip when it changed, and the message relayed to the tip.
    void Filter(const CWnd& owner, const MSG& message);

private:
    CToolTipCtrl m_tip;
    std::optional<std::pair<HWND, UINT_PTR>> m_lastHit;
};
