// A cell edited in place: the editor of its kind laid over it, the owner and the parent asked as it
// opens and as it ends, and the value committed or the cell left as it was.

#include "controls/tree/CtrlTree.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>

namespace {

thread_local CCtrlTree* t_editingTree = nullptr;

constexpr wchar_t kPasswordCharacter = L'\x2022';
constexpr int kComboListHeight = 200;
// Minutes in two days: the longest time or duration a cell takes.
constexpr int kLongestMinutes = 2880;

bool IsSpinKind(int kind)
{
    return kind == kEditNumber || kind == kEditTimeOfDay || kind == kEditDuration;
}

bool IsTextKind(int kind)
{
    return IsSpinKind(kind) || kind == kEditText || kind == kEditReadOnlyText || kind == kEditPassword ||
        kind == kEditTextWithButton;
}

// The cell button alone, the control keeping the focus.
bool IsCellButtonKind(int kind)
{
    return kind >= kEditButton && kind <= kEditFolder;
}

// Committed as they open, without an editor.
bool IsCommitAtOnceKind(int kind)
{
    return kind == kEditAtOnce || kind == kEditAtOnceToo;
}

// A time's digits end before a trailing " am" or " pm".
int DigitsEnd(const CString& text, int kind)
{
    const int length = text.GetLength();
    if (kind != kEditTimeOfDay || length < 3)
        return length;
    const CString suffix = text.Right(3);
    return suffix.CompareNoCase(L" am") == 0 || suffix.CompareNoCase(L" pm") == 0 ? length - 3 : length;
}

}  // namespace

CCtrlTree* CCtrlTree::GetEditingTree()
{
    return t_editingTree;
}

CCtrlTreeEdit& CCtrlTree::GetVisibleEdit()
{
    const CDataTreeNode* const node = GetNode(m_hEditItem);
    return node != nullptr && node->GetItem().GetMergedRows() > 0 ? m_multiLineEdit : m_edit;
}

bool CCtrlTree::EditItem(HTREEITEM item, int column, bool keepClosed, int kind)
{
    if (FindShownNode(item) == nullptr)
        return false;
    if (m_hEditItem != nullptr && !EndEdit(true, false, false, false))
        return false;
    if (kind == 0 && !GetItemEditKind(item, column, kind, false))
        return false;

    EnsureVisible(item, false);
    m_hEditItem = item;
    m_nEditColumn = column;
    m_nEditKind = kind;
    t_editingTree = this;
    if (m_bEditSelects)
        SelectItem(item, kSelectAdd, true, true, true, false);

    if (IsTextKind(kind)) {
        OpenTextEditor(item, column, kind);
    } else if (kind == kEditList) {
        PlaceEditor(item, column);
        const CRect cell = GetCellRect(item, column, GetCellSpan(GetNode(item), column), 0);
        m_combo.SetItemHeight(-1, static_cast<UINT>(std::max(cell.Height() - 6, 1)));
        const int entry = m_combo.FindStringExact(-1, GetItemText(item, column, true));
        if (entry >= 0)
            m_combo.SetCurSel(entry);
        m_combo.ShowWindow(SW_SHOW);
    } else if (kind == kEditColor) {
        PlaceEditor(item, column);
        m_colorPicker.SetColor(static_cast<COLORREF>(std::wcstoul(GetItemText(item, column, true), nullptr, 10)));
        m_colorPicker.ShowWindow(SW_SHOW);
        if (!keepClosed)
            m_colorPicker.OpenPopup();
    } else if (IsCellButtonKind(kind)) {
        PlaceEditor(item, column);
        m_cellButton.ShowWindow(SW_SHOW);
        // A committed choice ends the edit; an edit opened again after it has told the parent itself.
        if (!keepClosed && RunCellButton())
            return true;
    } else if (IsDropEditKind(kind)) {
        OpenDropEditor(item, column, kind, keepClosed);
    } else if (IsCommitAtOnceKind(kind)) {
        EndEdit(true, false, false, false);
    } else {
        m_hEditItem = nullptr;
        t_editingTree = nullptr;
    }

    if (m_hEditItem == nullptr)
        return IsCommitAtOnceKind(kind);
    CCtrlTreeNotify opened;
    opened.item = item;
    opened.column = column;
    opened.control = this;
    SendNotify(TREEN_EDITOPENED, opened);
    if (opened.revert)
        EndEdit(false, true, false, false);
    return true;
}

