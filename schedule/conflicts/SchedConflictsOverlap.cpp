// The overlap checks of CSchedConflicts: the cells of one object two by two (Double Booked,
// Unavailable, May Not Overlap, Break Too Short), and a group against the groups it may not overlap.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/Objs.h"
#include "model/SchedTime.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/comparison/SchedComparisonSectionList.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "schedule/conflicts/SchedObjectListConflicts.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace {

// Whether the property is switched on in the schema of the kind's collection.
bool IsOverlapPropertyEnabled(int kind, int propId)
{
    // With no current school, or no collection for the kind, the property counts as off.
    CObjInstitution* school = GetCurrentSchool();
    const CObjs* objs = school != nullptr ? school->GetObjs(kind) : nullptr;
    return objs != nullptr && objs->m_infos.IsEnabled(propId);
}

bool IsSetOfType(const CObjSet* set, int type)
{
    return set != nullptr && set->m_setType == type;
}

// Both activities in one set, which is then returned.
CObjSet* CommonSet(CObjActivity* a, CObjActivity* b)
{
    if (a == nullptr || b == nullptr)
        return nullptr;
    CObjSet* set = a->GetEffectiveSet();
    return set != nullptr && set == b->GetEffectiveSet() ? set : nullptr;
}

// The cell has chosen the object for an activity whose list of its kind offers it per cell or is open.
bool IsChosenPerCell(const CSchedCell& cell, const CDataObj& obj)
{
    const CObjActivity* activity = cell.GetActivity();
    if (activity == nullptr)
        return false;
    const int kind = obj.GetKind();
    return (activity->CanUse(obj) & (CObjActivity::kListChoice | CObjActivity::kListOpen)) != 0
        && cell.GetChoices(kind).Find(obj) >= 0;
}

// The list with every ancestor of its objects.
CDataObjs WithAncestors(const CDataObjs& list)
{
    CDataObjs widened = list;
    widened.AddArray(list.CollectAncestors());
    return widened;
}

bool IsGroupIn(const CDataObj& group, CObj& other)
{
    return other.GetCachedLinks(false)->Find(group) >= 0;
}

// The bit of the n-th partner group (from 1): the 31st on share the top bit, which only an unsigned
// shift reaches.
unsigned PartnerGroupBit(std::size_t position)
{
    // Position 1 gives 2 and position 2 gives 4, which leaves bit 0 free for the group's own cells
    // in CheckGroupOverlaps. A shift by 32 or more would be undefined, hence the fixed value.
    return position < 31 ? 1U << position : 0x80000000U;
}

}  // namespace

// Sets what the checks have in common and hands the new record to the list. Callers fill in cells
// and values through the returned reference, which is good only until the record is released.
CSchedConflict& CSchedConflicts::AppendConflict(CSchedObjectListConflicts& list, const CDataObj& obj,
                                                const CSchedTime& time, int code)
{
    auto* record = new CSchedConflict;
    record->m_obj = obj;
    record->m_time = time;
    record->m_nCode = code;
    list.AddTail(record);
    return *record;
}

// Compares addresses: the filter matches as the activity itself or as its direct parent, not as a
// more distant ancestor.
bool CSchedConflicts::IsExcludedBy(CObjActivity& activity, const CObj& filter)
{
    return &filter == &activity || activity.GetParent().m_pObj == &filter;
}

// Within one may-overlap set, sections match when the shorter name begins the longer one: "1"
// matches "1" and "1a", but not "2a".
bool CSchedConflicts::HasMatchingSection(CObjActivity* a, CObjActivity* b)
{
    if (!IsSetOfType(CommonSet(a, b), CObjSet::SET_MAY_OVERLAP))
        return false;
    const CString& first = a->m_strSection;
    const CString& second = b->m_strSection;
    // An empty name begins every other, so without this test an activity with no section would
    // match all the others.
    if (first.IsEmpty() || second.IsEmpty())
        return false;
    const CString& shorter = first.GetLength() <= second.GetLength() ? first : second;
    const CString& longer = &shorter == &first ? second : first;
    return longer.Left(shorter.GetLength()) == shorter;
}

bool CSchedConflicts::HasMayOverlapGroup(const CDataObjs& groupsA, const CDataObjs& groupsB)
{
    for (int i = 0; i < groupsA.GetCount(); ++i) {
        const auto* group = dynamic_cast<const CObjGroup*>(groupsA.GetPtrAt(i)->m_pObj);
        if (group != nullptr && group->m_mayOverlap.Intersects(groupsB))
            return true;
    }
    return false;
}

