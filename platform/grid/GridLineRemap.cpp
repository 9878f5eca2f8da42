/*
 * Maps an old line index to its new one, and gathers the new indexes of a span into runs.
 */
#include "platform/grid/GridLineRemap.h"

int GridLineRemap::operator()(int line) const
{
    switch (m_kind) {
    case Kind::insert:
        return line >= m_a ? line + m_b : line;
    case Kind::remove:
        return line < m_a ? line : line <= m_b ? -1 : line - (m_b - m_a + 1);
    case Kind::move: {
        // Lines between the block's old and new place shift by its length. Move(2, 3, 5) sends 2
        // and 3 to 5 and 6, while 4, 5 and 6 close up to 2, 3 and 4.
        const int moved = m_b - m_a + 1;
        if (line >= m_a && line <= m_b)
            return m_c + line - m_a;
        if (m_c < m_a && line >= m_c && line < m_a)
            return line + moved;
        if (m_c > m_a && line > m_b && line < m_c + moved)
            return line - moved;
        return line;
    }
    default:
        return line;
    }
}

std::vector<std::pair<int, int>> GridLineRemap::Runs(int first, int last) const
{
    std::vector<std::pair<int, int>> runs;
    for (int line = first; line <= last; ++line) {
        const int to = (*this)(line);
        if (to < 0)
            continue;
        // Lines on both sides of a removed block join: after Remove(3, 4), Runs(2, 6) is the
        // single run 2 to 4.
        if (!runs.empty() && to == runs.back().second + 1)
            runs.back().second = to;
        else
            runs.emplace_back(to, to);
    }
    return runs;
}
