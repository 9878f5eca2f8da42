#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoMove.h"

#include <algorithm>
#include <utility>
#include <vector>

void CAutoEngine::ApplyMove(CAutoMove* move)
{
    // Frozen while the move goes in, each touched group refreshes its instances once at the end.
    CAutoCellsDelAdd::AffectedGroups touched;
    CAutoCellsDelAdd::AffectedGroups groups;
    for (const auto& [key, changes] : move->GetSlots()) {
        const CAutoTimeSlot slot = CAutoTimeSlot::FromKey(key);
        move->CollectAffectedGroups(slot, groups);
        for (CAutoGroup* group : groups) {
            group->SetFrozen(true);
            touched.insert(group);
            group->ApplyCellsAt(slot, *move);
        }
    }
    // While bulk updating the groups stay frozen until the update ends. A refresh places its instances
    // in the problem queue, where the first of equal scores stays ahead: by the groups' ids, not their
    // addresses, so that the same move leaves the same worst problem on every run.
    if (!m_bBulkUpdate) {
        std::vector<CAutoGroup*> ordered(touched.begin(), touched.end());
        std::ranges::sort(ordered, {}, &CAutoGroup::m_nID);
        for (CAutoGroup* group : ordered)
            group->SetFrozen(false);
    }
    m_bWrittenBack = false;
}
