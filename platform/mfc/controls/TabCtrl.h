#pragma once
// The framework's tab control: a window of the system class "SysTabControl32"
// (platform/ui/controls/TabControl.h) subclassed by the object, whose members send the control's
// messages. An owner-drawn tab control draws its tabs in DrawItem, which its parent's requests reach
// by reflection, as they do the TCN_ notifications of ON_NOTIFY_REFLECT entries.

#include "platform/mfc/controls/ImageList.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/Notifications.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)

public:
    CTabCtrl() = default;
    ~CTabCtrl() override;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // As CEdit::Create, with the tab styles (TCS_).
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The new tab's index, -1 when it is not made.
    LONG InsertItem(int tab, const TCITEMW* item);
    LONG InsertItem(int tab, LPCTSTR text, int image = -1);
    LONG InsertItem(UINT mask, int tab, LPCTSTR text, int image, LPARAM data);
    BOOL DeleteItem(int tab);
    BOOL DeleteAllItems();
    BOOL GetItem(int tab, TCITEMW* item) const;
    BOOL SetItem(int tab, const TCITEMW* item);
    int GetItemCount() const;
    BOOL GetItemRect(int tab, LPRECT rect) const;
    int GetCurSel() const;
    // The current tab before, -1 for a tab outside the tabs.
    int SetCurSel(int tab);
    int HitTest(TCHITTESTINFO* info) const;
    // The list set before through the object.
    CImageList* SetImageList(CImageList* images);
    DWORD SetExtendedStyle(DWORD style, DWORD mask = 0);
    // The tip of a TCS_TOOLTIPS control, null without one; it lives as long as the object.
    CToolTipCtrl* GetToolTips();

    // For TCS_OWNERDRAWFIXED: the tab's drawing. Nothing here.
    virtual void DrawItem(LPDRAWITEMSTRUCT item);

protected:
    DECLARE_MESSAGE_MAP()

private:
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    CImageList* m_images = nullptr;
    CToolTipCtrl m_tips;
};
