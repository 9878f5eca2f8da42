// The tree's item, column and selection operations, addressed by item handles as a tree view's are.

#include "controls/tree/CtrlTree.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxTextSize.h"
#include "platform/ui/Notifications.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// The rows a node and its subtree take in the display: a hidden expanded node passes its children's
// rows up, a hidden collapsed one takes none.
int DisplayedRows(const CDataTreeNode* node)
{
    // For a node whose GetRowsBelow is 3, this gives 4 when it is visible and expanded, 3 when it
    // is hidden and expanded, 1 when it is visible and collapsed. The index functions below rely
    // on this one rule, so a change here shifts all of them together.
    return (node->IsVisible() ? 1 : 0) + (node->IsExpanded() ? node->GetRowsBelow() : 0);
}

// The rows before a node among its parent's: its earlier siblings' and the parent's own.
int DisplayedBeforeInParent(const CDataTreeNode* node)
{
    int count = 0;
    for (const CDataTreeNode* sibling = node->GetPrevious(); sibling != nullptr; sibling = sibling->GetPrevious())
        count += DisplayedRows(sibling);
    const CDataTreeNode* const parent = node->GetParent();
    // The model's root has no parent and takes no row, so the parent's own row counts only when
    // the parent is itself below the root and visible.
    return count + (parent->GetParent() != nullptr && parent->IsVisible() ? 1 : 0);
}

int Depth(const CDataTreeNode* node)
{
    // The root has depth 0 and a top-level item 1.
    int depth = 0;
    for (; node->GetParent() != nullptr; node = node->GetParent())
        ++depth;
    return depth;
}

// The rows of the siblings from one to the other, the later one left out; negative when `to` comes
// first. The two walks go together, so the cost is that of the nearer direction.
int DisplayedBetweenSiblings(const CDataTreeNode* from, const CDataTreeNode* to)
{
    int forward = 0;
    int backward = 0;
    const CDataTreeNode* ahead = from;
    const CDataTreeNode* behind = from;
    // The forward walk adds a node's rows as it leaves it, the backward one as it arrives, so both
    // count the earlier node of the pair and leave out the later. With siblings A, B, C taking 1,
    // 3 and 2 rows, A to C gives 1 + 3 = 4 and C to A gives -(3 + 1) = -4. Equal nodes give 0 at
    // the first test.
    while (ahead != nullptr || behind != nullptr) {
        if (ahead != nullptr) {
            if (ahead == to)
                return forward;
            forward += DisplayedRows(ahead);
            ahead = ahead->GetNext();
        }
        if (behind != nullptr) {
            if (behind == to)
                return -backward;
            behind = behind->GetPrevious();
            if (behind != nullptr)
                backward += DisplayedRows(behind);
        }
    }
    // Reached only when `to` is not among the siblings of `from`.
    return 0;
}

}  // namespace

CDataTree* CCtrlTree::GetItemTree(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    return node != nullptr ? static_cast<CDataTree*>(node->GetTree()) : nullptr;
}

int CCtrlTree::GetItemCount() const
{
    return m_pTree->GetRoot()->GetDescendantCount();
}

HTREEITEM CCtrlTree::GetRootItem() const
{
    return m_pTree->GetRoot()->GetFirstChild();
}

HTREEITEM CCtrlTree::GetLastRootItem() const
{
    return m_pTree->GetRoot()->GetLastChild();
}

HTREEITEM CCtrlTree::GetParentItem(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    // The model's root is not shown as an item, so a top-level item reports no parent, as in a
    // tree view. Loops that climb by GetParentItem end here.
    if (node == nullptr || node->GetParent() == nullptr || node->GetParent()->GetParent() == nullptr)
        return nullptr;
    return node->GetParent();
}

HTREEITEM CCtrlTree::GetTopLevelItem(HTREEITEM item)
{
    // The climb begins at the parent, so a top-level item yields null and not itself. An item at
    // depth 3 goes to depth 2, then to depth 1, where GetParentItem gives null and the loop stops.
    CDataTreeNode* node = static_cast<CDataTreeNode*>(GetParentItem(item));
    while (node != nullptr && GetParentItem(node) != nullptr)
        node = node->GetParent();
    return node;
}

HTREEITEM CCtrlTree::GetChildItem(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    return node != nullptr ? node->GetFirstChild() : nullptr;
}

HTREEITEM CCtrlTree::GetLastChildItem(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    return node != nullptr ? node->GetLastChild() : nullptr;
}

