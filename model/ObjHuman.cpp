/*
 * Answers the properties that person-like objects share and derives two of them, the age from the
 * birth date and the activities from the groups. The institution, reached through the collection,
 * decides which groups count; for an object outside a collection the answer is no. The age is
 * stored rather than worked out on reading, so it changes only when it is set or UpdateAge runs.
 */
#include "model/ObjHuman.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "model/seams/ObjInstitution.h"

namespace {

// Whether the group counts its members of the kind in its activities: its institution answers.
bool CountsMembers(CObj& group, int kind)
{
    const CObjInstitution* school = group.m_pObjs != nullptr ? group.m_pObjs->m_pSchool : nullptr;
    return school != nullptr && school->GetGroupCountMode(group, kind) == 1;
}

}  // namespace

CObjHuman::CObjHuman(int kind) : CObj(kind)
{
}

bool CObjHuman::IsPerson()
{
    return true;
}

CString CObjHuman::GetEmail()
{
    return m_strEmail;
}

CString CObjHuman::GetPhone()
{
    return m_strPhone;
}

void* CObjHuman::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropAge:
        return &m_age;
    case kPropGender:
        return &m_gender;
    case kPropBirthDate:
        return &m_birthDate;
    case kPropEmail:
        return &m_strEmail;
    case kPropPhone:
        return &m_strPhone;
    default:
        return CObj::GetMemberPtr(propId);
    }
}

CObjProperty& CObjHuman::GetPropertyValue(CObjProperty& out, int propId)
{
    // Stays empty for other properties, which sends them to CObj below.
    CDataObjs groups;
    if (propId == kPropActivities)
        GetMemberGroups(groups);
    if (!groups.HasLiveObj())
        return CObj::GetPropertyValue(out, propId);
    // A copy, so that the groups' activities do not end up in the person's own list.
    CDataObjs activities(m_activities);
    for (int i = 0; i < groups.GetCount(); ++i) {
        CObj& group = *groups.GetPtrAt(i)->m_pObj;
        if (CountsMembers(group, m_kind))
            activities.AddArray(group.m_activities);
    }
    out = CObjProperty(propId, CObjPropertyValue(activities));
    return out;
}

void CObjHuman::OnPropertyChanged(int propId)
{
    if (propId == kPropBirthDate || propId == kPropAge)
        UpdateAge();
    CObj::OnPropertyChanged(propId);
}

bool CObjHuman::IsLinkedPerson(const CDataObj& ref) const
{
    const CObjInstitution* school = m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
    return school != nullptr && ref.m_pObj != nullptr && school->GetLinkedPerson(*this) == ref.m_pObj;
}

void CObjHuman::UpdateAge(const COleDateTime& today)
{
    if (m_birthDate.GetStatus() != COleDateTime::valid)
        return;
    int years = today.GetYear() - m_birthDate.GetYear();
    // Born on 20 June 2000, a person is 23 on 10 June 2024: 24 by the years, less one. A birthday
    // on 29 February counts from 1 March in common years.
    const bool beforeBirthday = today.GetMonth() < m_birthDate.GetMonth()
        || (today.GetMonth() == m_birthDate.GetMonth() && today.GetDay() < m_birthDate.GetDay());
    if (years > 0 && beforeBirthday)
        --years;
    // A birth date in the future gives a negative difference and also ends as no age.
    m_age = years > 0 ? CDataDecimal(years) : CDataDecimal();
}
