#include "engine/AutoScoredMove.h"

#include "engine/AutoMove.h"
#include "engine/containers/AutoThreadScratch.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// A thread's map of a parent's places to those of the groups it keeps.
struct KeptPlaces {
    std::vector<size_t> m_places;
};

}  // namespace

CAutoScoredMove::~CAutoScoredMove()
{
    if (m_pMove)
        m_pMove->Release();
}

void CAutoScoredMove::Start(CAutoMove* move)
{
    move->AddRef();
    if (m_pMove)
        m_pMove->Release();
    m_pMove = move;
    m_groups.clear();
    m_bits.clear();
    m_differences.clear();
    m_byAddress.clear();
    m_sum = CAutoScoreSum();
}

void CAutoScoredMove::AddGroup(CAutoGroup* group, std::span<const CAutoGroup::LessonBit> bits,
                               std::span<const Difference> differences, size_t slots)
{
    m_bits.insert(m_bits.end(), bits.begin(), bits.end());
    m_differences.insert(m_differences.end(), differences.begin(), differences.end());
    for (const Difference& difference : differences)
        m_sum.Add(difference.score);
    m_groups.push_back({group, slots, m_bits.size(), m_differences.size()});
}

void CAutoScoredMove::KeepLeftAlone(const CAutoScoredMove& parent, const CAutoScoredGroupsScratch& scratch)
{
    // The few groups touched split the parent's into runs, each copied at once: its bits and differences
    // whole, its groups with their ends moved to where the run lands.
    std::vector<size_t>& places = CAutoThreadScratch<KeptPlaces>::Get().m_places;
    places.assign(parent.GetGroupCount(), kNoPlace);
    m_groups.reserve(parent.GetGroupCount() - scratch.GetTouchedParents().size() + scratch.GetGroups().size());
    for (size_t first = 0; first < parent.GetGroupCount();) {
        if (!scratch.LeavesAlone(first)) {
            ++first;
            continue;
        }
        size_t last = first + 1;
        while (last < parent.GetGroupCount() && scratch.LeavesAlone(last))
            ++last;
        const size_t bitsFirst = first == 0 ? 0 : parent.m_groups[first - 1].m_bitsEnd;
        const size_t differencesFirst = first == 0 ? 0 : parent.m_groups[first - 1].m_differencesEnd;
        const size_t bitsStart = m_bits.size();
        const size_t differencesStart = m_differences.size();
        const auto at = [](const auto& items, size_t index) {
            return items.begin() + static_cast<std::ptrdiff_t>(index);
        };
        m_bits.insert(m_bits.end(), at(parent.m_bits, bitsFirst),
                      at(parent.m_bits, parent.m_groups[last - 1].m_bitsEnd));
        m_differences.insert(m_differences.end(), at(parent.m_differences, differencesFirst),
                             at(parent.m_differences, parent.m_groups[last - 1].m_differencesEnd));
        for (size_t place = first; place < last; ++place) {
            places[place] = m_groups.size();
            Group group = parent.m_groups[place];
            group.m_bitsEnd = group.m_bitsEnd - bitsFirst + bitsStart;
            group.m_differencesEnd = group.m_differencesEnd - differencesFirst + differencesStart;
            m_groups.push_back(group);
        }
        first = last;
    }
    m_sum = parent.GetSumLeftAlone(scratch);
    // In the parent's order by address they need no sort of their own.
    for (const auto& [group, place] : parent.m_byAddress) {
        if (places[place] != kNoPlace)
            m_byAddress.push_back({group, places[place]});
    }
}

CAutoScoreSum CAutoScoredMove::GetSumLeftAlone(const CAutoScoredGroupsScratch& scratch) const
{
    // Exact, so the whole less the few touched is what adding the others' differences gives.
    CAutoScoreSum sum = m_sum;
    for (const size_t place : scratch.GetTouchedParents()) {
        for (const Difference& difference : GetDifferences(place))
            sum.Subtract(difference.score);
    }
    return sum;
}

void CAutoScoredMove::Index()
{
    // The groups of a deep move are mostly kept from its parent in order: only the others are sorted.
    const auto ordered = static_cast<std::ptrdiff_t>(m_byAddress.size());
    for (size_t place = m_byAddress.size(); place < m_groups.size(); ++place)
        m_byAddress.push_back({m_groups[place].m_pGroup, place});
    std::ranges::sort(m_byAddress.begin() + ordered, m_byAddress.end(), {}, &Address::m_pGroup);
    std::ranges::inplace_merge(m_byAddress, m_byAddress.begin() + ordered, {}, &Address::m_pGroup);
}

void CAutoScoredMove::CountSlots(CAutoScoredGroupsScratch& scratch)
{
    Index();
    // A group comes once for each of its records at a slot: counted at the first, by the slot's place.
    std::vector<size_t> lastSlots(m_groups.size(), kNoPlace);
    size_t slot = 0;
    for (const auto& [key, delta] : m_pMove->GetSlots()) {
        for (const CAutoGroup* group : scratch.CollectSlotGroups(*m_pMove, key)) {
            const size_t place = Find(group);
            if (lastSlots[place] != slot) {
                lastSlots[place] = slot;
                ++m_groups[place].m_slots;
            }
        }
        ++slot;
    }
}

size_t CAutoScoredMove::Find(const CAutoGroup* group) const
{
    const auto found = std::ranges::lower_bound(m_byAddress, group, {}, &Address::m_pGroup);
    return found != m_byAddress.end() && found->m_pGroup == group ? found->m_place : kNoPlace;
}

std::span<const CAutoGroup::LessonBit> CAutoScoredMove::GetBits(size_t place) const
{
    const size_t first = place == 0 ? 0 : m_groups[place - 1].m_bitsEnd;
    return {m_bits.data() + first, m_groups[place].m_bitsEnd - first};
}

std::span<const CAutoScoredMove::Difference> CAutoScoredMove::GetDifferences(size_t place) const
{
    const size_t first = place == 0 ? 0 : m_groups[place - 1].m_differencesEnd;
    return {m_differences.data() + first, m_groups[place].m_differencesEnd - first};
}
