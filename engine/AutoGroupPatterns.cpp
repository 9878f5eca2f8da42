/*
 * Replaces one holder's patterns with deep copies under the same group pointers; self-copy returns
 * early, since Clear would empty the source.
 */
#include "engine/AutoGroupPatterns.h"

#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"

void CAutoGroupPatterns::CopyFrom(const CAutoGroupPatterns& other)
{
    if (&other == this)
        return;
    Clear();
    for (const auto& [group, pattern] : other.m_patterns) {
        auto copy = std::make_unique<CAutoPattern>(group->m_pEngine);
        copy->CopyFrom(*pattern);
        m_patterns.emplace(group, std::move(copy));
    }
}
