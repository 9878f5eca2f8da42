/*
 * Answers questions about one record by going through its activities: what they occupy, how many
 * resources take part, which exclusive objects they claim and what the record is called.
 * GetActivities turns an activity or a set into one list, on which the collecting and counting
 * methods build. Both public collectors share CollectCellObjects and differ only in its two
 * switches. MarkFixed works the other way, writing lesson bits into the record and on into its
 * linked groups.
 */
#include "engine/AutoIDInfo.h"

#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjects.h"
#include "engine/AutoGroup.h"
#include "foundation/data/ObjKinds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "vocabulary/PhraseLookup.h"

#include <unordered_set>

namespace {

constexpr UINT kRecordSetPhrase = 3877;
// The description of a record's activity: its name fields, without quantity or a left-out kind.
constexpr int kRecordNameProperty = 246;

// Sets one bit per lesson and keeps those already set: first 2 and count 3 set bits 2, 3 and 4,
// which is 0x1C. Lessons have to stay below 32, the width of the shifted value.
void MarkLessons(CAutoPattern& pattern, int day, int first, int count)
{
    CAutoLesPattern* lessons = pattern.GetDay(day);
    for (int lesson = first; lesson < first + count; ++lesson)
        lessons->m_bits |= 1U << lesson;
}

// Adds what CDataObjs::Add would, where that looks every object up in the list: a chain's members
// list thousands of objects. The objects present are kept aside (filled on the first merge), and
// only a repeated one is looked up, to merge its quantity and flags.
void AddMerged(CDataObjs& out, const CDataObjs& objects, std::unordered_set<const CObj*>& present)
{
    // The set belongs to one output list and has to be passed along with it on each merge. With A
    // and B in the list and B and C coming in, B goes through Add to be merged and C is appended
    // unchecked. Null entries take Add too and never enter the set.
    if (present.empty()) {
        for (int i = 0; i < out.GetCount(); ++i)
            present.insert(out.GetPtrAt(i)->m_pObj);
    }
    out.Reserve(objects.GetCount());
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CDataObj& object = *objects.GetPtrAt(i);
        if (object.IsNull() || !present.insert(object.m_pObj).second)
            out.Add(object);
        else
            out.AddUnchecked(object);
    }
}

void EmptyDays(CAutoPattern& pattern, const CAutoSlotGrid& grid)
{
    for (int day = 0; day < grid.GetDayCount(); ++day)
        pattern.NewDay(day, CAutoPattern::kDays, 0);
}

} // namespace

// The three patterns get their empty days here, from the engine's slot grid, so the engine pointer
// may not be null.
CAutoIDInfo::CAutoIDInfo(CAutoEngine* engine) : m_pEngine(engine), m_forbidden(engine), m_fixed(engine), m_fixedBlocked(engine)
{
    for (CAutoPattern* pattern : {&m_forbidden, &m_fixed, &m_fixedBlocked})
        EmptyDays(*pattern, *engine);
}

CDataObjs CAutoIDInfo::GetActivities() const
{
    if (!m_pObject)
        return {};
    if (m_pObject->m_kind == kKindActivity)
        return CDataObjs(CDataObj(m_pObject));
    if (m_pObject->m_kind != kKindSet)
        return {};
    // The set's live members: its activity links hold only activities that refer to it.
    CDataObjs members;
    const CDataObjs& children = *m_pObject->GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        const CDataObj& child = children.GetAt(i);
        // A set may have children of other kinds, and deleted ones: both are left out.
        if (child.GetKind() == kKindActivity && !child.IsDeleted())
            members.Add(child);
    }
    return members;
}

void CAutoIDInfo::CollectConflictObjects(CDataObjs& out) const { CollectCellObjects(out, true, false); }

CObjSet* CAutoIDInfo::GetParentSet() const
{
    // The cache is keyed by the object, not by the result, so a null answer is remembered as well.
    if (m_pParentSetOf != m_pObject) {
        m_pParentSetOf = m_pObject;
        m_pParentSet = m_pObject != nullptr && m_pObject->m_kind == kKindActivity
                           ? static_cast<CObjActivity*>(m_pObject)->GetEffectiveSet()
                           : nullptr;
    }
    return m_pParentSet;
}

void CAutoIDInfo::CollectResources(CDataObjs& out) const { CollectCellObjects(out, false, true); }

