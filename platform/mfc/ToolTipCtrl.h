#pragma once
// The framework's tooltip: a window of the system class "tooltips_class32"
// (platform/ui/controls/Tooltip.h) whose members send the tip's messages.

#include "platform/mfc/Wnd.h"
#include "platform/ui/Notifications.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    CToolTipCtrl() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A topmost tip owned by the parent's window. FALSE, with the last error set, when the window is
    // not made or the object has one already (ERROR_ALREADY_EXISTS).
    virtual BOOL Create(CWnd* parent, DWORD style = 0);

    BOOL AddTool(const TOOLINFOW& tool);
    void DelTool(HWND window, UINT_PTR id);
    void SetToolRect(HWND window, UINT_PTR id, const RECT& rect);
    void UpdateTipText(LPCTSTR text, HWND window, UINT_PTR id);
    void RelayEvent(LPMSG message);
    void Activate(BOOL activate);
    void SetDelayTime(DWORD which, int milliseconds);
    int SetMaxTipWidth(int width);
    void Pop();

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
