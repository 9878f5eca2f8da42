#include "model/ObjActivity.h"

#include "model/ObjInstitution.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/ObjUndoJournal.h"
#include "model/ObjViewsNotifier.h"
#include "model/Objs.h"

#include <algorithm>

namespace {

constexpr int kKindActivity = 6;
constexpr int kKindGroup = 1;
constexpr int kKindSubject = 5;
constexpr int kKindSet = 7;
constexpr int kLastResourceKind = 5;

constexpr int kPropDeleted = 2;
// The list properties 76 to 81 follow the resource kinds 0 to 5.
constexpr int kPropTeachers = 76;

// Undo change masks.
constexpr int kUndoDays = 0x1;
constexpr int kUndoResources = 0x4;
constexpr int kUndoCopy = 0x10C;
constexpr int kUndoSet = 0x200;
constexpr int kUndoStudents = 0x404;
constexpr int kUndoTeachers = 0x804;

// The views' operation for an activity that changed sets: the activity, the old set, the new set.
constexpr int kOpActivityMovedSet = 27;

// The list that holds the references of a reference kind.
int NormalizeKind(int kind)
{
    switch (kind) {
    case CObjActivity::kStartRoom:
    case CObjActivity::kEndRoom:
        return 2;
    case CObjActivity::kMainTeachers:
    case CObjActivity::kAssistants:
    case CObjActivity::kObservers:
        return 0;
    default:
        return kind;
    }
}

// The role bit of a role kind that carries one.
short RoleBit(int kind)
{
    switch (kind) {
    case CObjActivity::kStartRoom:
        return OBJREF_START_ROOM;
    case CObjActivity::kEndRoom:
        return OBJREF_END_ROOM;
    case CObjActivity::kAssistants:
        return OBJREF_ASSISTANT;
    case CObjActivity::kObservers:
        return OBJREF_OBSERVER;
    default:
        return 0;
    }
}

// The resource kinds 0 to 5 that kind names: all of them for -1.
template <class Visit>
void ForEachResourceKind(int kind, Visit visit)
{
    for (int k = 0; k <= kLastResourceKind; ++k) {
        if (kind == -1 || kind == k)
            visit(k);
    }
}

bool LinksSubjectsAndGroups(int kind)
{
    return kind == -1 || kind == kKindGroup || kind == kKindSubject;
}

}  // namespace

CObjActivity::CObjActivity(const CDataObj& set) : CObj(kKindActivity)
{
    SetParents(CDataObjs(set), false);
    m_activities = CDataObjs(m_selfRef);
}

CObjActivity::CObjActivity(const CObjActivity& other) : CObj(kKindActivity)
{
    CopyFrom(other);
}

void CObjActivity::CopyFrom(const CObjActivity& other)
{
    RecordChange(kUndoCopy);
    // The quantity, the terms and the changes mark decide what the named objects hold.
    TakeOutDerivedState(-1);
    m_quantity = other.m_quantity;
    m_length = other.m_length;
    m_lengthMax = other.m_lengthMax;
    m_span = other.m_span;
    m_inMinutes = other.m_inMinutes;
    m_online = other.m_online;
    m_isChange = other.m_isChange;
    m_sourceActivity = other.m_sourceActivity;
    m_manualStudents = other.m_manualStudents;
    m_maxStudents = other.m_maxStudents;
    m_maxStudentsMale = other.m_maxStudentsMale;
    m_maxStudentsFemale = other.m_maxStudentsFemale;
    m_occurrence = other.m_occurrence;
    PutBackDerivedState(-1);

    // The short key is a key of the name index.
    CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
    if (school != nullptr)
        school->RemoveFromNameIndex(*this);
    m_strShortName = other.m_strShortName;
    m_types = other.m_types;
    m_levels = other.m_levels;
    m_strSection = other.m_strSection;
    m_strShortKey = other.m_strShortKey;
    m_strLink = other.m_strLink;
    m_strEmployer = other.m_strEmployer;
    m_units = other.m_units;
    if (school != nullptr && !IsDeleted())
        school->AddToNameIndex(*this);

    for (const int kind : {1, 0, 5, 4, 2, 3})
        ApplyRefs(kind, other.GetRefs(kind));
    m_extraProps = other.m_extraProps;
}

