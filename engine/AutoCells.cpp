/*
 * Files the cells of each time slot in two structures: a flat table that owns them and finds them
 * by index, and a linked list per day for walking them. Slots are made on demand, the table
 * growing to fit, and both structures must change together. A slot cell keeps its address until it
 * is deleted, so the lists can hold plain pointers.
 */
#include "engine/AutoCells.h"

#include <algorithm>
#include <utility>

// Only time scales and lessons grow, not days: 1 time scale, 5 days and 6 lessons make 30 places,
// and a slot at lesson 7 raises them to 40. The new bounds must be set before the cells are filed
// again by their own slots.
void CAutoCells::Widen(const CAutoTimeSlot& slot)
{
    std::vector<std::unique_ptr<CAutoSlotCell>> old;
    old.swap(m_table);
    m_timeScales = std::max(m_timeScales, slot.m_timeScale + 1);
    m_lessons = std::max(m_lessons, slot.m_lesson + 1);
    m_table.resize(static_cast<size_t>(m_timeScales) * static_cast<size_t>(m_days) * static_cast<size_t>(m_lessons));
    for (std::unique_ptr<CAutoSlotCell>& cell : old) {
        if (cell)
            m_table[IndexOf(cell->m_slot)] = std::move(cell);
    }
}

// The next link is read after the visit, so a visitor must not delete the cell it is given.
template <class Visit>
void CAutoCells::ForEachSlotCell(Visit visit) const
{
    for (const Day& day : m_dayList) {
        for (CAutoSlotCell* cell = day.m_pHead; cell; cell = cell->m_pNext)
            visit(*cell);
    }
}

// Even a plain look can delete: without create, an empty slot is removed and null returned, which
// ends any pointer to it. A slot just created therefore lasts through such a look only once it is
// filled.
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
    CheckDay(slot.m_day);
    // The day lists are made with the first slot, so until then the walks find no days.
    if (m_dayList.empty())
        m_dayList.resize(static_cast<size_t>(m_days));
    Day& day = m_dayList[static_cast<size_t>(slot.m_day)];
    size_t at = IndexOf(slot);
    if (at == kOutside) {
        Widen(slot);
        at = IndexOf(slot);
    }
    m_table[at] = std::make_unique<CAutoSlotCell>();
    CAutoSlotCell* cell = m_table[at].get();
    cell->m_slot = slot;
    cell->m_pNext = day.m_pHead;
    if (day.m_pHead)
        day.m_pHead->m_pPrev = cell;
    day.m_pHead = cell;
    ++day.m_count;
    return cell;
}

void CAutoCells::DeleteSlot(const CAutoTimeSlot& slot, CAutoSlotCell* cell)
{
    const size_t at = IndexOf(slot);
    // A cell that is not the one filed at this slot is left alone.
    if (at == kOutside || m_table[at].get() != cell)
        return;
    Day& day = m_dayList[static_cast<size_t>(cell->m_slot.m_day)];
    if (cell->m_pPrev)
        cell->m_pPrev->m_pNext = cell->m_pNext;
    else
        day.m_pHead = cell->m_pNext;
    if (cell->m_pNext)
        cell->m_pNext->m_pPrev = cell->m_pPrev;
    --day.m_count;
    // This comes last because it frees the cell, and with it the slot argument when the caller
    // passed the cell's own.
    m_table[at].reset();
}

// True means that no slot is left here, also when there was none before.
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
    for (const Day& day : m_dayList) {
        for (const CAutoSlotCell* cell = day.m_pHead; cell; cell = cell->m_pNext) {
            if (cell->m_cells.Contains(record))
                return true;
        }
    }
    return false;
}

void CAutoCells::RemoveRecord(CAutoIDInfo* record)
{
    // Deletion waits until the walk is over; slots that were empty beforehand go as well.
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
    // The lists still point at the freed cells until this resets them; the table keeps its size
    // for reuse.
    std::fill(m_dayList.begin(), m_dayList.end(), Day());
}
