#include "import/ImpDefinitionFile.h"

CImpDefinitionFile::CImpDefinitionFile(const CString& path, bool import)
{
    const wchar_t* rootName = import ? L"merova-import" : L"merova-export";
    if (!m_parser.parse_file(path, CDataXml::parse_default)) {
        m_strError = path + L": the definition file cannot be read or is empty.";
        return;
    }
    // A damaged file would give only part of its definitions: it gives none.
    if (m_parser.parse_status() != CDataXml::status_ok) {
        m_strError = path + L": the definition file is damaged (it is not well-formed XML).";
        return;
    }
    m_root = m_parser.document_node().find_descendant_named(rootName);
    if (m_root.empty())
        m_strError = path + L": the definition file has no \"" + rootName + L"\" element.";
}

CDataXml::xml_node CImpDefinitionFile::GetSection(const wchar_t* name) const
{
    if (m_root.empty())
        return m_root;
    return CDataXml::xml_node(m_root.find_child_record(name));
}

CString ReadAttribute(CDataXml::xml_node element, const wchar_t* name)
{
    const wchar_t* value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}
