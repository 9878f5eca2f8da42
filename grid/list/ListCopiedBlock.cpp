#include "grid/list/ListCopiedBlock.h"

#include <algorithm>

CListCopiedBlock::CListCopiedBlock(int col, int firstRow, int lastRow, const CString& text)
    : m_col(col), m_firstRow(firstRow), m_lastRow(lastRow), m_text(text)
{
}

std::vector<CGXRange> CListCopiedBlock::PasteBlocks(const CGXRange& target) const
{
    CGXRange moved = target;
    if (IsRecorded()) {
        moved.m_nRight = m_col + (target.m_nRight - target.m_nLeft);
        moved.m_nLeft = m_col;
    }
    const int height = m_firstRow >= 0 && m_lastRow >= m_firstRow ? m_lastRow - m_firstRow + 1 : 0;
    if (height == 0 || height >= moved.m_nBottom - moved.m_nTop + 1)
        return {moved};
    std::vector<CGXRange> blocks;
    for (int top = moved.m_nTop; top <= moved.m_nBottom; top += height)
        blocks.emplace_back(top, moved.m_nLeft, std::min(top + height - 1, moved.m_nBottom), moved.m_nRight);
    return blocks;
}
