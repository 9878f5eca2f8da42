#pragma once
// The framework's doubly linked list and the typed lists built on it. A POSITION is the address of an
// element's node: it stays valid, and keeps naming the same element, while other elements are inserted
// or removed, until its own element is removed. A null POSITION given where an element is needed, or
// an empty list asked for its head or tail, raises the framework's invalid-argument exception.

#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/values/InvalidArgException.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <utility>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
public:
    // The block size is how many nodes the framework allocates at a time; here each node is allocated
    // on its own, which keeps every POSITION stable all the same.
    explicit CList(INT_PTR /*blockSize*/ = 10) {}
    CList(const CList&) = delete;
    CList& operator=(const CList&) = delete;
    virtual ~CList() { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return Checked(m_head)->data; }
    const TYPE& GetHead() const { return Checked(m_head)->data; }
    TYPE& GetTail() { return Checked(m_tail)->data; }
    const TYPE& GetTail() const { return Checked(m_tail)->data; }

    POSITION AddHead(ARG_TYPE newElement) { return Link(nullptr, m_head, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(m_tail, nullptr, newElement); }

    // Appends copies of the other list's elements, in order (this list included).
    void AddTail(const CList* newList)
    {
        Node* node = newList->m_head;
        for (INT_PTR left = newList->m_count; left > 0; --left, node = node->next)
            AddTail(node->data);
    }

    TYPE RemoveHead() { return Unlink(Checked(m_head)); }
    TYPE RemoveTail() { return Unlink(Checked(m_tail)); }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement)
    {
        Node* next = NodeOf(position);
        return next ? Link(next->prev, next, newElement) : AddHead(newElement);
    }

    POSITION InsertAfter(POSITION position, ARG_TYPE newElement)
    {
        Node* prev = NodeOf(position);
        return prev ? Link(prev, prev->next, newElement) : AddTail(newElement);
    }

    void RemoveAt(POSITION position) { Unlink(Checked(NodeOf(position))); }

    void RemoveAll()
    {
        while (m_head)
            Unlink(m_head);
    }

    POSITION GetHeadPosition() const { return PositionOf(m_head); }
    POSITION GetTailPosition() const { return PositionOf(m_tail); }

    // The element at the position; the position moves on to the next (previous) one, null past the end.
    TYPE& GetNext(POSITION& position) { return Step(position, &Node::next)->data; }
    const TYPE& GetNext(POSITION& position) const { return Step(position, &Node::next)->data; }
    TYPE& GetPrev(POSITION& position) { return Step(position, &Node::prev)->data; }
    const TYPE& GetPrev(POSITION& position) const { return Step(position, &Node::prev)->data; }

    TYPE& GetAt(POSITION position) { return Checked(NodeOf(position))->data; }
    const TYPE& GetAt(POSITION position) const { return Checked(NodeOf(position))->data; }
    void SetAt(POSITION position, ARG_TYPE newElement) { GetAt(position) = newElement; }

    // The first element equal to the value after startAfter (from the head when null), or null.
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const
    {
        Node* node = startAfter ? NodeOf(startAfter)->next : m_head;
        while (node && !CompareElements(&node->data, &searchValue))
            node = node->next;
        return PositionOf(node);
    }

    // The position of the element at a 0-based index, or null.
    POSITION FindIndex(INT_PTR index) const
    {
        if (index < 0 || index >= m_count)
            return nullptr;
        Node* node = m_head;
        while (index-- > 0)
            node = node->next;
        return PositionOf(node);
    }

private:
    struct Node {
        Node* prev;
        Node* next;
        TYPE data;
    };

    static Node* NodeOf(POSITION position) { return reinterpret_cast<Node*>(position); }
    static POSITION PositionOf(Node* node) { return reinterpret_cast<POSITION>(node); }

    static Node* Checked(Node* node)
    {
        if (!node)
            AfxThrowInvalidArgException();
        return node;
    }

    static Node* Step(POSITION& position, Node* Node::*direction)
    {
        Node* node = Checked(NodeOf(position));
        position = PositionOf(node->*direction);
        return node;
    }

    // A new node between two neighbours (null at either end of the list).
    POSITION Link(Node* prev, Node* next, ARG_TYPE newElement)
    {
        Node* node = new Node{prev, next, TYPE(newElement)};
        (prev ? prev->next : m_head) = node;
        (next ? next->prev : m_tail) = node;
        ++m_count;
        return PositionOf(node);
    }

    TYPE Unlink(Node* node)
    {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        --m_count;
        TYPE data(std::move(node->data));
        delete node;
        return data;
    }

    // The list owns its nodes: each is created by Link and deleted by Unlink.
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};

class CPtrList : public CList<void*, void*> {
public:
    using CList<void*, void*>::CList;
};

class CStringList : public CList<CString, const CString&> {
public:
    using CList<CString, const CString&>::CList;
};
