#include "model/SchedSlot.h"

#include "foundation/data/DataObjs.h"
#include "model/SchedDay.h"
#include "model/SchedTime.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjScheduleModel.h"

int CSchedSlot::SlotOfStart(int minute)
{
    return minute < 0 ? -1 : minute / SLOT_MINUTES;
}

int CSchedSlot::SlotOfEnd(int minute)
{
    if (minute < 0)
        return -2;
    const int slot = minute / SLOT_MINUTES;
    return minute % SLOT_MINUTES == 0 ? slot - 1 : slot;
}

void CSchedSlot::NormalizeEndTime(int start, int& end)
{
    if (end == 0)
        end = kMinutesPerDay;
    while (start >= end)
        end += kMinutesPerDay / 2;
}

CSchedSlot& CSchedSlot::operator++()
{
    ++m_slot;
    return *this;
}

CSchedSlot& CSchedSlot::operator--()
{
    --m_slot;
    return *this;
}

bool CSchedSlot::operator==(const CSchedSlot& other) const
{
    return m_day.IsSame(other.m_day) && m_slot == other.m_slot;
}

bool CSchedSlot::operator<=(const CSchedSlot& other) const
{
    // Slots of one day are the common case, and comparing days reads their order.
    if (m_day.IsSame(other.m_day))
        return m_slot <= other.m_slot;
    return m_day.Compare(other.m_day);
}

CSchedTime CSchedSlot::GetTime() const
{
    const int start = m_slot * SLOT_MINUTES;
    return CSchedTime(m_day, start, start + SLOT_MINUTES);
}

int CSchedSlot::GetDaySlot() const
{
    return m_slot % SLOTS_PER_DAY;
}

COleDateTime CSchedSlot::GetDate() const
{
    return m_day.GetDayDate();
}

namespace {

bool AddLinkedDaysOf(CSchedDay& day, CDataObjs* out)
{
    if (day.GetLinkedDayCount() == 0)
        return false;
    if (out == nullptr)
        return true;
    CSchedDay* planned = day.m_isChangesDay ? day.GetLinkedDay(0) : nullptr;
    CSchedDay& source = planned != nullptr && planned->GetLinkedDayCount() > 0 ? *planned : day;
    source.AddLinkedDayObjects(*out);
    return true;
}

}  // namespace

bool CSchedSlot::GetLinkedDays(CDataObjs* out) const
{
    CSchedDay* day = GetScheduleModel().GetDaySchedule(m_day);
    return day != nullptr && AddLinkedDaysOf(*day, out);
}

bool CSchedSlot::IsOnChangesDay(CDataObjs* out) const
{
    CSchedDay* day = GetScheduleModel().GetDaySchedule(m_day);
    if (day == nullptr || !day->m_isChangesDay)
        return false;
    AddLinkedDaysOf(*day, out);
    return true;
}

template <>
UINT HashKey<const CSchedSlot&>(const CSchedSlot& slot)
{
    return static_cast<UINT>(reinterpret_cast<UINT_PTR>(slot.m_day.m_pObj)) + static_cast<UINT>(slot.GetDaySlot());
}
