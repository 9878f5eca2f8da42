#pragma once
// The slots behind a kind of handle: windows and GDI objects. A handle's value is the index of its
// slot in the low 16 bits and the slot's generation in the high ones, kept below 2^31 so that it
// survives a round trip through a signed 32-bit field. A closed slot's generation moves on, and free
// slots are reused oldest first, so a stale handle is refused instead of reaching the object made
// after it. The caller locks.

#include "platform/win/BaseTypes.h"

#include <deque>
#include <memory>
#include <vector>

template <class Object>
class HandleSlots {
public:
    // The new handle's value; 0 when every slot is taken.
    UINT_PTR Open(std::shared_ptr<Object> object)
    {
        UINT_PTR index = 0;
        if (!m_free.empty()) {
            index = m_free.front();
            m_free.pop_front();
        } else if (m_slots.size() <= kIndexMask) {
            index = m_slots.size();
            m_slots.emplace_back();
        } else {
            return 0;
        }
        Slot& slot = m_slots[index];
        slot.object = std::move(object);
        return (static_cast<UINT_PTR>(slot.generation) << kIndexBits) | index;
    }

    // The object of a handle that is open now, or null.
    const std::shared_ptr<Object>* Find(UINT_PTR value) const
    {
        const UINT_PTR index = value & kIndexMask;
        if (index == 0 || index >= m_slots.size() || (value >> kIndexBits) != m_slots[index].generation)
            return nullptr;
        return &m_slots[index].object;
    }

    // The handle must be open; returns the slot's reference to the object.
    std::shared_ptr<Object> Close(UINT_PTR value)
    {
        const UINT_PTR index = value & kIndexMask;
        Slot& slot = m_slots[index];
        slot.generation = slot.generation == kLastGeneration ? 1 : static_cast<WORD>(slot.generation + 1);
        m_free.push_back(index);
        return std::move(slot.object);
    }

private:
    static constexpr UINT_PTR kIndexBits = 16;
    static constexpr UINT_PTR kIndexMask = (UINT_PTR{1} << kIndexBits) - 1;
    static constexpr WORD kLastGeneration = 0x7FFF;

    struct Slot {
        WORD generation = 1;
        std::shared_ptr<Object> object;
    };

    std::vector<Slot> m_slots = std::vector<Slot>(1);  // slot 0 is never used: no handle is 0
    std::deque<UINT_PTR> m_free;
};
