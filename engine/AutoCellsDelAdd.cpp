#include "engine/AutoCellsDelAdd.h"

#include <algorithm>

namespace {

bool HoldsMoveEntry(const CAutoCellDelAdd::Records& records, CAutoIDInfo* record)
{
    const auto found = records.find(record);
    return found != records.end() && found->second.m_first != 0;
}

} // namespace

void CAutoCellsDelAdd::Clear()
{
    m_slots.clear();
    m_amounts.clear();
    m_totalAmount = 0;
    m_removedCount = 0;
    m_runStamp = 0;
}

CAutoCellDelAdd* CAutoCellsDelAdd::GetOrCreateDelta(const CAutoTimeSlot& slot, bool create)
{
    const uint32_t key = slot.GetKey();
    const auto found = m_slots.find(key);
    if (found != m_slots.end())
        return found->second.get();
    if (!create)
        return nullptr;
    return m_slots.emplace(key, std::make_unique<CAutoCellDelAdd>()).first->second.get();
}

const CAutoCellDelAdd* CAutoCellsDelAdd::FindDelta(const CAutoTimeSlot& slot) const
{
    const auto found = m_slots.find(slot.GetKey());
    return found == m_slots.end() ? nullptr : found->second.get();
}

void CAutoCellsDelAdd::GetSortedKeys(std::vector<uint32_t>& out) const
{
    out.clear();
    for (const auto& [key, delta] : m_slots)
        out.push_back(key);
    std::sort(out.begin(), out.end());
}

int CAutoCellsDelAdd::GetAmount(CAutoIDInfo* record) const
{
    int amount = 0;
    for (const CAutoCellsDelAdd* delta = this; delta; delta = delta->m_pParent) {
        const auto found = delta->m_amounts.find(record);
        if (found != delta->m_amounts.end())
            amount += found->second;
    }
    return amount;
}

bool CAutoCellsDelAdd::IsDeletedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    const CAutoCellDelAdd* delta = FindDelta(slot);
    return delta && HoldsMoveEntry(delta->m_deletedRecords, record);
}

bool CAutoCellsDelAdd::IsAddedAt(CAutoIDInfo* record, const CAutoTimeSlot& slot) const
{
    const CAutoCellDelAdd* delta = FindDelta(slot);
    return delta && HoldsMoveEntry(delta->m_addedRecords, record);
}
