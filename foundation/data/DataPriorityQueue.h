#pragma once
// The program's priority queue: each element at most once, the top (greatest priority, or least by
// the flag) in constant time, and any element changed or removed by value in logarithmic time through
// a map from element to heap slot. The heap is 1-based (slot 0 unused) and grows by 50 slots, never
// shrinking. Only PRIORITY's less-than orders; equal priorities never change places, so among equals
// the first pushed stays on top. An owning queue deletes its elements as DELETE_TYPE. No lock.

#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

template <class TYPE, class PRIORITY, class DELETE_TYPE>
class CDataPriorityQueue {
public:
    static constexpr int kGrowStep = 50;

    explicit CDataPriorityQueue(bool greatestFirst) : m_items(kGrowStep), m_greatestFirst(greatestFirst) {}
    CDataPriorityQueue(const CDataPriorityQueue&) = delete;
    CDataPriorityQueue& operator=(const CDataPriorityQueue&) = delete;
    ~CDataPriorityQueue() { Clear(); }

    // An element already present keeps its priority.
    void Push(const TYPE& element, const PRIORITY& priority)
    {
        if (m_positions.contains(element))
            return;
        ++m_count;
        if (static_cast<int>(m_items.size()) < m_count + 1)
            m_items.resize(m_items.size() + kGrowStep);
        int i = m_count;
        while (i > 1) {
            const int parent = i / 2;
            if (!ComesBefore(priority, m_items[parent].m_priority))
                break;
            Place(i, std::move(m_items[parent]));
            i = parent;
        }
        Place(i, Item{element, priority});
    }

    void Set(const TYPE& element, const PRIORITY& priority)
    {
        Remove(element);
        Push(element, priority);
    }

    void Remove(const TYPE& element)
    {
        const auto found = m_positions.find(element);
        if (found == m_positions.end())
            return;
        int i = found->second;
        m_positions.erase(found);
        if (m_count == 1 || i == m_count) {
            --m_count;
            return;
        }
        // The hole rises to the root whatever the priorities, and the last element sinks from there.
        for (; i > 1; i /= 2)
            Place(i, std::move(m_items[i / 2]));
        Place(1, std::move(m_items[m_count]));
        --m_count;
        SiftDown(1);
    }

    void RemoveAndDelete(const TYPE& element)
    {
        Remove(element);
        if (m_ownsElements)
            Delete(element);
    }

    // False, with the out values untouched, when the queue is empty.
    bool Top(TYPE& element, PRIORITY& priority) const
    {
        if (m_count == 0)
            return false;
        element = m_items[1].m_element;
        priority = m_items[1].m_priority;
        return true;
    }

    int GetCount() const { return m_count; }
    bool Contains(const TYPE& element) const { return m_positions.contains(element); }
    // The heap's slots, for the queue's own growth being observable: 50 at first.
    int GetCapacity() const { return static_cast<int>(m_items.size()); }

    // The heap keeps its slots for reuse.
    void Clear()
    {
        if (m_ownsElements) {
            for (const auto& [element, slot] : m_positions)
                Delete(element);
        }
        m_positions.clear();
        m_count = 0;
    }

    // In the position map's order, not by priority.
    void GetElements(std::vector<TYPE>& out) const
    {
        out.clear();
        for (const auto& [element, slot] : m_positions)
            out.push_back(element);
    }

    bool m_ownsElements = false;

private:
    struct Item {
        TYPE m_element;
        PRIORITY m_priority;
    };

    bool ComesBefore(const PRIORITY& a, const PRIORITY& b) const { return m_greatestFirst ? b < a : a < b; }

    void Place(int slot, Item&& item)
    {
        m_positions[item.m_element] = slot;
        m_items[slot] = std::move(item);
    }

    void SiftDown(int i)
    {
        for (;;) {
            const int left = 2 * i;
            const int right = left + 1;
            int best = i;
            if (left <= m_count && ComesBefore(m_items[left].m_priority, m_items[i].m_priority))
                best = left;
            if (right <= m_count && ComesBefore(m_items[right].m_priority, m_items[best].m_priority))
                best = right;
            if (best == i)
                return;
            std::swap(m_items[i], m_items[best]);
            m_positions[m_items[i].m_element] = i;
            m_positions[m_items[best].m_element] = best;
            i = best;
        }
    }

    static void Delete(const TYPE& element)
    {
        // DELETE_TYPE names the object's type or its pointer type; elements that are not pointers, and
        // a DELETE_TYPE of void, own nothing.
        if constexpr (std::is_pointer_v<TYPE> && !std::is_void_v<DELETE_TYPE>) {
            using Pointer = std::conditional_t<std::is_pointer_v<DELETE_TYPE>, DELETE_TYPE, DELETE_TYPE*>;
            delete static_cast<Pointer>(element);
        }
    }

    std::vector<Item> m_items;
    std::unordered_map<TYPE, int> m_positions;
    int m_count = 0;
    bool m_greatestFirst;
};
