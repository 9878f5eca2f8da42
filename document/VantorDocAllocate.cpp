// Choosing free objects for an activity's placed lessons: candidates of a kind are tried against the
// lessons' times until the activity has as many as it needs. The caller applies the list; nothing here
// changes the timetable.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/PersonGender.h"
#include "model/SchedFilter.h"
#include "model/SchedTimes.h"
#include "model/institution/ObjSchool.h"
#include "model/quantities/ObjQuantity.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kNoResourceCode = MakeConflictCode(CONFLICT_NO_RESOURCE, kKindActivity);

// What one allocation has found and what it still needs. Candidates that could not count (taken
// already, over their gender's count, outside the groups or over their group's share) are passed over
// before the conflict query, which costs a trial of the lessons.
class CResourceAllocation {
public:
    CResourceAllocation(CObjSchool& school, CSchedConflicts& conflicts, CObjActivity& activity, int kind,
                        const CDataObjs& current)
        : m_school(school), m_conflicts(conflicts), m_result(current)
    {
        if (kind != kKindStudent) {
            m_needed = 1;
            return;
        }
        const CObjActivity::CStudentQuota quota = activity.GetStudentQuota();
        m_needed = quota.total;
        m_genderCounts = {quota.male, quota.female};
        const CDataObjs& shares = activity.m_maxStudentsPerGroup;
        for (int i = 0; i < shares.GetCount(); ++i) {
            const CDataObj& share = *shares.GetPtrAt(i);
            if (share.GetKind() != kKindGroup || share.IsDeleted())
                continue;
            CGroupShare group{share.m_pObj, std::max<int>(share.m_qty, 1), 0};
            const CDataObjs& members = m_school.GetObjList(*group.group, kKindStudent);
            for (int j = 0; j < m_result.GetCount(); ++j)
                group.taken += members.Find(*m_result.GetPtrAt(j)) >= 0 ? 1 : 0;
            m_groups.push_back(group);
        }
    }

    // Below 1 nothing is to be allocated.
    int Needed() const { return m_needed; }
    const CDataObjs& Result() const { return m_result; }
    bool IsComplete() const
    {
        if (m_needed > 0 && m_result.GetCount() >= m_needed)
            return true;
        return !m_groups.empty()
            && std::all_of(m_groups.begin(), m_groups.end(), [](const CGroupShare& g) { return g.taken >= g.most; });
    }

    // Takes the candidate when the lessons (the first cell alone unless allCells) would have it free at
    // the filter's times. False once nothing more is needed.
    bool Try(const CDataObj& candidate, const CSchedFilter& filter, const CSchedCell* cells, bool allCells)
    {
        if (m_result.Find(candidate) >= 0 || IsOverGenderCount(candidate))
            return true;
        CGroupShare* group = nullptr;
        if (!m_groups.empty()) {
            group = FindOpenGroup(candidate);
            if (group == nullptr)
                return true;
        }
        const int state = m_conflicts.GetCellConflictsForCells(candidate, filter, cells, nullptr, allCells);
        if (state != CSchedConflicts::kCellFree && state != CSchedConflicts::kCellSameActivity)
            return true;
        m_result.Add(candidate);
        if (group != nullptr)
            ++group->taken;
        return !IsComplete();
    }

private:
    struct CGroupShare {
        CObj* group;
        int most;
        int taken;
    };

    // Male and female (genders 1 and 2) counts; -1 takes any number.
    bool IsOverGenderCount(const CDataObj& candidate) const
    {
        const CDataObjs alone(candidate);
        for (int gender = 1; gender <= 2; ++gender) {
            const int most = m_genderCounts[static_cast<std::size_t>(gender - 1)];
            if (most >= 0 && CountLiveOfGender(alone, gender) == 1 && CountLiveOfGender(m_result, gender) >= most)
                return true;
        }
        return false;
    }
    CGroupShare* FindOpenGroup(const CDataObj& candidate)
    {
        for (CGroupShare& group : m_groups) {
            if (group.taken < group.most && m_school.GetObjList(*group.group, kKindStudent).Find(candidate) >= 0)
                return &group;
        }
        return nullptr;
    }

    CObjSchool& m_school;
    CSchedConflicts& m_conflicts;
    CDataObjs m_result;
    int m_needed = 0;
    std::array<int, 2> m_genderCounts{-1, -1};
    std::vector<CGroupShare> m_groups;
};

// The live objects of the kind's collection in its order; a room that holds live rooms stands for
// them and is left out.
CDataObjs CollectionCandidates(CObjSchool& school, int kind)
{
    CDataObjs all;
    CDataObjs candidates;
    if (CObjs* objs = school.GetObjs(kind); objs != nullptr)
        objs->GetAllRefs(all);
    for (int i = 0; i < all.GetCount(); ++i) {
        const CDataObj& ref = *all.GetPtrAt(i);
        const CDataObjs* children = ref.m_pObj->GetChildren();
        if (kind == kKindRoom && children != nullptr && children->HasLiveObj())
            continue;
        candidates.Add(ref);
    }
    return candidates;
}

