/*
 * Follows several trees in step and judges each next bit by whether some tree can still take it.
 */
#include "engine/AutoBitTreeGroup.h"

#include <algorithm>
#include <utility>

// The cursors are sized from m_trees, not from the moved parameter, which relies on m_trees being
// declared first.
CAutoBitTreeGroup::CAutoBitTreeGroup(int form, std::vector<const CAutoBitTree*> trees)
    : m_form(form), m_trees(std::move(trees)), m_cursors(m_trees.size())
{
    Reset();
}

// Without trees, the match form allows no bit and the avoid form both.
bool CAutoBitTreeGroup::Allows(int bit) const
{
    bool continues = false;
    for (size_t i = 0; i < m_trees.size() && !continues; ++i)
        continues = m_trees[i]->GetChild(m_cursors[i], bit) != CAutoBitTree::kNoNode;
    return m_form == kMatch ? continues : !continues;
}

void CAutoBitTreeGroup::Advance(int bit)
{
    for (size_t i = 0; i < m_trees.size(); ++i)
        m_cursors[i] = m_trees[i]->GetChild(m_cursors[i], bit);
}

void CAutoBitTreeGroup::Reset() { std::fill(m_cursors.begin(), m_cursors.end(), CAutoBitTree::kRoot); }

void CAutoBitTreeGroup::SaveCursors(Cursors& saved) const { saved.insert(saved.end(), m_cursors.begin(), m_cursors.end()); }

// Groups must be restored in the order they were saved, as each finds its share by the offset.
void CAutoBitTreeGroup::RestoreCursors(const Cursors& saved, size_t& offset)
{
    std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>(offset), m_cursors.size(), m_cursors.begin());
    offset += m_cursors.size();
}
