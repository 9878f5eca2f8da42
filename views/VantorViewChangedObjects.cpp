// The grids that show a changed object: its positions marked for the next refresh job, or the grid
// marked for a rebuild when the change has no time.
#include "views/VantorView.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjStudent.h"
#include "options/OptCellSettings.h"
#include "options/OptFormatTextCell.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorBrowseFields.h"

namespace {

// The object header format's own kind.
constexpr int kObjectHeaderKind = 31;

// A null object is never held, so callers need no check of their own.
bool Holds(const CDataObjs& list, CObj* object)
{
    return object != nullptr && list.Find(CDataObj(object)) >= 0;
}

// Made for GetParents and GetChildren, whose lists may be null.
bool HoldsIn(const CDataObjs* list, CObj* object)
{
    return list != nullptr && Holds(*list, object);
}

// A list of members that holds every one of another's, none counting as holding nothing.
bool HoldsAll(const CDataObjs& list, const CDataObjs& members)
{
    if (members.IsEmpty())
        return false;
    for (int i = 0; i < members.GetCount(); ++i) {
        if (list.Find(members.GetAt(i)) < 0)
            return false;
    }
    return true;
}

bool IsWholeTimetable(const CSchedBrowse& browse)
{
    // Compares the whole flags value, so a list with any further flag set does not count.
    return browse.m_filter.m_days.GetFlags() == CVantorView::kOnlyScheduledDays;
}

}  // namespace

// For each grid it finds the days and then the objects touched, and leaves the grid alone if
// either is empty. With a time only the positions concerned are redrawn; a null time asks for a
// rebuild.
void CVantorView::RefreshChangedObject(const CDataObj& object, const CSchedTime* time)
{
    // Runs over a copy, so the loop stays valid if m_grids itself changes during the work.
    const std::vector<CGridCells*> grids = m_grids;
    for (CGridCells* const grid : grids) {
        // Days, objects and options are taken from m_pOwnBrowse, while m_pCurrentBrowse is the one
        // whose days are derived again and whose cells are redrawn. A grid lacking either is
        // skipped.
        CSchedBrowse* const filled = grid->m_pOwnBrowse;
        CSchedBrowse* const browse = grid->m_pCurrentBrowse;
        if (filled == nullptr || browse == nullptr)
            continue;
        CDataObjs days;
        if (time != nullptr) {
            days = CollectTouchedDays(*filled, *time);
            if (days.IsEmpty())
                continue;
        }
        CDataObjs objects;
        CollectRelatedObjects(*filled, object, objects);
        if (objects.IsEmpty())
            continue;
        // Done before the test for a null time, so that a grid marked for a rebuild gets its days
        // derived again as well.
        if (IsWholeTimetable(*browse))
            RederiveBrowseDays(*browse) = 1;
        if (time == nullptr) {
            m_gridRefresh[grid].rebuild = true;
            continue;
        }
        const COptCellSettings* const options = GetCellOptions(*filled);
        const COptFormatTextCellProperty* const scheduled =
            options != nullptr ? options->GetFormat(COptCellSettings::kKeyObjectTitle)
                                     .GetTextCellFormat(kObjectHeaderKind)
                                     .FindPropertyFormat(kPropScheduled)
                               : nullptr;
        // The header position is added only where the object header shows the scheduled quantity,
        // because that number depends on the lessons and would go stale.
        const int flags = kEqualDays | (scheduled != nullptr && scheduled->m_visible ? kHeaderPosition : 0);
        // Gathers the positions of every day with every object before one redraw. Example: two
        // days and three objects make six calls to AddTimePositions.
        std::vector<CGridRowCol> positions;
        for (int d = 0; d < days.GetCount(); ++d)
            for (int o = 0; o < objects.GetCount(); ++o)
                AddTimePositions(grid, days.GetAt(d), time->m_start, time->m_end, objects.GetAt(o), flags, positions);
        RedrawGridCells(*browse, positions, false);
    }
}

// An empty result tells the caller to skip the grid; a time without a day gives that at once.
CDataObjs CVantorView::CollectTouchedDays(const CSchedBrowse& browse, const CSchedTime& time) const
{
    CDataObjs days;
    if (time.m_obj.IsNull())
        return days;
    if (IsWholeTimetable(browse) || Holds(browse.m_filter.m_days, time.m_obj.m_pObj))
        days.Add(time.m_obj);
    // The dated days the browse shows for a generic one.
    if (time.m_obj.GetKind() == kKindDay) {
        // The generic day itself may not be in the browse while days linked to it are, so this
        // runs whether or not the day was added above. Days already in the list are not added
        // twice.
        const CDataObjs derived = browse.m_filter.GetDaysLinkedTo(time.m_obj);
        for (int i = 0; i < derived.GetCount(); ++i) {
            if (!Holds(days, derived.GetAt(i).m_pObj))
                days.Add(derived.GetAt(i));
        }
    }
    return days;
}

