/*
 * Creates the small popup tool window and works out its outer size from a client rectangle. Create
 * and CalcBorders both apply WS_POPUP and WS_EX_TOOLWINDOW, and they must agree, or a frame sized
 * by CalcBorders would not fit its contents.
 */
#include "platform/mfc/MiniFrameWnd.h"

#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/windows/NonClientArea.h"
#include "platform/ui/windows/WindowClass.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BOOL CMiniFrameWnd::Create(
    LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT, CCreateContext* context)
{
    if (className == nullptr) {
        // Registered at the first call without a class name and shared by later ones.
        static const LPCTSTR miniFrameClass = AfxRegisterWndClass(CS_DBLCLKS, Cursor::SystemCursor(IDC_ARROW));
        className = miniFrameClass;
    }
    // The framework's own bit is taken out before the style reaches the system, which knows the
    // sizing border as WS_THICKFRAME.
    if ((style & MFS_THICKFRAME) != 0)
        style = (style & ~MFS_THICKFRAME) | WS_THICKFRAME;
    return CreateEx(WS_EX_TOOLWINDOW, className, windowName, style | WS_POPUP, rect.left, rect.top,
        rect.right - rect.left, rect.bottom - rect.top, parent != nullptr ? parent->m_hWnd : nullptr, nullptr, context);
}

void CMiniFrameWnd::CalcBorders(LPRECT rect, DWORD style)
{
    AdjustWindowRectEx(rect, style | WS_POPUP, FALSE, WS_EX_TOOLWINDOW);
}
