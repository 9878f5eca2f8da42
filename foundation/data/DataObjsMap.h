#pragma once
// Values kept per object: an entry pairs a reference (the key, built from the object alone, so that any
// reference to the object finds it) with a value, and the map holds at most one entry per object, in
// the order of adding. The value type adds with += and -= (quantities), or is a reference list, which
// adds with AddArray and takes away with RemoveArray.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"

template <class T>
class CDataObjMap : public CDataObj {
public:
    CDataObjMap() = default;
    CDataObjMap(const CDataObj& key, const T& value) : CDataObj(key.m_pObj), m_value(value) {}

    T m_value{};
};

template <class T>
struct CDataArrMapOrder<CDataObjMap<T>> {
    static bool Before(const CDataObjMap<T>& a, const CDataObjMap<T>& b) { return a.Compare(b); }
};

template <class T>
class CDataObjsMap : public CDataArrMap<CDataObjMap<T>> {
public:
    using Entry = CDataObjMap<T>;

    CDataObjsMap() = default;

    // For every entry of the other map, its value is added into this map's value of the same object
    // (created when missing); SubtractMap takes it away.
    void AddMap(const CDataObjsMap& other) { Combine(other, false); }
    void SubtractMap(const CDataObjsMap& other) { Combine(other, true); }
    // An entry with a default value, unless the object has one.
    void AddKey(const CDataObj& key) { this->Add(Entry(key, T())); }
    void RemoveKey(const CDataObj& key) { this->Remove(Entry(key, T())); }

    // The value of the key's object, or null.
    T* Lookup(const CDataObj& key)
    {
        Entry* entry = CDataArrMap<Entry>::Lookup(Entry(key, T()));
        return entry != nullptr ? &entry->m_value : nullptr;
    }
    const T* Lookup(const CDataObj& key) const { return const_cast<CDataObjsMap*>(this)->Lookup(key); }
    // The value of the key's object, added with a default value first when missing; null for a key
    // that the map cannot hold (the empty reference, unless the default entry has another key).
    T* GetOrCreate(const CDataObj& key)
    {
        AddKey(key);
        return Lookup(key);
    }

private:
    static void AddValue(CDataObjs& value, const CDataObjs& other, bool subtract)
    {
        if (subtract)
            value.RemoveArray(other);
        else
            value.AddArray(other);
    }
    template <class V>
    static void AddValue(V& value, const V& other, bool subtract)
    {
        if (subtract)
            value -= other;
        else
            value += other;
    }

    void Combine(const CDataObjsMap& other, bool subtract)
    {
        for (int i = 0; i < other.GetCount(); ++i) {
            const Entry& entry = *other.GetPtrAt(i);
            if (T* value = GetOrCreate(entry))
                AddValue(*value, entry.m_value, subtract);
        }
    }
};