// Ancestors are searched on both sides, so a ban between two parent subjects also holds for their
// children. If Science lists Arts, Physics against Painting is found, and first and second name
// Science and Arts, the pair that carries the ban. Both are left untouched when nothing is found.
bool CSchedConflicts::FindMayNotOverlap(const CDataObjs& subjectsA, const CDataObjs& subjectsB, CDataObj& first,
                                        CDataObj& second)
{
    const CDataObjs widenedA = WithAncestors(subjectsA);
    const CDataObjs widenedB = WithAncestors(subjectsB);
    for (int i = 0; i < widenedA.GetCount(); ++i) {
        const auto* subject = dynamic_cast<const CObjSubject*>(widenedA.GetPtrAt(i)->m_pObj);
        if (subject == nullptr)
            continue;
        const CDataObjs& listed = subject->m_mayNotOverlap;
        for (int j = 0; j < listed.GetCount(); ++j) {
            if (widenedB.Find(*listed.GetPtrAt(j)) >= 0) {
                first = *widenedA.GetPtrAt(i);
                second = *listed.GetPtrAt(j);
                return true;
            }
        }
    }
    return false;
}

// Where the start or end room property is off for activities, the cell's ordinary rooms take its
// place.
CDataObjs CSchedConflicts::TravelRooms(const CSchedCell& cell, int roleKind)
{
    const int role = roleKind == kKindEndRoom ? kPropEndRoom : kPropStartRoom;
    return cell.GetObjects(IsOverlapPropertyEnabled(kKindActivity, role) ? roleKind : kKindRoom);
}

// Reads each list on first request and keeps it by cell address, so the many pairs of one cell
// share it and the cells must outlive the cache. An unset optional means not read yet, unlike an
// empty list.
const CDataObjs& CSchedConflicts::CTravelRoomLists::Of(const CSchedCell& cell, int roleKind)
{
    CCellRooms& rooms = m_cells[&cell];
    std::optional<CDataObjs>& list = roleKind == kKindEndRoom ? rooms.from : rooms.to;
    if (!list)
        list = TravelRooms(cell, roleKind);
    return *list;
}

// Decides whether an overlap is permitted, by a common set or else by the groups' own lists, and
// then withdraws the permission in two cases.
bool CSchedConflicts::MayShareTime(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b) const
{
    CObjActivity* first = a.GetActivity();
    CObjActivity* second = b.GetActivity();
    const CObjSet* set = CommonSet(first, second);
    bool share = IsSetOfType(set, CObjSet::SET_SIMULTANEOUS) || IsSetOfType(set, CObjSet::SET_MAY_OVERLAP);
    if (!share && IsOverlapPropertyEnabled(kKindGroup, kPropGroupMayOverlap))
        share = HasMayOverlapGroup(a.GetObjects(kKindGroup), b.GetObjects(kKindGroup));
    // For a group, matching sections end the permission: "1" and "2" of a may-overlap set may run
    // side by side, "1" and "1a" may not.
    if (share && obj.GetKind() == kKindGroup && HasMatchingSection(first, second))
        share = false;
    // An object chosen for the cell itself takes part in both and cannot be in two places.
    return share && !IsChosenPerCell(a, obj) && !IsChosenPerCell(b, obj);
}

// Judges an overlap that MayShareTime has not permitted. Rooms and equipment are never reported
// here. For other checked objects the overlap alone is enough, except for groups, which need the
// closer look below.
bool CSchedConflicts::IsDoubleBooked(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b) const
{
    const int kind = obj.GetKind();
    if (kind == kKindRoom || kind == kKindEquipment || !IsCheckedObject(obj) || !IsKindOn(CONFLICT_DOUBLE_BOOKED))
        return false;
    if (kind != kKindGroup)
        return true;
    CObjActivity* first = a.GetActivity();
    CObjActivity* second = b.GetActivity();
    if (first != nullptr && second != nullptr && (first->IsExtracurricular() || second->IsExtracurricular()))
        return false;
    const CDataObjs groupsA = a.GetObjects(kKindGroup);
    const CDataObjs groupsB = b.GetObjects(kKindGroup);
    if (groupsA.Find(obj) < 0 && groupsB.Find(obj) < 0)
        return false;
    for (int i = 0; i < groupsA.GetCount(); ++i) {
        const CDataObj& groupA = *groupsA.GetPtrAt(i);
        for (int j = 0; j < groupsB.GetCount(); ++j) {
            const CDataObj& groupB = *groupsB.GetPtrAt(j);
            // The same group on both sides counts if it is checked. Two different groups count if
            // a checked one is among the cached links of the other. The conditional binds more
            // loosely than ||, so both link tests belong to the second case.
            if (groupA.m_pObj == groupB.m_pObj ? IsCheckedObject(groupA)
                                               : (IsCheckedObject(groupA) && IsGroupIn(groupA, *groupB.m_pObj))
                        || (IsCheckedObject(groupB) && IsGroupIn(groupB, *groupA.m_pObj)))
                return true;
        }
    }
    return false;
}

