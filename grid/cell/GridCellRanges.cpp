#include "grid/cell/GridCellRanges.h"

#include "platform/mfc/values/Array.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

// MergeRanges passes over the list from its head and restarts there after every change. Merging is a
// pure function of two ranges, so a range need only meet again the ranges that changed since it met
// them; a range that took in another without changing (a units range taking in an inner range) goes
// on from there; and its count of lanes changes only with its lane group. The restarts then cost a
// step per range instead of a walk over the whole list.
class CGridRangeMerger {
public:
    explicit CGridRangeMerger(CGridCellRanges& list) : m_list(list)
    {
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            const POSITION at = position;
            const int index = static_cast<int>(m_entries.size());
            m_entries.push_back(Entry{at, list.GetNext(position), 0, index + 1});
        }
        for (int index = 0; index < static_cast<int>(m_entries.size()); ++index)
            Join(index);
    }

    void Run()
    {
        while (Step()) {
        }
    }

private:
    struct Entry {
        POSITION position;
        CGridCellRange range;
        int metAt;    // the count of changes when the range last met the ranges up to metUpTo as they were
        int metUpTo;  // the ranges after this one and before this index were met
        int changed = 0;  // the count of changes when the range last changed
        bool alive = true;
        bool lanesStale = true;
    };
    // Inner ranges of one cell and area: the lanes of an inner text cell.
    using LaneKey = std::tuple<int, int, int, int, int, int>;

    static LaneKey KeyOf(const CGridCellRange& range)
    {
        const CGridCellIndices position = range.GetCellIndices();
        return {position.m_nRow, position.m_nCol, position.m_nLeft, position.m_nTop, position.m_nRight,
                position.m_nBottom};
    }

    int Now() const { return static_cast<int>(m_changes.size()); }

    // The first range from the head that merges or completes its lanes is changed; false when none.
    bool Step()
    {
        for (int index = 0; index < static_cast<int>(m_entries.size()); ++index) {
            Entry& entry = m_entries[index];
            if (!entry.alive)
                continue;
            if (MergeWithUnmet(index))
                return true;
            if (entry.lanesStale) {
                const CGridCellIndices position = entry.range.GetCellIndices();
                if (entry.range.IsInner() && position.m_nLanes > 1 && LanesFrom(index) == position.m_nLanes) {
                    Change(index, position.HasArea()
                                      ? CGridCellRange::Units(position.m_nLeft, position.m_nTop, position.m_nRight,
                                                              position.m_nBottom)
                                      : CGridCellRange(position.m_nRow, position.m_nCol));
                    Met(index, index + 1);
                    return true;
                }
                entry.lanesStale = false;
            }
        }
        return false;
    }

    // The entry takes in the first range after it, in order, that it has not met as it is and that
    // merges with it; otherwise it has met them all.
    bool MergeWithUnmet(int index)
    {
        Entry& entry = m_entries[index];
        const auto merges = [this, &entry, index](int later) {
            if (!m_entries[later].alive)
                return false;
            const CGridCellRange merged = entry.range.MergeWith(m_entries[later].range);
            if (!merged.IsValid())
                return false;
            const bool same = merged == entry.range;
            Change(index, merged);
            Remove(later);
            Met(index, same ? later + 1 : index + 1);
            return true;
        };
        m_unmet.clear();
        for (int change = entry.metAt; change < Now(); ++change) {
            const int later = m_changes[change];
            if (later > index && later < entry.metUpTo && m_entries[later].changed == change + 1)
                m_unmet.push_back(later);
        }
        std::ranges::sort(m_unmet);
        if (std::ranges::any_of(m_unmet, merges))
            return true;
        const int count = static_cast<int>(m_entries.size());
        for (int later = std::max(entry.metUpTo, index + 1); later < count; ++later) {
            if (merges(later))
                return true;
        }
        Met(index, count);
        return false;
    }

    void Met(int index, int upTo)
    {
        m_entries[index].metAt = Now();
        m_entries[index].metUpTo = upTo;
    }

    // The entry and the inner ranges of its lane group after it.
    int LanesFrom(int index) const
    {
        const std::set<int>& group = m_lanes.at(KeyOf(m_entries[index].range));
        return 1 + static_cast<int>(std::distance(group.upper_bound(index), group.end()));
    }

    void Change(int index, const CGridCellRange& range)
    {
        Leave(index);
        Entry& entry = m_entries[index];
        entry.range = range;
        m_list.SetAt(entry.position, range);
        m_changes.push_back(index);
        entry.changed = Now();
        Join(index);
    }

    void Remove(int index)
    {
        Leave(index);
        m_entries[index].alive = false;
        m_list.RemoveAt(m_entries[index].position);
    }

    // A change of a lane group may complete the lanes of any of its members.
    void Join(int index)
    {
        if (!m_entries[index].range.IsInner())
            return;
        std::set<int>& group = m_lanes[KeyOf(m_entries[index].range)];
        group.insert(index);
        MarkStale(group);
    }

    void Leave(int index)
    {
        if (!m_entries[index].range.IsInner())
            return;
        const auto found = m_lanes.find(KeyOf(m_entries[index].range));
        found->second.erase(index);
        MarkStale(found->second);
        if (found->second.empty())
            m_lanes.erase(found);
    }

    void MarkStale(const std::set<int>& group)
    {
        for (const int member : group)
            m_entries[member].lanesStale = true;
    }

    CGridCellRanges& m_list;
    std::vector<Entry> m_entries;  // in the list's order, which merging keeps
    std::vector<int> m_changes;    // the entries changed, in turn
    std::map<LaneKey, std::set<int>> m_lanes;
    std::vector<int> m_unmet;  // MergeWithUnmet's, kept for its next call
};

