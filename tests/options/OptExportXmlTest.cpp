#include "options/export/OptExport.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "options/Opts.h"
#include "options/export/ImpDelimiter.h"
#include "options/export/OptExportVaults.h"
#include "options/export/OptExports.h"
#include "options/xml/OptXml.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/PrintSetsTestSupport.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

// The fields of each print-options element in the order of the file, as python3's reader finds them.
const char* const kListSets =
    "import sys, xml.etree.ElementTree as E\n"
    "root = E.parse(sys.argv[1]).getroot()\n"
    "sets = root.findall('print-options') + root.findall('print-options-other/print-options')\n"
    "for s in sets:\n"
    "    print(' '.join([s.get('active', '-')] + [(s.findtext(n) or '') for n in sys.argv[2:]]))\n";

class OptExportXmlTest : public OptionsTest {
protected:
    COptExports& Sets(COpts& options) { return *COptExports::Of(options); }
    // The sets of the options written into a new part, which the options read back.
    CDataXml::xml_node Write(const COpts& options)
    {
        const CDataXml::xml_node root = m_written.CreateRoot(L"options");
        options.WritePrintOptions(root);
        return root;
    }

    InstalledPrintSets m_installed;
    COpts m_options;
    COpts m_read;
    CDataMemoryXml m_written;
    FileTestFolder m_folder;
};

TEST_F(OptExportXmlTest, ThreeSetsKeepTheirFieldsAndTheActiveMarkOnTheThirdThroughAWriteAndARead)
{
    if (!OutsideToolFound("python3", "python3") || !OutsideToolFound("xmllint", "libxml2-utils"))
        GTEST_SKIP() << "python3 or xmllint is missing";
    COptExports& sets = Sets(m_options);
    COptExport& first = sets.GetAt(0);
    first.m_paperWidth = 279;
    first.m_paperHeight = 216;
    first.m_emailMessage = L"Dear all,\r\nthe plan.";
    first.m_delimiter = L"\t";
    first.m_fieldBeginning = GetPhrase(5238);
    first.m_reportType = 0;
    first.m_telegramBotName = L"PlanBot";
    first.m_objTypes.Add(kKindTeacher);
    first.m_objTypes.Add(kKindRoom);
    first.m_filter.m_start = 8 * 60;
    first.m_filter.m_weekdays.Add(1);
    first.m_filter.m_weekdays.Add(3);
    COptExport second;
    second.m_delimiter = L"|";
    second.m_filter.m_fromDate = COleDateTime(2026, 9, 1, 0, 0, 0);
    second.m_filter.m_toDate = COleDateTime(2027, 6, 30, 0, 0, 0);
    sets.Add(second);
    sets.Add(COptExport());
    sets.SetActive(2);

    const CDataXml::xml_node root = Write(m_options);
    const std::string file = WriteXmlFile(m_folder, "options.xml", root);
    EXPECT_EQ(RunShellCommand("xmllint --noout " + file + " 2>&1").exitCode, 0);
    m_folder.WriteFile("list.py", kListSets);
    const CommandOutput listed = RunShellCommand("python3 '" + m_folder.Native("list.py").string() + "' " + file +
                                                 " paper-width paper-height delimiter field-beginning report-type"
                                                 " start-date end-date obj-type start-time weekdays 2>&1");
    EXPECT_EQ(listed.output, "- 279 216 tab none 0   t, r 8:00 1, 3\n"
                             "- 210 297 comma quote -1 1/9/2026 30/6/2027   \n"
                             "1 210 297 comma quote -1     \n");
    EXPECT_EQ(OptXml::ChildText(OptXml::FindChild(root, L"print-options"), L"email-message", L""),
              L"Dear all,[br]the plan.");

    m_read.ReadPrintOptions(root);
    COptExports& read = Sets(m_read);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(&read.GetActive(), &read.GetAt(2));
    EXPECT_EQ(read.GetAt(0).m_paperWidth, 279);
    EXPECT_EQ(read.GetAt(0).m_paperHeight, 216);
    EXPECT_EQ(read.GetAt(0).m_emailMessage, L"Dear all,\nthe plan.");
    EXPECT_EQ(read.GetAt(0).m_delimiter, L"\t");
    EXPECT_EQ(read.GetAt(0).m_fieldBeginning, GetPhrase(5238));
    EXPECT_EQ(read.GetAt(0).m_reportType, 12);
    EXPECT_EQ(read.GetAt(0).m_telegramBotUserName, L"PlanBot");
    EXPECT_TRUE(read.GetAt(0).m_objTypes == first.m_objTypes);
    EXPECT_EQ(read.GetAt(0).m_filter.m_start, 8 * 60);
    EXPECT_TRUE(read.GetAt(0).m_filter.m_weekdays == first.m_filter.m_weekdays);
    EXPECT_EQ(read.GetAt(1).m_delimiter, L",");
    EXPECT_EQ(read.GetAt(1).m_fieldBeginning, L"\"");
    EXPECT_EQ(read.GetAt(1).m_reportType, -1);
    EXPECT_EQ(read.GetAt(1).m_filter.m_fromDate, second.m_filter.m_fromDate);
    EXPECT_EQ(read.GetAt(1).m_filter.m_toDate, second.m_filter.m_toDate);
}

