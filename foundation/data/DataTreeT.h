#pragma once
// The program's tree: every node embeds one item with its links, three display flags and six counters
// kept right on every change, so that a view knows at once how many rows a tree or sub-tree shows.
// A node pointer is the handle of its item everywhere. The tree owns its nodes; the embedded root is
// hidden and expanded, and its counters describe the whole tree.
//
// A hidden expanded node passes its children's rows up in its place (an invisible grouping level); a
// hidden collapsed node cuts its sub-tree off from every counter above it; a visible collapsed node is
// one row, and its sub-tree still counts as available.

#include "platform/ui/Notifications.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <span>

template <class T>
class CDataTreeT;

template <class T>
class CDataTreeTNode : public TREEITEM {
public:
    explicit CDataTreeTNode(CDataTreeT<T>* tree) : m_tree(tree) {}
    CDataTreeTNode(const CDataTreeTNode&) = delete;
    CDataTreeTNode& operator=(const CDataTreeTNode&) = delete;

    T& GetItem() { return m_item; }
    const T& GetItem() const { return m_item; }
    CDataTreeT<T>* GetTree() const { return m_tree; }
    CDataTreeTNode* GetNext() const { return m_next; }
    CDataTreeTNode* GetPrevious() const { return m_previous; }
    CDataTreeTNode* GetParent() const { return m_parent; }
    CDataTreeTNode* GetFirstChild() const { return m_firstChild; }
    CDataTreeTNode* GetLastChild() const { return m_lastChild; }

    bool IsVisible() const { return m_visible != 0; }
    bool IsExpanded() const { return m_expanded != 0; }
    bool HasChildrenPending() const { return m_childrenPending != 0; }

    // Children, plus one while they are pending.
    int GetChildCount() const { return m_childCount; }
    int GetGrandchildCount() const { return m_grandchildCount; }
    // The node itself not counted.
    int GetDescendantCount() const { return m_descendantCount; }
    int GetRowsBelow() const { return m_rowsBelow; }
    int GetVisibleChildren() const { return m_visibleChildren; }
    int GetAvailableBelow() const { return m_availableBelow; }

    // Shown means not filtered away by hiding: no ancestor is both hidden and collapsed. A collapsed
    // visible ancestor does not matter.
    bool IsShown(bool requireVisible) const
    {
        if (requireVisible && !m_visible)
            return false;
        for (const CDataTreeTNode* p = m_parent; p != nullptr; p = p->m_parent)
            if (!p->m_visible && !p->m_expanded)
                return false;
        return true;
    }

    // The next node in pre-order below stop (null: the whole tree), never climbing to or past stop.
    CDataTreeTNode* GetNextNode(const CDataTreeTNode* stop, bool descend, bool onlyExpanded) const
    {
        if (descend && m_firstChild != nullptr && (!onlyExpanded || m_expanded))
            return m_firstChild;
        for (const CDataTreeTNode* node = this; node != nullptr && node != stop; node = node->m_parent)
            if (node->m_next != nullptr)
                return node->m_next;
        return nullptr;
    }

    CDataTreeTNode* GetNextShownNode(const CDataTreeTNode* stop, bool descend, bool onlyExpanded,
                                     bool skipNotShown) const
    {
        CDataTreeTNode* node = GetNextNode(stop, descend, onlyExpanded);
        while (skipNotShown && node != nullptr && !node->IsShown(true))
            node = node->GetNextNode(stop, descend, onlyExpanded);
        return node;
    }

    // The previous node in pre-order; the root and stop are never returned.
    CDataTreeTNode* GetPrevNode(const CDataTreeTNode* stop, bool descend, bool onlyExpanded) const
    {
        if (this == stop)
            return nullptr;
        if (m_previous != nullptr) {
            CDataTreeTNode* node = m_previous;
            if (descend)
                while (node->m_lastChild != nullptr && (!onlyExpanded || node->m_expanded))
                    node = node->m_lastChild;
            return node;
        }
        if (m_parent == nullptr || m_parent->m_parent == nullptr || m_parent == stop)
            return nullptr;
        return m_parent;
    }

    // 0 for a top-level node.
    int GetLevel() const
    {
        int level = 0;
        for (const CDataTreeTNode* p = m_parent; p != nullptr && p->m_parent != nullptr; p = p->m_parent)
            ++level;
        return level;
    }

private:
    friend class CDataTreeT<T>;

    T m_item{};
    CDataTreeT<T>* m_tree = nullptr;
    CDataTreeTNode* m_next = nullptr;
    CDataTreeTNode* m_previous = nullptr;
    CDataTreeTNode* m_parent = nullptr;  // null only for the root
    CDataTreeTNode* m_firstChild = nullptr;
    CDataTreeTNode* m_lastChild = nullptr;
    BYTE m_visible = 1;
    BYTE m_expanded = 0;
    BYTE m_childrenPending = 0;  // the owner has not filled the children yet
    int m_childCount = 0;
    int m_grandchildCount = 0;
    int m_descendantCount = 0;
    int m_rowsBelow = 0;        // 1 per visible child, plus an expanded child's own rows below
    int m_visibleChildren = 0;
    int m_availableBelow = 0;   // 1 per visible child, plus a visible or expanded child's own
};

