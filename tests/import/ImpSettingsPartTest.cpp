#include "foundation/container/DataContainerFile.h"
#include "foundation/text/DataTextFile.h"
#include "import/ImpFiles.h"
#include "tests/document/TestDocFileSchool.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/OutsideTool.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test {
namespace {

constexpr int kImportSettingsPart = 5;
constexpr int kPartKindTeacher = 0;
constexpr int kPartName = 246;

// The import settings kept in a document of the test's thread.
class ImpSettingsPartTest : public DocFileSchoolTest {
protected:
    ImpSettingsPartTest() { m_tree.AddColumn(0, CDataStringID(L"Field")); }

    // The native path of the document written as a UTF-8 file.
    std::string WriteXml(const char* name, const CDataMemoryXml& document) const
    {
        {
            CDataTextFileWrite writer(Path(CString(name)), textEncodingUtf8, false);
            document.GetRootElement().write_to(writer, L' ', true);
        }
        return m_folder.Native(name).string();
    }

    CDataTree m_tree{nullptr, 0};
    TestDocObjModel m_model;
};

TEST_F(ImpSettingsPartTest, StoredPartReadsBackIntoANewTemplate)
{
    if (!OutsideToolFound("xmllint", "libxml2-utils") || !OutsideToolFound("python3", "python3"))
        GTEST_SKIP() << "xmllint or python3 is missing";
    m_folder.WriteFile("staff.csv", "name;room\nAnna;\"B 12\"\nBea;C3\n");
    CImpFiles files(m_tree, nullptr);
    files.m_template.m_settings.m_delimiter = L";";
    ASSERT_TRUE(files.Run(Path(L"staff.csv"), kImpSourceText, RECT{}, false));
    CImpField* name = new CImpField(L"0", L"name", 0, 0);
    name->m_targets.Add(CImpFieldProperty(kPartKindTeacher, kPartName));
    files[0].m_fields.m_fields.SetAt(L"0", name);
    files[0].m_options.m_bCreateSets = true;
    m_document->SetModified(kImportSettingsPart, 0);

    files.SaveSettings(nullptr);
    EXPECT_NE(m_document->IsModified(kImportSettingsPart), 0);
    const CDataMemoryXml stored = m_document->GetContainer()->ReadXml(L"import");
    ASSERT_FALSE(stored.GetRootElement().empty());
    const std::string path = WriteXml("import.xml", stored);
    EXPECT_EQ(RunShellCommand("xmllint --noout '" + path + "' 2>&1").exitCode, 0);
    const CommandOutput attributes = RunShellCommand(
        "xmllint --xpath 'concat(/import/settings/@type, \" \", /import/settings/delimiter, \" \", "
        "/import/fields/@validity, \" \", /import/fields/field/@N, \" \", /import/fields/field/properties/p/@obj-type)' '" +
        path + "'");
    EXPECT_EQ(attributes.output, "text semicolon 298 name t\n");

    CImpFiles next(m_tree, nullptr);
    next.LoadSettings(nullptr);
    EXPECT_EQ(next.m_template.m_nType, kImpSourceText);
    EXPECT_EQ(next.m_template.m_settings.m_delimiter, CString(L";"));
    EXPECT_TRUE(next.m_template.m_options.m_bCreateSets);
    const CImpField* remembered = next.m_template.m_fields.m_remembered.Find(L"name");
    ASSERT_NE(remembered, nullptr);
    EXPECT_NE(remembered->FindTarget(kPartName), nullptr);

    std::vector<CVantorImportItem> items;
    CString error;
    ASSERT_TRUE(files.BuildImportItems(false, items, error));
    ASSERT_EQ(items.size(), 1u);
    m_folder.WriteFile("sent.csv", std::string(items[0].data->begin(), items[0].data->end()));
    const CommandOutput rows = RunShellCommand("python3 -c \"import csv,sys; "
                                               "print([r for r in csv.reader(open(sys.argv[1]), delimiter=';')])\" '" +
                                               m_folder.Native("sent.csv").string() + "'");
    EXPECT_EQ(rows.output, "[['name', 'room'], ['Anna', 'B 12'], ['Bea', 'C3']]\n");
}

}  // namespace
}  // namespace test
