/*
 * Turns the school's activities and sets into the numbered records and groups that automatic
 * scheduling works with. BuildActivities clears the old records, then has BuildIDInfo handle each
 * undeleted activity outside a set, and each set once. BuildIDInfo fills a record, has BuildChain
 * link the members of a chained set, has SplitRecord divide a quantity that needs two kinds of
 * lesson, and ties the resulting group to its scheduling instance. Sets of other types gain only a
 * group over their members' records. The records are owned by m_infos and point at each other with
 * plain pointers. ApplyBlocks reads the groups stored in m_objGroups[0].
 */
#include "document/VantorDoc.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/constraints/AutoConstraintKinds.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoInstanceValues.h"
#include "engine/constraints/ConstInstance.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "engine/constraints/Instances.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/SchedObjectStats.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <unordered_set>

namespace {

constexpr UINT kActivitiesPhrase = 2507;
constexpr UINT kNoTimeScalePhrase = 6469;
constexpr UINT kNotScheduledPhrase = 6470;
constexpr UINT kQuantitiesDifferPhrase = 5405;
constexpr UINT kQuantityScheduledPhrase = 5406;
constexpr UINT kLengthsDifferPhrase = 5407;
constexpr UINT kLengthScheduledPhrase = 5408;
constexpr UINT kLengthAboveQuantityPhrase = 5409;
constexpr int kActivitiesProgressSpan = 10;
constexpr int kStatusEvery = 25;

// The quantity in periods; 0 when it is unlimited or counted in minutes.
int PeriodQuantity(const CObjActivity& activity)
{
    return activity.m_inMinutes ? 0 : activity.m_quantity;
}

// Joins the parts as "first phrase.", the name on its own line, then "second phrase: value". The
// casts are needed because Format takes variable arguments and cannot convert a CString by itself.
CString ValueMessage(UINT first, const CString& name, UINT second, int value)
{
    CString text;
    text.Format(L"%s.\n%s\n%s: %d", static_cast<LPCTSTR>(GetPhrase(first)), static_cast<LPCTSTR>(name),
                static_cast<LPCTSTR>(GetPhrase(second)), value);
    return text;
}

// One undeleted member with content is enough for a set to be built. A set without a child list,
// or with an empty one, gives false, and BuildIDInfo then makes no record for it.
bool HasRecordableMember(CObjSet& set)
{
    const CDataObjs* members = set.GetChildren();
    for (int i = 0; members != nullptr && i < members->GetCount(); ++i) {
        auto* activity = static_cast<CObjActivity*>(members->GetAt(i).m_pObj);
        if (activity != nullptr && !activity->IsDeleted() && activity->HasContent())
            return true;
    }
    return false;
}

// Keeps the child order, which BuildChain relies on for its offsets and its previous and next
// links. Members without content are still in the result, so callers sort those out themselves.
std::vector<CObjActivity*> LiveMembers(CObjSet& set)
{
    std::vector<CObjActivity*> members;
    const CDataObjs* children = set.GetChildren();
    for (int i = 0; children != nullptr && i < children->GetCount(); ++i) {
        auto* activity = static_cast<CObjActivity*>(children->GetAt(i).m_pObj);
        if (activity != nullptr && activity->m_kind == kKindActivity && !activity->IsDeleted())
            members.push_back(activity);
    }
    return members;
}

}  // namespace