template <class T>
class CDataTreeT {
public:
    using Node = CDataTreeTNode<T>;

    CDataTreeT()
    {
        m_root.m_visible = 0;
        m_root.m_expanded = 1;
    }
    virtual ~CDataTreeT() { DeleteAll(); }
    CDataTreeT(const CDataTreeT&) = delete;
    CDataTreeT& operator=(const CDataTreeT&) = delete;

    // Null: nothing, and so for a node of another tree or the root.
    virtual void DeleteNode(Node* node, bool notify)
    {
        if (!IsOwnNode(node))
            return;
        DeleteChildren(node, notify);
        UnlinkNode(node);
        delete node;
    }

    virtual void SetHidden(Node* node, bool hide)
    {
        if (!IsOwnNode(node) || node->IsVisible() == !hide)
            return;
        if (!hide && node->HasChildrenPending())
            SetExpanded(node, false);
        UpdateCounters(node, false);
        node->m_visible = hide ? 0 : 1;
        UpdateCounters(node, true);
        ++m_changeCounter;
    }

    // Leaves the change counter alone: expanding changes what is seen, not the tree.
    virtual void SetExpanded(Node* node, bool expand)
    {
        if (!IsOwnNode(node) || node->IsExpanded() == expand)
            return;
        UpdateCounters(node, false);
        node->m_expanded = expand ? 1 : 0;
        UpdateCounters(node, true);
    }

    // Every visible node, collapsed ones' children too.
    virtual void ExpandAll(bool expand)
    {
        for (Node* node = m_root.m_firstChild; node != nullptr; node = node->GetNextNode(nullptr, true, false))
            if (node->IsVisible() && node->IsExpanded() != expand)
                SetExpanded(node, expand);
    }

    virtual void DeleteAll()
    {
        while (m_root.m_firstChild != nullptr)
            DeleteNode(m_root.m_firstChild, true);
        ++m_changeCounter;
    }

    Node* GetRoot() { return &m_root; }
    const Node* GetRoot() const { return &m_root; }
    int GetChangeCounter() const { return m_changeCounter; }

    // The tree takes a detached node of its own (made with this tree) under the parent (null or
    // TVI_ROOT: the root) after insertAfter (TVI_FIRST, TVI_LAST or a sibling). A node made for another
    // tree, or a parent of another tree, links nothing: null.
    Node* LinkNode(std::unique_ptr<Node> node, HTREEITEM parent, HTREEITEM insertAfter)
    {
        Node* parentNode = ResolveParent(parent);
        if (node == nullptr || node->m_tree != this || parentNode == nullptr)
            return nullptr;
        Node* linked = node.release();
        Link(linked, parentNode, insertAfter);
        return linked;
    }

    void DeleteChildren(Node* node, bool notify)
    {
        for (Node* child = node->m_firstChild; child != nullptr;) {
            Node* next = child->m_next;
            DeleteNode(child, notify);
            child = next;
        }
    }

    // The node keeps its sub-tree, flags and item. A parent inside the node's own sub-tree, or of
    // another tree, moves nothing: false.
    bool MoveNode(Node* node, HTREEITEM parent, HTREEITEM insertAfter)
    {
        Node* parentNode = ResolveParent(parent);
        if (!IsOwnNode(node) || parentNode == nullptr || IsInSubtree(parentNode, node))
            return false;
        UnlinkNode(node);
        Link(node, parentNode, insertAfter);
        return true;
    }

    // Passes the nearest visible sibling; returns it, or null when there is none (nothing moves).
    Node* MoveNodeUp(Node* node)
    {
        Node* passed = NearestVisibleSibling(node, &Node::m_previous);
        if (passed != nullptr)
            MoveNode(node, node->m_parent, passed->m_previous != nullptr ? passed->m_previous : TVI_FIRST);
        return passed;
    }

    Node* MoveNodeDown(Node* node)
    {
        Node* passed = NearestVisibleSibling(node, &Node::m_next);
        if (passed != nullptr)
            MoveNode(node, node->m_parent, passed);
        return passed;
    }

protected:
    void CountChange() { ++m_changeCounter; }

    // A linked node of this tree, not the root.
    bool IsOwnNode(const Node* node) const
    {
        return node != nullptr && node->m_tree == this && node->m_parent != nullptr;
    }

    // The pending children count as one child of the node, and as one visible and available child of
    // its parent; no further ancestor changes.
    void SetChildrenPending(Node* node, bool pending)
    {
        if (!IsOwnNode(node) || node->HasChildrenPending() == pending)
            return;
        const int change = pending ? 1 : -1;
        node->m_childrenPending = pending ? 1 : 0;
        node->m_childCount += change;
        node->m_parent->m_grandchildCount += change;
        node->m_parent->m_visibleChildren += change;
        node->m_parent->m_availableBelow += change;
    }

