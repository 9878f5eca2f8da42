#pragma once
// One element's attributes looked up by name many times over: an object's reader asks for every
// property of its kind's schema while the element holds a few of them. The first two characters of the
// names the element holds are kept as bits, so that most names it does not hold are answered without a
// scan. Valid while the element is neither edited nor freed.

#include "foundation/xml/DataXml.h"
#include "platform/win/BaseTypes.h"

#include <cstdint>

class CDataXmlAttributeFinder {
public:
    explicit CDataXmlAttributeFinder(CDataXml::xml_node element);

    // As the element's find_attribute gives it: the value of its first attribute of that name, null
    // when none.
    LPCTSTR FindValue(LPCTSTR name) const
    {
        return name != nullptr && (m_names & BitOf(name)) != 0 ? m_element.find_attribute(name).value_or_null()
                                                               : nullptr;
    }

private:
    static std::uint64_t BitOf(LPCTSTR name)
    {
        const auto first = static_cast<std::uint32_t>(name[0]);
        const auto second = first != 0 ? static_cast<std::uint32_t>(name[1]) : 0;
        return std::uint64_t{1} << ((first * 31 + second) & 63);
    }

    CDataXml::xml_node m_element;
    std::uint64_t m_names = 0;
};
