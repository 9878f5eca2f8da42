/*
 * Gathers the objects of one kind connected with a given set. The set is first widened by cached
 * descendants; each live object then contributes itself if it has the kind, what kDirectLists says
 * it holds, and what its activities list. TakesPart decides which activities count, and AddLive
 * keeps null and deleted objects out of the result.
 */
#include "views/bars/SharingObjects.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"

#include <array>

namespace {

// What an object of the holder kind lists of the kind, by property.
struct DirectList {
    int holderKind;
    int kind;
    int propId;
};
// A pair without a row yields nothing directly: a group has no row for rooms, so its rooms are
// found only through activities.
constexpr std::array<DirectList, 12> kDirectLists{{
    {kKindGroup, kKindStudent, kPropGroupStudents},
    {kKindGroup, kKindTeacher, kPropGroupTeachers},
    {kKindSubject, kKindStudent, kPropSubjectStudents},
    {kKindSubject, kKindTeacher, kPropSubjectTeachers},
    {kKindSubject, kKindRoom, kPropSubjectRooms},
    {kKindStudent, kKindGroup, kPropStudentGroups},
    {kKindStudent, kKindSubject, kPropStudentSubjects},
    {kKindTeacher, kKindGroup, kPropTeacherGroups},
    {kKindTeacher, kKindSubject, kPropTeacherSubjects},
    {kKindRoom, kKindSubject, kPropRoomSubjects},
    {kKindRoom, kKindEquipment, kPropRoomEquipment},
    {kKindEquipment, kKindRoom, kPropEquipmentRooms},
}};

CDataObjs RefsOf(CObj& obj, int propId)
{
    CObjProperty value;
    return obj.GetPropertyValue(value, propId).GetRefs();
}

void AddLive(CDataObjs& into, const CDataObjs& refs)
{
    for (const CDataObj& ref : refs.GetElements())
        if (ref.m_pObj != nullptr && !ref.m_pObj->IsDeleted())
            into.Add(CDataObj(ref.m_pObj));
}

// The persons' own groups: a student's or a teacher's.
int GroupsPropertyOf(int kind)
{
    // Every kind but the student gets the teachers' property, so the caller has to check for a
    // person first.
    return kind == kKindStudent ? kPropStudentGroups : kPropTeacherGroups;
}

bool TakesPart(CObj& obj, CObjActivity& activity)
{
    if (activity.GetRefs(obj.m_kind).Find(CDataObj(&obj)) >= 0)
        return true;
    // A student the activity does not list still takes part when one of its groups is listed: Find
    // gives -1, and the two group lists intersect.
    return (obj.m_kind == kKindStudent || obj.m_kind == kKindTeacher)
        && RefsOf(obj, GroupsPropertyOf(obj.m_kind)).Intersects(activity.GetRefs(kKindGroup));
}

}  // namespace

CDataObjs CollectSharingObjects(const CDataObjs& shared, int kind)
{
    CDataObjs family;
    for (const CDataObj& ref : shared.GetElements()) {
        if (ref.m_pObj == nullptr)
            continue;
        family.Add(CDataObj(ref.m_pObj));
        if (const CDataObjs* const below = ref.m_pObj->GetCachedDescendants(false))
            family.AddArray(*below);
    }
    const bool persons = kind == kKindStudent || kind == kKindTeacher;
    CDataObjs sharing;
    for (const CDataObj& ref : family.GetElements()) {
        CObj* const obj = ref.m_pObj;
        // Descendants were added without a test, so null and deleted entries are dropped here,
        // before their properties are read.
        if (obj == nullptr || obj->IsDeleted())
            continue;
        if (obj->m_kind == kind)
            sharing.Add(CDataObj(obj));
        for (const DirectList& list : kDirectLists)
            if (list.holderKind == obj->m_kind && list.kind == kind)
                AddLive(sharing, RefsOf(*obj, list.propId));
        const CDataObjs activities = RefsOf(*obj, kPropActivities);
        for (const CDataObj& taken : activities.GetElements()) {
            auto* const activity = dynamic_cast<CObjActivity*>(taken.m_pObj);
            if (activity == nullptr || activity->IsDeleted() || !TakesPart(*obj, *activity))
                continue;
            AddLive(sharing, activity->GetRefs(kind));
            // An activity may list a group without naming its members, so persons are also read
            // from the groups.
            if (persons)
                for (const CDataObj& group : activity->GetRefs(kKindGroup).GetElements())
                    if (group.m_pObj != nullptr)
                        AddLive(sharing, RefsOf(*group.m_pObj, kind == kKindStudent ? kPropGroupStudents : kPropGroupTeachers));
        }
    }
    // Objects were added source by source, so their order means nothing until this sort.
    sharing.Sort(true);
    return sharing;
}
