/*
 * Makes a tree work as a page of a drop-down. PrepareDropDown fills the model, OnDropDown resets
 * the change marks and scrolls to the first choice, and on closing it tells the owner if anything
 * changed. While the page keeps the mouse capture, mouse messages arrive here and are handed on to
 * the header or sub-tree under the cursor. A press or Enter on a row chooses it and closes the
 * drop through m_pOwner, which can be null and is therefore tested before use.
 */
#include "controls/tree/CtrlTreeDrop.h"

#include "controls/drop/CtrlDrop.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

constexpr UINT kPromptPhrase = 3748;
// What a column with only a share asks for.
constexpr int kShareColumnWidth = 30;
// The rows an empty model asks room for.
constexpr int kEmptyModelRows = 4;
// Sent by Apply as the notification code in the high word of WM_COMMAND's wParam.
constexpr int kChoiceChanged = 1;

}  // namespace

IMPLEMENT_DYNAMIC(CCtrlTreeDrop, CCtrlTree)

BEGIN_MESSAGE_MAP(CCtrlTreeDrop, CCtrlTree)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CCtrlTreeDrop::CCtrlTreeDrop(int id) : CCtrlDropCtrl(id), m_strPrompt(GetPhrase(kPromptPhrase))
{
    // HandleDropPress closes the drop or expands a row on a press only in this mode.
    m_bFullRowMode = true;
    GetScrollBars().m_colors = CCtrlScrollBarColors::Flat();
}

BOOL CCtrlTreeDrop::Create(CWnd* popup)
{
    // Starts with an empty rectangle and without WS_VISIBLE, so nothing appears until the page is
    // sized and shown.
    return CCtrlTree::Create(WS_CHILD, CRect(0, 0, 0, 0), popup, static_cast<UINT>(m_nID));
}

void CCtrlTreeDrop::SetFont(const CString& faceNames, int size)
{
    CCtrlTree::SetFont(faceNames, size);
}

CString CCtrlTreeDrop::GetText()
{
    // Typed search text counts only while the drop is open. Left in place, it would hide the
    // choices, as GetDisplayText prefers it.
    if (m_pOwner == nullptr || !m_pOwner->IsDropped())
        ClearTypeAhead();
    const CString text = GetDisplayText();
    return text.IsEmpty() && m_bPromptsShown ? m_strPrompt : text;
}

void CCtrlTreeDrop::PrepareDropDown(bool show)
{
    // Before the drop lets the capture go: a page still keeping it would take it straight back.
    if (!show) {
        m_bKeepCapture = false;
        return;
    }
    // The owner is told before the fill, so anything it changes in the model is there when
    // FillIfShown runs.
    if (CDataTreeOwner* const owner = GetDataTree()->GetOwner())
        owner->OnDropSelect(this, m_pOwner);
    GetDataTree()->FillIfShown(this);
}

void CCtrlTreeDrop::OnDropDown(bool show)
{
    if (!show) {
        m_bKeepCapture = false;
        if (m_changeMarks.Any() && m_pOwner != nullptr)
            m_pOwner->SetChanged();
        return;
    }
    // Cleared on opening, so that the test on closing sees only what changed while the drop was
    // open.
    m_changeMarks = ChangeMarks();
    OnTreeChanged(false, false);
    m_bKeepCapture = true;
    const CCtrlTreeChoices& choices = GetChoices();
    if (choices.GetCount() > 0) {
        const CCtrlTreeChoice first = choices.GetAt(0);
        // The first entry may have an object but no node yet, so both are passed.
        EnsureVisibleOrKey(reinterpret_cast<DWORD_PTR>(first.object), first.item, false);
    }
}

// Paints the sub-tree and the header before the tree itself. Each is tested for a window, as any
// of them may not have one.
void CCtrlTreeDrop::UpdateNow()
{
    if (CCtrlTree* const sub = GetSubTree(); sub != nullptr && sub->GetSafeHwnd())
        sub->UpdateWindow();
    if (GetHeader().GetSafeHwnd())
        GetHeader().UpdateWindow();
    if (GetSafeHwnd())
        UpdateWindow();
}

