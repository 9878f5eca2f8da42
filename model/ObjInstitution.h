#pragma once
// What objects and collections ask of the institution that holds them: its name and identifier
// indexes, its department restriction, its type, how it counts quantities, which calendar items lie in
// a term and whether a group's members take part in the group's activities. The institution is built
// above the object core and answers for itself; tests answer with small ones of their own.

#include "platform/mfc/String.h"

class CDataObj;
class CDataObjStrs;
class CDataObjs;
class CObj;

class CObjInstitution {
public:
    // Enters the object in the name index of its kind under its name and its short name, or takes it
    // out. Callers enter only objects that are not deleted.
    virtual void AddToNameIndex(CObj& obj) = 0;
    virtual void RemoveFromNameIndex(CObj& obj) = 0;
    // Moves the object's entry in the identifier index to the identifier and stores it in the object.
    virtual void SetObjectId(CObj& obj, const CString& id) = 0;

    // The selected departments; empty for no filter.
    virtual const CDataObjStrs& GetDepartmentFilter() const = 0;
    // The department the user works in; empty for none.
    virtual const CString& GetCurrentDepartment() const = 0;

    // Whether the institution is of the school type.
    virtual bool IsCurrentMode() const = 0;
    // Whether quantities without a colon are counts of periods rather than lengths of time.
    virtual bool CountsInPeriods() const = 0;
    // Adds to out the weeks and days of the calendar selection that belong to the term (to any term for
    // the empty reference), as the weeks collection finds them.
    virtual void CollectDays(CDataObjs& out, const CDataObjs& calendar, const CDataObj& term) const = 0;
    // 1 when the group's members of the kind count as taking part in the group's activities.
    virtual int GetGroupCountMode(CObj& group, int memberKind) const = 0;

protected:
    ~CObjInstitution() = default;
};
