#pragma once
// Hash maps on the framework's map. CDataMap adds a find that answers null for a missing key;
// CDataMapSelfDeleting owns what its values point to and deletes each one when its entry is replaced
// by another value, removed, or emptied with the whole map, and at the latest with the map itself.

#include "platform/mfc/values/Map.h"

#include <type_traits>

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CDataMap : public CMap<KEY, ARG_KEY, VALUE, ARG_VALUE> {
public:
    using CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CMap;

    // The value stored under the key; null (a value-initialised VALUE) when the key is absent.
    VALUE Find(ARG_KEY key) const
    {
        VALUE value{};
        this->Lookup(key, value);
        return value;
    }
};

// Keys pass by value when they are numbers or pointers, by reference otherwise.
template <class KEY>
using CDataMapKeyArg = std::conditional_t<std::is_scalar_v<KEY>, KEY, const KEY&>;

// VALUE is the pointer type of the values, as in CDataMapSelfDeleting<DWORD, CList<int>*>.
template <class KEY, class VALUE>
class CDataMapSelfDeleting : public CDataMap<KEY, CDataMapKeyArg<KEY>, VALUE, VALUE> {
    static_assert(std::is_pointer_v<VALUE>, "the map owns the objects that its values point to");
    using Base = CDataMap<KEY, CDataMapKeyArg<KEY>, VALUE, VALUE>;
    using ArgKey = CDataMapKeyArg<KEY>;

public:
    using Base::Base;
    ~CDataMapSelfDeleting() override { RemoveAll(); }

    void SetAt(ArgKey key, VALUE value)
    {
        VALUE replaced = this->Find(key);
        if (replaced != value)
            delete replaced;
        Base::SetAt(key, value);
    }

    bool RemoveKey(ArgKey key)
    {
        VALUE removed = this->Find(key);
        if (!Base::RemoveKey(key))
            return false;
        delete removed;
        return true;
    }

    void RemoveAll()
    {
        for (POSITION position = this->GetStartPosition(); position != nullptr;) {
            KEY key;
            VALUE value = nullptr;
            this->GetNextAssoc(position, key, value);
            delete value;
        }
        Base::RemoveAll();
    }
};

// The same ownership over a map keyed by text.
template <class VALUE>
using CDataMapSelfDeletingStringToPtr = CDataMapSelfDeleting<CString, VALUE>;
