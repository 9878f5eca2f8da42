// The resource checks of CSchedConflicts: what the cells of a room or an equipment item use at every
// moment against what it allows, rooms that do not suit a cell's resources, and resources that an
// activity must have chosen in every cell.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/SchedTime.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <algorithm>
#include <vector>

namespace {

// A cell of the skipped chain with all its attributes and its time.
bool IsSkippedCell(const CSchedCell& cell, const CSchedCell* skip)
{
    // Time is compared separately from the attributes, so an equal cell at another time is not
    // skipped. An empty chain skips nothing.
    for (; skip != nullptr; skip = skip->m_next) {
        if (skip->m_time == cell.m_time && skip->IsEqual(cell))
            return true;
    }
    return false;
}

// What the lessons in a room use at one time.
struct CRoomOccupancy {
    CDataObjs students;
    CDataObjs teachers;
    CDataObjs groups;
    CDataObjs rooms;
    std::vector<CObjActivity*> activities;
    int unnamedStudents = 0;

    void Add(const CSchedCell& cell)
    {
        // The activity is used without a null test; CheckCapacity lets only cells with an activity
        // into the covering cells.
        CObjActivity* activity = cell.GetActivity();
        // Manual students belong to the activity, so they count once however many of its cells
        // meet here. With 4 of them and two cells, unnamedStudents grows by 4, not 8.
        if (std::ranges::find(activities, activity) == activities.end()) {
            activities.push_back(activity);
            unnamedStudents += activity->m_manualStudents;
        }
        students.AddArray(cell.GetObjects(kKindStudent));
        teachers.AddArray(cell.GetObjects(kKindTeacher));
        rooms.AddArray(cell.GetObjects(kKindRoom));
        const CDataObjs cellGroups = cell.GetObjects(kKindGroup);
        for (int i = 0; i < cellGroups.GetCount(); ++i) {
            const CDataObj& ref = *cellGroups.GetPtrAt(i);
            auto* group = dynamic_cast<CObjGroup*>(ref.m_pObj);
            // A group seen in an earlier cell is passed over whole, or its unnamed students would
            // be added again.
            if (group == nullptr || groups.Find(ref) >= 0)
                continue;
            groups.Add(ref);
            unnamedStudents += group->m_unnamedStudents;
            // Named members come in only when the group counts all of that kind; otherwise just
            // the persons the cell itself lists are counted.
            if (group->GetCountMode(kKindStudent) == CObjGroup::kModeAll)
                students.AddArray(group->m_students);
            if (group->GetCountMode(kKindTeacher) == CObjGroup::kModeAll)
                teachers.AddArray(group->m_teachers);
        }
    }

    // The rooms' limits of one kind summed, as rooms used together hold what each holds.
    int SumLimits(int CObjRoom::*limit) const
    {
        // Two rooms for 30 and 20 students give 50. If no room has a limit the sum is 0, which
        // CheckRoomSlice takes as unlimited.
        int sum = 0;
        for (int i = 0; i < rooms.GetCount(); ++i) {
            if (const auto* room = dynamic_cast<const CObjRoom*>(rooms.GetPtrAt(i)->m_pObj); room != nullptr)
                sum += room->*limit;
        }
        return sum;
    }

    // The activities less those of one set that may share the room and list it as theirs: such a set
    // counts once.
    int CountActivitiesIn(const CDataObj& room) const
    {
        std::vector<const CObjSet*> sharingSets;
        int count = 0;
        for (CObjActivity* activity : activities) {
            const CObjSet* set = activity->GetEffectiveSet();
            // Sharing needs all three: a set type that lets activities run together, a fixed room
            // list, and this room in that list. If A and B share one such set and C has none, A
            // adds 1, B is passed over and C adds 1, giving 2.
            const bool sharing = set != nullptr
                && (set->m_setType == CObjSet::SET_SIMULTANEOUS || set->m_setType == CObjSet::SET_MAY_OVERLAP)
                && (activity->m_rooms.GetFlags() & CObjActivity::kListFixed) != 0 && activity->m_rooms.Find(room) >= 0;
            if (sharing && std::ranges::find(sharingSets, set) != sharingSets.end())
                continue;
            if (sharing)
                sharingSets.push_back(set);
            ++count;
        }
        return count;
    }
};

}  // namespace

