/*
 * Holds the rows and columns of a tree and keeps three parties in step with them: the controls
 * that show it, the objects its rows stand for, and the trees derived from it. Inserting a row
 * links it, tells the controls and then registers it with its object; deleting undoes this in the
 * opposite direction before the base class drops the node. Larger changes, such as clearing,
 * filling and sorting, end in UpdateControls, which passes on to the derived trees. Sorting
 * compares by object where it can and by cell text otherwise.
 */
#include "foundation/data/DataTree.h"

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/DataTreeObjModel.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"

#include <algorithm>
#include <utility>

namespace {

// Two ordering modes that CompareItems treats apart: 2 skips the comparison by property, and 1
// compares whole objects when the column is the name and the tree has no short name column.
constexpr int kStoredOrder = 2;
constexpr int kOrderedMode = 1;

const CDataTreeObjModel& Objects()
{
    return GetDataTreeObjModel();
}

// The object of an object row, else null.
CObj* ObjectOf(const CDataTree::Node* node)
{
    const CDataTreeItem& item = node->GetItem();
    return item.HasFlag(CDataTreeItem::kObjectItem) ? item.GetObject() : nullptr;
}

int Directed(int result, bool ascending)
{
    return ascending ? result : -result;
}

// Rows of objects that compare equal keep the order of their objects.
int CompareOrderNumbers(const CObj& a, const CObj& b, bool ascending)
{
    // Comparing instead of subtracting cannot overflow. Orders 3 and 7 give 0 - 1 = -1, or 1 when
    // descending.
    const int orderA = Objects().GetOrderNumber(a);
    const int orderB = Objects().GetOrderNumber(b);
    return Directed((orderA > orderB) - (orderA < orderB), ascending);
}

}  // namespace

CDataTree::CDataTree(CDataTreeOwner* owner, int id) : m_id(id), m_owner(owner) {}

CDataTree::~CDataTree()
{
    // The loop walks a copy, so a control that takes itself out of m_controls during the call does
    // not make the loop skip the next one.
    const CDataArrMap<CDataTreeControl*> controls(m_controls);
    for (int i = 0; i < controls.GetCount(); ++i)
        controls.GetAt(i)->OnTreeDeleted(this);
    ClearAll(true);
}

void CDataTree::DeleteNode(Node* node, bool notify)
{
    if (!IsOwnNode(node))
        return;
    // The controls hear of the change while the rows are still in place, then the children go
    // before their parent. The base class comes last, because every step before it still reads the
    // node or its item.
    TellRowsLeaving();
    DeleteChildren(node, notify);
    UnregisterObjectNode(node);
    RemoveObjectLinks(node);
    for (int i = 0; i < m_controls.GetCount(); ++i)
        m_controls.GetAt(i)->OnTreeItemRemoved(node, false);
    CDataTreeT::DeleteNode(node, notify);
}

void CDataTree::TellRowsLeaving()
{
    const CDataArrMap<CDataTreeControl*> controls(m_controls);
    for (int i = 0; i < controls.GetCount(); ++i)
        controls.GetAt(i)->OnTreeRowsLeaving(this);
}

void CDataTree::SetHidden(Node* node, bool hide)
{
    // Hiding a hidden row or showing a visible one ends here, so the owner hears of real changes
    // only.
    if (!IsOwnNode(node) || node->IsVisible() == !hide)
        return;
    CDataTreeT::SetHidden(node, hide);
    if (m_owner != nullptr)
        m_owner->OnItemHidden(this, node, hide);
    if (hide)
        for (int i = 0; i < m_controls.GetCount(); ++i)
            m_controls.GetAt(i)->OnTreeItemHidden(node);
}

void CDataTree::SetExpanded(Node* node, bool expand)
{
    if (!IsOwnNode(node))
        return;
    CDataTreeT::SetExpanded(node, expand);
    // The object remembers the state only when this tree is its collection model. Other trees that
    // show the same object expand and collapse their row without changing what is remembered.
    if (CObj* object = ObjectOf(node); object != nullptr && Objects().GetCollectionModel(*object) == this)
        Objects().SetTreeExpanded(*object, expand);
    for (int i = 0; i < m_controls.GetCount(); ++i)
        m_controls.GetAt(i)->UpdateHeaderExpandState();
}

