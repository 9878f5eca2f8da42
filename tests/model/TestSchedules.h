#pragma once
// Schedules for the object tests, installed while they live: they keep data for the objects that a
// test gives statistics or cell counts, answer the statistics of an object on a day, week or term in
// planned or changes mode, note every item they were asked about, know the order of the days' records
// that a test gives them, answer a day's record as the day carries it, and read a day's cells by
// noting the record and setting the day's loaded flag. Without a document they keep nothing.

#include "foundation/data/DataObj.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/ObjLesson.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/SchedObjectStats.h"
#include "platform/mfc/values/OleDateTime.h"

#include <initializer_list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class CSchedDay;
class CSchedLessonArray;

namespace test {

class TestSchedules final : public CObjScheduleModel {
public:
    struct Asked {
        CObj* item;
        bool changes;
        bool operator==(const Asked&) const = default;
    };

    TestSchedules()
    {
        SetScheduleModel(this);
        m_hour.m_start = 0;
        m_hour.m_end = kHour;
        m_day.m_start = 0;
        m_day.m_end = kDay;
    }
    ~TestSchedules() { SetScheduleModel(nullptr); }
    TestSchedules(const TestSchedules&) = delete;
    TestSchedules& operator=(const TestSchedules&) = delete;

    // The object's statistics on the item, to be filled in.
    CSchedObjectStats& Stats(CObj& obj, CObj& item, bool changes = false)
    {
        return m_data[&obj].stats[{&item, changes}];
    }
    // A slot's figure as a test writes it: its minutes, its whole count as minutes of a period of an
    // hour, and its fraction as minutes of a period of a day, 1440 minutes long.
    void SetFigure(CSchedObjectStats& stats, int slot, const CObjQuantity& figure)
    {
        stats.m_minutes[slot] = figure.m_minutes;
        CDataObjs& periods = stats.m_periods[slot];
        periods.RemoveAll(true);
        if (figure.m_count > 0)
            periods.Add(CDataObj(&m_hour, static_cast<short>(figure.m_count * kHour)));
        if (figure.m_countFraction > 0)
            periods.Add(CDataObj(&m_day, static_cast<short>(figure.m_countFraction)));
    }
    void SetFigures(CSchedObjectStats& stats, std::initializer_list<CObjQuantity> figures)
    {
        int slot = 0;
        for (const CObjQuantity& figure : figures)
            SetFigure(stats, slot++, figure);
    }
    // The object's own cells, and those shared with and at other objects.
    void SetCells(CObj& obj, int own) { m_data[&obj].own = own; }
    void SetCellsWith(CObj& obj, CObj& other, int cells) { m_data[&obj].with[&other] = cells; }
    void SetCellsIn(CObj& obj, CObj& other, int cells) { m_data[&obj].in[&other] = cells; }
    // Every cell the object's schedule holds.
    void SetScheduleCells(CObj& obj, int cells) { m_data[&obj].held = cells; }

    bool MakeSchedObject(CObj& obj) override { return Find(obj) != nullptr; }
    void AddStats(CObj& obj, const CDataObj& item, bool changes, CSchedObjectStats& stats) override
    {
        m_asked.push_back({item.m_pObj, changes});
        const Data* data = Find(obj);
        const auto found = data->stats.find({item.m_pObj, changes});
        if (found != data->stats.end())
            stats.Add(found->second);
    }
    int CountCells(CObj& obj) override
    {
        const Data* data = Find(obj);
        return data != nullptr ? data->own : 0;
    }
    int CountCellsWith(CObj& obj, const CDataObj& ref) override { return Lookup(obj, &Data::with, ref); }
    int CountCellsIn(CObj& obj, const CDataObj& ref) override { return Lookup(obj, &Data::in, ref); }
    int CountScheduleCells(CObj& obj) override
    {
        const Data* data = Find(obj);
        return data != nullptr ? data->held : 0;
    }
    CSchedDay* GetNextScheduleDay(const CSchedDay& day) override
    {
        const auto found = m_nextDays.find(&day);
        return m_hasDocument && found != m_nextDays.end() ? found->second : nullptr;
    }
    CSchedDay* GetDaySchedule(const CDataObj& day) override
    {
        const CObjDay* obj = CObjDay::FromRef(day);
        return m_hasDocument && obj != nullptr ? obj->m_pLinkedRef : nullptr;
    }
    void LoadCells(const CSchedDay& day) override
    {
        if (!m_hasDocument)
            return;
        m_readDays.push_back(&day);
        if (CObjDay* obj = CObjDay::FromRef(day.m_day))
            obj->m_schedLoaded = true;
    }
    CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool) override
    {
        const auto found = m_dateDays.find({DaysOf(date), changes});
        return m_hasDocument && found != m_dateDays.end() ? found->second : nullptr;
    }
    bool IsHolidayDate(const COleDateTime& date) override { return m_holidays.contains(DaysOf(date)); }
    bool IsDayLessonArray(const CSchedLessonArray&, const CDataObj&) override { return true; }

    // The records of dated days in either mode, and the holidays, by whole days of their dates.
    static int DaysOf(const COleDateTime& date) { return static_cast<int>(static_cast<DATE>(date)); }
    std::map<std::pair<int, bool>, CSchedDay*> m_dateDays;
    std::set<int> m_holidays;

    bool m_hasDocument = true;
    std::vector<Asked> m_asked;
    // The calendar's order of the days' records: the record that follows each.
    std::map<const CSchedDay*, CSchedDay*> m_nextDays;
    // The records whose cells were read, in the order of reading.
    std::vector<const CSchedDay*> m_readDays;

private:
    static constexpr int kHour = 60;
    static constexpr int kDay = 1440;  // a count's fraction is in 1440ths of one

    struct Data {
        std::map<std::pair<const CObj*, bool>, CSchedObjectStats> stats;
        int own = 0;
        int held = 0;
        std::map<const CObj*, int> with;
        std::map<const CObj*, int> in;
    };

    const Data* Find(const CObj& obj) const
    {
        const auto found = m_data.find(&obj);
        return m_hasDocument && found != m_data.end() ? &found->second : nullptr;
    }
    int Lookup(const CObj& obj, std::map<const CObj*, int> Data::*cells, const CDataObj& ref) const
    {
        const Data* data = Find(obj);
        if (data == nullptr)
            return 0;
        const auto found = (data->*cells).find(ref.m_pObj);
        return found != (data->*cells).end() ? found->second : 0;
    }

    std::map<const CObj*, Data> m_data;
    CObjLesson m_hour{CDataObj()};
    CObjLesson m_day{CDataObj()};
};

}  // namespace test