// Starts from nothing: the earlier records are dropped before new ones are added. When the
// document has no constraints part, instances stays null and the records are built without
// scheduling instances.
void CAutoEngine::BuildActivities()
{
    AppendStatusText(L"{\n" + GetPhrase(kActivitiesPhrase) + L"...}");
    DeleteInfos();
    // A document made without its constraints part has no scheduling instances to keep.
    auto* constraints = static_cast<CConstraints*>(m_pDoc->GetConstraints());
    CInstances* instances = constraints ? constraints->GetInstances(CInstances::MakeKey(kConstraintScheduling, kKindActivity), true) : nullptr;
    // This has to be set before the loop, because LinkSchedulingInstance attaches its instances to
    // m_pCellsConstraint.
    m_pCellsConstraint = m_constraints.AddConstraint(std::make_unique<CAutoConstraintCells>(this));

    const std::vector<CObj*> activities = LiveObjects(*m_pDoc->GetSchool(), kKindActivity);
    BeginProgressSteps(static_cast<int>(activities.size()), kActivitiesProgressSpan, CString(), 0, 100);
    // A set is built where its first member stands, and builds its members itself.
    std::unordered_set<const CObj*> sets;
    for (size_t i = 0; i < activities.size(); ++i) {
        StepProgress(CString());
        // The index starts at 0, so i + 1 is the number of activities reached: the suffix first
        // shows 25, then 50. Members of a set that is already built still count as steps.
        if ((i + 1) % kStatusEvery == 0)
            SetStatusSuffix(L"{" + CString(std::to_wstring(i + 1).c_str()) + L"}");
        CObj* activity = activities[i];
        CObj* set = activity->GetParent().m_pObj;
        if (set == nullptr || set->m_kind != kKindSet)
            BuildIDInfo(*activity, instances, -1, -1, -1);
        else if (sets.insert(set).second)
            BuildIDInfo(*set, instances, -1, -1, -1);
    }
}

// A school without a collection of this kind gives an empty result. The pointers still refer to
// the school's own objects; only the list is new.
std::vector<CObj*> CAutoEngine::LiveObjects(CObjSchool& school, int kind)
{
    CArray<CObj*> all;
    if (CObjs* objs = school.GetObjs(kind))
        objs->GetObjArray(all);
    std::vector<CObj*> live;
    live.reserve(static_cast<size_t>(all.GetSize()));
    std::copy_if(all.GetData(), all.GetData() + all.GetSize(), std::back_inserter(live),
                 [](CObj* object) { return !object->IsDeleted(); });
    return live;
}

// Destroys the records, so a pointer taken from AddInfo, including twin and chain links, must not
// be used after this call.
void CAutoEngine::DeleteInfos()
{
    m_infos.clear();
}

// A fixed quantity in periods is used as it stands when the week and day filters let the activity
// through. In the other cases, such as a quantity in minutes or a filter that excludes the week,
// the number comes from the statistics collected for m_week and m_dayObjs, or is 0 when that
// collection fails.
int CAutoEngine::GetLessonsToSchedule(CObjActivity& activity)
{
    int lessons = PeriodQuantity(activity);
    if (!FilterAllowsWeek(activity.GetOccurrenceFilter(kKindActivity)) || activity.IsNotForScheduling())
        lessons = 0;
    // An activity in a set must also pass the set's own filter, which is asked for only when there
    // is an effective set.
    if (activity.GetEffectiveSet() != nullptr && !FilterAllowsWeek(activity.GetOccurrenceFilter(kKindSet)))
        lessons = 0;
    if (lessons > 0)
        return lessons;
    CSchedObjectStats stats;
    CDataObjs week;
    week.Add(m_week);
    if (!activity.CollectQuantityStats(week, m_dayObjs, stats, -1))
        return 0;
    return stats.m_cells[CSchedObjectStats::kFigureUnits];
}

// The stored m_length is one less than the number of periods, so 0 means a single lesson and 1 a
// double one. Without a quantity in periods the length is 1.
int CAutoEngine::GetLessonLength(const CObjActivity& activity)
{
    return PeriodQuantity(activity) == 0 ? 1 : activity.m_length + 1;
}

// The longest lesson SplitRecord may form, with the same offset of one as GetLessonLength. For
// m_length 1 and m_lengthMax 2 the limit is 3 periods; an m_lengthMax below m_length has no
// effect.
int CAutoEngine::GetSplitLimit(const CObjActivity& activity)
{
    return PeriodQuantity(activity) == 0 ? 1 : std::max(activity.m_length, activity.m_lengthMax) + 1;
}

