#pragma once
// What the schedules keep for one object that has a schedule: the schedule itself, and its statistics per day, week and term
// and in total. A day's statistics are filled from its cells when first read and cached; weeks and
// terms are sums of their days, kept current as days change while their stamp matches the week's or
// term's change count, and summed again when read after it moved. A change of the institution's
// holidays throws every cache away at the next read.

#include "foundation/data/DataMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "model/seams/SchedObjectStats.h"

#include <array>
#include <memory>

class CObj;
struct CSchedFilter;
class CSchedObjectChanges;
class CSchedule;

// What an object's statistics ask of the schedules that keep them.
class CSchedStatsSource {
public:
    // Fills stats from the object's cells of the day, as the document's filler counts them.
    virtual void FillDayStats(const CDataObj& object, const CDataObj& day, CSchedObjectStats& stats) = 0;
    // The linked days of the day's record, whose statistics stand for a day that has none.
    virtual CDataObjs GetLinkedDays(const CDataObj& day) = 0;

protected:
    ~CSchedStatsSource() = default;
};

class CSchedObject {
public:
    CSchedObject(const CDataObj& object, CSchedStatsSource& source);
    CSchedObject(const CSchedObject&) = delete;
    CSchedObject& operator=(const CSchedObject&) = delete;
    // Clears the object's pointer where it names this one, and deletes the schedule.
    virtual ~CSchedObject();

    // Null until the schedules give it one.
    CSchedule* GetSchedule() const { return m_schedule.get(); }
    void SetSchedule(std::unique_ptr<CSchedule> schedule);
    // The schedule, which the object holds no longer.
    std::unique_ptr<CSchedule> TakeSchedule();

    // The cached statistics of a planned or changes day, a week or a term (mode 1 the changes mode's
    // terms), brought up to date first when recalc is set; null for any other key.
    CSchedObjectStats* GetStats(const CDataObj& key, int mode, bool recalc);
    // GetStats with recalc in the mode of the key, copied; false when there are none.
    bool GetStatsCopy(const CDataObj& key, CSchedObjectStats& out);
    // Fills the day's statistics again from its cells.
    void ComputeDayStats(const CDataObj& day);
    // Stores a day's new statistics and moves the totals and the current sums of its week and terms
    // by the difference; a changes day's never reach the totals.
    void StoreDayStats(const CDataObj& day, const CSchedObjectStats& stats);
    // The day's statistics leave the cache, and its week's and terms' current sums.
    void ForgetDay(const CDataObj& day);
    // A cached day is filled again before the next read.
    void MarkDayChanged(const CDataObj& day);
    void Clear();
    // Adds the statistics of each object of the filter's days, or of a day without any those of the
    // days its record links to.
    void SumStats(const CSchedFilter& filter, CSchedObjectStats& out);

    const CDataObj& GetObject() const { return m_object; }
    // Where the object's changes days differ from their plan; null until change tracking stores some.
    CSchedObjectChanges* GetChanges() const { return m_changes.get(); }
    void SetChanges(std::unique_ptr<CSchedObjectChanges> changes);
    const CSchedObjectStats& GetTotals() const { return m_totals; }

private:
    using CStatsMap = CDataMapSelfDeleting<CObj*, CSchedObjectStats*>;

    // The entry under the key, made empty when missing.
    static CSchedObjectStats& Entry(CStatsMap& map, const CDataObj& key);
    // Brings a week's or term's sum up to date with its stamp when asked.
    CSchedObjectStats& GetSum(CStatsMap& map, const CDataObj& key, const CDataObjs& days, int mode, bool recalc);
    // Moves the totals and the current sums of the day's week and terms from before to stats.
    void MoveSums(const CDataObj& day, const CSchedObjectStats& stats, const CSchedObjectStats& before);
    // Moves a cached sum by the difference while it is current.
    static void MoveCurrentSum(CStatsMap& map, const CDataObj& key, const CSchedObjectStats& now,
                               const CSchedObjectStats& before);

    CDataObj m_object;
    CSchedStatsSource& m_source;
    std::unique_ptr<CSchedule> m_schedule;
    std::unique_ptr<CSchedObjectChanges> m_changes;
    int m_holidayStamp = 0;
    CDataObjs m_pendingDays;
    CSchedObjectStats m_totals;  // over the planned days
    CStatsMap m_dayStats;
    CStatsMap m_weekStats;
    std::array<CStatsMap, 2> m_termStats;  // planned, changes
};
