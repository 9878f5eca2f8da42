#pragma once
// Where each row (or column) of the grid goes when rows are inserted, removed or moved, by its
// index of before the change: the store of cells moves its lines by it, and the selection and
// the current cell follow them.

#include <utility>
#include <vector>

class GridLineRemap {
public:
    static GridLineRemap Identity() { return {Kind::identity, 0, 0, 0}; }
    static GridLineRemap Insert(int before, int count) { return {Kind::insert, before, count, 0}; }
    static GridLineRemap Remove(int first, int last) { return {Kind::remove, first, last, 0}; }
    // Lines first to last go so that the first of them becomes line to.
    static GridLineRemap Move(int first, int last, int to) { return {Kind::move, first, last, to}; }

    // -1 for a removed line.
    int operator()(int line) const;
    // Where the lines first to last go, those left, as runs of lines that are neighbours after
    // the change, first and last of each, in the order of the lines.
    std::vector<std::pair<int, int>> Runs(int first, int last) const;
    // Inserted lines inside a block widen it; other changes must keep its lines together.
    bool WidensBlocks() const { return m_kind == Kind::insert; }

private:
    enum class Kind { identity, insert, remove, move };
    GridLineRemap(Kind kind, int a, int b, int c) : m_kind(kind), m_a(a), m_b(b), m_c(c) {}

    Kind m_kind;
    int m_a;
    int m_b;
    int m_c;
};
