#pragma once
// The object model's answer to what references read of their objects (foundation/data/DataObjModel.h):
// every question, and the change of a value, goes to the object itself, so that the kinds' own rules
// apply.

#include "foundation/data/DataObjModel.h"

class CObjReferenceModel final : public CDataObjModel {
public:
    int GetKind(const CObj& obj) const override;
    CObjs* GetCollection(const CObj& obj) const override;
    const CString& GetId(const CObj& obj) const override;
    const CString& GetName(const CObj& obj) const override;
    const CString& GetShortName(const CObj& obj) const override;
    const CString& GetNote(const CObj& obj) const override;
    const CDataObjStrs& GetDepartments(const CObj& obj) const override;
    const CDataObjs& GetActivities(const CObj& obj) const override;

    bool IsDeleted(CObj& obj) const override;
    bool IsPerson(CObj& obj) const override;
    bool IsActive(CObj& obj) const override;
    bool IsLarge(CObj& obj) const override;
    bool CheckOutsideDepartment(CObj& obj, const CString& department) const override;
    bool IsOutsideDepartment(CObj& obj, const CString& department) const override;
    int CompareTo(CObj& obj, CObj& other) const override;

    CDataObj GetParent(CObj& obj) const override;
    CDataObjs* GetParents(CObj& obj) const override;
    CDataObjs* GetChildren(CObj& obj) const override;
    CDataObjs* GetCachedLinks(CObj& obj) const override;
    CDataObjs* GetCachedDescendants(CObj& obj) const override;
    void GetMembers(CObj& obj, CDataObjs& out, int kind) const override;
    void GetMemberGroups(CObj& obj, CDataObjs& out) const override;
    COleDateTime GetDayDate(CObj& obj) const override;
    bool IsDatedPeriod(CObj& obj) const override;
    void SetPropertyValue(CObj& obj, const CObjProperty& value) const override;
};