bool CCtrlTree::ItemHasChildren(HTREEITEM item)
{
    return GetChildItem(item) != nullptr;
}

bool CCtrlTree::HasExpandableChildren(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    // Having children is not enough: GetAvailableBelow must also be above zero. OnKeyDown uses
    // this to choose between collapsing a node and moving to its parent.
    return node != nullptr && node->GetFirstChild() != nullptr && node->GetAvailableBelow() > 0;
}

HTREEITEM CCtrlTree::GetNextSiblingItem(HTREEITEM item, bool skipHidden)
{
    const CDataTreeNode* const node = GetNode(item);
    CDataTreeNode* next = node != nullptr ? node->GetNext() : nullptr;
    // Only the sibling's own visible flag is tested; whether its ancestors are expanded is a
    // matter for IsItemDisplayed.
    while (skipHidden && next != nullptr && !next->IsVisible())
        next = next->GetNext();
    return next;
}

HTREEITEM CCtrlTree::GetPrevSiblingItem(HTREEITEM item, bool skipHidden)
{
    const CDataTreeNode* const node = GetNode(item);
    CDataTreeNode* previous = node != nullptr ? node->GetPrevious() : nullptr;
    while (skipHidden && previous != nullptr && !previous->IsVisible())
        previous = previous->GetPrevious();
    return previous;
}

bool CCtrlTree::IsItemExpanded(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    return node != nullptr && node->IsExpanded();
}

bool CCtrlTree::IsItemDisplayed(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || !node->IsVisible())
        return false;
    // Every ancestor must be expanded, the model's root included, but an ancestor's own visible
    // flag is not looked at. That agrees with DisplayedRows, where a hidden expanded node still
    // lets its children's rows through.
    for (const CDataTreeNode* parent = node->GetParent(); parent != nullptr; parent = parent->GetParent())
        if (!parent->IsExpanded())
            return false;
    return true;
}

HTREEITEM CCtrlTree::GetNextDisplayedItem(HTREEITEM item, bool enterChildren)
{
    const CDataTreeNode* const node = GetNode(item);
    CDataTreeNode* next = node != nullptr ? node->GetNextNode(nullptr, enterChildren, true) : nullptr;
    // enterChildren governs the first step only. After that the walk always goes into children,
    // because a hidden node that is expanded may hold the next displayed row.
    while (next != nullptr && !IsItemDisplayed(next))
        next = next->GetNextNode(nullptr, true, true);
    return next;
}

HTREEITEM CCtrlTree::GetPrevDisplayedItem(HTREEITEM item, bool enterChildren)
{
    const CDataTreeNode* const node = GetNode(item);
    CDataTreeNode* previous = node != nullptr ? node->GetPrevNode(nullptr, enterChildren, true) : nullptr;
    while (previous != nullptr && !IsItemDisplayed(previous))
        previous = previous->GetPrevNode(nullptr, true, true);
    return previous;
}

HTREEITEM CCtrlTree::GetFirstDisplayedItem() const
{
    const HTREEITEM first = GetRootItem();
    // An empty tree gives null. A hidden first item is passed over with its children entered,
    // since they can be displayed even though it is not.
    return first == nullptr || IsItemDisplayed(first) ? first : GetNextDisplayedItem(first, true);
}

int CCtrlTree::CountDisplayedBefore(const CDataTreeNode* node)
{
    int count = 0;
    // Each level adds what precedes the node within its parent. Take A expanded over A1 and A2,
    // then B: for A2 the first turn adds 1 for A1 and 1 for A's own row, the second adds 0 for A,
    // so A2 is at 2.
    for (; node->GetParent() != nullptr; node = node->GetParent())
        count += DisplayedBeforeInParent(node);
    return count;
}

int CCtrlTree::CountDisplayedBetween(const CDataTreeNode* from, const CDataTreeNode* to)
{
    // Above the nearest common ancestor both counts are the same; below it only the siblings between
    // the two branches and the nodes' own places in their parents count.
    int count = 0;
    // The result equals CountDisplayedBefore(to) minus CountDisplayedBefore(from), without the
    // climb to the root where the nodes are close. Both nodes must be non-null and of one tree.
    // With A expanded over A1 and A2, then B, going from A1 to B takes off 1 for A's own row, then
    // adds A's 3 rows: 2, the distance from index 1 to index 3.
    int fromDepth = Depth(from);
    int toDepth = Depth(to);
    for (; fromDepth > toDepth; --fromDepth, from = from->GetParent())
        count -= DisplayedBeforeInParent(from);
    for (; toDepth > fromDepth; --toDepth, to = to->GetParent())
        count += DisplayedBeforeInParent(to);
    // Both nodes are at the same depth by now, so they climb in step until they share a parent. If
    // one was an ancestor of the other, they are already the same node and the sibling count adds
    // 0.
    for (; from->GetParent() != to->GetParent(); from = from->GetParent(), to = to->GetParent())
        count += DisplayedBeforeInParent(to) - DisplayedBeforeInParent(from);
    return count + DisplayedBetweenSiblings(from, to);
}

