#include "platform/mfc/controls/ComboBox.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/ComboBox.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kComboBoxClassName, L"", style, rect, parent, id);
}

int CComboBox::GetCount() const
{
    return static_cast<int>(Send(CB_GETCOUNT));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(Send(CB_GETCURSEL));
}

int CComboBox::SetCurSel(int item)
{
    return static_cast<int>(Send(CB_SETCURSEL, static_cast<WPARAM>(item)));
}

DWORD_PTR CComboBox::GetItemData(int item) const
{
    return static_cast<DWORD_PTR>(Send(CB_GETITEMDATA, static_cast<WPARAM>(item)));
}

int CComboBox::SetItemData(int item, DWORD_PTR data)
{
    return static_cast<int>(Send(CB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(data)));
}

int CComboBox::GetLBText(int item, LPTSTR buffer) const
{
    return static_cast<int>(Send(CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(buffer)));
}

void CComboBox::GetLBText(int item, CString& text) const
{
    const int length = GetLBTextLen(item);
    if (length < 0) {
        text.Empty();
        return;
    }
    GetLBText(item, text.GetBuffer(length));
    text.ReleaseBuffer(length);
}

int CComboBox::GetLBTextLen(int item) const
{
    return static_cast<int>(Send(CB_GETLBTEXTLEN, static_cast<WPARAM>(item)));
}

int CComboBox::AddString(LPCTSTR text)
{
    return static_cast<int>(Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::InsertString(int item, LPCTSTR text)
{
    return static_cast<int>(Send(CB_INSERTSTRING, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT item)
{
    return static_cast<int>(Send(CB_DELETESTRING, item));
}

void CComboBox::ResetContent()
{
    Send(CB_RESETCONTENT);
}

int CComboBox::FindStringExact(int after, LPCTSTR text) const
{
    return static_cast<int>(Send(CB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetItemHeight(int item, UINT height)
{
    return static_cast<int>(Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(item), MAKELPARAM(height, 0)));
}

int CComboBox::GetItemHeight(int item) const
{
    return static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(item)));
}

void CComboBox::ShowDropDown(BOOL show)
{
    Send(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}

BOOL CComboBox::GetDroppedState() const
{
    return static_cast<BOOL>(Send(CB_GETDROPPEDSTATE));
}

int CComboBox::SetDroppedWidth(UINT width)
{
    return static_cast<int>(Send(CB_SETDROPPEDWIDTH, width));
}

int CComboBox::SetExtendedUI(BOOL extended)
{
    return static_cast<int>(Send(CB_SETEXTENDEDUI, static_cast<WPARAM>(extended)));
}

void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CComboBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
