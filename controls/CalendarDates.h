#pragma once
// The calendar control's date arithmetic, which needs no window: the days of a date's week and of its
// month, each appended at 00:00 when its weekday is among the given ones (any weekday for none or an
// empty set; 0 Sunday to 6 Saturday).

#include "platform/mfc/values/OleDateTime.h"

#include <vector>

class CDataEnums;

// The days first to last of the date's week, 0 being the user's first day of the week.
void AddWeekDates(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates, int first,
                  int last);
void AddMonthDates(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates);
