#include "foundation/data/DataObjModel.h"

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjs.h"

namespace {

// Until start-up installs the object model's answer: an object is of no kind, has no texts, relations
// or date, is neither deleted nor large, lies in every department, sorts level with every other, and a
// value set on it is dropped.
class CNoObjModel final : public CDataObjModel {
public:
    int GetKind(const CObj& /*obj*/) const override { return -1; }
    CObjs* GetCollection(const CObj& /*obj*/) const override { return nullptr; }
    const CString& GetId(const CObj& /*obj*/) const override { return m_noText; }
    const CString& GetName(const CObj& /*obj*/) const override { return m_noText; }
    const CString& GetShortName(const CObj& /*obj*/) const override { return m_noText; }
    const CString& GetNote(const CObj& /*obj*/) const override { return m_noText; }
    const CDataObjStrs& GetDepartments(const CObj& /*obj*/) const override { return m_noDepartments; }
    const CDataObjs& GetActivities(const CObj& /*obj*/) const override { return m_noObjects; }

    bool IsDeleted(CObj& /*obj*/) const override { return false; }
    bool IsPerson(CObj& /*obj*/) const override { return false; }
    bool IsActive(CObj& /*obj*/) const override { return true; }
    bool IsLarge(CObj& /*obj*/) const override { return false; }
    bool CheckOutsideDepartment(CObj& /*obj*/, const CString& /*department*/) const override { return false; }
    bool IsOutsideDepartment(CObj& /*obj*/, const CString& /*department*/) const override { return false; }
    int CompareTo(CObj& /*obj*/, CObj& /*other*/) const override { return 0; }

    CDataObj GetParent(CObj& /*obj*/) const override { return CDataObj(); }
    CDataObjs* GetParents(CObj& /*obj*/) const override { return nullptr; }
    CDataObjs* GetChildren(CObj& /*obj*/) const override { return nullptr; }
    CDataObjs* GetCachedLinks(CObj& /*obj*/) const override { return Emptied(); }
    CDataObjs* GetCachedDescendants(CObj& /*obj*/) const override { return Emptied(); }
    void GetMembers(CObj& /*obj*/, CDataObjs& /*out*/, int /*kind*/) const override {}
    void GetMemberGroups(CObj& /*obj*/, CDataObjs& /*out*/) const override {}
    COleDateTime GetDayDate(CObj& /*obj*/) const override
    {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    bool IsDatedPeriod(CObj& /*obj*/) const override { return false; }

    void SetPropertyValue(CObj& /*obj*/, const CObjProperty& /*value*/) const override {}

private:
    // Emptied on every call: what a caller adds is dropped before anyone reads it.
    static CDataObjs* Emptied()
    {
        thread_local CDataObjs none;
        none.RemoveAll(true);
        return &none;
    }

    CString m_noText;
    CDataObjStrs m_noDepartments;
    CDataObjs m_noObjects;
};

const CDataObjModel* g_model = nullptr;

const CDataObjModel& NoModel()
{
    static const CNoObjModel none;
    return none;
}

}  // namespace

void SetDataObjModel(const CDataObjModel* model)
{
    g_model = model;
}

const CDataObjModel& GetDataObjModel()
{
    return g_model != nullptr ? *g_model : NoModel();
}