void CCtrlTree::OpenTextEditor(HTREEITEM item, int column, int kind)
{
    const CString text = GetItemText(item, column, true);
    PlaceEditor(item, column);
    CCtrlTreeEdit& edit = GetVisibleEdit();
    CPoint mouse = CursorPosition();
    edit.ScreenToClient(&mouse);

    const bool rightToLeft = g_bRightToLeft && kind != kEditPassword &&
        (IsSpinKind(kind) || !IsCellLeftAligned(item, column));
    edit.ModifyStyle(ES_NUMBER | ES_RIGHT, IsSpinKind(kind) && g_bRightToLeft ? ES_RIGHT : 0);
    edit.ModifyStyleEx(WS_EX_RTLREADING, rightToLeft ? WS_EX_RTLREADING : 0);
    edit.SetReadOnly(kind == kEditReadOnlyText);
    edit.SetPasswordChar(kind == kEditPassword ? kPasswordCharacter : 0);
    if (kind != kEditPassword)
        edit.SetFont(&GetItemFontHandle(item, column)->screenFont);

    if (IsSpinKind(kind)) {
        int minimum = kind == kEditTimeOfDay ? -1 : 0;
        int maximum = kind == kEditNumber ? 99999 : kLongestMinutes;
        CString format;
        int decimals = 0;
        bool zeroIsInfinite = false;
        bool negativeIsInfinite = false;
        bool zeroIsEmpty = false;
        if (kind == kEditNumber) {
            if (CDataTreeOwner* const owner = m_pTree->GetOwner())
                owner->GetEditLimits(this, GetNode(item), minimum, maximum, format, decimals, zeroIsInfinite,
                    negativeIsInfinite, zeroIsEmpty);
            CCtrlTreeNotify begin;
            begin.item = item;
            begin.value = static_cast<int>(GetItemData(item));
            begin.column = column;
            begin.minimum = minimum;
            begin.maximum = maximum;
            begin.text = format;
            begin.index = decimals;
            begin.optionBytes[0] = zeroIsInfinite;
            begin.optionBytes[1] = negativeIsInfinite;
            begin.optionBytes[2] = zeroIsEmpty;
            begin.control = this;
            SendNotify(TREEN_BEGINEDIT, begin);
            minimum = begin.minimum;
            maximum = begin.maximum;
            format = begin.text;
            decimals = begin.index;
            zeroIsInfinite = begin.optionBytes[0];
            negativeIsInfinite = begin.optionBytes[1];
            zeroIsEmpty = begin.optionBytes[2];
        }
        m_spin.SetRange(minimum, maximum, format, decimals);
        m_spin.m_bTimeOfDay = kind == kEditTimeOfDay;
        m_spin.m_bDuration = kind == kEditDuration;
        m_spin.m_bZeroIsInfinite = zeroIsInfinite;
        m_spin.m_bNegativeIsInfinite = negativeIsInfinite;
        m_spin.m_bZeroIsEmpty = zeroIsEmpty;
    }
    edit.SetWindowText(text);
    edit.m_bModified = false;
    edit.ShowWindow(SW_SHOW);
    if (IsSpinKind(kind))
        m_spin.ShowWindow(SW_SHOW);
    if (kind == kEditTextWithButton)
        m_cellButton.ShowWindow(SW_SHOW);

    // The digits, or a time's suffix, under the mouse are selected; elsewhere the caret goes to the end.
    const int digitsEnd = DigitsEnd(text, kind);
    const int under = LOWORD(edit.CharFromPos(mouse));
    CRect client;
    edit.GetClientRect(&client);
    const bool onText = client.PtInRect(mouse) && under < text.GetLength();
    if (onText && under < digitsEnd)
        edit.SetSel(0, digitsEnd);
    else if (onText)
        edit.SetSel(digitsEnd + 1, text.GetLength());
    else
        edit.SetSel(text.GetLength(), text.GetLength());
    edit.SetFocus();
}