// True only if the activity is limited to certain periods and every one of them is a break. An
// empty list means no limit, so it gives false, as does a single ordinary or unresolved period.
bool CAutoEngine::IsBreakActivity(CObjActivity& activity)
{
    const CDataObjs& periods = activity.GetOccurrenceFilter(kKindActivity).m_periods;
    if (periods.GetCount() == 0)
        return false;
    for (int i = 0; i < periods.GetCount(); ++i) {
        const auto* period = static_cast<const CObjLesson*>(periods.GetAt(i).m_pObj);
        if (period == nullptr || period->m_break == 0)
            return false;
    }
    return true;
}

// An empty part of the filter must not exclude anything: without a live week entry each week
// passes. The terms and the days are then checked as well, and all three must agree.
bool CAutoEngine::FilterAllowsWeek(const CSchedFilter& filter) const
{
    const bool weeks = !filter.m_weeks.HasLiveObj() || filter.m_weeks.Find(m_week) >= 0;
    return weeks && CSchedFilter::MatchesTerms(filter.m_terms, m_week) && filter.MatchesAnyObject(m_dayObjs);
}

// Returns -1 when no scale is found. BuildIDInfo reports that to the user, and
// LinkSchedulingInstance then removes the scheduling instance.
int CAutoEngine::FindRecordTimeScale(CObj& object)
{
    if (object.m_kind != kKindSet)
        return FindTimeScaleIndex(m_pDoc->GetActivityLessons(object.m_selfRef, false));
    // The document finds a set's scale through the activities that reference it, which its members
    // are not: its members' scales, the first that has one.
    for (CObjActivity* member : LiveMembers(static_cast<CObjSet&>(object))) {
        if (CSchedLessons* lessons = m_pDoc->GetActivityLessons(member->m_selfRef, false))
            return FindTimeScaleIndex(lessons);
    }
    return -1;
}

// The raw pointer is taken before the move, since the unique_ptr is empty afterwards. Numbers come
// from m_nNextInfoID, which DeleteInfos does not reset.
CAutoIDInfo* CAutoEngine::AddInfo(CObj& object)
{
    auto record = std::make_unique<CAutoIDInfo>(this);
    record->m_number = m_nNextInfoID++;
    record->m_pObject = &object;
    CAutoIDInfo* added = record.get();
    m_infos.emplace(added->m_number, std::move(record));
    return added;
}

// The list must hold at least one record, because the first one is passed on through front().
CAutoGroup* CAutoEngine::FindOrCreateLessonGroup(const std::vector<CAutoIDInfo*>& records, CObj& object)
{
    CDataObjs objects;
    objects.Add(object.m_selfRef);
    return m_groups.FindOrCreate(records, CString(), object.m_kind, objects, records.front());
}