const CString& CObjActivity::GetShortNameRef()
{
    return m_strShortKey;
}

void CObjActivity::SetParents(const CDataObjs& parents, bool notify)
{
    RecordChange(kUndoSet);
    CObjSet* oldSet = GetSet();
    CObj::SetParents(parents, notify);
    if (notify) {
        CObjActivity* activity = this;
        CObjSet* newSet = GetSet();
        NotifyViews(kOpActivityMovedSet, {&activity, &oldSet, &newSet});
    }
    if (m_pObjs != nullptr && oldSet != nullptr && oldSet->GetChildren()->HasNoLiveObj())
        oldSet->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
}

const CDataObjs& CObjActivity::GetRefs(int kind) const
{
    switch (kind) {
    case 0:
        return m_teachers;
    case 1:
        return m_groups;
    case 2:
        return m_rooms;
    case 3:
        return m_equipment;
    case 4:
        return m_students;
    case 5:
        return m_subjects;
    case 6:
        return m_activities;
    case 7:
        return m_parents;
    default: {
        // Read by any thread; const, so that no caller can fill it for the others.
        static const CDataObjs empty;
        return empty;
    }
    }
}

const CDataObjs& CObjActivity::GetRefsOrRole(int kind, CDataObjs& out) const
{
    if (kind >= 0 && kind <= kKindSet)
        return GetRefs(kind);
    if (kind == kMainTeachers || kind == kAssistants || kind == kObservers) {
        out = AccessRefs(kind, nullptr, nullptr, nullptr);
        out.ClearFlag(OBJREF_ROLES, false);
    }
    return out;
}

CDataObjs CObjActivity::AccessRefs(int kind, int* count, int* index, CDataObj* ref) const
{
    CDataObjs refs;
    if (!SelectRefs(kind, refs))
        return CDataObjs();
    if (count != nullptr) {
        *count = refs.GetCount();
        return CDataObjs();
    }
    if (index != nullptr) {
        const bool single = kind == kKindActivity || kind == kKindSet || kind == kStartRoom || kind == kEndRoom;
        if (ref != nullptr)
            *ref = refs.GetAt(single ? 0 : *index);
        return CDataObjs();
    }
    if (kind == kAssistants || kind == kObservers)
        refs.ClearFlag(OBJREF_ROLES, false);
    return refs;
}

void CObjActivity::ApplyRefs(int kind, const CDataObjs& list)
{
    const int listKind = NormalizeKind(kind);
    CDataObjs* target = FindResourceList(listKind);
    if (target == nullptr)
        return;
    RecordChange(kind == 4 ? kUndoStudents : kind == 0 ? kUndoTeachers : kUndoResources);
    CDataObjs refs = list.SelectKind(listKind, true);
    refs.Sort(true);

    TakeOutDerivedState(listKind);
    const short bit = RoleBit(kind);
    switch (kind) {
    case kStartRoom:
    case kEndRoom:
        target->ClearFlag(bit, true);
        if (!refs.IsEmpty())
            target->AddWithFlags(*refs.GetPtrAt(0), bit);
        target->SetFlags(refs.GetFlags());
        break;
    case kMainTeachers:
        target->KeepFlags(OBJREF_ROLES);
        target->AddArray(refs);
        target->SetFlags(refs.GetFlags());
        break;
    case kAssistants:
    case kObservers:
        target->ClearFlag(bit, true);
        target->AddArrayWithFlags(refs, bit);
        target->SetFlags(refs.GetFlags());
        break;
    default:
        *target = refs;
        break;
    }
    PutBackDerivedState(listKind);
    OnPropertyChanged(kPropTeachers + listKind);
}

