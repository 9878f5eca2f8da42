#include "import/ImpTextSettings.h"

#include "options/export/ImpDelimiter.h"
#include "options/xml/OptXml.h"

void CImpTextSettings::WriteXml(CDataXml::xml_node settings) const
{
    OptXml::AppendInt(settings, L"encoding", m_encoding);
    OptXml::AppendInt(settings, L"endofline", m_lineEnd);
    OptXml::AppendText(settings, L"delimiter", ImpDelimiterToKey(m_delimiter));
    OptXml::AppendInt(settings, L"fixed-width", m_fixedWidth);
    OptXml::AppendText(settings, L"field-beginning", m_beginning);
    OptXml::AppendText(settings, L"field-ending", m_ending);
    OptXml::AppendInt(settings, L"skip-lines", m_skipLines);
}

void CImpTextSettings::ReadXml(CDataXml::xml_node settings)
{
    const CImpTextSettings defaults;
    m_encoding = OptXml::ChildInt(settings, L"encoding", defaults.m_encoding);
    m_lineEnd = OptXml::ChildInt(settings, L"endofline", defaults.m_lineEnd);
    m_delimiter = ImpDelimiterFromKey(OptXml::ChildText(settings, L"delimiter", L"comma"));
    m_fixedWidth = OptXml::ChildInt(settings, L"fixed-width", defaults.m_fixedWidth);
    m_beginning = OptXml::ChildText(settings, L"field-beginning", L"");
    m_ending = OptXml::ChildText(settings, L"field-ending", L"");
    m_skipLines = OptXml::ChildInt(settings, L"skip-lines", defaults.m_skipLines);
}
