// The tree's geometry and scrolling: where the rows, heads and cells lie, how the columns share the
// width, which rows are in view and how the themed bars move the top item and the horizontal offset.
// Rectangles are made from the leading edge, so that right to left mirrors them inside the item area.

#include "controls/tree/CtrlTree.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/scrolling/ScrollBars.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr int kMinimumShareWidth = 30;
constexpr int kLineScrollPixels = 6;

// Expand-button size and the step of one level.
int ButtonSize()
{
    return UiSmallCheckSize.cx;
}

int LevelStep()
{
    return ButtonSize() + 2;
}

}  // namespace

CRect CCtrlTree::GetItemsRect(const RECT* rect) const
{
    CRect items;
    if (rect != nullptr)
        items = *rect;
    else if (GetSafeHwnd())
        GetClientRect(&items);
    items.top += m_nHeaderHeight;
    items.bottom -= m_nReservedHeight;
    return items;
}

CRect CCtrlTree::AtLeadingEdge(const CRect& within, int offset, int width)
{
    if (g_bRightToLeft)
        return CRect(within.right - offset - width, within.top, within.right - offset, within.bottom);
    return CRect(within.left + offset, within.top, within.left + offset + width, within.bottom);
}

CRect CCtrlTree::GetColumnsExtent(int first, int last) const
{
    const CRect items = GetItemsRect();
    const int start = GetColumnsSpanWidth(0, first - 1);
    const int width = GetColumnsSpanWidth(first, last);
    return AtLeadingEdge(CRect(items.left, 0, items.right, 0), start + m_nHorzOffset, width);
}

int CCtrlTree::GetLevels(const CDataTreeNode* node)
{
    int levels = 0;
    for (const CDataTreeNode* parent = node->GetParent(); parent != nullptr && parent->GetParent() != nullptr;
         parent = parent->GetParent())
        levels += parent->IsVisible() ? 1 : 0;
    return levels;
}

bool CCtrlTree::IsExpandColumnReserved(const CDataTreeNode* node)
{
    return GetLevels(node) > 0 || HasExpandableChildren(const_cast<CDataTreeNode*>(node))
        || node->HasChildrenPending() || node->GetParent()->GetGrandchildCount() != 0;
}

bool CCtrlTree::GetItemDrawImage(HTREEITEM item, CGrfxImage& image) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr) {
        image = CGrfxImage();
        return false;
    }
    const CDataTreeImage& stored = node->GetItem().GetImage();
    CGrfxImageList* const list = stored.imageList != nullptr || stored.colorSwatch ? stored.imageList : m_pImageList;
    const int sizeClass = m_nImageSize > 0 && !stored.colorSwatch ? m_nImageSize : stored.sizeClass;
    // Without a strip there is nothing to draw but a swatch.
    image = CGrfxImage(list, list != nullptr || stored.colorSwatch ? stored.index : -1, sizeClass);
    image.SetDrawFlag(stored.colorSwatch);
    image.SetTinted(stored.tinted);
    const CDataTreeItem& record = node->GetItem();
    int state = static_cast<int>(record.GetImageOptions() & 0xFF);
    // A state of an earlier update is stale: gone, or a blank marker while the new one is on its way.
    const int stamp = record.GetImageStamp();
    if (state != 0 && (m_nImageGeneration == 0 || (stamp != m_nImageGeneration && stamp != -1)))
        state = m_nImageGeneration != 0 && m_bShowPendingImages ? kPendingImageState : 0;
    image.SetExtra(state);
    return image.GetIndex() != -1 || image.GetExtra() != 0;
}

int CCtrlTree::GetItemImageWidth(const CDataTreeNode* node) const
{
    CGrfxImage image;
    if (!GetItemDrawImage(const_cast<CDataTreeNode*>(node), image))
        return 0;
    int width = 0;
    if (image.GetIndex() != -1)
        width = image.GetDrawFlag() ? image.GetSizeClass()
                                    : kImageClassPixels[std::clamp(image.GetSizeClass(), 0, kImageClassCount - 1)];
    if (image.GetExtra() != 0)
        width += (width > 0 ? kStateMarkerGap : 0) + kStateMarkerWidth;
    return width;
}

