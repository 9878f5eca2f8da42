#include "platform/mfc/controls/ListBox.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/ListBox.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BEGIN_MESSAGE_MAP(CListBox, CWnd)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kListBoxClassName, L"", style, rect, parent, id);
}

int CListBox::GetCount() const
{
    return static_cast<int>(Send(LB_GETCOUNT));
}

int CListBox::GetCurSel() const
{
    return static_cast<int>(Send(LB_GETCURSEL));
}

int CListBox::SetCurSel(int item)
{
    return static_cast<int>(Send(LB_SETCURSEL, static_cast<WPARAM>(item)));
}

int CListBox::GetTopIndex() const
{
    return static_cast<int>(Send(LB_GETTOPINDEX));
}

DWORD_PTR CListBox::GetItemData(int item) const
{
    return static_cast<DWORD_PTR>(Send(LB_GETITEMDATA, static_cast<WPARAM>(item)));
}

int CListBox::SetItemData(int item, DWORD_PTR data)
{
    return static_cast<int>(Send(LB_SETITEMDATA, static_cast<WPARAM>(item), static_cast<LPARAM>(data)));
}

int CListBox::GetItemRect(int item, LPRECT rect) const
{
    return static_cast<int>(Send(LB_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

int CListBox::GetItemHeight(int item) const
{
    return static_cast<int>(Send(LB_GETITEMHEIGHT, static_cast<WPARAM>(item)));
}

int CListBox::SetItemHeight(int item, UINT height)
{
    return static_cast<int>(Send(LB_SETITEMHEIGHT, static_cast<WPARAM>(item), MAKELPARAM(height, 0)));
}

int CListBox::AddString(LPCTSTR text)
{
    return static_cast<int>(Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CListBox::InsertString(int item, LPCTSTR text)
{
    return static_cast<int>(Send(LB_INSERTSTRING, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(UINT item)
{
    return static_cast<int>(Send(LB_DELETESTRING, item));
}

void CListBox::ResetContent()
{
    Send(LB_RESETCONTENT);
}

int CListBox::FindStringExact(int after, LPCTSTR text) const
{
    return static_cast<int>(Send(LB_FINDSTRINGEXACT, static_cast<WPARAM>(after), reinterpret_cast<LPARAM>(text)));
}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

LRESULT CListBox::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
