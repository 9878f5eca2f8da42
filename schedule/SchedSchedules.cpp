/*
 * Keeps one schedule per object and answers cell queries by combining the schedules of related
 * objects. A schedule is made on first demand, with the same object's schedule in the base set, if
 * there is one, as its parent. GetCells is the centre: it takes the object's own cells, then those
 * that reach it through groups, rooms, descendants, ancestors or browse members, and last cuts out
 * holidays. The same walk can gather the objects instead of their cells. Public methods take the
 * set's lock and call each other while holding it, so the lock has to be re-entrant.
 */
#include "schedule/SchedSchedules.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilThreadSafeShared.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/Objs.h"
#include "model/SchedDay.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/RetiredSchedules.h"
#include "schedule/Schedule.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/cells/SchedCellStats.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/comparison/SchedHolidayTimes.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

namespace {

// The objects whose descendants' cells and ancestors' blocks are theirs too.
bool IsTreeKind(int kind)
{
    return kind == kKindGroup || kind == kKindSubject || kind == kKindRoom;
}

// The institution the object belongs to, or the current one for an object outside any. It can
// still be null, so callers test it or pass it on as it is.
CObjInstitution* SchoolOf(const CObj& obj)
{
    return obj.m_pObjs != nullptr && obj.m_pObjs->m_pSchool != nullptr ? obj.m_pObjs->m_pSchool : GetCurrentSchool();
}

// The object as a T, null when it is none: one of T's own class, as most are, is known by its type
// alone, without the hierarchy search of a cast, which the cell query would make for each object.
template <class T>
T* CastTo(CObj& obj)
{
    // An object of a class derived from T fails the type comparison and is still found by the
    // cast; the comparison is only the quick way.
    return typeid(obj) == typeid(T) ? static_cast<T*>(&obj) : dynamic_cast<T*>(&obj);
}

}  // namespace

// Without a lock m_lock stays null and every guard in this class is given null. Such a set also
// never loads days beside other loaders, as CanLoadBeside requires a lock.
CSchedSchedules::CSchedSchedules(CSchedDocument& document, bool withLock, CSchedSchedules* base)
    : m_document(document), m_base(base),
      m_lock(withLock ? std::make_unique<CUtilThreadSafeSharedSection>() : nullptr)
{
}

CSchedSchedules::~CSchedSchedules()
{
    ClearAll();
}

void CSchedSchedules::ClearAll()
{
    CUtilThreadSafeLock lock(m_lock.get());
    m_objects.clear();
}

void CSchedSchedules::DeleteSchedules()
{
    CUtilThreadSafeLock lock(m_lock.get());
    CRetiredSchedules(*this).Destroy();
}

// Moves the schedules out and leaves the entries in the map, so that pointers to the entries stay
// valid. Entries without a schedule are passed over, and a later FindSchedule with create builds a
// new schedule in the same entry.
std::vector<std::unique_ptr<CSchedule>> CSchedSchedules::TakeSchedules()
{
    CUtilThreadSafeLock lock(m_lock.get());
    std::vector<std::unique_ptr<CSchedule>> schedules;
    schedules.reserve(m_objects.size());
    for (auto& [obj, data] : m_objects) {
        if (std::unique_ptr<CSchedule> schedule = data->TakeSchedule())
            schedules.push_back(std::move(schedule));
    }
    return schedules;
}

void CSchedSchedules::InvalidateAll()
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (auto& [obj, data] : m_objects)
        data->Clear();
}

// Reaches only schedules made afterwards: FindSchedule hands the number to each new one, and those
// already there are not told.
void CSchedSchedules::ExpectDays(int days)
{
    CUtilThreadSafeLock lock(m_lock.get());
    m_expectedDays = days;
}

CUtilThreadSafeCriticalSection* CSchedSchedules::GetLock() const
{
    return m_lock.get();
}

bool CSchedSchedules::IsMain() const
{
    return m_document.GetMainSchedules() == this;
}

bool CSchedSchedules::CanLoadBeside() const
{
    // A thread that already holds the lock must not go the shared way; LoadPlannedDay then files
    // under the whole lock instead.
    return m_lock != nullptr && !m_lock->IsHeldByCallingThread();
}

std::uint64_t CSchedSchedules::Scatter(std::uintptr_t bits)
{
    // Fibonacci hashing: objects of a kind lie a fixed size apart, which the low bits of their addresses
    // show.
    constexpr std::uint64_t kGolden = 0x9E3779B97F4A7C15ull;
    // The product mixes the address into its high bits, while its low bits still depend only on
    // the low bits of the address. Whoever needs fewer bits has to take them from the top, as
    // StripeOf does.
    return static_cast<std::uint64_t>(bits) * kGolden;
}

