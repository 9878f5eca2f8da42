/*
 * Keeps a window's tip informed of the tool under the mouse. Create must succeed before messages
 * are passed to Filter, which swaps the registered tool when the hit test's answer changes and
 * then relays the message.
 */
#include "platform/mfc/ToolTipSupport.h"

#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"

bool CToolTipSupport::Create(CWnd& owner)
{
    return m_tip.m_hWnd != nullptr || m_tip.Create(&owner);
}

void CToolTipSupport::Activate(bool active)
{
    m_tip.Activate(active);
}

void CToolTipSupport::Filter(const CWnd& owner, const MSG& message)
{
    const bool mouse = message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST;
    if (!mouse && message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN)
        return;
    if (mouse) {
        // The message's screen position is used because a child window may have received it, with
        // coordinates of its own in lParam.
        CPoint point = message.pt;
        ::ScreenToClient(owner.m_hWnd, &point);
        TOOLINFOW tool;
        const bool hit = owner.OnToolHitTest(point, &tool) != -1;
        const auto found = hit ? std::optional(std::pair(tool.hwnd, tool.uId)) : std::nullopt;
        // Moving within the same tool registers nothing anew; moving from one to another deletes
        // the old before adding the new.
        if (found != m_lastHit) {
            if (m_lastHit)
                m_tip.DelTool(m_lastHit->first, m_lastHit->second);
            if (found)
                m_tip.AddTool(tool);
            m_lastHit = found;
        }
    }
    // RelayEvent takes a pointer to a message that is not const, so it gets a copy.
    MSG relayed = message;
    m_tip.RelayEvent(&relayed);
}
