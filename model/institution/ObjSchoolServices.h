#pragma once
// The object model's answer to the foundation's object services: objects by identifier from the index
// of the calling thread's institution, and property values through the objects themselves. Start-up
// installs one for the whole process.

#include "foundation/data/DataObjServices.h"

class CObjSchool;

class CObjSchoolServices final : public CDataObjServices {
public:
    CObj* FindObject(const CString& id, int kind) const override;
    const CObjSchool* GetCurrentInstitution() const override;
    CObj* FindObjectIn(const CObjSchool* institution, std::wstring_view id, int kind) const override;
    void PrefetchObjectIn(const CObjSchool* institution, std::wstring_view id) const override;
    int GetPropertyValueType(int propId) const override;
    CString FormatPropertyValue(CObj& obj, int propId, const CObjTextFormat& format) const override;
    int GetIntValue(CObj& obj, int propId) const override;
    CDataObjs GetListValue(CObj& obj, int propId) const override;

    // The calling thread's institution as the root; null without one, or when the institution is not
    // a root (as in tests of smaller ones).
    static CObjSchool* GetCurrentRoot();
};