std::mutex& CSchedSchedules::StripeOf(const CObj* obj)
{
    // By the span the object lies in: loaders file their objects in the order of their addresses.
    const std::uintptr_t span = reinterpret_cast<std::uintptr_t>(obj) >> kStripeSpanBits;
    // The shift leaves the top kStripeBits bits, an index from 0 to 2^kStripeBits - 1, so
    // m_stripes needs that many entries; with 4 bits, say, the shift is 60 and the index 0 to 15.
    // Objects of one span share a stripe, so a run of neighbours stays with one mutex.
    return m_stripes[static_cast<std::size_t>(Scatter(span) >> (64 - kStripeBits))];
}

CSchedObject* CSchedSchedules::GetSchedObject(const CDataObj& obj, bool create)
{
    CUtilThreadSafeLock lock(m_lock.get());
    return FindSchedObject(obj, create);
}

// The look-up behind GetSchedObject, without a lock of its own: the caller holds it. Null for an
// unset reference, or when there is no entry and create is not asked.
CSchedObject* CSchedSchedules::FindSchedObject(const CDataObj& obj, bool create)
{
    if (!obj.IsSet())
        return nullptr;
    // In the main set the object itself carries the pointer to its entry, which spares the map
    // search. Without create even a null pointer is the final answer. Another set must not use the
    // pointer, as it leads to the main set's entry, and goes to the map.
    if (IsMain() && (obj.m_pObj->m_pSchedObject != nullptr || !create))
        return obj.m_pObj->m_pSchedObject;
    auto found = m_objects.find(obj.m_pObj);
    if (found != m_objects.end())
        return found->second.get();
    if (!create)
        return nullptr;
    auto made = std::make_unique<CSchedObject>(CDataObj(obj.m_pObj), *this);
    // The entry lives on the heap, so this pointer stays good after the move into the map and
    // while the map grows.
    CSchedObject* data = made.get();
    m_objects.emplace(obj.m_pObj, std::move(made));
    if (IsMain())
        obj.m_pObj->m_pSchedObject = data;
    return data;
}

void CSchedSchedules::ForgetObject(CObj* obj)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const auto found = m_objects.find(obj);
    if (found == m_objects.end())
        return;
    // Cleared before the erase destroys the entry, or the object would keep a dangling pointer.
    // The comparison leaves the pointer alone when another set forgets the object, since it then
    // belongs to the main set's entry.
    if (obj->m_pSchedObject == found->second.get())
        obj->m_pSchedObject = nullptr;
    m_objects.erase(found);
}

CSchedule* CSchedSchedules::GetSchedule(const CDataObj& obj, bool create)
{
    CUtilThreadSafeLock lock(m_lock.get());
    return FindSchedule(obj, create);
}

// Like FindSchedObject, to be called with the lock held. An entry can exist without a schedule,
// for example after TakeSchedules, so the two are tested and made separately.
CSchedule* CSchedSchedules::FindSchedule(const CDataObj& obj, bool create)
{
    CSchedObject* data = FindSchedObject(obj, create);
    if (data == nullptr)
        return nullptr;
    if (data->GetSchedule() == nullptr && create) {
        // The base set makes its schedule if it has none, so a derived schedule has a parent
        // whenever the set has a base. This takes the base's lock while this set's is held; taking
        // them in the opposite order elsewhere could deadlock.
        CSchedule* parent = m_base != nullptr ? m_base->GetSchedule(obj, true) : nullptr;
        auto schedule = std::make_unique<CSchedule>(this, data->GetObject(), parent);
        schedule->GetDays().ExpectDays(m_expectedDays);
        data->SetSchedule(std::move(schedule));
    }
    return data->GetSchedule();
}

// The lock travels with the schedule in the result, and the pointer is to be used only while that
// result lives. It is taken before the look-up, so that no other thread can remove the schedule in
// between, and it is held even when the schedule is null.
CSchedSchedules::CLockedSchedule CSchedSchedules::LockSchedule(const CDataObj& obj, bool create)
{
    CLockedSchedule locked;
    locked.lock = std::make_unique<CUtilThreadSafeLock>(m_lock.get());
    locked.schedule = GetSchedule(obj, create);
    return locked;
}

