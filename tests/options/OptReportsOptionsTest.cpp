#include "options/Opts.h"

#include "foundation/text/DataTextFile.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace test {
namespace {

// Compares two XML files as trees: names, attributes and texts, with the order of siblings left aside.
const char* const kCompareTrees =
    "import sys, xml.etree.ElementTree as E\n"
    "def form(e):\n"
    "    return (e.tag, sorted(e.attrib.items()), (e.text or '').strip(), sorted(form(c) for c in e))\n"
    "a, b = (form(E.parse(p).getroot()) for p in sys.argv[1:3])\n"
    "print('equal' if a == b else 'different')\n";

class OptReportsOptionsTest : public OptionsTest {
protected:
    std::string WriteFile(const char* name, CDataXml::xml_node node) const
    {
        return WriteXmlFile(m_folder, name, node);
    }

    FileTestFolder m_folder;
};

TEST_F(OptReportsOptionsTest, AStoredBlockReadsAndWritesBackTheSameTree)
{
    if (!OutsideToolFound("python3", "python3") || !OutsideToolFound("xmllint", "libxml2-utils"))
        GTEST_SKIP() << "python3 or xmllint is missing";
    const std::filesystem::path fixture = TestDataPath("options/reports-options.xml");
    CDataMemoryXml stored;
    ASSERT_TRUE(stored.CreateEmpty().parse_file(fixture.wstring().c_str(), CDataXml::parse_default));
    const CDataXml::xml_node root = stored.GetRootElement();
    COptReportsOptions options;
    options.ReadXml(root);
    EXPECT_TRUE(options.m_reports[3].GetColumnFormat(105, false) != nullptr);

    CDataMemoryXml written;
    const CDataXml::xml_node again = written.CreateRoot(L"options");
    options.WriteXml(again);
    const std::string before = "'" + fixture.string() + "'";
    const std::string after = WriteFile("written.xml", again);
    EXPECT_EQ(RunShellCommand("xmllint --noout " + after + " 2>&1").exitCode, 0);
    m_folder.WriteFile("compare.py", kCompareTrees);
    const CommandOutput compared = RunShellCommand("python3 '" + m_folder.Native("compare.py").string() + "' " +
                                                   before + " " + after + " 2>&1");
    EXPECT_EQ(compared.exitCode, 0) << compared.output;
    EXPECT_EQ(compared.output, "equal\n") << XmlText(again);
}

TEST_F(OptReportsOptionsTest, ReportTypesMapByTheirFirstKeywordAndUnknownOnesAreSkipped)
{
    CDataMemoryXml xml;
    const CDataXml::xml_node root = ParseRoot(xml,
        L"<options><reports-options>"
        L"<report type=\"\"><column type=\"d\"/></report>"
        L"<report type=\"nonsense\"><column type=\"d\"/></report>"
        L"<report type=\"conflicts2\"><column type=\"t\"/></report>"
        L"<report type=\"coparticipation\"><column type=\"r\"/></report>"
        L"</reports-options></options>");
    COptReportsOptions options;
    options.ReadXml(root);
    for (int type = 0; type < COptReportsOptions::kReportTypes; ++type) {
        const COptReportColumnSet& set = options.m_reports[static_cast<std::size_t>(type)];
        EXPECT_EQ(set.m_reportType, type);
        EXPECT_EQ(set.m_columnFormats.size(), type == 1 || type == 15 ? 1u : 0u) << type;
    }
    EXPECT_TRUE(options.m_reports[1].m_columnFormats.contains(6));
    EXPECT_TRUE(options.m_reports[15].m_columnFormats.contains(7));
}

TEST_F(OptReportsOptionsTest, WhatABlockLacksReadsAsTheTotalOnAndTheFirstLevelUnlikeAReset)
{
    CDataMemoryXml xml;
    COptReportsOptions options;
    options.m_total = false;
    options.m_vertLines = true;
    options.ReadXml(ParseRoot(xml, L"<options><reports-options><subtitles-for></subtitles-for></reports-options></options>"));
    EXPECT_TRUE(options.m_total);
    EXPECT_FALSE(options.m_vertLines);
    EXPECT_FALSE(options.m_subtitles);
    EXPECT_EQ(options.m_subtitlesFor, CDataEnums({1}));
    EXPECT_EQ(options.m_subtotalsFor, CDataEnums({1}));

    options.Reset();
    EXPECT_EQ(options.m_subtitlesFor.GetCount(), 0);
    EXPECT_EQ(options.m_subtotalsFor.GetCount(), 0);
}

TEST_F(OptReportsOptionsTest, AnAssignedSetKeepsItsReportsOptionsThroughTheOptionsXml)
{
    COpts options;
    COptView& base = options.GetView(0);
    base.m_reportsOptions.m_vertLines = true;
    base.m_reportsOptions.m_subtotalsFor = CDataEnums({2, 3});
    COptFormatReportProperty& name = *base.m_reportsOptions.m_reports[3].GetColumnFormat(6, true)->GetPropertyFormat(246, true);
    name.m_visible[0] = true;
    name.m_title = L"Who";

    COptView copy;
    copy = base;
    base.m_reportsOptions.Reset();
    // The copy's formats are its own.
    COptFormatReportColumn* copied = copy.m_reportsOptions.m_reports[3].GetColumnFormat(6, false);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetPropertyFormat(246, false)->GetOwner(), copied);
    base = copy;

    CDataMemoryXml xml;
    const CDataXml::xml_node root = xml.CreateRoot(L"options");
    options.WriteViewOptions(root);
    COpts read;
    read.ReadViewOptions(root);
    const COptReportsOptions& kept = read.GetView(0).m_reportsOptions;
    EXPECT_TRUE(kept.m_vertLines);
    EXPECT_EQ(kept.m_subtotalsFor, CDataEnums({2, 3}));
    const COptFormatReportColumn* column = kept.m_reports[3].m_columnFormats.at(6).get();
    ASSERT_TRUE(column->m_propertyFormats.contains(246));
    EXPECT_EQ(column->m_propertyFormats.at(246)->m_title, L"Who");
}

TEST_F(OptReportsOptionsTest, TheScreensReportsOptionsAreThoseOfTheActiveReportsSet)
{
    CDataMemoryXml xml;
    const CDataXml::xml_node root = ParseRoot(xml,
        L"<options><name>Base</name><view-options-other>"
        L"<view-options><name>Lists</name><options-type>1</options-type></view-options>"
        L"<view-options active=\"1\"><name>Wide</name><options-type>1</options-type>"
        L"<reports-options><vert-lines>1</vert-lines></reports-options></view-options>"
        L"</view-options-other></options>");
    COpts options;
    options.ReadViewOptions(root);
    ASSERT_EQ(options.GetViewCount(), 3);
    EXPECT_EQ(options.GetReportsOptions(false), &options.GetView(2).m_reportsOptions);
    EXPECT_TRUE(options.GetReportsOptions(false)->m_vertLines);

    COpts plain;
    EXPECT_EQ(plain.GetReportsOptions(false), &plain.GetView(0).m_reportsOptions);
}

}  // namespace
}  // namespace test
