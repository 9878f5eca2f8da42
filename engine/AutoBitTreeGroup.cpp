#include "engine/AutoBitTreeGroup.h"

#include <algorithm>
#include <utility>

CAutoBitTreeGroup::CAutoBitTreeGroup(int form, std::vector<const CAutoBitTree*> trees)
    : m_form(form), m_trees(std::move(trees)), m_cursors(m_trees.size())
{
    Reset();
}

bool CAutoBitTreeGroup::Allows(int bit) const
{
    const bool continues = std::any_of(m_cursors.begin(), m_cursors.end(),
                                       [bit](const CAutoBitTreeNode* cursor) { return cursor && cursor->m_pChild[bit]; });
    return m_form == kMatch ? continues : !continues;
}

void CAutoBitTreeGroup::Advance(int bit)
{
    for (const CAutoBitTreeNode*& cursor : m_cursors) {
        if (cursor)
            cursor = cursor->m_pChild[bit];
    }
}

void CAutoBitTreeGroup::Reset()
{
    for (size_t i = 0; i < m_trees.size(); ++i)
        m_cursors[i] = m_trees[i]->GetRoot();
}

void CAutoBitTreeGroup::SaveCursors(Cursors& saved) const { saved.insert(saved.end(), m_cursors.begin(), m_cursors.end()); }

void CAutoBitTreeGroup::RestoreCursors(const Cursors& saved, size_t& offset)
{
    std::copy_n(saved.begin() + static_cast<std::ptrdiff_t>(offset), m_cursors.size(), m_cursors.begin());
    offset += m_cursors.size();
}
