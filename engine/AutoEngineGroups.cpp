/*
 * Sorts the engine's records into groups by what they use: one for each resource and its
 * ancestors, and one for each pair of a subject and a resource. BuildResourceGroups drives it in a
 * single pass over the records, then merges the student pairs that were only gathered on the way,
 * and at last ties rooms and equipment to their exclusive infos, which must exist by then. The
 * groups are created through m_groups; m_objGroups and m_pairGroups are lookup maps of plain
 * pointers to them, one map for each variant index.
 */
#include "document/VantorDoc.h"
#include "engine/AutoActivityColumns.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivitiesSchema.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

constexpr UINT kGroupsPhrase = 2501;
constexpr UINT kRoomsCounterPhrase = 3558;
constexpr int kGroupsProgressSpan = 4;
constexpr int kRoomsProgressSpan = 1;
constexpr int kGroupsStatusEvery = 25;
constexpr int kPartlyOnline = 2;
constexpr int kActiveGroupsOnlyMode = 2;
// A pair's group is created with the subject's kind, whichever resource the subject is paired
// with.
constexpr int kPairGroupKind = kKindSubject;
// Groups of students pair before single students, teachers only when neither did.
constexpr int kClassPairKinds[] = {kKindGroup, kKindStudent, kKindTeacher};
constexpr int kRoomPairKinds[] = {kKindRoom, kKindTeacher};

// The object and its ancestors, breadth first and each once, without deleted ones (nor the
// ancestors reached only through them), into a list the caller keeps: it is asked for every
// resource of every record.
void CollectWithAncestors(CObj& object, std::vector<CObj*>& open)
{
    // A handful of objects: the list found so far is the one searched.
    open.assign(1, &object);
    // Goes by index, since the loop appends to the list it walks and iterators would not survive
    // that. As no object is appended twice, the walk ends even where ancestors are shared.
    for (size_t next = 0; next < open.size(); ++next) {
        // A deleted object stays listed until the end, so that it is not appended again, but its
        // parents are not followed.
        if (open[next]->IsDeleted())
            continue;
        const CDataObjs* parents = open[next]->GetParents();
        for (int i = 0; parents != nullptr && i < parents->GetCount(); ++i) {
            CObj* parent = parents->GetAt(i).m_pObj;
            // Parents of another kind than the starting object are not its ancestors here.
            if (parent != nullptr && parent->m_kind == object.m_kind && std::ranges::find(open, parent) == open.end())
                open.push_back(parent);
        }
    }
    // If the starting object is itself deleted, the list ends up empty and the callers make no
    // group for it.
    std::erase_if(open, [](CObj* found) { return found->IsDeleted(); });
}

// An institution of rooms and teachers alone pairs by rooms when its activities list shows them
// before the teachers.
std::span<const int> PairKinds(const CObjSchool& school)
{
    if (school.IsKindUsed(kKindStudent) || school.IsKindUsed(kKindGroup) || !school.IsKindUsed(kKindRoom))
        return kClassPairKinds;
    const int rooms = FindActivityColumn(GetActivityRefRow(kKindRoom));
    const int teachers = FindActivityColumn(GetActivityRefRow(kKindTeacher));
    // With rooms in column 2 and teachers in column 4 the rooms win; with the columns swapped they
    // win only if teachers are not in use. Without a column for rooms the usual kinds stay.
    if (rooms >= 0 && (teachers < 0 || rooms < teachers || !school.IsKindUsed(kKindTeacher)))
        return kRoomPairKinds;
    return kClassPairKinds;
}

// Into the group's own list, made at their count: a list built apart and copied into each of
// thousands of groups took two allocations.
void ListObjects(CAutoGroup& group, std::initializer_list<const CObj*> objects)
{
    group.m_objects.Reserve(static_cast<int>(objects.size()));
    for (const CObj* object : objects)
        group.m_objects.Add(object->m_selfRef);
}

}  // namespace

// Index 0 takes each record, 1 those not online and 2 those online. With two variants an online
// record therefore goes to 0 and 2, another to 0 and 1.
int CAutoEngine::VariantIndex(const CAutoIDInfo& record, int variant)
{
    return variant == 0 ? 0 : record.m_online ? 2 : 1;
}

