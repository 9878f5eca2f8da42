/*
 * Searches depth first, from bit 0 up, for a pattern that differs from a base in an exact number
 * of bits and that the groups allow at each step. Passing the last result as the previous pattern
 * yields the next one, and the base as the answer means that none was found.
 */
#include "engine/AutoBitTreeWalker.h"

#include "engine/AutoRunControl.h"

#include <algorithm>
#include <utility>

CAutoBitTreeWalker::CAutoBitTreeWalker(const CAutoRunControl* owner, int width, int depthLimit)
    : m_pOwner(owner), m_width(width), m_depthLimit(depthLimit == -1 ? width : depthLimit),
      m_saved(static_cast<size_t>(width) + 1)
{
}

CAutoBitTreeGroup& CAutoBitTreeWalker::AddGroup(int form, std::vector<const CAutoBitTree*> trees)
{
    return *m_groups.emplace_back(std::make_unique<CAutoBitTreeGroup>(form, std::move(trees)));
}

void CAutoBitTreeWalker::ResetAll()
{
    for (const auto& group : m_groups)
        group->Reset();
}

// Without groups nothing is allowed, whereas all_of alone would accept every bit.
bool CAutoBitTreeWalker::AllAllow(int bit) const
{
    return !m_groups.empty() &&
           std::all_of(m_groups.begin(), m_groups.end(), [bit](const auto& group) { return group->Allows(bit); });
}

void CAutoBitTreeWalker::AdvanceAll(int bit)
{
    for (const auto& group : m_groups)
        group->Advance(bit);
}

// The order counts bit 0 first, not the numeric value: 2 comes before 1, because its bit 0 is
// clear.
bool CAutoBitTreeWalker::IsNotBefore(uint32_t a, uint32_t d, int n)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t bitA = (a >> i) & 1U;
        const uint32_t bitD = (d >> i) & 1U;
        if (bitA != bitD)
            return bitD > bitA;
    }
    return true;
}

bool CAutoBitTreeWalker::ContinueRun() const { return m_pOwner->ContinueRun(); }

uint32_t CAutoBitTreeWalker::Search(uint32_t previous, uint32_t base, int changes, int depth, uint32_t partial)
{
    // A stopped run also answers with the base, so the result alone does not tell it from an
    // exhausted search.
    if (!ContinueRun())
        return base;
    if (depth == -1) {
        ResetAll();
        depth = 0;
        partial = 0;
    }
    if (changes < 0 || depth > m_width)
        return base;
    if (changes == 0) {
        if (depth == m_width)
            return partial != previous ? partial : base;
        const int kept = static_cast<int>((base >> depth) & 1U);
        if (!AllAllow(kept))
            return base;
        // These steps are not undone here; the frame that spent the last change restores its
        // cursors.
        AdvanceAll(kept);
        return Search(previous, base, 0, depth + 1, partial | (static_cast<uint32_t>(kept) << depth));
    }
    // Every change must be used, and only below the depth limit.
    if (depth >= m_depthLimit)
        return base;
    const int kept = static_cast<int>((base >> depth) & 1U);
    CAutoBitTreeGroup::Cursors& saved = m_saved[static_cast<size_t>(depth)];
    for (int bit = 0; bit < 2; ++bit) {
        if (!AllAllow(bit))
            continue;
        const uint32_t next = bit ? partial | (1U << depth) : partial & ~(1U << depth);
        // Skips prefixes already passed. With base 0, width 3, one change and every bit allowed,
        // successive calls give 4, 2, 1 and then 0, the base.
        if (previous != base && !IsNotBefore(previous, next, depth + 1))
            continue;
        // Each depth has its own buffer, so the deeper calls cannot overwrite it.
        saved.clear();
        for (const auto& group : m_groups)
            group->SaveCursors(saved);
        AdvanceAll(bit);
        const uint32_t found = Search(previous, base, bit == kept ? changes : changes - 1, depth + 1, next);
        size_t offset = 0;
        for (const auto& group : m_groups)
            group->RestoreCursors(saved, offset);
        if (found != base)
            return found;
    }
    return base;
}