CDataTreeNode* CCtrlTree::FindDisplayedAt(int position) const
{
    if (position < 0)
        return nullptr;
    // Whole subtrees are passed by their counters: the walk costs the depth times the siblings.
    CDataTreeNode* node = m_pTree->GetRoot()->GetFirstChild();
    while (node != nullptr) {
        // The inverse of CountDisplayedBefore. With A expanded over A1 and A2, position 2 is
        // inside A's 3 rows; A's own row takes one off, A1 takes the other, and A2 is returned at
        // 0.
        const int rows = DisplayedRows(node);
        if (position >= rows) {
            position -= rows;
            node = node->GetNext();
            continue;
        }
        // The position is now known to lie inside this subtree. A visible node uses up the first
        // of its rows; a hidden one uses none, so the position goes down to the children
        // unchanged.
        if (node->IsVisible()) {
            if (position == 0)
                return node;
            --position;
        }
        node = node->GetFirstChild();
    }
    return nullptr;
}

int CCtrlTree::GetDisplayIndex(HTREEITEM item, DWORD* data) const
{
    CDataTreeNode* const node = GetNode(item);
    // A node of another tree, or one under a collapsed ancestor, has no index here: the result is
    // -1 and the data is set to 0.
    const bool found = node != nullptr && node->GetTree() == m_pTree && IsItemDisplayed(node);
    if (data != nullptr)
        *data = found ? node->GetItem().GetData() : 0;
    return found ? CountDisplayedBefore(node) : -1;
}

HTREEITEM CCtrlTree::GetItemAtDisplayIndex(int index, const DWORD* expectedData) const
{
    CDataTreeNode* const node = FindDisplayedAt(index);
    // The index and data from GetDisplayIndex can be handed back here. If another item has come to
    // stand at that index, its data differs and null is returned in place of the wrong row.
    if (node == nullptr || (expectedData != nullptr && node->GetItem().GetData() != *expectedData))
        return nullptr;
    return node;
}

int CCtrlTree::GetItemShownRows(HTREEITEM item)
{
    const CDataTreeNode* const node = GetNode(item);
    // The counter is returned whether or not the node is expanded, whereas DisplayedRows counts it
    // only while it is.
    return node != nullptr ? node->GetRowsBelow() : 0;
}

void CCtrlTree::SetItemImage(HTREEITEM item, const CGrfxImage& image)
{
    CDataTreeItem* const record = GetItemPtr(item);
    if (record == nullptr)
        return;
    // Only the stored record changes; no row is invalidated here, so redrawing is left to the
    // caller.
    CDataTreeImage& stored = record->GetImage();
    stored.imageList = image.GetImageList();
    stored.index = image.GetIndex();
    stored.sizeClass = image.GetSizeClass();
    stored.colorSwatch = image.GetDrawFlag();
    stored.tinted = image.IsTinted();
}

void CCtrlTree::SetImageList(CGrfxImageList* list, int sizeIndex, bool cachedImages)
{
    m_pImageList = list;
    m_bCachedImages = cachedImages;
    // A size of zero stands for the list's maxClass. Without a list, zero goes on to SetImageSize
    // as it is.
    if (sizeIndex == 0 && list != nullptr)
        sizeIndex = list->maxClass;
    SetImageSize(sizeIndex);
}

int CCtrlTree::GetColumnCount() const
{
    return m_pTree->GetColumnCount();
}

int CCtrlTree::GetColumnType(int column) const
{
    const CDataTreeColumn* const record = m_pTree->GetColumn(column);
    return record != nullptr ? record->property : 0;
}

int CCtrlTree::FindColumnByType(int type) const
{
    return m_pTree->FindColumn(type, -1);
}

