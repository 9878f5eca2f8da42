#include "platform/grid/GridCore.h"

BOOL CGXGridCore::StoreCellText(int row, int col, const CString& text, UINT flags, UINT redraw)
{
    if (GetParam().m_bReadOnly || !GetCells().IsValidCell(row, col))
        return FALSE;
    const CGXStyle style = LookupStyleRowCol(row, col);
    if (!IsCellEditable(row, col, text, flags, style))
        return TRUE;
    const CString was = GetCells().GetValue(row, col);
    if (!GetCells().SetValue(row, col, text))
        return FALSE;
    try {
        OnCellTextStored(row, col, text, flags, style);
    } catch (...) {
        GetCells().SetValue(row, col, was);
        throw;
    }
    RedrawRange(CGXRange(row, col), redraw);
    return TRUE;
}

BOOL CGXGridCore::IsCellEditable(int, int, const CString&, UINT, const CGXStyle& style)
{
    return !style.m_readOnly.value_or(false);
}

void CGXGridCore::OnCellTextStored(int, int, const CString&, UINT, const CGXStyle&) {}