// For quantity, length and span, -1 means "work it out from the activity"; BuildChain passes other
// values to force a common one on its members. The result is null when nothing is recorded: for
// deleted objects, for those without content, and for sets that only get a group. Calls nest one
// level for a set, as BuildChain and BuildSetGroup call back here for each member.
CAutoIDInfo* CAutoEngine::BuildIDInfo(CObj& object, CInstances* instances, int quantity, int length, int span)
{
    if (object.IsDeleted())
        return nullptr;
    auto* set = object.m_kind == kKindSet ? static_cast<CObjSet*>(&object) : nullptr;
    auto* activity = object.m_kind == kKindActivity ? static_cast<CObjActivity*>(&object) : nullptr;
    if ((activity != nullptr && !activity->HasContent()) || (set != nullptr && !HasRecordableMember(*set)) ||
        (set == nullptr && activity == nullptr))
        return nullptr;
    // Only these three set types are placed as a chain with a head record. The rest leave their
    // members independent and join them in a group.
    if (set != nullptr && set->m_setType != CObjSet::SET_SIMULTANEOUS && set->m_setType != CObjSet::SET_CONSECUTIVE &&
        set->m_setType != CObjSet::SET_SUCCESSIVE) {
        BuildSetGroup(*set, instances);
        return nullptr;
    }

    CAutoIDInfo* record = AddInfo(object);
    record->m_timeScale = FindRecordTimeScale(object);
    if (record->m_timeScale == -1)
        m_messages.push_back(CString(GetPhrase(kNoTimeScalePhrase)) + L".\n" + record->GetName() + L"\n" +
                             GetPhrase(kNotScheduledPhrase) + L".");
    record->m_quantity = -1;
    record->m_length = -1;
    record->m_span = -1;
    if (activity != nullptr) {
        record->m_quantity = quantity != -1 ? quantity : GetLessonsToSchedule(*activity);
        record->m_length = length != -1 ? length : GetLessonLength(*activity);
        record->m_span = span != -1 ? span : activity->m_span;
        record->m_exCollections.AddForActivity(*this, m_pRoomType, object.m_selfRef);
        record->m_exCollections.AddForActivity(*this, m_pEquipmentType, object.m_selfRef);
        record->m_ignoresBreaks = IsBreakActivity(*activity);
        record->m_online = m_bOnline && activity->m_online;
        record->m_extracurricular = activity->IsExtracurricular();
    } else {
        BuildChain(*record, *set, instances);
    }
    // BuildChain leaves the head's quantity at -1, so a head ends with 0 here and its members
    // carry the lessons. Raising the length to at least 1 also keeps the remainder in SplitRecord
    // from dividing by zero.
    if (record->m_quantity < 0)
        record->m_quantity = 0;
    if (record->m_length < 1)
        record->m_length = 1;
    // A lesson cannot be longer than the whole quantity: with quantity 2 and length 3 the length
    // becomes 2 and a message says so. SplitRecord relies on this to leave the first record some
    // lessons when it splits by length.
    if (record->m_quantity > 0 && record->m_quantity < record->m_length) {
        record->m_length = record->m_quantity;
        m_messages.push_back(
            ValueMessage(kLengthAboveQuantityPhrase, record->GetName(), kLengthScheduledPhrase, record->m_length));
    }

    // The record's other fields must be filled before this call, because a twin copies them. A set
    // passes a limit of 0.
    CAutoGroup* group = SplitRecord(*record, activity != nullptr ? GetSplitLimit(*activity) : 0);
    m_objGroups[0][&object] = group;
    group->m_singleTimeScale = record->m_timeScale;
    LinkSchedulingInstance(*record, *group, instances);
    return record;
}

// Divides the quantity between the record and at most one twin, and returns the group that covers
// both, or the record's own group if there is no twin.
CAutoGroup* CAutoEngine::SplitRecord(CAutoIDInfo& record, int splitLimit)
{
    const int quantity = record.m_quantity;
    const int length = record.m_length;
    const int span = record.m_span;
    CAutoIDInfo* twin = nullptr;
    if (quantity > 0 && (quantity % length != 0 || length < splitLimit)) {
        int rest = quantity % length;
        // Lengthens the remainder while it stays within the limit and leaves something for the
        // record. With quantity 5, length 2 and limit 3 the rest grows from 1 to 3, giving one
        // lesson of 2 and one of 3. With limit 2 it stays 1, giving two lessons of 2 and one of 1.
        while (rest + length <= splitLimit && rest + length < quantity)
            rest += length;
        if (rest != 0) {
            twin = AddTwin(record, rest, rest, std::min(span, rest));
            record.m_pSplitTwin = twin;
            twin->m_pSplitTwin = &record;
        }
    } else if (quantity > 1 && span > 1) {
        // Here the lengths fit but the spans may not. For quantity 5, length 1 and span 2 the rest
        // is 1, so the record keeps 4 and the twin takes 1 with span 1.
        const int rest = quantity % (span * length);
        if (rest != 0) {
            twin = AddTwin(record, rest, length, rest);
            record.m_pSecondTwin = twin;
            twin->m_pSecondTwin = &record;
        }
    }
    record.m_pLessonGroup = FindOrCreateLessonGroup({&record}, *record.m_pObject);
    if (twin == nullptr)
        return record.m_pLessonGroup;
    twin->m_pLessonGroup = FindOrCreateLessonGroup({twin}, *record.m_pObject);
    return FindOrCreateLessonGroup({&record, twin}, *record.m_pObject);
}

