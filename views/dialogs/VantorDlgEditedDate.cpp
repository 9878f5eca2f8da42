#include "views/dialogs/VantorDlgEditedDate.h"

#include "controls/calendar/CtrlCalendarDrop.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "model/ObjProperty.h"

#include <vector>

COleDateTime GetEditedDay(const CCtrlTree& tree, bool endOfDay)
{
    const CCtrlDrop* const drop = tree.GetEditDrop();
    const auto* const calendar = drop != nullptr ? dynamic_cast<const CCtrlCalendarDrop*>(drop->GetCurCtrlWnd()) : nullptr;
    std::vector<COleDateTime> dates;
    int kind = 0;
    if (calendar == nullptr || !calendar->GetSelectedDates(dates, kind) || dates.empty())
        return NoDate();
    const COleDateTime& day = dates.front();
    COleDateTime date;
    if (endOfDay)
        date.SetDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), 23, 59, 59);
    else
        date.SetDate(day.GetYear(), day.GetMonth(), day.GetDay());
    return date;
}
