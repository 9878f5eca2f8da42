#include "platform/mfc/AfxMessageBox.h"

#include "platform/mfc/WinApp.h"
#include "platform/mfc/WinThread.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"

namespace {

bool IsOwnedBy(HWND window, HWND owner)
{
    for (HWND each = window; each; each = GetWindow(each, GW_OWNER)) {
        if (each == owner)
            return true;
    }
    return false;
}

HWND FrameworkBoxOwner()
{
    const CWnd* main = AfxGetMainWnd();
    const HWND mainWindow = main ? main->GetSafeHwnd() : nullptr;
    if (!mainWindow || !IsWindowVisible(mainWindow))
        return nullptr;
    const HWND active = GetActiveWindow();
    return active && IsOwnedBy(active, mainWindow) ? active : mainWindow;
}

}  // namespace

int AfxMessageBox(LPCTSTR text, UINT type)
{
    return MessageBoxW(FrameworkBoxOwner(), text, AfxMessageBoxCaption(), type);
}

LPCTSTR AfxMessageBoxCaption()
{
    const CWinApp* application = AfxGetApp();
    return application ? static_cast<LPCTSTR>(application->m_strAppName) : L"";
}
