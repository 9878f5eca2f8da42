/*
 * Wraps the system's tooltip window, turning each call into a tip message. A tool is known by its
 * window and id together, so later calls must give the same pair that AddTool registered. The
 * members go through Send, which needs the window that Create makes.
 */
#include "platform/mfc/ToolTipCtrl.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Tooltip.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

// Fills in just the identity of a tool; callers add the one field their message changes.
TOOLINFOW ToolOf(HWND window, UINT_PTR id)
{
    TOOLINFOW tool;
    tool.hwnd = window;
    tool.uId = id;
    return tool;
}

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style)
{
    return CreateSubclassedPopup(*this, WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kTooltipClassName, style, parent);
}

BOOL CToolTipCtrl::AddTool(const TOOLINFOW& tool)
{
    return static_cast<BOOL>(Send(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

void CToolTipCtrl::DelTool(HWND window, UINT_PTR id)
{
    const TOOLINFOW tool = ToolOf(window, id);
    Send(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::SetToolRect(HWND window, UINT_PTR id, const RECT& rect)
{
    TOOLINFOW tool = ToolOf(window, id);
    tool.rect = rect;
    Send(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, HWND window, UINT_PTR id)
{
    TOOLINFOW tool = ToolOf(window, id);
    // The structure's text field is not const, but this message does not write through it.
    tool.lpszText = const_cast<LPWSTR>(text);
    Send(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CToolTipCtrl::RelayEvent(LPMSG message)
{
    Send(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(message));
}

void CToolTipCtrl::Activate(BOOL activate)
{
    Send(TTM_ACTIVATE, static_cast<WPARAM>(activate));
}

void CToolTipCtrl::SetDelayTime(DWORD which, int milliseconds)
{
    // The time travels in the low 16 bits: 500 arrives whole, while 70000 would arrive as 4464.
    Send(TTM_SETDELAYTIME, which, MAKELPARAM(static_cast<WORD>(milliseconds), 0));
}

int CToolTipCtrl::SetMaxTipWidth(int width)
{
    // The answer is the width set before; -1 stands for no limit.
    return static_cast<int>(Send(TTM_SETMAXTIPWIDTH, 0, width));
}

void CToolTipCtrl::Pop()
{
    Send(TTM_POP);
}

LRESULT CToolTipCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    // SendMessage returns after the tip has handled the message, so the callers may pass pointers
    // to their local structures.
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
