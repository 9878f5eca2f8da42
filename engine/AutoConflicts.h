#pragma once
// What each engine object (a record or an exclusive object) costs at one slot. An entry of 0 is a free
// place; an object without an entry is not possible at the slot. The objects are not owned, and come
// in the order given.

#include "engine/containers/AutoFlatMap.h"

#include <cstddef>
#include <functional>

template <class T, class Order = std::less<T*>>
class CAutoConflicts {
public:
    // Inserts or overwrites.
    void SetAt(T* object, int cost) { m_costs[object] = cost; }
    // Room for that many objects, so that filling the costs moves none of them.
    void Reserve(size_t count) { m_costs.reserve(count); }
    bool Lookup(T* object, int& cost) const
    {
        auto found = m_costs.find(object);
        if (found == m_costs.end())
            return false;
        cost = found->second;
        return true;
    }

    bool IsEmpty() const { return m_costs.empty(); }
    int GetCount() const { return static_cast<int>(m_costs.size()); }
    const CAutoFlatMap<T*, int, Order>& GetCosts() const { return m_costs; }

private:
    CAutoFlatMap<T*, int, Order> m_costs;
};
