#include "schedule/ScheduleDay.h"

#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"

#include <utility>

CSchedSlotCell::CSchedSlotCell(CSchedSlotCell&& other) noexcept
    : m_own(other.m_own), m_cells(std::exchange(other.m_cells, nullptr))
{
}

CSchedSlotCell& CSchedSlotCell::operator=(CSchedSlotCell&& other) noexcept
{
    if (&other != this) {
        Clear();
        m_own = other.m_own;
        m_cells = std::exchange(other.m_cells, nullptr);
    }
    return *this;
}

void CSchedSlotCell::CopyFrom(const CSchedSlotCell& other, const CDataObj& timeObj, bool onlyBlocked)
{
    Clear();
    m_own = other.m_own;
    m_cells = CSchedCellPtr::CopyChainCells(other.m_cells, timeObj, onlyBlocked);
}

void CSchedSlotCell::SetCells(CSchedCell* first)
{
    Clear();
    m_cells = first;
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

void CSchedSlotCell::Clear()
{
    if (m_cells != nullptr)
        m_cells->DeleteChain();
    m_cells = nullptr;
}

int CSchedSlotCell::GetLength(int& unblocked) const
{
    unblocked = 0;
    return m_cells != nullptr ? m_cells->GetTotalLength(true, &unblocked) : 0;
}
