#pragma once
// The day of a group that spans several time scales: the merged day's slots, and for each of the
// group's time scales (in the order of its set of them) a value pattern of which lesson of that scale
// stands at each slot.

#include "engine/patterns/AutoBitPattern.h"
#include "engine/patterns/AutoValuePattern.h"

#include <vector>

class CAutoLesPatternEx : public CAutoLesPattern {
public:
    CAutoLesPatternEx(int width, uint32_t bits, int count) : CAutoLesPattern(width, bits) { Resize(count, nullptr); }

    // count new value patterns, copied from the source when one is given, else of the day's width,
    // values 0 and nothing defined.
    void Resize(int count, const CAutoValuePattern* source);
    void CopyFrom(const CAutoLesPatternEx& other);
    int GetCount() const { return static_cast<int>(m_values.size()); }
    // Null outside 0 to count - 1.
    CAutoValuePattern* GetValues(int i);
    const CAutoValuePattern* GetValues(int i) const;

    bool operator==(const CAutoLesPatternEx& other) const = default;

private:
    std::vector<CAutoValuePattern> m_values;
};
