/*
 * Swaps planned days for their linked days inside the caller's own reference or list, and puts the
 * old content back on destruction. The reference or list must therefore outlive the guard, and
 * anything written to it meanwhile is lost.
 */
#include "schedule/SchedSourceDayTime.h"

#include "foundation/data/DataArrMap.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/SchedTimes.h"

namespace {

// The links of the record of a planned day; null for any other reference and without links.
const CDataArrMap<CSchedDay*>* PlannedDayLinks(const CDataObj& ref)
{
    const CObjDay* day = CObjDay::FromRef(ref);
    if (day == nullptr || day->m_kind != kKindDay || day->m_pLinkedRef == nullptr)
        return nullptr;
    const CDataArrMap<CSchedDay*>& links = day->m_pLinkedRef->GetLinkedDays();
    // An empty list counts as no links, so callers may take the first link without checking.
    return links.IsEmpty() ? nullptr : &links;
}

}  // namespace

CSchedSourceDayTime::CSchedSourceDayTime(CDataObj& ref, CSchedDay* preferred) : m_pRef(&ref), m_keptRef(ref)
{
    ref = StandIn(ref, preferred);
}

CDataObj CSchedSourceDayTime::StandIn(const CDataObj& ref, CSchedDay* preferred)
{
    if (const CDataArrMap<CSchedDay*>* links = PlannedDayLinks(ref))
        return (links->Find(preferred) >= 0 ? preferred : links->GetAt(0))->m_day;
    return ref;
}

CSchedSourceDayTime::CSchedSourceDayTime(CSchedTimes& times, CSchedDay* preferred)
    : m_pTimes(&times), m_pKeptTimes(std::make_unique<CSchedTimes>(times))
{
    // The list is rebuilt from the kept copy, so the order of the times stays and the copies of
    // one time stand together in its place.
    times.RemoveAll();
    for (POSITION pos = m_pKeptTimes->GetHeadPosition(); pos != nullptr;) {
        CSchedTime time = m_pKeptTimes->GetNext(pos);
        const CDataArrMap<CSchedDay*>* links = PlannedDayLinks(time.m_obj);
        if (links == nullptr) {
            times.AddTail(time);
        } else if (links->Find(preferred) >= 0) {
            time.m_obj = preferred->m_day;
            times.AddTail(time);
        } else {
            // With three linked days and no preferred one among them, a time 480-540 becomes three
            // times 480-540, one per day.
            for (int i = 0; i < links->GetCount(); ++i) {
                time.m_obj = links->GetAt(i)->m_day;
                times.AddTail(time);
            }
        }
    }
}

CSchedSourceDayTime::~CSchedSourceDayTime()
{
    // Each constructor sets just one of the two pointers, which tells what to restore.
    if (m_pRef != nullptr)
        *m_pRef = m_keptRef;
    else
        *m_pTimes = *m_pKeptTimes;
}