void CDataTree::ClearAll(bool trackObjects)
{
    TellRowsLeaving();
    // The controls are taken off the list while the rows go, so notices sent row by row reach
    // nobody; they are put back for the one UpdateControls that follows.
    const CDataArrMap<CDataTreeControl*> controls(m_controls);
    m_controls.RemoveAll(true);
    // With trackObjects false, UnregisterObjectNode and RemoveObjectLinks leave the objects' row
    // lists alone during the deletion. The former setting returns afterwards.
    const bool tracking = std::exchange(m_trackObjects, trackObjects);
    m_objectFilter = nullptr;
    DeleteAll();
    m_trackObjects = tracking;
    m_controls.Copy(controls);
    // This must come before the derived trees are unlinked below, since UpdateControls reaches
    // them through m_derivedModels.
    UpdateControls(true, true);

    if (m_sourceModel != nullptr)
        m_sourceModel->m_derivedModels.Remove(this);
    m_sourceModel = nullptr;
    // The link is held at both ends, so both are cut; the destructor relies on this to leave no
    // derived tree pointing at a tree that is gone.
    for (int i = 0; i < m_derivedModels.GetCount(); ++i)
        m_derivedModels.GetAt(i)->m_sourceModel = nullptr;
    m_derivedModels.RemoveAll(true);
}

void CDataTree::SetSourceModel(CDataTree* source)
{
    if (m_sourceModel != nullptr)
        m_sourceModel->m_derivedModels.Remove(this);
    // A tree given as its own source gets none. Otherwise UpdateControls, which calls itself on
    // each derived tree, would never end.
    m_sourceModel = source != this ? source : nullptr;
    if (m_sourceModel != nullptr)
        m_sourceModel->m_derivedModels.Add(this);
}

int CDataTree::InsertColumn(int index, int property, const CDataStringID& title, int alignment, int width,
                            int widthShare, int editKind, const CDataColor& color, bool hidden, bool textFromOwner,
                            int alternateId, BYTE option, int subProperty, int columnId)
{
    CDataTreeColumn column;
    column.property = property;
    column.title = title;
    column.alignment = alignment;
    column.width = width;
    column.widthShare = widthShare;
    column.editKind = editKind;
    if (!(color == CDataColor()))
        column.color = color;
    column.hidden = hidden;
    column.textFromOwner = textFromOwner;
    column.option = option;
    column.alternateId = alternateId;
    // The column id is taken over only together with a subproperty; with -1 both fields keep the
    // defaults of CDataTreeColumn.
    if (subProperty != -1) {
        column.subProperty = subProperty;
        column.columnId = columnId;
    }
    // With three columns, an index of 10 becomes 3 and appends, and -1 becomes 0. The caller gets
    // the index that was used.
    index = std::clamp(index, 0, GetColumnCount());
    m_columns.insert(m_columns.begin() + index, column);
    CountChange();
    return index;
}

int CDataTree::AddColumn(int property, const CDataStringID& title, int alignment, int width, int widthShare,
                         int editKind, const CDataColor& color, bool hidden, bool textFromOwner, int alternateId,
                         BYTE option, int subProperty)
{
    return InsertColumn(GetColumnCount(), property, title, alignment, width, widthShare, editKind, color, hidden,
                        textFromOwner, alternateId, option, subProperty, -1);
}

template <class Match>
int CDataTree::FindColumnWhere(Match match) const
{
    const auto found = std::ranges::find_if(m_columns, match);
    return found != m_columns.end() ? static_cast<int>(found - m_columns.begin()) : -1;
}

int CDataTree::FindColumn(int property, int subProperty) const
{
    return FindColumnInRange(property, property, subProperty);
}

int CDataTree::FindColumnInRange(int lowestProperty, int highestProperty, int subProperty) const
{
    // Both ends of the range count, and a subProperty of -1 matches any. The first matching column
    // from the left wins.
    return FindColumnWhere([=](const CDataTreeColumn& column) {
        return column.property >= lowestProperty && column.property <= highestProperty &&
               (subProperty == -1 || column.subProperty == subProperty);
    });
}

int CDataTree::FindColumnById(int columnId) const
{
    return FindColumnWhere([columnId](const CDataTreeColumn& column) { return column.columnId == columnId; });
}

CDataTreeColumn* CDataTree::GetColumn(int index)
{
    return const_cast<CDataTreeColumn*>(std::as_const(*this).GetColumn(index));
}