void CCtrlTree::PlaceEditor(HTREEITEM item, int column)
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return;
    CRect cell = GetCellRect(item, column, GetCellSpan(node, column), std::max(node->GetItem().GetMergedRows(), 0));
    if (m_nEditKind == kEditColor) {
        --cell.bottom;
        m_colorPicker.MoveWindow(&cell);
        return;
    }
    if (m_nEditKind == kEditList) {
        // Room below the cell for the list.
        cell.bottom += kComboListHeight;
        m_combo.MoveWindow(&cell);
        return;
    }
    if (IsCellButtonKind(m_nEditKind)) {
        PlaceCellButton(item, column, cell);
        return;
    }
    if (IsDropEditKind(m_nEditKind) && m_pEditDrop) {
        m_pEditDrop->MoveWindow(cell.left, cell.top, cell.right, cell.bottom, true);
        return;
    }
    if (!IsTextKind(m_nEditKind))
        return;
    if (m_nEditKind == kEditTextWithButton)
        cell = PlaceCellButton(item, column, cell);
    CCtrlTreeEdit& edit = GetVisibleEdit();
    edit.MoveWindow(&cell);
    // The spin button sits beside the edit it steps, and steps nothing else.
    m_spin.SetBuddy(IsSpinKind(m_nEditKind) ? &edit : nullptr);
}

bool CCtrlTree::EndEdit(bool notify, bool cancel, bool setFocus, bool byKey)
{
    if (m_hEditItem == nullptr)
        return true;
    t_editingTree = nullptr;
    InvalidateItem(m_hEditItem);
    const HTREEITEM item = m_hEditItem;
    const int column = m_nEditColumn;
    const int kind = m_nEditKind;
    CCtrlTreeEdit& edit = GetVisibleEdit();

    if (IsCommitAtOnceKind(kind)) {
        ClearEdit();
        if (notify) {
            CCtrlTreeNotify edited;
            edited.item = item;
            edited.column = column;
            edited.control = this;
            NotifyItemEdited(edited);
        }
    } else if (!IsTextKind(kind) || cancel || !edit.m_bModified) {
        ClearEdit();
        // Closed once the edit is forgotten, so that its closing commits nothing.
        if (cancel && m_pEditDrop)
            m_pEditDrop->ShowDropDown(false, 0, 0, 0, 0, false);
    } else {
        CString text;
        edit.GetWindowText(text);
        if (IsSpinKind(kind)) {
            int minimum = 0;
            int maximum = 0;
            m_spin.GetRange32(minimum, maximum);
            const int value = text.IsEmpty() ? minimum : std::clamp(m_spin.ParseValue(text), minimum, maximum);
            text = m_spin.FormatValue(value);
        }
        if (!CommitEdit(item, column, kind, text, notify, byKey)) {
            t_editingTree = this;
            return false;
        }
    }
    // An editor opened again after the commit keeps the focus.
    if (setFocus && GetSafeHwnd() && m_hEditItem == nullptr)
        SetFocus();
    UpdateHover();
    return true;
}

