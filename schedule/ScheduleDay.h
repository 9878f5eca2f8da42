#pragma once
// One day of an object's schedule: 16 slots of 90 minutes, each holding the pieces of the object's
// cells that fall in its window, with the day's running totals of minutes. Slot 16 and above, the
// night after the day, share the places of slots 0 to 15, so a place holds the pieces of two windows.
//
// The framework's array stands alone here: nothing asks a day for its run-time class or stores it.

#include "platform/mfc/Array.h"

class CDataObj;
class CSchedCell;

// A slot's pieces, a raw chain that the slot owns, and whether they are the slot's own cells, which
// must not give way to those of source days or of a base schedule.
class CSchedSlotCell {
public:
    CSchedSlotCell() = default;
    CSchedSlotCell(const CSchedSlotCell&) = delete;
    CSchedSlotCell& operator=(const CSchedSlotCell&) = delete;
    CSchedSlotCell(CSchedSlotCell&& other) noexcept;
    CSchedSlotCell& operator=(CSchedSlotCell&& other) noexcept;
    ~CSchedSlotCell() { Clear(); }

    // The other's mark and copies of its cells (only the blocked ones when asked), moved onto the time
    // object when it is set.
    void CopyFrom(const CSchedSlotCell& other, const CDataObj& timeObj, bool onlyBlocked);
    // Adopts the chain, each cell stripped of what only passes and views put on it: the marks besides
    // blocked and fixated, saved choices, removed objects, change marks, source and joined counters.
    void SetCells(CSchedCell* first);
    void Clear();
    // The minutes of the pieces; unblocked receives those of the unblocked ones. 0 without cells.
    int GetLength(int& unblocked) const;

    bool m_own = false;
    CSchedCell* m_cells = nullptr;
};

class CScheduleDay : public CArray<CSchedSlotCell> {
public:
    CScheduleDay(int slots, bool loaded);

    // Holds every cell of the day; a day of an object other than an activity is filled from the
    // object's activities on first use while it is not.
    bool m_loaded = false;
    int m_totalMinutes = 0;
    int m_unblockedMinutes = 0;
    int m_checkStamp = 0;  // the conflict store's generation when the day was last checked
};