// Moves the quantity over instead of copying it, so the sum of both records stays the same.
// Linking the two is left to SplitRecord, which knows what kind of twin it made.
CAutoIDInfo* CAutoEngine::AddTwin(CAutoIDInfo& record, int quantity, int length, int span)
{
    record.m_quantity -= quantity;
    CAutoIDInfo* twin = AddInfo(*record.m_pObject);
    twin->m_timeScale = record.m_timeScale;
    twin->m_quantity = quantity;
    twin->m_length = length;
    twin->m_span = span;
    twin->m_exCollections.Assign(record.m_exCollections);
    twin->m_ignoresBreaks = record.m_ignoresBreaks;
    twin->m_online = record.m_online;
    twin->m_extracurricular = record.m_extracurricular;
    return twin;
}

void CAutoEngine::LinkSchedulingInstance(CAutoIDInfo& record, CAutoGroup& group, CInstances* instances)
{
    const CDataObj& object = record.m_pObject->m_selfRef;
    if (instances == nullptr)
        return;
    // With nothing to place or no time scale, an instance kept in the document from before would
    // no longer apply, so it is removed.
    if (group.m_neededQuantity < 1 || record.m_timeScale == -1) {
        instances->RemoveInstance(object);
        return;
    }
    CConstInstance* document = instances->GetInstance(object, true);
    const CString needed(std::to_wstring(group.m_neededQuantity).c_str());
    // Minimum and maximum get the same number, so the instance asks for exactly the needed
    // quantity.
    document->SetMinText(0, -1, needed);
    document->SetMaxText(0, -1, needed);
    CAutoConstraintInstance* instance = m_constraints.GetOrCreateInstance(m_pCellsConstraint, &group, document, 0);
    if (instance == nullptr)
        return;
    if (const auto values = instance->m_values.find(-1); values != instance->m_values.end())
        values->second->m_weight = std::max(1, record.CountResources());
    // Twins share the instance because its quantity is that of the joint group. For a chain head,
    // m_pSplitTwin is the second head that BuildChain made.
    for (CAutoIDInfo* linked : {&record, record.m_pSplitTwin, record.m_pSecondTwin}) {
        if (linked != nullptr)
            linked->m_pSchedulingInstance = instance;
    }
}

void CAutoEngine::BuildSetGroup(CObjSet& set, CInstances* instances)
{
    std::vector<CAutoIDInfo*> records;
    for (CObjActivity* member : LiveMembers(set)) {
        CAutoIDInfo* record = BuildIDInfo(*member, instances, -1, -1, -1);
        if (record == nullptr)
            continue;
        records.push_back(record);
        if (record->m_pSplitTwin != nullptr)
            records.push_back(record->m_pSplitTwin);
    }
    if (records.empty())
        return;
    CDataObjs objects;
    objects.Add(set.m_selfRef);
    // A temporary record that serves only to form the set's name. It is not put into m_infos and
    // uses up no number.
    CAutoIDInfo named(this);
    named.m_pObject = &set;
    m_objGroups[0][&set] = m_groups.FindOrCreate(records, named.GetName(), kKindSet, objects);
}