void CObjActivity::AddRefs(int kind, CDataObjs list)
{
    list.AddArray(AccessRefs(kind, nullptr, nullptr, nullptr));
    ApplyRefs(kind, list);
}

void CObjActivity::RemoveDeletedRefs(int kind)
{
    const CDataObjs* list = FindResourceList(kind);
    if (list == nullptr || !list->HasDeleted())
        return;
    RecordChange(kUndoResources);
    CDataObjs live(*list);
    live.RemoveDeleted();
    ApplyRefs(kind, live);
}

CSchedFilter& CObjActivity::GetOccurrenceFilter(int kind)
{
    CObjSet* set = kind == kKindSet ? GetSet() : nullptr;
    return set != nullptr ? set->m_occurrence : m_occurrence;
}

CObjSet* CObjActivity::GetEffectiveSet()
{
    if (CObjSet* set = GetSet())
        return set;
    const auto* source = dynamic_cast<const CObjActivity*>(m_sourceActivity.m_pObj);
    return source != nullptr ? source->GetSet() : nullptr;
}

bool CObjActivity::IsInSameSet(const CDataObj& other, CObjSet** set)
{
    if (set != nullptr)
        *set = nullptr;
    auto* activity = dynamic_cast<CObjActivity*>(other.m_pObj);
    CObjSet* mine = GetEffectiveSet();
    if (activity == nullptr || mine == nullptr || activity->GetEffectiveSet() != mine)
        return false;
    if (set != nullptr)
        *set = mine;
    return true;
}

void CObjActivity::RecordDayChange(const CDataObj& day)
{
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordActivity(*this, kUndoDays, CDataObjs(day));
}

void CObjActivity::RecordDaysChange(const CDataObjs& days)
{
    for (int i = 0; i < days.GetCount(); ++i)
        RecordDayChange(*days.GetPtrAt(i));
}

void CObjActivity::UpdateTermQuantities(int map, int kind, bool add)
{
    if (m_pObjs == nullptr || m_isChange || IsDeleted() || m_quantity == 0)
        return;
    const int minutes = m_inMinutes ? m_quantity : 0;
    const int periods = m_inMinutes ? 0 : m_quantity;
    const CDataObjs counted = CollectCountedRefs(kind);
    const CDataObjs& terms = m_occurrence.m_terms;
    // Without terms, once for the entry of no term.
    for (int t = 0; t < std::max(terms.GetCount(), 1); ++t) {
        const CDataObj term = terms.GetAt(t);
        for (int i = 0; i < counted.GetCount(); ++i) {
            CObj& obj = *counted.GetPtrAt(i)->m_pObj;
            if (add)
                obj.AddObjQuantity(map, term, minutes, periods);
            else
                obj.SubtractObjQuantity(map, term, minutes, periods);
        }
    }
}

void CObjActivity::UpdateBackLinks(int kind, bool add)
{
    if (m_pObjs == nullptr || m_isChange)
        return;
    ForEachResourceKind(kind, [this, add](int k) {
        const CDataObjs& list = GetRefs(k);
        const WORD mode = list.GetFlags();
        CDataObjs CObj::*links = nullptr;
        if ((mode & (kListChoice | kListOpen)) != 0)
            links = &CObj::m_activitiesTagged;
        else if ((mode & kListFixed) != 0)
            links = &CObj::m_activities;
        else
            return;
        for (int i = 0; i < list.GetCount(); ++i) {
            CDataObjs& activities = list.GetPtrAt(i)->m_pObj->*links;
            if (add)
                activities.Add(m_selfRef);
            else
                activities.Remove(m_selfRef);
        }
    });
}

void CObjActivity::RemoveGroupsFromSubjects()
{
    UpdateSubjectGroupLinks(m_subjects, m_groups, false);
}

void CObjActivity::RemoveSubjectsFromGroups()
{
    UpdateSubjectGroupLinks(m_groups, m_subjects, false);
}

void CObjActivity::AddGroupsToSubjects()
{
    UpdateSubjectGroupLinks(m_subjects, m_groups, true);
}

