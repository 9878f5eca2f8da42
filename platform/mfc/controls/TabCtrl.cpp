/*
 * Wraps the tab control's messages, while the window keeps the tabs themselves. The object holds
 * the image list last set through it and a tool-tip object that borrows the control's tip window.
 * Reflected drawing requests run through the message map to DrawItem. Create, or another
 * attachment, must come before the members that send.
 */
#include "platform/mfc/controls/TabCtrl.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/TabControl.h"

#include <utility>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTabCtrl, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

CTabCtrl::~CTabCtrl()
{
    // The tip is the control's: it goes with the control's window.
    m_tips.Detach();
}

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kTabControlClassName, L"", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int tab, const TCITEMW* item)
{
    return static_cast<LONG>(Send(TCM_INSERTITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(item)));
}

LONG CTabCtrl::InsertItem(int tab, LPCTSTR text, int image)
{
    // The default image of -1 still goes with TCIF_IMAGE and means a tab without an image.
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, tab, text, image, 0);
}

LONG CTabCtrl::InsertItem(UINT mask, int tab, LPCTSTR text, int image, LPARAM data)
{
    TCITEMW item;
    item.mask = mask;
    // The record's text member is not const because it also serves reading; inserting does not
    // write to it.
    item.pszText = const_cast<LPWSTR>(text);
    item.iImage = image;
    item.lParam = data;
    return InsertItem(tab, &item);
}

BOOL CTabCtrl::DeleteItem(int tab)
{
    return static_cast<BOOL>(Send(TCM_DELETEITEM, static_cast<WPARAM>(tab)));
}

BOOL CTabCtrl::DeleteAllItems()
{
    return static_cast<BOOL>(Send(TCM_DELETEALLITEMS));
}

BOOL CTabCtrl::GetItem(int tab, TCITEMW* item) const
{
    return static_cast<BOOL>(Send(TCM_GETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(item)));
}

BOOL CTabCtrl::SetItem(int tab, const TCITEMW* item)
{
    return static_cast<BOOL>(Send(TCM_SETITEMW, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(item)));
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(Send(TCM_GETITEMCOUNT));
}

BOOL CTabCtrl::GetItemRect(int tab, LPRECT rect) const
{
    return static_cast<BOOL>(Send(TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(rect)));
}

int CTabCtrl::GetCurSel() const
{
    return static_cast<int>(Send(TCM_GETCURSEL));
}

int CTabCtrl::SetCurSel(int tab)
{
    return static_cast<int>(Send(TCM_SETCURSEL, static_cast<WPARAM>(tab)));
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const
{
    return static_cast<int>(Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
}

CImageList* CTabCtrl::SetImageList(CImageList* images)
{
    Send(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images != nullptr ? images->GetSafeHandle() : nullptr));
    // The answer is the object given last time, not the message's handle, so a list set by a
    // message sent directly is not seen here. The pointer is kept without ownership: the caller
    // keeps the list alive while the tabs use it.
    return std::exchange(m_images, images);
}

DWORD CTabCtrl::SetExtendedStyle(DWORD style, DWORD mask)
{
    // The mask goes in wParam, before the style; a mask of 0 makes the style apply to all extended
    // styles.
    return static_cast<DWORD>(Send(TCM_SETEXTENDEDSTYLE, mask, static_cast<LPARAM>(style)));
}

CToolTipCtrl* CTabCtrl::GetToolTips()
{
    const auto tips = reinterpret_cast<HWND>(Send(TCM_GETTOOLTIPS));
    if (tips == nullptr)
        return nullptr;
    // Attached once per tip window: a later call with the same handle answers the same object
    // unchanged. For a new handle the old one is detached first, which does not destroy its
    // window.
    if (m_tips.m_hWnd != tips) {
        m_tips.Detach();
        m_tips.Attach(tips);
    }
    return &m_tips;
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CTabCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
