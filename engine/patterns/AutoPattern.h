#pragma once
// The typed pattern that the engine's groups, records, exclusive objects and constraint measures pass
// around. Its data depends on the type: 0 none; 1 one cell's value; 2 the lessons of one day (or the
// named slots of the week); 3 the days of the week; 4 per day, the day's lessons; 5 per lesson, the
// days; 6 per day, a merged day of several time scales. A day or lesson of types 4 to 6 may have no
// entry. The sizes come from the engine's grid.
//
// GetLessonBits, GetSlotNameBits and GetDayBits make the data when there is none: they are for
// patterns that the caller owns, never for patterns shared read-only between threads.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/patterns/AutoLesPatternEx.h"

#include <optional>
#include <variant>
#include <vector>

class CAutoSlotGrid;

class CAutoPattern {
public:
    enum Type : int {
        kEmpty = 0,
        kValue = 1,
        kLessonBits = 2,
        kDayBits = 3,
        kDays = 4,
        kLessons = 5,
        kDaysEx = 6,
    };

    explicit CAutoPattern(const CAutoSlotGrid* grid) : m_grid(grid) {}
    CAutoPattern(const CAutoSlotGrid* grid, int value) : m_grid(grid) { SetValue(value); }
    CAutoPattern(const CAutoSlotGrid* grid, const CAutoLesPattern& lessons) : m_grid(grid) { SetLessonBits(lessons); }
    CAutoPattern(const CAutoSlotGrid* grid, const CAutoBitPattern& days) : m_grid(grid) { SetDayBits(days); }

    int GetType() const { return m_type; }
    // The type and the data; the grid is not compared.
    bool operator==(const CAutoPattern& other) const { return m_type == other.m_type && m_data == other.m_data; }
    bool HasData() const { return !std::holds_alternative<std::monostate>(m_data); }
    // A new type frees the data and makes none.
    void SetType(int type);
    // The type stays.
    void Free() { m_data = std::monostate(); }

    void SetValue(int value);
    void SetLessonBits(const CAutoBitPattern& pattern);
    void SetDayBits(const CAutoBitPattern& pattern);
    // Type 1: the value; types 2 and 3: the bits; otherwise 0.
    int GetRaw() const;
    // The single pattern of the data, made of width L, N or D, clear and defined, when there is none;
    // the type stays as the caller set it.
    CAutoBitPattern& GetLessonBits();
    CAutoBitPattern& GetSlotNameBits();
    CAutoBitPattern& GetDayBits();

    // Types 4 and 6 (the merged day's slots); null otherwise, without data or past the days.
    CAutoLesPattern* GetDay(int day);
    const CAutoLesPattern* GetDay(int day) const;
    CAutoLesPatternEx* GetDayEx(int day);
    const CAutoLesPatternEx* GetDayEx(int day) const;
    // Replaces the day's entry with a new one of width L, clear and defined (type 6: a merged day of
    // count value patterns), after SetType (type); null for types other than 4 and 6.
    CAutoLesPattern* NewDay(int day, int type, int count);
    // Bit (lesson mod 32) of the day's lessons, defined or not; 0 without them.
    int TestBit(int day, int lesson) const;
    // A deep copy of the other's data, and of its type when it is one of 1 to 6.
    void CopyFrom(const CAutoPattern& other);

private:
    using CDays = std::vector<std::optional<CAutoLesPattern>>;
    using CLessons = std::vector<std::optional<CAutoBitPattern>>;
    using CDaysEx = std::vector<std::optional<CAutoLesPatternEx>>;

    CAutoBitPattern& GetSingle(int width);
    template <class Days>
    Days& DayArray();

    const CAutoSlotGrid* m_grid = nullptr;
    std::variant<std::monostate, int, CAutoBitPattern, CDays, CLessons, CDaysEx> m_data;
    int m_type = kEmpty;
};

// Inline: a group's occupancy test is the workers' most frequent read.
inline const CAutoLesPattern* CAutoPattern::GetDay(int day) const
{
    if (day < 0)
        return nullptr;
    const size_t index = static_cast<size_t>(day);
    if (const CDays* days = std::get_if<CDays>(&m_data); m_type == kDays && days != nullptr && index < days->size())
        return (*days)[index] ? &*(*days)[index] : nullptr;
    if (m_type == kDaysEx)
        return GetDayEx(day);
    return nullptr;
}

inline int CAutoPattern::TestBit(int day, int lesson) const
{
    const CAutoLesPattern* pattern = GetDay(day);
    return pattern != nullptr ? static_cast<int>((pattern->m_bits >> (lesson % 32)) & 1) : 0;
}
