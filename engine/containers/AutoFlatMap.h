#pragma once
// A small map kept as one vector sorted by its key order: the handful of entries that a move keeps per
// slot cost one allocation instead of one each, and are found by a short search. A map keyed by
// pointers walks in the order of addresses, which changes from run to run: a walk whose order can
// reach a result goes by the engine's own numbers instead.
// Inserting or erasing moves the entries after it: pointers and iterators into the map do not stay
// valid across either (values that must stay put are held by pointer).

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

template <class Key, class Value, class Less = std::less<Key>>
class CAutoFlatMap {
public:
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }
    void reserve(size_t count) { m_entries.reserve(count); }

    iterator find(const Key& key) { return Mutable(std::as_const(*this).find(key)); }
    const_iterator find(const Key& key) const
    {
        const const_iterator found = LowerBound(key);
        return found != end() && found->first == key ? found : end();
    }
    bool contains(const Key& key) const { return find(key) != end(); }
    const Value& at(const Key& key) const
    {
        const const_iterator found = find(key);
        if (found == end())
            throw std::out_of_range("CAutoFlatMap::at");
        return found->second;
    }
    bool operator==(const CAutoFlatMap& other) const = default;

    // The entry of the key, made from the arguments when there is none.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args)
    {
        // Maps filled in their order only append.
        if (m_entries.empty() || Less()(m_entries.back().first, key)) {
            m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<Args>(args)...));
            return {std::prev(m_entries.end()), true};
        }
        const iterator found = Mutable(LowerBound(key));
        if (found != end() && found->first == key)
            return {found, false};
        return {m_entries.emplace(found, std::piecewise_construct, std::forward_as_tuple(key),
                                  std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    template <class V>
    std::pair<iterator, bool> emplace(const Key& key, V&& value)
    {
        return try_emplace(key, std::forward<V>(value));
    }
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    iterator erase(const_iterator position) { return m_entries.erase(position); }
    size_t erase(const Key& key)
    {
        const const_iterator found = std::as_const(*this).find(key);
        if (found == end())
            return 0;
        m_entries.erase(found);
        return 1;
    }

    // Each key of a range sorted in the map's order updated in one pass, on its entry or on a new one
    // holding Value(): update(key, value, item) returns false for an entry that goes. The entries
    // before the first key stay put; those from it on wait in the scratch while the merge writes back.
    template <class Sorted, class Update>
    void MergeSorted(const Sorted& sorted, Update update, std::vector<value_type>& scratch)
    {
        if (std::empty(sorted))
            return;
        const iterator from = Mutable(LowerBound(std::begin(sorted)->first));
        scratch.assign(std::make_move_iterator(from), std::make_move_iterator(m_entries.end()));
        m_entries.erase(from, m_entries.end());
        m_entries.reserve(m_entries.size() + scratch.size() + std::size(sorted));
        iterator held = scratch.begin();
        for (const auto& [key, item] : sorted) {
            for (; held != scratch.end() && Less()(held->first, key); ++held)
                m_entries.push_back(std::move(*held));
            const bool present = held != scratch.end() && !Less()(key, held->first);
            Value value = present ? std::move(held->second) : Value();
            if (present)
                ++held;
            if (update(key, value, item))
                m_entries.emplace_back(key, std::move(value));
        }
        std::move(held, scratch.end(), std::back_inserter(m_entries));
    }

    // For a map of owned objects: the other's entries, each object copied into the one held at its
    // place already, so that a map copied into again and again keeps its storage; the objects left
    // over go to drop, and those missing come from take.
    template <class Drop, class Take>
    void CopyOwnedFrom(const CAutoFlatMap& other, Drop drop, Take take)
    {
        const size_t kept = std::min(m_entries.size(), other.m_entries.size());
        for (size_t i = 0; i < kept; ++i) {
            m_entries[i].first = other.m_entries[i].first;
            *m_entries[i].second = *other.m_entries[i].second;
        }
        for (size_t i = kept; i < m_entries.size(); ++i)
            drop(std::move(m_entries[i].second));
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(kept), m_entries.end());
        for (size_t i = kept; i < other.m_entries.size(); ++i) {
            const auto& [key, owned] = other.m_entries[i];
            Value made = take();
            *made = *owned;
            m_entries.emplace_back(key, std::move(made));
        }
    }

private:
    iterator Mutable(const_iterator position) { return m_entries.begin() + (position - m_entries.cbegin()); }
    const_iterator LowerBound(const Key& key) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), key,
                                [](const value_type& entry, const Key& k) { return Less()(entry.first, k); });
    }

    std::vector<value_type> m_entries;
};
