// The run of the checks over one object's timetable, and the cells that conflict with a chain.
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/conflicts/SchedConflicts.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

// Answers true when a check finds something. False means either that nothing was found or that the
// object was not checked at all, and a caller cannot tell the two apart. After the early returns
// the range is completed, the object's cells are read once, and CheckPass runs over them once or,
// with extra cells, twice.
bool CSchedConflicts::CheckObject(const CDataObj& obj, const CSchedTime& time, const CSchedConflictCheck& check,
                                  const CSchedCellPtr* extra, const CDataObjs* objects)
{
    // GetConflictingCells already holds this lock when it calls in here, so the lock has to let
    // the same thread enter again.
    CUtilThreadSafeLock lock(*this);
    const CDataObj& day = time.m_obj;
    const CObjInstitution* school = GetCurrentSchool();
    if (obj.IsNull() || obj.IsDeleted() || (school != nullptr && !school->IsKindUsed(obj.GetKind())) || day.IsNull()
        || day.IsDeleted() || m_document.GetDaySchedule(day) == nullptr)
        return false;
    if (m_schedules.GetSchedObject(obj, true) == nullptr)
        return false;
    const int kind = obj.GetKind();
    if (kind == kKindActivity && m_schedules.GetBase() == nullptr && !m_schedules.HasSchedule(obj))
        return false;
    if (objects != nullptr && day.GetKind() != kKindChangesDay && m_schedules.SumDayCellCount(*objects, day) == 0)
        return false;
    // Either end may be unset on its own: a range with only a start runs from there to the end of
    // the document's day range.
    CSchedTime range = time;
    const CSchedTime dayRange = m_document.GetDayRange();
    if (range.m_start == CSchedTime::kUnset)
        range.m_start = dayRange.m_start;
    if (range.m_end == CSchedTime::kUnset)
        range.m_end = dayRange.m_end;
    CSchedCellQuery query;
    query.withDescendants = kind == kKindGroup;
    query.withBlocked = true;
    const CSchedCellPtr cells = m_schedules.GetCells(obj, range, query);
    // An empty timetable ends the check only when check.cell gives no cell to try. FillFeasibility
    // sets one, so there an object without cells still goes through the checks.
    if (cells.IsEmpty() && check.cell == nullptr)
        return false;

    bool found = false;
    CSchedConflictCheck pass = check;
    CSchedCellPtr checked = cells;
    // The extra cells get a pass of their own first, limited to the object's cells clipped to
    // them. For the main pass they are taken out of the list before they are added, so that a cell
    // present in both is not there twice.
    if (extra != nullptr && !extra->IsEmpty()) {
        pass.mainPass = false;
        found = CheckPass(obj, day, cells.ClipToCells(extra->GetFirst()), pass);
        checked = CSchedCellPtr(cells.GetFirst(), false);
        checked.RemoveCells(extra->GetFirst());
        checked.AddCells(extra->GetFirst());
    }
    pass.mainPass = true;
    found |= CheckPass(obj, day, checked, pass);
    if (kind == kKindActivity) {
        if (check.list != nullptr && (check.flags & CONFLICT_CHECK_PERIODS) != 0)
            found |= CheckOverBooked(obj, day, check.list);
        if ((check.flags & CONFLICT_CHECK_ACTIVITIES) != 0)
            found |= CheckFlaggedBreaks(obj, day, checked, pass);
    }
    return found;
}

// Picks the checks by flag and by kind. The conditions overlap, so one object can go through
// several checks, and the kind range relies on the order of the kind constants. The |= calls each
// check even after an earlier one has found something; a short-circuiting || would leave the later
// ones out.
bool CSchedConflicts::CheckPass(const CDataObj& obj, const CDataObj& day, const CSchedCellPtr& cells,
                                const CSchedConflictCheck& check)
{
    const int kind = obj.GetKind();
    bool found = false;
    if ((check.flags & CONFLICT_CHECK_ACTIVITIES) != 0) {
        if (kind == kKindRoom)
            found |= CheckUnaccommodating(obj, cells, check);
        if (kind == kKindActivity) {
            found |= CheckMissingResources(obj, cells, check.list);
            found |= CheckCellParticipants(obj, cells, check.list);
        }
    }
    if ((check.flags & CONFLICT_CHECK_OBJECTS) != 0) {
        if (kind >= kKindTeacher && kind <= kKindSet)
            found |= CheckCellPairs(obj, cells, check);
        if (kind == kKindRoom || kind == kKindEquipment)
            found |= CheckCapacity(obj, day, cells, check);
        if (kind == kKindGroup)
            found |= CheckGroupOverlaps(obj, day, cells, check);
    }
    return found;
}

