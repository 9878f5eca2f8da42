/*
 * Keeps one value pattern per time scale beside the day's bits, rebuilt as a whole by Resize and
 * reached by index through GetValues.
 */
#include "engine/patterns/AutoLesPatternEx.h"

#include <cstddef>
#include <utility>

void CAutoLesPatternEx::Resize(int count, const CAutoValuePattern* source)
{
    // The source may be this pattern's own array.
    std::vector<CAutoValuePattern> values;
    for (int i = 0; i < count; ++i) {
        // The source must hold at least count patterns, since each index is read.
        if (source != nullptr) {
            values.push_back(source[i]);
        } else {
            values.emplace_back(m_width).ClearDefined();
        }
    }
    m_values = std::move(values);
}

void CAutoLesPatternEx::CopyFrom(const CAutoLesPatternEx& other)
{
    *this = other;
}

CAutoValuePattern* CAutoLesPatternEx::GetValues(int i)
{
    return i >= 0 && i < GetCount() ? &m_values[static_cast<size_t>(i)] : nullptr;
}

const CAutoValuePattern* CAutoLesPatternEx::GetValues(int i) const
{
    // The cast is harmless, as the other overload changes nothing itself.
    return const_cast<CAutoLesPatternEx*>(this)->GetValues(i);
}
