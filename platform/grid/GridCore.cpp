/*
 * Hands stores, presses and keys over to the cell controls, picking the control by the looked-up
 * style of the cell, with the message layer beneath as the fallback. A text goes into a cell
 * through the editability check, the store and the stored hook, in that order. An edit ends in
 * TransferCurrentCell, which SetCurrentCell runs before the current cell changes, while the
 * control can still be found from the cell it was editing.
 */
#include "platform/grid/GridCore.h"

#include "platform/grid/controls/GridControl.h"
#include "platform/ui/messages/WindowMessages.h"

BOOL CGXGridCore::StoreCellText(int row, int col, const CString& text, UINT flags, UINT redraw)
{
    if (GetParam().m_bReadOnly || !GetCells().IsValidCell(row, col))
        return FALSE;
    // Copied before the store, so OnCellTextStored gets the style as it stood before the new text.
    const CGXStyle style = LookupStyleRowCol(row, col);
    if (!IsCellEditable(row, col, text, flags, style))
        return TRUE;
    const CString was = GetCells().GetValue(row, col);
    if (!GetCells().SetValue(row, col, text))
        return FALSE;
    try {
        OnCellTextStored(row, col, text, flags, style);
    } catch (...) {
        // RedrawRange below has not run yet when the old text goes back and the exception travels
        // on.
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

void CGXGridCore::RegisterControl(UINT id, std::unique_ptr<CGXControl> control, UINT options, const CString& name)
{
    m_controls.Register(id, std::move(control), options, name);
}

CGXControl& CGXGridCore::GetControl(int row, int col) const
{
    return m_controls.ControlFor(LookupStyleRowCol(row, col));
}

void CGXGridCore::DrawCellValue(CDC* dc, int row, int col, const CRect& inner, const CGXStyle& style)
{
    m_controls.ControlFor(style).Draw(dc, inner, row, col, style);
}

BOOL CGXGridCore::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    const bool onCell = HitTest(point, row, col) == GridHit::cell;
    // Noted before the base call, which may make the pressed cell current; the control is thus
    // told whether the press met a cell that was current already. Currency is tested again
    // afterwards, in case the base call did not move there.
    const bool wasCurrent = onCell && IsCurrentCell(row, col);
    const BOOL taken = CGXGridCoreMessages::OnGridLButtonDown(flags, point);
    if (onCell && IsCurrentCell(row, col))
        return GetControl(row, col).OnLButtonDown(row, col, flags, point, wasCurrent) || taken;
    return taken;
}

BOOL CGXGridCore::ProcessKeys(UINT message, WPARAM key, LPARAM keyData)
{
    int row = -1;
    int col = -1;
    if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && GetCurrentCell(row, col)) {
        CGXControl& control = GetControl(row, col);
        const UINT code = static_cast<UINT>(key);
        // The control sees the key first, and a TRUE from it keeps the key from the layer below.
        if (message == WM_KEYDOWN ? control.OnKeyDown(row, col, code, HIWORD(keyData))
                                  : control.OnSysKeyDown(row, col, code, HIWORD(keyData)))
            return TRUE;
    }
    return CGXGridCoreMessages::ProcessKeys(message, key, keyData);
}

BOOL CGXGridCore::ProcessChar(UINT character)
{
    int row = -1;
    int col = -1;
    return GetCurrentCell(row, col) && GetControl(row, col).OnChar(row, col, character);
}

BOOL CGXGridCore::SetCurrentCell(int row, int col, UINT flags)
{
    // Setting the cell that is already current leaves its edit open.
    if (!IsCurrentCell(row, col))
        TransferCurrentCell();
    return CGXGridCoreMessages::SetCurrentCell(row, col, flags);
}

BOOL CGXGridCore::TransferCurrentCell(bool save)
{
    int row = -1;
    int col = -1;
    if (!GetCurrentCell(row, col))
        return TRUE;
    CGXControl& control = GetControl(row, col);
    if (!control.IsActive())
        return TRUE;
    OnEndEditing(row, col);
    // Short-circuits in order: without save or without changes nothing is stored and the answer is
    // TRUE; a refused validation skips Store and gives FALSE.
    const BOOL stored =
        !save || !control.IsModified() || (control.ValidateControl(row, col) && control.Store(row, col));
    control.SetActive(false);
    control.SetModified(false);
    control.Hide();
    DisplayWarningText();
    return stored;
}

void CGXGridCore::DisplayWarningText()
{
    m_warningText.Empty();
}

BOOL CGXGridCore::OnStartEditing(int, int)
{
    return TRUE;
}

void CGXGridCore::OnModifyCell(int, int) {}

BOOL CGXGridCore::OnEndEditing(int, int)
{
    return TRUE;
}
