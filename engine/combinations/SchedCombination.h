#pragma once
// One step of a chain of the combinations search: the lessons it moved (as they were and at their new
// place), those it lifted out there, and what is still to be placed after it, over schedules of its
// own that show the parent's timetable with this step's changes.

#include "schedule/cells/SchedCellPtr.h"

#include <atomic>
#include <memory>

class CSchedCombinations;
class CSchedConflicts;
class CSchedSchedules;

class CSchedCombination {
public:
    // The root's parent is null: its schedules lie over the document's.
    CSchedCombination(CSchedCombinations& owner, CSchedCombination* parent);
    virtual ~CSchedCombination();
    CSchedCombination(const CSchedCombination&) = delete;
    CSchedCombination& operator=(const CSchedCombination&) = delete;

    CSchedSchedules& GetSchedules() const { return *m_schedules; }
    CSchedConflicts& GetConflicts() const { return *m_conflicts; }
    CSchedCombination* GetParent() const { return m_parent; }

    // The first group of the cells (marked with the handled flag, as they all are afterwards) and the
    // number of groups: a lesson with the lessons at its time that involve the same objects of the
    // browse's kind or share its set, an empty cell with the empty cells of its day; a lesson group
    // takes the cells of its set placed with it. Empty when the group holds a fixated cell; firstGroup,
    // when given, gets the group's own cells in any case.
    CSchedCellPtr GetNextGroup(const CSchedCellPtr& cells, int& groups, CSchedCellPtr* firstGroup = nullptr) const;
    // The first pending cell whose activity chooses rooms, and how many there are.
    CSchedCellPtr GetRoomChoiceCells(int& groups) const;

    const int m_id;
    int m_order = 0;                 // among the reported ones, from 1
    std::atomic<int> m_reported = 0;  // reported chains through this step
    int m_enrolment = 0;             // met requests
    int m_enrolmentShort = 0;        // students not fully enrolled
    CSchedCellPtr m_pending;
    CSchedCellPtr m_from;
    CSchedCellPtr m_to;
    CSchedCellPtr m_displaced;

private:
    CSchedCombinations& m_owner;
    CSchedCombination* const m_parent;
    std::unique_ptr<CSchedSchedules> m_schedules;
    std::unique_ptr<CSchedConflicts> m_conflicts;
};
