/*
 * Stores a day's slots compactly: up to two lie inside the record, ordered by place and found by
 * counting bits, until a third moves them all into a separate array. ElementAt makes missing
 * slots; GetAt and GetPlacesWithPieces read either form, choosing by whether m_all is set. A slot
 * keeps its chain and its own mark in one word, so replacing the chain goes through Adopt, which
 * preserves the mark, while a move takes both.
 */
#include "schedule/ScheduleDay.h"

#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

#include <utility>

static_assert(alignof(CSchedCell) > 1, "a slot keeps its mark in the lowest bit of its chain's pointer");

namespace {

// Lets GetAt return a reference for a place without a slot, so reading never makes one.
constinit const CSchedSlotCell kNoSlot;

}  // namespace

CSchedSlotCell::CSchedSlotCell(CSchedSlotCell&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}

CSchedSlotCell& CSchedSlotCell::operator=(CSchedSlotCell&& other) noexcept
{
    if (&other != this) {
        // Clear frees the chain but leaves the mark; the next line then overwrites both with the
        // other's.
        Clear();
        m_bits = std::exchange(other.m_bits, 0);
    }
    return *this;
}

void CSchedSlotCell::CopyFrom(const CSchedSlotCell& other, const CDataObj& timeObj, bool onlyBlocked)
{
    const bool own = other.IsOwn();
    // The copies are made before Adopt deletes the old chain. Adopt keeps this slot's mark, so the
    // other's is set afterwards.
    Adopt(CSchedCellPtr::CopyChainCells(other.GetCells(), timeObj, onlyBlocked));
    SetOwn(own);
}

void CSchedSlotCell::SetCells(CSchedCell* first)
{
    Adopt(first);
    for (CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        cell->m_flags &= static_cast<BYTE>(CSchedCell::kBlocked | CSchedCell::kFixated);
        if (cell->m_ex == nullptr)
            continue;
        CSchedCellEx& ex = *cell->m_ex;
        ex.m_savedChoices.reset();
        ex.m_removedObjects.reset();
        ex.m_changeMarks = 0;
        ex.m_source = CDataObj();
        ex.m_joinedDays = 0;
        ex.m_joinedPeriods = 0;
    }
}

void CSchedSlotCell::Adopt(CSchedCell* first)
{
    const bool own = IsOwn();
    // The held chain is deleted here, so first must not be part of it.
    if (CSchedCell* cells = GetCells(); cells != nullptr)
        cells->DeleteChain();
    m_bits = reinterpret_cast<std::uintptr_t>(first) | (own ? kOwnBit : 0);
}

void CSchedSlotCell::Clear()
{
    Adopt(nullptr);
}

int CSchedSlotCell::GetLength(int& unblocked) const
{
    unblocked = 0;
    const CSchedCell* cells = GetCells();
    return cells != nullptr ? cells->GetTotalLength(true, &unblocked) : 0;
}

const CSchedSlotCell& CScheduleDay::GetAt(int place) const
{
    if (m_all != nullptr)
        return (*m_all)[place];
    if ((m_inlinePlaces & PlaceBit(place)) == 0)
        return kNoSlot;
    return m_inline[CountBefore(m_inlinePlaces, place)];
}

std::uint16_t CScheduleDay::GetPlacesWithPieces() const
{
    unsigned places = 0;
    if (m_all != nullptr) {
        for (int place = 0; place < GetSize(); ++place) {
            if ((*m_all)[place].GetCells() != nullptr)
                places |= PlaceBit(place);
        }
    } else {
        // The inline slots lie in the order of their places.
        int at = 0;
        // With places 2 and 5 held, the bits run 0x24, 0x20, 0 while at steps through inline slots
        // 0 and 1.
        for (unsigned held = m_inlinePlaces; held != 0; held &= held - 1) {
            if (m_inline[at++].GetCells() != nullptr)
                places |= held & -held;  // the lowest place held
        }
    }
    return static_cast<std::uint16_t>(places);
}

CSchedSlotCell& CScheduleDay::ElementAt(int place)
{
    if (m_all != nullptr)
        return (*m_all)[place];
    const int index = CountBefore(m_inlinePlaces, place);
    if ((m_inlinePlaces & PlaceBit(place)) != 0)
        return m_inline[index];
    const int held = CountOfFew(m_inlinePlaces);
    if (held < kInlineSlots) {
        // Runs from the top so that no slot is overwritten before it has moved. With only place 7
        // held, place 3 gets index 0: slot 0 moves to 1 and is left empty and unmarked.
        for (int at = held; at > index; --at)
            m_inline[at] = std::move(m_inline[at - 1]);
        m_inlinePlaces |= PlaceBit(place);
        return m_inline[index];
    }
    m_all = std::make_unique<AllSlots>();
    int at = 0;
    for (int other = 0; other < GetSize(); ++other) {
        if ((m_inlinePlaces & PlaceBit(other)) != 0)
            (*m_all)[other] = std::move(m_inline[at++]);
    }
    m_inlinePlaces = 0;
    return (*m_all)[place];
}
