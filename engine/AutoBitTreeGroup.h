#pragma once
// Trees of wanted values combined for the walker: in the match form a prefix may go on with a bit
// when one of the trees can continue it so, in the avoid form when none can. An avoid group thus
// rejects every pattern that shares a prefix, up to its last step, with a pattern of its trees. The
// cursors are the walker's, one per tree: the node reached by the bits chosen so far, or
// CAutoBitTree::kNoNode once they left the tree.

#include "engine/AutoBitTree.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAutoBitTreeGroup {
public:
    enum Form : int {
        kMatch = 0,
        kAvoid = 1,
    };
    using Cursors = std::vector<uint32_t>;

    // The cursors at the roots.
    CAutoBitTreeGroup(int form, std::vector<const CAutoBitTree*> trees);

    bool Allows(int bit) const;
    void Advance(int bit);
    void Reset();
    // Appended to the saved cursors; restored from the saved ones at the offset, which moves past them.
    void SaveCursors(Cursors& saved) const;
    void RestoreCursors(const Cursors& saved, size_t& offset);

    int GetForm() const { return m_form; }
    const Cursors& GetCursors() const { return m_cursors; }

private:
    int m_form;
    std::vector<const CAutoBitTree*> m_trees;  // not owned
    Cursors m_cursors;
};
