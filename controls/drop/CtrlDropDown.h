#pragma once
// The popup of a drop: a topmost tool window owned by the thread's main window, framed in one
// pixel, that hosts the drop's pages and sends the keys on to the current one. Showing and hiding it
// raise the flags that keep the main frames' active look meanwhile.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/Wnd.h"

class CCtrlDrop;

// The popup's window class, of RegisterDropDownClass.
inline constexpr wchar_t kDropDownClassName[] = L"VantorDropDown";

// Once, at start-up: double clicks, saved bits, and a drop shadow unless running on Wine.
BOOL RegisterDropDownClass();

class CCtrlDropDown : public CWnd {
    DECLARE_DYNAMIC(CCtrlDropDown)

public:
    explicit CCtrlDropDown(CCtrlDrop* owner) : m_pOwner(owner) {}

    // popup in screen coordinates, page in the popup's client coordinates.
    void Show(const CRect& popup, const CRect& page, bool show);

    CCtrlDrop* m_pOwner;

protected:
    // Keys go on to the current page's window as they came.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSysCommand(UINT command, LPARAM lParam);
    // The page of the tab that became active.
    LRESULT OnTabSelected(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    bool m_bShown = false;
};
