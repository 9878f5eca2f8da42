#pragma once
// What references and reference lists read of the objects they point at, and the one change they make:
// a property value set on the objects of a list. The objects and their values are the object model's,
// above the foundation, which answers for them (model/adapters/ObjReferenceModel); start-up installs
// that answer before any reference to an object is used, and nothing changes it afterwards. Until then
// an object is of no kind and has no texts, relations or date, and a value set on it is dropped.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"

class CDataObj;
class CDataObjs;
class CDataObjStrs;
class CObj;
class CObjProperty;
class CObjs;

class CDataObjModel {
public:
    virtual ~CDataObjModel() = default;

    virtual int GetKind(const CObj& obj) const = 0;
    virtual CObjs* GetCollection(const CObj& obj) const = 0;
    virtual const CString& GetId(const CObj& obj) const = 0;
    virtual const CString& GetName(const CObj& obj) const = 0;
    virtual const CString& GetShortName(const CObj& obj) const = 0;
    virtual const CString& GetNote(const CObj& obj) const = 0;
    virtual const CDataObjStrs& GetDepartments(const CObj& obj) const = 0;
    virtual const CDataObjs& GetActivities(const CObj& obj) const = 0;

    virtual bool IsDeleted(CObj& obj) const = 0;
    virtual bool IsPerson(CObj& obj) const = 0;
    virtual bool IsActive(CObj& obj) const = 0;
    virtual bool IsLarge(CObj& obj) const = 0;
    virtual bool CheckOutsideDepartment(CObj& obj, const CString& department) const = 0;
    virtual bool IsOutsideDepartment(CObj& obj, const CString& department) const = 0;
    // Negative, 0 or positive as obj sorts before, with or after other.
    virtual int CompareTo(CObj& obj, CObj& other) const = 0;

    virtual CDataObj GetParent(CObj& obj) const = 0;
    virtual CDataObjs* GetParents(CObj& obj) const = 0;
    virtual CDataObjs* GetChildren(CObj& obj) const = 0;
    virtual CDataObjs* GetCachedLinks(CObj& obj) const = 0;  // the ancestors
    virtual CDataObjs* GetCachedDescendants(CObj& obj) const = 0;
    virtual void GetMembers(CObj& obj, CDataObjs& out, int kind) const = 0;
    virtual void GetMemberGroups(CObj& obj, CDataObjs& out) const = 0;
    // The calendar date of a planned or changes day; value 0 with status invalid for a generic day and
    // any other object.
    virtual COleDateTime GetDayDate(CObj& obj) const = 0;
    // A day, week or term that stands for calendar dates of its own, not for a recurring cycle.
    virtual bool IsDatedPeriod(CObj& obj) const = 0;

    // Sets the value on the object as every change of a property is set.
    virtual void SetPropertyValue(CObj& obj, const CObjProperty& value) const = 0;
};

void SetDataObjModel(const CDataObjModel* model);
const CDataObjModel& GetDataObjModel();
