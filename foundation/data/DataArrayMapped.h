#pragma once
// A fixed set of integer keys, each owning one value. The keys are given at construction and never
// change; a key that is not among them, or a position outside them, reads the empty value, which
// callers must leave as it is. Lookups scan the keys from the first.

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

template <class K, class T>
class CDataArrayMapped {
public:
    // Every key starts with a copy of the empty value.
    CDataArrayMapped(const T& emptyValue, std::initializer_list<K> keys)
        : m_emptyValue(emptyValue), m_values(keys.size(), emptyValue), m_keys(keys)
    {
    }
    CDataArrayMapped(const CDataArrayMapped&) = default;
    CDataArrayMapped& operator=(const CDataArrayMapped&) = default;
    virtual ~CDataArrayMapped() = default;

    // Takes the other's empty value, keys and values, each value by its own copy.
    void Copy(const CDataArrayMapped& other) { *this = other; }

    // The value stored under the key, or the empty value.
    const T* Lookup(K key) const
    {
        const auto found = std::ranges::find(m_keys, key);
        return found == m_keys.end() ? &m_emptyValue : &m_values[found - m_keys.begin()];
    }
    T* Lookup(K key) { return const_cast<T*>(std::as_const(*this).Lookup(key)); }

    // The value at a position, or the empty value outside 0 .. count-1.
    const T* GetValueAt(int index) const { return IsIndex(index) ? &m_values[index] : &m_emptyValue; }
    T* GetValueAt(int index) { return const_cast<T*>(std::as_const(*this).GetValueAt(index)); }

    // The key at a position, or null outside 0 .. count-1.
    const K* GetKeyAt(int index) const { return IsIndex(index) ? &m_keys[index] : nullptr; }

    int GetCount() const { return static_cast<int>(m_keys.size()); }

    void ResetValues() { std::ranges::fill(m_values, m_emptyValue); }

private:
    bool IsIndex(int index) const { return index >= 0 && index < GetCount(); }

    T m_emptyValue;
    std::vector<T> m_values;  // one per key, in the order of the keys
    std::vector<K> m_keys;
};