bool CCtrlTree::CommitEdit(HTREEITEM item, int column, int kind, CString text, bool notify, bool byKey,
    const CellFont* font, CCtrlTree* control)
{
    if (control == nullptr)
        control = this;
    CCtrlTreeNotify ended;
    ended.item = item;
    ended.column = column;
    if (kind == kEditList) {
        ended.index = m_combo.GetCurSel();
        ended.value = ended.index >= 0 ? static_cast<int>(m_combo.GetItemData(ended.index)) : 0;
    }
    ended.accept = true;
    ended.enter = byKey;
    ended.twelveHour = kind == kEditTimeOfDay;
    if (CDataTreeOwner* const owner = m_pTree->GetOwner())
        ended.accept = owner->OnEndEdit(this, GetNode(item), column, text, ended.twelveHour);
    ended.text = text;
    ended.control = control;
    if (notify)
        SendNotify(TREEN_ENDEDIT, ended);
    if (!ended.accept)
        return false;
    m_changeMarks.edited = true;

    // The list stays open for another choice.
    if (kind != kEditList)
        ClearEdit();
    text = ended.text;
    if (kind == kEditNumber) {
        const CString unit = GetTextField(GetItemText(item, column), L' ', 1);
        if (!unit.IsEmpty())
            text += L" " + unit;
    }
    const bool stored = !IsCellCallback(item, column);
    const CString old = GetItemText(item, column);
    CellFont oldFont{};
    if (font != nullptr) {
        GetItemLogFont(item, column, oldFont.font);
        oldFont.color = GetItemColor(item, column);
    }
    const auto store = [&](HTREEITEM row, const CString& value, const CellFont* cellFont) {
        if (cellFont == nullptr) {
            SetItemText(row, column, CDataStringID(value), true);
            return;
        }
        SetItemLogFont(row, column, cellFont->font, cellFont->color);
        InvalidateItem(row);
    };
    if (stored)
        store(item, text, font);
    if (notify) {
        CCtrlTreeNotify edited;
        edited.item = item;
        edited.column = column;
        edited.text = text;
        edited.control = control;
        edited.enter = byKey;
        NotifyItemEdited(edited);
        if (edited.revert && stored && FindShownNode(edited.item) != nullptr)
            store(edited.item, old, font != nullptr ? &oldFont : nullptr);
    }
    return true;
}

void CCtrlTree::ClearEdit()
{
    for (CWnd* editor : std::initializer_list<CWnd*>{&m_edit, &m_multiLineEdit, &m_combo, &m_cellButton, &m_spin,
             &m_colorPicker})
        if (editor->GetSafeHwnd())
            editor->ShowWindow(SW_HIDE);
    if (m_pEditDrop)
        m_pEditDrop->ShowWindow(true);
    m_hEditItem = nullptr;
    m_nEditColumn = 0;
    m_nEditKind = 0;
    t_editingTree = nullptr;
}

void CCtrlTree::NotifyItemEdited(CCtrlTreeNotify& record)
{
    if (CDataTreeOwner* const owner = m_pTree->GetOwner())
        owner->OnItemEdited(this, GetNode(record.item), record.column);
    if (!m_bReopenAfterEdit) {
        SendNotify(TREEN_ITEMEDITED, record);
        return;
    }
    // The parent may rebuild the tree: the row is found again by its place and its data word.
    DWORD data = 0;
    const int index = GetDisplayIndex(record.item, &data);
    const int redraw = SetRedraw(0);
    SendNotify(TREEN_ITEMEDITED, record);
    record.item = index >= 0 ? GetItemAtDisplayIndex(index, &data) : nullptr;
    int kind = 0;
    if (record.item != nullptr && GetItemEditKind(record.item, record.column, kind, false) && !IsDropEditKind(kind))
        EditItem(record.item, record.column, true, 0);
    SetRedraw(redraw);
    Invalidate(FALSE);
}

LRESULT CCtrlTree::OnEditEnd(WPARAM, LPARAM)
{
    EndEdit(true, true, true, false);
    return 0;
}

LRESULT CCtrlTree::OnEditKillFocus(WPARAM, LPARAM)
{
    EndEdit(true, false, false, false);
    return 0;
}

LRESULT CCtrlTree::OnEditReturn(WPARAM, LPARAM)
{
    return OnEditKey(0, VK_RETURN);
}

bool CCtrlTree::IsEditTarget(HTREEITEM item, int column) const
{
    int kind = 0;
    return GetItemEditKind(item, column, kind, false) && !IsCommitAtOnceKind(kind);
}

void CCtrlTree::MoveEditTo(HTREEITEM item, int column)
{
    DWORD data = 0;
    const int index = GetDisplayIndex(item, &data);
    if (!EndEdit(true, false, false, false))
        return;
    // The commit may have rebuilt the tree, freeing the item: it is looked up again at its place, and
    // where the tree reopens its edits only if it holds the same data.
    item = index >= 0 ? GetItemAtDisplayIndex(index, m_bReopenAfterEdit ? &data : nullptr) : nullptr;
    if (item != nullptr)
        EditItem(item, column, false, 0);
}

