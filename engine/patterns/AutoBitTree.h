#pragma once
// A set of bit patterns of one width, as a trie: a pattern is held when the path that takes, at depth
// i, the child for its bit i exists down to the width. A tree is filled while the engine is built and
// only read afterwards, so any number of walkers on any threads may share it. Its nodes lie in one
// array and name their children by index, half the size of two pointers: a memo of 20-bit patterns
// holds millions of them. Node 0 stands for every absent node and is its own child, so that a step
// from it, or to a child that is absent, needs no test.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct CAutoBitTreeNode {
    // By bit value; 0 when absent.
    uint32_t m_child[2] = {0, 0};
};

class CAutoBitTree {
public:
    // A cursor that left the tree.
    static constexpr uint32_t kNoNode = 0;
    static constexpr uint32_t kRoot = 1;

    explicit CAutoBitTree(int width);
    CAutoBitTree(const CAutoBitTree&) = delete;
    CAutoBitTree& operator=(const CAutoBitTree&) = delete;

    // Bit 0 first. The walk starts where the pattern parts from the one inserted before, so that the
    // memo's patterns, inserted in the order of their bits, add their nodes without walking from the root.
    void Insert(uint32_t pattern);
    // Room for that many more nodes, so that a filling of known size never moves them.
    void Reserve(size_t nodes) { m_nodes.reserve(m_nodes.size() + nodes); }
    // Gives back what the filling reserved; the tree is read-only from here.
    void Compact() { m_nodes.shrink_to_fit(); }
    bool Contains(uint32_t pattern) const;
    // The node's child for the bit, kNoNode when there is none or the node is kNoNode.
    uint32_t GetChild(uint32_t node, int bit) const { return m_nodes[node].m_child[bit]; }

    int GetWidth() const { return m_width; }
    int GetNodeCount() const { return static_cast<int>(m_nodes.size()) - 1; }
    size_t GetBytes() const { return m_nodes.capacity() * sizeof(CAutoBitTreeNode); }

private:
    int m_width;
    std::vector<CAutoBitTreeNode> m_nodes;
    // The nodes of the last pattern inserted, by depth from the root; its first m_lastDepth + 1 exist.
    std::array<uint32_t, 33> m_lastPath{kRoot};
    uint32_t m_lastPattern = 0;
    int m_lastDepth = 0;
};