// Height is the smaller of the rows that fit and the rows the model has. With a drop height of
// 200, a header of 20 and rows of 18, (200 - 20) / 18 gives 10; a model with 25 rows gets 10 and a
// scroll bar. The lower bounds guard against a negative height and a division by zero.
CSize CCtrlTreeDrop::GetIdealSize(int)
{
    const int available = m_pOwner != nullptr ? m_pOwner->GetDropSize().cy : 0;
    const int fit = std::max(available - m_nHeaderHeight, 0) / std::max(m_nMinRowHeight, 1);
    int wanted = GetDataTree()->GetRoot()->GetAvailableBelow();
    if (wanted == 0)
        wanted = kEmptyModelRows;
    int height = GetRowsHeight(std::min(fit, wanted));

    int width = 0;
    bool flexible = false;
    for (int column = 0; column < GetColumnCount(); ++column) {
        int fixed = 0;
        int share = 0;
        GetColumnSpanInfo(column, fixed, share);
        if (fixed > 0) {
            // A fixed column adds its current width, not the fixed figure itself. One of 120
            // beside a share column gives 120 + 30 = 150.
            width += GetDataTree()->GetColumn(column)->width;
        } else if (fixed == -1 && share > 0) {
            width += kShareColumnWidth;
            flexible = true;
        }
    }
    height = AddChromeHeight(height) + 1;
    if (width > 0)
        width = std::min(width + 2, UiDropTreeWidth);
    // Scroll bar room is left out only if all rows fit and a share column exists. It is added
    // after the cap, so the result can exceed UiDropTreeWidth.
    if (wanted > fit || !flexible)
        width += GetSystemMetrics(SM_CXVSCROLL) + 3;
    return CSize(width, height);
}

// The model's owner always hears of the page change; the notification goes out only on request and
// with a window and parent in place. OnTreeChanged comes last, after both had their chance to
// alter the model.
void CCtrlTreeDrop::SetTabInfo(int pageIndex, void* tabData, bool notify)
{
    if (CDataTreeOwner* const owner = GetDataTree()->GetOwner())
        owner->OnDropStateChange(this, pageIndex, static_cast<int>(reinterpret_cast<INT_PTR>(tabData)));
    if (notify && GetSafeHwnd() && GetParent() != nullptr) {
        CCtrlTreeNotify state;
        state.index = pageIndex;
        state.control = this;
        SendNotify(TREEN_DROPSTATE, state);
    }
    OnTreeChanged(false, false);
}

// Moves the choice by steps without opening the drop, forwards if positive and backwards if
// negative. With nothing chosen, steps is ignored and the first root row that is not hidden is
// taken. Trees with a check value column are left alone.
void CCtrlTreeDrop::Apply(int steps)
{
    if (m_nCheckValueColumn != -1)
        return;
    UpdateParentChecks();
    HTREEITEM chosen = nullptr;
    const CCtrlTreeChoices& choices = GetChoices();
    if (choices.GetCount() == 0) {
        chosen = GetRootItem();
        if (chosen != nullptr && IsItemHidden(chosen))
            chosen = GetNextSiblingItem(chosen, true);
    } else {
        HTREEITEM start = nullptr;
        int depth = INT_MAX;
        for (int index = 0; index < choices.GetCount(); ++index) {
            const CCtrlTreeChoice entry = choices.GetAt(index);
            CDataTreeNode* const node =
                entry.item != nullptr ? entry.item : GetDataTree()->GetObjectItem(entry.object);
            // The shallowest chosen node becomes the start. The strict comparison keeps the
            // earliest entry among those of equal level.
            if (node != nullptr && node->GetLevel() < depth) {
                start = node;
                depth = node->GetLevel();
            }
        }
        chosen = start;
        HTREEITEM passed = start;
        // Only rows on the start's level count as a step; deeper and shallower ones are passed
        // over. If the tree ends early, the last counted row is taken: 5 steps with 3 such rows
        // ahead stop at the third.
        for (int left = std::abs(steps); passed != nullptr && left > 0;) {
            passed = steps > 0 ? GetNextItem(passed, TVI_ROOT, true, false, true, false)
                               : GetPrevItem(passed, TVI_ROOT, true, false, true, false);
            if (passed != nullptr && GetNode(passed)->GetLevel() == depth) {
                chosen = passed;
                --left;
            }
        }
        // Nothing moved, as with 0 steps or at the end of the tree, so no choice is made and no
        // message sent.
        if (chosen == start)
            chosen = nullptr;
    }
    if (chosen == nullptr)
        return;
    EnsureVisible(chosen, false);
    BeginUpdate();
    ChooseOnly(chosen);
    EndUpdate(false);
    // With the drop closed, the field's parent is told directly by WM_COMMAND, with the tree's id
    // and window handle.
    if (m_pOwner != nullptr && !m_pOwner->IsDropped())
        if (CWnd* const field = &m_pOwner->GetField(); field->GetSafeHwnd() && field->GetParent() != nullptr)
            field->GetParent()->SendMessage(
                WM_COMMAND, MAKEWPARAM(m_nID, kChoiceChanged), reinterpret_cast<LPARAM>(m_hWnd));
}

