#pragma once
// The cells of one engine group, per slot: a map from the slot's key to its slot cell, and per day the
// number of slot cells and a linked list of them. Every const lookup here is safe to run on several
// threads at once while nothing writes; the deleting GetSlot is for the thread that builds and changes
// the model.

#include "engine/AutoMapIDCellEx.h"
#include "engine/AutoTimeSlot.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

struct CAutoSlotCell {
    CAutoMapIDCellEx m_cells;
    CAutoTimeSlot m_slot;
    CAutoSlotCell* m_pPrev = nullptr;
    CAutoSlotCell* m_pNext = nullptr;
};

class CAutoCells {
public:
    explicit CAutoCells(int days) : m_dayCounts(static_cast<size_t>(days)), m_dayHeads(static_cast<size_t>(days)) {}
    CAutoCells(const CAutoCells&) = delete;
    CAutoCells& operator=(const CAutoCells&) = delete;
    virtual ~CAutoCells() { Clear(); }

    // With create, a missing slot cell is made at the head of its day. Without, a slot cell found
    // empty is deleted and none given.
    CAutoSlotCell* GetSlot(const CAutoTimeSlot& slot, bool create);
    // The slot cell as it is, empty or not; changes nothing.
    const CAutoSlotCell* FindSlot(const CAutoTimeSlot& slot) const;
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

    int GetDays() const { return static_cast<int>(m_dayHeads.size()); }
    int GetDayCount(int day) const { return m_dayCounts.at(static_cast<size_t>(day)); }
    // The day's slot cells, the newest first.
    const CAutoSlotCell* GetDayHead(int day) const { return m_dayHeads.at(static_cast<size_t>(day)); }

private:
    std::unordered_map<uint32_t, std::unique_ptr<CAutoSlotCell>> m_slots;
    std::vector<int> m_dayCounts;
    std::vector<CAutoSlotCell*> m_dayHeads;
};
