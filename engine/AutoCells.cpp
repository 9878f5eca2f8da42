#include "engine/AutoCells.h"

#include <algorithm>

CAutoSlotCell* CAutoCells::GetSlot(const CAutoTimeSlot& slot, bool create)
{
    const auto found = m_slots.find(slot.GetKey());
    if (found != m_slots.end()) {
        CAutoSlotCell* cell = found->second.get();
        if (create || !cell->m_cells.IsEmpty())
            return cell;
        DeleteSlot(slot, cell);
        return nullptr;
    }
    if (!create)
        return nullptr;
    auto made = std::make_unique<CAutoSlotCell>();
    CAutoSlotCell* cell = made.get();
    cell->m_slot = slot;
    CAutoSlotCell*& head = m_dayHeads.at(static_cast<size_t>(slot.m_day));
    cell->m_pNext = head;
    if (head)
        head->m_pPrev = cell;
    head = cell;
    ++m_dayCounts[static_cast<size_t>(slot.m_day)];
    m_slots.emplace(slot.GetKey(), std::move(made));
    return cell;
}

const CAutoSlotCell* CAutoCells::FindSlot(const CAutoTimeSlot& slot) const
{
    const auto found = m_slots.find(slot.GetKey());
    return found == m_slots.end() ? nullptr : found->second.get();
}

void CAutoCells::DeleteSlot(const CAutoTimeSlot& slot, CAutoSlotCell* cell)
{
    const auto found = m_slots.find(slot.GetKey());
    if (found == m_slots.end() || found->second.get() != cell)
        return;
    const auto day = static_cast<size_t>(cell->m_slot.m_day);
    if (cell->m_pPrev)
        cell->m_pPrev->m_pNext = cell->m_pNext;
    else
        m_dayHeads[day] = cell->m_pNext;
    if (cell->m_pNext)
        cell->m_pNext->m_pPrev = cell->m_pPrev;
    --m_dayCounts[day];
    m_slots.erase(found);
}

bool CAutoCells::RemoveSlotIfEmpty(const CAutoTimeSlot& slot)
{
    const auto found = m_slots.find(slot.GetKey());
    if (found == m_slots.end())
        return true;
    if (!found->second->m_cells.IsEmpty())
        return false;
    DeleteSlot(slot, found->second.get());
    return true;
}

void CAutoCells::RemoveSlot(const CAutoTimeSlot& slot)
{
    const auto found = m_slots.find(slot.GetKey());
    if (found != m_slots.end())
        DeleteSlot(slot, found->second.get());
}

bool CAutoCells::ContainsRecord(CAutoIDInfo* record) const
{
    for (const auto& [key, cell] : m_slots) {
        if (cell->m_cells.Contains(record))
            return true;
    }
    return false;
}

void CAutoCells::RemoveRecord(CAutoIDInfo* record)
{
    std::vector<CAutoSlotCell*> emptied;
    for (const auto& [key, cell] : m_slots) {
        cell->m_cells.Remove(record);
        if (cell->m_cells.IsEmpty())
            emptied.push_back(cell.get());
    }
    for (CAutoSlotCell* cell : emptied)
        DeleteSlot(cell->m_slot, cell);
}

int CAutoCells::CountCells() const
{
    int count = 0;
    for (const auto& [key, cell] : m_slots)
        count += cell->m_cells.GetCount();
    return count;
}

int CAutoCells::GetExclusiveAmount(CAutoExObjectInfo* object) const
{
    int amount = 0;
    for (const auto& [key, cell] : m_slots)
        amount += cell->m_cells.GetExclusiveAmount(object);
    return amount;
}

void CAutoCells::Clear()
{
    m_slots.clear();
    std::fill(m_dayCounts.begin(), m_dayCounts.end(), 0);
    std::fill(m_dayHeads.begin(), m_dayHeads.end(), nullptr);
}
