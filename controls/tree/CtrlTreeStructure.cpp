// Owners change the tree's structure through the control: rows come, go, hide and move, the columns
// go, and rows are looked up; rows whose wrapped text needs more room cover empty rows after them.

#include "controls/tree/CtrlTree.h"

#include "graphics/GrfxFont.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/ProgramLanguage.h"
#include "platform/ui/windows/WindowStyles.h"

#include <algorithm>

HTREEITEM CCtrlTree::InsertItem(const CDataStringID& text, HTREEITEM parent, HTREEITEM insertAfter)
{
    return InsertItemWithImage(text, CGrfxImage(), parent, insertAfter);
}

HTREEITEM CCtrlTree::InsertItemWithImage(const CDataStringID& text, const CGrfxImage& image, HTREEITEM parent,
    HTREEITEM insertAfter)
{
    CDataTreeNode* const node = m_pTree->InsertItem(text, parent, insertAfter, nullptr, false);
    if (node != nullptr)
        SetItemImage(node, image);
    return node;
}

bool CCtrlTree::DeleteItem(HTREEITEM item)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    m_pTree->DeleteNode(node, true);
    return true;
}

void CCtrlTree::DeleteChildItems(HTREEITEM item)
{
    CDataTreeNode* const node = item == TVI_ROOT ? m_pTree->GetRoot() : FindShownNode(item);
    if (node != nullptr)
        m_pTree->DeleteChildren(node, true);
}

bool CCtrlTree::DeleteAllItems()
{
    StopImageUpdates();
    EndEdit(false, true, false, false);
    ForgetPositions();
    m_bDragSelecting = false;
    m_selection.RemoveAll(true);
    ClearChoices();
    ++m_nPaintingSuspended;
    m_pTree->DeleteAll();
    m_hTopItem = nullptr;
    --m_nPaintingSuspended;
    if (GetSafeHwnd()) {
        Invalidate(TRUE);
        m_header.Invalidate(TRUE);
    }
    return true;
}

void CCtrlTree::HideItem(HTREEITEM item, bool hide, bool withChildren)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return;
    m_pTree->SetHidden(node, hide);
    if (withChildren)
        HideChildItems(item, hide);
}

void CCtrlTree::HideChildItems(HTREEITEM item, bool hide)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return;
    for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
        HideItem(child, hide, true);
}

bool CCtrlTree::IsItemHidden(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr && !node->IsVisible();
}

HTREEITEM CCtrlTree::MoveSelectedItem(CDataTreeNode* (CDataTree::*step)(CDataTreeNode*))
{
    CDataTreeNode* const node = FindShownNode(GetSelectedItem(false));
    if (node == nullptr || (m_pTree->*step)(node) == nullptr)
        return nullptr;
    OnTreeChanged(false, false);
    CCtrlTreeNotify changed;
    changed.item = node;
    changed.control = this;
    SendNotify(TREEN_ITEMCHANGED, changed);
    return node;
}

HTREEITEM CCtrlTree::MoveItemUp()
{
    return MoveSelectedItem(&CDataTree::MoveNodeUp);
}

HTREEITEM CCtrlTree::MoveItemDown()
{
    return MoveSelectedItem(&CDataTree::MoveNodeDown);
}

bool CCtrlTree::MoveItem(HTREEITEM item, HTREEITEM parent, HTREEITEM insertAfter, bool refresh)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr || !m_pTree->MoveNode(node, parent, insertAfter))
        return false;
    if (refresh)
        OnTreeChanged(false, false);
    return true;
}

bool CCtrlTree::SortItems(int column, HTREEITEM item, bool ascending, CDataTreeCompare compare, bool recursive)
{
    CDataTreeNode* const node = item == TVI_ROOT ? nullptr : FindShownNode(item);
    if (node == nullptr && item != nullptr && item != TVI_ROOT)
        return false;
    return m_pTree->SortItems(column, node, compare, recursive, ascending, false, nullptr);
}

void CCtrlTree::SetItemChildrenPending(HTREEITEM item, bool pending)
{
    if (CDataTreeNode* const node = FindShownNode(item))
        m_pTree->SetChildrenPending(node, pending);
}

bool CCtrlTree::IsItemChildrenPending(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr && node->HasChildrenPending();
}

void CCtrlTree::DeleteAllColumns()
{
    while (m_header.GetItemCount() > 0)
        m_header.DeleteItem(m_header.GetItemCount() - 1);
    m_pTree->RemoveAllColumns();
    UpdateColumnsWidth();
    AutoSizeColumns(nullptr);
    if (GetSafeHwnd())
        UpdateWindow();
}

HTREEITEM CCtrlTree::StepItem(HTREEITEM item, HTREEITEM stop, NodeStep step, bool intoChildren, bool onlyExpanded,
    bool onlyShown, bool onlyChangeable) const
{
    const CDataTreeNode* const stopNode = GetNode(stop);
    CDataTreeNode* node = FindShownNode(item);
    do
        node = node != nullptr ? (node->*step)(stopNode, intoChildren, onlyExpanded) : nullptr;
    while (node != nullptr &&
           ((onlyShown && !node->IsShown(true)) || (onlyChangeable && IsItemReadOnlyChoice(node))));
    return node;
}

