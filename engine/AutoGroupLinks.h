#pragma once
// A record's groups by id, kept as an array in id order: a record sits in the neighbourhood of each of
// its neighbours, hundreds of groups, and groups are made in the order of their ids, so linking one
// mostly appends. Its reads are named as a map's, which it stands in for. Beside them, by address, the
// few that hold constraint instances: a move's scoring walks only those, and most of a record's groups,
// one per student, measure nothing.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

class CAutoGroup;

class CAutoGroupLinks {
public:
    using Entry = std::pair<int, CAutoGroup*>;

    // An id linked already keeps its group and whether it is scored.
    void Link(int id, CAutoGroup* group, bool scored);
    void erase(int id);
    // Room for count entries in all, so that linking up to them allocates nothing.
    void reserve(size_t count) { m_entries.reserve(count); }
    // The linked group of the id starts or stops holding instances; an id not linked changes nothing.
    void SetScored(int id, bool scored);
    const std::vector<CAutoGroup*>& GetScored() const { return m_scored; }

    bool contains(int id) const { return Position(id) != m_entries.end(); }
    // Throws std::out_of_range for an id not linked.
    CAutoGroup* at(int id) const
    {
        const auto found = Position(id);
        if (found == m_entries.end())
            throw std::out_of_range("CAutoGroupLinks::at");
        return found->second;
    }
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return m_entries.end(); }

private:
    std::vector<Entry>::const_iterator LowerBound(int id) const
    {
        return std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                [](const Entry& entry, int wanted) { return entry.first < wanted; });
    }
    // The id's entry, or end.
    std::vector<Entry>::const_iterator Position(int id) const
    {
        const auto found = LowerBound(id);
        return found != m_entries.end() && found->first == id ? found : m_entries.end();
    }

    void Unscore(CAutoGroup* group);

    std::vector<Entry> m_entries;
    std::vector<CAutoGroup*> m_scored;
};