HTREEITEM CCtrlTree::GetPaintedTopItem(int& covered) const
{
    HTREEITEM item = m_hTopItem != nullptr ? m_hTopItem : GetFirstDisplayedItem();
    covered = 0;
    if (const CDataTreeNode* const node = GetNode(item)) {
        for (int rows = -node->GetItem().GetMergedRows(); rows > 0; --rows) {
            const HTREEITEM head = GetPrevDisplayedItem(item, true);
            if (head == nullptr)
                break;
            item = head;
            ++covered;
        }
    }
    return item;
}

CRect CCtrlTree::GetRowRect(HTREEITEM item, bool skipHead, int column, bool headWithoutCheckAndImage,
    int extraRows) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return CRect();
    const CRect items = GetItemsRect();
    CRect row = column == -1 ? GetColumnsExtent(0, GetColumnCount() - 1) : GetColumnsExtent(column, column);
    // Rows not displayed, and rows above the first one painted, lie below the item area.
    int top = items.bottom;
    int covered = 0;
    const CDataTreeNode* const first = GetNode(GetPaintedTopItem(covered));
    if (first != nullptr && IsItemDisplayed(item)) {
        if (const int offset = CountDisplayedBetween(first, node); offset >= 0)
            top = items.top + (offset - covered) * m_nRowHeight;
    }
    row.top = top;
    row.bottom = top + m_nRowHeight * (1 + std::max(extraRows, 0));
    if (skipHead && (column == -1 || column == 0))
        SkipItemHead(item, row, !headWithoutCheckAndImage);
    return row;
}

CRect CCtrlTree::GetItemScreenRect(HTREEITEM item, bool skipHead, int column, bool headWithoutCheckAndImage) const
{
    CRect rect = GetItemRect(item, skipHead, column, headWithoutCheckAndImage, 0);
    if (GetSafeHwnd())
        ClientToScreen(&rect);
    return rect;
}

CRect CCtrlTree::GetItemHeadRect(HTREEITEM item, bool withCheckAndImage) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return CRect();
    return HeadIn(node, GetRowRect(item, false, -1, false, 0), withCheckAndImage);
}

CRect CCtrlTree::HeadIn(const CDataTreeNode* node, const CRect& row, bool withCheckAndImage) const
{
    return AtLeadingEdge(row, 0, GetHeadWidth(node, withCheckAndImage));
}

int CCtrlTree::GetHeadWidth(const CDataTreeNode* node, bool withCheckAndImage) const
{
    int width = GetLevels(node) * LevelStep() + 2;
    if (IsExpandColumnReserved(node))
        width += LevelStep();
    if (withCheckAndImage) {
        if (const DWORD style = node->GetItem().GetStyle(); style != 0)
            width += GetCheckBoxSize(style, m_nRowHeight).cx;
        if (const int image = GetItemImageWidth(node); image > 0)
            width += image + 1;
    }
    return width;
}

void CCtrlTree::SkipItemHead(HTREEITEM item, CRect& rect, bool withCheckAndImage) const
{
    const CRect head = GetItemHeadRect(item, withCheckAndImage);
    if (!head.IsRectNull())
        SkipHead(rect, head);
}

void CCtrlTree::SkipHead(CRect& rect, const CRect& head)
{
    if (g_bRightToLeft)
        rect.right = std::min(rect.right, head.left);
    else
        rect.left = std::max(rect.left, head.right);
}

bool CCtrlTree::HasExpandButton(const CDataTreeNode* node)
{
    return HasExpandableChildren(const_cast<CDataTreeNode*>(node)) || node->HasChildrenPending();
}

CRect CCtrlTree::GetExpandButtonRect(HTREEITEM item) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || !HasExpandButton(node))
        return CRect();
    return GetExpandButtonRect(GetRowRect(item, false, -1, false, 0), GetLevels(node));
}