// Gathers spans over the lists first and adds them to out in one call. The spans own nothing: the
// lists they point into, whether the cell's, a group's or those in made, must stay unchanged until
// AddRanges has run.
void CSchedConflicts::CollectCellObjects(const CSchedCell& cell, CDataObjs& out, CDataObjs* noOverlap,
                                         bool withRoomsAndEquipment, bool withLinks) const
{
    // The activity's own lists are read in place; only a cell without them makes lists of its own.
    std::array<CDataObjs, kKindLastResource + 1> made;
    // Returns a reference, not a copy, as the spans outlast the call. Each kind is asked for once;
    // asking again could assign over a list in made that a span already points into.
    const auto objectsOf = [&cell, &made](int kind) -> const CDataObjs& {
        const CDataObjs* listed = cell.FindResourceObjects(kind);
        return listed != nullptr ? *listed : made[kind] = cell.GetObjects(kind);
    };
    const CObjInstitution* school = GetCurrentSchool();
    const CDataObjs& groups = objectsOf(kKindGroup);
    // Each group adds itself and up to three lists; the cell adds its activity and five lists.
    std::vector<std::span<const CDataObj>> ranges;
    ranges.reserve(4 * static_cast<std::size_t>(groups.GetCount()) + 6);
    ranges.emplace_back(&cell.m_activity, 1);
    ranges.push_back(objectsOf(kKindTeacher).GetElements());
    const bool undated = cell.GetActivity() != nullptr && !cell.HasDatedActivity();
    for (const CDataObj& ref : groups.GetElements()) {
        auto* found = dynamic_cast<CObjGroup*>(ref.m_pObj);
        if (found == nullptr)
            continue;
        CObjGroup& group = *found;
        ranges.emplace_back(&ref, 1);
        if (school != nullptr && school->GetGroupCountMode(group, kKindStudent) == 1)
            ranges.push_back(group.m_students.GetElements());
        if (school != nullptr && school->GetGroupCountMode(group, kKindTeacher) == 1)
            ranges.push_back(group.m_teachers.GetElements());
        if (withLinks)
            ranges.push_back(group.GetCachedLinks(false)->GetElements());
        if (noOverlap != nullptr && undated)
            noOverlap->AddArray(group.m_mayNotOverlap);
    }
    ranges.push_back(objectsOf(kKindStudent).GetElements());
    ranges.push_back(objectsOf(kKindSubject).GetElements());
    if (withRoomsAndEquipment) {
        ranges.push_back(objectsOf(kKindRoom).GetElements());
        ranges.push_back(objectsOf(kKindEquipment).GetElements());
    }
    out.AddRanges(ranges);
}

// Runs CheckObject for each object of each cell in the chain and collects the cells of the records
// that share a bit with kinds. An object in two cells is checked for both, as check.cell differs.
// The between callback runs between two checks, also across cells, but not before the first or
// after the last, and it runs with the lock held.
CSchedCellPtr CSchedConflicts::GetConflictingCells(const CSchedCell* first, int kinds, const std::function<void()>& between)
{
    CUtilThreadSafeLock lock(*this);
    CSchedCellPtr result(nullptr, true);
    bool checked = false;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        CDataObjs objects;
        CollectCellObjects(*cell, objects, nullptr, true, true);
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (checked && between)
                between();
            checked = true;
            CSchedObjectListConflicts fresh;
            CSchedConflictCheck check;
            check.list = &fresh;
            check.flags = CONFLICT_CHECK_DAYS;
            check.cell = cell;
            check.kinds = kinds;
            CheckObject(*objects.GetPtrAt(i), CSchedTime(cell->m_time.m_obj, -1, -1), check);
            for (POSITION position = fresh.GetHeadPosition(); position != nullptr;) {
                const CSchedConflict& record = *fresh.GetNext(position);
                if ((record.GetKind() & kinds) != 0)
                    result.AddCells(record.m_cells.GetFirst());
            }
        }
    }
    return result;
}