HTREEITEM CCtrlTree::GetNextItem(HTREEITEM item, HTREEITEM stop, bool intoChildren, bool onlyExpanded,
    bool onlyShown, bool onlyChangeable) const
{
    return StepItem(item, stop, &CDataTreeNode::GetNextNode, intoChildren, onlyExpanded, onlyShown, onlyChangeable);
}

HTREEITEM CCtrlTree::GetPrevItem(HTREEITEM item, HTREEITEM stop, bool intoChildren, bool onlyExpanded,
    bool onlyShown, bool onlyChangeable) const
{
    return StepItem(item, stop, &CDataTreeNode::GetPrevNode, intoChildren, onlyExpanded, onlyShown, onlyChangeable);
}

HTREEITEM CCtrlTree::FindItemByData(DWORD data, HTREEITEM parent, bool recursive)
{
    return m_pTree->FindItemByData(data, parent, recursive);
}

HTREEITEM CCtrlTree::FindItemByObject(const CObj* object, HTREEITEM parent, bool recursive)
{
    return m_pTree->FindItemByObject(object, parent, recursive);
}

HTREEITEM CCtrlTree::FindItemByText(const CString& text, int column, HTREEITEM parent, bool recursive)
{
    const CDataTreeNode* const start = parent == nullptr || parent == TVI_ROOT ? m_pTree->GetRoot()
                                                                               : FindShownNode(parent);
    if (start == nullptr)
        return nullptr;
    for (HTREEITEM item = start->GetFirstChild(); item != nullptr;
         item = GetNextItem(item, parent, recursive, false, false, false))
        if (GetItemText(item, column).CompareNoCase(text) == 0)
            return item;
    return nullptr;
}

void CCtrlTree::SetItemAutoSpan(HTREEITEM item, bool on)
{
    if (ChangeItem(item, [on](CDataTreeItem& record) { record.SetAutoSpan(on); }))
        m_bMergePending = true;
}

bool CCtrlTree::GetItemAutoSpan(HTREEITEM item) const
{
    return ReadItem(item, [](const CDataTreeItem& record) { return record.IsAutoSpan(); });
}

void CCtrlTree::SetItemMergeCount(HTREEITEM item, int count)
{
    if (CDataTreeNode* const node = FindShownNode(item))
        m_pTree->MergeRows(node, count);
}

int CCtrlTree::GetItemMergeCount(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr ? node->GetItem().GetMergedRows() : 0;
}

HTREEITEM CCtrlTree::GetMergeHeadItem(HTREEITEM item) const
{
    CDataTreeNode* node = FindShownNode(item);
    for (int covered = node != nullptr ? -node->GetItem().GetMergedRows() : 0; covered > 0 && node != nullptr;
         --covered)
        node = node->GetPrevious();
    return node;
}

int CCtrlTree::CountAutoSpanRows(HTREEITEM item, CDC& dc)
{
    const CDataTreeNode* const node = GetNode(item);
    if (!node->IsVisible() || m_nRowHeight <= 0)
        return 0;
    const UINT format = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | (g_bRightToLeft ? DT_RTLREADING | DT_RIGHT : 0);
    // Measured in a row of its own at the top, so that a row scrolled out of view measures the same.
    const CRect items = GetItemsRect();
    const CRect row(items.left, 0, items.right, m_nRowHeight);
    const CRect head = HeadIn(node, row, true);
    int height = 0;
    for (int column = 0; column < GetColumnCount(); column += GetCellSpan(node, column) + 1) {
        // A hidden column has no width to wrap in, and shows nothing.
        if (IsColumnHidden(column))
            continue;
        const CDataTreeColumn& columnRecord = *m_pTree->GetColumn(column);
        CRect cell = CellIn(row, head, column, GetCellSpan(node, column));
        cell.DeflateRect(columnRecord.horizontalInset, columnRecord.verticalInset);
        CFont* const previous = dc.SelectObject(&m_fonts[IsItemBold(item, column) ? 8 : 0]->screenFont);
        const CString text = GetItemText(item, column);
        dc.DrawText(text, &cell, format);
        dc.SelectObject(previous);
        height = std::max(height, static_cast<int>(cell.Height()));
    }
    // A text of exactly one row's height still fits in its own row.
    return std::max((height + m_nRowHeight - 1) / m_nRowHeight - 1, 0);
}

bool CCtrlTree::UpdateAutoSpans()
{
    if (!GetSafeHwnd())
        return false;
    CClientDC dc(this);
    bool changed = false;
    for (CDataTreeNode* node = m_pTree->GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false)) {
        if (!node->GetItem().IsAutoSpan())
            continue;
        const int needed = CountAutoSpanRows(node, dc);
        const int before = std::max(node->GetItem().GetMergedRows(), 0);
        int covered = before;
        for (; covered > needed && node->GetNext() != nullptr; --covered)
            m_pTree->DeleteNode(node->GetNext(), true);
        const HTREEITEM parent = GetParentItem(node) != nullptr ? GetParentItem(node) : TVI_ROOT;
        while (covered < needed && m_pTree->InsertItem(L"", parent, node, nullptr, false) != nullptr)
            ++covered;
        changed = changed || covered != before;
        m_pTree->MergeRows(node, needed);
    }
    return changed;
}

void CCtrlTree::OnShowWindow(BOOL show, UINT status)
{
    CWnd::OnShowWindow(show, status);
    if (show)
        m_pTree->FillIfShown(this);
}
