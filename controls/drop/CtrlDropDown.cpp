/*
 * Runs the popup window that hosts a drop's pages. Show places the pages and the popup and puts it
 * on screen, or hides it and hands the focus back to the field. In between, WindowProc diverts
 * keys to the current page and a tab message makes the drop show its active page. The shown flag
 * ties Show to OnDestroy, so that the grid's drop-down state is cleared on either way out.
 */
#include "controls/drop/CtrlDropDown.h"

#include "controls/ControlMessages.h"
#include "controls/PopupTransition.h"
#include "controls/drop/CtrlDrop.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/theme/WineFlags.h"
#include "platform/grid/GridDropDown.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/mfc/WindowClasses.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

BOOL RegisterDropDownClass()
{
    WNDCLASS description;
    description.style = CS_DBLCLKS | CS_SAVEBITS | (RunningOnWine ? 0 : CS_DROPSHADOW);
    description.lpfnWndProc = &DefWindowProc;
    description.lpszClassName = kDropDownClassName;
    return AfxRegisterClass(&description);
}

IMPLEMENT_DYNAMIC(CCtrlDropDown, CWnd)

BEGIN_MESSAGE_MAP(CCtrlDropDown, CWnd)
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CCtrlDropDown::OnTabSelected)
END_MESSAGE_MAP()

void CCtrlDropDown::Show(const CRect& popup, const CRect& page, bool show)
{
    if (show) {
        m_bShown = true;
        SetGridDropDownOpen(true);
        g_bPopupTransition = true;
        // One pixel on each side stays free for the frame that OnPaint draws: a page of
        // 0,0,200,150 becomes 1,1,199,149. All pages get the same place, not just the current one,
        // so a later change of tab needs no move.
        CRect inside = page;
        inside.DeflateRect(1, 1);
        for (int index = 0; index < m_pOwner->GetCtrlCount(); ++index)
            m_pOwner->GetCtrlWnd(index)->MoveWindow(&inside, FALSE);
        ::SetWindowPos(m_hWnd, HWND_TOPMOST, popup.left, popup.top, popup.Width(), popup.Height(), SWP_SHOWWINDOW);
        g_bPopupTransition = false;
        return;
    }
    g_bPopupTransition = true;
    ShowWindow(SW_HIDE);
    g_bPopupTransition = false;
    // Cleared here together with m_bShown, so destroying the hidden popup later does not clear the
    // grid's state a second time.
    SetGridDropDownOpen(false);
    m_bShown = false;
    CCtrlDropUp& field = m_pOwner->GetField();
    // A field that is not visible cannot usefully take the focus, so its parent gets it instead.
    if (field.IsWindowVisible())
        field.SetFocus();
    else if (const HWND parent = ::GetParent(field.m_hWnd))
        ::SetFocus(parent);
}

LRESULT CCtrlDropDown::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR) {
        // The focus need not be in the page for it to get the keys. With no current page the key
        // is dropped, and in neither case does it reach the message map.
        if (CWnd* const page = m_pOwner->GetCurCtrlWnd())
            ::SendMessage(page->m_hWnd, message, wParam, lParam);
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// A popup that goes while it is shown, with its drop or its owner, leaves no drop-down open.
void CCtrlDropDown::OnDestroy()
{
    if (m_bShown)
        SetGridDropDownOpen(false);
    CWnd::OnDestroy();
}

void CCtrlDropDown::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const COLORREF frame = GetThemeColor(THEME_LINE);
    dc.Draw3dRect(&client, frame, frame);
}

// The pages cover all but the frame.
BOOL CCtrlDropDown::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// No moving, sizing or closing from the system menu's keys.
void CCtrlDropDown::OnSysCommand(UINT, LPARAM)
{
}

LRESULT CCtrlDropDown::OnTabSelected(WPARAM, LPARAM)
{
    m_pOwner->ShowActivePage();
    return 1;
}
