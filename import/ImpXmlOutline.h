#pragma once

#include "foundation/data/DataTreeNode.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

#include <map>

class CImpFile;

// The walk of an XML source's document that gives every element, text and attribute a field keyed by
// its path (its elements' names joined by backslashes, an attribute's name after its element's key),
// each with up to ten samples and a total. The document node is begun and ended; every node below it
// is visited before its children.
class xml_import_outline {
public:
    explicit xml_import_outline(CImpFile& source) : m_source(source) {}

    void Traverse(CDataXml::xml_node document);
    bool OnBegin(CDataXml::xml_node document);
    bool OnNode(CDataXml::xml_node node);
    bool OnEnd(CDataXml::xml_node document);
    void AddNodeValue(const CString& display, const CString& key, const CString& parentKey, const CString& value);

private:
    bool Visit(CDataXml::xml_node node);

    CImpFile& m_source;
    std::map<CString, CDataTreeNode*> m_items;
    std::map<CString, int> m_counts;
};