bool CSchedSchedules::HasSchedule(const CDataObj& obj)
{
    CUtilThreadSafeLock lock(m_lock.get());
    return GetSchedule(obj, false) != nullptr;
}

// Holds the set's lock from construction to destruction, so other threads wait for the whole walk.
// The walking thread itself is not kept out: it must not add or forget objects meanwhile, as that
// changes the map under m_at.
CSchedSchedules::CWalk::CWalk(CSchedSchedules& schedules)
    : m_schedules(schedules), m_lock(std::make_unique<CUtilThreadSafeLock>(schedules.m_lock.get())),
      m_at(schedules.m_objects.begin())
{
}

CSchedSchedules::CWalk::~CWalk() = default;

// Steps on before returning, so m_at already stands at the following entry while the caller works
// on this one. At the end obj and data keep their former values.
bool CSchedSchedules::CWalk::Next(CObj*& obj, CSchedObject*& data)
{
    if (m_at == m_schedules.m_objects.end())
        return false;
    obj = m_at->first;
    data = m_at->second.get();
    ++m_at;
    return true;
}

bool CSchedSchedules::IsDayPreloaded(const CDataObj& obj, const CDataObj& day)
{
    return KindOf(obj) == kKindActivity || KindOf(day) == kKindChangesDay || !IsMain();
}

void CSchedSchedules::AddDay(const CDataObj& day)
{
    m_document.GetDaySchedule(day);
    const CObjDay* object = CObjDay::FromRef(day);
    // Only the main set reads days from the file. Both loaders set the mark before they file any
    // cells, so a call that comes back here during the filing ends at this test instead of reading
    // the day again.
    if (object == nullptr || object->m_schedLoaded || !IsMain())
        return;
    if (day.GetKind() == kKindDay)
        LoadPlannedDay(day);
    else
        LoadChangesDay(day);
}

// Takes no lock over the whole look-up; its callers hold it, as the record they get belongs to the
// schedule. An object without a schedule has no record, and none is made for it here.
CScheduleDay* CSchedSchedules::FindDayRecord(const CDataObj& obj, const CDataObj& day)
{
    CSchedule* schedule = GetSchedule(obj, false);
    return schedule != nullptr ? schedule->GetDays().GetDay(day, false, day.GetKind() == kKindChangesDay) : nullptr;
}

bool CSchedSchedules::IsDayUnchecked(const CDataObj& obj, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (!IsMain())
        return false;
    const CScheduleDay* record = FindDayRecord(obj, day);
    // The stamp is the conflict generation at the last check, so a new generation makes every day
    // unchecked at once without visiting any. A day stamped 5 counts as checked while the
    // generation is 5 and as unchecked when it is 6. A day without a record has nothing to check.
    return record != nullptr && record->m_checkStamp != m_document.GetConflictGeneration();
}

void CSchedSchedules::MarkDayChecked(const CDataObj& obj, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (CScheduleDay* record = FindDayRecord(obj, day); record != nullptr)
        record->m_checkStamp = m_document.GetConflictGeneration();
}

// Clears the stamp and marks the day as changed, for the object and for those above it. The second
// step is taken even when there is no day record.
void CSchedSchedules::ResetDayCheck(const CDataObj& obj, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (CScheduleDay* record = FindDayRecord(obj, day); record != nullptr)
        record->m_checkStamp = 0;
    InvalidateObject(obj, day, false);
}

// Has work to do only for a planned day of an object other than an activity, in the main set:
// IsDayPreloaded is true for the rest. The day is asked for only for its effect on the schedule,
// and the record is not used.
void CSchedSchedules::PrepareDay(const CDataObj& obj, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (IsDayPreloaded(obj, day))
        return;
    if (CSchedule* schedule = GetSchedule(obj, true); schedule != nullptr)
        schedule->GetDays().GetDay(day, false, true);
}

// Drops what is held for the object, wholly with all, otherwise for the one day. A group, subject,
// room or activity passes this on to its ancestors, whose queries with descendants show its cells
// too. Objects without an entry are skipped, not given one.
void CSchedSchedules::InvalidateObject(const CDataObj& obj, const CDataObj& day, bool all)
{
    const auto invalidate = [this, &day, all](const CDataObj& ref) {
        if (CSchedObject* data = GetSchedObject(ref, false); data != nullptr) {
            if (all)
                data->Clear();
            else
                data->MarkDayChanged(day);
        }
    };
    invalidate(obj);
    const int kind = obj.GetKind();
    if (!obj.IsSet() || !(IsTreeKind(kind) || kind == kKindActivity))
        return;
    const CDataObjs& ancestors = *obj.m_pObj->GetCachedLinks(false);
    for (int i = 0; i < ancestors.GetCount(); ++i)
        invalidate(*ancestors.GetPtrAt(i));
}

