/*
 * Stores one owned cell per record and, on request, a tally of how many cells hold each object,
 * which lets MayHoldOrPartner answer without visiting the cells. The changes made through
 * SetEntry, SetExclusive, Remove and MoveCell keep a known tally in step, while GetOrCreate gives
 * it up. Cells that go are emptied into a list of spares belonging to the thread, from which new
 * ones are taken first.
 */
#include "engine/AutoMapIDCellEx.h"

#include "engine/AutoIDInfo.h"
#include "engine/containers/AutoThreadScratch.h"

#include <algorithm>
#include <memory>
#include <vector>

// The caller may change the returned cell without the map noticing, so the tally is dropped.
// MayHoldOrPartner then answers true for every object until TallyHolders is called again.
CAutoCellEx* CAutoMapIDCellEx::GetOrCreate(CAutoIDInfo* record)
{
    m_pHolders.reset();
    return GetOrCreateCell(record);
}

CAutoCellEx* CAutoMapIDCellEx::GetOrCreateCell(CAutoIDInfo* record)
{
    // The lookup inserts a null pointer for a new record, which is filled at once, as the other
    // methods dereference cells without a check.
    std::unique_ptr<CAutoCellEx>& cell = m_cells[record];
    if (!cell)
        cell = TakeSpare(Spares());
    return cell.get();
}

void CAutoMapIDCellEx::SetEntry(CAutoIDInfo* record, CAutoExObjectInfo* object, const CAutoCellNotes& notes)
{
    CAutoCellEx* cell = GetOrCreateCell(record);
    // Asked before SetAt, because overwriting the notes of an object already in the cell adds no
    // holder.
    if (!cell->m_objects.Contains(object))
        TallyHolder(object, 1);
    cell->m_objects.SetAt(object, notes);
}

void CAutoMapIDCellEx::Remove(CAutoIDInfo* record)
{
    const auto found = m_cells.find(record);
    if (found == m_cells.end())
        return;
    DropCell(std::move(found->second));
    m_cells.erase(found);
}

void CAutoMapIDCellEx::DeleteAll()
{
    if (!m_cells.empty()) {
        SpareCells& spares = Spares();
        for (auto& [record, cell] : m_cells)
            KeepSpare(spares, std::move(cell));
        m_cells.clear();
    }
    // Cleared, not reset: the tally of an empty map is known, so MayHoldOrPartner can still answer
    // false.
    if (m_pHolders)
        m_pHolders->clear();
}

void CAutoMapIDCellEx::TallyHolders()
{
    // Starts from an empty tally, so a repeated call does not count the cells twice.
    m_pHolders = std::make_unique<Holders>();
    for (const auto& [record, cell] : m_cells)
        TallyCell(*cell, 1);
}

bool CAutoMapIDCellEx::MayHoldOrPartner(const CAutoExObjectInfo* object) const
{
    // Without a tally the answer must be true, as a false one promises that no cell is concerned.
    if (!m_pHolders || m_pHolders->contains(object))
        return true;
    return std::any_of(object->m_secondPartners.begin(), object->m_secondPartners.end(),
                       [this](const auto& partner) { return m_pHolders->contains(partner.first); });
}

void CAutoMapIDCellEx::TallyCell(const CAutoCellEx& cell, int change)
{
    for (const auto& [object, notes] : cell.m_objects.GetObjects())
        TallyHolder(object, change);
}

void CAutoMapIDCellEx::TallyHolder(const CAutoExObjectInfo* object, int change)
{
    if (!m_pHolders)
        return;
    // An object in two cells counts 2; leaving one makes it 1, leaving the other makes it 0 and
    // erases the entry. MayHoldOrPartner tests only for presence, so no entry may stay at 0.
    const auto found = m_pHolders->find(object);
    if (found == m_pHolders->end())
        (*m_pHolders)[object] = change;
    else if ((found->second += change) == 0)
        m_pHolders->erase(found);
}

void CAutoMapIDCellEx::DropCell(std::unique_ptr<CAutoCellEx> cell)
{
    // The tally comes first, as KeepSpare empties the cell and its objects could no longer be
    // counted out.
    TallyCell(*cell, -1);
    KeepSpare(Spares(), std::move(cell));
}

CAutoMapIDCellEx::SpareCells& CAutoMapIDCellEx::Spares()
{
    return CAutoThreadScratch<SpareCells>::Get();
}

std::unique_ptr<CAutoCellEx> CAutoMapIDCellEx::TakeSpare(SpareCells& spares)
{
    if (spares.empty())
        return std::make_unique<CAutoCellEx>();
    std::unique_ptr<CAutoCellEx> cell = std::move(spares.back());
    spares.pop_back();
    return cell;
}

