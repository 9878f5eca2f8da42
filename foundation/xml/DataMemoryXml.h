#pragma once
// A handle to an XML document in memory. Copies share the one document, and the last handle to let go
// of it deletes it. The count of sharers is kept with atomic operations only: the document itself is not
// locked, so two threads must not change one document at the same time.

#include "foundation/xml/DataXml.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CDataMemoryXml {
public:
    CDataMemoryXml() = default;
    // Shares the other handle's document and its root; a root that is not empty replaces that root.
    CDataMemoryXml(const CDataMemoryXml& other, CDataXml::xml_node root = CDataXml::xml_node());
    CDataMemoryXml& operator=(const CDataMemoryXml& other) = default;

    // Lets go of the document; the handle is then empty.
    void Release();
    // A new document that holds no tree yet: the parser to parse it into.
    CDataXml::xml_parser& CreateEmpty();
    // A new document holding one element of that name, which is returned.
    CDataXml::xml_node CreateRoot(LPCTSTR name);
    // The root stored in this handle, else the document's first child; empty without a document.
    CDataXml::xml_node GetRootElement() const;
    // The document node; empty without a document.
    CDataXml::xml_node GetDocument() const;
    // The document node, an empty document made first when there is none.
    CDataXml::xml_node GetOrCreateDocument();

private:
    std::shared_ptr<CDataXml::xml_parser> m_parser;  // owns the tree and the text it was parsed from
    CDataXml::xml_node m_root;  // empty unless a root was given and there is a document
};