// Only the second call notifies, so clearing the old choice is not announced as a change of its
// own.
void CCtrlTreeDrop::ChooseOnly(HTREEITEM item)
{
    SetCheck(TVI_ROOT, false, 0, false);
    SetCheck(item, true, 1, true);
}

void CCtrlTreeDrop::CopyStyleTo(CCtrlTree& other) const
{
    CCtrlTree::CopyStyleTo(other);
    other.m_bFullRowMode = m_bFullRowMode;
    other.m_bSortable = m_bSortable;
    other.m_nSelectable = m_nSelectable;
    other.m_nTreeLines = m_nTreeLines;
    other.m_nRowLines = m_nRowLines;
    other.m_nColumnLines = m_nColumnLines;
    other.m_nHeaderHeight = m_nHeaderHeight;
    other.m_background = m_background;
    other.m_textColor = m_textColor;
    other.m_editCellFill = m_editCellFill;
    other.m_editCellFrame = m_editCellFrame;
    other.m_editCellText = m_editCellText;
    other.m_promptColor = m_promptColor;
    other.GetScrollBars().m_colors = GetScrollBars().m_colors;
    // The colours are copied either way, but can be applied only once the other tree has a window.
    if (other.GetSafeHwnd())
        other.GetScrollBars().ApplyColors();
}

void CCtrlTreeDrop::UpdateSearchText()
{
    CCtrlTree::UpdateSearchText();
    if (m_pOwner == nullptr)
        return;
    m_pOwner->UpdateText();
    CCtrlDropUp& field = m_pOwner->GetField();
    // If no image is found, the button keeps the one it has.
    if (CGrfxImage image; GetFieldImage(image))
        field.m_button.SetImage(image);
    if (field.GetSafeHwnd()) {
        field.Invalidate();
        // Repaints at once, without waiting for the next WM_PAINT.
        field.UpdateWindow();
    }
}

void CCtrlTreeDrop::OnLinkClick(HTREEITEM item, int column)
{
    // Closing first means the base class follows the link with the drop already shut.
    CloseDrop(false);
    CCtrlTree::OnLinkClick(item, column);
}

void CCtrlTreeDrop::OnSubTreeItemClick(NMHDR* notification, LRESULT* result)
{
    CCtrlTree::OnSubTreeItemClick(notification, result);
    const auto* const clicked = reinterpret_cast<const CCtrlTreeNotify*>(notification);
    // Only a click on a row's cells closes the drop; other parts of the row, or a click beside the
    // rows, leave it open.
    if (GetSubTree() != nullptr && clicked->item != nullptr && clicked->value == kHitCells)
        CloseDrop(true);
}

void CCtrlTreeDrop::NotifyEditChange()
{
    CCtrlTree::NotifyEditChange();
    EndEdit(true, false, false, false);
    // The capture is taken back after the editor ends, since the mouse handlers need it to receive
    // events over the header and sub-tree.
    SetCapture();
}

bool CCtrlTreeDrop::GetFieldImage(CGrfxImage& image)
{
    const CCtrlTreeChoices& choices = GetChoices();
    if (choices.GetCount() == 1 && choices.GetAt(0).item != nullptr) {
        CGrfxImage own;
        // The single choice's own image is preferred; index -1 means it has none, and m_fieldImage
        // is used. False means that one has no image list either.
        if (GetItemDrawImage(choices.GetAt(0).item, own) && own.GetIndex() != -1) {
            image = own;
            return true;
        }
    }
    image = m_fieldImage;
    return image.GetImageList() != nullptr;
}

// With the capture held, messages come here wherever the cursor is, so the real window is looked
// up by position. Null means the tree handles the event itself.
CWnd* CCtrlTreeDrop::ChildUnderCursor()
{
    const CPoint cursor = CursorPosition();
    const HWND under = ::WindowFromPoint(cursor);
    if (under != nullptr && under == GetHeader().GetSafeHwnd())
        return &GetHeader();
    CCtrlTree* const sub = GetSubTree();
    if (sub != nullptr && sub->GetSafeHwnd() && under == sub->m_hWnd && sub->IsWindowVisible())
        return sub;
    return nullptr;
}

