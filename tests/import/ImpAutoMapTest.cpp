/*
 * Checks how the first line of a text source chooses the targets of its columns. A test writes
 * staff.csv, runs the import's preview over it and looks up the remembered fields by heading.
 * Headings that match catalogue texts are mapped, a definition record takes precedence over them,
 * and a field that already has targets keeps them. Options that delete or create things may come
 * from a record but not from a heading.
 */
#include "foundation/data/ObjKinds.h"
#include "import/ImpExpVault.h"
#include "import/ImpFiles.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Property ids the targets are compared with: the heading Supervisor:Name has to give 246, and
// Supervisors:Name:First_Name 247.
constexpr int kMapName = 246;
constexpr int kMapFirstName = 247;

// A text source whose first line names the targets of its columns.
class ImpAutoMapTest : public ImpSchoolTest {
protected:
    ImpAutoMapTest() { m_tree.AddColumn(0, CDataStringID(L"Field")); }

    // Overwrites the same file on each call, so a test can preview several contents in turn. The
    // result stays owned by m_files. A failed run is noted with EXPECT, as ASSERT cannot be used
    // in a function that returns a value.
    CImpFile& Preview(std::string_view content, int type = kImpSourceText)
    {
        m_folder.WriteFile("staff.csv", content);
        EXPECT_TRUE(m_files.Run(m_folder.Path(L"staff.csv").c_str(), type, RECT{}, false));
        return m_files[0];
    }
    // The targets remembered for the field of that name, as kind and property; empty when none.
    std::vector<std::pair<int, int>> Targets(const CImpFile& source, const CString& name) const
    {
        std::vector<std::pair<int, int>> targets;
        // A field that is not remembered and one without targets both give an empty list.
        if (const CImpField* field = source.m_fields.m_remembered.Find(name); field != nullptr) {
            for (const CImpFieldProperty& target : field->m_targets.GetElements())
                targets.emplace_back(target.m_nKind, target.m_nPropertyId);
        }
        return targets;
    }

    // Declared before m_files, which is constructed from it.
    CDataTree m_tree{nullptr, 0};
    CImpFiles m_files{m_tree, nullptr};
};

TEST_F(ImpAutoMapTest, HeadingsOfCatalogueTextsMapTheirColumns)
{
    // The kind is found by singular or plural, a trailing numeral part changes nothing in either
    // case of letters, an underscore does for a space, and text before the backslashes is passed
    // over.
    const struct {
        const char* heading;
        std::vector<std::pair<int, int>> targets;
    } cases[] = {
        {"Supervisor:Name", {{kKindTeacher, kMapName}}},
        {"Supervisor:Name:numeral", {{kKindTeacher, kMapName}}},
        {"Supervisor:Name:NUMERAL", {{kKindTeacher, kMapName}}},
        {"Supervisors:Name:First_Name", {{kKindTeacher, kMapFirstName}}},
        {"Export\\\\Supervisor:Name", {{kKindTeacher, kMapName}}},
        {"Nothing at all", {}},
    };
    for (const auto& c : cases) {
        const CImpFile& source = Preview(std::string(c.heading) + "\nAnna\n");
        const CString name(c.heading);
        EXPECT_EQ(Targets(source, name), c.targets) << c.heading;
        // A heading that was mapped is not data, so one line is skipped. With no match the first
        // line stays data and the count is 0, even after earlier runs that set it to 1.
        EXPECT_EQ(source.m_settings.m_skipLines, c.targets.empty() ? 0 : 1) << c.heading;
        if (!c.targets.empty()) {
            // The mapping was made by the import, so it must not pass for the user's choice.
            EXPECT_FALSE(source.m_fields.m_remembered.Find(name)->m_bUser);
        }
    }
}

TEST_F(ImpAutoMapTest, HeadingNeverSetsWhatTheImportDeletesOrCreates)
{
    m_files.m_template.m_settings.m_skipLines = 0;
    // Both headings are texts that switch on an option when a definition record holds them, as the
    // next test shows for the first one.
    const CImpFile& source = Preview("Delete existing cells of imported activities,"
                                     "Create sets from conflicting activities\n1,2\n");
    EXPECT_FALSE(source.m_options.m_bDeleteExistingCells);
    EXPECT_FALSE(source.m_options.m_bCreateSets);
    EXPECT_TRUE(source.m_fields.m_remembered.IsEmpty());
}

TEST_F(ImpAutoMapTest, DefinitionRecordWinsAndItsOptionsStand)
{
    // The property holds two entries parted by a semicolon: the first becomes the target of Who,
    // the second switches on an option.
    m_folder.WriteFile("staff.impx",
                       R"(<?xml version="1.0"?><merova-import><databases><db name="Staff"/></databases>)"
                       R"(<files><file name="staff*.csv"><field name="Who" property="Supervisors:Name:First Name;)"
                       R"(Delete existing cells of imported activities"/></file></files></merova-import>)");
    CImpExpVault definition;
    definition.m_strPath = m_folder.Path(L"staff.impx").c_str();
    // The definition is handed over by address, so it has to outlive the preview.
    m_files.m_selected = &definition;
    const CImpFile& source = Preview("Who,Supervisor:Name\nAnna,Bea\n", kImpSourceVault);
    // Who is no catalogue text, so its target can come from the record alone.
    EXPECT_EQ(Targets(source, L"Who"), (std::vector<std::pair<int, int>>{{kKindTeacher, kMapFirstName}}));
    EXPECT_TRUE(source.m_options.m_bDeleteExistingCells);
}

TEST_F(ImpAutoMapTest, FieldThatHasTargetsUnderItsNameIsKept)
{
    CImpFile& source = Preview("Supervisor:Name\nAnna\n");
    // Kept to show later that the field is still the same object and was not replaced by a new
    // one.
    CImpField* remembered = source.m_fields.m_remembered.Find(L"Supervisor:Name");
    ASSERT_NE(remembered, nullptr);
    remembered->m_targets.RemoveAll(true);
    remembered->m_targets.Add(CImpFieldProperty(kKindTeacher, kMapFirstName));
    remembered->m_bUser = true;
    // False says that nothing was mapped: the heading would give 246, but the 247 set by hand
    // stays.
    EXPECT_FALSE(source.AutoMapFields());
    EXPECT_EQ(source.m_fields.m_remembered.Find(L"Supervisor:Name"), remembered);
    EXPECT_EQ(Targets(source, L"Supervisor:Name"), (std::vector<std::pair<int, int>>{{kKindTeacher, kMapFirstName}}));
}

}  // namespace
