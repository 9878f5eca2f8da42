#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr UINT kConflictsPhrase = 2487;
constexpr UINT kConflictsCounterPhrase = 3556;
constexpr int kConflictsProgressSpan = 5;
constexpr int kConflictsStatusEvery = 25;

bool IsPropertyOn(CObjSchool& school, int kind, int property)
{
    CObjs* objs = school.GetObjs(kind);
    return objs != nullptr && objs->m_infos.IsEnabled(property);
}

CObjActivity* ActivityOf(const CAutoIDInfo& record)
{
    return record.m_pObject != nullptr && record.m_pObject->m_kind == kKindActivity
               ? static_cast<CObjActivity*>(record.m_pObject)
               : nullptr;
}

// The record and its split twin.
void AddWithTwin(std::vector<CAutoIDInfo*>& out, CAutoIDInfo* record)
{
    out.push_back(record);
    if (record->m_pSplitTwin != nullptr)
        out.push_back(record->m_pSplitTwin);
}

// The round marks the records first.
void MarkRecords(const std::vector<CAutoIDInfo*>& records, std::vector<int>& marks, int round)
{
    for (const CAutoIDInfo* record : records)
        marks.at(static_cast<size_t>(record->m_number)) = round;
}

}  // namespace

void CAutoEngine::BuildConflictMaps()
{
    AppendStatusText(L"{\n" + GetPhrase(kConflictsPhrase) + L"...}");
    CObjSchool& school = *m_pDoc->GetSchool();
    const bool groupsOverlap = IsPropertyOn(school, kKindGroup, kPropGroupMayOverlap);
    SubjectConflicts subjects;
    if (IsPropertyOn(school, kKindSubject, kPropSubjectMayNotOverlap))
        BuildSubjectConflicts(subjects);

    BeginProgressSteps(static_cast<int>(m_infos.size()), kConflictsProgressSpan, CString(), 0, 100);
    // Each record's neighbourhoods are a round of marks, by record number; the online one has marks
    // of its own, as fewer records stay out of it.
    const size_t numbers = m_infos.empty() ? 0 : static_cast<size_t>(m_infos.rbegin()->first) + 1;
    std::vector<int> marks(numbers, 0);
    std::vector<int> onlineMarks(numbers, 0);
    // Every record's neighbours are found first, so that each record's links, one per neighbourhood
    // it joins, are made once at their size instead of growing a hundred times.
    struct Neighbourhoods {
        CAutoIDInfo* m_pRecord;
        std::vector<CAutoIDInfo*> m_frontal;
        std::vector<CAutoIDInfo*> m_online;
    };
    std::vector<Neighbourhoods> found;
    found.reserve(m_infos.size());
    // Gathered in lists kept over the records and copied out at their size: grown for each record
    // anew, they took several times the memory the neighbourhoods keep.
    std::vector<CAutoIDInfo*> apart;
    std::vector<CAutoIDInfo*> neighbours;
    std::vector<CAutoIDInfo*> online;
    int round = 0;
    for (const auto& [number, info] : m_infos) {
        StepProgress(CString());
        if (++round % kConflictsStatusEvery == 0) {
            CString suffix;
            suffix.Format(L"{%s %d}", static_cast<LPCTSTR>(GetPhrase(kConflictsCounterPhrase)), round);
            SetStatusSuffix(suffix);
        }
        CAutoIDInfo* record = info.get();
        // Records that may meet with this one: itself, its Simultaneously chain, its May overlap set.
        apart.assign(1, record);
        if (record->m_pChainHead != nullptr && record->m_pChainHead->m_chainKind == CObjSet::SET_SIMULTANEOUS) {
            for (CAutoIDInfo* member = record->m_pChainHead->m_pFirst; member != nullptr; member = member->m_pNext)
                AddWithTwin(apart, member);
        }
        CollectOverlappingSetMembers(*record, apart);
        MarkRecords(apart, onlineMarks, round);
        // Groups that may overlap leave only the frontal neighbourhood.
        if (groupsOverlap)
            CollectOverlappingGroups(*record, apart);
        MarkRecords(apart, marks, round);

        neighbours.clear();
        online.clear();
        if (const auto found = subjects.find(record); found != subjects.end()) {
            for (CAutoIDInfo* other : found->second) {
                if (std::exchange(marks.at(static_cast<size_t>(other->m_number)), round) != round)
                    neighbours.push_back(other);
            }
        }
        CDataObjs objects;
        record->CollectConflictObjects(objects);
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CObj* object = objects.GetAt(i).m_pObj;
            const auto found = m_objGroups[0].find(object);
            // Lessons of one subject meet at once unless the subjects may not overlap (above).
            if (object == nullptr || object->m_kind == kKindSubject || found == m_objGroups[0].end())
                continue;
            const CAutoGroup& group = *found->second;
            group.CopyUnmarkedMembersTo(neighbours, false, object->m_kind != kKindGroup || record->m_extracurricular,
                                        marks, round);
            if (m_nOnlineGap > 0 && group.m_memberCountByOnline[0] > 0 && group.m_memberCountByOnline[1] > 0)
                group.CopyUnmarkedMembersTo(online, true, true, onlineMarks, round);
        }
        // A new group takes its members fastest in its own order.
        std::ranges::sort(neighbours);
        std::ranges::sort(online);
        found.push_back({record, neighbours, online});
    }
    std::vector<size_t> joins(numbers, 0);
    for (const Neighbourhoods& each : found) {
        for (const auto* list : {&each.m_frontal, &each.m_online}) {
            for (const CAutoIDInfo* member : *list)
                ++joins.at(static_cast<size_t>(member->m_number));
        }
    }
    for (const auto& [number, info] : m_infos)
        info->m_groups.reserve(info->m_groups.size() + joins.at(static_cast<size_t>(info->m_number)));
    for (Neighbourhoods& each : found) {
        // A list goes as soon as its group holds it, so that the groups made next take its memory
        // rather than pages never touched.
        const std::vector<CAutoIDInfo*> frontal = std::move(each.m_frontal);
        const std::vector<CAutoIDInfo*> online = std::move(each.m_online);
        each.m_pRecord->m_pNeighbourhood = m_groups.FindOrCreate(frontal, CString(), -1, CDataObjs());
        if (!online.empty())
            each.m_pRecord->m_pOnlineNeighbourhood = m_groups.FindOrCreate(online, CString(), -1, CDataObjs());
    }
}

