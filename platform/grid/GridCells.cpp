#include "platform/grid/GridCells.h"

#include <algorithm>
#include <cwchar>
#include <utility>

namespace {

template <class Line>
std::vector<Line> RemappedLines(std::vector<Line>& lines, int newCount, const auto& remap)
{
    std::vector<Line> remapped(static_cast<std::size_t>(newCount) + 1);
    for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
        if (const int to = remap(line); to >= 0)
            remapped[static_cast<std::size_t>(to)] = std::move(lines[static_cast<std::size_t>(line)]);
    }
    return remapped;
}

// The span that a block's lines first to last take after the change, or {-1, -1} when they
// are gone; {-2, -2} when the change tears them apart.
std::pair<int, int> RemappedSpan(int first, int last, const GridLineRemap& remap)
{
    // More than one run means that the block's lines no longer lie together. Where the change
    // widens blocks, the span reaches over the gap: the runs 2 to 2 and 5 to 6 become 2 to 6.
    const std::vector<std::pair<int, int>> runs = remap.Runs(first, last);
    if (runs.empty())
        return {-1, -1};
    if (runs.size() > 1 && !remap.WidensBlocks())
        return {-2, -2};
    return {runs.front().first, runs.back().second};
}

std::unique_ptr<wchar_t[]> StoredText(const CString& text)
{
    // Empty text is stored as null, which GetValue turns back into an empty string.
    if (text.IsEmpty())
        return nullptr;
    const auto length = static_cast<std::size_t>(text.GetLength());
    // The buffer starts uninitialised, as the copy below fills all of it, including the
    // terminator.
    auto stored = std::make_unique_for_overwrite<wchar_t[]>(length + 1);
    std::wmemcpy(stored.get(), static_cast<LPCWSTR>(text), length + 1);
    return stored;
}

}  // namespace

BOOL CGXGridCells::SetRowCount(int rows)
{
    if (rows < 0)
        return FALSE;
    // Lines are added and taken away at the end: going from 5 rows to 8 inserts 3 before row 6,
    // and going back removes rows 6 to 8.
    return rows == GetRowCount() ? TRUE : rows > GetRowCount() ? InsertRows(GetRowCount() + 1, rows - GetRowCount()) : RemoveRows(rows + 1, GetRowCount());
}

BOOL CGXGridCells::SetColCount(int cols)
{
    if (cols < 0)
        return FALSE;
    return cols == GetColCount() ? TRUE : cols > GetColCount() ? InsertCols(GetColCount() + 1, cols - GetColCount()) : RemoveCols(cols + 1, GetColCount());
}

BOOL CGXGridCells::SetFrozenRows(int frozen, int header)
{
    // The header rows are the first of the frozen ones, hence header <= frozen <= row count. A
    // refused call changes neither.
    if (header < 0 || header > frozen || frozen > GetRowCount())
        return FALSE;
    m_frozenRows = frozen;
    m_headerRows = header;
    return TRUE;
}

BOOL CGXGridCells::SetFrozenCols(int frozen, int header)
{
    if (header < 0 || header > frozen || frozen > GetColCount())
        return FALSE;
    m_frozenCols = frozen;
    m_headerCols = header;
    return TRUE;
}

bool CGXGridCells::IsValidCell(int row, int col) const
{
    return row >= 0 && row <= GetRowCount() && col >= 0 && col <= GetColCount();
}

const CGXGridCells::Cell* CGXGridCells::FindCell(int row, int col) const
{
    if (!IsValidCell(row, col))
        return nullptr;
    const Row& line = m_rows[static_cast<std::size_t>(row)];
    // Null has two meanings here: the cell is outside the grid, or its row has no cell storage
    // yet.
    return line.cells ? &line.cells[static_cast<std::size_t>(col)] : nullptr;
}

CGXGridCells::Cell* CGXGridCells::MakeCell(int row, int col)
{
    Row& line = m_rows[static_cast<std::size_t>(row)];
    // The caller must have checked the cell, since nothing is checked here. The array covers the
    // whole row, one element for each column and column 0.
    if (!line.cells)
        line.cells = std::make_unique<Cell[]>(m_cols.size());
    return &line.cells[static_cast<std::size_t>(col)];
}

CString CGXGridCells::GetValue(int row, int col) const
{
    const Cell* cell = FindCell(row, col);
    return cell && cell->value ? CString(cell->value.get()) : CString();
}

BOOL CGXGridCells::SetValue(int row, int col, const CString& value)
{
    if (!IsValidCell(row, col))
        return FALSE;
    // Clearing a cell in a row without storage would change nothing, so no storage is made for it.
    if (!value.IsEmpty() || FindCell(row, col))
        MakeCell(row, col)->value = StoredText(value);
    return TRUE;
}