const CDataTreeColumn* CDataTree::GetColumn(int index) const
{
    return index >= 0 && index < GetColumnCount() ? &m_columns[index] : nullptr;
}

CDataTree::Node* CDataTree::InsertItem(const CDataStringID& text, HTREEITEM parent, HTREEITEM insertAfter,
                                       CObj* object, bool select)
{
    auto node = std::make_unique<Node>(this);
    CDataTreeItem& item = node->GetItem();
    item.SetCellCount(GetColumnCount());
    // The new row's cells are empty already.
    if (!text.IsEmpty())
        item.SetText(text);
    item.SetObject(object);
    // Text and object are set before linking, so the controls are told of a row that already has
    // them. LinkNode takes over the node, and a null result means that no row was added and no
    // control is told.
    Node* linked = LinkNode(std::move(node), parent, insertAfter);
    if (linked != nullptr)
        for (int i = 0; i < m_controls.GetCount(); ++i)
            m_controls.GetAt(i)->OnTreeItemInserted(linked, select);
    return linked;
}

CDataTree::Node* CDataTree::InsertObjectItem(CObj* object, HTREEITEM parent, HTREEITEM insertAfter, bool select)
{
    if (object == nullptr)
        return nullptr;
    Node* node = InsertItem(CDataStringID(), parent, insertAfter, object, select);
    if (node == nullptr)
        return nullptr;
    // The flag is what ObjectOf looks at: without it SetExpanded could not reach the object and
    // UnregisterObjectNode would leave the row in the object's list. The controls were told of the
    // row inside InsertItem, before the flag was set.
    node->GetItem().SetFlag(CDataTreeItem::kObjectItem, true);
    node->GetItem().SetData(static_cast<DWORD>(Objects().GetKind(*object)));
    RegisterObjectNode(object, node);
    // The new row takes the expansion state that its object remembers.
    SetExpanded(node, Objects().IsTreeExpanded(*object));
    return node;
}

HTREEITEM CDataTree::GetObjectInsertAfter(const CObj* object, HTREEITEM parent)
{
    const Node* start = ResolveStart(parent);
    if (start == nullptr || object == nullptr)
        return nullptr;
    const int order = Objects().GetOrderNumber(*object);
    for (Node* child = start->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        const CObj* childObject = child->GetItem().GetObject();
        // The children are expected in ascending order numbers. With 10, 20 and 30 present, an
        // object of order 20 goes after the row of 10, ahead of its equal, and one of order 5 gets
        // TVI_FIRST. Rows without an object are passed over.
        if (childObject != nullptr && Objects().GetOrderNumber(*childObject) >= order)
            return child->GetPrevious() != nullptr ? child->GetPrevious() : TVI_FIRST;
    }
    // Null means that no child has an equal or higher number; an unusable parent or a null object
    // gives null as well, so the caller cannot tell these apart.
    return nullptr;
}

CDataTree::Node* CDataTree::ResolveStart(HTREEITEM parent)
{
    if (parent == nullptr || parent == TVI_ROOT)
        return GetRoot();
    // These two values are position markers of the Windows tree control, not nodes, so they must
    // be sorted out before the cast below.
    if (parent == TVI_FIRST || parent == TVI_LAST)
        return nullptr;
    Node* node = static_cast<Node*>(parent);
    return IsOwnOrRoot(node) ? node : nullptr;
}

template <class Match>
CDataTree::Node* CDataTree::FindItem(HTREEITEM parent, bool recursive, Match match)
{
    Node* start = ResolveStart(parent);
    if (start == nullptr)
        return nullptr;
    // The search begins at the first child, so the start row itself is not tested.
    for (Node* node = start->GetFirstChild(); node != nullptr; node = node->GetNextNode(start, recursive, false))
        if (match(node->GetItem()))
            return node;
    return nullptr;
}

CDataTree::Node* CDataTree::FindItemByData(DWORD data, HTREEITEM parent, bool recursive)
{
    return FindItem(parent, recursive, [data](const CDataTreeItem& item) { return item.GetData() == data; });
}

CDataTree::Node* CDataTree::FindItemByObject(const CObj* object, HTREEITEM parent, bool recursive)
{
    // The object item flag is not asked for, so a row that InsertItem made with this object is
    // found too, which GetObjectItem would miss.
    return FindItem(parent, recursive, [object](const CDataTreeItem& item) { return item.GetObject() == object; });
}

