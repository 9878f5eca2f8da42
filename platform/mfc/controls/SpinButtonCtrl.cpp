/*
 * Sends the up-down messages for an attached object and unpacks their answers. The position
 * travels in two forms: SetPos and GetPos use a 16-bit word, SetPos32 and GetPos32 the full int.
 * Buddies go out as window handles and come back as objects through FromHandle.
 */
#include "platform/mfc/controls/SpinButtonCtrl.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/UpDown.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kUpDownClassName, L"", style, rect, parent, id);
}

void CSpinButtonCtrl::SetRange32(int lower, int upper)
{
    ::SendMessage(m_hWnd, UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const
{
    ::SendMessage(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int CSpinButtonCtrl::SetPos(int position)
{
    const LRESULT before = ::SendMessage(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(position), 0));
    // The low word is widened with its sign: a position of -5 travels as 0xFFFB and comes back as
    // -5, not 65531.
    return static_cast<SHORT>(LOWORD(static_cast<DWORD>(before)));
}

int CSpinButtonCtrl::GetPos() const
{
    // Not narrowed as in SetPos, so that the error flag in the high word reaches the caller.
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS, 0, 0));
}

int CSpinButtonCtrl::SetPos32(int position)
{
    return static_cast<int>(::SendMessage(m_hWnd, UDM_SETPOS32, 0, position));
}

int CSpinButtonCtrl::GetPos32(BOOL* failed) const
{
    return static_cast<int>(::SendMessage(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(failed)));
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy)
{
    // A null buddy is sent as a null handle, without touching m_hWnd.
    const LRESULT before =
        ::SendMessage(m_hWnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy != nullptr ? buddy->m_hWnd : nullptr), 0);
    return FromHandle(reinterpret_cast<HWND>(before));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return FromHandle(reinterpret_cast<HWND>(::SendMessage(m_hWnd, UDM_GETBUDDY, 0, 0)));
}