void CCtrlTreeDrop::CloseDrop(bool byClick)
{
    if (m_pOwner != nullptr)
        m_pOwner->ShowDropDown(false, 0, 0, 0, 0, byClick);
}

void CCtrlTreeDrop::OnMouseMove(UINT flags, CPoint point)
{
    ForwardMouseMove();
    // Unlike button events, moves go to both children wherever the cursor is, so they can also
    // notice that it has left them.
    if (GetHeader().GetSafeHwnd())
        SendAtCursor(GetHeader(), WM_MOUSEMOVE, flags);
    if (CCtrlTree* const sub = GetSubTree(); sub != nullptr && sub->GetSafeHwnd())
        SendAtCursor(*sub, WM_MOUSEMOVE, flags);
    CCtrlTree::OnMouseMove(flags, point);
}

void CCtrlTreeDrop::OnLButtonDown(UINT flags, CPoint point)
{
    if (ForwardLButtonDown())
        return;
    if (CWnd* const child = ChildUnderCursor()) {
        SendAtCursor(*child, WM_LBUTTONDOWN, flags);
        return;
    }
    HandleDropPress(flags, point);
}

void CCtrlTreeDrop::OnLButtonDblClk(UINT flags, CPoint point)
{
    // The second press of a quick pair counts as an ordinary press.
    OnLButtonDown(flags, point);
}

void CCtrlTreeDrop::HandleDropPress(UINT flags, CPoint point)
{
    const bool wasEditing = GetEditItem() != nullptr;
    int part = 0;
    // Tested before the base class handles the press, which may scroll, expand or start an edit
    // and so change what lies under the point.
    const HTREEITEM item = HitTestItem(point.x, point.y, &part);
    CCtrlTree::OnLButtonDown(flags, point);
    // A press that ended an edit or began one belongs to the editor and must not close the drop.
    if (wasEditing || GetEditItem() != nullptr || item == nullptr || part != kHitCells || !m_bFullRowMode)
        return;
    const DWORD style = GetItemStyle(item);
    const bool checkStyle = GetItemCheckKind(item) != 0 || HasAltCheckStyle(item);
    // Rows with kIndependentCheck keep the drop open, so several can be checked in turn. A parent
    // row without a style expands or collapses.
    if (checkStyle && (style & kIndependentCheck) == 0)
        CloseDrop(true);
    else if (style == 0 && ItemHasChildren(item))
        Expand(item, kToggle, true, true, false);
}

void CCtrlTreeDrop::OnLButtonUp(UINT flags, CPoint point)
{
    if (ForwardLButtonUp())
        return;
    if (CWnd* const child = ChildUnderCursor()) {
        SendAtCursor(*child, WM_LBUTTONUP, flags);
        return;
    }
    CCtrlTree::OnLButtonUp(flags, point);
}

void CCtrlTreeDrop::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Read before the base class sees the key, as Enter or Escape may end the edit there; that key
    // must not close the drop too.
    const bool wasEditing = GetEditItem() != nullptr;
    CCtrlTree::OnKeyDown(key, repeat, flags);
    if (wasEditing || (key != VK_RETURN && key != VK_ESCAPE))
        return;
    // Enter chooses the selected row only if no update was marked since the drop opened. Both keys
    // then close the drop, even if Enter only expanded a row.
    if (key == VK_RETURN && !m_changeMarks.updateNotified) {
        if (const HTREEITEM row = GetSelectedItem(false)) {
            if (GetItemCheckKind(row) != 0 || HasAltCheckStyle(row))
                ChooseOnly(row);
            else
                Expand(row, kToggle, true, true, false);
        }
    }
    CloseDrop(false);
}

BOOL CCtrlDrop::CreateWithTree(int left, int top, int right, int bottom, CWnd* parent, int treeId)
{
    return CreateWithControl(left, top, right, bottom, parent, new CCtrlTreeDrop(treeId));
}

BOOL CCtrlDrop::CreateWithControl(int left, int top, int right, int bottom, CWnd* parent, CCtrlTreeDrop* tree)
{
    const BOOL created = Create(left, top, right, bottom, parent);
    // The tree is added as a page even if Create failed; the caller learns of that from the
    // result.
    AddCtrl(tree);
    return created;
}

CCtrlTree* CCtrlDrop::GetDropTree() const
{
    // Only the first page is considered. Callers must expect null if there are no pages or the
    // first is not a tree.
    return m_pages.empty() ? nullptr : dynamic_cast<CCtrlTreeDrop*>(m_pages.front());
}