// Adds to the list and does not clear it, so the calls for several cells can share one list.
void CVantorView::GetTouchedObjects(const CSchedBrowse& browse, const CSchedCell& cell, CDataObjs& list) const
{
    const int kind = BrowseKind(browse);
    // A set browse is searched by activity. A teacher browse also looks at groups and students, a
    // student browse at groups and teachers, since these can lead to shown objects by way of
    // membership.
    std::vector<int> kinds{kind == kKindSet ? kKindActivity : kind};
    if (kind == kKindTeacher || kind == kKindStudent)
        kinds.push_back(kKindGroup);
    if (kind == kKindStudent)
        kinds.push_back(kKindTeacher);
    if (kind == kKindTeacher)
        kinds.push_back(kKindStudent);
    for (const int touched : kinds) {
        // The activity is taken straight from the cell's own member; the other kinds are asked for
        // through GetObjects.
        const CDataObjs objects = touched == kKindActivity ? CDataObjs() : cell.GetObjects(touched);
        if (touched == kKindActivity && !cell.m_activity.IsNull())
            CollectRelatedObjects(browse, cell.m_activity, list);
        for (int i = 0; i < objects.GetCount(); ++i)
            CollectRelatedObjects(browse, objects.GetAt(i), list);
    }
}

// Tests each object shown by the browse against the changed one, rule by rule, until one applies.
// The objects added are the browse's own entries, not the changed object, unless the browse shows
// that one itself.
void CVantorView::CollectRelatedObjects(const CSchedBrowse& browse, const CDataObj& object, CDataObjs& list) const
{
    CObj* const changed = object.m_pObj;
    if (changed == nullptr)
        return;
    const int changedKind = object.GetKind();
    const int shownKind = BrowseKind(browse);
    // Collected once before the loop, since the changed object's groups are the same for every
    // candidate.
    CDataObjs changedGroups;
    if (changedKind == kKindStudent || changedKind == kKindTeacher)
        changed->GetMemberGroups(changedGroups);
    for (int i = 0; i < browse.m_objects.GetCount(); ++i) {
        const CDataObj& shown = *browse.m_objects.GetPtrAt(i);
        CObj* const candidate = shown.m_pObj;
        // Skipping what is already listed keeps the list free of repeats when calls add to the
        // same one.
        if (candidate == nullptr || Holds(list, candidate))
            continue;
        const int kind = shown.GetKind();
        bool concerned = candidate == changed;
        // Within one kind, a parent or a child of the changed object is concerned too.
        if (!concerned && kind == changedKind)
            concerned = HoldsIn(changed->GetParents(), candidate) || HoldsIn(changed->GetChildren(), candidate);
        // An activity or set shown is concerned when it refers to the changed object. The dynamic
        // cast gives null for an object of another class, and the rule then doesn't apply.
        if (!concerned && (kind == kKindActivity || kind == kKindSet) && changedKind <= kKindSet)
            if (const auto* const activity = dynamic_cast<const CObjActivity*>(candidate))
                concerned = Holds(activity->GetRefs(changedKind), changed);
        // The same rule the other way round: a changed activity concerns each shown object it
        // refers to.
        if (!concerned && (changedKind == kKindActivity || changedKind == kKindSet) && kind <= kKindSet)
            if (const auto* const activity = dynamic_cast<const CObjActivity*>(changed))
                concerned = Holds(activity->GetRefs(kind), candidate);
        // A change of a group reaches its members' timetables; a member's change reaches the group's
        // timetable when the browse shows the members' kind.
        if (!concerned && changedKind == kKindGroup && (kind == kKindStudent || kind == kKindTeacher)) {
            // Asked of the candidate this time, because here the shown object is the member and
            // the changed one the group.
            CDataObjs groups;
            candidate->GetMemberGroups(groups);
            concerned = Holds(groups, changed);
        }
        if (!concerned && kind == kKindGroup && (changedKind == kKindStudent || changedKind == kKindTeacher) &&
            shownKind == changedKind)
            concerned = Holds(changedGroups, candidate);
        // A student's change reaches the timetables of the subjects they take.
        if (!concerned && kind == kKindSubject && shownKind == kKindStudent)
            if (const auto* const student = dynamic_cast<const CObjStudent*>(changed))
                concerned = Holds(student->m_subjects, candidate);
        // Of two groups, the one whose members of the shown kind the other holds all.
        if (!concerned && kind == kKindGroup && changedKind == kKindGroup &&
            (shownKind == kKindTeacher || shownKind == kKindStudent)) {
            // Example: with members A, B and A, B, C the groups concern each other; with A, B and
            // B, C they don't. A group without members of the shown kind passes neither test
            // through its own empty list.
            CDataObjs ours;
            CDataObjs theirs;
            changed->GetMembers(ours, shownKind);
            candidate->GetMembers(theirs, shownKind);
            concerned = HoldsAll(theirs, ours) || HoldsAll(ours, theirs);
        }
        if (concerned)
            list.Add(shown);
    }
}
