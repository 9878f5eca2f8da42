/*
 * Adds up, takes away and copies the figures of scheduled cells, slot by slot. The choice details
 * sit in a separate object that each statistics object owns alone and that is made on demand, so
 * plain figures cost no details. Reading goes through GetQuantity for a slot's figures and
 * GetChoiceDetails for the details.
 */
#include "model/seams/SchedObjectStats.h"

CSchedStatsChoices::CSchedStatsChoices(const CSchedStatsChoices& other) : CDataObjChoices(other)
{
    *this = other;
}

CSchedStatsChoices& CSchedStatsChoices::operator=(const CSchedStatsChoices& other)
{
    if (&other == this)
        return *this;
    CDataObjChoices::operator=(other);
    m_dates.Copy(other.m_dates);
    m_times.Copy(other.m_times);
    m_days = other.m_days;
    m_weeks = other.m_weeks;
    m_terms = other.m_terms;
    // The lesson counters are copied here, though Add and Subtract pass over them; a sum therefore
    // keeps the counters it had.
    m_lessonBase = other.m_lessonBase;
    m_lessonCorrection = other.m_lessonCorrection;
    return *this;
}

void CSchedStatsChoices::Add(const CSchedStatsChoices& other)
{
    CDataObjChoices::Add(other);
    m_dates.AddAll(other.m_dates);
    m_times.AddAll(other.m_times);
    m_days.AddArray(other.m_days);
    m_weeks.AddArray(other.m_weeks);
    m_terms.AddArray(other.m_terms);
}

void CSchedStatsChoices::Subtract(const CSchedStatsChoices& other)
{
    CDataObjChoices::Subtract(other);
    m_dates.SubtractAll(other.m_dates);
    m_times.SubtractAll(other.m_times);
    m_days.RemoveArray(other.m_days);
    m_weeks.RemoveArray(other.m_weeks);
    m_terms.RemoveArray(other.m_terms);
}

// The stamp is not assigned, so a new copy starts at -1, as if its sum had never been made.
CSchedObjectStats::CSchedObjectStats(const CSchedObjectStats& other)
{
    *this = other;
}

CSchedObjectStats& CSchedObjectStats::operator=(const CSchedObjectStats& other)
{
    if (&other == this)
        return *this;
    m_minutes = other.m_minutes;
    m_periods = other.m_periods;
    m_cells = other.m_cells;
    // A deep copy, so later changes to one side don't reach the other; details held before are
    // dropped when the source has none.
    m_choices = other.m_choices != nullptr ? std::make_unique<CSchedStatsChoices>(*other.m_choices) : nullptr;
    return *this;
}

bool CSchedObjectStats::IsEmpty() const
{
    for (int slot = 0; slot < kSlots; ++slot) {
        // Cell counts are not looked at: a slot with 2 cells but no minutes or periods still
        // passes as empty.
        if (m_minutes[slot] != 0 || !m_periods[slot].IsEmpty())
            return false;
    }
    return true;
}

CObjQuantity CSchedObjectStats::GetQuantity(int slot) const
{
    CObjQuantity quantity(m_minutes[slot], 0, 0, m_cells[slot]);
    quantity.AddSpread(m_periods[slot], g_periodSpreadLength);
    return quantity;
}

bool CSchedObjectStats::HasData() const
{
    for (const int cells : m_cells) {
        if (cells != 0)
            return true;
    }
    // A day in the details is enough, even when every figure is zero.
    return !IsEmpty() || !GetChoiceDetails().m_days.IsEmpty();
}

void CSchedObjectStats::Add(const CSchedObjectStats& other)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        m_minutes[slot] += other.m_minutes[slot];
        m_cells[slot] += other.m_cells[slot];
        m_periods[slot].AddArray(other.m_periods[slot]);
    }
    if (other.m_choices != nullptr)
        GetChoices(true)->Add(*other.m_choices);
}

void CSchedObjectStats::Subtract(const CSchedObjectStats& other)
{
    for (int slot = 0; slot < kSlots; ++slot) {
        // Nothing stops at zero: 45 minutes less 60 leaves -15, so subtract only what was added
        // before.
        m_minutes[slot] -= other.m_minutes[slot];
        m_cells[slot] -= other.m_cells[slot];
        m_periods[slot].RemoveArray(other.m_periods[slot]);
    }
    // Without details of its own there is nothing to take from, and none are made.
    if (other.m_choices != nullptr && m_choices != nullptr)
        m_choices->Subtract(*other.m_choices);
}

CSchedStatsChoices* CSchedObjectStats::GetChoices(bool create)
{
    if (create && m_choices == nullptr)
        m_choices = std::make_unique<CSchedStatsChoices>();
    return m_choices.get();
}

const CSchedStatsChoices& CSchedObjectStats::GetChoiceDetails() const
{
    // One empty object shared by all callers, so the reference stays valid; a reference to real
    // details ends with DeleteChoices or an assignment.
    static const CSchedStatsChoices none;
    return m_choices != nullptr ? *m_choices : none;
}
