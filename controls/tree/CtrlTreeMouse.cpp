// What the tree does with the mouse: which row, column and part a point lies on, clicks on buttons,
// boxes, links and cells, selection by click and by drag, the wheel and the vertical scroll bar.

#include "controls/tree/CtrlTree.h"

#include "controls/status/StatusHintFrame.h"
#include "foundation/threads/UtilLockedWindows.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A wheel's notch.
constexpr int kWheelStep = 120;

}  // namespace

HTREEITEM CCtrlTree::HitTestItem(int x, int y, int* part) const
{
    const CPoint point(x, y);
    const CRect items = GetItemsRect();
    if (part != nullptr)
        *part = 0;
    if (!items.PtInRect(point) || m_nRowHeight <= 0)
        return nullptr;
    // Rows lie one row height apart from the first one painted, as they are painted.
    int covered = 0;
    HTREEITEM item = GetPaintedTopItem(covered);
    const int rows = (y - items.top) / m_nRowHeight + covered;
    for (int row = 0; row < rows && item != nullptr; ++row)
        item = GetNextDisplayedItem(item, true);
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return nullptr;
    CRect row = GetColumnsExtent(0, GetColumnCount() - 1);
    row.top = items.top + (rows - covered) * m_nRowHeight;
    row.bottom = row.top + m_nRowHeight;
    if (!row.PtInRect(point))
        return nullptr;
    if (part != nullptr) {
        const CRect head = HeadIn(node, row, true);
        CRect cells = row;
        SkipHead(cells, head);
        if (cells.PtInRect(point))
            *part = kHitCells;
        else if (HasExpandButton(node) && GetExpandButtonRect(row, GetLevels(node)).PtInRect(point))
            *part = kHitExpandButton;
        else if (node->GetItem().GetStyle() != 0 && CheckBoxIn(node, row).PtInRect(point))
            *part = kHitCheckBox;
        else if (GetItemImageWidth(node) != 0 && ImageIn(node, head).PtInRect(point))
            *part = kHitImage;
        else
            *part = kHitHead;
    }
    return item;
}

HTREEITEM CCtrlTree::HitTest(int x, int y, int* column, int* part) const
{
    const HTREEITEM item = HitTestItem(x, y, part);
    if (column != nullptr) {
        *column = -1;
        const CDataTreeNode* const node = GetNode(item);
        for (int first = 0; node != nullptr && first < GetColumnCount(); first += GetCellSpan(node, first) + 1) {
            const CRect extent = GetColumnsExtent(first, first + GetCellSpan(node, first));
            if (!IsColumnHidden(first) && x >= extent.left && x < extent.right) {
                *column = first;
                break;
            }
        }
    }
    return item;
}

void CCtrlTree::OnLinkClick(HTREEITEM item, int column)
{
    CCtrlTreeNotify clicked;
    clicked.item = item;
    clicked.column = column;
    clicked.control = this;
    SendNotify(TREEN_LINKCLICK, clicked);
    UpdateHover();
}

void CCtrlTree::UpdateHover()
{
    if (!GetSafeHwnd())
        return;
    const CPoint cursor = CursorPosition();
    if (cursor == m_suppressedCursor)
        return;
    m_suppressedCursor = CPoint(-1000, -1000);
    const HTREEITEM oldItem = m_hHotItem;
    const int oldColumn = m_nHotColumn;
    const int oldPart = m_nHotPart;
    m_bMouseInside = IsPointOverWindow(m_hWnd, cursor) != nullptr;
    CPoint point = cursor;
    ScreenToClient(&point);
    int column = 0;
    int part = 0;
    const HTREEITEM item = m_bMouseInside ? HitTest(point.x, point.y, &column, &part) : nullptr;
    m_hHotItem = GetMergeHeadItem(item);
    m_nHotColumn = m_hHotItem != nullptr ? column : 0;
    m_nHotPart = m_hHotItem != nullptr ? part : 0;
    if (!m_bDragSelecting && (m_hHotItem != oldItem || m_nHotColumn != oldColumn || m_nHotPart != oldPart)) {
        for (HTREEITEM cell : {oldItem, m_hHotItem})
            if (cell != nullptr)
                InvalidateItem(cell);
        UpdateWindow();
    }
    if (m_bDragSelecting && m_hHotItem != nullptr && m_hHotItem != m_hDragItem) {
        SelectItemRange(m_hDragAnchor, m_hDragItem, true, kSelectRemove, false);
        SelectItemRange(m_hDragAnchor, m_hHotItem, true, kSelectAdd, false);
        m_hDragItem = m_hHotItem;
    }
    if (m_bStatusHint && (m_hHotItem != oldItem || m_nHotColumn != oldColumn))
        ShowStatusHint();
}