TEST_F(OptExportXmlTest, APartWithoutPrintElementsIsOneActiveSetOfDefaultsAndAnyActiveMarkCounts)
{
    CDataMemoryXml xml;
    m_read.ReadPrintOptions(ParseRoot(xml, L"<options><name>Screen</name></options>"));
    ASSERT_EQ(Sets(m_read).GetCount(), 1);
    EXPECT_EQ(Sets(m_read).GetActive().m_name, GetPhrase(2878));
    EXPECT_EQ(Sets(m_read).GetActive().m_reportType, -1);

    m_read.ReadPrintOptions(ParseRoot(xml,
        L"<options><print-options><name>A</name><objs-d>x</objs-d></print-options><print-options-other>"
        L"<print-options active=\"0\"><name>B</name></print-options><x><name>C</name></x>"
        L"</print-options-other></options>"));
    COptExports& read = Sets(m_read);
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_EQ(read.GetActive().m_name, L"B");
    EXPECT_EQ(read.GetAt(2).m_name, L"C");
    for (int i = 0; i < read.GetAt(0).m_choices.GetCount(); ++i)
        EXPECT_TRUE(read.GetAt(0).m_choices.GetValueAt(i)->IsEmpty()) << i;
}

TEST_F(OptExportXmlTest, TheOptionsPartCarriesThePrintSetsAfterTheViewSetsAndReadsThemBack)
{
    CDataContainerFile container;
    Sets(m_options).GetActive().m_name = L"Wall";
    m_options.WriteXml(container);
    const std::wstring text = XmlText(container.ReadXml(L"options").GetRootElement());
    const std::size_t print = text.find(L"<print-options active=\"1\"><name>Wall</name>");
    ASSERT_NE(print, std::wstring::npos) << text;
    EXPECT_LT(text.find(L"<misc-options>"), print);
    m_read.ReadXml(container);
    EXPECT_EQ(Sets(m_read).GetActive().m_name, L"Wall");
}

// Definitions that know one vault, or none.
class StandInVaults final : public COptExportVaults, public COptExportVault {
public:
    void ReloadForExport() override { ++reloads; }
    const COptExportVault* FindByName(const CString& name) const override { return name == L"Known" ? this : nullptr; }
    const COptExportVault* FindById(const CString& id) const override { return id == L"7" ? this : nullptr; }
    CString GetId() const override { return L"7"; }
    CString GetName() const override { return L"Known"; }
    CString GetUserId() const override { return L"u1"; }
    bool NeedsAccount() const override { return false; }
    const CDataObjStrs& GetFiles() const override { return files; }
    std::vector<const COptExportVault*> GetAll() const override { return {this}; }
    void GetAccount(const COptExportVault&, CString&, CString&) const override {}
    void SetAccount(const COptExportVault&, const CString&, const CString&) override {}

    CDataObjStrs files;
    int reloads = 0;
};

TEST_F(OptExportXmlTest, ADatabaseExportKeepsItsVaultWithoutDefinitionsAndFallsBackToThePrinterWhenTheyLackIt)
{
    COptExport& set = Sets(m_options).GetActive();
    set.m_exportTo = COptExport::kExportDatabase;
    set.m_vaultId = L"42";
    set.m_vaultName = L"Archive";
    set.m_vaultUserId = L"ann";
    const CDataXml::xml_node root = Write(m_options);
    m_read.ReadPrintOptions(root);
    const COptExport& kept = Sets(m_read).GetActive();
    EXPECT_EQ(kept.m_exportTo, COptExport::kExportDatabase);
    EXPECT_EQ(kept.m_vaultName, L"Archive");
    CDataMemoryXml again;
    const CDataXml::xml_node written = again.CreateRoot(L"options");
    m_read.WritePrintOptions(written);
    EXPECT_EQ(OptXml::ChildText(OptXml::FindChild(written, L"print-options"), L"vault-id", L""), L"42");
    EXPECT_EQ(OptXml::ChildText(OptXml::FindChild(written, L"print-options"), L"vault-userid", L""), L"ann");

    static StandInVaults vaults;
    SetExportVaultsLookup([]() -> COptExportVaults* { return &vaults; });
    COpts withDefinitions;
    withDefinitions.ReadPrintOptions(root);
    EXPECT_EQ(Sets(withDefinitions).GetActive().m_exportTo, COptExport::kExportPrinter);
    EXPECT_EQ(Sets(withDefinitions).GetActive().m_vault, nullptr);
    set.m_vaultName = L"Known";
    set.m_vaultId = L"7";
    withDefinitions.ReadPrintOptions(Write(m_options));
    EXPECT_EQ(Sets(withDefinitions).GetActive().m_vault, &vaults);
    EXPECT_EQ(Sets(withDefinitions).GetActive().m_exportTo, COptExport::kExportDatabase);
    EXPECT_EQ(vaults.reloads, 2);
    SetExportVaultsLookup(nullptr);
}

TEST(ImpDelimiterTest, KeywordsAndDelimitersMatchExactlyAndAnythingElseIsTheComma)
{
    const std::pair<const wchar_t*, const wchar_t*> toKey[] = {
        {L",", L"comma"}, {L"\t", L"tab"},       {L";", L"semicolon"},
        {L" ", L"space"}, {L"fixed", L"fixed"}, {L"|", L"comma"},
    };
    for (const auto& [delimiter, key] : toKey)
        EXPECT_EQ(ImpDelimiterToKey(delimiter), key) << key;
    EXPECT_EQ(ImpDelimiterFromKey(L"tab"), L"\t");
    EXPECT_EQ(ImpDelimiterFromKey(L"Tab"), L",");
    EXPECT_EQ(ImpDelimiterFromKey(L"fixed"), L"fixed");
    EXPECT_EQ(GetImpDelimiters().size(), 5u);
}

}  // namespace
}  // namespace test