std::vector<int> CSchedConflicts::SliceBounds(const CSchedCellPtr& cells, const CSchedCell* extra)
{
    // Cuts the time at every start and end, so that no cell begins or ends inside a slice. Cells
    // at 60 to 120 and 90 to 150 give 60, 90, 120, 150, which makes three slices, the middle one
    // covered by both.
    std::vector<int> points;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        points.insert(points.end(), {cell->m_time.m_start, cell->m_time.m_end});
    if (extra != nullptr)
        points.insert(points.end(), {extra->m_time.m_start, extra->m_time.m_end});
    std::ranges::sort(points);
    // std::unique removes only neighbouring duplicates, hence the sort before it.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

bool CSchedConflicts::CheckCapacity(const CDataObj& obj, const CDataObj& day, const CSchedCellPtr& cells,
                                    const CSchedConflictCheck& check)
{
    if (obj.IsNull() || !IsKindOn(CONFLICT_CAPACITY_EXCEEDED) || !IsCheckedObject(obj))
        return false;
    const auto* room = dynamic_cast<const CObjRoom*>(obj.m_pObj);
    const auto* equipment = dynamic_cast<const CObjEquipment*>(obj.m_pObj);
    // Without a positive limit nothing can be exceeded, so the slicing is spared. An object that
    // is neither room nor equipment also leaves here, which is why equipment can be used below
    // whenever room is null.
    if (room != nullptr
            ? room->m_maxStudents <= 0 && room->m_maxPeople <= 0 && room->m_maxGroups <= 0 && room->m_maxActivities <= 0
            : equipment == nullptr || equipment->m_quantity <= 0)
        return false;
    const std::vector<int> points = SliceBounds(cells, check.cell);
    bool found = false;
    // Starting at 1 pairs each point with the one before it; with no cells there are no points and
    // the loop does not run.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const CSchedTime slice(day, points[i - 1], points[i]);
        // When a cell is being tried, only the slices it touches matter; conflicts already present
        // at other times are not its doing.
        if (check.cell != nullptr && !check.cell->m_time.Overlap(slice).IsValid())
            continue;
        CSchedCellPtr covering;
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            // The slice lies between neighbouring bounds, so a cell either covers all of it or
            // none. Skipped cells are left out of the use but still contribute bounds, which
            // merely makes the slices finer.
            if (cell->m_activity.IsSet() && cell->m_time.m_start <= slice.m_start && cell->m_time.m_end >= slice.m_end
                && !IsSkippedCell(*cell, check.skip))
                covering.AddCell(*cell);
        }
        if (check.cell != nullptr && check.cell->m_activity.IsSet()) {
            // The tried cell joins as a copy cut down to the slice, leaving the caller's cell
            // unchanged.
            CSchedCell tried(*check.cell);
            tried.m_time = slice;
            covering.AddCell(tried);
        }
        // Slices can fall in a gap: cells at 60 to 90 and 120 to 150 leave 90 to 120 uncovered.
        if (covering.IsEmpty())
            continue;
        // The compound assignment does not short-circuit, so later slices are still checked and
        // recorded after a first conflict.
        found |= room != nullptr ? CheckRoomSlice(obj, *room, slice, covering, check)
                                 : CheckEquipmentSlice(obj, *equipment, slice, covering, check);
    }
    return found;
}

