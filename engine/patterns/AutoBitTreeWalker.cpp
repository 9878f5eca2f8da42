/*
 * Finds the next accepted pattern by a depth-first descent, one bit per depth, with the groups'
 * cursors moving in step. Search starts the groups at the roots and Descend retraces the previous
 * pattern before it tries later ones. The base doubles as the answer for nothing found, so a
 * caller can't tell an exhausted count from a stopped run.
 */
#include "engine/patterns/AutoBitTreeWalker.h"

#include "engine/patterns/AutoRunControl.h"

#include <utility>

CAutoBitTreeWalker::CAutoBitTreeWalker(const CAutoRunControl* owner, int width, int depthLimit)
    : m_pOwner(owner), m_width(width), m_depthLimit(depthLimit == -1 ? width : depthLimit)
{
}

CAutoBitTreeGroup& CAutoBitTreeWalker::AddGroup(int form, std::vector<const CAutoBitTree*> trees)
{
    // The new group has no cursors for the last found path, so the next search must walk it again.
    m_foundHeld = false;
    return *m_groups.emplace_back(std::make_unique<CAutoBitTreeGroup>(form, std::move(trees)));
}

void CAutoBitTreeWalker::ResetAll()
{
    for (const auto& group : m_groups)
        group->Reset();
}

bool CAutoBitTreeWalker::AdvanceAllIfAllowed(int bit, int depth)
{
    if (m_groups.empty())
        return false;
    for (auto group = m_groups.begin(); group != m_groups.end(); ++group) {
        if (!(*group)->AdvanceIfAllowed(bit)) {
            // The groups before the refusing one have already moved; the refusing one has not.
            for (auto advanced = m_groups.begin(); advanced != group; ++advanced)
                (*advanced)->GoBackTo(depth);
            return false;
        }
    }
    return true;
}

void CAutoBitTreeWalker::AdvanceAll(int bit)
{
    for (const auto& group : m_groups)
        group->Advance(bit);
}

bool CAutoBitTreeWalker::ContinueRun() const { return m_pOwner->ContinueRun(); }

// For width 3, base 000 and one change, with every pattern accepted, calls that pass in the last
// result return 4, 2, 1 and then the base 0: bit 0 is decided first and 0 comes before 1.
uint32_t CAutoBitTreeWalker::Search(uint32_t previous, uint32_t base, int changes)
{
    ResetAll();
    // Must be read before m_found is overwritten below.
    m_pathHeld = m_foundHeld && m_found == previous;
    m_found = Descend(previous, base, changes, 0, 0, previous == base);
    m_foundHeld = m_found != base;
    return m_found;
}

uint32_t CAutoBitTreeWalker::Descend(uint32_t previous, uint32_t base, int changes, int depth, uint32_t partial,
                                     bool after)
{
    if (!ContinueRun() || changes < 0)
        return base;
    // Reaching the previous pattern again is no find; the callers above then go on to later bits.
    if (depth == m_width)
        return changes == 0 && partial != previous ? partial : base;
    const int kept = static_cast<int>((base >> depth) & 1U);
    // With no changes left only the base's own bits may follow, so there is one path to check.
    if (changes == 0) {
        if (!AdvanceAllIfAllowed(kept, depth))
            return base;
        return Descend(previous, base, 0, depth + 1, partial | (static_cast<uint32_t>(kept) << depth), after);
    }
    // Every change must be used, and only below the depth limit.
    if (changes > m_depthLimit - depth)
        return base;
    // Bits in the order of the bit sequence: from the previous pattern's bit on until past it.
    const int previousBit = static_cast<int>((previous >> depth) & 1U);
    for (int bit = after ? 0 : previousBit; bit < 2; ++bit) {
        // The previous pattern's own path was accepted when it was found.
        const bool onPrevious = !after && bit == previousBit && previous != base;
        if (onPrevious && m_pathHeld) {
            // The rows below still hold this path from the last search, so setting the depth is
            // enough.
            for (const auto& group : m_groups)
                group->GoBackTo(depth + 1);
        } else if (onPrevious) {
            AdvanceAll(bit);
        } else if (!AdvanceAllIfAllowed(bit, depth))
            continue;
        const uint32_t found = Descend(previous, base, bit == kept ? changes : changes - 1, depth + 1,
                                       partial | (static_cast<uint32_t>(bit) << depth), after || bit > previousBit);
        if (found != base)
            return found;
        // The next bit must start from this depth's cursors.
        for (const auto& group : m_groups)
            group->GoBackTo(depth);
    }
    return base;
}
