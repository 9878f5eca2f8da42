#include "engine/AutoScoredMove.h"

#include "engine/AutoMove.h"

#include <algorithm>
#include <cstddef>
#include <vector>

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
    std::vector<size_t> places(parent.GetGroupCount(), kNoPlace);
    for (size_t place = 0; place < parent.GetGroupCount(); ++place) {
        if (!scratch.LeavesAlone(place))
            continue;
        places[place] = m_groups.size();
        AddGroup(parent.GetGroup(place), parent.GetBits(place), parent.GetDifferences(place),
                 parent.GetSlotCount(place));
    }
    // In the parent's order by address they need no sort of their own.
    for (const size_t place : parent.m_byAddress) {
        if (places[place] != kNoPlace)
            m_byAddress.push_back(places[place]);
    }
}

void CAutoScoredMove::Index()
{
    // The groups of a deep move are mostly kept from its parent in order: only the others are sorted.
    const auto ordered = static_cast<std::ptrdiff_t>(m_byAddress.size());
    for (size_t place = m_byAddress.size(); place < m_groups.size(); ++place)
        m_byAddress.push_back(place);
    const auto address = [this](size_t place) { return m_groups[place].m_pGroup; };
    std::ranges::sort(m_byAddress.begin() + ordered, m_byAddress.end(), {}, address);
    std::ranges::inplace_merge(m_byAddress, m_byAddress.begin() + ordered, {}, address);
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
    const auto found =
        std::ranges::lower_bound(m_byAddress, group, {}, [this](size_t place) { return m_groups[place].m_pGroup; });
    return found != m_byAddress.end() && m_groups[*found].m_pGroup == group ? *found : kNoPlace;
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