int CCtrlTree::InsertColumn(int position, const CString& title, int alignment, int width, int widthShare,
    COLORREF color)
{
    // A color of -1 asks for the control's own background.
    const CDataColor background = color == static_cast<COLORREF>(-1) ? m_background : CDataColor(color);
    // The model adds its columns last only, so the new column goes there.
    static_cast<void>(position);
    const int index = m_pTree->AddColumn(0, CDataStringID(title), alignment, width, widthShare, 0, background);
    // The table's order is the meaning of `alignment`: 0 left, 1 right, 2 center. The clamp below
    // keeps the lookup inside it, so 5 becomes center and -1 left. GetColumnAlignment returns the
    // same codes.
    static constexpr int kFormats[] = {HDF_LEFT, HDF_RIGHT, HDF_CENTER};
    HDITEMW item;
    // A width of -1 leaves HDI_WIDTH out of the mask, so the header does not read the -1 put in
    // cxy.
    item.mask = HDI_TEXT | HDI_FORMAT | HDI_LPARAM | (width != -1 ? HDI_WIDTH : 0);
    item.cxy = width;
    item.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(title));
    item.fmt = HDF_STRING | kFormats[std::clamp(alignment, 0, 2)];
    item.lParam = reinterpret_cast<LPARAM>(m_pTree);
    // The header item is inserted at the index the model returned, because the other methods use
    // one column number for both.
    const int inserted = m_header.InsertItem(index, item);
    UpdateColumnsWidth();
    AutoSizeColumns(nullptr);
    if (GetSafeHwnd())
        UpdateWindow();
    return inserted;
}

void CCtrlTree::HideColumn(int column, bool hide)
{
    m_header.SetColumnHidden(column, hide);
    if (hide)
        AutoSizeColumns(nullptr);
}

int CCtrlTree::HideColumnByType(int type, bool hide)
{
    const int column = FindColumnByType(type);
    if (column >= 0)
        HideColumn(column, hide);
    // A negative index tells the caller that no column has this type and nothing was hidden.
    return column;
}

bool CCtrlTree::IsColumnHidden(int column) const
{
    return m_header.IsColumnHidden(column);
}

int CCtrlTree::GetColumnWidth(int column) const
{
    return IsColumnHidden(column) ? 0 : m_header.GetItemWidth(column);
}

int CCtrlTree::GetColumnsSpanWidth(int first, int last) const
{
    int width = 0;
    // `last` is included, hidden columns add 0, and a range with `first` above `last` gives 0.
    for (int column = first; column <= last; ++column)
        width += GetColumnWidth(column);
    return width;
}

int CCtrlTree::GetColumnAlignment(int column) const
{
    HDITEMW item;
    item.mask = HDI_FORMAT;
    if (!m_header.GetItem(column, item))
        return 0;
    const int alignment = (item.fmt & HDF_RIGHT) != 0 ? 1 : (item.fmt & HDF_CENTER) != 0 ? 2 : 0;
    // Under a right-to-left layout left and right change places: 1 - 0 = 1 and 1 - 1 = 0. Center,
    // 2, has to be kept out of the subtraction.
    return g_bRightToLeft && alignment != 2 ? 1 - alignment : alignment;
}

int CCtrlTree::GetCellAlignment(HTREEITEM item, int column) const
{
    return IsCellLeftAligned(item, column) ? 0 : GetColumnAlignment(column);
}

bool CCtrlTree::IsCellLeftAligned(HTREEITEM item, int column)
{
    const CDataTreeItem* const record = GetItemPtr(item);
    return record != nullptr && record->IsCellLeftAligned(column);
}

void CCtrlTree::SetColumnColor(int column, COLORREF color)
{
    if (CDataTreeColumn* const record = m_pTree->GetColumn(column))
        record->color = CDataColor(color);
}

void CCtrlTree::SetColumnBold(int column, bool bold)
{
    if (CDataTreeColumn* const record = m_pTree->GetColumn(column))
        record->bold = bold;
}

HTREEITEM CCtrlTree::GetSelectedItem(bool last) const
{
    // In full-row mode the hot item is the answer and m_selection is not consulted.
    if (m_bFullRowMode)
        return m_hHotItem;
    const int count = m_selection.GetCount();
    for (int i = 0; i < count; ++i) {
        // The entries are tried in the list's own order, or from its end when `last` is set: with
        // 3 entries that is 2, 1, 0. Hidden items and handles without a node are passed over, so
        // null is possible even with a filled list.
        const HTREEITEM item = m_selection.GetAt(last ? count - 1 - i : i);
        if (const CDataTreeNode* const node = GetNode(item); node != nullptr && node->IsVisible())
            return item;
    }
    return nullptr;
}

