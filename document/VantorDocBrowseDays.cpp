// The days a view tab shows when it shows only days that hold something: the loaded days on which one
// of the tab's objects has a lesson. The grid's refresh job asks this on its working thread; the
// schedules guard themselves.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "model/SchedDay.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"

namespace {

// A planned day counts its filed cells; a changes day has none of its own to count and is asked for
// the cells of the lesson times' day.
bool HasBrowseLessonsOnDay(CSchedSchedules& schedules, const CDataObj& object, const CSchedDay& day,
                           const CSchedTime& dayRange)
{
    if (day.m_day.GetKind() == kKindDay)
        return schedules.GetDayCellCount(object, day.m_day) > 0;
    CSchedCellQuery query;
    query.withDescendants = true;
    query.withBlocked = true;
    const CSchedTime time(day.m_day, dayRange.m_start, dayRange.m_end);
    return !schedules.GetCells(object, time, query).IsEmpty();
}

}  // namespace

bool CVantorDoc::FillBrowseDays(CSchedBrowse* browse, bool changesDays, bool keepDays, bool onlySelected)
{
    CDataObjs& shown = browse->m_filter.m_days;
    CDataObjs selected;
    bool changed = false;
    if (onlySelected) {
        selected = shown;
        shown.RemoveAll(false);
    }
    if (!keepDays) {
        shown.RemoveAll(false);
        changed = true;
    }
    CDataObjs related;
    for (int i = 0; i < browse->m_objects.GetCount(); ++i)
        m_Schedules.CollectRelatedObjects(related, browse->m_objects.GetAt(i), true, browse);

    const CSchedTime dayRange = GetDayRange();
    for (CSchedDay* day : m_Days) {
        if (day->m_isChangesDay != changesDays)
            continue;
        if (onlySelected && !selected.IsEmpty() && selected.Find(day->m_day) < 0)
            continue;
        if (!CSchedFilter::MatchesTerms(browse->m_filter.m_terms, day->m_day) || !day->IsLoaded())
            continue;
        for (int i = 0; i < related.GetCount(); ++i) {
            if (!HasBrowseLessonsOnDay(m_Schedules, related.GetAt(i), *day, dayRange))
                continue;
            if (shown.Find(day->m_day) < 0) {
                shown.Add(day->m_day);
                changed = true;
            }
            break;
        }
    }
    return changed;
}
