#include "model/SchedTime.h"

#include "foundation/text/JoinTexts.h"
#include "model/ObjDay.h"
#include "model/SchedDay.h"
#include "model/SchedTimes.h"
#include "model/dates/TimeOfDayText.h"

#include <algorithm>

namespace {

// Lists hold ranges of two days at the most.

bool IsSetMinute(int minute)
{
    return minute != CSchedTime::kUnset;
}

}  // namespace

void CSchedTime::WidenRange(int& start, int& end, int otherStart, int otherEnd)
{
    if (IsSetMinute(otherStart) && (!IsSetMinute(start) || otherStart < start))
        start = otherStart;
    if (IsSetMinute(otherEnd) && (!IsSetMinute(end) || otherEnd > end))
        end = otherEnd;
    if (IsSetMinute(start) && IsSetMinute(end) && start >= end)
        end += kMinutesPerDay;
}

CSchedTime::CSchedTime(const CDataObj& obj, int start, int end)
    : m_obj(obj), m_start(static_cast<short>(start)), m_end(static_cast<short>(end))
{
}

bool CSchedTime::operator==(const CSchedTime& other) const
{
    return m_obj.IsSame(other.m_obj) && HasSameTimes(other);
}

bool CSchedTime::HasSameTimes(const CSchedTime& other) const
{
    return m_start == other.m_start && m_end == other.m_end;
}

bool CSchedTime::operator>(const CSchedTime& other) const
{
    if (!m_obj.IsSame(other.m_obj))
        return m_obj.IsGreater(other.m_obj);
    return m_start > other.m_start;
}

bool CSchedTime::IsValid(bool allowEmpty) const
{
    if (m_obj.IsNull() || !IsSetMinute(m_start) || !IsSetMinute(m_end))
        return false;
    return m_start < m_end || (allowEmpty && m_start == m_end);
}

int CSchedTime::GetLength() const
{
    return m_end - m_start;
}

CSchedTime CSchedTime::operator+(int delta) const
{
    return CSchedTime(m_obj, m_start + delta, m_end + delta);
}

CSchedTime CSchedTime::operator-(int delta) const
{
    return *this + -delta;
}

CSchedTime& CSchedTime::operator+=(int delta)
{
    return *this = *this + delta;
}

CSchedTime& CSchedTime::operator-=(int delta)
{
    return *this = *this - delta;
}

CSchedTime CSchedTime::Merge(const CSchedTime& other) const
{
    const auto unset = [](const CSchedTime& time) { return !IsSetMinute(time.m_start) && !IsSetMinute(time.m_end); };
    if (unset(*this))
        return other;
    if (unset(other))
        return *this;
    if (m_obj.IsOtherObj(other.m_obj) || !OverlapsOrTouches(other))
        return CSchedTime();
    return CSchedTime(m_obj, std::min(m_start, other.m_start), std::max(m_end, other.m_end));
}

void CSchedTime::MergeWith(const CSchedTime& other)
{
    *this = Merge(other);
}

void CSchedTime::Union(const CSchedTime& other)
{
    if (m_obj.IsNull() && other.m_obj.IsSet())
        m_obj = other.m_obj;
    int start = m_start;
    int end = m_end;
    WidenRange(start, end, other.m_start, other.m_end);
    *this = CSchedTime(m_obj, start, end);
}

CSchedTime CSchedTime::Intersect(const CSchedTime& other) const
{
    if (m_obj.IsSet() && other.m_obj.IsSet() && m_obj.IsOtherObj(other.m_obj))
        return CSchedTime();
    CSchedTime overlap = Overlap(other);
    if (!m_obj.IsSame(other.m_obj))
        overlap.m_obj = CDataObj();
    return overlap;
}

void CSchedTime::IntersectWith(const CSchedTime& other)
{
    *this = Intersect(other);
}

CSchedTime CSchedTime::Overlap(const CSchedTime& other) const
{
    return CSchedTime(m_obj, std::max(m_start, other.m_start), std::min(m_end, other.m_end));
}

CSchedTime CSchedTime::GapOn(const CSchedTime& other) const
{
    return CSchedTime(other.m_obj, std::min(m_end, other.m_end), std::max(m_start, other.m_start));
}

