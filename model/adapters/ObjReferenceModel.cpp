#include "model/adapters/ObjReferenceModel.h"

#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/ObjProperty.h"
#include "model/ObjSemester.h"
#include "model/ObjWeek.h"

int CObjReferenceModel::GetKind(const CObj& obj) const
{
    return obj.m_kind;
}

CObjs* CObjReferenceModel::GetCollection(const CObj& obj) const
{
    return obj.m_pObjs;
}

const CString& CObjReferenceModel::GetId(const CObj& obj) const
{
    return obj.m_strId;
}

const CString& CObjReferenceModel::GetName(const CObj& obj) const
{
    return obj.m_strName;
}

const CString& CObjReferenceModel::GetShortName(const CObj& obj) const
{
    return obj.m_strShortName;
}

const CString& CObjReferenceModel::GetNote(const CObj& obj) const
{
    return obj.m_strNote;
}

const CDataObjStrs& CObjReferenceModel::GetDepartments(const CObj& obj) const
{
    return obj.m_departments;
}

const CDataObjs& CObjReferenceModel::GetActivities(const CObj& obj) const
{
    return obj.m_activities;
}

bool CObjReferenceModel::IsDeleted(CObj& obj) const
{
    return obj.IsDeleted();
}

bool CObjReferenceModel::IsPerson(CObj& obj) const
{
    return obj.IsPerson();
}

bool CObjReferenceModel::IsActive(CObj& obj) const
{
    return obj.IsActive();
}

bool CObjReferenceModel::IsLarge(CObj& obj) const
{
    return obj.IsLarge(false);
}

bool CObjReferenceModel::CheckOutsideDepartment(CObj& obj, const CString& department) const
{
    return obj.CheckOutsideDepartment(department);
}

bool CObjReferenceModel::IsOutsideDepartment(CObj& obj, const CString& department) const
{
    return obj.IsOutsideDepartment(department);
}

int CObjReferenceModel::CompareTo(CObj& obj, CObj& other) const
{
    return obj.CompareTo(&other);
}

CDataObj CObjReferenceModel::GetParent(CObj& obj) const
{
    return obj.GetParent();
}

CDataObjs* CObjReferenceModel::GetParents(CObj& obj) const
{
    return obj.GetParents();
}

CDataObjs* CObjReferenceModel::GetChildren(CObj& obj) const
{
    return obj.GetChildren();
}

CDataObjs* CObjReferenceModel::GetCachedLinks(CObj& obj) const
{
    return obj.GetCachedLinks(false);
}

CDataObjs* CObjReferenceModel::GetCachedDescendants(CObj& obj) const
{
    return obj.GetCachedDescendants(false);
}

void CObjReferenceModel::GetMembers(CObj& obj, CDataObjs& out, int kind) const
{
    obj.GetMembers(out, kind);
}

void CObjReferenceModel::GetMemberGroups(CObj& obj, CDataObjs& out) const
{
    obj.GetMemberGroups(out);
}

COleDateTime CObjReferenceModel::GetDayDate(CObj& obj) const
{
    const auto* day = dynamic_cast<const CObjDay*>(&obj);
    return day != nullptr ? day->m_date : NoDate();
}

bool CObjReferenceModel::IsDatedPeriod(CObj& obj) const
{
    if (const auto* day = dynamic_cast<const CObjDay*>(&obj))
        return day->IsDated();
    if (const auto* week = dynamic_cast<const CObjPlannedWeek*>(&obj))
        return week->m_isDated;
    if (const auto* term = dynamic_cast<const CObjSemester*>(&obj))
        return term->m_isDatesTerm;
    return dynamic_cast<const CObjChangesWeek*>(&obj) != nullptr;
}

void CObjReferenceModel::SetPropertyValue(CObj& obj, const CObjProperty& value) const
{
    obj.SetPropertyValue(value);
}