CString CCtrlTree::GetHotCellTip()
{
    CDataTreeOwner* const owner = m_pTree->GetOwner();
    if (owner == nullptr || m_hHotItem == nullptr || m_nHotColumn < 0)
        return CString();
    return owner->GetToolTip(this, GetNode(m_hHotItem), GetItemData(m_hHotItem), GetItemObject(m_hHotItem),
        m_nHotColumn);
}

void CCtrlTree::ShowStatusHint()
{
    CStatusHintFrame* const frame = GetThreadStatusHintFrame();
    if (frame == nullptr)
        return;
    // The hint is what follows the tip's first line.
    const CString tip = GetHotCellTip();
    const int lineEnd = tip.Find(L'\r');
    frame->SetStatusHint(lineEnd >= 0 ? tip.Mid(lineEnd + 1) : tip, CGrfxImage());
}

LRESULT CCtrlTree::OnTipQuery(WPARAM tool, LPARAM)
{
    auto& info = *reinterpret_cast<CCtrlTipToolInfo*>(tool);
    info.rect = CRect(-1, -1, -1, -1);
    info.id = 0;
    if (!m_bStatusHint || m_pTree->GetOwner() == nullptr)
        return 0;
    UpdateHover();
    const CString tip = GetHotCellTip();
    info.text = CDataStringID(tip);
    if (tip.IsEmpty())
        return 0;
    const CDataTreeNode* const node = GetNode(m_hHotItem);
    info.rect = GetCellRect(m_hHotItem, m_nHotColumn, GetCellSpan(node, m_nHotColumn),
        std::max(node->GetItem().GetMergedRows(), 0));
    // Each cell is a tool of its own, so that the tip changes from cell to cell.
    info.id = static_cast<int>(reinterpret_cast<INT_PTR>(m_hHotItem)) + m_nHotColumn;
    return 0;
}

bool CCtrlTree::ForwardToEditors(UINT message, UINT flags, CPoint point)
{
    if (GetCapture() != this)
        return false;
    if (m_hEditItem != nullptr &&
        ForwardMouseToWindows(message, flags, PointParameter(point), {m_edit.m_hWnd, m_multiLineEdit.m_hWnd, m_spin.m_hWnd}))
        return true;
    return m_pSubTree && m_pSubTree->IsWindowVisible() &&
        ForwardMouseToWindows(message, flags, PointParameter(point), {m_pSubTree->m_hWnd});
}

