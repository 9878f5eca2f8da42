#pragma once
// The cells of one engine group, per slot: a table of slot cells by time scale, day and lesson, and per
// day the number of slot cells and a linked list of them. Every const lookup here is safe to run on several
// threads at once while nothing writes; the deleting GetSlot is for the thread that builds and changes
// the model.

#include "engine/AutoMapIDCellEx.h"
#include "engine/time/AutoTimeSlot.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

struct CAutoSlotCell {
    CAutoMapIDCellEx m_cells;
    CAutoTimeSlot m_slot;
    // In a group's own cells, how many of them use its exclusive filter, counted as the group stores them.
    int m_filterUsers = 0;
    CAutoSlotCell* m_pPrev = nullptr;
    CAutoSlotCell* m_pNext = nullptr;
};

class CAutoCells {
public:
    explicit CAutoCells(int days) : m_days(std::max(days, 0)) {}
    CAutoCells(const CAutoCells&) = delete;
    CAutoCells& operator=(const CAutoCells&) = delete;
    virtual ~CAutoCells() { Clear(); }

    // With create, a missing slot cell is made at the head of its day; the slot is one of the grid's.
    // Without, a slot cell found empty is deleted and none given.
    CAutoSlotCell* GetSlot(const CAutoTimeSlot& slot, bool create);
    // The slot cell as it is, empty or not; changes nothing. Inline: the workers' occupancy tests.
    const CAutoSlotCell* FindSlot(const CAutoTimeSlot& slot) const { return Lookup(slot); }
    void DeleteSlot(const CAutoTimeSlot& slot, CAutoSlotCell* cell);
    // True when no slot cell is left there; false when it holds cells.
    bool RemoveSlotIfEmpty(const CAutoTimeSlot& slot);
    void RemoveSlot(const CAutoTimeSlot& slot);
    bool ContainsRecord(CAutoIDInfo* record) const;
    // Slot cells that the removal empties go.
    void RemoveRecord(CAutoIDInfo* record);
    int CountCells() const;
    int GetExclusiveAmount(CAutoExObjectInfo* object) const;
    void Clear();

    int GetDays() const { return m_days; }
    // Both throw std::out_of_range past the days.
    int GetDayCount(int day) const { return DayAt(day).m_count; }
    // The day's slot cells, the newest first.
    const CAutoSlotCell* GetDayHead(int day) const { return DayAt(day).m_pHead; }

private:
    static constexpr size_t kOutside = static_cast<size_t>(-1);

    struct Day {
        CAutoSlotCell* m_pHead = nullptr;
        int m_count = 0;
    };
    void CheckDay(int day) const
    {
        if (day < 0 || day >= m_days)
            throw std::out_of_range("CAutoCells: day");
    }
    const Day& DayAt(int day) const
    {
        // What every day reads before the first slot cell.
        static constexpr Day kNoDay{};
        CheckDay(day);
        return m_dayList.empty() ? kNoDay : m_dayList[static_cast<size_t>(day)];
    }

    // Where the slot's cell is in the table; kOutside beyond it.
    size_t IndexOf(const CAutoTimeSlot& slot) const
    {
        if (slot.m_timeScale < 0 || slot.m_timeScale >= m_timeScales || slot.m_day < 0 || slot.m_day >= GetDays() ||
            slot.m_lesson < 0 || slot.m_lesson >= m_lessons)
            return kOutside;
        return (static_cast<size_t>(slot.m_timeScale) * static_cast<size_t>(m_days) + static_cast<size_t>(slot.m_day)) *
                   static_cast<size_t>(m_lessons) +
               static_cast<size_t>(slot.m_lesson);
    }
    CAutoSlotCell* Lookup(const CAutoTimeSlot& slot) const
    {
        const size_t at = IndexOf(slot);
        return at == kOutside ? nullptr : m_table[at].get();
    }
    // The table widened to hold the slot, each cell moved to its new place.
    void Widen(const CAutoTimeSlot& slot);
    template <class Visit>
    void ForEachSlotCell(Visit visit) const;

    // By time scale, then day, then lesson, as wide as the largest time scale and lesson held so far:
    // a lookup is an index, where the workers make millions.
    std::vector<std::unique_ptr<CAutoSlotCell>> m_table;
    int m_timeScales = 0;
    int m_lessons = 0;
    int m_days;
    // Per day, made with the first slot cell: thousands of groups are built before any holds a cell.
    std::vector<Day> m_dayList;
};
