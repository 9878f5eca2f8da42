#pragma once
// Trees of wanted values combined for the walker: in the match form a prefix may go on with a bit
// when one of the trees can continue it so, in the avoid form when none can. An avoid group thus
// rejects every pattern that shares a prefix, up to its last step, with a pattern of its trees. The
// cursors are the walker's, one per tree: the node reached by the bits chosen so far, or
// CAutoBitTree::kNoNode once they left the tree. They are kept for every depth reached, so that going
// back to a depth only sets the depth.

#include "engine/patterns/AutoBitTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class CAutoBitTreeGroup {
public:
    enum Form : int {
        kMatch = 0,
        kAvoid = 1,
    };

    // The trees are of one width; the cursors at the roots.
    CAutoBitTreeGroup(int form, std::vector<const CAutoBitTree*> trees);

    bool Allows(int bit) const;
    // One depth further; nothing at the trees' width.
    void Advance(int bit);
    // Advance when the bit is allowed, reading each tree's child once for both; the depth stays when
    // it is not.
    bool AdvanceIfAllowed(int bit);
    void Reset();
    // Back to the cursors of a depth reached before.
    void GoBackTo(int depth) { m_depth = std::min(depth, m_width); }

    uint32_t GetCursor(int tree) const { return m_cursors[Slot(m_depth, tree)]; }

private:
    size_t Slot(int depth, int tree) const
    {
        return static_cast<size_t>(depth) * m_trees.size() + static_cast<size_t>(tree);
    }

    int m_form;
    std::vector<const CAutoBitTree*> m_trees;  // not owned
    int m_width = 0;
    int m_depth = 0;
    // Per depth from 0 to the width, a cursor per tree.
    std::vector<uint32_t> m_cursors;
};
