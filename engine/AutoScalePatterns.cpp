/*
 * The writable access fills an empty vector for all scales at once, while the const one answers
 * from the engine until then.
 */
#include "engine/AutoScalePatterns.h"

#include "engine/AutoEngine.h"

#include <algorithm>
#include <stdexcept>

CAutoPattern& CAutoScalePatterns::at(size_t scale)
{
    // A negative count is clamped to zero, since the cast would otherwise make it huge.
    if (m_patterns.empty())
        m_patterns.assign(static_cast<size_t>(std::max(m_pEngine->GetTimeScaleCount(), 0)), m_pEngine->GetEmptyDays());
    return m_patterns.at(scale);
}

const CAutoPattern& CAutoScalePatterns::at(size_t scale) const
{
    if (!m_patterns.empty())
        return m_patterns.at(scale);
    // Keeps the bound the vector would check: with 3 scales, scale 3 throws.
    if (scale >= static_cast<size_t>(std::max(m_pEngine->GetTimeScaleCount(), 0)))
        throw std::out_of_range("CAutoScalePatterns::at");
    return m_pEngine->GetEmptyDays();
}