bool HasIndicesOfOneCell(const CGridCellRange& a, const CGridCellRange& b)
{
    return a.HasCellIndices() && b.HasCellIndices() && a.GetCellIndices().m_nRow == b.GetCellIndices().m_nRow &&
           a.GetCellIndices().m_nCol == b.GetCellIndices().m_nCol;
}

}  // namespace

CGridCellRanges::CGridCellRanges(const CGridCellRange& range) : CList(10)
{
    AddTail(range);
}

CGridCellRanges::CGridCellRanges(const CGridCellRanges& other) : CList(10)
{
    AddTail(&other);
}

CGridCellRanges& CGridCellRanges::operator=(const CGridCellRanges& other)
{
    if (&other != this) {
        RemoveAll();
        AddTail(&other);
    }
    return *this;
}

CGridCellRanges& CGridCellRanges::operator=(const CGridCellRange& range)
{
    RemoveAll();
    AddTail(range);
    return *this;
}

void CGridCellRanges::AppendRanges(const CGridCellRanges& ranges)
{
    AddTail(&ranges);
}

void CGridCellRanges::AddRange(const CGridCellRange& range)
{
    AddTail(range);
    MergeRanges();
}

void CGridCellRanges::AddRanges(const CGridCellRanges& ranges)
{
    AddTail(&ranges);
    MergeRanges();
}

void CGridCellRanges::RemoveRanges(const CGridCellRanges& ranges)
{
    for (POSITION position = ranges.GetHeadPosition(); position != nullptr;) {
        if (const POSITION found = Find(ranges.GetNext(position)))
            RemoveAt(found);
    }
    NormalizePrimary();
}

bool CGridCellRanges::IsSubsetOf(const CGridCellRanges& other) const
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        if (other.Find(GetNext(position)) == nullptr)
            return false;
    }
    return true;
}

bool CGridCellRanges::operator==(const CGridCellRanges& other) const
{
    const CGridCellRange* mine = GetPrimary();
    const CGridCellRange* theirs = other.GetPrimary();
    if ((mine == nullptr) != (theirs == nullptr) || (mine != nullptr && *mine != *theirs))
        return false;
    return IsSubsetOf(other) && other.IsSubsetOf(*this);
}

const CGridCellRange* CGridCellRanges::GetPrimary() const
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const CGridCellRange& range = GetNext(position);
        if (range.IsPrimary())
            return &range;
    }
    return nullptr;
}

CGridCellRange CGridCellRanges::TakePrimary()
{
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        const POSITION at = position;
        if (GetNext(position).IsPrimary()) {
            const CGridCellRange range = GetAt(at);
            RemoveAt(at);
            return range;
        }
    }
    return CGridCellRange();
}

void CGridCellRanges::MovePrimaryToEnd()
{
    const CGridCellRange primary = TakePrimary();
    if (primary.IsValid())
        AddTail(primary);
}

void CGridCellRanges::ClearPrimary()
{
    for (POSITION position = GetHeadPosition(); position != nullptr;)
        GetNext(position).SetPrimary(false);
}

void CGridCellRanges::NormalizePrimary()
{
    bool found = false;
    for (POSITION position = GetHeadPosition(); position != nullptr;) {
        CGridCellRange& range = GetNext(position);
        if (range.IsPrimary()) {
            range.SetPrimary(!found);
            found = true;
        }
    }
    if (!found && !IsEmpty())
        GetHead().SetPrimary(true);
}

void CGridCellRanges::MergeRanges()
{
    CGridRangeMerger(*this).Run();
}

void CGridCellRanges::Sort()
{
    CArray<CGridCellRange> sorted;
    for (POSITION position = GetHeadPosition(); position != nullptr;)
        sorted.Add(GetNext(position));
    // Ties that the order leaves open are settled by the cell indices, so that the order is a strict one.
    const auto key = [](const CGridCellRange& range) {
        const CGridCellIndices position = range.GetCellIndices();
        const bool indexed = range.HasCellIndices();
        return std::make_tuple(range.GetFirstRow(), range.GetFirstCol(), range.GetLastRow(), range.GetLastCol(),
                               indexed, indexed ? position.m_nRow : -1, indexed ? position.m_nCol : -1,
                               indexed ? -position.m_nInner : 0);
    };
    std::stable_sort(sorted.GetData(), sorted.GetData() + sorted.GetSize(),
                     [&key](const CGridCellRange& a, const CGridCellRange& b) { return key(a) < key(b); });
    RemoveAll();
    for (INT_PTR index = 0; index < sorted.GetSize(); ++index)
        AddTail(sorted[index]);
}

void CGridCellRanges::SortByInnerIndex()
{
    // Each cell's inner ranges are sorted among the places they take.
    std::vector<POSITION> places;
    for (POSITION position = GetHeadPosition(); position != nullptr; GetNext(position))
        places.push_back(position);
    std::vector<bool> done(places.size(), false);
    for (std::size_t first = 0; first < places.size(); ++first) {
        if (done[first] || !GetAt(places[first]).HasCellIndices())
            continue;
        std::vector<POSITION> cell;
        std::vector<CGridCellRange> ranges;
        for (std::size_t other = first; other < places.size(); ++other) {
            if (!done[other] && HasIndicesOfOneCell(GetAt(places[first]), GetAt(places[other]))) {
                done[other] = true;
                cell.push_back(places[other]);
                ranges.push_back(GetAt(places[other]));
            }
        }
        std::ranges::stable_sort(ranges, std::greater<>(),
                                 [](const CGridCellRange& range) { return range.GetCellIndices().m_nInner; });
        for (std::size_t i = 0; i < cell.size(); ++i)
            SetAt(cell[i], ranges[i]);
    }
}