const CGXStyle* CGXGridCells::GetCellStyle(int row, int col) const
{
    const Cell* cell = FindCell(row, col);
    // The style remains the grid's own; a later change of the cell's style may free it, so the
    // pointer is not for keeping.
    return cell ? cell->style.get() : nullptr;
}

BOOL CGXGridCells::ChangeStyle(std::unique_ptr<CGXStyle>& target, const CGXStyle& style, bool replace)
{
    // A style is merged only into an existing one; otherwise the target becomes a copy.
    if (replace || !target)
        target = std::make_unique<CGXStyle>(style);
    else
        target->Override(style);
    // A style left empty is dropped, so that null is the one form of having no style.
    if (target->IsEmpty())
        target.reset();
    return TRUE;
}

BOOL CGXGridCells::ChangeCellStyle(int row, int col, const CGXStyle& style, bool replace)
{
    if (!IsValidCell(row, col))
        return FALSE;
    Cell* cell = MakeCell(row, col);
    CGXStyle attributes = style;
    // The style's value becomes the cell's text. When replacing, a style without a value clears
    // the text; when merging, it leaves the text alone.
    if (attributes.m_value || replace)
        cell->value = StoredText(attributes.m_value.value_or(CString()));
    // The value is taken out of the copy so that the text is kept in one place only. A style that
    // held nothing else is then empty, and ChangeStyle stores none for it.
    attributes.m_value.reset();
    return ChangeStyle(cell->style, attributes, replace);
}

const CGXStyle* CGXGridCells::GetRowStyle(int row) const
{
    return row >= 0 && row <= GetRowCount() ? m_rows[static_cast<std::size_t>(row)].style.get() : nullptr;
}

const CGXStyle* CGXGridCells::GetColStyle(int col) const
{
    return col >= 0 && col <= GetColCount() ? m_cols[static_cast<std::size_t>(col)].style.get() : nullptr;
}

BOOL CGXGridCells::ChangeRowStyle(int row, const CGXStyle& style, bool replace)
{
    if (row < 0 || row > GetRowCount())
        return FALSE;
    // Unlike in ChangeCellStyle, a value in the style stays in it, as a row has no text of its
    // own.
    return ChangeStyle(m_rows[static_cast<std::size_t>(row)].style, style, replace);
}

BOOL CGXGridCells::ChangeColStyle(int col, const CGXStyle& style, bool replace)
{
    if (col < 0 || col > GetColCount())
        return FALSE;
    return ChangeStyle(m_cols[static_cast<std::size_t>(col)].style, style, replace);
}

int CGXGridCells::GetRowHeight(int row) const
{
    // SetRowHeight accepts -1 as a height, so a result of -1 does not tell whether the row is
    // outside the grid. Columns work the same way.
    return row >= 0 && row <= GetRowCount() ? m_rows[static_cast<std::size_t>(row)].size : -1;
}

int CGXGridCells::GetColWidth(int col) const
{
    return col >= 0 && col <= GetColCount() ? m_cols[static_cast<std::size_t>(col)].size : -1;
}

BOOL CGXGridCells::SetRowHeight(int row, int height)
{
    if (row < 0 || row > GetRowCount() || height < -1)
        return FALSE;
    m_rows[static_cast<std::size_t>(row)].size = height;
    return TRUE;
}

BOOL CGXGridCells::SetColWidth(int col, int width)
{
    if (col < 0 || col > GetColCount() || width < -1)
        return FALSE;
    m_cols[static_cast<std::size_t>(col)].size = width;
    return TRUE;
}

bool CGXGridCells::IsRowHidden(int row) const
{
    return row >= 0 && row <= GetRowCount() && m_rows[static_cast<std::size_t>(row)].hidden;
}

bool CGXGridCells::IsColHidden(int col) const
{
    return col >= 0 && col <= GetColCount() && m_cols[static_cast<std::size_t>(col)].hidden;
}

BOOL CGXGridCells::HideRows(int first, int last, bool hide)
{
    // The range is checked as a whole before the first row changes. Hiding leaves the size alone,
    // so a row shown again has its former height.
    if (first < 0 || first > last || last > GetRowCount())
        return FALSE;
    for (int row = first; row <= last; ++row)
        m_rows[static_cast<std::size_t>(row)].hidden = hide;
    return TRUE;
}

BOOL CGXGridCells::HideCols(int first, int last, bool hide)
{
    if (first < 0 || first > last || last > GetColCount())
        return FALSE;
    for (int col = first; col <= last; ++col)
        m_cols[static_cast<std::size_t>(col)].hidden = hide;
    return TRUE;
}

