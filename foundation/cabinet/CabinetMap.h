#pragma once
// The cabinet files that the reading library has open during one extraction, with the position of each,
// so that an enciphered cabinet can be deciphered by whole blocks around any read.

#include "platform/win/BaseTypes.h"

#include <array>

namespace Cabinet {

class CCabinetMap {
public:
    static constexpr int kCapacity = 10;

    // The index of the handle, or -1.
    int Find(INT_PTR handle) const;
    // -1 for a handle that is not in the map.
    LONG GetPosition(INT_PTR handle) const;
    // Updates a known handle or adds a new one; false, the map unchanged, when it is full.
    bool Set(INT_PTR handle, LONG position);
    void Remove(INT_PTR handle);
    void RemoveAll() { m_count = 0; }

private:
    int m_count = 0;
    std::array<INT_PTR, kCapacity> m_handles{};
    std::array<LONG, kCapacity> m_positions{};
};

}  // namespace Cabinet
