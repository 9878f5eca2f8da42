// What print and export prepare in the grid of text cells: page ranges that keep header blocks whole,
// merged blocks cut at a page's border, and the links that cell texts hold.

#include "grid/cells/GridCells.h"

#include "vocabulary/ProgramLanguage.h"

void CGridCells::ExtendToHeaderBlocks(CGridCellRange& range)
{
    const int lastFixedRow = m_nFixedRows - 1;
    const int lastFixedCol = m_nFixedCols - 1;
    const CMergedCells first = GetMergedRange(CGridRowCol(lastFixedRow, range.GetFirstCol()));
    const CMergedCells last = GetMergedRange(CGridRowCol(lastFixedRow, range.GetLastCol()));
    const CMergedCells top = GetMergedRange(CGridRowCol(range.GetFirstRow(), lastFixedCol));
    const CMergedCells bottom = GetMergedRange(CGridRowCol(range.GetLastRow(), lastFixedCol));
    range.SetFirstCol(std::min(range.GetFirstCol(), first.m_first.m_nCol));
    range.SetLastCol(std::max(range.GetLastCol(), last.m_last.m_nCol));
    range.SetFirstRow(std::min(range.GetFirstRow(), top.m_first.m_nRow));
    range.SetLastRow(std::max(range.GetLastRow(), bottom.m_last.m_nRow));
}

void CGridCells::SplitBlocksAtRange(const CGridCellRange& range, bool withHeaders)
{
    SplitBlocksIn(range);
    if (withHeaders) {
        SplitBlocksIn(CGridCellRange(range.GetFirstRow(), 0, range.GetLastRow(), m_nFixedCols - 1));
        SplitBlocksIn(CGridCellRange(0, range.GetFirstCol(), m_nFixedRows - 1, range.GetLastCol()));
    }
    LayoutChangedBlocks(0, 0);
    // The next update would merge the cut blocks again.
    m_dirtyCells.RemoveAll();
}

void CGridCells::SplitBlocksIn(const CGridCellRange& range)
{
    ForEachPosition(range, false, [&](int row, int col) {
        const CMergedCells block = GetMergedRange(CGridRowCol(row, col));
        CMergedCells::CPieces pieces;
        // A block the range does not cut comes back whole, and stays as it is.
        if (!block.IsSingleCell() && block.SplitByRange(range, pieces) && pieces.GetCount() > 1)
            AddMergedCellsList(pieces);
    });
}

void CGridCells::CollectLinks(CList<CGridLink>& links, const CString& source)
{
    for (int row = m_nFixedRows; row < m_nRows; ++row) {
        for (int col = m_nFixedCols; col < m_nCols; ++col) {
            if (GetMergedRange(CGridRowCol(row, col)).m_first != CGridRowCol(row, col))
                continue;
            const CGridTextCell* cell = GetCell(row, col, true);
            for (POSITION pos = cell ? cell->m_innerCells.GetHeadPosition() : nullptr; pos;) {
                for (const CGrfxFormattedText& block : cell->m_innerCells.GetNext(pos).m_blocks) {
                    for (const CGrfxFormattedTextSection& section : block.sections) {
                        const int at = section.text.Find(L"http");
                        if (at < 0)
                            continue;
                        CRect rect(section.drawnRect);
                        // The exported image is the mirrored drawing.
                        if (g_bRightToLeft) {
                            const int edges = m_paintedArea.left + m_paintedArea.right - 1;
                            rect = CRect(edges - section.drawnRect.right, rect.top, edges - section.drawnRect.left,
                                         rect.bottom);
                        }
                        links.AddTail(CGridLink(section.text.Mid(at), rect, source));
                    }
                }
            }
        }
    }
}