BOOL CGXGridCells::SetCoveredCells(const CGXRange& block)
{
    if (!block.IsCells() || !block.IsWellFormed() || block.IsSingleCell() ||
        !IsValidCell(block.m_nBottom, block.m_nRight))
        return FALSE;
    // Covered blocks never overlap, so a cell lies in at most one of them and the searches below
    // may stop at the first match.
    if (std::any_of(m_covered.begin(), m_covered.end(), [&](const CGXRange& other) { return other.Intersects(block); }))
        return FALSE;
    m_covered.push_back(block);
    return TRUE;
}

BOOL CGXGridCells::RemoveCoveredCells(int row, int col)
{
    // Any cell of the block will do, not just its top left one.
    const auto found = std::find_if(
        m_covered.begin(), m_covered.end(), [&](const CGXRange& block) { return block.Contains(row, col); });
    if (found == m_covered.end())
        return FALSE;
    m_covered.erase(found);
    return TRUE;
}

CGXRange CGXGridCells::GetCoveredCells(int row, int col) const
{
    const auto found = std::find_if(
        m_covered.begin(), m_covered.end(), [&](const CGXRange& block) { return block.Contains(row, col); });
    // A default range says that the cell is not covered.
    return found == m_covered.end() ? CGXRange() : *found;
}

CGXRange CGXGridCells::ExpandToCovered(const CGXRange& range) const
{
    if (!range.IsCells() || !range.IsWellFormed())
        return range;
    CGXRange expanded = range;
    // A block taken in may reach another, so the blocks are walked again until none adds.
    for (bool grown = true; grown;) {
        grown = false;
        for (const CGXRange& block : m_covered) {
            // Only a union that adds something counts as growth, or the loop would not end. Take
            // row 1, columns 1 to 3, with a block over rows 1 to 3 of column 2 and another at row
            // 3, columns 3 to 4: the first block stretches the range to row 3, where it meets the
            // second, and the result is rows 1 to 3, columns 1 to 4.
            if (block.Intersects(expanded) && expanded.Union(block) != expanded) {
                expanded = expanded.Union(block);
                grown = true;
            }
        }
    }
    return expanded;
}

BOOL CGXGridCells::RemapBlocks(const GridLineRemap& rows, const GridLineRemap& cols)
{
    // The new list is built aside, so that a block torn apart by the change leaves m_covered
    // untouched.
    std::vector<CGXRange> remapped;
    for (const CGXRange& block : m_covered) {
        const auto [top, bottom] = RemappedSpan(block.m_nTop, block.m_nBottom, rows);
        const auto [left, right] = RemappedSpan(block.m_nLeft, block.m_nRight, cols);
        if (top == -2 || left == -2)
            return FALSE;
        const CGXRange moved(top, left, bottom, right);
        // A block whose rows or columns are gone is dropped, and so is one shrunk to a single
        // cell: rows 2 to 3 of one column, with row 3 removed, cover nothing any more.
        if (top >= 0 && left >= 0 && !moved.IsSingleCell())
            remapped.push_back(moved);
    }
    m_covered = std::move(remapped);
    return TRUE;
}

BOOL CGXGridCells::InsertRows(int before, int count)
{
    // A position one past the last row is allowed and appends; a count of 0 is accepted.
    if (count < 0 || before < 1 || before > GetRowCount() + 1)
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Insert(before, count);
    RemapBlocks(remap, GridLineRemap::Identity());
    m_rows = RemappedLines(m_rows, GetRowCount() + count, remap);
    // Rows inserted among the frozen ones are frozen too. With 2 frozen rows, inserting 3 before
    // row 2 makes 5, while inserting before row 3 leaves 2.
    m_frozenRows += before <= m_frozenRows ? count : 0;
    m_headerRows += before <= m_headerRows ? count : 0;
    return TRUE;
}

BOOL CGXGridCells::RemoveRows(int first, int last)
{
    if (first < 1 || first > last || last > GetRowCount())
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Remove(first, last);
    RemapBlocks(remap, GridLineRemap::Identity());
    m_rows = RemappedLines(m_rows, GetRowCount() - (last - first + 1), remap);
    // What stays frozen is the part above the removed rows plus the part below them: of 5 frozen
    // rows, removing 3 to 4 leaves 2 + 1 = 3; of 2, removing 2 to 6 leaves 1.
    m_frozenRows = std::min(m_frozenRows, first - 1) + std::max(0, m_frozenRows - last);
    m_headerRows = std::min(m_headerRows, first - 1) + std::max(0, m_headerRows - last);
    return TRUE;
}