int CCtrlTree::HandleLeftPress(CPoint point)
{
    if (ForwardToEditors(WM_LBUTTONDOWN, MK_LBUTTON, point))
        return -1;
    const bool editEnded = m_hEditItem != nullptr;
    if (editEnded && !EndEdit(true, false, false, false))
        return -1;
    SetFocus();
    int column = 0;
    int part = 0;
    const HTREEITEM item = GetMergeHeadItem(HitTest(point.x, point.y, &column, &part));
    if (item == nullptr)
        return part;
    int kind = 0;
    const bool editable = column >= 0 && GetItemEditKind(item, column, kind, false);
    const DWORD style = GetItemStyle(item);
    const bool ctrl = m_bMultipleSelection && GetKeyState(VK_CONTROL) < 0;
    const bool shift = m_bMultipleSelection && GetKeyState(VK_SHIFT) < 0;
    const bool plain = !ctrl && !shift;

    bool expanded = false;
    if (part == kHitExpandButton ||
        (m_bClickTogglesParent && !editEnded && column == 0 && (part == kHitImage || part == kHitCells) &&
            ItemHasChildren(item) && m_nSelectable == 0 && !editable && style == 0)) {
        Expand(item, kToggle, true, true, ctrl);
        CCtrlTreeNotify told;
        told.item = item;
        told.value = IsItemExpanded(item) ? 1 : 0;
        told.control = this;
        SendNotify(TREEN_CLICKEXPAND, told);
        expanded = true;
    }

    bool linkFollowed = false;
    bool checkChanged = false;
    if (part == kHitCells && !expanded) {
        if (!m_strTypeAhead.IsEmpty()) {
            m_strTypeAhead.Empty();
            UpdateSearchText();
        }
        if (editable && EditItem(item, column, false, 0) && m_hEditItem != nullptr)
            return part;
        if (column >= 0 && IsItemLink(item, column)) {
            OnLinkClick(item, column);
            linkFollowed = true;
        } else if (!editEnded) {
            if (!m_bFullRowMode && plain && m_bMultipleSelection) {
                m_bDragSelecting = true;
                m_hDragAnchor = item;
                m_hDragItem = item;
                if (!m_bNoCapture)
                    SetCapture();
            }
            const int mode = ctrl ? kSelectToggle : kSelectAdd;
            if (shift)
                SelectItemRange(GetSelectedItem(false), item, true, mode, false);
            else
                SelectItem(item, mode, plain, false, true, false);
            const bool alternative = (style & kAltCheck) != 0;
            if (style != 0 && (m_bFullRowMode || ((m_bCheckListMode || alternative) && column == 0))) {
                // Read before a full-row click clears the other choices, this row's among them.
                const bool wasChecked = GetCheck(item);
                if (m_bFullRowMode && plain && (style & kIndependentCheck) == 0)
                    for (int index = m_choices.GetCount() - 1; index >= 0; --index) {
                        const CCtrlTreeChoice entry = m_choices.GetAt(index);
                        const HTREEITEM entryItem =
                            entry.item != nullptr ? entry.item : m_pTree->GetObjectItem(entry.object);
                        if ((GetItemStyle(entryItem) & kIndependentCheck) == 0)
                            m_choices.RemoveAt(index, false);
                    }
                const bool readCheck = (style & kIndependentCheck) != 0 ||
                    (m_bCheckListMode && !(alternative && column == 0)) || (m_bRowClickToggles && column == 0);
                checkChanged = OnItemCheckClicked(item, style, readCheck && wasChecked);
                InvalidateChecksInView();
            }
            if (!m_bDragSelecting)
                NotifySelChanged();
        }
    } else if (part == kHitCheckBox && !expanded) {
        checkChanged = OnItemCheckClicked(item, style, GetCheck(item));
    }

    if (editEnded || linkFollowed || expanded || (checkChanged && GetDlgCtrlID() != static_cast<int>(kTreeSubTreeId)))
        return part;
    CCtrlTreeNotify clicked;
    clicked.item = item;
    clicked.column = column;
    clicked.value = part;
    clicked.control = this;
    SendNotify(TREEN_ITEMCLICK, clicked);
    return part;
}

void CCtrlTree::OnLButtonDown(UINT, CPoint point)
{
    HandleLeftPress(point);
}

void CCtrlTree::OnLButtonDblClk(UINT, CPoint point)
{
    const int part = HandleLeftPress(point);
    int column = 0;
    const HTREEITEM item = GetMergeHeadItem(HitTest(point.x, point.y, &column, nullptr));
    if (item == nullptr || (part & (kHitImage | kHitCells | kHitCheckBox)) == 0)
        return;
    CCtrlTreeNotify told;
    told.item = item;
    told.control = this;
    SendNotify(TREEN_DBLCLK, told);
}

void CCtrlTree::EndSelectionDrag()
{
    m_bDragSelecting = false;
    m_hDragAnchor = nullptr;
    m_hDragItem = nullptr;
    if (!m_bKeepCapture && GetCapture() == this)
        ReleaseCapture();
    NotifySelChanged();
}

void CCtrlTree::OnLButtonUp(UINT flags, CPoint point)
{
    if (ForwardToEditors(WM_LBUTTONUP, flags, point))
        return;
    if (m_bDragSelecting)
        EndSelectionDrag();
}

void CCtrlTree::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragSelecting && (flags & MK_LBUTTON) == 0)
        EndSelectionDrag();
    if (GetCapture() == this && m_pSubTree && m_pSubTree->IsWindowVisible())
        ForwardMouseToWindows(WM_MOUSEMOVE, flags, PointParameter(point), {m_pSubTree->m_hWnd});
    UpdateHover();
    UpdateCursor();
    if (m_bKeepCapture || m_bNoCapture || m_bDragSelecting)
        return;
    // Holding the capture while over the control lets it see the cursor leave.
    if (!m_bMouseInside && GetCapture() == this)
        ReleaseCapture();
    else if (m_bMouseInside && GetCapture() != this)
        SetCapture();
}

