#include "platform/mfc/values/Time.h"

#include <optional>

namespace {

CString FormatOrEmpty(const std::optional<CalendarTime>& time, LPCTSTR format)
{
    return time ? time->Format(format) : CString();
}

}  // namespace

CTime::CTime(const SYSTEMTIME& time)
{
    const CalendarTime fields{time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute, time.wSecond};
    m_time = fields.ToLocalTimeT().value_or(0);
}

CTime CTime::GetCurrentTime()
{
    return CTime(std::time(nullptr));
}

CString CTime::Format(LPCTSTR format) const
{
    return FormatOrEmpty(GetCalendarTime(), format);
}

CString CTime::FormatGmt(LPCTSTR format) const
{
    return FormatOrEmpty(CalendarTime::UtcOf(m_time), format);
}