CDataTree::Node* CDataTree::FindItemByText(const CString& text, int firstColumn, HTREEITEM parent, bool recursive,
                                           bool exactCase, int lastColumn, int style, bool skipNotShown, int* visited)
{
    if (lastColumn == -1)
        lastColumn = firstColumn;
    if (visited != nullptr)
        *visited = 0;
    Node* start = ResolveStart(parent);
    if (start == nullptr)
        return nullptr;
    Node* node = start->GetFirstChild();
    // The loop's step can skip hidden rows only after the first one, so a first child that is not
    // shown is stepped over here.
    if (skipNotShown && node != nullptr && !node->IsShown(true))
        node = node->GetNextShownNode(start, recursive, false, true);
    for (; node != nullptr; node = node->GetNextShownNode(start, recursive, false, skipNotShown)) {
        const CDataTreeItem& item = node->GetItem();
        if (style == -1 || item.GetStyle() == static_cast<DWORD>(style))
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const CString cellText = item.GetCellText(column);
                if (exactCase ? cellText == text : cellText.CompareNoCase(text) == 0)
                    return node;
            }
        // Counts the rows passed without a match, including those of another style: a hit on the
        // third row leaves 2.
        if (visited != nullptr)
            ++*visited;
    }
    return nullptr;
}

void CDataTree::MergeRows(Node* node, int count)
{
    if (!IsOwnNode(node))
        return;
    node->GetItem().SetMergedRows(static_cast<signed char>(count));
    // A count of 2 stores 2 in the row itself and -1 and -2 in the next two siblings, so each
    // covered row tells how far above its head lies. The numbers are kept in a signed char, which
    // limits count to 127. With fewer siblings than count, the head still keeps the full count.
    int covered = 0;
    for (Node* sibling = node->GetNext(); sibling != nullptr && covered < count; sibling = sibling->GetNext())
        sibling->GetItem().SetMergedRows(static_cast<signed char>(-++covered));
}

void CDataTree::RegisterObjectNode(CObj* object, Node* node)
{
    // The kind is noted even when objects are not tracked. UnregisterObjectNode does not take it
    // back, as other rows may still have that kind.
    m_kinds.Add(Objects().GetKind(*object));
    if (m_trackObjects)
        Objects().GetTreeNodes(*object).Add(node);
}

void CDataTree::UnregisterObjectNode(Node* node)
{
    if (CObj* object = ObjectOf(node); object != nullptr && m_trackObjects)
        Objects().GetTreeNodes(*object).Remove(node);
}

void CDataTree::AddObjectLink(Node* node, CObj* object)
{
    if (!IsOwnNode(node) || object == nullptr)
        return;
    m_kinds.Add(Objects().GetKind(*object));
    if (!m_trackObjects)
        return;
    // The link is stored at both ends: the object lists the row, and the row lists the object.
    // RemoveObjectLinks needs the row's list to find the objects that must forget it.
    Objects().GetReferringNodes(*object).Add(node);
    node->GetItem().GetRelatedObjects(true)->Add(CDataObj(object));
}

void CDataTree::AddObjectLinks(Node* node, const CDataObjs& objects)
{
    for (int i = 0; i < objects.GetCount(); ++i)
        AddObjectLink(node, GetObjOf(objects.GetAt(i)));
}

void CDataTree::RemoveObjectLinks(Node* node)
{
    const CDataObjs* related = node->GetItem().GetRelatedObjects(false);
    if (!m_trackObjects || related == nullptr)
        return;
    for (int i = 0; i < related->GetCount(); ++i)
        Objects().GetReferringNodes(*GetObjOf(related->GetAt(i))).Remove(node);
    // The row's list goes last, since the loop above reads it.
    node->GetItem().DeleteRelatedObjects();
}

CDataTree::Node* CDataTree::GetObjectItem(CObj* object)
{
    if (object == nullptr)
        return nullptr;
    // The object's list holds its rows in all trees, so the tree has to be checked. Only rows
    // registered while tracking was on can be found.
    const CDataArrMap<CDataTreeNode*>& rows = Objects().GetTreeNodes(*object);
    for (int i = 0; i < rows.GetCount(); ++i)
        if (rows.GetAt(i)->GetTree() == this)
            return rows.GetAt(i);
    return nullptr;
}

