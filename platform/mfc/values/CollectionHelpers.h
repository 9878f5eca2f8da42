#pragma once
// What the framework's collections share: the opaque POSITION of an element in a list or map, and the
// two element helpers a key or element type may specialise: HashKey (by the argument type of a map's
// key) and CompareElements (equality of a stored element with a searched one).

#include "platform/win/BaseTypes.h"

#include <cstdint>
#include <type_traits>

struct PositionTag;
using POSITION = PositionTag*;

// Texts hash by their characters (case-sensitive), numbers by their value, pointers by their address.
template <class ARG_KEY>
UINT HashKey(ARG_KEY key)
{
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_convertible_v<ARG_KEY, const wchar_t*>) {
        UINT hash = 0;
        for (const wchar_t* text = key; text && *text; ++text)
            hash = hash * 33 + static_cast<UINT>(*text);
        return hash;
    } else {
        std::uint64_t value = 0;
        if constexpr (std::is_pointer_v<Key>)
            value = reinterpret_cast<std::uintptr_t>(key) >> 4;  // heap blocks are 16-byte aligned
        else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>)
            value = static_cast<std::uint64_t>(key);
        else
            static_assert(sizeof(Key) == 0, "a map keyed by this type needs a HashKey specialisation");
        return static_cast<UINT>(value ^ (value >> 32));
    }
}

template <class TYPE, class ARG_TYPE>
bool CompareElements(const TYPE* element1, const ARG_TYPE* element2)
{
    return *element1 == *element2;
}
