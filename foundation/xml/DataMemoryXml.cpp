/*
 * Each handle pairs a shared parser with an optional root node; making a new document replaces
 * only this handle's parser, so copies keep the old tree.
 */
#include "foundation/xml/DataMemoryXml.h"

CDataMemoryXml::CDataMemoryXml(const CDataMemoryXml& other, CDataXml::xml_node root)
    : m_parser(other.m_parser), m_root(other.m_root)
{
    if (m_parser && !root.empty())
        m_root = root;
}

void CDataMemoryXml::Release()
{
    m_parser.reset();
    m_root = CDataXml::xml_node();
}

CDataXml::xml_parser& CDataMemoryXml::CreateEmpty()
{
    // Clears m_root too, which would otherwise still point into the old document.
    Release();
    m_parser = std::make_shared<CDataXml::xml_parser>();
    return *m_parser;
}

CDataXml::xml_node CDataMemoryXml::CreateRoot(LPCTSTR name)
{
    CDataXml::xml_node root = CreateEmpty().create_document().append_child(CDataXml::node_element);
    root.set_name(name);
    return root;
}

CDataXml::xml_node CDataMemoryXml::GetRootElement() const
{
    if (!m_parser)
        return CDataXml::xml_node();
    if (!m_root.empty())
        return m_root;
    // The first child is taken whatever its kind, so a comment before the root element would be
    // returned.
    return m_parser->document_node().child_at(0);
}

CDataXml::xml_node CDataMemoryXml::GetDocument() const
{
    return m_parser ? m_parser->document_node() : CDataXml::xml_node();
}

CDataXml::xml_node CDataMemoryXml::GetOrCreateDocument()
{
    if (!m_parser)
        CreateEmpty();
    const CDataXml::xml_node document = m_parser->document_node();
    return document.empty() ? m_parser->create_document() : document;
}