bool CSchedTime::OverlapsOrTouches(const CSchedTime& other) const
{
    return std::min(m_end, other.m_end) >= std::max(m_start, other.m_start);
}

bool CSchedTime::Subtract(const CSchedTime& other, CSchedTime& before, CSchedTime& after) const
{
    const CSchedTime kept = *this;  // before or after may be either range
    const CSchedTime cut = other;
    before = CSchedTime();
    after = CSchedTime();
    if (!kept.IsValid() && !cut.IsValid())
        return true;
    if (!kept.Intersect(cut).IsValid())
        return false;
    if (kept.m_start < cut.m_start)
        before = CSchedTime(kept.m_obj, kept.m_start, cut.m_start);
    if (cut.m_end < kept.m_end)
        after = CSchedTime(kept.m_obj, cut.m_end, kept.m_end);
    return true;
}

void CSchedTime::Split(const CSchedTime& other, CSchedTime& first, CSchedTime& overlap, CSchedTime& last) const
{
    const CSchedTime common = Intersect(other);
    CSchedTime head = *this;
    CSchedTime tail = other;
    if (common.IsValid()) {
        head = CSchedTime(common.m_obj, std::min(m_start, other.m_start), common.m_start);
        tail = CSchedTime(common.m_obj, common.m_end, std::max(m_end, other.m_end));
    }
    first = head;
    overlap = common;
    last = tail;
}

CSchedTime CSchedTime::Clamped() const
{
    return CSchedTime(m_obj, std::max<int>(m_start, 0), std::min<int>(m_end, kMaxMinute));
}

void CSchedTime::AddClampedTo(CSchedTimes& list) const
{
    list.AddTail(Clamped());
}

CSchedSlot CSchedTime::GetFirstSlot() const
{
    return CSchedSlot(m_obj, CSchedSlot::SlotOfStart(m_start));
}

CSchedSlot CSchedTime::GetLastSlot() const
{
    return CSchedSlot(m_obj, CSchedSlot::SlotOfEnd(m_end));
}

CDataArrMap<CSchedSlot> CSchedTime::GetSlots(bool withNeighbours) const
{
    CSchedSlot first = GetFirstSlot();
    CSchedSlot last = GetLastSlot();
    if (withNeighbours) {
        if (m_start > 0 && m_start % CSchedSlot::SLOT_MINUTES == 0)
            --first;
        if (m_end % CSchedSlot::SLOT_MINUTES == 0)
            ++last;
    }
    CDataArrMap<CSchedSlot> slots(std::max(last.m_slot - first.m_slot + 1, 0));
    // Each slot comes once: the engine's statistics ask for whole days of every activity.
    for (CSchedSlot slot = first; slot <= last; ++slot) {
        if (!slots.IsSameElement(CSchedSlot(), slot))
            slots.AddUnchecked(slot);
    }
    return slots;
}

CSchedDay* CSchedTime::GetScheduleDay() const
{
    const CObjDay* day = CObjDay::FromRef(m_obj);
    return day != nullptr ? day->m_pLinkedRef : nullptr;
}

CString CSchedTime::GetDayName(bool shortName) const
{
    const CSchedDay* day = GetScheduleDay();
    if (day == nullptr)
        return CString();
    return shortName ? day->m_strShortName : day->m_strName;
}

CString CSchedTime::FormatStart(bool showAm, bool showPm) const
{
    return FormatTimeOfDay(m_start, showAm, showPm);
}

CString CSchedTime::FormatEnd(bool showAm, bool showPm) const
{
    return FormatTimeOfDay(m_end, showAm, showPm);
}

CString CSchedTime::Format() const
{
    if (!IsSetMinute(m_start) || !IsSetMinute(m_end))
        return CString();
    return FormatStart(false, true) + L"-" + FormatEnd(false, true);
}

CString CSchedTime::FormatLength(bool plain) const
{
    return FormatDuration(GetLength(), plain);
}

CString CSchedTime::FormatWithDay(bool shortName) const
{
    return JoinTexts({GetDayName(shortName), Format()});
}
