#pragma once
// An owned value per slot of the engine's grid, keyed by the slot's key: what one position enumerator
// keeps per slot (costs of records and of exclusive objects, the candidates cheapest first). Values
// are made on demand and live as long as the map.

#include "engine/AutoTimeSlot.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

template <class T>
class CAutoMapTimeSlot {
public:
    // The slot's value; with create, an empty one is made when there is none, else null.
    T* Get(const CAutoTimeSlot& slot, bool create)
    {
        const uint32_t key = slot.GetKey();
        if (auto found = m_values.find(key); found != m_values.end())
            return found->second.get();
        if (!create)
            return nullptr;
        return m_values.emplace(key, std::make_unique<T>()).first->second.get();
    }
    int GetCount() const { return static_cast<int>(m_values.size()); }

private:
    std::unordered_map<uint32_t, std::unique_ptr<T>> m_values;
};
