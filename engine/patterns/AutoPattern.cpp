/*
 * Keeps one of several pattern forms in a variant, with m_type beside it to say which form is
 * meant. The setters write both, while the bit getters and DayArray only make the variant hold the
 * form asked for and leave m_type alone. Widths and day counts come from m_grid, which must be set
 * before those are called.
 */
#include "engine/patterns/AutoPattern.h"

#include "engine/time/AutoSlotGrid.h"

void CAutoPattern::SetType(int type)
{
    // Setting the same type again keeps the data, which lets NewDay fill one day after another.
    if (type == m_type)
        return;
    Free();
    m_type = type;
}

void CAutoPattern::SetValue(int value)
{
    m_type = kValue;
    m_data = value;
}

void CAutoPattern::SetLessonBits(const CAutoBitPattern& pattern)
{
    m_type = kLessonBits;
    m_data = pattern;
}

void CAutoPattern::SetDayBits(const CAutoBitPattern& pattern)
{
    m_type = kDayBits;
    m_data = pattern;
}

// Lesson bits with elements 0 and 2 on give 5. Day arrays give 0, as does data that doesn't fit
// the type.
int CAutoPattern::GetRaw() const
{
    if (m_type == kValue) {
        const int* value = std::get_if<int>(&m_data);
        return value != nullptr ? *value : 0;
    }
    if (m_type == kLessonBits || m_type == kDayBits) {
        const CAutoBitPattern* bits = std::get_if<CAutoBitPattern>(&m_data);
        return bits != nullptr ? static_cast<int>(bits->m_bits) : 0;
    }
    return 0;
}

CAutoBitPattern& CAutoPattern::GetSingle(int width)
{
    // A bit pattern already held is returned as it is, with its own width; the width given here
    // serves only a new one.
    if (!std::holds_alternative<CAutoBitPattern>(m_data))
        m_data = CAutoBitPattern(width, 0);
    return std::get<CAutoBitPattern>(m_data);
}

CAutoBitPattern& CAutoPattern::GetLessonBits()
{
    return GetSingle(m_grid->GetLessonsPerDay());
}

CAutoBitPattern& CAutoPattern::GetSlotNameBits()
{
    return GetSingle(m_grid->GetSlotNameCount());
}

CAutoBitPattern& CAutoPattern::GetDayBits()
{
    return GetSingle(m_grid->GetDayCount());
}

CAutoLesPattern* CAutoPattern::GetDay(int day)
{
    return const_cast<CAutoLesPattern*>(static_cast<const CAutoPattern&>(*this).GetDay(day));
}

CAutoLesPatternEx* CAutoPattern::GetDayEx(int day)
{
    return const_cast<CAutoLesPatternEx*>(static_cast<const CAutoPattern&>(*this).GetDayEx(day));
}

const CAutoLesPatternEx* CAutoPattern::GetDayEx(int day) const
{
    const CDaysEx* days = std::get_if<CDaysEx>(&m_data);
    // Type, form and range are all checked, so that a day can be asked for whatever the pattern
    // holds.
    if (m_type != kDaysEx || days == nullptr || day < 0 || static_cast<size_t>(day) >= days->size())
        return nullptr;
    const std::optional<CAutoLesPatternEx>& entry = (*days)[static_cast<size_t>(day)];
    return entry ? &*entry : nullptr;
}

template <class Days>
Days& CAutoPattern::DayArray()
{
    // A new array has a place for each day, with no pattern in it yet.
    if (!std::holds_alternative<Days>(m_data))
        m_data = Days(static_cast<size_t>(m_grid->GetDayCount()));
    return std::get<Days>(m_data);
}

CAutoLesPattern* CAutoPattern::NewDay(int day, int type, int count)
{
    // Runs before the day is checked, so the type changes even when null is returned.
    SetType(type);
    if (day < 0 || day >= m_grid->GetDayCount())
        return nullptr;
    const size_t index = static_cast<size_t>(day);
    const int width = m_grid->GetLessonsPerDay();
    // emplace replaces a pattern the day already had. The pointer leads into the array and ends
    // with it.
    if (type == kDays)
        return &DayArray<CDays>()[index].emplace(width, 0);
    if (type == kDaysEx)
        return &DayArray<CDaysEx>()[index].emplace(width, 0, count);
    return nullptr;
}

void CAutoPattern::CopyFrom(const CAutoPattern& other)
{
    if (other.m_type >= kValue && other.m_type <= kDaysEx)
        m_type = other.m_type;
    // The grid is not copied: this pattern goes on measuring by its own.
    m_data = other.m_data;
}