void CAutoEngine::BuildResourceGroups()
{
    AppendStatusText(L"{\n" + GetPhrase(kGroupsPhrase) + L"...}");
    CObjSchool& school = *m_pDoc->GetSchool();
    // The split by online and not online is made only for a school that is partly online;
    // otherwise index 0 is the only one filled.
    const int variants = school.m_online == kPartlyOnline ? 2 : 1;
    const std::span<const int> pairKinds = PairKinds(school);
    BeginProgressSteps(static_cast<int>(m_infos.size()), kGroupsProgressSpan, CString(), 0, 100);
    StudentPairs studentPairs;
    int counter = 0;
    for (const auto& [number, info] : m_infos) {
        ++counter;
        StepProgress(CString());
        if (counter % kGroupsStatusEvery == 0)
            SetStatusSuffix(L"{" + CString(std::to_wstring(counter).c_str()) + L"}");
        CAutoIDInfo& record = *info;
        // Such a record joins no group, but it has been counted and stepped above, so the progress
        // still reaches the number of steps announced.
        if (record.m_timeScale == -1 || record.m_quantity == 0)
            continue;
        AddResourceGroups(record, variants);
        AddPairGroups(record, variants, school, pairKinds, studentPairs);
    }
    // Waits until the loop is over, when the groups have received their records.
    for (const auto& groups : m_objGroups) {
        for (const auto& [object, group] : groups) {
            if (object->m_kind == kKindGroup && !group->m_allExtracurricular)
                group->SetAsideExtracurricular();
        }
    }
    MergeStudentPairs(studentPairs);
    LinkExclusiveGroups(school, counter);
}

// Enters the record in the group of each of its resources and of each of their ancestors, making a
// group when its object is first met.
void CAutoEngine::AddResourceGroups(CAutoIDInfo& record, int variants)
{
    CDataObjs resources;
    record.CollectResources(resources);
    // Each resource gives the record a group of each variant at least: room for those links at once.
    record.m_groups.reserve(record.m_groups.size() + static_cast<size_t>(resources.GetCount() * variants));
    // The record's direct resources sorted by address, so that each object of a lineage can be
    // told from a mere ancestor by binary search.
    std::vector<const CObj*> own;
    own.reserve(static_cast<size_t>(resources.GetCount()));
    for (int i = 0; i < resources.GetCount(); ++i)
        own.push_back(resources.GetAt(i).m_pObj);
    std::ranges::sort(own);
    std::vector<CObj*> lineage;
    for (int i = 0; i < resources.GetCount(); ++i) {
        CObj* resource = resources.GetAt(i).m_pObj;
        if (resource == nullptr || resource->m_kind == kKindActivity || resource->m_kind == kKindSet)
            continue;
        CollectWithAncestors(*resource, lineage);
        for (CObj* object : lineage) {
            for (int variant = 0; variant < variants; ++variant) {
                const int index = VariantIndex(record, variant);
                // A reference into the map: assigning the new group below also stores it for the
                // next record with this object.
                CAutoGroup*& group = m_objGroups[static_cast<size_t>(index)][object];
                if (group == nullptr) {
                    group = m_groups.CreateGroup(CString(), object->m_kind, CDataObjs());
                    ListObjects(*group, {object});
                    group->NameAfterObjects(index);
                }
                // The flag is true for an object reached only as an ancestor. With a group A whose
                // parent P is not listed by the record, A is added with false and P with true.
                group->AddMember(&record, !std::ranges::binary_search(own, object));
            }
        }
    }
}

// Pairs each subject of the record's activities, and the subject's ancestors, with the activity's
// resources of the given kinds. Kinds are tried in their order, and teachers are passed over once
// an earlier kind gave a pair.
void CAutoEngine::AddPairGroups(CAutoIDInfo& record, int variants, CObjSchool& school, std::span<const int> pairKinds,
                                StudentPairs& studentPairs)
{
    const CDataObjs activities = record.GetActivities();
    std::vector<CObj*> lineage;
    for (int a = 0; a < activities.GetCount(); ++a) {
        auto* activity = static_cast<CObjActivity*>(activities.GetAt(a).m_pObj);
        if (activity == nullptr)
            continue;
        const bool listsStudents = activity->GetRefs(kKindStudent).HasLiveObj();
        const CDataObjs& subjects = activity->GetRefs(kKindSubject);
        for (int s = 0; s < subjects.GetCount(); ++s) {
            CObj* subject = subjects.GetAt(s).m_pObj;
            if (subject == nullptr)
                continue;
            CollectWithAncestors(*subject, lineage);
            // Starts anew for each subject, so whether teachers are needed is decided subject by
            // subject.
            int count = 0;
            for (const int kind : pairKinds) {
                if (!school.IsKindUsed(kind))
                    continue;
                if (kind == kKindTeacher && count > 0)
                    break;
                const CDataObjs& refs = activity->GetRefs(kind);
                // Only a list that is marked fixed and has a live object makes pairs; another
                // leaves the count as it was, so teachers may still take its place.
                if (!refs.HasLiveObj() || (refs.GetFlags() & CObjActivity::kListFixed) == 0)
                    continue;
                for (int r = 0; r < refs.GetCount(); ++r) {
                    CObj* resource = refs.GetAt(r).m_pObj;
                    if (resource == nullptr || resource->IsDeleted())
                        continue;
                    // Where the activity also lists students, an inactive group in this count mode
                    // makes no pair.
                    if (kind == kKindGroup && listsStudents &&
                        static_cast<CObjGroup*>(resource)->GetCountMode(kKindStudent) == kActiveGroupsOnlyMode &&
                        !resource->IsActive())
                        continue;
                    for (CObj* ancestor : lineage) {
                        for (int variant = 0; variant < variants; ++variant) {
                            const int index = VariantIndex(record, variant);
                            ++count;
                            // Most students share their records with others: their groups wait for the merge.
                            if (index == 0 && kind == kKindStudent) {
                                // The ID is reserved when the pair is first met, so the group made
                                // later in the merge is numbered by the order of finding, not of
                                // merging.
                                const auto [pair, added] = studentPairs[ancestor].try_emplace(resource);
                                if (added)
                                    pair->second.m_id = CAutoGroups::ReserveID();
                                pair->second.m_records.push_back(&record);
                                continue;
                            }
                            CAutoGroup*& group = m_pairGroups[static_cast<size_t>(index)][ancestor][resource];
                            if (group == nullptr) {
                                group = m_groups.CreateGroup(CString(), kPairGroupKind, CDataObjs());
                                ListObjects(*group, {ancestor, resource});
                                group->NameAfterObjects(index);
                            }
                            // False even for an ancestor of the subject, unlike in
                            // AddResourceGroups.
                            group->AddMember(&record, false);
                        }
                    }
                }
            }
        }
    }
}

