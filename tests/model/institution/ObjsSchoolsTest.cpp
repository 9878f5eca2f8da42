/*
 * Checks the collection that holds the institution itself as its one object. It offers the
 * institution's properties as a schema like other kinds do, but it neither owns the object nor
 * writes anything to a file.
 */
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "tests/model/TestXmlText.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

using SchoolsCollection = test::SchoolTest;

TEST_F(SchoolsCollection, HoldsTheInstitutionWithItsSchemaAndLeavesItAliveWhenItGoes)
{
    CObjs* schools = school.GetObjs(kKindInstitution);
    ASSERT_NE(schools, nullptr);
    ASSERT_EQ(schools->m_list.GetCount(), 1);
    EXPECT_EQ(schools->m_list.GetHead(), &school);
    const CObjPropertyInfo* departments = schools->m_infos.Find(kPropDepartments);
    ASSERT_NE(departments, nullptr);
    EXPECT_EQ(departments->m_strId, L"departments");
    EXPECT_EQ(departments->m_strAttr, L"dp");
    // The choices are the tree of suggestions and not m_departments, the tree of departments in
    // use.
    EXPECT_EQ(departments->m_pChoices, &school.GetTrees().m_departmentSuggestions);
    const struct {
        int propId;
        const wchar_t* key;
        const wchar_t* attr;
    } rows[] = {{kPropSchoolName, L"name", L"N"}, {kPropSchoolDirector, L"director", L"director"},
                {kPropSchoolNote, L"notes", L"notes"}, {kPropSchoolType, L"type", L"type"},
                {kPropSchoolOnline, L"online", L"on"}, {kPropMinutesFromHome, L"disthome", L"di"}};
    for (const auto& row : rows) {
        const CObjPropertyInfo* found = schools->m_infos.Find(row.propId);
        ASSERT_NE(found, nullptr) << row.propId;
        EXPECT_EQ(found->m_strId, row.key);
        EXPECT_EQ(found->m_strAttr, row.attr);
        EXPECT_TRUE(found->m_bEnabled);
    }

    // The school is a member of the fixture, so the collection must not delete it along with
    // itself. Setting a property must work while there is no collection, and creating the
    // collections again must enter the same object.
    school.DeleteCollections();
    school.SetPropertyValue(CObjProperty(kPropSchoolName, CObjPropertyValue(L"Still here")));
    EXPECT_EQ(school.m_strName, L"Still here");
    school.CreateCollections();
    EXPECT_EQ(school.GetObjs(kKindInstitution)->m_list.GetHead(), &school);
}

TEST_F(SchoolsCollection, IsNeverStored)
{
    CObjs& schools = *school.GetObjs(kKindInstitution);
    // Marked as modified, so that an empty result cannot come from there being no change to save.
    schools.SetModified(true);
    CDataContainerFile file;
    schools.SaveXml(file);
    CDataMemoryXml properties;
    const CDataXml::xml_node root = properties.CreateRoot(L"properties");
    schools.WriteXmlSchema(root);
    // The root given to WriteXmlSchema must come back without children or attributes.
    EXPECT_EQ(test::XmlText(root), "<properties/>\n");
    // A document that was never written reads back without a root element; the names tried are the
    // plural and the singular one.
    EXPECT_FALSE(file.ReadXml(L"schools").GetRootElement().has_name());
    EXPECT_FALSE(file.ReadXml(L"school").GetRootElement().has_name());
}

}  // namespace