CRect CCtrlTree::GetCheckBoxRect(HTREEITEM item) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || node->GetItem().GetStyle() == 0)
        return CRect();
    return CheckBoxIn(node, GetRowRect(item, false, -1, false, 0));
}

CRect CCtrlTree::CheckBoxIn(const CDataTreeNode* node, const CRect& row) const
{
    const CSize box = GetCheckBoxSize(node->GetItem().GetStyle(), m_nRowHeight);
    int offset = GetLevels(node) * LevelStep() + 1;
    if (IsExpandColumnReserved(node))
        offset += LevelStep();
    CRect rect = AtLeadingEdge(row, offset, box.cx);
    rect.top += (m_nRowHeight - box.cy) / 2;
    rect.bottom = rect.top + box.cy;
    return rect;
}

CRect CCtrlTree::GetItemImageRect(HTREEITEM item) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || GetItemImageWidth(node) == 0)
        return CRect();
    return ImageIn(node, GetItemHeadRect(item, true));
}

CRect CCtrlTree::ImageIn(const CDataTreeNode* node, const CRect& head) const
{
    // The image ends the head: it lies at the head's trailing edge.
    const int width = GetItemImageWidth(node) + 1;
    if (g_bRightToLeft)
        return CRect(head.left, head.top, head.left + width, head.bottom);
    return CRect(head.right - width, head.top, head.right, head.bottom);
}

CRect CCtrlTree::GetCellRect(HTREEITEM item, int column, int span, int extraRows) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return CRect();
    const CRect row = GetRowRect(item, false, -1, false, extraRows);
    return CellIn(row, HeadIn(node, row, true), column, span);
}

CRect CCtrlTree::CellIn(const CRect& row, const CRect& head, int column, int span) const
{
    CRect cell = row;
    const CRect columns = GetColumnsExtent(column, column + std::max(span, 0));
    cell.left = columns.left;
    cell.right = columns.right;
    // A later cell starts after the head only where the head reaches into it.
    SkipHead(cell, head);
    return cell;
}

int CCtrlTree::GetRowsInHeight(int height) const
{
    if (m_nRowHeight <= 0)
        return 0;
    const int available = height == -1 ? GetItemsRect().Height() : height - m_nHeaderHeight - m_nReservedHeight;
    return std::max(available, 0) / m_nRowHeight;
}

int CCtrlTree::CountRowsInView(bool wholeRowsOnly) const
{
    if (m_nRowHeight <= 0)
        return 0;
    const int height = std::max(GetItemsRect().Height(), 0);
    return height / m_nRowHeight + (!wholeRowsOnly && height % m_nRowHeight != 0 ? 1 : 0);
}

bool CCtrlTree::IsItemInView(HTREEITEM item) const
{
    if (GetNode(item) == nullptr)
        return false;
    const CRect items = GetItemsRect();
    const CRect row = GetRowRect(item, false, -1, false, 0);
    return row.top >= items.top && row.bottom <= items.bottom;
}

void CCtrlTree::UpdateColumnsWidth()
{
    m_nColumnsWidth = GetColumnsSpanWidth(0, GetColumnCount() - 1);
}