// Makes one group for all students who have the same records with a subject. If students 10 and 12
// share a list and student 11 has another, by reserved ID, two groups arise: ID 10 representing 2
// students and ID 11 representing 1.
void CAutoEngine::MergeStudentPairs(const StudentPairs& studentPairs)
{
    for (const auto& [subject, pairs] : studentPairs) {
        // Students of the same records share the group of the first of them.
        struct Kept {
            const CObj* m_pStudent;
            const StudentPair* m_pPair;
            int m_count;
        };
        std::map<CString, Kept> byMembers;
        for (const auto& [student, pair] : pairs) {
            const CString key = CAutoGroup::MakeMembersKey(pair.m_records);
            // A new key starts at count 0, as the student is counted below in either case.
            Kept& kept = byMembers.try_emplace(key, Kept{student, &pair, 0}).first->second;
            // The first found, not the first of the map's order of addresses.
            if (pair.m_id < kept.m_pPair->m_id)
                kept = Kept{student, &pair, kept.m_count};
            // Counted after a possible replacement, which carries the old count over.
            ++kept.m_count;
        }
        for (const auto& [key, kept] : byMembers) {
            CAutoGroup* group = m_groups.CreateGroup(CString(), kPairGroupKind, CDataObjs(), kept.m_pPair->m_id);
            ListObjects(*group, {subject, kept.m_pStudent});
            // The name is given the number of further students: 2 for a group that represents 3.
            group->NameAfterObjects(0, kept.m_count - 1);
            group->m_representedCount = kept.m_count;
            for (CAutoIDInfo* record : kept.m_pPair->m_records)
                group->AddMember(record, false);
            // Only the kept student has an entry here; the others represented by the group are not
            // found under their own address.
            m_pairGroups[0][subject][kept.m_pStudent] = group;
        }
    }
}

// Gives each live room and piece of equipment a group at index 0, even if no record uses it, and
// joins group and exclusive info in both directions. The counter goes on from the number of
// records, so the status does not start over.
void CAutoEngine::LinkExclusiveGroups(CObjSchool& school, int& counter)
{
    for (const int kind : {kKindRoom, kKindEquipment}) {
        const std::vector<CObj*> objects = LiveObjects(school, kind);
        if (kind == kKindRoom)
            BeginProgressSteps(static_cast<int>(objects.size()), kRoomsProgressSpan, CString(), 0, 100);
        for (CObj* object : objects) {
            ++counter;
            if (kind == kKindRoom)
                StepProgress(CString());
            if (counter % kGroupsStatusEvery == 0) {
                CString suffix;
                if (kind == kKindRoom)
                    suffix.Format(L"{%s %d}", static_cast<LPCTSTR>(GetPhrase(kRoomsCounterPhrase)), counter);
                else
                    suffix.Format(L"{%d}", counter);
                SetStatusSuffix(suffix);
            }
            // Finds the group made by AddResourceGroups if a record uses the object, and leaves a
            // new, memberless one otherwise.
            CAutoGroup*& group = m_objGroups[0][object];
            if (group == nullptr) {
                group = m_groups.CreateGroup(CString(), kind, CDataObjs());
                ListObjects(*group, {object});
                group->NameAfterObjects(0);
            }
            // An object without an exclusive info keeps its group, only without type and filter.
            if (CAutoExObjectInfo* info = FindExObject(object->m_selfRef)) {
                info->m_pGroup = group;
                group->m_pExType = info->m_pType;
                group->m_pExFilter = info;
            }
        }
    }
}

void CAutoEngine::CollectGroupTimeScales()
{
    m_groups.ForEach([](CAutoGroup& group) { group.CollectTimeScales(); });
}

// Empties the lookup maps only; the groups themselves remain with m_groups.
void CAutoEngine::ClearObjectGroupMaps()
{
    for (auto& groups : m_objGroups)
        groups.clear();
    for (auto& pairs : m_pairGroups)
        pairs.clear();
}
