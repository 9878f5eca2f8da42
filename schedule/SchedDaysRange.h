#pragma once
// What a list of days spans: the dates of its dated days and the weekdays of all of them.

#include "foundation/data/DataEnums.h"
#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/OleDateTime.h"

// first: the earliest date at 00:00, last: the latest at 23:59:59, both invalid when no day is
// dated; weekdays (0 Sunday to 6 Saturday) gains those of the dated days and the generic days'
// own. References that are no days are passed over.
void GetDaysRange(const CDataObjs& days, COleDateTime& first, COleDateTime& last, CDataEnums& weekdays);