// Makes the schedule when it is missing, so even a mere query can add an entry and a schedule to
// the set.
void CSchedSchedules::AppendOwnCells(CSchedCellPtr& result, const CDataObj& obj, const CSchedTime& time,
                                     bool includeBlocked, bool blockedOnly)
{
    if (CSchedule* schedule = GetSchedule(obj, true); schedule != nullptr)
        result.TakeCells(schedule->GetCells(time, false, includeBlocked, blockedOnly));
}

int CSchedSchedules::GetDayCellCount(const CDataObj& obj, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CSchedule* schedule = GetSchedule(obj, true);
    return schedule != nullptr ? schedule->GetCellCount(day) : 0;
}

// Adds up the counts object by object: a cell held by two of the objects counts twice. The lock
// spans the loop, so all counts come from one state of the set.
int CSchedSchedules::SumDayCellCount(const CDataObjs& objects, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    int cells = 0;
    for (int i = 0; i < objects.GetCount(); ++i)
        cells += GetDayCellCount(*objects.GetPtrAt(i), day);
    return cells;
}

bool CSchedSchedules::HasCellsOnDay(const CDataObjs& objects, const CDataObj& day)
{
    CUtilThreadSafeLock lock(m_lock.get());
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (CSchedule* schedule = GetSchedule(*objects.GetPtrAt(i), true); schedule != nullptr && schedule->HasCellsOn(day))
            return true;
    }
    return false;
}

CSchedCellPtr CSchedSchedules::GetCellsOfObjects(const CDataObjs& objects, const CSchedTime& time,
                                                 bool withDescendants, const CSchedBrowse* browse, bool withBlocked)
{
    CUtilThreadSafeLock lock(m_lock.get());
    CSchedCellQuery query;
    query.withDescendants = withDescendants;
    query.browse = browse;
    query.withBlocked = withBlocked;
    // Built like the result in GetCells: a cell that belongs to two of the objects appears twice.
    CSchedCellPtr result(nullptr, false);
    for (int i = 0; i < objects.GetCount(); ++i)
        result.AddCells(GetCells(*objects.GetPtrAt(i), time, query).GetFirst());
    return result;
}

// Lists the objects whose cells a query for obj would read, by running GetCells in its collecting
// mode, where the returned cells do not matter. Keeping both in one walk keeps the list in step
// with the query.
void CSchedSchedules::CollectRelatedObjects(CDataObjs& list, const CDataObj& obj, bool withDescendants,
                                            const CSchedBrowse* browse)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (!obj.IsSet())
        return;
    const int kind = obj.GetKind();
    if (kind == kKindActivity) {
        list.Add(obj);
    } else if (kind == kKindSet) {
        // A set is answered here because GetCells in collecting mode would list the set itself as
        // well as its children.
        if (const CDataObjs* children = obj.m_pObj->GetChildren(); children != nullptr)
            list.AddArray(*children);
    } else {
        CSchedCellQuery query;
        query.withDescendants = withDescendants;
        query.browse = browse;
        query.collect = &list;
        GetCells(obj, CSchedTime(), query);
    }
}

CSchedCellPtr CSchedSchedules::GetActivityCells(CObj* activity, const CSchedTime& time, bool ownOnly, bool widenFirst,
                                                bool includeBlocked, bool follow, bool includeFixated)
{
    CUtilThreadSafeLock lock(m_lock.get());
    if (activity == nullptr)
        return CSchedCellPtr();
    CSchedule* schedule = GetSchedule(activity->m_selfRef, true);
    return schedule->GetActivityCells(activity->m_selfRef, time, ownOnly, widenFirst, includeBlocked, follow,
                                      includeFixated);
}

