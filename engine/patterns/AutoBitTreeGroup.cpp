/*
 * Steps a set of trees together, one row of cursors per depth, and turns their answers into a yes
 * or no by the form. A step writes the row below the current one, so the rows above it stay valid
 * for going back.
 */
#include "engine/patterns/AutoBitTreeGroup.h"

#include <algorithm>
#include <utility>

CAutoBitTreeGroup::CAutoBitTreeGroup(int form, std::vector<const CAutoBitTree*> trees)
    : m_form(form), m_trees(std::move(trees))
{
    for (const CAutoBitTree* tree : m_trees)
        m_width = std::max(m_width, tree->GetWidth());
    m_cursors.resize(Slot(m_width + 1, 0));
    Reset();
}

bool CAutoBitTreeGroup::Allows(int bit) const
{
    const uint32_t* cursors = m_cursors.data() + Slot(m_depth, 0);
    bool continues = false;
    for (size_t i = 0; i < m_trees.size() && !continues; ++i)
        continues = m_trees[i]->GetChild(cursors[i], bit) != CAutoBitTree::kNoNode;
    // With no trees, or once each cursor has left its tree, a match group refuses both bits and an
    // avoid group allows both.
    return m_form == kMatch ? continues : !continues;
}

void CAutoBitTreeGroup::Advance(int bit)
{
    if (m_depth >= m_width)
        return;
    const uint32_t* cursors = m_cursors.data() + Slot(m_depth, 0);
    uint32_t* next = m_cursors.data() + Slot(m_depth + 1, 0);
    for (size_t i = 0; i < m_trees.size(); ++i)
        next[i] = m_trees[i]->GetChild(cursors[i], bit);
    ++m_depth;
}

bool CAutoBitTreeGroup::AdvanceIfAllowed(int bit)
{
    if (m_depth >= m_width)
        return Allows(bit);
    const uint32_t* cursors = m_cursors.data() + Slot(m_depth, 0);
    uint32_t* next = m_cursors.data() + Slot(m_depth + 1, 0);
    bool continues = false;
    for (size_t i = 0; i < m_trees.size(); ++i) {
        next[i] = m_trees[i]->GetChild(cursors[i], bit);
        // No early exit as in Allows: the next row needs a cursor for every tree.
        continues = continues || next[i] != CAutoBitTree::kNoNode;
    }
    // The cursors written past the depth of a refusal are written again before they are read.
    if (continues != (m_form == kMatch))
        return false;
    ++m_depth;
    return true;
}

void CAutoBitTreeGroup::Reset()
{
    m_depth = 0;
    // Only the first row is written. CAutoBitTreeWalker relies on the deeper ones surviving a
    // reset.
    std::fill_n(m_cursors.begin(), m_trees.size(), CAutoBitTree::kRoot);
}
