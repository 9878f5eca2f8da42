/*
 * Draws a static cell with a drop button while it is current, and runs the editing that the button
 * starts. A press on the button leads through OnClickedButton to StartEditing, which makes the
 * drop if needed, notes the cell in m_row and m_col and opens the page. The text chosen there
 * comes back through OnDropText and is written to the noted cell. Hide closes the page before the
 * static control hides.
 */
#include "grid/list/ListDropCell.h"

#include "grid/list/ListCtrlComboButton.h"
#include "grid/list/ListCtrlStatic.h"
#include "platform/grid/GridCore.h"
#include "platform/mfc/Wnd.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kDropCellRectSize = 200;

}  // namespace

template <class TStatic>
CListDropCell<TStatic>::CListDropCell(CGXGridCore* grid, int pageId)
    : TStatic(grid)
    , m_pageId(pageId)
    , m_button(std::make_unique<CListCtrlComboButton>())
{
}

// Defined here, where CListCtrlComboButton is a complete type; the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
template <class TStatic>
CListDropCell<TStatic>::~CListDropCell() = default;

template <class TStatic>
CRect CListDropCell<TStatic>::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    CRect text = TStatic::GetTextRect(row, col, rect, style);
    // In a cell narrower than the button's room the text rectangle shrinks to no width, never to a
    // negative one.
    if (this->Grid()->IsCurrentCell(row, col))
        text.right = std::max<int>(text.left, text.right - kListButtonRoom);
    return text;
}

template <class TStatic>
CRect CListDropCell<TStatic>::GetButtonRect(const CRect& rect) const
{
    if (g_bRightToLeft)
        return {std::max<int>(rect.right - 15, rect.left + 1), rect.top, rect.right + 3, rect.bottom - 1};
    // A cell from 0 to 100 gets its button from 81 to 99. In a cell only 10 wide the left edge
    // stops at 1 instead of going to -9.
    return {std::max<int>(rect.right - 19, rect.left + 1), rect.top, rect.right - 1, rect.bottom - 1};
}

template <class TStatic>
CRect CListDropCell<TStatic>::GetDropRect(const CRect& cell) const
{
    return {cell.left, cell.bottom, cell.left + kDropCellRectSize, cell.bottom + kDropCellRectSize};
}

template <class TStatic>
void CListDropCell<TStatic>::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    TStatic::Draw(dc, rect, row, col, style);
    // The current cell is a matter of the screen; a printed list shows no button.
    const bool current = this->Grid()->IsCurrentCell(row, col) && !this->Grid()->GetProperties().IsPrinting();
    m_button->SetShown(current);
    m_button->SetRaisedTop(IsButtonRaised(style));
    if (current)
        m_button->Draw(dc, GetButtonRect(rect));
}

template <class TStatic>
CString CListDropCell<TStatic>::GetCurrentText(int row, int col) const
{
    return this->Grid()->LookupStyleRowCol(row, col).m_value.value_or(CString());
}

template <class TStatic>
BOOL CListDropCell<TStatic>::OnLButtonDown(int row, int col, UINT, CPoint point, bool)
{
    // A press while the page is open is the grid's.
    if (m_drop && m_drop->IsDropped())
        return FALSE;
    CGXGridCore* const grid = this->Grid();
    // The hit test goes by the inner rectangle, without the cell's borders, and by the same
    // GetButtonRect that Draw uses, so a change to the button's place holds for both.
    const CRect inner = grid->GetInnerRect(row, col, grid->GetCellRect(row, col), grid->LookupStyleRowCol(row, col));
    if (!GetButtonRect(inner).PtInRect(point))
        return FALSE;
    OnClickedButton(row, col);
    return TRUE;
}

template <class TStatic>
void CListDropCell<TStatic>::OnClickedButton(int row, int col)
{
    if (!this->IsActive())
        StartEditing(row, col);
    // The page closed by itself while the cell is still being edited: it opens again.
    else if (m_row == row && m_col == col)
        ShowDropDown(true);
}

template <class TStatic>
BOOL CListDropCell<TStatic>::StartEditing(int row, int col)
{
    CGXGridCore* const grid = this->Grid();
    CWnd* const window = grid->GetGridWnd();
    if (!window)
        return FALSE;
    CreateDropDown(window, m_pageId);
    m_drop->RemoveAllCtrls(true);
    if (this->IsReadOnlyCell(row, col) || !grid->OnStartEditing(row, col))
        return FALSE;
    // The cell must be noted before the page opens: ShowDropDown places the page by these two, and
    // OnDropText writes to them.
    m_row = row;
    m_col = col;
    this->SetActive(true);
    // The cell is repainted at once, before the page opens over the window.
    window->InvalidateRect(grid->GetCellRect(row, col), FALSE);
    window->UpdateWindow();
    return ShowDropDown(true);
}

template <class TStatic>
BOOL CListDropCell<TStatic>::ShowDropDown(bool open)
{
    CWnd* const window = this->Grid()->GetGridWnd();
    if (!m_drop || !window)
        return FALSE;
    CRect cell = this->Grid()->GetCellRect(m_row, m_col);
    cell.InflateRect(1, 0);
    window->ClientToScreen(&cell);
    // A mirrored window's client point maps to the screen from its right edge.
    cell.NormalizeRect();
    BeforeDrop();
    m_drop->ShowDropDown(open, cell.left, cell.top, cell.right, cell.bottom, false);
    // True when the drop ended in the state asked for, for closing as well as for opening.
    return m_drop->IsDropped() == open;
}

template <class TStatic>
CCtrlDropCtrl* CListDropCell<TStatic>::CreateDropDown(CWnd* parent, int pageId)
{
    // Made once: a later call gets the same page, whatever parent or page id it passes.
    if (m_drop)
        return m_page;
    // Owner is a private base, so this conversion is possible only inside the class.
    m_drop = std::make_unique<CListCtrlDrop>(static_cast<CListCtrlDrop::Owner&>(*this));
    CRect client;
    parent->GetClientRect(&client);
    m_drop->Create(client.left + 1, client.top, client.right - 1, client.bottom, parent);
    m_page = NewPage(parent, pageId);
    m_drop->AddCtrl(m_page);
    m_drop->ShowWindow(true);
    return m_page;
}

template <class TStatic>
void CListDropCell<TStatic>::Hide()
{
    if (m_drop)
        m_drop->ShowDropDown(false, 0, 0, 0, 0, false);
    TStatic::Hide();
}

template <class TStatic>
void CListDropCell<TStatic>::OnDropText(const CString& text)
{
    // Text that arrives when no cell is being edited is dropped; m_row is -1 until the first
    // editing.
    if (this->IsActive() && m_row >= 0)
        this->SetCurrentText(m_row, m_col, text);
}

// The member definitions are in this source file, so a drop cell over another static control needs
// its own line here, or it will not link.
template class CListDropCell<CGXStatic>;
template class CListDropCell<CListCtrlStatic>;
