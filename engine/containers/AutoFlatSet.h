#pragma once
// A set kept as one sorted vector: a copy is one block copy into storage the target already holds,
// where a hash set allocates a node for each key. Found by a short search; an insert moves the keys
// after it.

#include <algorithm>
#include <cstddef>
#include <vector>

template <class Key>
class CAutoFlatSet {
public:
    using const_iterator = typename std::vector<Key>::const_iterator;

    const_iterator begin() const { return m_keys.begin(); }
    const_iterator end() const { return m_keys.end(); }
    bool empty() const { return m_keys.empty(); }
    size_t size() const { return m_keys.size(); }
    void clear() { m_keys.clear(); }
    bool contains(const Key& key) const { return std::binary_search(m_keys.begin(), m_keys.end(), key); }
    bool operator==(const CAutoFlatSet& other) const = default;

    // False for a key the set holds already.
    bool insert(const Key& key)
    {
        const auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key);
        if (at != m_keys.end() && *at == key)
            return false;
        m_keys.insert(at, key);
        return true;
    }

private:
    std::vector<Key> m_keys;
};
