/*
 * Caches an object's statistics per day, week and term. A day's figures come from the source when
 * first asked for; weeks and terms are summed from their days and stamped with the change count of
 * their key. When a day's figures change, StoreDayStats moves the totals and the sums that are
 * still current by the difference, so they need no new summing. Days marked as changed wait until
 * the next GetStats, which works them out before it answers.
 */
#include "schedule/SchedObject.h"

#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/collections/ObjsSemesters.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedObjectChanges.h"
#include "schedule/Schedule.h"

#include <utility>

namespace {

constexpr int kStatsMapBlock = 10;
constexpr UINT kStatsHashSize = 17;

bool IsStatsDay(int kind)
{
    return kind == kKindDay || kind == kKindChangesDay;
}

bool IsStatsWeek(int kind)
{
    return kind == kKindWeek || kind == kKindChangesWeek;
}

int StatsModeOf(const CDataObj& key)
{
    // Whatever is no changes day or week gets 0, a term included, so GetStatsCopy and SumStats
    // read a term's planned sum.
    const int kind = key.GetKind();
    return kind == kKindChangesDay || kind == kKindChangesWeek ? 1 : 0;
}

// The change count of the institution's holidays; 0 without them.
int HolidaysChangeCount(const CDataObj& object)
{
    const CObjs* objs = object.IsSet() ? object.m_pObj->m_pObjs : nullptr;
    // An object outside any collection falls back on the current institution.
    CObjInstitution* school = objs != nullptr ? objs->m_pSchool : GetCurrentSchool();
    const CObjs* holidays = school != nullptr ? school->GetObjs(kKindHoliday) : nullptr;
    return holidays != nullptr ? holidays->GetChangeCount() : 0;
}

}  // namespace

CSchedObject::CSchedObject(const CDataObj& object, CSchedStatsSource& source)
    : m_object(object), m_source(source), m_dayStats(kStatsMapBlock), m_weekStats(kStatsMapBlock),
      m_termStats{CStatsMap(kStatsMapBlock), CStatsMap(kStatsMapBlock)}
{
    // The tables are made with their first entries: most objects that a layer of trials reads keep
    // no statistics there.
    m_dayStats.InitHashTable(kStatsHashSize, false);
    m_weekStats.InitHashTable(kStatsHashSize, false);
    for (CStatsMap& terms : m_termStats)
        terms.InitHashTable(kStatsHashSize, false);
}

CSchedObject::~CSchedObject()
{
    // Another instance may have been made for the same object; the link is cleared only if it
    // leads here.
    if (m_object.IsSet() && m_object.m_pObj->m_pSchedObject == this)
        m_object.m_pObj->m_pSchedObject = nullptr;
    m_schedule.reset();
    Clear();
}

void CSchedObject::SetSchedule(std::unique_ptr<CSchedule> schedule)
{
    m_schedule = std::move(schedule);
}

std::unique_ptr<CSchedule> CSchedObject::TakeSchedule()
{
    return std::move(m_schedule);
}

void CSchedObject::SetChanges(std::unique_ptr<CSchedObjectChanges> changes)
{
    m_changes = std::move(changes);
}

CSchedObjectStats& CSchedObject::Entry(CStatsMap& map, const CDataObj& key)
{
    CSchedObjectStats* stats = map.Find(key.m_pObj);
    if (stats == nullptr) {
        stats = new CSchedObjectStats();
        map.SetAt(key.m_pObj, stats);
    }
    return *stats;
}

CSchedObjectStats* CSchedObject::GetStats(const CDataObj& key, int mode, bool recalc)
{
    if (recalc) {
        // A changed holiday count makes every stored figure doubtful, so all are dropped, the
        // pending days with them, before anything is looked up.
        const int holidays = HolidaysChangeCount(m_object);
        if (holidays != m_holidayStamp) {
            m_holidayStamp = holidays;
            Clear();
        }
    }
    if (!m_pendingDays.IsEmpty()) {
        // The list is copied and emptied first because ComputeDayStats comes back here through
        // StoreDayStats; with the days still listed it would never end.
        const CDataObjs pending = m_pendingDays;
        m_pendingDays.RemoveAll(true);
        for (int i = 0; i < pending.GetCount(); ++i)
            ComputeDayStats(pending.GetAt(i));
    }

    const int kind = key.GetKind();
    if (IsStatsDay(kind)) {
        if (CSchedObjectStats* cached = m_dayStats.Find(key.m_pObj))
            return cached;
        // The entry must exist before the computation: StoreDayStats asks for the same day again,
        // finds this empty entry as the earlier state and fills it.
        CSchedObjectStats& made = Entry(m_dayStats, key);
        ComputeDayStats(key);
        return &made;
    }
    if (IsStatsWeek(kind)) {
        const CDataObjs* days = key.GetChildren();
        return &GetSum(m_weekStats, key, days != nullptr ? *days : CDataObjs(), mode, recalc);
    }
    if (kind == kKindTerm) {
        CDataObjs days;
        CObjsSemesters::CollectTermDays(CDataObjs(key), mode == 1, days);
        return &GetSum(m_termStats[mode == 1 ? 1 : 0], key, days, mode, recalc);
    }
    return nullptr;
}

