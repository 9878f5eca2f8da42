#include "foundation/data/DataObjServices.h"

#include "foundation/data/DataObjs.h"

namespace {

// Until start-up installs the institution's answer: no object is found, and an object has no values.
class CNoObjServices final : public CDataObjServices {
public:
    CObj* FindObject(const CString& /*id*/, int /*kind*/) const override { return nullptr; }
    int GetPropertyValueType(int /*propId*/) const override { return 0; }
    CString FormatPropertyValue(CObj& /*obj*/, int /*propId*/, const CObjTextFormat& /*format*/) const override
    {
        return CString();
    }
    int GetIntValue(CObj& /*obj*/, int /*propId*/) const override { return 0; }
    CDataObjs GetListValue(CObj& /*obj*/, int /*propId*/) const override { return CDataObjs(); }
};

const CDataObjServices* g_services = nullptr;

const CDataObjServices& NoServices()
{
    static const CNoObjServices none;
    return none;
}

}  // namespace

const CObjSchool* CDataObjServices::GetCurrentInstitution() const
{
    return nullptr;
}

CObj* CDataObjServices::FindObjectIn(const CObjSchool* /*institution*/, std::wstring_view id, int kind) const
{
    return FindObject(CString(id.data(), static_cast<int>(id.size())), kind);
}

void CDataObjServices::PrefetchObjectIn(const CObjSchool* /*institution*/, std::wstring_view /*id*/) const {}

void SetDataObjServices(const CDataObjServices* services)
{
    g_services = services;
}

const CDataObjServices& GetDataObjServices()
{
    return g_services != nullptr ? *g_services : NoServices();
}