bool CSchedConflicts::IsMayNotOverlap(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b, CDataObj& first,
                                      CDataObj& second) const
{
    if (obj.GetKind() == kKindSubject || !IsOverlapPropertyEnabled(kKindSubject, kPropSubjectMayNotOverlap)
        || !IsKindOn(CONFLICT_MAY_NOT_OVERLAP))
        return false;
    return FindMayNotOverlap(a.GetObjects(kKindSubject), b.GetObjects(kKindSubject), first, second);
}

// Gives an overlapping pair at most one kind and passes other pairs to CheckBreakTooShort. With a
// null list it only answers yes or no, as HasSkippedPartner needs. When both is false, an overlap
// records a alone.
bool CSchedConflicts::CheckCellPair(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b,
                                    CSchedObjectListConflicts* list, bool both, CTravelRoomLists& rooms) const
{
    if (obj.IsNull() || obj.m_pObj->m_pObjs == nullptr || (a.m_activity.IsNull() && b.m_activity.IsNull()))
        return false;
    const CSchedTime overlap = a.m_time.Intersect(b.m_time);
    if (!overlap.IsValid())
        return CheckBreakTooShort(obj, a, b, list, rooms);
    int kind = 0;
    CDataObj first;
    CDataObj second;
    const int fixated = a.IsFixated() || b.IsFixated() ? CONFLICT_MARK_FIXATED : 0;
    // The order of the tests decides the kind. A pair with a blocked cell ends here even when the
    // unavailable kind is off, so it never turns into a double booking. MayShareTime must come
    // before the last two tests, which do not ask for permission themselves.
    if (a.m_activity.IsSet() && a.m_activity.m_pObj == b.m_activity.m_pObj)
        kind = CONFLICT_SAME_ACTIVITY;
    else if (a.IsBlocked() || b.IsBlocked())
        kind = IsKindOn(CONFLICT_UNAVAILABLE) ? CONFLICT_UNAVAILABLE : 0;
    else if (MayShareTime(obj, a, b))
        kind = 0;
    else if (IsDoubleBooked(obj, a, b))
        kind = CONFLICT_DOUBLE_BOOKED | fixated;
    else if (IsMayNotOverlap(obj, a, b, first, second))
        kind = CONFLICT_MAY_NOT_OVERLAP | fixated;
    if (kind == 0)
        return false;
    if (list != nullptr) {
        CSchedConflict& record = AppendConflict(*list, obj, overlap, MakeConflictCode(kind, obj.GetKind()));
        record.m_cells.AddCell(a);
        if (both)
            record.m_cells.AddCell(b);
        record.m_objOther = first;
        record.m_pValue2 = reinterpret_cast<INT_PTR>(second.m_pObj);
    }
    return true;
}

// Compares the gap between two cells with the minutes needed from one to the other. One pair can
// give several conflicts: one for the online change and one for each pair of rooms too far apart.
bool CSchedConflicts::CheckBreakTooShort(const CDataObj& obj, const CSchedCell& a, const CSchedCell& b,
                                         CSchedObjectListConflicts* list, CTravelRoomLists& rooms) const
{
    const int kind = obj.GetKind();
    if ((kind != kKindGroup && kind != kKindStudent && kind != kKindTeacher) || !IsKindOn(CONFLICT_BREAK_TOO_SHORT)
        || (a.m_activity.IsSet() && a.m_activity.m_pObj == b.m_activity.m_pObj) || !a.m_time.IsValid()
        || !b.m_time.IsValid())
        return false;
    // The caller sends only cells that do not intersect, so if a does not end by the start of b, b
    // is the earlier one.
    const CSchedCell& first = a.m_time.m_end <= b.m_time.m_start ? a : b;
    const CSchedCell& second = &first == &a ? b : a;
    const int gap = second.m_time.m_start - first.m_time.m_end;
    bool found = false;
    // Records the pair as too close for the minutes they need between them.
    const auto tooShort = [&](int needed) {
        found = true;
        if (list == nullptr)
            return;
        // The conflict covers the part of the later cell that falls within the needed minutes. If
        // the first ends at 600, the second starts at 605 and 10 are needed, that is 605 to 610,
        // with needed 10 and gap 5.
        const CSchedTime after(first.m_time.m_obj, first.m_time.m_end, first.m_time.m_end + needed);
        CSchedConflict& record = AppendConflict(*list, obj, second.m_time.Intersect(after),
                                                MakeConflictCode(CONFLICT_BREAK_TOO_SHORT, kind));
        record.m_cells.AddCell(first);
        record.m_cells.AddCell(second);
        record.m_nValue = MakeConflictValue(needed, gap);
    };
    const int fromHome = m_document.GetOnlineGap();
    if (fromHome > 0 && first.GetActivity() != nullptr && second.GetActivity() != nullptr
        && first.IsOnline() != second.IsOnline() && gap < fromHome)
        tooShort(fromHome);
    const CDataObjs& fromRooms = rooms.Of(first, kKindEndRoom);
    const CDataObjs& toRooms = rooms.Of(second, kKindStartRoom);
    for (int i = 0; i < fromRooms.GetCount(); ++i) {
        auto* from = dynamic_cast<CObjRoom*>(fromRooms.GetPtrAt(i)->m_pObj);
        for (int j = 0; from != nullptr && j < toRooms.GetCount(); ++j) {
            const int distance = from->GetDistance(*toRooms.GetPtrAt(j), true);
            if (distance > 0 && gap < distance)
                tooShort(distance);
        }
    }
    return found;
}