bool CCtrlTree::IsItemSelected(HTREEITEM item) const
{
    // While m_nSelectable is 0 no item counts as selected, whatever the list holds.
    return m_nSelectable != 0 && m_selection.Find(item) >= 0;
}

void CCtrlTree::SetSelectedItems(const CDataArrMap<HTREEITEM>& items, bool notify)
{
    m_selection.Copy(items);
    if (notify)
        NotifySelChanged();
}

bool CCtrlTree::OrderRange(HTREEITEM from, HTREEITEM to, CDataTreeNode*& first, CDataTreeNode*& last)
{
    first = GetNode(from);
    last = GetNode(to);
    if (first == nullptr)
        return false;
    // The order is found by walking on from `first`: if the walk runs out before meeting `last`,
    // then `last` must come earlier and the two are swapped. This holds only for nodes of one
    // tree, and costs up to the whole tree. A null `to` leaves `last` null, which SelectItemRange
    // takes as an open end.
    if (last != nullptr) {
        const CDataTreeNode* node = first;
        while (node != nullptr && node != last)
            node = node->GetNextNode(nullptr, true, false);
        if (node == nullptr)
            std::swap(first, last);
    }
    return true;
}

bool CCtrlTree::SelectItemRange(HTREEITEM from, HTREEITEM to, bool onlyDisplayed, int mode, bool notify)
{
    CDataTreeNode* first = nullptr;
    CDataTreeNode* last = nullptr;
    if (!OrderRange(from, to, first, last))
        return false;
    for (CDataTreeNode* node = first; node != nullptr; node = node->GetNextNode(nullptr, true, false)) {
        if (node->IsVisible() && (!onlyDisplayed || IsItemDisplayed(node)))
            SelectItem(node, mode, false, false, false, false);
        // This test stands apart from the visibility test, so a hidden last node still ends the
        // range. With a null `last` the walk goes on to the end of the tree.
        if (node == last)
            break;
    }
    // Redrawing and notifying are done once for the whole range, not once for each row.
    InvalidateRowsInView();
    if (notify)
        NotifySelChanged();
    return true;
}

void CCtrlTree::SelectAll()
{
    // The null end means everything after the first item, and rows under collapsed parents are
    // taken too. In an empty tree OrderRange fails, so no notification is sent.
    SelectItemRange(GetRootItem(), nullptr, false, kSelectAdd, true);
}

bool CCtrlTree::CanCheckItem(HTREEITEM item) const
{
    const CDataTreeNode* const node = GetNode(item);
    return node != nullptr && node->IsVisible() && !node->GetItem().IsCellDisabled(0);
}

int CCtrlTree::GetCellSpan(const CDataTreeNode* node, int column) const
{
    const int span = node->GetItem().GetCellSpan(column);
    // A span counts the extra columns a cell covers, so 0 is the cell's own column alone. The
    // value 255 hands the question to the header's span for that column.
    return span == 255 ? m_header.GetColumnSpan(column) : span;
}

void CCtrlTree::SumColumnSpanInfo(int first, int count, int& width, int& share) const
{
    width = 0;
    share = 0;
    bool fixed = false;
    // The bound is inclusive because `count` is the number of columns beyond the first. A negative
    // width means the column has no fixed one: widths 40 and -1 with shares 0 and 50 give 40 and
    // 50, while -1 and -1 give a width of -1.
    for (int i = first; i <= first + count; ++i) {
        int columnWidth = 0;
        int columnShare = 0;
        GetColumnSpanInfo(i, columnWidth, columnShare);
        fixed = fixed || columnWidth >= 0;
        width += std::max(columnWidth, 0);
        share += std::max(columnShare, 0);
    }
    if (!fixed)
        width = -1;
}