    // The children of parent, all of them, in a new order; links only, no counter changes.
    void RelinkChildren(Node* parent, std::span<Node* const> order)
    {
        Node* previous = nullptr;
        for (Node* child : order) {
            child->m_previous = previous;
            child->m_next = nullptr;
            if (previous != nullptr)
                previous->m_next = child;
            previous = child;
        }
        parent->m_firstChild = order.empty() ? nullptr : order.front();
        parent->m_lastChild = previous;
    }

private:
    Node* ResolveParent(HTREEITEM parent)
    {
        if (parent == nullptr || parent == TVI_ROOT)
            return &m_root;
        if (parent == TVI_FIRST || parent == TVI_LAST)
            return nullptr;
        Node* node = static_cast<Node*>(parent);
        return node == &m_root || IsOwnNode(node) ? node : nullptr;
    }

    Node* NearestVisibleSibling(Node* node, Node* Node::*direction) const
    {
        if (!IsOwnNode(node))
            return nullptr;
        Node* sibling = node->*direction;
        while (sibling != nullptr && !sibling->IsVisible())
            sibling = sibling->*direction;
        return sibling;
    }

    static bool IsInSubtree(const Node* node, const Node* top)
    {
        for (; node != nullptr; node = node->m_parent)
            if (node == top)
                return true;
        return false;
    }

    // The child of parent after which a node goes, or null for the first position.
    Node* ResolveInsertAfter(Node* parent, HTREEITEM insertAfter)
    {
        if (insertAfter == TVI_FIRST || insertAfter == TVI_ROOT)
            return nullptr;
        if (insertAfter == nullptr || insertAfter == TVI_LAST)
            return parent->m_lastChild;
        Node* after = static_cast<Node*>(insertAfter);
        if (after == &m_root || after == parent)
            return nullptr;
        if (after->m_tree != this)
            return parent->m_lastChild;
        while (after != nullptr && after->m_parent != parent)
            after = after->m_parent;
        return after != nullptr ? after : parent->m_lastChild;
    }

    void Link(Node* node, Node* parent, HTREEITEM insertAfter)
    {
        parent->m_childCount += 1;
        parent->m_grandchildCount += node->m_childCount;
        if (parent->m_parent != nullptr)
            parent->m_parent->m_grandchildCount += 1;
        for (Node* p = parent; p != nullptr; p = p->m_parent)
            p->m_descendantCount += node->m_descendantCount + 1;

        node->m_next = nullptr;
        node->m_previous = nullptr;
        node->m_parent = nullptr;
        Node* after = ResolveInsertAfter(parent, insertAfter);
        node->m_parent = parent;
        node->m_previous = after;
        node->m_next = after != nullptr ? after->m_next : parent->m_firstChild;
        if (node->m_previous != nullptr)
            node->m_previous->m_next = node;
        else
            parent->m_firstChild = node;
        if (node->m_next != nullptr)
            node->m_next->m_previous = node;
        else
            parent->m_lastChild = node;

        UpdateCounters(node, true);
        ++m_changeCounter;
    }

    // The node's own links stay as they were.
    void UnlinkNode(Node* node)
    {
        Node* parent = node->m_parent;
        if (parent->m_firstChild == node)
            parent->m_firstChild = node->m_next;
        if (parent->m_lastChild == node)
            parent->m_lastChild = node->m_previous;
        if (node->m_previous != nullptr)
            node->m_previous->m_next = node->m_next;
        if (node->m_next != nullptr)
            node->m_next->m_previous = node->m_previous;

        UpdateCounters(node, false);
        parent->m_childCount -= 1;
        parent->m_grandchildCount -= node->m_childCount;
        if (parent->m_parent != nullptr)
            parent->m_parent->m_grandchildCount -= 1;
        for (Node* p = parent; p != nullptr; p = p->m_parent)
            p->m_descendantCount -= node->m_descendantCount + 1;
        ++m_changeCounter;
    }

    // Adds or removes the node's share of rows below, visible children and available below in its
    // ancestors; called before a flag of the node changes or it is unlinked, and after.
    static void UpdateCounters(Node* node, bool add)
    {
        int rows = 0;
        int available = 0;
        if (node->m_visible) {
            rows = 1;
            available = 1;
            node->m_parent->m_visibleChildren += add ? 1 : -1;
        }
        if (node->m_expanded)
            rows += node->m_rowsBelow;
        if (node->m_expanded || node->m_visible)
            available += node->m_availableBelow;
        if (!add) {
            rows = -rows;
            available = -available;
        }
        for (Node* p = node->m_parent; p != nullptr; p = p->m_parent) {
            p->m_rowsBelow += rows;
            p->m_availableBelow += available;
            if (!p->m_expanded) {
                if (!p->m_visible)
                    break;
                rows = 0;
            }
        }
    }

    Node m_root{this};
    int m_changeCounter = 0;
};
