#include "foundation/data/UtilMessageDlg.h"
#include "foundation/files/UtilPath.h"
#include "foundation/text/DataTextFile.h"
#include "import/ImpFiles.h"
#include "options/xml/OptXml.h"
#include "platform/win/NativeText.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr char kDefinitions[] =
    R"(<?xml version="1.0"?><merova-import><databases>)"
    R"(<db id="1" name="Staff" files="a"/><db id="2" name="Rooms" files="b"/>)"
    R"(</databases></merova-import>)";
constexpr wchar_t kPassword[] = L"Pw-\u00dcber9!";

// The settings and items of an import whose sources are files of the test's folder.
class ImpImportSettingsTest : public ImpSchoolTest {
protected:
    ImpImportSettingsTest()
    {
        m_tree.AddColumn(0, CDataStringID(L"Field"));
        m_folder.WriteFile("s.impx", kDefinitions);
        CString problem;
        EXPECT_TRUE(m_files.m_definitions.LoadFile(m_folder.Path(L"s.impx").c_str(), true, problem));
        SetDataMessageBox([](const CString&, const CDataStringID&, UINT) { return 1; });
    }
    ~ImpImportSettingsTest() override { SetDataMessageBox(nullptr); }

    CString Local(const char* name, std::string_view content) const
    {
        m_folder.WriteFile(name, content);
        return m_folder.Path(std::wstring(name, name + strlen(name))).c_str();
    }
    // The document as the XML text of a UTF-8 file.
    std::string Text(const CDataMemoryXml& document) const
    {
        const CString path = m_folder.Path(L"out.xml").c_str();
        {
            CDataTextFileWrite writer(path, textEncodingUtf8, false);
            document.GetRootElement().write_to(writer, L' ', true);
        }
        return m_folder.ReadFile("out.xml");
    }
    void ReadTemplate(const CString& xml)
    {
        CDataMemoryXml in;
        in.CreateEmpty().parse_string(xml);
        m_files.m_template.ReadSettingsXml(&in);
    }

    CDataTree m_tree{nullptr, 0};
    CImpFiles m_files{m_tree, nullptr};
};

TEST_F(ImpImportSettingsTest, TypeAndDefinitionReadBackOrFallBackToText)
{
    const struct {
        const wchar_t* settings;
        int type;
        const wchar_t* selected;
    } cases[] = {
        {L"type='vault' vault-name='Nobody'", kImpSourceText, nullptr},
        {L"type='vault' vault-name='Rooms' vault-id='2'", kImpSourceVault, L"Rooms"},
        {L"type='vault' vault-name='' vault-id=''", kImpSourceVault, L"Staff"},
        {L"type='vault' vault-name='Rooms'", kImpSourceVault, L"Rooms"},
        {L"type='Text'", kImpSourceText, nullptr},
        {L"type='xml'", kImpSourceXml, nullptr},
        {L"type='vault'", kImpSourceText, nullptr},
    };
    for (const auto& c : cases) {
        m_files.m_selected = nullptr;
        m_files.m_template.m_nType = kImpSourceNone;
        ReadTemplate((CString(L"<import><settings ") + c.settings + L"/></import>"));
        EXPECT_EQ(m_files.m_template.m_nType, c.type) << static_cast<const char*>(CStringA(c.settings));
        EXPECT_EQ(m_files.m_selected != nullptr ? m_files.m_selected->m_strName : CString(),
                  CString(c.selected != nullptr ? c.selected : L""));
    }
}

TEST_F(ImpImportSettingsTest, DocumentWithoutRootChangesNothing)
{
    m_files.m_template.m_nType = kImpSourceXml;
    m_files.m_template.m_settings.m_skipLines = 3;
    CDataMemoryXml empty;
    m_files.m_template.ReadSettingsXml(&empty);
    m_files.m_template.ReadSettingsXml(nullptr);  // no document on this thread
    EXPECT_EQ(m_files.m_template.m_nType, kImpSourceXml);
    EXPECT_EQ(m_files.m_template.m_settings.m_skipLines, 3);
}

