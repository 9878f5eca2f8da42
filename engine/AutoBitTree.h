#pragma once
// A set of bit patterns of one width, as a trie: a pattern is held when the path that takes, at depth
// i, the child for its bit i exists down to the width. A tree is filled while the engine is built and
// only read afterwards, so any number of walkers on any threads may share it.

#include <cstdint>
#include <deque>

struct CAutoBitTreeNode {
    // By bit value; null when absent.
    CAutoBitTreeNode* m_pChild[2] = {nullptr, nullptr};
};

class CAutoBitTree {
public:
    explicit CAutoBitTree(int width);
    CAutoBitTree(const CAutoBitTree&) = delete;
    CAutoBitTree& operator=(const CAutoBitTree&) = delete;

    // Bit 0 first.
    void Insert(uint32_t pattern);
    bool Contains(uint32_t pattern) const;

    int GetWidth() const { return m_width; }
    const CAutoBitTreeNode* GetRoot() const { return &m_nodes.front(); }
    int GetNodeCount() const { return static_cast<int>(m_nodes.size()); }

private:
    int m_width;
    // The root first; a deque, whose nodes stay where they are as more are added.
    std::deque<CAutoBitTreeNode> m_nodes;
};
