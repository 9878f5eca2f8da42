/*
 * Keeps a tree row's cells, its row flags and the set of objects related to it. Cell access goes
 * through GetCell, which answers null for a column outside the row, so setters ignore such a
 * column and getters return a fallback. SetCellCount has to make the cells before anything can be
 * stored in them.
 */
#include "foundation/data/DataTreeItem.h"

#include "foundation/color/DataColor.h"
#include "foundation/data/DataObjs.h"

#include <utility>

namespace {

constexpr int kDefaultTextColorSlot = 16;

}  // namespace

CDataTreeItem::CDataTreeItem() = default;

// Defined where CDataObjs is a complete type, which deleting the related objects needs.
CDataTreeItem::~CDataTreeItem() = default;

// Null until a call with create makes the set; the row keeps ownership of it.
CDataObjs* CDataTreeItem::GetRelatedObjects(bool create)
{
    if (m_relatedObjects == nullptr && create)
        m_relatedObjects = std::make_unique<CDataObjs>();
    return m_relatedObjects.get();
}

void CDataTreeItem::DeleteRelatedObjects()
{
    m_relatedObjects.reset();
}

void CDataTreeItem::SetFlag(Flag flag, bool on)
{
    m_flags = on ? m_flags | flag : m_flags & ~flag;
}

void CDataTreeItem::SetCellCount(int count)
{
    if (count < 0)
        count = 0;
    // Each cell made in place rather than copied from an empty one.
    if (count != GetCellCount()) {
        // A changed count drops all cell contents and invalidates pointers from GetCell: going
        // from 3 to 5 leaves five fresh cells. An equal count keeps everything.
        m_cells.clear();
        m_cells.resize(count);
    }
}

CDataTreeCell* CDataTreeItem::GetCell(int column)
{
    return const_cast<CDataTreeCell*>(std::as_const(*this).GetCell(column));
}

const CDataTreeCell* CDataTreeItem::GetCell(int column) const
{
    return column >= 0 && column < GetCellCount() ? &m_cells[column] : nullptr;
}

CString CDataTreeItem::GetCellText(int column) const
{
    const CDataTreeCell* cell = GetCell(column);
    if (cell == nullptr)
        return CString();
    return cell->externalText != nullptr ? *cell->externalText : cell->text.GetText();
}

void CDataTreeItem::SetCellText(int column, CDataStringID text)
{
    if (CDataTreeCell* cell = GetCell(column)) {
        cell->text = std::move(text);
        // Otherwise the external text would still win in GetCellText and hide the new one.
        cell->externalText = nullptr;
    }
}

// Only the pointer is kept, so the string must outlive its use here. Null brings back the cell's
// own text, which stays stored underneath.
void CDataTreeItem::SetCellTextBuffer(int column, const CString* text)
{
    if (CDataTreeCell* cell = GetCell(column))
        cell->externalText = text;
}

void CDataTreeItem::SetCellNumber(int column, int number)
{
    CString text;
    // -1 stands for no number and leaves the cell blank.
    if (number != -1)
        text.Format(L"%d", number);
    SetCellText(column, std::move(text));
}

void CDataTreeItem::SetCellColor(COLORREF color, int column)
{
    if (CDataTreeCell* cell = GetCell(column))
        cell->color = color;
}

COLORREF CDataTreeItem::GetCellColor(int column) const
{
    const CDataTreeCell* cell = GetCell(column);
    return cell != nullptr ? cell->color : CDataColor(kDefaultTextColorSlot, 0).GetRgb();
}

void CDataTreeItem::SetCellsDisabled(bool on, int first, int last)
{
    // First 2 with last -1 changes column 2 alone.
    if (last == -1)
        last = first;
    for (int column = first; column <= last; ++column)
        SetCellStyle(CDataTreeCell::kDisabled, on, column);
}

void CDataTreeItem::SetCellEditKind(bool own, BYTE kind, int column)
{
    if (CDataTreeCell* cell = GetCell(column)) {
        SetCellStyle(CDataTreeCell::kOwnEditKind, own, column);
        cell->editKind = kind;
    }
}

// The kind is written whenever the cell exists, even if the result is false; without a cell it
// stays untouched.
bool CDataTreeItem::GetCellEditKind(int column, BYTE& kind) const
{
    const CDataTreeCell* cell = GetCell(column);
    if (cell == nullptr)
        return false;
    kind = cell->editKind;
    return (cell->style & CDataTreeCell::kOwnEditKind) != 0;
}

void CDataTreeItem::SetCellSpan(int column, BYTE span)
{
    if (CDataTreeCell* cell = GetCell(column))
        cell->span = span;
}

BYTE CDataTreeItem::GetCellSpan(int column) const
{
    const CDataTreeCell* cell = GetCell(column);
    return cell != nullptr ? cell->span : 0;
}

void CDataTreeItem::SetRowLines(bool rowLine, bool columnLines)
{
    // Opposite flags, so exactly one of the two is set after the call.
    SetFlag(kRowLineOn, rowLine);
    SetFlag(kRowLineOff, !rowLine);
    SetFlag(kColumnLines, columnLines);
}

void CDataTreeItem::SetCellStyle(WORD bits, bool on, int column)
{
    if (CDataTreeCell* cell = GetCell(column))
        cell->style = on ? cell->style | bits : cell->style & ~bits;
}

bool CDataTreeItem::HasCellStyle(WORD bits, int column) const
{
    const CDataTreeCell* cell = GetCell(column);
    // Every requested bit must be set, not just one of them.
    return cell != nullptr && (cell->style & bits) == bits;
}