void CCtrlTree::AutoSizeColumns(const RECT* rect)
{
    const int count = GetColumnCount();
    if (m_nHeaderBusy != 0 || count == 0)
        return;
    const int outerBusy = m_nLayoutBusy++;
    const int redraw = SetRedraw(0);

    int available = GetItemsRect(rect).Width();
    if (GetSafeHwnd() && (GetExStyle() & WS_EX_STATICEDGE) == 0 && HasVerticalScrollBar())
        --available;
    int remaining = available;
    int shares = 0;
    for (int i = 0; i < count; ++i) {
        int width = 0;
        int share = 0;
        GetColumnSpanInfo(i, width, share);
        if (width > 0 && share < 1)
            available -= width;
        if (share > 0)
            shares += share;
    }
    const auto setWidth = [this](int column, int width) {
        HDITEMW item;
        item.mask = HDI_WIDTH;
        item.cxy = width;
        m_header.SetItem(column, item, false);
    };
    for (int i = 0; i < count; ++i) {
        int width = 0;
        int share = 0;
        GetColumnSpanInfo(i, width, share);
        if (width < 1 || share > 0)
            width = 0;
        if (share >= 1)
            width = std::max(share * available / shares, kMinimumShareWidth);
        setWidth(i, width);
        remaining -= width;
    }
    // The pixels left go one by one to the columns with shares, else to every shown column.
    const bool anyShare = shares > 0;
    bool gave = true;
    while (remaining > 0 && gave) {
        gave = false;
        for (int i = 0; i < count && remaining > 0; ++i) {
            int width = 0;
            int share = 0;
            GetColumnSpanInfo(i, width, share);
            if (IsColumnHidden(i) || (anyShare && share <= 0))
                continue;
            setWidth(i, m_header.GetItemWidth(i) + 1);
            --remaining;
            gave = true;
        }
    }

    SetRedraw(redraw);
    m_nLayoutBusy = outerBusy;
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        m_header.Invalidate(FALSE);
        UpdateWindow();
    }
    if (outerBusy == 0)
        RefreshLayout();
}

void CCtrlTree::RefreshLayout()
{
    if (m_nLayoutBusy != 0 || !GetSafeHwnd())
        return;
    UpdateColumnsWidth();
    UpdateScrolling();
    Invalidate(FALSE);
}

void CCtrlTree::UpdateScrolling()
{
    UpdateScrollBars(false);
    UpdateHorizontalScrollBar();
    LayoutChildren();
}

bool CCtrlTree::HasVerticalScrollBar() const
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    return m_scrollBars.GetScrollInfo(SB_VERT, &info) && info.nMax > info.nMin;
}

void CCtrlTree::UpdateScrollBars(bool autoSize)
{
    if (!GetSafeHwnd())
        return;
    CRect window;
    GetWindowRect(&window);
    CRect rect(0, 0, window.Width(), window.Height());
    if ((GetExStyle() & WS_EX_STATICEDGE) != 0)
        rect.DeflateRect(1, 1);
    if (autoSize) {
        AutoSizeColumns(&rect);
        UpdateColumnsWidth();
    }
    const int rows = m_pTree->GetRoot()->GetRowsBelow();
    bool horizontal = false;
    bool vertical = false;
    for (int pass = 0; pass < 3; ++pass) {
        bool changed = false;
        if (!horizontal && rect.Width() < m_nColumnsWidth) {
            horizontal = true;
            rect.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
            changed = true;
        }
        if (!vertical && rows > 0 && std::min(GetRowsInHeight(rect.Height()), rows) < rows) {
            vertical = true;
            rect.right -= ::GetSystemMetrics(SM_CXVSCROLL);
            if (autoSize) {
                AutoSizeColumns(&rect);
                UpdateColumnsWidth();
            }
            changed = true;
        }
        if (!changed)
            break;
    }

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (vertical) {
        const int page = std::min(GetRowsInHeight(rect.Height()), rows);
        info.nMax = rows - 1;
        info.nPage = static_cast<UINT>(page);
        info.nPos = std::clamp(m_scrollBars.GetScrollPos(SB_VERT), 0, rows - page);
        info.nTrackPos = info.nPos;
    }
    const int redraw = m_nRedraw != 0 ? SetRedraw(0) : 0;
    m_scrollBars.SetScrollInfo(SB_VERT, &info, TRUE);
    if (redraw != 0)
        SetRedraw(redraw);
    SyncTopItemFromScrollPos();
}

void CCtrlTree::UpdateHorizontalScrollBar()
{
    if (!GetSafeHwnd())
        return;
    const int width = GetItemsRect().Width();
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | (width < m_nColumnsWidth ? 0 : SIF_POS);
    if (width < m_nColumnsWidth) {
        info.nMax = m_nColumnsWidth + 1;
        info.nPage = static_cast<UINT>(width);
    }
    m_scrollBars.SetScrollInfo(SB_HORZ, &info, FALSE);
    ApplyHorizontalScroll();
}