// Without check.cell each placed cell meets every later one: a, b and c give ab, ac and bc. With
// it, placed cells meet only that cell. Conflicts go to the table, the list, both or neither, and
// the result does not depend on which are given.
bool CSchedConflicts::CheckCellPairs(const CDataObj& obj, const CSchedCellPtr& cells, const CSchedConflictCheck& check) const
{
    if (obj.IsNull())
        return false;
    if (obj.GetKind() == kKindSet && static_cast<const CObjSet*>(obj.m_pObj)->m_setType != CObjSet::SET_MAY_NOT_OVERLAP)
        return false;
    // An object that is not checked still goes on for blocked cells and for subjects that may not
    // overlap, as those tests do not ask IsCheckedObject.
    if (!IsCheckedObject(obj) && !cells.HasBlocked()
        && (obj.GetKind() == kKindSubject || !IsOverlapPropertyEnabled(kKindSubject, kPropSubjectMayNotOverlap)))
        return false;
    // The query reads a lesson once for each route to it (a lesson of three classes three times on
    // their year): each placed cell is paired once, so that none meets itself and no pair comes twice.
    std::vector<const CSchedCell*> placed;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
        if (std::ranges::none_of(placed, [cell](const CSchedCell* kept) { return kept->IsSamePlacedCell(*cell); }))
            placed.push_back(cell);
    }
    const bool both = check.cell == nullptr;
    bool found = false;
    CTravelRoomLists rooms;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const CSchedCell* a = placed[i];
        if (HasSkippedPartner(obj, *a, check, rooms))
            continue;
        const int marker = PairMarker(*a, check.mainPass);
        // The single cell becomes a span of one, so both modes share the loop below. For the last
        // placed cell the other span is empty.
        const std::span<const CSchedCell* const> partners =
            check.cell != nullptr ? std::span(&check.cell, 1) : std::span(placed).subspan(i + 1);
        for (const CSchedCell* b : partners) {
            // Apart in time, two cells can only be too close.
            if ((check.kinds & CONFLICT_BREAK_TOO_SHORT) == 0 && !a->m_time.Intersect(b->m_time).IsValid())
                continue;
            CSchedObjectListConflicts fresh;
            if (!CheckCellPair(obj, *a, *b, &fresh, both, rooms))
                continue;
            found = true;
            // Each record leaves the local list and goes either to check.list or to Release, so
            // none is left behind.
            while (!fresh.IsEmpty()) {
                CSchedConflict* record = fresh.RemoveHead();
                if (check.table != nullptr) {
                    const int code = record->m_nCode;
                    // Keeps the low seven bits of the code and puts kind and marker together from
                    // bit 8 up: joined to 0x21, they become 0x2100. The record in the list keeps
                    // its code without the marker.
                    const int marked = (code & 0x7F) | static_cast<int>(static_cast<unsigned>(ConflictKindOf(code) | marker) << 8);
                    check.table->Add(CSchedComparisonSection(record->m_time, marked));
                }
                if (check.list != nullptr)
                    check.list->AddTail(record);
                else
                    record->Release();
            }
        }
    }
    return found;
}

