/*
 * Adds a drop button and a list of entries to an edit cell. A press on the button, F4 and Alt+Down
 * lead to DropList, which builds a fresh list, fills it, sizes it and shows it without taking the
 * focus. A pick comes back through OnListPicked, which stores the entry, closes the list and then
 * ends the editing. The list's window handle is the state shared by all this: IsDropped tests it,
 * and key routing, focus handling and closing depend on the answer.
 */
#include "platform/grid/controls/GridComboBox.h"

#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/controls/GridComboBoxButton.h"
#include "platform/grid/controls/GridComboListBox.h"
#include "platform/grid/controls/GridEditWindow.h"
#include "platform/mfc/DC.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CGXComboBox, CGXEditControl)

CGXComboBox::CGXComboBox(CGXGridCore* grid, UINT editId, UINT listId, UINT flags)
    : CGXEditControl(grid, editId)
    , m_listId(listId)
    , m_flags(flags)
    , m_button(std::make_unique<CGXComboBoxButton>())
{
}

CGXComboBox::~CGXComboBox()
{
    // The list holds a reference to this combo, so its window must be gone before the combo's
    // members are.
    CloseDropList();
}

CRect CGXComboBox::GetButtonRect(const CRect& rect) const
{
    // The grid's coordinates are mirrored with its window: the cell's right edge shows at its left.
    CRect button = rect;
    // With a width of 16, a rectangle from 10 to 110 gives a button from 94 to 110. One from 10 to
    // 20 becomes all button, as the left edge stops at the rectangle's own.
    button.left = std::max<int>(rect.left, rect.right - kButtonWidth);
    return button;
}

CRect CGXComboBox::GetTextRect(int row, int col, const CRect* rect, const CGXStyle* style)
{
    CRect text = CGXEditControl::GetTextRect(row, col, rect, style);
    // StartEditing places the edit window in this rectangle, so the strip taken off keeps it clear
    // of the button. A right edge of 108 becomes 92; a narrow cell ends at zero width, not a
    // negative one.
    text.right = std::max<int>(text.left, text.right - kButtonWidth);
    return text;
}

void CGXComboBox::Draw(CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style)
{
    CGXEditControl::Draw(dc, rect, row, col, style);
    if (!Grid()->IsCurrentCell(row, col) && !style.m_comboButtonAlways.value_or(false))
        return;
    const CRect button = GetButtonRect(rect);
    if (!button.IsRectEmpty())
        m_button->Draw(dc, button);
}

void CGXComboBox::SetButton(std::unique_ptr<CGXComboBoxButton> button)
{
    // Draw uses m_button without a test, which holds because the constructor makes one and null
    // does not replace it here.
    if (button)
        m_button = std::move(button);
}

BOOL CGXComboBox::OnLButtonDown(int row, int col, UINT flags, CPoint point, bool wasCurrent)
{
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    // The hit test uses the cell less its borders, as Draw does, so the area that reacts is the
    // one painted.
    const CRect inner = Grid()->GetInnerRect(row, col, Grid()->GetCellRect(row, col), style);
    if (GetButtonRect(inner).PtInRect(point)) {
        if (IsDropped())
            CloseDropList();
        else
            OnClickedButton(row, col);
        return TRUE;
    }
    CloseDropList();
    return CGXEditControl::OnLButtonDown(row, col, flags, point, wasCurrent);
}

BOOL CGXComboBox::OnKeyDown(int row, int col, UINT key, UINT flags)
{
    if (key == static_cast<UINT>(VK_F4)) {
        OnClickedButton(row, col);
        return TRUE;
    }
    return CGXEditControl::OnKeyDown(row, col, key, flags);
}

BOOL CGXComboBox::OnSysKeyDown(int row, int col, UINT key, UINT flags)
{
    if (key == static_cast<UINT>(VK_DOWN)) {
        OnClickedButton(row, col);
        return TRUE;
    }
    return CGXEditControl::OnSysKeyDown(row, col, key, flags);
}

