#pragma once
// A record's groups by id, kept as arrays in id order: a record sits in the neighbourhood of each of
// its neighbours, hundreds of groups, and groups are made in the order of their ids, so linking one
// mostly appends. Its reads are named as a map's, which it stands in for. Beside them, by address, the
// few that hold constraint instances: a move's scoring walks only those, and most of a record's groups,
// one per student, measure nothing.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

class CAutoGroup;

class CAutoGroupLinks {
public:
    using Entry = std::pair<int, CAutoGroup*>;

    // The entries are made as they are walked: the ids lie apart from their groups, so that a
    // look-up reads only ids, and a link costs 12 bytes instead of 16.
    class Iterator {
    public:
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using iterator_category = std::forward_iterator_tag;

        Iterator() = default;
        Iterator(const CAutoGroupLinks* links, size_t index) : m_pLinks(links), m_index(index) {}
        Entry operator*() const { return {m_pLinks->m_ids[m_index], m_pLinks->m_groups[m_index]}; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        Iterator operator++(int)
        {
            const Iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const CAutoGroupLinks* m_pLinks = nullptr;
        size_t m_index = 0;
    };

    // An id linked already keeps its group and whether it is scored.
    void Link(int id, CAutoGroup* group, bool scored);
    void erase(int id);
    // Room for count entries in all, so that linking up to them allocates nothing.
    void reserve(size_t count)
    {
        m_ids.reserve(count);
        m_groups.reserve(count);
    }
    // The linked group of the id starts or stops holding instances; an id not linked changes nothing.
    void SetScored(int id, bool scored);
    const std::vector<CAutoGroup*>& GetScored() const { return m_scored; }

    bool contains(int id) const { return Position(id) != kNone; }
    // Throws std::out_of_range for an id not linked.
    CAutoGroup* at(int id) const
    {
        const size_t found = Position(id);
        if (found == kNone)
            throw std::out_of_range("CAutoGroupLinks::at");
        return m_groups[found];
    }
    size_t size() const { return m_ids.size(); }
    bool empty() const { return m_ids.empty(); }
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, m_ids.size()); }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    size_t LowerBound(int id) const
    {
        return static_cast<size_t>(std::lower_bound(m_ids.begin(), m_ids.end(), id) - m_ids.begin());
    }
    // The id's place, or kNone.
    size_t Position(int id) const
    {
        const size_t found = LowerBound(id);
        return found < m_ids.size() && m_ids[found] == id ? found : kNone;
    }

    void Unscore(CAutoGroup* group);

    // In id order, each beside its group at the same place.
    std::vector<int> m_ids;
    std::vector<CAutoGroup*> m_groups;
    std::vector<CAutoGroup*> m_scored;
};
