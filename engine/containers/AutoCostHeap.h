#pragma once
// The placement's queue of distinct elements by cost, cheapest first: the same order as the
// program's priority queue gives them (equal costs in its heap order), without its map from element
// to slot, and keeping its storage from one use to the next. The placement fills one for each
// window, object and candidate list it orders, thousands of times a choice.

#include <utility>
#include <vector>

template <class T>
class CAutoCostHeap {
public:
    void Clear() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }

    // The element must not be in the heap already.
    void Push(const T& element, int cost)
    {
        m_items.push_back({element, cost});
        size_t slot = m_items.size();
        while (slot > 1 && cost < At(slot / 2).m_cost) {
            At(slot) = At(slot / 2);
            slot /= 2;
        }
        At(slot) = {element, cost};
    }

    // Every element appended cheapest first; the heap is left empty.
    void DrainInto(std::vector<T>& out)
    {
        while (!m_items.empty()) {
            out.push_back(m_items.front().m_element);
            PopTop();
        }
    }

private:
    struct Item {
        T m_element;
        int m_cost;
    };

    // Slots count from 1, as in the priority queue, so that the parents and children are the same.
    Item& At(size_t slot) { return m_items[slot - 1]; }

    void PopTop()
    {
        m_items.front() = m_items.back();
        m_items.pop_back();
        const size_t count = m_items.size();
        for (size_t slot = 1;;) {
            const size_t left = 2 * slot;
            size_t best = slot;
            if (left <= count && At(left).m_cost < At(slot).m_cost)
                best = left;
            if (left + 1 <= count && At(left + 1).m_cost < At(best).m_cost)
                best = left + 1;
            if (best == slot)
                return;
            std::swap(At(slot), At(best));
            slot = best;
        }
    }

    std::vector<Item> m_items;
};