BOOL CGXComboBox::OnChar(int row, int col, UINT character)
{
    if (!CGXEditControl::OnChar(row, col, character))
        return FALSE;
    CompleteTypedText();
    return TRUE;
}

void CGXComboBox::OnEditCharTyped(UINT character)
{
    // Control characters such as Backspace are left out; otherwise deleting the completed part
    // would bring it straight back.
    if (character >= L' ')
        CompleteTypedText();
}

void CGXComboBox::CompleteTypedText()
{
    CGXEditWindow* const edit = GetEditWindow();
    if (!(m_flags & kTextFit) || !IsActive() || !edit)
        return;
    CString typed;
    edit->GetWindowText(typed);
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    // Completion runs only when the selection or caret ends at the end of the text, so typing in
    // the middle is left alone.
    if (typed.IsEmpty() || end != typed.GetLength())
        return;
    const CGXStyle style = Grid()->LookupStyleRowCol(GetEditRow(), GetEditCol());
    for (const CString& entry : SplitLines(style.m_choiceList.value_or(CString()))) {
        // With the lines "Apple" and "Apricot", typing "ap" shows "Apple" with "ple" selected;
        // typing "r" then gives "Apr", which completes to "Apricot". An entry no longer than the
        // typed text has nothing to add and is passed over.
        if (entry.GetLength() > typed.GetLength() && entry.Left(typed.GetLength()).CompareNoCase(typed) == 0) {
            edit->SetWindowText(entry);
            edit->SetSel(typed.GetLength(), entry.GetLength());
            return;
        }
    }
}

BOOL CGXComboBox::OnEditKey(UINT key)
{
    // While the list is down, Enter and Escape act on it and do not reach the base, which would
    // end the editing.
    if (IsDropped())
        return m_list->HandleKey(key);
    if (key == static_cast<UINT>(VK_F4)) {
        DropList(GetEditRow(), GetEditCol());
        return TRUE;
    }
    return CGXEditControl::OnEditKey(key);
}

BOOL CGXComboBox::OnEditSysKey(UINT key)
{
    if (key != static_cast<UINT>(VK_DOWN) || IsDropped())
        return CGXEditControl::OnEditSysKey(key);
    DropList(GetEditRow(), GetEditCol());
    return TRUE;
}

void CGXComboBox::OnEditFocusLost(CWnd* next)
{
    // The list is a popup and not a child of the grid window, so the base would take this move of
    // the focus as leaving the cell and end the editing.
    if (!IsDropped() || next != m_list.get())
        CGXEditControl::OnEditFocusLost(next);
}

void CGXComboBox::OnClickedButton(int row, int col)
{
    // An edit in progress keeps its typed text, since StartEditing runs only when the control is
    // inactive. If it refuses, no list drops.
    if (IsActive() || StartEditing(row, col, Grid()->GetCells().GetValue(row, col)))
        DropList(row, col);
}

