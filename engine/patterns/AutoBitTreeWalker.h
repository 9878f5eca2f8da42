#pragma once
// Enumerates, nearest first, the patterns near a base that every group of trees accepts: for a count
// k, the patterns that differ from the base in exactly k bits, all below the depth limit, in the order
// of the bit sequence read from bit 0 (0 before 1). A walker and its groups belong to the one worker
// that serves their owner; the trees they read are shared.

#include "engine/patterns/AutoBitTreeGroup.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAutoRunControl;

class CAutoBitTreeWalker {
public:
    // A depth limit of -1 is the width.
    CAutoBitTreeWalker(const CAutoRunControl* owner, int width, int depthLimit);
    CAutoBitTreeWalker(const CAutoBitTreeWalker&) = delete;
    CAutoBitTreeWalker& operator=(const CAutoBitTreeWalker&) = delete;

    void ClearGroups()
    {
        m_groups.clear();
        m_foundHeld = false;
    }
    bool HasGroups() const { return !m_groups.empty(); }
    // Changes only below this depth; -1 is the width.
    void SetDepthLimit(int depthLimit) { m_depthLimit = depthLimit == -1 ? m_width : depthLimit; }
    CAutoBitTreeGroup& AddGroup(int form, std::vector<const CAutoBitTree*> trees);
    void ResetAll();
    // Every group advanced with the bit when all of them allow it; false, each left at the depth,
    // when one does not or there are none.
    bool AdvanceAllIfAllowed(int bit, int depth);
    void AdvanceAll(int bit);
    // The first pattern after the previous one (the first of all when previous is the base) at the
    // count of changes; the base when there is none or the run stops.
    uint32_t Search(uint32_t previous, uint32_t base, int changes);

    bool ContinueRun() const;
    int GetWidth() const { return m_width; }

private:
    // From the depth on, with the bits chosen so far; after: they already come after the previous
    // pattern's, which otherwise they equal.
    uint32_t Descend(uint32_t previous, uint32_t base, int changes, int depth, uint32_t partial, bool after);

    const CAutoRunControl* m_pOwner;
    int m_width;
    int m_depthLimit;
    std::vector<std::unique_ptr<CAutoBitTreeGroup>> m_groups;
    // The pattern the last search found, whose path the groups' cursors hold at every depth until the
    // groups change; and whether the search under way starts after it, so that going down its path
    // again reads no tree.
    uint32_t m_found = 0;
    bool m_foundHeld = false;
    bool m_pathHeld = false;
};
