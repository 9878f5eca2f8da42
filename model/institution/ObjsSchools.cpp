/*
 * Gives the institution's own properties schema rows by treating the institution as the single
 * object of a collection. The constructor turns a constant table into the rows and enters the
 * institution. The overrides limit what the base class may do with it: emptying the list deletes
 * nothing, and the schema is neither read nor written.
 */
#include "model/institution/ObjsSchools.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/institution/ObjSchool.h"

#include <memory>

namespace {

struct SchoolSchemaRow {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;
    int caption;
    int tip;  // 0: none
};

constexpr SchoolSchemaRow kSchoolSchemaRows[] = {
    {kPropSchoolName, L"name", L"N", 3369, 0},
    {kPropSchoolNumber, L"number", L"number", 3370, 0},
    {kPropDepartments, L"departments", L"dp", 6254, 6600},
    {kPropSchoolDirector, L"director", L"director", 3371, 0},
    {kPropSchoolPhone, L"phone", L"phone", 3373, 0},
    {kPropSchoolFax, L"fax", L"fax", 3374, 0},
    {kPropSchoolEmail, L"email", L"email", 5780, 0},
    {kPropSchoolTelegram, L"telegram", L"telegram", 6487, 0},
    {kPropSchoolWebsite, L"website", L"website", 5778, 0},
    {kPropSchoolAddress, L"address", L"address", 3375, 0},
    {kPropSchoolDescription, L"other", L"other", 3372, 0},
    {kPropSchoolNote, L"notes", L"notes", 3377, 0},
    {kPropSchoolType, L"type", L"type", 3892, 6218},
    {kPropSchoolOnline, L"online", L"on", 6321, 6424},
    {kPropMinutesFromHome, L"disthome", L"di", 6426, 6427},
};

}  // namespace

CObjsSchools::CObjsSchools(CObjSchool& school) : CObjs(&school, kKindInstitution, L"schools", L"school")
{
    for (const SchoolSchemaRow& row : kSchoolSchemaRows) {
        // The tree belongs to the school and is passed by address, so the school's trees have to
        // exist before this collection is made.
        CDataTree* choices = row.propId == kPropDepartments ? &school.GetTrees().m_departmentSuggestions : nullptr;
        m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, kKindInstitution, row.key, row.caption,
                                                       CDataStringTipID(row.tip), row.attr, -1, 0, choices, L"", false));
    }
    m_list.AddTail(&school);
}

CObjsSchools::~CObjsSchools()
{
    // In a destructor the call reaches this class's own RemoveAll, so the list is empty before the
    // base destructor runs.
    RemoveAll();
}

void CObjsSchools::RemoveAll()
{
    m_list.RemoveAll();
}

void CObjsSchools::ReadXmlSchema(CDataXml::xml_node) {}

void CObjsSchools::WriteXmlSchema(CDataXml::xml_node) {}