void CAutoMapIDCellEx::KeepSpare(SpareCells& spares, std::unique_ptr<CAutoCellEx> cell)
{
    // Enough for the slots of a few moves; a map emptied of more gives the rest back.
    constexpr size_t kMostSpareCells = 4096;
    // Beyond the limit the cell is destroyed with the parameter when the function returns.
    if (spares.size() >= kMostSpareCells)
        return;
    // Emptied on the way in, so TakeSpare can hand it out as if newly made.
    cell->Clear();
    spares.push_back(std::move(cell));
}

const CAutoCellEx* CAutoMapIDCellEx::Find(CAutoIDInfo* record) const
{
    const auto found = m_cells.find(record);
    return found == m_cells.end() ? nullptr : found->second.get();
}

void CAutoMapIDCellEx::MoveCell(CAutoIDInfo* from, CAutoIDInfo* to)
{
    const auto found = m_cells.find(from);
    if (found == m_cells.end() || from == to)
        return;
    // The cell is taken out and its entry erased before the insertion below, so found is not used
    // once the map has changed. The moved cell's objects keep their count; only those of a
    // replaced cell leave the tally.
    std::unique_ptr<CAutoCellEx> cell = std::move(found->second);
    m_cells.erase(found);
    std::unique_ptr<CAutoCellEx>& target = m_cells[to];
    if (target)
        DropCell(std::move(target));
    target = std::move(cell);
}

void CAutoMapIDCellEx::CopyFrom(const CAutoMapIDCellEx& other)
{
    if (&other == this)
        return;
    SpareCells& spares = Spares();
    m_cells.CopyOwnedFrom(
        other.m_cells, [&spares](std::unique_ptr<CAutoCellEx> cell) { KeepSpare(spares, std::move(cell)); },
        [&spares] { return TakeSpare(spares); });
    // The tally has to match the copied cells, so one describing the former cells goes when the
    // source has none.
    if (!other.m_pHolders)
        m_pHolders.reset();
    else if (m_pHolders)
        *m_pHolders = *other.m_pHolders;
    else
        m_pHolders = std::make_unique<Holders>(*other.m_pHolders);
}

int CAutoMapIDCellEx::GetExclusiveAmount(CAutoExObjectInfo* object) const
{
    int amount = 0;
    CAutoCellNotes notes;
    for (const auto& [record, cell] : m_cells) {
        if (cell->m_objects.Lookup(object, notes))
            amount += notes.m_amount;
    }
    return amount;
}

int CAutoMapIDCellEx::GetExclusiveAmountFor(int code, CAutoIDInfo* record, CAutoExObjectInfo* object) const
{
    const CAutoCellEx* cell = Find(record);
    CAutoCellNotes notes;
    // An entry under another code counts as 0, even though GetExclusiveAmount would include it.
    if (!cell || !cell->m_objects.Lookup(object, notes) || notes.m_first != code)
        return 0;
    return notes.m_amount;
}

void CAutoMapIDCellEx::SetExclusive(CAutoIDInfo* record, CAutoExObjectInfo* object, int amount)
{
    if (amount > 0) {
        CAutoCellNotes notes;
        // The notes an object already has are kept and only the amount is replaced; a new object
        // starts from default notes.
        if (const CAutoCellEx* cell = Find(record))
            cell->m_objects.Lookup(object, notes);
        notes.m_amount = amount;
        SetEntry(record, object, notes);
    } else if (amount == 0) {
        const auto found = m_cells.find(record);
        if (found == m_cells.end())
            return;
        // Counted out only if present, so setting 0 for an object the cell lacks leaves the tally
        // right.
        if (found->second->m_objects.Contains(object))
            TallyHolder(object, -1);
        found->second->m_objects.Remove(object);
        if (found->second->m_objects.GetCount() == 0) {
            // The cell is already empty and its last object counted out, so it goes to the spares
            // without DropCell.
            KeepSpare(Spares(), std::move(found->second));
            m_cells.erase(found);
        }
    }
}

void CAutoMapIDCellEx::RenameRecord(CAutoIDInfo* oldRecord, CAutoIDInfo* newRecord)
{
    const auto found = m_cells.find(oldRecord);
    if (found == m_cells.end())
        return;
    // The entries are remapped while the cell is still under the old record; MoveCell then
    // replaces any cell the new record had. Without an old cell, the new record's cell stays.
    found->second->m_objects.RemapOwners(oldRecord->m_exCollections, newRecord->m_exCollections);
    MoveCell(oldRecord, newRecord);
}

void CAutoMapIDCellEx::GetSortedRecords(std::vector<CAutoIDInfo*>& out) const
{
    out.clear();
    // No sorting is needed, as the map itself is kept in record order.
    for (const auto& [record, cell] : m_cells)
        out.push_back(record);
}