bool CCtrlTree::StepEditCell(HTREEITEM& item, int& column, bool ahead) const
{
    const int count = GetColumnCount();
    do
        column += ahead ? 1 : -1;
    while (column >= 0 && column < count && IsColumnHidden(column));
    if (column >= 0 && column < count)
        return true;
    item = ahead ? GetNextDisplayedItem(item, true) : GetPrevDisplayedItem(item, true);
    column = ahead ? 0 : count - 1;
    while (column > 0 && IsColumnHidden(column))
        --column;
    return item != nullptr;
}

LRESULT CCtrlTree::OnEditKey(WPARAM, LPARAM key)
{
    if (m_hEditItem == nullptr)
        return 0;
    const LPARAM forward = g_bRightToLeft ? VK_LEFT : VK_RIGHT;
    const LPARAM backward = g_bRightToLeft ? VK_RIGHT : VK_LEFT;
    if (key == VK_UP || key == VK_DOWN) {
        for (HTREEITEM row = m_hEditItem; row != nullptr;) {
            row = key == VK_DOWN ? GetNextDisplayedItem(row, true) : GetPrevDisplayedItem(row, true);
            if (row != nullptr && IsEditTarget(row, m_nEditColumn)) {
                MoveEditTo(row, m_nEditColumn);
                break;
            }
        }
    } else if (key == VK_RETURN && !m_bEnterMovesOn && IsDropEditKind(m_nEditKind) && m_pEditDrop) {
        m_pEditDrop->ShowDropDown(true, 0, 0, 0, 0, false);
    } else if (key == VK_RETURN && !m_bEnterMovesOn) {
        if (m_nEditKind == kEditColor)
            m_colorPicker.OpenPopup();
        else if (IsCellButtonKind(m_nEditKind))
            OnCellButton();
        else
            EndEdit(true, false, true, true);
    } else if (key == VK_TAB || key == VK_RETURN || key == forward || key == backward) {
        const bool ahead = key != backward;
        // Past the last row the search starts once more at the other end, unless Enter moved on.
        bool mayWrap = key != VK_RETURN;
        HTREEITEM row = m_hEditItem;
        int column = m_nEditColumn;
        for (;;) {
            if (!StepEditCell(row, column, ahead)) {
                if (!mayWrap) {
                    EndEdit(true, false, true, true);
                    break;
                }
                mayWrap = false;
                row = ahead ? GetFirstDisplayedItem() : GetLastRootItem();
                if (row != nullptr && !IsItemDisplayed(row))
                    row = ahead ? GetNextDisplayedItem(row, true) : GetPrevDisplayedItem(row, true);
                if (row == nullptr)
                    break;
                column = ahead ? -1 : GetColumnCount();
                continue;
            }
            if (row == m_hEditItem && column == m_nEditColumn)
                break;
            if (IsEditTarget(row, column)) {
                MoveEditTo(row, column);
                break;
            }
        }
    }
    return 0;
}

void CCtrlTree::OnColorChosen()
{
    if (m_hEditItem == nullptr || m_nEditKind != kEditColor)
        return;
    CString text;
    text.Format(L"%d", static_cast<int>(m_colorPicker.GetColor()));
    CommitEdit(m_hEditItem, m_nEditColumn, m_nEditKind, text, true, false);
    EndEdit(false, false, false, false);
}

void CCtrlTree::OnColorCancelled()
{
    EndEdit(false, true, false, false);
}

void CCtrlTree::OnComboSelChange()
{
    if (m_hEditItem == nullptr || m_nEditKind != kEditList)
        return;
    // A drop list's text is its chosen entry.
    CString text;
    if (const int chosen = m_combo.GetCurSel(); chosen >= 0)
        m_combo.GetLBText(chosen, text);
    CommitEdit(m_hEditItem, m_nEditColumn, m_nEditKind, text, true, false);
}

LRESULT CCtrlTree::OnCtlColorEdit(WPARAM dc, LPARAM)
{
    const LRESULT brush = Default();
    ::SetTextColor(reinterpret_cast<HDC>(dc), GetThemeColor(THEME_EDIT_TEXT, m_nTheme));
    return brush;
}