CSchedObjectStats& CSchedObject::GetSum(CStatsMap& map, const CDataObj& key, const CDataObjs& days, int mode,
                                        bool recalc)
{
    CSchedObjectStats& sum = Entry(map, key);
    // Without recalc the stored sum is returned as it stands, which for a new key is an empty one.
    if (!recalc || sum.m_stamp == key.m_pObj->m_changeCount)
        return sum;
    sum = CSchedObjectStats();
    for (int i = 0; i < days.GetCount(); ++i) {
        const CDataObj& day = *days.GetPtrAt(i);
        if (day.IsDeleted())
            continue;
        if (const CSchedObjectStats* stats = GetStats(day, mode, true))
            sum.Add(*stats);
    }
    // Stamped only after the loop. A day first computed within the loop also reaches
    // MoveCurrentSum, which passes over a sum whose stamp is not current; stamped earlier, the sum
    // would count that day twice.
    sum.m_stamp = key.m_pObj->m_changeCount;
    return sum;
}

bool CSchedObject::GetStatsCopy(const CDataObj& key, CSchedObjectStats& out)
{
    const CSchedObjectStats* stats = GetStats(key, StatsModeOf(key), true);
    if (stats == nullptr)
        return false;
    out = *stats;
    return true;
}

void CSchedObject::ComputeDayStats(const CDataObj& day)
{
    if (day.IsDeleted())
        return;
    CSchedObjectStats stats;
    m_source.FillDayStats(m_object, day, stats);
    StoreDayStats(day, stats);
}

void CSchedObject::StoreDayStats(const CDataObj& day, const CSchedObjectStats& stats)
{
    const int mode = StatsModeOf(day);
    CSchedObjectStats* entry = GetStats(day, mode, true);
    // A copy, since the entry is overwritten before the sums are moved.
    const CSchedObjectStats before = entry != nullptr ? *entry : CSchedObjectStats();
    if (before.IsEmpty() && stats.IsEmpty())
        return;
    if (entry != nullptr)
        *entry = stats;
    // The sums gain the new figures and lose the old: if a day goes from 4 to 6, a week's 20
    // becomes 26 and then 22.
    MoveSums(day, stats, before);
}

void CSchedObject::ForgetDay(const CDataObj& day)
{
    const CSchedObjectStats* entry = m_dayStats.Find(day.m_pObj);
    if (entry == nullptr)
        return;
    // The sums give up the day's figures while its entry still exists; RemoveKey comes after.
    MoveSums(day, CSchedObjectStats(), *entry);
    m_dayStats.RemoveKey(day.m_pObj);
}

void CSchedObject::MoveSums(const CDataObj& day, const CSchedObjectStats& stats, const CSchedObjectStats& before)
{
    const int mode = StatsModeOf(day);
    // The totals leave out changes days.
    if (day.GetKind() != kKindChangesDay) {
        m_totals.Add(stats);
        m_totals.Subtract(before);
    }
    const CDataObj week = day.GetParent();
    if (IsStatsDay(day.GetKind()) && week.IsSet())
        MoveCurrentSum(m_weekStats, week, stats, before);
    const CDataObjs terms = CObjsSemesters::CollectTerms(CDataObjs(day));
    for (int i = 0; i < terms.GetCount(); ++i) {
        if (!terms.GetPtrAt(i)->IsDeleted())
            MoveCurrentSum(m_termStats[mode], *terms.GetPtrAt(i), stats, before);
    }
}

void CSchedObject::MoveCurrentSum(CStatsMap& map, const CDataObj& key, const CSchedObjectStats& now,
                                  const CSchedObjectStats& before)
{
    CSchedObjectStats* sum = map.Find(key.m_pObj);
    // A missing or outdated sum is left alone, as GetSum builds it anew from the days when next
    // asked to recalculate.
    if (sum == nullptr || sum->m_stamp != key.m_pObj->m_changeCount)
        return;
    sum->Add(now);
    sum->Subtract(before);
}

void CSchedObject::MarkDayChanged(const CDataObj& day)
{
    // A day without an entry needs no mark, because its first request computes it anyway.
    if (m_dayStats.Find(day.m_pObj) != nullptr)
        m_pendingDays.Add(day);
}

void CSchedObject::Clear()
{
    m_dayStats.RemoveAll();
    m_weekStats.RemoveAll();
    for (CStatsMap& terms : m_termStats)
        terms.RemoveAll();
    // The totals are built up from the day entries' differences, so they must start from nothing
    // together with them; otherwise days computed again would be added a second time.
    m_totals = CSchedObjectStats();
    m_pendingDays.RemoveAll(true);
}

void CSchedObject::SumStats(const CSchedFilter& filter, CSchedObjectStats& out)
{
    for (int i = 0; i < filter.m_days.GetCount(); ++i) {
        const CDataObj& item = *filter.m_days.GetPtrAt(i);
        // An item that has statistics of its own is added directly; for any other, where GetStats
        // gives null, the days the source links to it are added one by one.
        if (const CSchedObjectStats* stats = GetStats(item, StatsModeOf(item), true)) {
            out.Add(*stats);
            continue;
        }
        const CDataObjs linked = m_source.GetLinkedDays(item);
        for (int j = 0; j < linked.GetCount(); ++j) {
            const CDataObj& day = *linked.GetPtrAt(j);
            if (const CSchedObjectStats* stats = GetStats(day, StatsModeOf(day), true))
                out.Add(*stats);
        }
    }
}