// Replaces a group or subject by its students, or a group by its teachers, when the browse shows
// that kind. True means the query is answered, even if the member list is empty, and GetCells then
// leaves out the object's own cells. A null list, such as for a subject browsed by teacher, gives
// false and the usual path.
bool CSchedSchedules::AppendBrowseMembers(CSchedCellPtr& result, CObj& obj, const CSchedTime& time,
                                          const CSchedCellQuery& query)
{
    const int browseKind = query.browse != nullptr ? query.browse->m_objectKind : -1;
    const CDataObjs* members = nullptr;
    if (browseKind == kKindStudent) {
        if (auto* group = dynamic_cast<CObjGroup*>(&obj))
            members = &group->m_students;
        else if (auto* subject = dynamic_cast<CObjSubject*>(&obj))
            members = &subject->m_students;
    } else if (browseKind == kKindTeacher) {
        if (auto* group = dynamic_cast<CObjGroup*>(&obj))
            members = &group->m_teachers;
    }
    if (members == nullptr)
        return false;
    // A fresh query that carries over only the collecting list. Without the browse, each member is
    // queried as itself.
    CSchedCellQuery memberQuery;
    memberQuery.withDescendants = true;
    memberQuery.collect = query.collect;
    for (int i = 0; i < members->GetCount(); ++i)
        result.AddCells(GetCells(*members->GetPtrAt(i), time, memberQuery).GetFirst());
    if (query.withDescendants) {
        if (const CDataObjs* children = obj.GetChildren(); children != nullptr) {
            // The children get the browse back, so each is replaced by its own members in turn,
            // down the whole tree. A person listed in both parent and child is reached twice.
            CSchedCellQuery childQuery = memberQuery;
            childQuery.browse = query.browse;
            for (int i = 0; i < children->GetCount(); ++i)
                result.AddCells(GetCells(*children->GetPtrAt(i), time, childQuery).GetFirst());
        }
    }
    return true;
}

// Adds the cells that occupy the object without being its own: for a student or teacher those of
// groups and of a linked person, for equipment those of its rooms, for a group, subject or room
// those of descendants and the blocks of ancestors. When the query collects, related objects are
// listed instead.
void CSchedSchedules::AppendOccupyingCells(CSchedCellPtr& result, CObj& obj, const CSchedTime& time,
                                           const CSchedCellQuery& query)
{
    const int kind = obj.m_selfRef.GetKind();
    const CDataObjs* groups = nullptr;
    // Each of these classes makes its objects of its own kind, which spares the casts of other objects.
    if (auto* student = obj.m_kind == kKindStudent ? CastTo<CObjStudent>(obj) : nullptr)
        groups = &student->m_groups;
    else if (auto* teacher = obj.m_kind == kKindTeacher ? CastTo<CObjTeacher>(obj) : nullptr)
        groups = &teacher->m_groups;
    if (groups != nullptr) {
        for (int i = 0; i < groups->GetCount(); ++i) {
            CObj* member = groups->GetPtrAt(i)->m_pObj;
            auto* group = member != nullptr && member->m_kind == kKindGroup ? CastTo<CObjGroup>(*member) : nullptr;
            // A group occupies the person only if its count mode for that kind of person is
            // kModeAll; other groups are passed over.
            if (group == nullptr || group->GetCountMode(kind) != CObjGroup::kModeAll)
                continue;
            if (query.collect != nullptr)
                query.collect->AddArray(kind == kKindTeacher ? *groups : CDataObjs(group->m_selfRef));
            else
                AppendOwnCells(result, group->m_selfRef, time, false, false);
        }
        CObjInstitution* school = SchoolOf(obj);
        CObj* linked = school != nullptr ? school->GetLinkedPerson(obj) : nullptr;
        if (query.withLinkedPerson && !obj.m_strShortName.IsEmpty() && linked != nullptr) {
            CSchedCellQuery linkedQuery = query;
            // Without this, two persons linked to each other would query one another without end.
            linkedQuery.withLinkedPerson = false;
            linkedQuery.blockedOnly = false;
            result.AddCells(GetCells(linked->m_selfRef, time, linkedQuery).GetFirst());
        }
        return;
    }
    if (auto* equipment = obj.m_kind == kKindEquipment ? CastTo<CObjEquipment>(obj) : nullptr) {
        if (query.collect != nullptr) {
            query.collect->AddArray(equipment->m_rooms);
        } else {
            for (int i = 0; i < equipment->m_rooms.GetCount(); ++i)
                AppendOwnCells(result, *equipment->m_rooms.GetPtrAt(i), time, false, false);
        }
        return;
    }
    if (!IsTreeKind(kind))
        return;
    if (query.withDescendants) {
        const CDataObjs& descendants = *obj.GetCachedDescendants(false);
        if (query.collect != nullptr) {
            query.collect->AddArray(descendants);
        } else {
            for (int i = 0; i < descendants.GetCount(); ++i)
                AppendOwnCells(result, *descendants.GetPtrAt(i), time, false, false);
        }
    }
    // Blocks pass down the tree and lessons pass up. If B lies under A, a query for A with
    // descendants shows B's lessons but not B's blocks, while a query for B shows A's blocks but
    // not A's lessons. When collecting, ancestors are left out.
    if (query.collect == nullptr && query.withBlocked && query.withAncestorBlocks) {
        const CDataObjs& ancestors = *obj.GetCachedLinks(false);
        for (int i = 0; i < ancestors.GetCount(); ++i)
            AppendOwnCells(result, *ancestors.GetPtrAt(i), time, true, true);
    }
}

