#pragma once
// The state of one command's menu item or other window (a bar's button, a dialog's control), which
// the command's update handlers set: enabled, checked, its text. DoUpdate asks the update handlers
// of a target's routing; a menu's or a bar's pass fills the members for each item in turn.

#include "platform/win/BaseTypes.h"

class CCmdTarget;
class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;

    // A popup item (m_pSubMenu set) is left as it is: its state follows its items.
    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (which a menu item shows as checked).
    virtual void SetCheck(int check = 1);
    // A menu item shows the choice with its check mark.
    virtual void SetRadio(BOOL on = TRUE);
    // A menu item keeps its id, its state and its owner drawing: only its string changes.
    virtual void SetText(LPCTSTR text);
    // Called by an update handler that leaves the request to the next target of the routing too.
    void ContinueRouting();

    // Asks the target's routing for the command's state; when no update handler enabled or
    // disabled it and disableIfNoHandler is set, the item is enabled exactly when some command
    // handler would take the command. TRUE when an update handler took the request.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;         // the item's position in m_pMenu
    CMenu* m_pMenu = nullptr;  // the menu of the item, or null for another window
    CMenu* m_pSubMenu = nullptr;  // the popup that the item opens, or null
    CWnd* m_pOther = nullptr;  // the window of a command that is not a menu item
    UINT m_nIndexMax = 0;      // the menu's item count, for updates that add or remove items
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};