BOOL CGXComboBox::DropList(int row, int col)
{
    CloseDropList();
    m_list.reset();
    CWnd* const grid = Grid()->GetGridWnd();
    if (!grid)
        return FALSE;
    m_list = CreateDropList(grid, m_listId);
    if (!m_list || !m_list->GetSafeHwnd()) {
        m_list.reset();
        return FALSE;
    }
    const CGXStyle style = Grid()->LookupStyleRowCol(row, col);
    FillDropList(m_list.get(), row, col, style);
    // The list must be filled by now, as its count sets the height. With items 16 high, 20 entries
    // give 8 * 16 + 2 = 130, and an empty list still gets one row, 18.
    const int entries = std::clamp(m_list->GetCount(), 1, kDropEntries);
    const CRect drop = GetDropRect(row, col, entries * std::max(1, m_list->GetItemHeight(0)) + 2);
    // Without a match FindStringExact gives -1, which SetCurSel takes as no selection.
    m_list->SetCurSel(m_list->FindStringExact(-1, GetCurrentText(row, col)));
    m_list->SetWindowPos(nullptr, drop.left, drop.top, drop.Width(), drop.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Shown without activation, so the focus stays in the edit, whose keys OnEditKey passes on.
    m_list->ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

std::unique_ptr<CGXComboListBox> CGXComboBox::CreateDropList(CWnd* parent, UINT)
{
    auto list = std::make_unique<CGXComboListBox>(*this);
    list->CreateDrop(parent);
    return list;
}

void CGXComboBox::FillDropList(CListBox* list, int row, int col, const CGXStyle& style)
{
    // Item data of any other kind is not a callback to follow.
    if (style.m_itemData && style.m_itemData->GetKind() != CGXItemData::Kind::none) {
        if (const GXFillCallback fill = style.m_itemData->GetFill())
            fill(this, Grid(), row, col, style.m_value.value_or(CString()), list);
        return;
    }
    for (const CString& entry : SplitLines(style.m_choiceList.value_or(CString())))
        list->AddString(entry);
}

std::vector<CString> CGXComboBox::SplitLines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    // "a\n\nb\n" gives "a", "" and "b": an empty line inside the text is kept, while the final
    // break leaves start at the length and ends the loop.
    while (start < text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0)
            end = text.GetLength();
        lines.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return lines;
}

CRect CGXComboBox::GetDropRect(int row, int col, int height) const
{
    CRect cell = Grid()->GetCellRect(row, col);
    CWnd* const grid = Grid()->GetGridWnd();
    // Needs a grid window, which DropList has checked before it calls this.
    grid->ClientToScreen(&cell);
    // A mirrored window's client point maps to the screen from its right edge.
    cell.NormalizeRect();
    return {cell.left, cell.bottom, cell.right, cell.bottom + height};
}

BOOL CGXComboBox::StoreSelection(int row, int col)
{
    // Reads the live list, so it must run before CloseDropList. With nothing selected the cell
    // keeps its value.
    const int selected = m_list->GetCurSel();
    if (selected < 0)
        return FALSE;
    return SetCurrentText(row, col, EntryText(*m_list, selected));
}

CString CGXComboBox::EntryText(const CListBox& list, int entry)
{
    const HWND window = list.GetSafeHwnd();
    // A bad index makes LB_GETTEXTLEN return -1, raised here to 0, so the result is an empty
    // string.
    std::wstring text(static_cast<size_t>(std::max<LRESULT>(0, SendMessage(window, LB_GETTEXTLEN, entry, 0))), L'\0');
    SendMessage(window, LB_GETTEXT, entry, reinterpret_cast<LPARAM>(text.data()));
    return CString(text.c_str());
}

void CGXComboBox::OnListPicked()
{
    if (!IsDropped())
        return;
    StoreSelection(GetEditRow(), GetEditCol());
    CloseDropList();
    Grid()->TransferCurrentCell(false);
}

void CGXComboBox::OnListClicked()
{
    OnListPicked();
}

void CGXComboBox::CloseDropList()
{
    if (!IsDropped())
        return;
    // A press on the list took the focus from the edit; the grid has it back.
    CWnd* const grid = Grid()->GetGridWnd();
    // The focus is tested and moved while the window still exists; once it is destroyed, the list
    // could no longer be found as its holder.
    if (grid && CWnd::GetFocus() == m_list.get())
        grid->SetFocus();
    m_list->DestroyWindow();
}

bool CGXComboBox::IsDropped() const
{
    return m_list && m_list->GetSafeHwnd();
}

CListBox* CGXComboBox::GetDropList() const
{
    return IsDropped() ? m_list.get() : nullptr;
}

void CGXComboBox::Hide()
{
    CloseDropList();
    CGXEditControl::Hide();
}