CSchedCellPtr CSchedSchedules::GetCells(const CDataObj& obj, const CSchedTime& time, const CSchedCellQuery& query)
{
    CUtilThreadSafeLock lock(m_lock.get());
    const CSchedSourceDaysMemo memo;
    if (!obj.IsSet())
        return CSchedCellPtr();
    CSchedCellPtr result(nullptr, false);  // sorted, a cell reached twice kept twice
    CObj& object = *obj.m_pObj;
    // Such an object gives neither cells nor collected objects, whatever the query asks.
    if (object.IsLarge(false))
        return result;
    const int kind = obj.GetKind();
    // Tested before the kind, so it holds for activities and sets too: just the object's own
    // blocked cells, with no related objects and nothing collected.
    if (query.blockedOnly) {
        AppendOwnCells(result, obj, time, query.withBlocked, true);
    } else if (kind == kKindActivity) {
        if (query.collect != nullptr)
            query.collect->Add(obj);
        else
            result = GetActivityCells(&object, time, false, false, query.withBlocked, false, true);
    } else if (kind == kKindSet) {
        if (query.collect != nullptr)
            query.collect->Add(obj);
        // A set has no cells of its own here: its result is that of its child activities, though
        // in collecting mode it is listed beside them.
        if (const CDataObjs* children = object.GetChildren(); children != nullptr) {
            for (int i = 0; i < children->GetCount(); ++i) {
                const CDataObj& child = *children->GetPtrAt(i);
                if (query.collect != nullptr)
                    query.collect->Add(child);
                else
                    result.AddCells(
                        GetActivityCells(child.m_pObj, time, false, false, query.withBlocked, false, true).GetFirst());
            }
        }
    } else if (AppendBrowseMembers(result, object, time, query)) {
        // Can return before the holidays are cut, since the members' and children's cells came
        // through GetCells, which has cut them already.
        return result;
    } else {
        if (query.collect != nullptr)
            query.collect->Add(obj);
        else
            AppendOwnCells(result, obj, time, query.withBlocked, false);
        AppendOccupyingCells(result, object, time, query);
    }
    // The day's own class is known by its type, without the cast that asking the reference makes.
    if (const CObjDay* day = CObjDay::FromRef(time.m_obj); !result.IsEmpty() && day != nullptr && day->IsDated())
        CutHolidays(time.m_obj, result);
    return result;
}

void CSchedSchedules::CutHolidays(const CDataObj& day, CSchedCellPtr& cells)
{
    if (!day.IsSet())
        return;
    // The day's own institution decides the holidays, not that of the object queried.
    for (const CSchedTime& holiday : GetHolidayTimes(day, SchoolOf(*day.m_pObj)))
        cells.CutTime(holiday);
}

void CSchedSchedules::FillDayStats(const CDataObj& object, const CDataObj& day, CSchedObjectStats& stats)
{
    CSchedStatsFiller* filler = m_document.GetStatsFiller();
    if (filler == nullptr)
        return;
    CSchedCellQuery query;
    query.withDescendants = IsTreeKind(object.GetKind());
    query.withBlocked = true;
    const CSchedCellPtr cells = GetCells(object, CSchedTime(day, 0, CSchedTime::kMaxMinute), query);
    // The filler gets the first cell and can reach the rest through its chain, so cells has to
    // outlive the call. With no cells, or no filler, stats stays as the caller passed it.
    if (const CSchedCell* first = cells.GetFirst(); first != nullptr)
        filler->FillDayStats(*first, object, stats, true);
}

// Empty when the document has no schedule record for the day.
CDataObjs CSchedSchedules::GetLinkedDays(const CDataObj& day)
{
    CDataObjs days;
    if (CSchedDay* record = m_document.GetDaySchedule(day); record != nullptr)
        record->AddLinkedDayObjects(days);
    return days;
}
