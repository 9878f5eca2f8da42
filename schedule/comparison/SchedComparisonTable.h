#pragma once
// Section lists per object under one filter, whose range bounds what the table answers; and a table
// per object, as the engine keeps them.

#include "foundation/data/DataObj.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "schedule/comparison/SchedComparisonSectionList.h"

#include <map>
#include <memory>

class CObj;
class CObjInstitution;
class CSchedLessonArray;

class CSchedComparisonTable {
public:
    enum : int { kBreakFlagValue = 0x200 };

    CSchedComparisonTable(const CSchedFilter& filter, int combineMode);
    CSchedComparisonTable(const CSchedComparisonTable&) = delete;
    CSchedComparisonTable& operator=(const CSchedComparisonTable&) = delete;
    virtual ~CSchedComparisonTable() = default;

    // Null when missing unless create.
    CSchedComparisonSectionList* GetSectionList(const CDataObj& obj, bool create);
    // Each object's list, in the table's order.
    template <class Visit>
    void ForEachList(Visit visit) const
    {
        for (const auto& [obj, list] : m_lists)
            visit(*list);
    }
    void AddSection(const CSchedTime& time, int value);
    void RemoveRange(const CSchedTime& time);
    // Of a dated day's list.
    void CutHolidays(const CDataObj& day, CObjInstitution* school);
    // 0 for an object without a list, -1 for a range reaching outside the filter's (every range when
    // the filter's end is unset), else the list's.
    int GetValue(const CSchedTime& time) const;
    int GetValue(const CSchedComparisonSectionList& sections) const;
    void AddTable(const CSchedComparisonTable& other, int mode = -1, int mask = -1);
    // Some section of the other with a value meets a value of this table's list of its object.
    bool Intersects(const CSchedComparisonTable& other) const;
    bool IsEmpty() const { return m_lists.empty(); }
    void ReplaceValue(int oldValue, int newValue);
    void Compact();
    // Keeps the object's sections within the valid lessons, the filter's window of the object bounding
    // the first gap and the last; nothing without lessons other than breaks.
    void RemoveOutsideLessons(const CDataObj& obj, const CSchedLessonArray* lessons);
    // Paints the valid lessons: breaks (with the break flag's bit), and lessons whose break period
    // differs from breakPeriods where the lessons' set has break periods.
    void AddLessonSections(const CDataObj& obj, const CSchedLessonArray* lessons, bool breakPeriods, int value);

    const CSchedFilter& GetFilter() const { return m_filter; }
    // The options that the conflict flags apply before reading the table.
    bool m_removeOutsideLessons = true;
    bool m_cutHolidays = true;
    bool m_addLessonSections = true;

private:
    int m_combineMode;
    CSchedFilter m_filter;
    std::map<CObj*, std::unique_ptr<CSchedComparisonSectionList>> m_lists;
};

class CSchedComparisonTables {
public:
    CSchedComparisonTables(const CSchedFilter& filter, int combineMode);
    CSchedComparisonTables(const CSchedComparisonTables&) = delete;
    CSchedComparisonTables& operator=(const CSchedComparisonTables&) = delete;
    virtual ~CSchedComparisonTables() = default;

    // Null when missing unless create; a new one takes the tables' filter and mode.
    CSchedComparisonTable* GetTable(const CDataObj& obj, bool create);

private:
    int m_combineMode;
    CSchedFilter m_filter;
    std::map<CObj*, std::unique_ptr<CSchedComparisonTable>> m_tables;
};
