/*
 * Grows the trie one node per new prefix and looks patterns up by following their bits from the
 * root.
 */
#include "engine/patterns/AutoBitTree.h"

#include <algorithm>
#include <bit>

CAutoBitTree::CAutoBitTree(int width) : m_width(width), m_nodes(2) {}

void CAutoBitTree::Insert(uint32_t pattern)
{
    // After 0011, inserting 1011 resumes at depth 3 and adds one node. A repeated pattern gives
    // 32, cut to the width, and adds none.
    const int shared = std::min(std::countr_zero(pattern ^ m_lastPattern), m_lastDepth);
    uint32_t node = m_lastPath[static_cast<size_t>(shared)];
    for (int i = shared; i < m_width; ++i) {
        const int bit = static_cast<int>((pattern >> i) & 1U);
        uint32_t child = m_nodes[node].m_child[bit];
        if (child == kNoNode) {
            child = static_cast<uint32_t>(m_nodes.size());
            m_nodes.emplace_back();
            // Indexed afresh, as emplace_back may have moved the nodes.
            m_nodes[node].m_child[bit] = child;
        }
        node = child;
        m_lastPath[static_cast<size_t>(i) + 1] = node;
    }
    m_lastPattern = pattern;
    m_lastDepth = m_width;
}

bool CAutoBitTree::Contains(uint32_t pattern) const
{
    uint32_t node = kRoot;
    for (int i = 0; node != kNoNode && i < m_width; ++i)
        node = GetChild(node, static_cast<int>((pattern >> i) & 1U));
    return node != kNoNode;
}