// Gathers activity by activity into one list without repeats across activities. While the output
// is still empty, an activity's objects go straight into it; after that they are gathered aside
// and merged. A caller's list that already has entries is merged into from the start.
void CAutoIDInfo::CollectCellObjects(CDataObjs& out, bool withLinks, bool withRoomRefs) const
{
    const CDataObjs activities = GetActivities();
    std::unordered_set<const CObj*> present;
    for (int i = 0; i < activities.GetCount(); ++i) {
        // An activity's first list is taken whole, gathered in place.
        const bool first = out.GetCount() == 0;
        CDataObjs objects;
        CDataObjs& gathered = first ? out : objects;
        m_pEngine->m_pDoc->GetConflicts().CollectCellObjects(CSchedCell(activities.GetAt(i)), gathered, nullptr, false,
                                                             withLinks);
        if (withRoomRefs) {
            const auto* activity = static_cast<const CObjActivity*>(activities.GetAt(i).m_pObj);
            gathered.AddArray(activity->GetRefs(kKindRoom));
            gathered.AddArray(activity->GetRefs(kKindEquipment));
        }
        if (!first)
            AddMerged(out, objects, present);
    }
}

// Adds up per activity, so a teacher of two member activities counts twice. Three rooms that are
// all needed count 3, three alternative rooms count 1.
int CAutoIDInfo::CountResources() const
{
    int count = 0;
    const CDataObjs activities = GetActivities();
    for (int i = 0; i < activities.GetCount(); ++i) {
        auto* activity = static_cast<CObjActivity*>(activities.GetAt(i).m_pObj);
        for (int kind = kKindTeacher; kind <= kKindSubject; ++kind) {
            const CDataObjs& refs = activity->GetRefs(kind);
            if (refs.GetFlags() & CDataObjs::kTagComma) {
                const bool persons = kind == kKindTeacher || kind == kKindStudent;
                count += persons ? activity->CollectPersons(kind, nullptr) : refs.GetCount();
            } else if (refs.GetFlags() == CDataObjs::kTagAny) {
                ++count;
            }
        }
    }
    return count;
}

bool CAutoIDInfo::MatchExclusiveObjects(CAutoExObjects& objects) const
{
    // Starts as a copy of all the objects and loses each one a collection claims; what remains is
    // subtracted at the end. If A and B of A, B and C are claimed, C remains here and is taken out
    // of the result. A failure returns before that, leaving the caller's objects as they were.
    CAutoExObjects unclaimed = objects;
    for (int c = 0; c < m_exCollections.GetCount(); ++c) {
        CAutoExCollection& collection = m_exCollections.GetAt(c);
        bool anyPresent = false;
        for (const auto& [object, wanted] : collection.m_objects.GetObjects()) {
            CAutoCellNotes given;
            const bool present =
                objects.Lookup(object, given) && given.m_amount >= wanted.m_amount && given.m_pOwner == &collection;
            if (collection.m_objects.m_chooseOne == 0) {
                if (!present)
                    return false;
                unclaimed.Remove(object);
            } else if (present) {
                // Every alternative present is claimed, not just the first, so the loop does not
                // stop here. A choose-one collection without objects fails, while an all-of
                // collection without objects passes.
                anyPresent = true;
                unclaimed.Remove(object);
            }
        }
        if (collection.m_objects.m_chooseOne != 0 && !anyPresent)
            return false;
    }
    objects.Subtract(unclaimed);
    return true;
}

CString CAutoIDInfo::GetName() const
{
    if (!m_pObject)
        return {};
    if (m_pObject->m_kind == kKindActivity)
        return static_cast<CObjActivity*>(m_pObject)->Describe(false, -1, kRecordNameProperty);
    if (m_pObject->m_kind != kKindSet)
        return {};
    CString name = GetPhrase(kRecordSetPhrase);
    if (!m_pObject->m_strName.IsEmpty())
        name += L" " + m_pObject->m_strName;
    return name;
}

void CAutoIDInfo::MarkFixed(int first, int day, int timeScale, int count, bool blocked)
{
    MarkLessons(m_fixed, day, first, count);
    if (blocked)
        MarkLessons(m_fixedBlocked, day, first, count);
    // Reaches only the groups linked at the time of the call. The time scale picks the group's
    // pattern through a checked index.
    for (const auto& [id, group] : m_groups)
        MarkLessons(group->m_fixedLessons.at(static_cast<size_t>(timeScale)), day, first, count);
}
