#pragma once
// The system class "SysDateTimePick32": a short date in fields (day, month and four-digit year, in
// the locale's order) with a drop button, SM_CXHTHUMB wide, at the right of the client area, whose
// press opens a month popup below the picker (MonthPopup.h). Left and Right move between fields, Up
// and Down step the field (day and month wrap within their valid values), digits type into it; typed
// digits that make no valid date, or a date outside the range, are refused and the field keeps its
// value. The value starts as today by the message clock, and the window text is always the
// formatted value. Each change made by the user tells the parent DTN_DATETIMECHANGE
// (NMDATETIMECHANGE); DTN_DROPDOWN comes before the popup shows and DTN_CLOSEUP after it closed.

#include "platform/ui/Notifications.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/WindowTypes.h"

inline constexpr wchar_t kDateTimePickClassName[] = L"SysDateTimePick32";

inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
// The popup's right edge under the picker's.
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

inline constexpr UINT DTM_FIRST = 0x1000;
// lParam: the SYSTEMTIME that receives the value; answers GDT_VALID.
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
// wParam: GDT_VALID, lParam: the SYSTEMTIME; FALSE for a date that is not valid or outside the range.
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;
// lParam: two SYSTEMTIMEs, the minimum and the maximum; answers the GDTR_ flags of those set.
inline constexpr UINT DTM_GETRANGE = DTM_FIRST + 3;
// wParam: the GDTR_ flags of the ends given in lParam's two SYSTEMTIMEs; the value is kept within.
inline constexpr UINT DTM_SETRANGE = DTM_FIRST + 4;
// The month popup's window while it is open, null otherwise.
inline constexpr UINT DTM_GETMONTHCAL = DTM_FIRST + 8;

inline constexpr WPARAM GDTR_MIN = 0x0001;
inline constexpr WPARAM GDTR_MAX = 0x0002;

LRESULT DateTimePickWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