TEST_F(ImpImportSettingsTest, UserNamesAreKeptPerDefinitionAndPasswordsNever)
{
    m_files.m_definitions[1].m_strUserName = L"anna";
    m_files.m_definitions[1].m_strPassword = kPassword;
    m_files.m_selected = &m_files.m_definitions[1];
    m_files.m_template.m_nType = kImpSourceVault;
    CDataMemoryXml stored;
    m_files.SaveSettings(&stored);
    const std::string text = Text(stored);
    EXPECT_NE(text.find(R"(<vault id="2" userid="anna")"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(vault-name="Rooms")"), std::string::npos) << text;
    EXPECT_EQ(text.find(WideToUtf8(kPassword)), std::string::npos) << text;

    CImpFiles other(m_tree, nullptr);
    CString problem;
    other.m_definitions.LoadFile(m_folder.Path(L"s.impx").c_str(), true, problem);
    other.m_template.ReadSettingsXml(&stored);
    EXPECT_EQ(other.m_selected, &other.m_definitions[1]);
    EXPECT_EQ(other.m_definitions[1].m_strUserName, CString(L"anna"));
    EXPECT_TRUE(other.m_definitions[1].m_strPassword.IsEmpty());
    EXPECT_TRUE(other.m_definitions[0].m_strUserName.IsEmpty());
}

TEST_F(ImpImportSettingsTest, ItemsCarryTypesPathsSettingsAndBytes)
{
    const std::string a = "name,room\nAnna,B12\n";
    const std::string b = "subject\nMaths\n";
    const CString pathA = Local("a.csv", a);
    const CString pathB = Local("b.csv", b);
    ASSERT_TRUE(m_files.Run(pathA + L"|" + pathB, kImpSourceText, RECT{}, false));
    m_files.m_template.m_settings.m_delimiter = L";";
    m_files[0].m_fields.m_fields.SetAt(L"0", new CImpField(L"0", L"name", 0, 0));
    m_files[0].m_fields.m_fields.Find(L"0")->m_bUser = false;
    m_files.m_definitions[0].m_strPassword = kPassword;

    std::vector<CVantorImportItem> items;
    CString error;
    ASSERT_TRUE(m_files.BuildImportItems(false, items, error));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, kImpSourceText);
    EXPECT_EQ(items[0].path, pathA);
    EXPECT_EQ(items[1].path, pathB);
    ASSERT_TRUE(items[0].data && items[1].data);
    EXPECT_EQ(std::string(items[0].data->begin(), items[0].data->end()), a);
    EXPECT_EQ(std::string(items[1].data->begin(), items[1].data->end()), b);
    const std::string settings = Text(items[0].settings);
    EXPECT_NE(settings.find(R"(i="0")"), std::string::npos) << settings;  // a field the user did not map
    EXPECT_NE(settings.find("<delimiter>semicolon</delimiter>"), std::string::npos) << settings;
    const std::wstring password(kPassword);
    const std::string utf16(reinterpret_cast<const char*>(password.data()), password.size() * sizeof(wchar_t));
    for (const CVantorImportItem& item : items) {
        const std::string bytes = Text(item.settings) + std::string(item.data->begin(), item.data->end());
        EXPECT_EQ(bytes.find(WideToUtf8(kPassword)), std::string::npos);
        std::u16string narrow(password.begin(), password.end());
        EXPECT_EQ(bytes.find(std::string(reinterpret_cast<const char*>(narrow.data()), narrow.size() * 2)), std::string::npos);
        EXPECT_EQ(bytes.find(utf16), std::string::npos);
    }

    ASSERT_TRUE(m_files.BuildImportItems(true, items, error));
    ASSERT_EQ(items.size(), 2u);
    for (const CVantorImportItem& item : items) {
        EXPECT_EQ(item.type, kImpSourceNone);
        EXPECT_FALSE(item.data);
        EXPECT_FALSE(item.path.IsEmpty());
        EXPECT_FALSE(item.settings.GetRootElement().empty());
    }
}

TEST_F(ImpImportSettingsTest, UnreadableSourceFailsTheBuildWithItsError)
{
    const CString secret = Local("id_rsa", "PRIVATE KEY");
    const CString gone = Local("gone.csv", "a\n");
    const struct {
        int type;
        bool fetched;
        CString path;
    } cases[] = {
        {kImpSourceVault, false, secret},  // a definition's file is never one of the disk
        {kImpSourceText, true, secret},
        {kImpSourceText, false, gone},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(m_files.Run(Local("ok.csv", "a\n"), kImpSourceText, RECT{}, false));
        m_files[0].m_nType = c.type;
        m_files[0].m_bFetched = c.fetched;
        m_files[0].m_strPath = c.path;
        std::filesystem::remove(m_folder.Native("gone.csv"));
        std::vector<CVantorImportItem> items;
        CString error;
        EXPECT_FALSE(m_files.BuildImportItems(false, items, error));
        EXPECT_TRUE(items.empty());
        EXPECT_NE(error.Find(GetPathFileName(c.path)), -1) << static_cast<const char*>(CStringA(error));
    }
}

}  // namespace
