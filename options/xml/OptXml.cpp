/*
 * Reads and writes small values on XML nodes for the options classes. The readers turn missing
 * parts into an empty text, a fallback or 0, and the number functions all go through ToInt.
 */
#include "options/xml/OptXml.h"

#include "foundation/text/UtilString.h"

#include <cwchar>

namespace OptXml {

CDataXml::xml_node FindChild(CDataXml::xml_node parent, LPCTSTR name)
{
    return CDataXml::xml_node(parent.find_child_record(name));
}

// Missing and empty attributes look the same here; a caller that must tell them apart checks
// find_attribute_record first.
CString AttributeText(CDataXml::xml_node element, LPCTSTR name)
{
    const LPCTSTR value = element.find_attribute(name).value_or_null();
    return value != nullptr ? CString(value) : CString();
}

CString ChildText(CDataXml::xml_node parent, LPCTSTR name, LPCTSTR fallback)
{
    const CDataXml::xml_node child = FindChild(parent, name);
    for (unsigned i = 0; i < child.child_count(); ++i) {
        const CDataXml::xml_node text = child.child_at(i);
        // Takes the first text or CDATA node with a value and ignores later ones and nested
        // elements.
        if ((text.kind() == CDataXml::node_text || text.kind() == CDataXml::node_cdata) && text.has_value())
            return text.value_or_empty();
    }
    return fallback;
}

int ChildInt(CDataXml::xml_node parent, LPCTSTR name, int fallback)
{
    const CString text = ChildText(parent, name, L"");
    // Only a missing text gives the fallback: "12pt" gives 12 and "abc" gives 0.
    return text.IsEmpty() ? fallback : ToInt(text);
}

void RemoveFirstChild(CDataXml::xml_node parent, LPCTSTR name)
{
    const int index = parent.find_child_index(name);
    if (index >= 0)
        parent.remove_child_at(static_cast<unsigned>(index), true);
}

CDataXml::xml_node AppendElement(CDataXml::xml_node parent, LPCTSTR name)
{
    CDataXml::xml_node element = parent.append_child(CDataXml::node_element);
    element.set_name(name);
    return element;
}

void AppendText(CDataXml::xml_node parent, LPCTSTR name, const CString& text)
{
    CDataXml::xml_node element = AppendElement(parent, name);
    // The element is written even for an empty text, but without a text node, so ChildText returns
    // its fallback for it.
    if (!text.IsEmpty())
        element.append_child(CDataXml::node_text).set_value(text);
}

void AppendInt(CDataXml::xml_node parent, LPCTSTR name, int value)
{
    AppendText(parent, name, IntToString(value));
}

int ToInt(LPCTSTR text)
{
    // Base 10 is fixed, so "010" gives 10 and "0x10" gives 0.
    return text != nullptr ? static_cast<int>(std::wcstol(text, nullptr, 10)) : 0;
}

}  // namespace OptXml