int CCtrlTree::GetItemWidth(HTREEITEM item) const
{
    const CDataTreeNode* const node = GetNode(item);
    if (node == nullptr)
        return 0;
    constexpr int kMostShareWidth = 650;
    const CDataTreeItem& record = node->GetItem();
    const int head = GetHeadWidth(node, true);
    int largestShare = 0;
    int fixedSum = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int span = GetCellSpan(node, column);
        int width = 0;
        int share = 0;
        SumColumnSpanInfo(column, span, width, share);
        int kind = 0;
        const bool editable = GetItemEditKind(item, column, kind, false);
        const bool fileCell = editable && (kind == kEditFile || kind == kEditFolder);
        const int headHere = column == 0 ? head : 0;
        // Testing the share first also protects the division below. Cells barred by the other
        // conditions fall to the fixed branch, and count there only if their columns have a fixed
        // width.
        if (share > 0 && !fileCell && !record.IsAutoSpan()
            && record.GetMergedRows() == 0) {
            const bool bold = IsItemBold(item, column);
            const int text = MeasureTextInFont(m_nFontSize, m_strFaceName, record.GetCellText(column), -1, bold).cx;
            // The share is a percentage, so this is the row width at which the cell's part holds
            // its text. A text of 94 with the 6 added and a share of 50 needs 100 * 100 / 50 =
            // 200; in the first column a head of 20 raises that to 240. Later columns are capped
            // so that one long text can't stretch the row.
            int needed = (text + 6 + headHere) * 100 / share;
            if (column > 0)
                needed = std::min(needed, kMostShareWidth);
            largestShare = std::max(largestShare, needed);
        } else if (width > 0) {
            fixedSum += width + headHere;
        }
        // Skips the columns this cell covers; the loop's own increment then passes the cell
        // itself. A span of 2 at column 1 leads to column 4.
        column += span;
    }
    // Shares divide one common width, so the largest need covers them all, while fixed widths add
    // up: needs of 200 and 240 with a fixed 40 give 280.
    return largestShare + fixedSum;
}

int CCtrlTree::GetMaxItemWidth() const
{
    int widest = 0;
    for (const CDataTreeNode* node = m_pTree->GetRoot()->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(nullptr, true, false))
        widest = std::max(widest, GetItemWidth(const_cast<CDataTreeNode*>(node)));
    return widest;
}

HTREEITEM CCtrlTree::GetFirstVisibleSelectedItem()
{
    for (HTREEITEM item = GetFirstVisibleItem(); item != nullptr; item = GetNextSiblingItem(item, true)) {
        if (!IsItemInView(item))
            return nullptr;
        if (IsItemSelected(item))
            return item;
    }
    return nullptr;
}

CRect CCtrlTree::GetSelectionScreenRect()
{
    if (const HTREEITEM item = GetFirstVisibleSelectedItem())
        return GetItemScreenRect(item, true, -1, false);
    // With no selected row found, the rectangle of the whole control stands in, so a caller still
    // gets a place on the screen.
    CRect window;
    if (GetSafeHwnd())
        GetWindowRect(&window);
    return window;
}

HTREEITEM CCtrlTree::GetSingleExpandedParentInView()
{
    HTREEITEM parent = nullptr;
    HTREEITEM row = GetFirstVisibleItem();
    for (int i = 0, rows = CountRowsInView(false); i < rows && row != nullptr; ++i) {
        // An expanded row speaks for itself, any other for its parent, and all the rows in view
        // must agree. A expanded with A1 and A2 gives A three times, so A is returned; a collapsed
        // top-level B below them gives null and ends the search. The first row has nothing to be
        // compared with.
        const HTREEITEM own = IsItemExpanded(row) ? row : GetParentItem(row);
        if (i > 0 && own != parent)
            return nullptr;
        parent = own;
        row = GetNextDisplayedItem(row, true);
    }
    return parent;
}

void CCtrlTree::UpdateParentCheck(HTREEITEM item)
{
    CDataTreeNode* const node = GetNode(item);
    if (node == nullptr || (node->GetItem().GetStyle() & kParentCheck) == 0)
        return;
    bool anyChild = false;
    bool allChecked = true;
    for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        // Hidden children have no say: with three children of which two are visible and checked,
        // the parent becomes checked. A parent with no visible child counts as unchecked.
        if (!child->IsVisible())
            continue;
        anyChild = true;
        allChecked = allChecked && IsItemChecked(child);
    }
    const bool checked = anyChild && allChecked;
    // Without a change the list and the row are left alone. This also makes the repeated calls
    // from UpdateParentChecks, one for each checked child of the same parent, harmless.
    if (checked == IsItemChecked(node))
        return;
    const CCtrlTreeChoice entry = EntryOf(node, 1);
    if (checked)
        m_choices.Add(entry);
    else
        m_choices.Remove(entry);
    InvalidateCheckItem(node);
}

void CCtrlTree::UpdateParentChecks()
{
    RefreshChoiceItems();
    // A copy: the parents' entries join the list as it is walked.
    const CCtrlTreeChoices checked = m_choices;
    for (int i = 0; i < checked.GetCount(); ++i)
        if (CDataTreeNode* const item = checked.GetAt(i).item)
            UpdateParentCheck(GetParentItem(item));
}
