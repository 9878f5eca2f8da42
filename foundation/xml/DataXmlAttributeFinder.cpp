/*
 * The constructor ORs a bit for each named attribute into one mask; an attribute without a name
 * adds nothing.
 */
#include "foundation/xml/DataXmlAttributeFinder.h"

CDataXmlAttributeFinder::CDataXmlAttributeFinder(CDataXml::xml_node element)
    : m_element(element)
{
    const unsigned count = element.attribute_count();
    for (unsigned index = 0; index < count; ++index) {
        if (const LPCTSTR name = element.attribute_at(index).name_or_null())
            m_names |= BitOf(name);
    }
}
