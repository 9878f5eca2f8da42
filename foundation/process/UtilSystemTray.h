#pragma once
// One icon in the taskbar's notification area: shown and removed, changed, animated through a list of
// icons on a timer, its mouse turned into a context menu and a default command for a target window,
// and added again when the taskbar is made anew. Every icon operation does nothing until the icon's
// window is made (Create).

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/shell/NotifyIcon.h"

#include <vector>

class CUtilSystemTray : public CWnd {
public:
    CUtilSystemTray() = default;
    ~CUtilSystemTray() override;

    // The hidden window that receives the icon's messages, and the icon added with the tip; the menu
    // resource of the icon's id is its context menu. False when the window cannot be made.
    bool Create(CWnd* target, UINT callbackMessage, LPCTSTR tip, HICON icon, UINT id);

    bool RemoveIcon();
    bool SetIcon(HICON icon);
    HICON GetIcon() const { return m_nid.hIcon; }

    // Steps through the icons (not owned) every interval, for the seconds given (0: until stopped).
    bool Animate(const std::vector<HICON>& icons, UINT milliseconds, int seconds);
    bool StepAnimation();
    void StopAnimation();

    // The target window, else the calling thread's main window.
    CWnd* GetTargetWnd() const;

    virtual LRESULT OnTrayNotification(WPARAM parameter, LPARAM mouseMessage);
    virtual void CustomizeMenu(HMENU menu);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The icon's window is made only with its icon.
    using CWnd::Create;

    void OnTimer(UINT_PTR id);
    void OnSettingChange(UINT flags, LPCTSTR section);
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
    void InstallIconPending();
    // The context menu's first sub-menu from the menu resource of the icon's id; null when none.
    HMENU LoadContextMenu(HMENU& resource) const;

    DECLARE_MESSAGE_MAP()

    NOTIFYICONDATAW m_nid{};
    bool m_bEnabled = false;
    bool m_bHidden = true;
    bool m_bRemoved = true;
    bool m_bShowIconPending = false;
    CWnd* m_pTarget = nullptr;
    std::vector<HICON> m_icons;
    std::size_t m_nCurrentIcon = 0;
    UINT_PTR m_nTimerId = 0;
    COleDateTime m_animationStart;
    int m_nAnimationSeconds = 0;
    HICON m_hSavedIcon = nullptr;
    UINT m_nDefaultMenuItem = 0;
    bool m_bDefaultMenuItemByPos = true;
    UINT m_nSavedFlags = 0;
};
