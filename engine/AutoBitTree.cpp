/*
 * Keeps bit patterns as paths of node indices from the root, so that patterns with equal low bits
 * share nodes.
 */
#include "engine/AutoBitTree.h"

CAutoBitTree::CAutoBitTree(int width) : m_width(width), m_nodes(2) {}

void CAutoBitTree::Insert(uint32_t pattern)
{
    uint32_t node = kRoot;
    for (int i = 0; i < m_width; ++i) {
        const int bit = static_cast<int>((pattern >> i) & 1U);
        uint32_t child = m_nodes[node].m_child[bit];
        if (child == kNoNode) {
            child = static_cast<uint32_t>(m_nodes.size());
            m_nodes.emplace_back();
            m_nodes[node].m_child[bit] = child;
        }
        node = child;
    }
}

// Bits from the width up are ignored: at width 3, 13 (1101) is held whenever 5 (101) is.
bool CAutoBitTree::Contains(uint32_t pattern) const
{
    uint32_t node = kRoot;
    for (int i = 0; node != kNoNode && i < m_width; ++i)
        node = GetChild(node, static_cast<int>((pattern >> i) & 1U));
    return node != kNoNode;
}