CDataObjs CDataTree::GetTopLevelObjects() const
{
    CDataObjs objects;
    // An object with several top rows gives one element, because Add merges by object.
    for (const Node* node = GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
        if (CObj* object = ObjectOf(node))
            objects.Add(CDataObj(object));
    return objects;
}

CDataTree::Node* CDataTree::FindCorrespondingItem(Node* node)
{
    if (node == nullptr || node->GetTree() == this)
        return node;
    CObj* object = node->GetItem().GetObject();
    if (object == nullptr)
        return nullptr;
    const CDataArrMap<CDataTreeNode*>& rows = Objects().GetTreeNodes(*object);
    for (int i = 0; i < rows.GetCount(); ++i) {
        Node* row = rows.GetAt(i);
        if (row->GetTree() != this)
            continue;
        const Node* mine = row;
        const Node* theirs = node;
        // Both rows climb together for as long as their objects agree. The roots have no parent
        // and end the climb, so their own objects are not compared.
        while (mine->GetParent() != nullptr && theirs->GetParent() != nullptr &&
               mine->GetItem().GetObject() == theirs->GetItem().GetObject()) {
            mine = mine->GetParent();
            theirs = theirs->GetParent();
        }
        // Both must reach the root in the same step. For the paths A, B, C and B, C the rows C and
        // B agree, but then one side is at its root while the other stands on A, so the row is
        // rejected.
        if (mine->GetParent() == nullptr && theirs->GetParent() == nullptr)
            return row;
    }
    return nullptr;
}

void CDataTree::UpdateControls(bool resetPositions, bool refreshChoices)
{
    for (int i = 0; i < m_controls.GetCount(); ++i)
        m_controls.GetAt(i)->OnTreeChanged(resetPositions, refreshChoices);
    // Derived trees pass the position reset on, but are not asked to refresh their choices.
    for (int i = 0; i < m_derivedModels.GetCount(); ++i)
        m_derivedModels.GetAt(i)->UpdateControls(resetPositions, false);
}

void CDataTree::ResetControls()
{
    const CDataArrMap<CDataTreeControl*> controls(m_controls);
    for (int i = 0; i < controls.GetCount(); ++i)
        controls.GetAt(i)->ReattachDataTree(this);
}

void CDataTree::SetFillPending(bool pending)
{
    m_fillPending = pending;
    // Filling happens at once if a control is visible; otherwise the mark stays until a later call
    // finds one.
    FillIfShown(nullptr);
}

void CDataTree::FillIfShown(const CDataTreeControl* control)
{
    if (!m_fillPending)
        return;
    bool shown = false;
    // The control passed in counts as shown even when it does not report itself visible yet,
    // provided it is attached to this tree.
    for (int i = 0; i < m_controls.GetCount() && !shown; ++i)
        shown = m_controls.GetAt(i) == control || m_controls.GetAt(i)->IsControlVisible();
    if (!shown)
        return;
    // The mark is cleared before the owner fills the tree, so a call that comes back here during
    // the filling returns at once instead of filling again.
    m_fillPending = false;
    if (m_owner != nullptr)
        m_owner->FillTree(this);
    UpdateControls(false, false);
}

bool CDataTree::SortItems(int column, Node* node, CDataTreeCompare compare, bool recursive, bool ascending,
                          bool quiet, const RECT* questionRect)
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    if (node == nullptr)
        node = GetRoot();
    if (!IsOwnOrRoot(node) || node->HasChildrenPending() || node->GetFirstChild() == nullptr ||
        node->GetChildCount() == 0)
        return false;
    if (compare == nullptr)
        compare = &CDataTree::CompareItems;

    const bool top = node == GetRoot();
    // The owner is asked once, for a sort from the root, and may refuse it or turn the direction.
    // This comes before the recursion so that the lower levels get the changed direction.
    if (top && m_owner != nullptr && !m_owner->OnBeforeSort(this, column, compare, &ascending, quiet, questionRect))
        return false;
    // The results are ignored, because a row without children answers false and that must not stop
    // its siblings.
    if (recursive)
        for (Node* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            SortItems(column, child, compare, true, ascending, quiet, questionRect);

    CObj* object = ObjectOf(node);
    bool sortChildren = true;
    // A copy, so that an object can turn the order of its own children without changing the
    // direction reported to OnAfterSort.
    bool childrenAscending = ascending;
    if (object != nullptr)
        sortChildren = Objects().CanSortChildren(*object, *this, column, &childrenAscending);
    if (sortChildren)
        SortChildren(node, column, compare, childrenAscending);

    // Recursive calls skip this part, so the controls are updated once for the whole sort. A call
    // that starts at a lower row skips it too.
    if (top) {
        CountChange();
        UpdateControls(true, false);
        if (m_owner != nullptr)
            m_owner->OnAfterSort(this, column, compare, ascending, quiet, questionRect);
    }
    return true;
}

void CDataTree::SortChildren(Node* node, int column, CDataTreeCompare compare, bool ascending)
{
    std::vector<Node*> children;
    for (Node* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
        children.push_back(child);
    // The sort is stable, so rows that compare equal stay in their present order. It works on a
    // separate list, and the links between the rows change only afterwards.
    std::stable_sort(children.begin(), children.end(), [&](Node* a, Node* b) {
        return compare(*this, a, b, column, ascending) < 0;
    });
    RelinkChildren(node, children);
}

int CDataTree::CompareItems(CDataTree& model, Node* a, Node* b, int column, bool ascending)
{
    if (column == -1)
        return 0;
    CObj* objectA = ObjectOf(a);
    CObj* objectB = ObjectOf(b);
    // Objects are compared only in pairs; if either row has none, both rows are compared by their
    // text.
    if (objectA == nullptr || objectB == nullptr)
        objectA = objectB = nullptr;
    if (objectA != nullptr) {
        // Unsortable objects go last; among themselves they sort as the others do.
        const bool sortableA = Objects().IsSortable(*objectA);
        const bool sortableB = Objects().IsSortable(*objectB);
        // This result does not go through Directed, so unsortable objects stay last in a
        // descending sort as well.
        if (sortableA != sortableB)
            return sortableA ? -1 : 1;
    }

    const CDataTreeColumn* columnInfo = model.GetColumn(column);
    const int property = columnInfo != nullptr ? columnInfo->property : 0;
    const int subProperty = columnInfo != nullptr ? columnInfo->subProperty : kPropName;
    const bool columnFromOwner = columnInfo != nullptr && columnInfo->textFromOwner;
    const bool fromOwnerA = columnFromOwner || a->GetItem().IsCellTextCallback(column);
    const bool fromOwnerB = columnFromOwner || b->GetItem().IsCellTextCallback(column);

    // Objects decide when neither text comes from the owner, or when the first object says it can
    // compare this property itself. All other pairs go by the cell texts below.
    if (objectA != nullptr && (!(fromOwnerA || fromOwnerB) || Objects().ComparesProperty(*objectA, property))) {
        // A collection that keeps its stored order leaves its objects to the order numbers.
        int result = 0;
        const int mode = Objects().GetOrderingMode(*objectA);
        if (property == kPropName && mode == kOrderedMode && model.FindColumn(kPropShortName, -1) < 0)
            result = Objects().CompareTo(*objectA, *objectB);
        else if (mode != kStoredOrder)
            result = Objects().CompareOrder(*objectA, *objectB, property, ascending, subProperty);
        // In the stored order mode the result is still 0 here, so the order numbers alone decide.
        return result != 0 ? Directed(result, ascending) : CompareOrderNumbers(*objectA, *objectB, ascending);
    }

    auto takeOwnerText = [&model, column](Node* node) {
        if (model.m_owner == nullptr)
            return;
        const CString text = model.m_owner->GetCellText(nullptr, &model, node, column, false);
        // The owner's text is written into the cell, so sorting also updates what the row holds.
        // An empty answer leaves the former text to be compared.
        if (!text.IsEmpty())
            node->GetItem().SetCellText(column, text);
    };
    if (fromOwnerA)
        takeOwnerText(a);
    if (fromOwnerB)
        takeOwnerText(b);
    const int result = CompareNatural(a->GetItem().GetCellText(column), b->GetItem().GetCellText(column), false);
    // Equal texts of two objects fall back to the order numbers, which turn with the direction
    // too.
    if (result == 0 && objectA != nullptr)
        return CompareOrderNumbers(*objectA, *objectB, ascending);
    return Directed(result, ascending);
}

int CDataTree::CompareByOrder(CDataTree&, Node* a, Node* b, int, bool ascending)
{
    const CObj* objectA = ObjectOf(a);
    const CObj* objectB = ObjectOf(b);
    // The column plays no part. A pair in which either row has no object counts as equal.
    return objectA != nullptr && objectB != nullptr ? CompareOrderNumbers(*objectA, *objectB, ascending) : 0;
}
