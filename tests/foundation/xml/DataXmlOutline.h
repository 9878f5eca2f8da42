#pragma once
// A one-line picture of a document tree, so that tests compare whole trees as texts:
//   element      name[a=v b]{children}    (a bare b has no value, =v has no name)
//   text         "value"                  cdata, comment, include: cdata"v", !"v", include"v"
//   instruction  ?name[a=v]               doctype: doctype[..]="subset"{declarations}
//   declaration  entity:name"value"       (attlist:, element:, notation:)
// Siblings are separated by one space; a document shows its children.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

inline CString XmlOutline(CDataXml::xml_node node);

inline CString XmlOutlineAttributes(CDataXml::xml_node node)
{
    if (node.attribute_count() == 0)
        return {};
    CString text = L"[";
    for (unsigned i = 0; i < node.attribute_count(); ++i) {
        const CDataXml::xml_attribute attribute = node.attribute_at(i);
        if (i > 0)
            text += L' ';
        if (attribute.name_or_null() != nullptr)
            text += attribute.name_or_null();
        if (attribute.value_or_null() != nullptr)
            text += CString(L"=") + attribute.value_or_null();
    }
    return text + L"]";
}

inline CString XmlOutlineChildren(CDataXml::xml_node node)
{
    CString text;
    for (unsigned i = 0; i < node.child_count(); ++i)
        text += (i > 0 ? L" " : L"") + XmlOutline(node.child_at(i));
    return text;
}

inline CString XmlOutline(CDataXml::xml_node node)
{
    const CString value = node.has_value() ? L"\"" + CString(node.value_or_empty()) + L"\"" : CString();
    const CString children = node.has_children() ? L"{" + XmlOutlineChildren(node) + L"}" : CString();
    switch (node.kind()) {
    case CDataXml::node_document:
        return XmlOutlineChildren(node);
    case CDataXml::node_element:
        return node.name_or_empty() + XmlOutlineAttributes(node) + children;
    case CDataXml::node_text:
        return value;
    case CDataXml::node_cdata:
        return L"cdata" + value;
    case CDataXml::node_comment:
        return L"!" + value;
    case CDataXml::node_include:
        return L"include" + value;
    case CDataXml::node_pi:
        return L"?" + CString(node.name_or_empty()) + XmlOutlineAttributes(node);
    case CDataXml::node_doctype:
        return L"doctype" + XmlOutlineAttributes(node) + (value.IsEmpty() ? CString() : L"=" + value) + children;
    case CDataXml::node_dtd_entity:
        return L"entity:" + CString(node.name_or_empty()) + value;
    case CDataXml::node_dtd_attlist:
        return L"attlist:" + CString(node.name_or_empty()) + value;
    case CDataXml::node_dtd_element:
        return L"element:" + CString(node.name_or_empty()) + value;
    case CDataXml::node_dtd_notation:
        return L"notation:" + CString(node.name_or_empty()) + value;
    default:
        return L"null";
    }
}
