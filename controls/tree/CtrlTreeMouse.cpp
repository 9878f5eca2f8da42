// What the tree does with the mouse: which row, column and part a point lies on, clicks on buttons,
// boxes, links and cells, selection by click and by drag, the wheel and the vertical scroll bar.

#include "controls/tree/CtrlTree.h"

#include "foundation/threads/UtilLockedWindows.h"
#include "platform/ui/FocusAndCapture.h"
#include "platform/ui/Input.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/WindowMessages.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A row's check style whose entry survives a plain click in full-row mode.
constexpr DWORD kKeepsCheckOnClick = 0x8000;
// A wheel's notch.
constexpr int kWheelStep = 120;

}  // namespace

HTREEITEM CCtrlTree::HitTestItem(int x, int y, int* part) const
{
    const CPoint point(x, y);
    const CRect items = GetItemsRect();
    if (part != nullptr)
        *part = 0;
    if (!items.PtInRect(point))
        return nullptr;
    for (HTREEITEM item = m_hTopItem != nullptr ? m_hTopItem : GetFirstDisplayedItem(); item != nullptr;
         item = GetNextDisplayedItem(item, true)) {
        const CRect row = GetRowRect(item, false, -1, false, 0);
        if (row.top >= items.bottom)
            break;
        if (!row.PtInRect(point))
            continue;
        if (part != nullptr) {
            if (GetRowRect(item, true, -1, false, 0).PtInRect(point))
                *part = kHitCells;
            else if (GetExpandButtonRect(item).PtInRect(point))
                *part = kHitExpandButton;
            else if (GetCheckBoxRect(item).PtInRect(point))
                *part = kHitCheckBox;
            else if (GetItemImageRect(item).PtInRect(point))
                *part = kHitImage;
            else
                *part = kHitHead;
        }
        return item;
    }
    return nullptr;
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
}

int CCtrlTree::HandleLeftPress(CPoint point)
{
    if (GetCapture() == this && m_pSubTree && m_pSubTree->IsWindowVisible() &&
        ForwardMouseToWindows(WM_LBUTTONDOWN, 0, PointParameter(point), {m_pSubTree->m_hWnd}))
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
                if (m_bFullRowMode && plain && (style & kKeepsCheckOnClick) == 0)
                    for (int index = m_choices.GetCount() - 1; index >= 0; --index) {
                        const CCtrlTreeChoice entry = m_choices.GetAt(index);
                        const HTREEITEM entryItem =
                            entry.item != nullptr ? entry.item : m_pTree->GetObjectItem(entry.object);
                        if ((GetItemStyle(entryItem) & kKeepsCheckOnClick) == 0)
                            m_choices.RemoveAt(index, false);
                    }
                const bool readCheck =
                    (style & kKeepsCheckOnClick) != 0 || (m_bCheckListMode && !(alternative && column == 0));
                checkChanged = OnItemCheckClicked(item, style, readCheck && GetCheck(item));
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
    if (GetCapture() == this && m_pSubTree && m_pSubTree->IsWindowVisible() &&
        ForwardMouseToWindows(WM_LBUTTONUP, flags, PointParameter(point), {m_pSubTree->m_hWnd}))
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
    if (m_bKeepCapture || m_bNoCapture || m_bDragSelecting)
        return;
    // Holding the capture while over the control lets it see the cursor leave.
    if (!m_bMouseInside && GetCapture() == this)
        ReleaseCapture();
    else if (m_bMouseInside && GetCapture() != this)
        SetCapture();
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
    const HTREEITEM target = m_hDropTarget;
    const HTREEITEM dropped = target != nullptr && UpdateDropTarget() ? target : nullptr;
    CCtrlTreeNotify drop;
    drop.item = dropped;
    drop.control = this;
    SendNotify(TREEN_DROP, drop);
    m_bDropTargetMode = false;
    m_pDropSource = nullptr;
    m_hDropTarget = nullptr;
}