// A cell is left out if it conflicts with a cell chained from check.skip or if its activity falls
// under check.filter. The null list keeps conflicts with skipped cells from being reported.
bool CSchedConflicts::HasSkippedPartner(const CDataObj& obj, const CSchedCell& cell, const CSchedConflictCheck& check,
                                        CTravelRoomLists& rooms) const
{
    for (const CSchedCell* skipped = check.skip; skipped != nullptr; skipped = skipped->m_next) {
        if (CheckCellPair(obj, cell, *skipped, nullptr, check.cell == nullptr, rooms))
            return true;
    }
    CObjActivity* activity = cell.GetActivity();
    return check.filter != nullptr && activity != nullptr && IsExcludedBy(*activity, *check.filter);
}

// Only the first cell of a pair decides the marker. Dated activities are marked in any pass and
// get a second mark in the main pass; the other cases are marked in the main pass alone.
int CSchedConflicts::PairMarker(const CSchedCell& first, bool mainPass)
{
    if (first.IsBlocked())
        return mainPass ? CONFLICT_MARK_FIRST_BLOCKED : 0;
    if (!first.HasDatedActivity())
        return mainPass ? CONFLICT_MARK_MAIN_PASS : 0;
    return CONFLICT_MARK_DATED | (mainPass ? CONFLICT_MARK_MAIN_PASS_DATED : 0);
}

// Lays the lessons of the group and its partners over each other as bits joined by OR: bit 0 for
// the group, the next ones for partners. Each section with bit 0 and another bit is a conflict.
bool CSchedConflicts::CheckGroupOverlaps(const CDataObj& group, const CDataObj& day, const CSchedCellPtr& cells,
                                         const CSchedConflictCheck& check)
{
    const auto* self = dynamic_cast<const CObjGroup*>(group.m_pObj);
    if (self == nullptr || !IsKindOn(CONFLICT_MAY_NOT_OVERLAP) || !self->m_mayNotOverlap.HasLiveObj())
        return false;
    CSchedComparisonSectionList bits(CSchedComparisonSectionList::kCombineOr, CDataObj());
    CSchedTime range(day, 0, CSchedTime::kMaxMinute);
    if (check.cell != nullptr) {
        bits.Add(CSchedComparisonSection(check.cell->m_time, 1));
        range = check.cell->m_time;
    } else {
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->m_activity.IsSet())
                bits.Add(CSchedComparisonSection(cell->m_time, 1));
        }
    }
    CSchedCellQuery query;
    query.withDescendants = true;
    std::vector<CDataObj> partners;
    const CDataObjs& listed = self->m_mayNotOverlap;
    for (int i = 0; i < listed.GetCount(); ++i) {
        const CDataObj& partner = *listed.GetPtrAt(i);
        if (partner.IsDeleted())
            continue;
        const CSchedCellPtr partnerCells = m_schedules.GetCells(partner, range, query);
        for (const CSchedCell* cell = partnerCells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            if (cell->m_activity.IsNull())
                continue;
            // A partner gets its position with its first cell that has an activity, so groups
            // without lessons use up no bit. The entry must be added before size() gives the
            // position, which counts from 1.
            if (partners.empty() || partners.back().m_pObj != partner.m_pObj)
                partners.push_back(partner);
            bits.Add(CSchedComparisonSection(cell->m_time, static_cast<int>(PartnerGroupBit(partners.size()))));
        }
    }
    bool found = false;
    for (const CSchedComparisonSection& section : bits.GetSections()) {
        // Skips times without the group and times with it alone. Value 3 is the group with the
        // first partner, 5 with the second; 6 is two partners without the group.
        if ((section.m_value & 1) == 0 || section.m_value == 1)
            continue;
        found = true;
        const int code = MakeConflictCode(CONFLICT_MAY_NOT_OVERLAP, kKindGroup);
        if (check.table != nullptr)
            check.table->Add(CSchedComparisonSection(section.m_time, code));
        if (check.list == nullptr)
            continue;
        CSchedConflict& record = AppendConflict(*check.list, group, section.m_time, code);
        record.m_objOther = group;
        for (std::size_t n = 0; n < partners.size(); ++n) {
            if (record.m_pValue2 == 0 && (static_cast<unsigned>(section.m_value) & PartnerGroupBit(n + 1)) != 0)
                record.m_pValue2 = reinterpret_cast<INT_PTR>(partners[n].m_pObj);
            // The temporary holder lives to the end of this statement, so the chain of cells stays
            // valid while AddCells reads it.
            record.m_cells.AddCells(m_schedules.GetCells(partners[n], section.m_time, query).GetFirst());
        }
    }
    return found;
}