void CCtrlTree::ApplyHorizontalScroll()
{
    m_nHorzOffset = -m_scrollBars.GetScrollPos(SB_HORZ);
    if (GetSafeHwnd()) {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CCtrlTree::OnHScroll(UINT code, UINT position, CScrollBar*)
{
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    if (!m_scrollBars.GetScrollInfo(SB_HORZ, &info) || info.nMax <= info.nMin || info.nPage == 0)
        return;
    const int last = std::max(m_scrollBars.GetScrollLimit(SB_HORZ) - 1, 0);
    const int page = GetItemsRect().Width();
    int pos = info.nPos;
    switch (code) {
    case SB_LINELEFT: pos = std::max(pos - kLineScrollPixels, 0); break;
    case SB_LINERIGHT: pos = std::min(pos + kLineScrollPixels, last); break;
    case SB_PAGELEFT: pos = std::max(pos - page, 0); break;
    case SB_PAGERIGHT: pos = std::min(pos + page, last); break;
    case SB_LEFT: pos = 0; break;
    case SB_RIGHT: pos = last; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = std::min(static_cast<int>(position), last); break;
    default: break;
    }
    m_scrollBars.SetScrollPos(SB_HORZ, pos, TRUE);
    ApplyHorizontalScroll();
    LayoutChildren();
}

void CCtrlTree::LayoutChildren()
{
    if (!m_header.GetSafeHwnd())
        return;
    const CRect items = GetItemsRect();
    const CRect place(items.left, 0, items.right, m_nHeaderHeight - 1);
    CRect current;
    m_header.GetWindowRect(&current);
    ScreenToClient(&current);
    if (place.Height() > 0) {
        m_header.MoveWindow(place, FALSE);
        m_header.ShowWindow(SW_SHOWNA);
    } else {
        m_header.ShowWindow(SW_HIDE);
    }
    if (current != place || m_header.m_nHorzOffset != m_nHorzOffset) {
        m_header.m_nHorzOffset = m_nHorzOffset;
        m_header.Invalidate(FALSE);
    }
    m_header.UpdateWindow();
    PlaceSubTree(items);
    // An open editor follows its cell as the columns and rows move.
    if (m_hEditItem != nullptr)
        PlaceEditor(m_hEditItem, m_nEditColumn);
}

void CCtrlTree::OnSize(UINT, int, int)
{
    if (m_bInLayout || !GetSafeHwnd())
        return;
    m_bInLayout = true;
    const int redraw = SetRedraw(0);
    // Merged rows follow the column widths; a change of them lays everything out once more.
    for (int pass = 0; pass < 2; ++pass) {
        UpdateScrollBars(true);
        UpdateHorizontalScrollBar();
        LayoutChildren();
        if (pass > 0 || !m_bMergePending || !UpdateAutoSpans())
            break;
    }
    SetRedraw(redraw);
    m_bInLayout = false;
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_NOERASE);
}

HTREEITEM CCtrlTree::GetFirstVisibleItem()
{
    if (m_hTopItem == nullptr && m_pTree->GetRoot()->GetRowsBelow() > 0)
        m_hTopItem = GetFirstDisplayedItem();
    return m_hTopItem;
}

void CCtrlTree::SetTopItemFilled(HTREEITEM item)
{
    CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || !IsItemDisplayed(node)) {
        m_hTopItem = nullptr;
    } else {
        // Counted by the counters: the rows from the item to the end, and the top that fills the view.
        const int rows = m_pTree->GetRoot()->GetRowsBelow();
        const int index = CountDisplayedBefore(node);
        const int view = GetRowsInHeight();
        m_hTopItem = rows - index >= view ? node : FindDisplayedAt(std::max(rows - view, 0));
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CCtrlTree::SetFirstVisibleItem(HTREEITEM item)
{
    SetTopItemFilled(item);
    SyncScrollPosFromTopItem();
}

void CCtrlTree::ScrollItemToMiddle(HTREEITEM item)
{
    CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || !IsItemDisplayed(node))
        return;
    const int up = CountRowsInView(false) / 2 + 1;
    SetFirstVisibleItem(FindDisplayedAt(std::max(CountDisplayedBefore(node) - up, 0)));
}

void CCtrlTree::EnsureVisible(HTREEITEM item, bool force)
{
    if (GetNode(item) == nullptr)
        return;
    if (force || !IsItemInView(item)) {
        ExpandParents(item, true);
        ScrollItemToMiddle(item);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CCtrlTree::EnsureVisibleOrKey(DWORD_PTR key, HTREEITEM item, bool force)
{
    if (item == nullptr) {
        if (CDataTreeOwner* const owner = m_pTree->GetOwner())
            item = owner->GetItemForKey(m_pTree, key);
        force = false;
    } else {
        force = true;
    }
    EnsureVisible(item, force);
}

void CCtrlTree::ExpandParents(HTREEITEM item, bool)
{
    const CDataTreeNode* const node = GetNode(item);
    for (CDataTreeNode* parent = node != nullptr ? node->GetParent() : nullptr;
         parent != nullptr && parent->GetParent() != nullptr; parent = parent->GetParent())
        if (!parent->IsExpanded())
            m_pTree->SetExpanded(parent, true);
}

void CCtrlTree::EnsureExpandedVisible(HTREEITEM item)
{
    CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || node->GetLastChild() == nullptr)
        return;
    HTREEITEM last = node->GetLastChild();
    while (IsItemExpanded(last) && GetLastChildItem(last) != nullptr)
        last = GetLastChildItem(last);
    if (IsItemInView(last))
        return;
    if (!IsItemDisplayed(last))
        last = GetPrevDisplayedItem(last, true);
    if (last == nullptr)
        return;
    const HTREEITEM top = GetFirstVisibleItem();
    const int view = GetRowsInHeight();
    HTREEITEM walk = last;
    bool passedItem = walk == item;
    int steps = 0;
    while (steps < view - 1 && walk != top) {
        const HTREEITEM previous = GetPrevDisplayedItem(walk, true);
        if (previous == nullptr)
            break;
        walk = previous;
        passedItem = passedItem || walk == item;
        ++steps;
    }
    if (walk == top && steps < view - 1)
        return;
    // The expanded item never scrolls out above the top.
    m_hTopItem = passedItem ? walk : item;
    SyncScrollPosFromTopItem();
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CCtrlTree::SyncTopItemFromScrollPos()
{
    m_hTopItem = FindDisplayedAt(m_scrollBars.GetScrollPos(SB_VERT));
}

void CCtrlTree::SyncScrollPosFromTopItem()
{
    const CDataTreeNode* const top = GetNode(m_hTopItem);
    m_scrollBars.SetScrollPos(SB_VERT, top != nullptr ? CountDisplayedBefore(top) : 0, TRUE);
}

void CCtrlTree::InvalidateRowsInView()
{
    if (GetSafeHwnd()) {
        const CRect items = GetItemsRect();
        InvalidateRect(&items, FALSE);
    }
}

bool CCtrlTree::IsItemPainted(HTREEITEM item) const
{
    if (!IsItemDisplayed(item))
        return false;
    // The rows the painting walks, so that a refresh of every item costs the rows in view each, not
    // the rows above them.
    int covered = 0;
    HTREEITEM row = GetPaintedTopItem(covered);
    for (int rows = CountRowsInView(false) + covered; row != nullptr && rows > 0; --rows) {
        if (row == item)
            return true;
        row = GetNextDisplayedItem(row, true);
    }
    return false;
}

void CCtrlTree::InvalidateItem(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || !GetSafeHwnd() || !IsItemPainted(item))
        return;
    const CRect row = GetRowRect(item, false, -1, false, std::max(node->GetItem().GetMergedRows(), 0));
    InvalidateRect(&row, FALSE);
}

void CCtrlTree::InvalidateCheckItem(HTREEITEM item)
{
    const CRect box = GetCheckBoxRect(item);
    if (!box.IsRectEmpty() && GetSafeHwnd())
        InvalidateRect(&box, FALSE);
}
