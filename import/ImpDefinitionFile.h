#pragma once

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

// The root element of one import or export definition file, read whole. A file that cannot be read,
// is not well-formed or has no root of its kind yields no root and a sentence saying why.
class CImpDefinitionFile {
public:
    CImpDefinitionFile(const CString& path, bool import);

    // Empty when the file was refused.
    CDataXml::xml_node GetRoot() const { return m_root; }
    // The root's child of that name; empty when there is none.
    CDataXml::xml_node GetSection(const wchar_t* name) const;
    const CString& GetError() const { return m_strError; }

private:
    CDataXml::xml_parser m_parser;
    CDataXml::xml_node m_root;
    CString m_strError;
};

// The attribute's text; empty when the element has none.
CString ReadAttribute(CDataXml::xml_node element, const wchar_t* name);