bool CSchedConflicts::CheckRoomSlice(const CDataObj& obj, const CObjRoom& room, const CSchedTime& slice,
                                     const CSchedCellPtr& covering, const CSchedConflictCheck& check)
{
    CRoomOccupancy use;
    for (const CSchedCell* cell = covering.GetFirst(); cell != nullptr; cell = cell->m_next)
        use.Add(*cell);
    // A virtual room counts the entries of the student list, other rooms their total quantity.
    // Unnamed students are added in both cases, and through this sum they count towards people as
    // well.
    const int students = (room.m_locationType == CObjRoom::kVirtual ? use.students.GetCount() : use.students.TotalQuantity())
        + use.unnamedStudents;
    const int people = use.teachers.GetCount() + students;
    const int groups = use.groups.GetCount();
    const int capacityCode = MakeConflictCode(CONFLICT_CAPACITY_EXCEEDED, kKindRoom);
    bool found = false;
    // Records one limit passed, m_pValue2 naming which.
    const auto exceeded = [&](int count, int limit, int which) {
        // Reaching the limit exactly is allowed. With 32 students and a limit of 30, the record
        // gets an excess of 2 and a count of 32.
        if (limit == 0 || count <= limit)
            return;
        // Set before the record is made, because AddSliceConflict returns null when no list was
        // given and the answer must still be true.
        found = true;
        CSchedConflict* record = AddSliceConflict(obj, slice, covering, capacityCode, check);
        if (record != nullptr) {
            record->m_nValue = MakeConflictValue(count - limit, count);
            record->m_pValue2 = which;
        }
    };
    // These three limits are summed over all rooms of the covering cells, whereas the activities
    // below are held against this room alone.
    exceeded(students, use.SumLimits(&CObjRoom::m_maxStudents), kCapacityStudents);
    exceeded(people, use.SumLimits(&CObjRoom::m_maxPeople), kCapacityPeople);
    exceeded(groups, use.SumLimits(&CObjRoom::m_maxGroups), kCapacityGroups);
    // Counting with shared sets can only lower the number, so that work is done only when the
    // plain count is already too high.
    if (room.m_maxActivities > 0 && static_cast<int>(use.activities.size()) > room.m_maxActivities) {
        const int activities = use.CountActivitiesIn(obj);
        // A room for a single activity reports a double booking instead of a passed limit, if that
        // kind is on. Two activities of one sharing set count as 1, so they reach the other
        // branch, where 1 against 1 records nothing.
        if (activities > room.m_maxActivities && room.m_maxActivities == 1 && IsKindOn(CONFLICT_DOUBLE_BOOKED)) {
            found = true;
            AddSliceConflict(obj, slice, covering, MakeConflictCode(DoubleBookedField(covering, check), kKindRoom), check);
        } else {
            exceeded(activities, room.m_maxActivities, kCapacityActivities);
        }
    }
    return found;
}

bool CSchedConflicts::CheckEquipmentSlice(const CDataObj& obj, const CObjEquipment& equipment, const CSchedTime& slice,
                                          const CSchedCellPtr& covering, const CSchedConflictCheck& check)
{
    int used = 0;
    for (const CSchedCell* cell = covering.GetFirst(); cell != nullptr; cell = cell->m_next)
        used += cell->GetEquipmentQuantity(obj);
    // CheckCapacity has already turned away equipment without a positive quantity, so this
    // compares against a real limit.
    if (used <= equipment.m_quantity)
        return false;
    CSchedConflict* record =
        AddSliceConflict(obj, slice, covering, MakeConflictCode(DoubleBookedField(covering, check), kKindEquipment), check);
    if (record != nullptr)
        record->m_nValue = equipment.m_quantity - used;
    return true;
}

int CSchedConflicts::DoubleBookedField(const CSchedCellPtr& cells, const CSchedConflictCheck& check)
{
    // The marks are combined into the field before MakeConflictCode adds the kind, so the code
    // itself tells a main pass and fixated cells apart.
    return CONFLICT_DOUBLE_BOOKED | (check.mainPass ? CONFLICT_MARK_MAIN_PASS : 0)
        | (cells.HasFixated() ? CONFLICT_MARK_FIXATED : 0);
}

CSchedConflict* CSchedConflicts::AddSliceConflict(const CDataObj& obj, const CSchedTime& time, const CSchedCellPtr& cells,
                                                  int code, const CSchedConflictCheck& check)
{
    // Table and list are independent outputs, and either may be null. The table gets only time and
    // code; cells and further values go with the list's record, which the caller can fill in
    // through the returned pointer.
    if (check.table != nullptr)
        check.table->Add(CSchedComparisonSection(time, code));
    if (check.list == nullptr)
        return nullptr;
    CSchedConflict& record = AppendConflict(*check.list, obj, time, code);
    record.m_cells.AddCells(cells.GetFirst());
    return &record;
}

