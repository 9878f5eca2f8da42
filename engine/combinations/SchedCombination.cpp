// One step of a chain of the combinations search, and the groups it takes from the cells to place.

#include "engine/combinations/SchedCombination.h"

#include "document/VantorDoc.h"
#include "engine/combinations/SchedCombinations.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "schedule/SchedRelatedCells.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflicts.h"

CSchedCombination::CSchedCombination(CSchedCombinations& owner, CSchedCombination* parent)
    : m_id(owner.NextCombinationId()), m_owner(owner), m_parent(parent)
{
    CVantorDoc& document = owner.GetDocument();
    // Each step gets its parent's schedules, and the first step the document's, so the steps are
    // linked along the chain. The parent is held by a plain pointer and must outlive this step's
    // use of it.
    m_schedules = std::make_unique<CSchedSchedules>(document, false,
                                                    parent != nullptr ? &parent->GetSchedules() : &document.GetSchedules());
    m_conflicts = std::make_unique<CSchedConflicts>(document, *m_schedules);
    // Only the first step asks the owner; later ones take over what their parent's conflicts have
    // set.
    m_conflicts->SetCheckingStudents(parent != nullptr ? parent->GetConflicts().IsCheckingStudents() : !owner.IsEnrolling());
}

CSchedCombination::~CSchedCombination() = default;

// Splits the cells into groups, counts them all and returns the cells of the first. Others are
// compared with the cell that opens a group, not with each other, so the list's order can decide
// the grouping. With two cells of the same objects at one time and a third at another time, groups
// is 2 and the result starts from the first two.
CSchedCellPtr CSchedCombination::GetNextGroup(const CSchedCellPtr& cells, int& groups, CSchedCellPtr* firstGroup) const
{
    const int kind = m_owner.GetBrowse().m_viewKind & 0xFFFF;
    // The mark lives in the cells themselves, so marks from an earlier call would hide cells from
    // this one. It stays set on return.
    cells.ClearFlags(CSchedCell::kHandled);
    CSchedCellPtr result;
    result.SetSorted(false);
    result.SetMerging(false);
    groups = 0;
    for (CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        // A blocked cell opens no group, though one opened by another cell can still take it in.
        if ((cell->m_flags & CSchedCell::kHandled) != 0 || cell->IsBlocked())
            continue;
        ++groups;
        cell->m_flags |= CSchedCell::kHandled;
        const CDataObjs objects = cell->GetObjects(kind);
        if (groups == 1)
            result.AddCell(*cell);
        for (CSchedCell* other = cell->m_next; other != nullptr; other = other->m_next) {
            if ((other->m_flags & CSchedCell::kHandled) != 0)
                continue;
            // With an activity, cells belong together at the same time if their objects are equal
            // or they share a set. Without one, the same time object is enough.
            const bool together = cell->m_activity.IsSet()
                ? other->m_time == cell->m_time && (other->GetObjects(kind) == objects || cell->SharesSetWith(*other, nullptr))
                : other->m_time.m_obj.m_pObj == cell->m_time.m_obj.m_pObj;
            if (!together)
                continue;
            other->m_flags |= CSchedCell::kHandled;
            if (groups == 1)
                result.AddCell(*other);
        }
    }
    // Parallel cells join after the count, so they don't change groups.
    if (!result.IsEmpty() && result.GetFirst()->m_activity.IsSet()) {
        CSchedRelatedCells related(*m_schedules, m_owner.GetDocument());
        result.AddCells(related.GetParallelCells(result.GetFirst(), false, false, true).GetFirst());
    }
    if (firstGroup != nullptr)
        *firstGroup = result;
    // A first group with a fixated cell comes back empty while groups and firstGroup still report
    // it; an empty result with groups at 0 means there was nothing to group.
    return result.HasFixated() ? CSchedCellPtr() : result;
}

// Counts the pending cells that have a room choice or whose activity has its room open, each as a
// group of its own, and returns just the first: three such cells give groups 3 and one cell.
CSchedCellPtr CSchedCombination::GetRoomChoiceCells(int& groups) const
{
    CSchedCellPtr result;
    groups = 0;
    for (const CSchedCell* cell = m_pending.GetFirst(); cell != nullptr; cell = cell->m_next) {
        const CObjActivity* activity = cell->GetActivity();
        if (activity == nullptr || (!cell->HasChoice(kKindRoom) && !activity->IsRefsOpen(kKindRoom)))
            continue;
        if (++groups == 1)
            result.AddCell(*cell);
    }
    return result;
}