void CObjActivity::AddSubjectsToGroups()
{
    UpdateSubjectGroupLinks(m_groups, m_subjects, true);
}

CDataObjs CObjActivity::CollectCountedRefs(int kind) const
{
    CDataObjs counted;
    ForEachResourceKind(kind, [this, &counted](int k) {
        const CDataObjs& list = GetRefs(k);
        if ((list.GetFlags() & kListFixed) == 0)
            return;
        counted.AddArray(list);
        counted.AddArray(list.CollectAncestors());
    });
    return counted;
}

CDataObjs* CObjActivity::FindResourceList(int kind)
{
    if (kind < 0 || kind > kLastResourceKind)
        return nullptr;
    // The lists are this object's own members.
    return const_cast<CDataObjs*>(&GetRefs(kind));
}

bool CObjActivity::SelectRefs(int kind, CDataObjs& out) const
{
    switch (kind) {
    case kKindActivity:
        out = CDataObjs(m_selfRef);
        return true;
    case kKindSet:
        out = CDataObjs(m_parents.GetAt(0));
        return true;
    case kStartRoom:
    case kEndRoom: {
        const CDataObj* room = m_rooms.FindFlagsPtr(RoleBit(kind));
        out = room != nullptr ? CDataObjs(*room) : CDataObjs();
        return true;
    }
    case kMainTeachers:
        out = m_teachers.SelectWithoutFlags(OBJREF_ROLES);
        return true;
    case kAssistants:
    case kObservers:
        out = m_teachers.SelectFlags(RoleBit(kind));
        return true;
    default:
        if (kind < 0 || kind > kLastResourceKind)
            return false;
        out = GetRefs(kind);
        return true;
    }
}

CObjSet* CObjActivity::GetSet() const
{
    return dynamic_cast<CObjSet*>(m_parents.GetAt(0).m_pObj);
}

void CObjActivity::RecordChange(int changeMask)
{
    if (m_pObjs == nullptr)
        return;
    if (CObjUndoJournal* undo = GetCurrentUndo())
        undo->RecordActivity(*this, changeMask, CDataObjs());
}

bool CObjActivity::KeepsLinks()
{
    return m_pObjs != nullptr && !m_isChange && !IsDeleted();
}

void CObjActivity::TakeOutDerivedState(int kind)
{
    UpdatePlannedQuantities(kind, false);
    if (!KeepsLinks())
        return;
    UpdateBackLinks(kind, false);
    if (LinksSubjectsAndGroups(kind)) {
        RemoveGroupsFromSubjects();
        RemoveSubjectsFromGroups();
    }
}

void CObjActivity::PutBackDerivedState(int kind)
{
    if (KeepsLinks()) {
        if (LinksSubjectsAndGroups(kind)) {
            AddGroupsToSubjects();
            AddSubjectsToGroups();
        }
        UpdateBackLinks(kind, true);
    }
    UpdatePlannedQuantities(kind, true);
}

void CObjActivity::UpdatePlannedQuantities(int kind, bool add)
{
    UpdateTermQuantities(1, kind, add);
    CObjSet* set = GetSet();
    if (set != nullptr && set->CountsQuantityOnce())
        set->UpdateTermQuantities(0, kind, add);
    else
        UpdateTermQuantities(0, kind, add);
}

void CObjActivity::UpdateSubjectGroupLinks(const CDataObjs& holders, const CDataObjs& linked, bool add)
{
    if (m_pObjs == nullptr || m_pObjs->m_pSchool == nullptr || m_isChange)
        return;
    // One count per activity: a pair that two activities link stays while either does.
    CDataObjs counted(linked);
    counted.SetAllQuantities(1);
    for (int i = 0; i < holders.GetCount(); ++i) {
        CDataObjs* links = m_pObjs->m_pSchool->GetSubjectGroupLinks(*holders.GetPtrAt(i)->m_pObj);
        if (links == nullptr)
            continue;
        if (add)
            links->AddArray(counted);
        else
            links->RemoveArray(counted);
    }
}
