/*
 * Manages the ordered list of inner cells that makes up a cell's content: copying, access by
 * index, searches, span arithmetic and sorting. An inner cell's index is just its place in the
 * list, so sorting or copying over the cell makes earlier indices and pointers stale.
 */
#include "grid/cell/GridTextCell.h"

#include "schedule/cells/SchedCell.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

void ReplaceInnerCells(CGridTextCell::CInnerCells& target, const CGridTextCell::CInnerCells& source)
{
    target.RemoveAll();
    target.AddTail(&source);
}

bool ChainHolds(const CSchedCellPtr& chain, const CSchedCell& cell)
{
    // Links are compared by IsEqual and not by address, so an equal cell from another chain also
    // counts as held.
    for (const CSchedCell* link = chain.GetFirst(); link != nullptr; link = link->m_next) {
        if (link->IsEqual(cell, 0))
            return true;
    }
    return false;
}

bool InnerCellBefore(const CGridInnerTextCell& a, const CGridInnerTextCell& b)
{
    const auto span = [](const CGridInnerTextCell& cell) {
        return std::make_tuple(cell.m_span.left, cell.m_span.top, cell.m_span.right, cell.m_span.bottom);
    };
    // Left decides first, then top, right and bottom: (0, 0, 50, 100) goes before (0, 50, 50,
    // 100). The chains are compared only when the spans are the same.
    if (span(a) != span(b))
        return span(a) < span(b);
    return a.m_cells.Compare(b.m_cells) < 0;
}

}  // namespace

CGridTextCell::CGridTextCell(const CGridTextCell& other) : CGridCell(other), m_innerCells(1)
{
    CopyFrom(other);
}

void CGridTextCell::CopyFrom(const CGridTextCell& other)
{
    // ReplaceInnerCells empties its target before reading the source, so copying a cell onto
    // itself would lose the content.
    if (&other == this)
        return;
    m_nFlags = other.m_nFlags;
    ReplaceInnerCells(m_innerCells, other.m_innerCells);
    // A missing extra list is copied as missing, not as an empty one.
    if (!other.m_pExtraInnerCells) {
        m_pExtraInnerCells.reset();
        return;
    }
    if (!m_pExtraInnerCells)
        m_pExtraInnerCells = std::make_unique<CInnerCells>(10);
    ReplaceInnerCells(*m_pExtraInnerCells, *other.m_pExtraInnerCells);
}

CGridInnerTextCell* CGridTextCell::GetInnerCell(int index, bool create)
{
    if (index < 0)
        return nullptr;
    if (const POSITION position = m_innerCells.FindIndex(index))
        return &m_innerCells.GetAt(position);
    if (!create)
        return nullptr;
    // With one inner cell and index 3, three default ones are appended, so the tail is the cell
    // asked for.
    while (m_innerCells.GetCount() <= index)
        m_innerCells.AddTail(CGridInnerTextCell());
    return &m_innerCells.GetTail();
}

bool CGridTextCell::IsEmpty() const
{
    // A cell without inner cells counts as empty, as does one whose inner cells are all empty.
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;) {
        if (!m_innerCells.GetNext(position).IsEmpty())
            return false;
    }
    return true;
}

int CGridTextCell::FindInnerCell(const CSchedCell* cell) const
{
    if (cell == nullptr)
        return -1;
    int index = 0;
    // The first match wins, and its index can be passed to GetInnerCell.
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr; ++index) {
        if (ChainHolds(m_innerCells.GetNext(position).m_cells, *cell))
            return index;
    }
    return -1;
}

CGrfxFormattedTextSection* CGridTextCell::FindHotSection()
{
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;) {
        for (CGrfxFormattedText& block : m_innerCells.GetNext(position).m_blocks) {
            const auto hot = std::ranges::find_if(block.sections,
                                                  [](const CGrfxFormattedTextSection& section) { return section.hot; });
            // The pointer leads into the stored section, not a copy, so changes through it reach
            // this cell.
            if (hot != block.sections.end())
                return &*hot;
        }
    }
    return nullptr;
}

CRect CGridTextCell::GetSpanBounds(bool x, bool y) const
{
    CRect bounds;
    bool first = true;
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;) {
        const CRect& span = m_innerCells.GetNext(position).m_span;
        // The first span seeds the bounds, so that the initial rectangle takes no part in the
        // minimum.
        if (first) {
            bounds = span;
            first = false;
            continue;
        }
        bounds.SetRect(std::min(bounds.left, span.left), std::min(bounds.top, span.top),
                       std::max(bounds.right, span.right), std::max(bounds.bottom, span.bottom));
    }
    // An axis not asked for is zeroed: spans (0, 0, 50, 100) and (50, 0, 100, 100) without y give
    // (0, 0, 100, 0).
    if (!x)
        bounds.left = bounds.right = 0;
    if (!y)
        bounds.top = bounds.bottom = 0;
    return bounds;
}

bool CGridTextCell::HasEqualSpans() const
{
    if (m_innerCells.IsEmpty())
        return true;
    const CRect& span = m_innerCells.GetHead().m_span;
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;) {
        if (m_innerCells.GetNext(position).m_span != span)
            return false;
    }
    return true;
}

void CGridTextCell::ResetSpans()
{
    // Afterwards the spans are all alike, so HasEqualSpans answers true.
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;)
        m_innerCells.GetNext(position).m_span.SetRect(-1, -1, -1, -1);
}

void CGridTextCell::SortInnerCells()
{
    // The list has no random access, which std::sort needs, so the cells are sorted as copies and
    // the list is rebuilt from them.
    std::vector<CGridInnerTextCell> cells;
    for (POSITION position = m_innerCells.GetHeadPosition(); position != nullptr;)
        cells.push_back(m_innerCells.GetNext(position));
    std::sort(cells.begin(), cells.end(), InnerCellBefore);
    m_innerCells.RemoveAll();
    for (const CGridInnerTextCell& cell : cells)
        m_innerCells.AddTail(cell);
}
