/*
 * Stores the report options as a single element: one "report" child for each report type, then the
 * flags and level sets that apply to all reports. The column formats are handed to the
 * COptReportColumnSet at the index of the type, whose keyword links the element to that index.
 * ReadXml starts from Reset, so a type without an element ends up with no column formats.
 */
#include "options/reports/OptReportsOptions.h"

#include "options/xml/OptXml.h"
#include "vocabulary/KeywordTables.h"

namespace {

constexpr LPCTSTR kElement = L"reports-options";

CString FormatLevels(const CDataEnums& levels)
{
    return levels.Format(nullptr, false, false);
}

// A child that is missing or has no text gives the set for "1", while Reset leaves the level sets
// empty.
CDataEnums ParseLevels(CDataXml::xml_node parent, LPCTSTR name)
{
    CDataEnums levels;
    levels.FromText(OptXml::ChildText(parent, name, L"1"), nullptr);
    return levels;
}

}  // namespace

void COptReportsOptions::Reset()
{
    for (int type = 0; type < kReportTypes; ++type) {
        m_reports[static_cast<std::size_t>(type)].Reset();
        // The type must be set after the set's own Reset, which puts it at -1.
        m_reports[static_cast<std::size_t>(type)].m_reportType = type;
    }
    m_subtitles = false;
    m_subtitlesFor.RemoveAll(true);
    m_subtotals = false;
    m_subtotalsFor.RemoveAll(true);
    m_total = true;
    m_vertLines = false;
}

void COptReportsOptions::WriteXml(CDataXml::xml_node parent) const
{
    // The old element has to go first, since appending alone would leave two, and ReadXml takes
    // the first it finds.
    OptXml::RemoveFirstChild(parent, kElement);
    CDataXml::xml_node element = OptXml::AppendElement(parent, kElement);
    for (int type = 0; type < kReportTypes; ++type) {
        CDataXml::xml_node report = OptXml::AppendElement(element, L"report");
        report.append_attribute(L"type", g_strReportTypeKeywords.GetKeyword(type));
        m_reports[static_cast<std::size_t>(type)].WriteXml(report);
    }
    OptXml::AppendInt(element, L"subtitles", m_subtitles ? 1 : 0);
    OptXml::AppendText(element, L"subtitles-for", FormatLevels(m_subtitlesFor));
    OptXml::AppendInt(element, L"subtotals", m_subtotals ? 1 : 0);
    OptXml::AppendText(element, L"subtotals-for", FormatLevels(m_subtotalsFor));
    OptXml::AppendInt(element, L"total", m_total ? 1 : 0);
    OptXml::AppendInt(element, L"vert-lines", m_vertLines ? 1 : 0);
}

void COptReportsOptions::ReadXml(CDataXml::xml_node parent)
{
    // Needed because the loop touches only the types present in the XML; the others would keep
    // their earlier columns.
    Reset();
    const CDataXml::xml_node element = OptXml::FindChild(parent, kElement);
    for (unsigned i = 0; i < element.child_count(); ++i) {
        const CDataXml::xml_node child = element.child_at(i);
        if (child.kind() != CDataXml::node_element || !child.name_equals(L"report"))
            continue;
        const int type = ReportTypeFromKeyword(OptXml::AttributeText(child, L"type"));
        // The range check guards the array index. If a type occurs twice, the later element
        // replaces the earlier, as the set clears itself before reading.
        if (type >= 0 && type < kReportTypes)
            m_reports[static_cast<std::size_t>(type)].ReadXml(child);
    }
    m_subtitles = OptXml::ChildInt(element, L"subtitles", 0) != 0;
    m_subtitlesFor = ParseLevels(element, L"subtitles-for");
    m_subtotals = OptXml::ChildInt(element, L"subtotals", 0) != 0;
    m_subtotalsFor = ParseLevels(element, L"subtotals-for");
    m_total = OptXml::ChildInt(element, L"total", 1) != 0;
    m_vertLines = OptXml::ChildInt(element, L"vert-lines", 0) != 0;
}
