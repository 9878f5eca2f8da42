#include "platform/mfc/controls/Edit.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/Edit.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kEditClassName, L"", style, rect, parent, id);
}

DWORD CEdit::GetSel() const
{
    return static_cast<DWORD>(Send(EM_GETSEL));
}

void CEdit::GetSel(int& start, int& end) const
{
    DWORD from = 0;
    DWORD to = 0;
    Send(EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

void CEdit::SetSel(int start, int end, BOOL)
{
    Send(EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    SetSel(LOWORD(selection), HIWORD(selection), noScroll);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo)
{
    Send(EM_REPLACESEL, static_cast<WPARAM>(canUndo), reinterpret_cast<LPARAM>(text));
}

void CEdit::LimitText(int most)
{
    Send(EM_LIMITTEXT, static_cast<WPARAM>(most));
}

void CEdit::SetLimitText(UINT most)
{
    Send(EM_SETLIMITTEXT, most);
}

UINT CEdit::GetLimitText() const
{
    return static_cast<UINT>(Send(EM_GETLIMITTEXT));
}

BOOL CEdit::SetReadOnly(BOOL readOnly)
{
    return static_cast<BOOL>(Send(EM_SETREADONLY, static_cast<WPARAM>(readOnly)));
}

void CEdit::SetPasswordChar(TCHAR character)
{
    Send(EM_SETPASSWORDCHAR, static_cast<WPARAM>(character));
}

int CEdit::CharFromPos(POINT point) const
{
    const LPARAM at = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
    return static_cast<int>(Send(EM_CHARFROMPOS, 0, at));
}

POINT CEdit::PosFromChar(UINT position) const
{
    const LRESULT answer = Send(EM_POSFROMCHAR, position);
    if (answer == -1)
        return POINT{-1, -1};
    const auto words = static_cast<DWORD_PTR>(answer);
    return POINT{static_cast<SHORT>(LOWORD(words)), static_cast<SHORT>(HIWORD(words))};
}

BOOL CEdit::GetModify() const
{
    return static_cast<BOOL>(Send(EM_GETMODIFY));
}

void CEdit::SetModify(BOOL modified)
{
    Send(EM_SETMODIFY, static_cast<WPARAM>(modified));
}

void CEdit::Copy()
{
    Send(WM_COPY);
}

void CEdit::Cut()
{
    Send(WM_CUT);
}

void CEdit::Paste()
{
    Send(WM_PASTE);
}

BOOL CEdit::Undo()
{
    return static_cast<BOOL>(Send(EM_UNDO));
}

void CEdit::Clear()
{
    Send(WM_CLEAR);
}

LRESULT CEdit::Send(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}
