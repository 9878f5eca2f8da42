/*
 * Edits a cell in place with one edit window, made on first use and reused for later cells.
 * StartEditing prepares the window for the cell, records the row and column and marks the control
 * active; from then on GetCurrentText answers for that cell from the window instead of the grid.
 * The edit window's hooks report changes, keys and loss of focus, and these lead to OnModifyCell
 * or TransferCurrentCell on the grid.
 */
#include "platform/grid/controls/GridEditControl.h"

#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/mfc/DC.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

IMPLEMENT_DYNAMIC(CGXEditControl, CGXStatic)

namespace {

constexpr int kStartKey = VK_F1 + 1;

DWORD EditAlignment(const CGXStyle& style)
{
    switch (style.m_horizontalAlignment.value_or(DT_LEFT)) {
    case DT_CENTER: return ES_CENTER;
    case DT_RIGHT: return ES_RIGHT;
    default: return ES_LEFT;
    }
}

}  // namespace

CGXEditControl::CGXEditControl(CGXGridCore* grid, UINT editId)
    : CGXStatic(grid)
    , m_editId(editId)
{
}

CGXEditControl::~CGXEditControl()
{
    if (m_edit && m_edit->GetSafeHwnd())
        m_edit->DestroyWindow();
}

BOOL CGXEditControl::OnLButtonDown(int row, int col, UINT, CPoint, bool wasCurrent)
{
    // A press that only makes the cell current does not edit; a further press on it does.
    return wasCurrent && !IsActive() && StartEditing(row, col, Grid()->GetCells().GetValue(row, col));
}

BOOL CGXEditControl::OnKeyDown(int row, int col, UINT key, UINT)
{
    return key == static_cast<UINT>(kStartKey) && !IsActive()
           && StartEditing(row, col, Grid()->GetCells().GetValue(row, col));
}

BOOL CGXEditControl::OnChar(int row, int col, UINT character)
{
    if (IsActive() || character < L' ')
        return FALSE;
    // The typed character becomes the whole starting text, so typing replaces the old value, while
    // a press or the start key keeps it.
    return StartEditing(row, col, CString(static_cast<wchar_t>(character)));
}

BOOL CGXEditControl::StartEditing(int row, int col, const CString& text)
{
    // The grid is asked before a window is made, so a refusal leaves the recorded cell and the
    // edit as they were.
    if (!Grid()->OnStartEditing(row, col) || !MakeWindow())
        return FALSE;
    m_row = row;
    m_col = col;
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    {
        // The grid keeps the font it selects for as long as it lives.
        CClientDC screen(Grid()->GetGridWnd());
        CFont* const before = Grid()->SelectFontForStyle(&screen, style);
        const auto font = static_cast<HFONT>(GetCurrentObject(screen, OBJ_FONT));
        if (before)
            m_edit->SetFont(CFont::FromHandle(font), FALSE);
        screen.SelectObject(before);
    }
    // ES_LEFT is zero, so the other two bits must be cleared for a window last used on a centred
    // or right-aligned cell.
    m_edit->ModifyStyle(ES_CENTER | ES_RIGHT, EditAlignment(style));
    m_edit->SetBackground(style.m_interior && !style.m_interior->m_bHollow ? style.m_interior->m_colour : CLR_INVALID);
    // Zero gives the edit its own maximum. The limit holds for typing only, so a longer stored
    // value is still shown whole.
    m_edit->LimitText(style.m_maxLength.value_or(0));
    m_edit->SetReadOnly(IsReadOnlyCell(row, col));
    m_edit->MoveWindow(GetTextRect(row, col), FALSE);
    // The text set before the control is active reaches no change hook.
    m_edit->SetWindowText(text);
    m_edit->SetSel(text.GetLength(), text.GetLength());
    SetActive(true);
    // Set by comparison, as the change hook was silent: starting with the stored value leaves it
    // clear, while a typed "x" over "abc" sets it and tells the grid at once.
    SetModified(text != Grid()->GetCells().GetValue(row, col));
    if (IsModified())
        Grid()->OnModifyCell(row, col);
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetFocus();
    return TRUE;
}

bool CGXEditControl::MakeWindow()
{
    if (m_edit && m_edit->GetSafeHwnd())
        return true;
    CWnd* const parent = Grid()->GetGridWnd();
    if (!parent)
        return false;
    m_edit = std::make_unique<CGXEditWindow>(*this);
    return m_edit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), parent, m_editId);
}

CString CGXEditControl::GetCurrentText(int row, int col) const
{
    // Other cells share this control, so the window's text counts only for the cell being edited.
    if (!IsActive() || row != m_row || col != m_col)
        return CGXStatic::GetCurrentText(row, col);
    CString text;
    m_edit->GetWindowText(text);
    return text;
}

BOOL CGXEditControl::Store(int row, int col)
{
    // A read-only cell reports success without writing.
    return IsReadOnlyCell(row, col) || SetCurrentText(row, col, GetCurrentText(row, col));
}

void CGXEditControl::Hide()
{
    if (!m_edit || !m_edit->GetSafeHwnd())
        return;
    // Read before hiding, which can itself move the focus. The focus then goes to the grid window,
    // which OnEditFocusLost does not count as leaving.
    const bool focused = CWnd::GetFocus() == m_edit.get();
    m_edit->ShowWindow(SW_HIDE);
    if (focused)
        Grid()->GetGridWnd()->SetFocus();
}

BOOL CGXEditControl::OnEditKey(UINT key)
{
    if (key != static_cast<UINT>(VK_RETURN) && key != static_cast<UINT>(VK_ESCAPE))
        return FALSE;
    Grid()->TransferCurrentCell(key == static_cast<UINT>(VK_RETURN));
    return TRUE;
}

BOOL CGXEditControl::OnEditSysKey(UINT)
{
    return FALSE;
}

void CGXEditControl::OnEditCharTyped(UINT) {}

void CGXEditControl::OnEditChanged()
{
    if (!IsActive())
        return;
    SetModified(true);
    Grid()->OnModifyCell(m_row, m_col);
}

void CGXEditControl::OnEditFocusLost(CWnd* next)
{
    CWnd* const grid = Grid()->GetGridWnd();
    // Focus going to the grid or one of its children keeps the edit open. With a null next, as
    // when another application takes the focus, the editing ends.
    if (IsActive() && next != grid && !(grid && next && grid->IsChild(next)))
        Grid()->TransferCurrentCell();
}