BOOL CGXGridCells::MoveRows(int first, int last, int to)
{
    // The target is where the first moved row ends up, so the last one lands on to + last - first
    // and must fit as well.
    if (first < 1 || first > last || last > GetRowCount() || to < 1 || to + last - first > GetRowCount())
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Move(first, last, to);
    // The blocks go first because they can refuse: a move that would tear one apart ends here,
    // before any row has changed. The frozen and header counts stay, so they apply to whichever
    // rows now stand there.
    if (!RemapBlocks(remap, GridLineRemap::Identity()))
        return FALSE;
    m_rows = RemappedLines(m_rows, GetRowCount(), remap);
    return TRUE;
}

BOOL CGXGridCells::PermuteRows(int first, const std::vector<int>& order)
{
    const int count = static_cast<int>(order.size());
    if (first < 1 || count < 1 || count > GetRowCount() - first + 1)
        return FALSE;
    // This is the inverse of the order, from old offset to new. With first 5 and the order {2, 0,
    // 1}, row 7 goes to 5, row 5 to 6 and row 6 to 7, so it becomes {1, 2, 0}. An offset still at
    // -1 has not been used, which exposes duplicates before anything is changed.
    std::vector<int> to(order.size(), -1);
    for (int index = 0; index < count; ++index) {
        const int from = order[static_cast<std::size_t>(index)];
        if (from < 0 || from >= count || to[static_cast<std::size_t>(from)] >= 0)
            return FALSE;
        to[static_cast<std::size_t>(from)] = index;
    }
    const int last = first + count - 1;
    // Blocks over several rows that touch the permuted ones are given up, since their rows may be
    // scattered. Those left in the range lie in one row and follow it below.
    std::erase_if(m_covered, [&](const CGXRange& block) {
        return block.m_nTop != block.m_nBottom && block.m_nTop <= last && block.m_nBottom >= first;
    });
    for (CGXRange& block : m_covered) {
        if (block.m_nTop >= first && block.m_nTop <= last)
            block.m_nTop = block.m_nBottom = first + to[static_cast<std::size_t>(block.m_nTop - first)];
    }
    // The rows pass through a second vector, because moving them in place would overwrite rows
    // still to be read.
    std::vector<Row> moved(order.size());
    for (int index = 0; index < count; ++index)
        moved[static_cast<std::size_t>(index)] = std::move(m_rows[static_cast<std::size_t>(first + order[static_cast<std::size_t>(index)])]);
    std::move(moved.begin(), moved.end(), m_rows.begin() + first);
    return TRUE;
}

void CGXGridCells::RemapColumns(const GridLineRemap& remap, int newCount)
{
    for (Row& row : m_rows) {
        // A row without storage needs no remapping; its array gets the new width when it is made.
        if (!row.cells)
            continue;
        auto cells = std::make_unique<Cell[]>(static_cast<std::size_t>(newCount) + 1);
        // The loop runs over the old column count, so m_cols may be replaced only after the last
        // row is done.
        for (int col = 0; col < static_cast<int>(m_cols.size()); ++col) {
            if (const int to = remap(col); to >= 0)
                cells[static_cast<std::size_t>(to)] = std::move(row.cells[static_cast<std::size_t>(col)]);
        }
        row.cells = std::move(cells);
    }
    m_cols = RemappedLines(m_cols, newCount, remap);
}

BOOL CGXGridCells::InsertCols(int before, int count)
{
    if (count < 0 || before < 1 || before > GetColCount() + 1)
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Insert(before, count);
    RemapBlocks(GridLineRemap::Identity(), remap);
    RemapColumns(remap, GetColCount() + count);
    // Frozen columns follow the same rule as in InsertRows: only an insertion at or before the
    // last frozen column adds to them.
    m_frozenCols += before <= m_frozenCols ? count : 0;
    m_headerCols += before <= m_headerCols ? count : 0;
    return TRUE;
}

BOOL CGXGridCells::RemoveCols(int first, int last)
{
    if (first < 1 || first > last || last > GetColCount())
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Remove(first, last);
    RemapBlocks(GridLineRemap::Identity(), remap);
    RemapColumns(remap, GetColCount() - (last - first + 1));
    // The columns left of the removed ones and those right of them are counted separately, as in
    // RemoveRows.
    m_frozenCols = std::min(m_frozenCols, first - 1) + std::max(0, m_frozenCols - last);
    m_headerCols = std::min(m_headerCols, first - 1) + std::max(0, m_headerCols - last);
    return TRUE;
}

BOOL CGXGridCells::MoveCols(int first, int last, int to)
{
    if (first < 1 || first > last || last > GetColCount() || to < 1 || to + last - first > GetColCount())
        return FALSE;
    const GridLineRemap remap = GridLineRemap::Move(first, last, to);
    // A covered block that would be torn apart stops the move before any cell has been touched.
    if (!RemapBlocks(GridLineRemap::Identity(), remap))
        return FALSE;
    RemapColumns(remap, GetColCount());
    return TRUE;
}
