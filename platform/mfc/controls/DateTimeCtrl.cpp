#include "platform/mfc/controls/DateTimeCtrl.h"

#include "platform/mfc/ControlCreation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/controls/DateTimePick.h"

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateSubclassedControl(*this, kDateTimePickClassName, L"", style, rect, parent, id);
}

BOOL CDateTimeCtrl::GetTime(COleDateTime& time) const
{
    SYSTEMTIME value;
    if (GetTime(&value) != GDT_VALID)
        return FALSE;
    time = COleDateTime(value);
    return TRUE;
}

DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME time) const
{
    if (!::IsWindow(m_hWnd) || !time)
        return GDT_NONE;
    return static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(time)));
}

BOOL CDateTimeCtrl::SetTime(const COleDateTime& time)
{
    SYSTEMTIME value;
    return time.GetAsSystemTime(value) && SetTime(&value);
}

BOOL CDateTimeCtrl::SetTime(LPSYSTEMTIME time)
{
    if (!time)
        return FALSE;
    return ::SendMessage(m_hWnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(time)) != 0;
}

BOOL CDateTimeCtrl::SetRange(const COleDateTime* minimum, const COleDateTime* maximum)
{
    SYSTEMTIME ends[2];
    WPARAM which = 0;
    if (minimum) {
        if (!minimum->GetAsSystemTime(ends[0]))
            return FALSE;
        which |= GDTR_MIN;
    }
    if (maximum) {
        if (!maximum->GetAsSystemTime(ends[1]))
            return FALSE;
        which |= GDTR_MAX;
    }
    return ::SendMessage(m_hWnd, DTM_SETRANGE, which, reinterpret_cast<LPARAM>(ends)) != 0;
}

DWORD CDateTimeCtrl::GetRange(COleDateTime* minimum, COleDateTime* maximum) const
{
    SYSTEMTIME ends[2];
    const auto which = static_cast<DWORD>(::SendMessage(m_hWnd, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(ends)));
    if (minimum && (which & GDTR_MIN) != 0)
        *minimum = COleDateTime(ends[0]);
    if (maximum && (which & GDTR_MAX) != 0)
        *maximum = COleDateTime(ends[1]);
    return which;
}
