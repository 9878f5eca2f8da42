/*
 * Looks up objects by identifier and reads property values for callers that know only the service
 * interface. Look-ups without an institution ask GetCurrentRoot anew on each call, those with one
 * go straight to it, and both give null when there is none. Property reads let the object work on
 * a local CObjProperty and convert what it returns.
 */
#include "model/institution/ObjSchoolServices.h"

#include "foundation/data/DataObjs.h"
#include "foundation/text/UtilString.h"
#include "model/ObjProperty.h"
#include "model/institution/ObjSchool.h"

#include <typeinfo>

CObjSchool* CObjSchoolServices::GetCurrentRoot()
{
    // The root's class is final, so its dynamic type alone decides, without the search through the
    // hierarchy that a cast makes on every look-up of a reference.
    CObjInstitution* school = GetCurrentSchool();
    // The null test has to come first, as typeid on a dereferenced null pointer throws
    // std::bad_typeid.
    return school != nullptr && typeid(*school) == typeid(CObjSchool) ? static_cast<CObjSchool*>(school) : nullptr;
}

CObj* CObjSchoolServices::FindObject(const CString& id, int kind) const
{
    return FindObjectIn(GetCurrentRoot(), ViewOf(id), kind);
}

const CObjSchool* CObjSchoolServices::GetCurrentInstitution() const
{
    return GetCurrentRoot();
}

CObj* CObjSchoolServices::FindObjectIn(const CObjSchool* institution, std::wstring_view id, int kind) const
{
    return institution != nullptr ? institution->FindObjectById(id, kind) : nullptr;
}

void CObjSchoolServices::PrefetchObjectIn(const CObjSchool* institution, std::wstring_view id) const
{
    if (institution != nullptr)
        institution->PrefetchObjectById(id);
}

int CObjSchoolServices::GetPropertyValueType(int propId) const
{
    // The leading colons reach the free function; without them the name would find this method and
    // recurse without end.
    return ::GetPropertyValueType(propId);
}

CString CObjSchoolServices::FormatPropertyValue(CObj& obj, int propId, const CObjTextFormat& format) const
{
    CObjProperty value;
    return obj.GetPropertyValue(value, propId).Format(format);
}

int CObjSchoolServices::GetIntValue(CObj& obj, int propId) const
{
    // The result if CopyValueTo leaves its target unwritten.
    int number = 0;
    CObjProperty value;
    obj.GetPropertyValue(value, propId).CopyValueTo(&number);
    return number;
}

CDataObjs CObjSchoolServices::GetListValue(CObj& obj, int propId) const
{
    CObjProperty value;
    return obj.GetPropertyValue(value, propId).GetRefs();
}
