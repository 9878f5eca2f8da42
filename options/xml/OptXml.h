#pragma once
// The small steps that every options record takes on its XML: a child's text, a child with a number or
// a text, and dropping the first child of a name before the record appends its own.

#include "foundation/xml/DataXml.h"
#include "platform/mfc/values/String.h"

namespace OptXml {

// The first child element of that name; empty when there is none.
CDataXml::xml_node FindChild(CDataXml::xml_node parent, LPCTSTR name);
// Empty when the attribute is missing.
CString AttributeText(CDataXml::xml_node element, LPCTSTR name);
// The text of the first child of that name; the fallback when the child or its text is missing.
CString ChildText(CDataXml::xml_node parent, LPCTSTR name, LPCTSTR fallback);
// Its leading digits, as the older files wrote numbers; the fallback without a text.
int ChildInt(CDataXml::xml_node parent, LPCTSTR name, int fallback);
void RemoveFirstChild(CDataXml::xml_node parent, LPCTSTR name);
CDataXml::xml_node AppendElement(CDataXml::xml_node parent, LPCTSTR name);
void AppendText(CDataXml::xml_node parent, LPCTSTR name, const CString& text);
void AppendInt(CDataXml::xml_node parent, LPCTSTR name, int value);
// Leading digits after an optional sign; 0 for text that is not a number.
int ToInt(LPCTSTR text);

}  // namespace OptXml
