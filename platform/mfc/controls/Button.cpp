#include "platform/mfc/controls/Button.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BEGIN_MESSAGE_MAP(CButton, CWnd)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CButton::Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kButtonClassName, caption, style, rect, parent, id);
}

int CButton::GetCheck() const
{
    return static_cast<int>(::SendMessage(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int check)
{
    ::SendMessage(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(::SendMessage(m_hWnd, BM_GETSTATE, 0, 0));
}

void CButton::SetState(BOOL highlight)
{
    ::SendMessage(m_hWnd, BM_SETSTATE, static_cast<WPARAM>(highlight), 0);
}

UINT CButton::GetButtonStyle() const
{
    return LOWORD(static_cast<DWORD>(::GetWindowLongPtr(m_hWnd, GWL_STYLE)));
}

void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    ::SendMessage(m_hWnd, BM_SETSTYLE, style, MAKELPARAM(redraw ? 1 : 0, 0));
}

HANDLE CButton::SetImage(UINT type, HANDLE image)
{
    return reinterpret_cast<HANDLE>(::SendMessage(m_hWnd, BM_SETIMAGE, type, reinterpret_cast<LPARAM>(image)));
}

HANDLE CButton::GetImage(UINT type) const
{
    return reinterpret_cast<HANDLE>(::SendMessage(m_hWnd, BM_GETIMAGE, type, 0));
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return static_cast<HBITMAP>(SetImage(IMAGE_BITMAP, bitmap));
}

HBITMAP CButton::GetBitmap() const
{
    return static_cast<HBITMAP>(GetImage(IMAGE_BITMAP));
}

HICON CButton::SetIcon(HICON icon)
{
    return static_cast<HICON>(SetImage(IMAGE_ICON, icon));
}

HICON CButton::GetIcon() const
{
    return static_cast<HICON>(GetImage(IMAGE_ICON));
}

HCURSOR CButton::SetCursor(HCURSOR cursor)
{
    return static_cast<HCURSOR>(SetImage(IMAGE_CURSOR, cursor));
}

HCURSOR CButton::GetCursor() const
{
    return static_cast<HCURSOR>(GetImage(IMAGE_CURSOR));
}

void CButton::DrawItem(LPDRAWITEMSTRUCT) {}
