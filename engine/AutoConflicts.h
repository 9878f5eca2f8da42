#pragma once
// What each engine object (a record or an exclusive object) costs at one slot. An entry of 0 is a free
// place; an object without an entry is not possible at the slot. The objects are not owned.

#include <unordered_map>

template <class T>
class CAutoConflicts {
public:
    // Inserts or overwrites.
    void SetAt(T* object, int cost) { m_costs[object] = cost; }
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
    const std::unordered_map<T*, int>& GetCosts() const { return m_costs; }

private:
    std::unordered_map<T*, int> m_costs;
};
