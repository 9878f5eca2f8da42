#include "engine/AutoCells.h"

#include <algorithm>
#include <utility>

void CAutoCells::Widen(const CAutoTimeSlot& slot)
{
    std::vector<std::unique_ptr<CAutoSlotCell>> old;
    old.swap(m_table);
    m_timeScales = std::max(m_timeScales, slot.m_timeScale + 1);
    m_lessons = std::max(m_lessons, slot.m_lesson + 1);
    m_table.resize(static_cast<size_t>(m_timeScales) * m_dayHeads.size() * static_cast<size_t>(m_lessons));
    for (std::unique_ptr<CAutoSlotCell>& cell : old) {
        if (cell)
            m_table[IndexOf(cell->m_slot)] = std::move(cell);
    }
}

template <class Visit>
void CAutoCells::ForEachSlotCell(Visit visit) const
{
    for (CAutoSlotCell* head : m_dayHeads) {
        for (CAutoSlotCell* cell = head; cell; cell = cell->m_pNext)
            visit(*cell);
    }
}

CAutoSlotCell* CAutoCells::GetSlot(const CAutoTimeSlot& slot, bool create)
{
    if (CAutoSlotCell* cell = Lookup(slot)) {
        if (create || !cell->m_cells.IsEmpty())
            return cell;
        DeleteSlot(slot, cell);
        return nullptr;
    }
    if (!create)
        return nullptr;
    CAutoSlotCell*& head = m_dayHeads.at(static_cast<size_t>(slot.m_day));
    size_t at = IndexOf(slot);
    if (at == kOutside) {
        Widen(slot);
        at = IndexOf(slot);
    }
    m_table[at] = std::make_unique<CAutoSlotCell>();
    CAutoSlotCell* cell = m_table[at].get();
    cell->m_slot = slot;
    cell->m_pNext = head;
    if (head)
        head->m_pPrev = cell;
    head = cell;
    ++m_dayCounts[static_cast<size_t>(slot.m_day)];
    return cell;
}

void CAutoCells::DeleteSlot(const CAutoTimeSlot& slot, CAutoSlotCell* cell)
{
    const size_t at = IndexOf(slot);
    if (at == kOutside || m_table[at].get() != cell)
        return;
    const auto day = static_cast<size_t>(cell->m_slot.m_day);
    if (cell->m_pPrev)
        cell->m_pPrev->m_pNext = cell->m_pNext;
    else
        m_dayHeads[day] = cell->m_pNext;
    if (cell->m_pNext)
        cell->m_pNext->m_pPrev = cell->m_pPrev;
    --m_dayCounts[day];
    m_table[at].reset();
}

bool CAutoCells::RemoveSlotIfEmpty(const CAutoTimeSlot& slot)
{
    CAutoSlotCell* cell = Lookup(slot);
    if (!cell)
        return true;
    if (!cell->m_cells.IsEmpty())
        return false;
    DeleteSlot(slot, cell);
    return true;
}

void CAutoCells::RemoveSlot(const CAutoTimeSlot& slot)
{
    if (CAutoSlotCell* cell = Lookup(slot))
        DeleteSlot(slot, cell);
}

bool CAutoCells::ContainsRecord(CAutoIDInfo* record) const
{
    for (const CAutoSlotCell* head : m_dayHeads) {
        for (const CAutoSlotCell* cell = head; cell; cell = cell->m_pNext) {
            if (cell->m_cells.Contains(record))
                return true;
        }
    }
    return false;
}

void CAutoCells::RemoveRecord(CAutoIDInfo* record)
{
    std::vector<CAutoSlotCell*> emptied;
    ForEachSlotCell([&](CAutoSlotCell& cell) {
        cell.m_cells.Remove(record);
        if (cell.m_cells.IsEmpty())
            emptied.push_back(&cell);
    });
    for (CAutoSlotCell* cell : emptied)
        DeleteSlot(cell->m_slot, cell);
}

int CAutoCells::CountCells() const
{
    int count = 0;
    ForEachSlotCell([&](const CAutoSlotCell& cell) { count += cell.m_cells.GetCount(); });
    return count;
}

int CAutoCells::GetExclusiveAmount(CAutoExObjectInfo* object) const
{
    int amount = 0;
    ForEachSlotCell([&](const CAutoSlotCell& cell) { amount += cell.m_cells.GetExclusiveAmount(object); });
    return amount;
}

void CAutoCells::Clear()
{
    for (std::unique_ptr<CAutoSlotCell>& cell : m_table)
        cell.reset();
    std::fill(m_dayCounts.begin(), m_dayCounts.end(), 0);
    std::fill(m_dayHeads.begin(), m_dayHeads.end(), nullptr);
}
