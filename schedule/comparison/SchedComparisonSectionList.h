#pragma once
// Runs of time spans with a value each, sorted by start and never overlapping, into which new spans
// are combined by OR, by counting or by AND: change kinds, conflict codes and availability painted
// over an object's days.

#include "foundation/data/DataObj.h"
#include "model/SchedTime.h"

#include <list>

class CObjInstitution;

class CSchedComparisonSection {
public:
    CSchedComparisonSection() = default;
    CSchedComparisonSection(const CSchedTime& time, int value) : m_time(time), m_value(value) {}

    CSchedTime m_time;
    int m_value = 0;
};

class CSchedComparisonSectionList {
public:
    enum : int { kCombineOr = 0, kCombineCount = 1, kCombineAnd = 2 };

    CSchedComparisonSectionList(int combineMode, const CDataObj& object);

    // Combines the section into the run by the mode (-1: the list's own), unless the mask (-1: none)
    // shares no bit with its value. A list with an object puts the section on it. Counting drops a
    // span whose count falls to 0.
    void Add(CSchedComparisonSection section, int mode = -1, int mask = -1);
    void AddList(const CSchedComparisonSectionList& other, int mode = -1, int mask = -1);
    // The parts of sections outside the range stay, with their values.
    void RemoveRange(const CSchedTime& time);
    // The OR of the values of the sections that overlap the range; 0 for none.
    int GetValue(const CSchedTime& time) const;
    void ReplaceValue(int oldValue, int newValue);
    // The first section of the same value that overlaps the section's time; null for none.
    const CSchedComparisonSection* FindOverlapping(const CSchedComparisonSection& section) const;
    // Joins touching sections of equal values.
    void Compact();
    // Removes the spans of the blocking holidays of the list object's date.
    void CutHolidays(CObjInstitution* school);

    const std::list<CSchedComparisonSection>& GetSections() const { return m_sections; }
    const CDataObj& GetObject() const { return m_object; }
    bool IsEmpty() const { return m_sections.empty(); }

private:
    static int Combine(int mode, int value, int added);

    int m_combineMode;
    CDataObj m_object;
    std::list<CSchedComparisonSection> m_sections;
};
