/*
 * Passes the list notifications, a range of application messages, from the splitter to its parent
 * and returns the parent's answer; other messages go to CCtrlSplit.
 */
#include "views/database/VantorDbSplit.h"

#include "controls/ControlMessages.h"
#include "platform/ui/messages/SendMessage.h"

LRESULT CVantorDbSplit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message >= WM_APP_LIST_NOTIFY_FIRST && message <= WM_APP_LIST_NOTIFY_LAST) {
        HWND const page = ::GetParent(m_hWnd);
        return page != nullptr ? ::SendMessage(page, message, wParam, lParam) : 0;
    }
    return CCtrlSplit::WindowProc(message, wParam, lParam);
}