// Links the members under the head record in set order. The head must already exist, and
// BuildIDInfo finishes it after this returns.
void CAutoEngine::BuildChain(CAutoIDInfo& chain, CObjSet& set, CInstances* instances)
{
    const int kind = set.m_setType;
    chain.m_chainKind = kind;
    chain.m_pChainHead = &chain;
    std::vector<CObjActivity*> members;
    bool sameQuantity = true;
    bool sameLength = true;
    bool sameSpan = true;
    int quantity = -1;
    int length = -1;
    int span = -1;
    // Keeps the smallest value and notes whether the values differ; -1 stands for no value yet.
    // Quantities 4, 3 and 4 give 3 with same set to false.
    const auto take = [](int& smallest, bool& same, int value) {
        if (smallest != -1 && value != smallest)
            same = false;
        smallest = smallest == -1 ? value : std::min(smallest, value);
    };
    for (CObjActivity* member : LiveMembers(set)) {
        if (!member->HasContent())
            continue;
        // Members with nothing to schedule this week are left out before the minimum is taken, as
        // a 0 would otherwise become the common quantity.
        const int lessons = GetLessonsToSchedule(*member);
        if (lessons == 0)
            continue;
        members.push_back(member);
        take(quantity, sameQuantity, lessons);
        take(length, sameLength, GetLessonLength(*member));
        take(span, sameSpan, member->m_span);
    }
    const bool simultaneous = kind == CObjSet::SET_SIMULTANEOUS;
    // Simultaneous members must match in quantity, length and span, so all three are forced to the
    // smallest. Consecutive members share only the span, and successive ones keep their own
    // values.
    const int forcedQuantity = simultaneous ? quantity : -1;
    const int forcedLength = simultaneous ? length : -1;
    const int forcedSpan = simultaneous || kind == CObjSet::SET_CONSECUTIVE ? span : -1;
    chain.m_length = simultaneous ? length : 0;
    chain.m_span = kind == CObjSet::SET_SUCCESSIVE ? 0 : span;

    int running = 0;
    CAutoIDInfo* previous = nullptr;
    CAutoIDInfo* twinHead = nullptr;
    CAutoIDInfo* previousTwin = nullptr;
    for (CObjActivity* member : members) {
        CAutoIDInfo* record = BuildIDInfo(*member, instances, forcedQuantity, forcedLength, forcedSpan);
        if (record == nullptr)
            continue;
        record->m_pChainHead = &chain;
        if (chain.m_pFirst == nullptr)
            chain.m_pFirst = record;
        record->m_pFirst = chain.m_pFirst;
        if (kind == CObjSet::SET_CONSECUTIVE) {
            // Each offset is the sum of the lengths before it: lengths 2, 1 and 2 give 0, 2 and 3,
            // and the head's length becomes 5. The length is read after BuildIDInfo, which may
            // have shortened it.
            record->m_offset = running;
            running += record->m_length;
        } else if (kind == CObjSet::SET_SUCCESSIVE) {
            record->m_offset = running;
            running += record->m_span;
        }
        record->m_pPrevious = previous;
        if (previous != nullptr)
            previous->m_pNext = record;
        previous = record;

        CAutoIDInfo* twin = record->m_pSplitTwin;
        if (!simultaneous || twin == nullptr)
            continue;
        // Twins of simultaneous members must also run together, so they form a second chain with
        // its own head, made at the first twin. Members without a twin are missing from it, which
        // is why previousTwin is tracked apart from previous.
        if (twinHead == nullptr) {
            twinHead = AddInfo(set);
            twinHead->m_pChainHead = twinHead;
            twinHead->m_chainKind = kind;
            chain.m_pSplitTwin = twinHead;
            twinHead->m_pSplitTwin = &chain;
            twinHead->m_pFirst = twin;
            twin->m_pFirst = twin;
        } else {
            twin->m_pPrevious = previousTwin;
            twin->m_pFirst = previousTwin->m_pFirst;
            previousTwin->m_pNext = twin;
        }
        twin->m_pChainHead = twinHead;
        previousTwin = twin;
    }
    // The head of a Consecutively chain is as long as its members together, that of a Successively
    // chain spans their days.
    if (kind == CObjSet::SET_CONSECUTIVE)
        chain.m_length = running;
    else if (kind == CObjSet::SET_SUCCESSIVE)
        chain.m_span = running;
    if (simultaneous && !sameQuantity)
        m_messages.push_back(ValueMessage(kQuantitiesDifferPhrase, chain.GetName(), kQuantityScheduledPhrase, quantity));
    if (simultaneous && !sameLength)
        m_messages.push_back(ValueMessage(kLengthsDifferPhrase, chain.GetName(), kLengthScheduledPhrase, length));
    if (!sameSpan && (simultaneous || kind == CObjSet::SET_CONSECUTIVE)) {
        for (CAutoIDInfo* member = chain.m_pFirst; member != nullptr; member = member->m_pNext)
            member->m_span = span;
    }
}