void CCtrlTree::UpdateCursor()
{
    if (m_hHotItem != nullptr && m_nHotPart == kHitCells && IsItemLink(m_hHotItem, m_nHotColumn) &&
        !IsItemLinkButton(m_hHotItem, m_nHotColumn))
        ::SetCursor(HandCursor());
    else if (m_bMouseInside)
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

BOOL CCtrlTree::OnSetCursor(CWnd* window, UINT, UINT)
{
    // The editors, the header and the scroll bars, asking first, show their own.
    return window == this ? TRUE : FALSE;
}

BOOL CCtrlTree::OnMouseWheel(UINT, short delta, CPoint)
{
    const int steps = std::max(std::abs(delta) / kWheelStep, 1);
    SCROLLINFO vertical{};
    vertical.cbSize = sizeof(vertical);
    vertical.fMask = SIF_RANGE;
    SCROLLINFO horizontal = vertical;
    const bool canScrollVertically = m_scrollBars.GetScrollInfo(SB_VERT, &vertical) && vertical.nMax > vertical.nMin;
    const bool canScrollHorizontally =
        m_scrollBars.GetScrollInfo(SB_HORZ, &horizontal) && horizontal.nMax > horizontal.nMin;
    if (!canScrollVertically && !canScrollHorizontally) {
        CCtrlTreeNotify told;
        told.value = delta;
        told.control = this;
        SendNotify(TREEN_WHEEL, told);
        return TRUE;
    }
    // The edited cell is set aside while scrolling, so that the edit goes on and its editor follows.
    const HTREEITEM edited = m_hEditItem;
    const UINT code = delta > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int step = 0; step < steps; ++step) {
        m_hEditItem = nullptr;
        if (canScrollVertically)
            OnVScroll(code, 0, nullptr);
        else
            OnHScroll(code, 0, nullptr);
        m_hEditItem = edited;
        if (edited != nullptr)
            PlaceEditor(edited, m_nEditColumn);
        Invalidate(FALSE);
    }
    return TRUE;
}

void CCtrlTree::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    if (bar != nullptr)
        return;  // the spin button's steps are the edit's
    if (m_hEditItem != nullptr)
        EndEdit(true, false, false, false);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!m_scrollBars.GetScrollInfo(SB_VERT, &info) || info.nMax <= info.nMin || info.nPage == 0)
        return;
    const int last = std::max(info.nMax - static_cast<int>(info.nPage) + 1, info.nMin);
    const int page = GetRowsInHeight();
    int pos = info.nPos;
    switch (code) {
    case SB_LINEUP: pos = std::max(pos - 1, info.nMin); break;
    case SB_LINEDOWN: pos = std::min(pos + 1, last); break;
    case SB_PAGEUP: pos = std::max(pos - page, info.nMin); break;
    case SB_PAGEDOWN: pos = std::min(pos + page, last); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = std::clamp(static_cast<int>(position), info.nMin, last); break;
    default: break;
    }
    if (pos == info.nPos)
        return;
    m_scrollBars.SetScrollPos(SB_VERT, pos, TRUE);
    SyncTopItemFromScrollPos();
    UpdateHover();
    Invalidate(FALSE);
}

void CCtrlTree::OnCaptureChanged(CWnd* window)
{
    CWnd::OnCaptureChanged(window);
    if (m_bKeepCapture && !m_bNoCapture && window != this)
        SetCapture();
}

void CCtrlTree::BeginDropTarget(CCtrlTree* source)
{
    m_bDropTargetMode = true;
    m_pDropSource = source;
    m_hDropTarget = nullptr;
}

bool CCtrlTree::UpdateDropTarget()
{
    if (!m_bDropTargetMode || !GetSafeHwnd())
        return false;
    const CPoint cursor = CursorPosition();
    if (IsPointOverWindow(m_hWnd, cursor) == nullptr)
        return false;
    CPoint point = cursor;
    ScreenToClient(&point);
    int column = 0;
    const HTREEITEM item = HitTest(point.x, point.y, &column, nullptr);
    if (item == nullptr)
        return false;
    if (item == m_hDropTarget)
        return true;
    CCtrlTreeNotify query;
    query.item = item;
    query.column = column;
    query.control = this;
    const bool accepted = SendNotify(TREEN_DROPQUERY, query) != 0;
    if (accepted) {
        m_hDropTarget = item;
        SelectItem(item, kSelectAdd, true, false, true, true);
    }
    return accepted;
}

void CCtrlTree::EndDropTarget()
{
    if (!m_bDropTargetMode)
        return;
    // The update makes the row under the cursor the target when it accepts.
    const HTREEITEM dropped = UpdateDropTarget() ? m_hDropTarget : nullptr;
    CCtrlTreeNotify drop;
    drop.item = dropped;
    drop.control = this;
    SendNotify(TREEN_DROP, drop);
    m_bDropTargetMode = false;
    m_pDropSource = nullptr;
    m_hDropTarget = nullptr;
}