bool CSchedConflicts::CheckUnaccommodating(const CDataObj& room, const CSchedCellPtr& cells, const CSchedConflictCheck& check)
{
    if (room.IsNull() || !IsKindOn(CONFLICT_UNACCOMMODATING))
        return false;
    bool found = false;
    // Each equipment item and subject of the cell that names rooms, none of them this one.
    const auto checkCell = [&](const CSchedCell& cell) {
        const CObjActivity* activity = cell.GetActivity();
        // A room the activity itself lists is accepted, whatever its equipment or subjects name.
        if (activity == nullptr || activity->m_rooms.Find(room) >= 0 || IsSkippedCell(cell, check.skip))
            return;
        const auto roomsOf = [](const CObj* obj) -> const CDataObjs* {
            if (const auto* equipment = dynamic_cast<const CObjEquipment*>(obj); equipment != nullptr)
                return &equipment->m_rooms;
            if (const auto* subject = dynamic_cast<const CObjSubject*>(obj); subject != nullptr)
                return &subject->m_rooms;
            return nullptr;
        };
        for (const int kind : {kKindEquipment, kKindSubject}) {
            const CDataObjs objects = cell.GetObjects(kind);
            for (int i = 0; i < objects.GetCount(); ++i) {
                const CDataObjs* rooms = roomsOf(objects.GetPtrAt(i)->m_pObj);
                // An empty list makes no demand on the room. Equipment that names rooms A and B
                // conflicts with C, while equipment that names none fits anywhere.
                if (rooms == nullptr || rooms->IsEmpty() || rooms->Find(room) >= 0)
                    continue;
                found = true;
                const int code = MakeConflictCode(CONFLICT_UNACCOMMODATING, kKindRoom);
                if (check.table != nullptr)
                    check.table->Add(CSchedComparisonSection(cell.m_time, code));
                if (check.list != nullptr) {
                    CSchedConflict& record = AppendConflict(*check.list, room, cell.m_time, code);
                    // Each unsuited item gets a record of its own, so a cell with two of them
                    // yields two, told apart by this reference.
                    record.m_objOther = *objects.GetPtrAt(i);
                    record.m_cells.AddCell(cell);
                }
            }
        }
    };
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next)
        checkCell(*cell);
    // The tried cell is not part of the chain, so it needs its own call.
    if (check.cell != nullptr)
        checkCell(*check.cell);
    return found;
}

bool CSchedConflicts::CheckMissingResources(const CDataObj& activity, const CSchedCellPtr& cells,
                                            CSchedObjectListConflicts* list)
{
    // The cast gives null for a null object and for other kinds, and both end in no conflict.
    const auto* self = dynamic_cast<const CObjActivity*>(activity.m_pObj);
    if (self == nullptr || !IsKindOn(CONFLICT_MISSING_RESOURCE))
        return false;
    bool found = false;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (cell->IsBlocked())
            continue;
        // Walks the kinds as numbers, so the resource kinds must stay consecutive from
        // kKindTeacher to kKindLastResource.
        for (int kind = kKindTeacher; kind <= kKindLastResource; ++kind) {
            // Only lists from which a choice has to be made can lack one; the others are passed
            // over.
            if ((self->GetRefs(kind).GetFlags() & CObjActivity::kListChoice) == 0)
                continue;
            const CDataObjs chosen = cell->GetChoices(kind);
            // Missing means nothing chosen, or at least one choice that the activity cannot use.
            // With two chosen and CanUse giving 0 for the second, the loop stops there with
            // missing set.
            bool missing = chosen.IsEmpty();
            for (int i = 0; !missing && i < chosen.GetCount(); ++i)
                missing = self->CanUse(*chosen.GetPtrAt(i)) == 0;
            if (!missing)
                continue;
            found = true;
            if (list != nullptr) {
                CSchedConflict& record =
                    AppendConflict(*list, activity, cell->m_time, MakeConflictCode(CONFLICT_MISSING_RESOURCE, kKindActivity));
                // One record is made for each cell and kind, so a cell without a teacher and
                // without a room gives two if both are lists of choice; this value tells them
                // apart.
                record.m_nValue = kind;
                record.m_cells.AddCell(*cell);
            }
        }
    }
    return found;
}
