#pragma once
// The in-place parser behind CDataXml::xml_parser: one pass over a zero-terminated wide text that builds
// node records under a parent, each name and value pointing into the text where it was found.

#include "foundation/xml/DataXml.h"
#include "foundation/xml/DataXmlPool.h"

#include <memory>
#include <vector>

class CDataXmlParser {
public:
    // The records are made in the pool.
    CDataXmlParser(DWORD options, CDataXmlPool& pool);

    // text[length] is zero; the text is changed in place and must outlive the records.
    CDataXml::xml_parse_status Parse(wchar_t* text, std::size_t length, CDataXml::xml_node_struct& parent);

private:
    using Node = CDataXml::xml_node_struct;
    using Attribute = CDataXml::xml_attribute_struct;

    // Text and markup under the root: the document's to the text's end, or a DOCTYPE's subset to the "]"
    // that closes it. Where it stopped: after that "]", or at the text's end.
    wchar_t* ParseContent(wchar_t* text, Node& root, bool inSubset);
    // Each of these reads one construct, from just after its "<" or its keyword, and returns the
    // position after it.
    wchar_t* ParseMarkup(wchar_t* at, Node*& current, bool inSubset);

    wchar_t* ParseElement(wchar_t* name, Node*& current);
    wchar_t* ParseEndTag(wchar_t* name, Node*& current);
    wchar_t* ParseProcessingInstruction(wchar_t* name, Node& current);
    // A comment or section whose value runs to the terminator; a node of the kind only with keep.
    wchar_t* ParseSection(wchar_t* value, Node& current, LPCTSTR terminator, CDataXml::xml_node_type kind,
                          bool keep, DWORD trimOption);
    wchar_t* ParseDoctype(wchar_t* at, Node& current, bool inSubset);
    // The subset after a DOCTYPE's "[": declarations under the DOCTYPE, or its value, or passed over
    // when there is no node; the position after the "]" that closes it, or the text's end.
    wchar_t* ParseSubset(wchar_t* text, Node* doctype, bool inSubset);
    wchar_t* ParseDeclaration(wchar_t* keyword, Node& current);

    enum class TagEnd { open, closed, truncated };
    // Reads the attributes after a name that ends at `at`, up to ">" or to `close` followed by ">".
    TagEnd ParseAttributes(Node& node, wchar_t*& at, wchar_t close);
    // The same, gathering the attributes into m_attributes.
    TagEnd GatherAttributes(wchar_t*& at, wchar_t close);

    Node* Append(Node& parent, CDataXml::xml_node_type kind);
    Attribute* AppendAttribute(Node& node);
    // Trims (or collapses) the zero-terminated value when the option asks for it; the new start.
    wchar_t* Normalised(wchar_t* value, DWORD trimOption) const;
    bool Has(DWORD option) const { return (m_options & option) != 0; }
    void Fault(CDataXml::xml_parse_status status);

    DWORD m_options;
    CDataXmlPool& m_pool;
    // The attributes of the tag being read, gathered before its node's array is made at their number.
    std::vector<std::unique_ptr<Attribute>> m_attributes;
    CDataXml::xml_parse_status m_status = CDataXml::status_ok;
    bool m_stopped = false;  // the document ended after its DOCTYPE, as the options ask
};
