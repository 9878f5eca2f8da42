/*
 * Compares CDataXmlAttributeFinder, built once for an element, with the element's own
 * find_attribute over every pairing of the sample elements and names. The names include absent
 * ones and the empty string, so misses are compared as well as hits.
 */
#include "foundation/xml/DataXmlAttributeFinder.h"
#include "foundation/xml/DataXml.h"

#include <gtest/gtest.h>

namespace {

using Xml = CDataXml;

// Elements whose names share first characters, repeat, or fall on the bit of another name ("ab" and "bC").
constexpr const wchar_t* kElements[] = {
    L"<a/>",
    L"<a N=\"1\"/>",
    L"<a N=\"1\" Nx=\"2\" n=\"3\" ab=\"4\"/>",
    L"<a G=\"1\" t=\"2\" G=\"3\" t=\"4\"/>",
    L"<a bC=\"1\" i=\"2\"/>",
    L"<a i=\"S1\" N=\"S1\" G=\"G1\" U=\"U1,U3\" se=\"B\" z=\"255\" K=\"3\" n=\"1\"/>",
};
constexpr const wchar_t* kNames[] = {L"N", L"Nx", L"Ny", L"n", L"ab", L"bC", L"b", L"G", L"t", L"i", L"U",
                                     L"se", L"s", L"z", L"K", L"x", L""};

TEST(DataXmlAttributeFinder, FindsWhatTheElementsOwnLookUpFinds)
{
    for (const wchar_t* text : kElements) {
        Xml::xml_parser parser;
        ASSERT_TRUE(parser.parse_string(text));
        const Xml::xml_node element = parser.document_node().child_at(0);
        const CDataXmlAttributeFinder finder(element);
        // Both results are pointers and are compared as addresses: for G in the element with G=1
        // and G=3, the two look-ups must return the very value text of the first G, and for a
        // missing name both must return null.
        for (const wchar_t* name : kNames) {
            // The same record, so the first of repeated names.
            EXPECT_EQ(finder.FindValue(name), element.find_attribute(name).value_or_null())
                << "element " << text << ", name \"" << name << "\"";
        }
        EXPECT_EQ(finder.FindValue(nullptr), nullptr);
    }
}

TEST(DataXmlAttributeFinder, AnEmptyHandleHoldsNothing)
{
    // Built from a handle without a record, the finder must still answer each look-up with null.
    const CDataXmlAttributeFinder finder{Xml::xml_node()};
    for (const wchar_t* name : kNames)
        EXPECT_EQ(finder.FindValue(name), nullptr) << name;
}

}  // namespace