// Whether the activity fits under the candidate's maximum of planned quantity in each of the
// activity's terms, counted once for each activity it is linked with.
bool FitsPlannedMaximum(CObj& candidate, CObjActivity& activity)
{
    if (candidate.m_strMaxPlannedQty.IsEmpty())
        return true;
    const CObjQuantity maximum = candidate.ParsePlannedQuantity();
    const CObjQuantity added = activity.GetQuantity() * std::max(activity.GetRefs(kKindActivity).CountLive(), 1);
    CObjQuantity withoutTerm;
    candidate.GetObjQuantity(withoutTerm, 0, CDataObj());
    const CDataObjs& terms = activity.GetOccurrenceFilter(kKindActivity).m_terms;
    for (int i = 0; i < std::max(terms.GetCount(), 1); ++i) {
        CObjQuantity planned;
        if (i < terms.GetCount())
            candidate.GetObjQuantity(planned, 0, *terms.GetPtrAt(i));
        if ((planned + withoutTerm + added).Exceeds(maximum))
            return false;
    }
    return true;
}

// The cell's time, or the times of every cell of its chain.
CSchedFilter CellsFilter(const CSchedCell& cell, bool wholeChain)
{
    CSchedTimes times;
    for (const CSchedCell* each = &cell; each != nullptr; each = wholeChain ? each->m_next : nullptr)
        times.AddUnique(each->m_time);
    return times.GetFilter();
}

}  // namespace

CDataObjs CVantorDoc::AllocateForActivity(CObjActivity& activity, int kind, bool onlyWhenOneCandidate)
{
    if (kind >= kKindMainTeachers && kind <= kKindObservers)
        kind = kKindTeacher;
    CDataObjs current = activity.AccessRefs(kind, nullptr, nullptr, nullptr);
    if ((current.GetFlags() & CObjActivity::kListFixed) == 0) {
        current.RemoveAll(true);
        current.SetFlags(CObjActivity::kListFixed);
    }
    CDataObjs byRule;
    activity.GetRefsByRule(kind, byRule, nullptr);
    if (onlyWhenOneCandidate && byRule.GetCount() != 1)
        return CDataObjs();

    CResourceAllocation allocation(*m_pSchool, m_Conflicts, activity, kind, current);
    if (allocation.Needed() < 1 || allocation.IsComplete())
        return current;
    const CSchedCellPtr cells = GetObjectCells(&activity, -1, -1, false, false, false);
    if (cells.GetFirst() == nullptr)
        return current;

    const CSchedFilter filter = CellsFilter(*cells.GetFirst(), true);
    CObjs* collection = m_pSchool->GetObjs(kind);
    const bool capacity = collection != nullptr && collection->m_infos.IsEnabled(kPropMaxPlannedQty);
    const CDataObjs candidates = byRule.IsEmpty() ? CollectionCandidates(*m_pSchool, kind) : byRule;
    for (int i = 0; i < candidates.GetCount(); ++i) {
        const CDataObj& candidate = *candidates.GetPtrAt(i);
        if (capacity && !FitsPlannedMaximum(*candidate.m_pObj, activity))
            continue;
        if (!allocation.Try(candidate, filter, cells.GetFirst(), true))
            break;
    }
    if (allocation.Result().IsEmpty())
        RecordNoResource(activity, kind, nullptr);
    return allocation.Result();
}

CDataObjs CVantorDoc::AllocateForCell(CSchedCell& cell, bool wholeChain, int kind)
{
    CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return CDataObjs();
    CResourceAllocation allocation(*m_pSchool, m_Conflicts, *activity, kind, cell.GetObjects(kind));
    if (allocation.Needed() < 1 || allocation.IsComplete())
        return allocation.Result();

    const CSchedFilter filter = CellsFilter(cell, wholeChain);
    const auto tryAll = [&](const CDataObjs& candidates) {
        for (int i = 0; i < candidates.GetCount(); ++i) {
            if (!allocation.Try(*candidates.GetPtrAt(i), filter, &cell, wholeChain))
                return false;
        }
        return true;
    };
    const CSchedCellEx* ex = cell.GetExtension();
    const CDataObjs* own = ex != nullptr && ex->m_savedChoices ? ex->m_savedChoices->Lookup(kind) : nullptr;
    if (own == nullptr || tryAll(*own)) {
        CDataObjs flagged;
        tryAll(activity->CopyRefsIfFlagged(kind, flagged, &cell) ? flagged : CollectionCandidates(*m_pSchool, kind));
    }
    if (allocation.Result().IsEmpty()) {
        for (const CSchedCell* each = &cell; each != nullptr; each = wholeChain ? each->m_next : nullptr)
            RecordNoResource(*activity, kind, each);
    }
    return allocation.Result();
}

void CVantorDoc::RecordNoResource(CObjActivity& activity, int kind, const CSchedCell* cell)
{
    auto* record = new CSchedConflict();
    record->m_obj = activity.m_selfRef;
    record->m_nCode = kNoResourceCode;
    record->m_nValue = kind;
    if (cell != nullptr) {
        record->m_time = cell->m_time;
        record->m_cells.AddCell(*cell);
    }
    AddStepConflict(record);
}
