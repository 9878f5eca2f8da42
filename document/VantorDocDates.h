#pragma once
// The days of a date's week and of its month, as the calendar control counts them (controls/
// CalendarDates.h), which lies above the document: start-up installs the control's functions, and
// tests do. Without them a week or a month has no days.

#include "platform/mfc/values/OleDateTime.h"

#include <vector>

class CDataEnums;

struct CVantorDocDates {
    void (*addWeekDates)(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates,
                         int first, int last) = nullptr;
    void (*addMonthDates)(const COleDateTime& date, const CDataEnums* weekdays, std::vector<COleDateTime>& dates) = nullptr;
};

void SetDocumentDates(const CVantorDocDates& dates);
const CVantorDocDates& GetDocumentDates();
