#pragma once
// An owned value per slot of the engine's grid, keyed by the slot's key: what one position enumerator
// keeps per slot (costs of records and of exclusive objects, the candidates cheapest first). Values
// are made on demand and live as long as the map.

#include "engine/time/AutoTimeSlot.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

template <class T>
class CAutoMapTimeSlot {
public:
    // The slot's value; with create, an empty one is made when there is none, else null.
    T* Get(const CAutoTimeSlot& slot, bool create)
    {
        const uint32_t key = slot.GetKey();
        // A position asks about a few dozen slots, and about one slot many times in a row.
        if (m_pLast && key == m_lastKey)
            return m_pLast;
        const auto found = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        const auto at = m_values.begin() + std::distance(m_keys.begin(), found);
        if (found == m_keys.end() || *found != key) {
            if (!create)
                return nullptr;
            m_keys.insert(found, key);
            m_pLast = m_values.insert(at, std::make_unique<T>())->get();
        } else {
            m_pLast = at->get();
        }
        m_lastKey = key;
        return m_pLast;
    }
    int GetCount() const { return static_cast<int>(m_keys.size()); }

private:
    // In key order, each value at its key's place; the values stay where they are made.
    std::vector<uint32_t> m_keys;
    std::vector<std::unique_ptr<T>> m_values;
    uint32_t m_lastKey = 0;
    T* m_pLast = nullptr;
};
