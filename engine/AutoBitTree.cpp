#include "engine/AutoBitTree.h"

CAutoBitTree::CAutoBitTree(int width) : m_width(width) { m_nodes.emplace_back(); }

void CAutoBitTree::Insert(uint32_t pattern)
{
    CAutoBitTreeNode* node = &m_nodes.front();
    for (int i = 0; i < m_width; ++i) {
        CAutoBitTreeNode*& child = node->m_pChild[(pattern >> i) & 1U];
        if (!child)
            child = &m_nodes.emplace_back();
        node = child;
    }
}

bool CAutoBitTree::Contains(uint32_t pattern) const
{
    const CAutoBitTreeNode* node = GetRoot();
    for (int i = 0; node && i < m_width; ++i)
        node = node->m_pChild[(pattern >> i) & 1U];
    return node != nullptr;
}