void CAutoEngine::CollectOverlappingSetMembers(CAutoIDInfo& record, std::vector<CAutoIDInfo*>& out)
{
    CObjActivity* activity = ActivityOf(record);
    CObj* set = activity != nullptr ? activity->GetParent().m_pObj : nullptr;
    if (set == nullptr || set->m_kind != kKindSet || static_cast<CObjSet*>(set)->m_setType != CObjSet::SET_MAY_OVERLAP)
        return;
    const auto found = m_objGroups[0].find(set);
    if (found == m_objGroups[0].end())
        return;
    for (const auto& [member, soft] : found->second->m_members) {
        if (member == &record)
            continue;
        CObjActivity* other = ActivityOf(*member);
        if (other == nullptr || !CSchedConflicts::HasMatchingSection(activity, other))
            AddWithTwin(out, member);
    }
}

void CAutoEngine::CollectOverlappingGroups(const CAutoIDInfo& record, std::vector<CAutoIDInfo*>& out) const
{
    CObjActivity* activity = ActivityOf(record);
    if (activity == nullptr)
        return;
    const CDataObjs& groups = activity->GetRefs(kKindGroup);
    for (int i = 0; i < groups.GetCount(); ++i) {
        const auto* group = static_cast<const CObjGroup*>(groups.GetAt(i).m_pObj);
        if (group == nullptr)
            continue;
        for (int j = 0; j < group->m_mayOverlap.GetCount(); ++j) {
            const auto found = m_objGroups[0].find(group->m_mayOverlap.GetAt(j).m_pObj);
            if (found != m_objGroups[0].end())
                found->second->CopyMembersTo(out, false, true);
        }
    }
}

void CAutoEngine::BuildSubjectConflicts(SubjectConflicts& out) const
{
    m_groups.ForEach([&](const CAutoGroup& group) {
        const int kind = group.m_objectKind;
        if (group.m_objects.GetCount() != 1 || kind == kKindSubject || kind < 0 || kind > kKindLastResource)
            return;
        // The activities that take part with every listed object of the kind.
        std::vector<std::pair<CAutoIDInfo*, CObjActivity*>> members;
        for (const auto& [record, soft] : group.m_members) {
            CObjActivity* activity = ActivityOf(*record);
            if (activity != nullptr && (activity->GetRefs(kind).GetFlags() & CObjActivity::kListFixed) != 0)
                members.emplace_back(record, activity);
        }
        // A member whose subjects keep apart none of the group's subjects keeps apart no member: only
        // the pairs of the others are asked, which grow with the square of the group's members.
        CDataObjs groupSubjects;
        for (const auto& [record, activity] : members)
            groupSubjects.AddArray(activity->GetRefs(kKindSubject));
        for (size_t j = 1; j < members.size(); ++j) {
            const CDataObjs& later = members[j].second->GetRefs(kKindSubject);
            CDataObj first;
            CDataObj second;
            if (!CSchedConflicts::FindMayNotOverlap(later, groupSubjects, first, second))
                continue;
            for (size_t i = 0; i < j; ++i) {
                if (!CSchedConflicts::FindMayNotOverlap(later, members[i].second->GetRefs(kKindSubject), first, second))
                    continue;
                out[members[i].first].push_back(members[j].first);
                out[members[j].first].push_back(members[i].first);
            }
        }
    });
}
