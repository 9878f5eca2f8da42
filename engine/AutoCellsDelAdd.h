#pragma once
// A delta over the engine's cells: per slot, the lessons and exclusive uses it deletes and adds, laid
// over a parent delta, or over the current state when it has none. A delta records only what it adds
// on top of its parent. The reads here change nothing, so that workers may share a parent.

#include "engine/AutoMapIDCellEx.h"
#include "engine/AutoTimeSlot.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The changes at one slot. A record is never both deleted and added here.
struct CAutoCellDelAdd {
    using Records = std::unordered_map<CAutoIDInfo*, CAutoCellNotes>;

    CAutoMapIDCellEx m_deletedCells;
    CAutoMapIDCellEx m_addedCells;
    Records m_deletedRecords;
    Records m_addedRecords;
};

class CAutoCellsDelAdd {
public:
    explicit CAutoCellsDelAdd(CAutoCellsDelAdd* parent) : m_pParent(parent) {}
    CAutoCellsDelAdd(const CAutoCellsDelAdd&) = delete;
    CAutoCellsDelAdd& operator=(const CAutoCellsDelAdd&) = delete;
    virtual ~CAutoCellsDelAdd() = default;

    // The check flags and the parent stay.
    void Clear();
    // With create, an empty entry is made when there is none.
    CAutoCellDelAdd* GetOrCreateDelta(const CAutoTimeSlot& slot, bool create);
    const CAutoCellDelAdd* FindDelta(const CAutoTimeSlot& slot) const;
    bool IsEmpty() const { return m_slots.empty(); }
    // Ascending: by time scale, then day, then lesson.
    void GetSortedKeys(std::vector<uint32_t>& out) const;
    // This delta's amount of the record and its parents'.
    int GetAmount(CAutoIDInfo* record) const;
    // This delta alone, without its parent.
    bool IsDeletedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const;
    bool IsAddedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const;

    CAutoCellsDelAdd* GetParent() const { return m_pParent; }
    const std::unordered_map<uint32_t, std::unique_ptr<CAutoCellDelAdd>>& GetSlots() const { return m_slots; }

    int m_checkConflicts = 1;
    int m_checkPatterns = 1;
    // Per record: lessons added minus lessons deleted, each weighted by its day; no entry at 0.
    std::unordered_map<CAutoIDInfo*, int> m_amounts;
    int m_totalAmount = 0;
    int m_removedCount = 0;
    int m_runStamp = 0;

private:
    std::unordered_map<uint32_t, std::unique_ptr<CAutoCellDelAdd>> m_slots;
    CAutoCellsDelAdd* m_pParent;
};
