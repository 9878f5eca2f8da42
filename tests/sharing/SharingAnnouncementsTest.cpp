// The announcements of a sharing server as the start area's markup.

#include "foundation/xml/DataXml.h"
#include "sharing/client/SharingAnnouncements.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A document whose "announcements" holds an element of each name with its title and text.
struct Announcements {
    // The children keep the order of the list. An empty list still makes the "announcements"
    // element, just without children.
    explicit Announcements(const std::vector<std::pair<CString, std::pair<CString, CString>>>& children)
    {
        CDataXml::xml_node list = parser.create_document().append_child(CDataXml::node_element);
        list.set_name(L"announcements");
        for (const auto& [name, fields] : children) {
            CDataXml::xml_node child = list.append_child(CDataXml::node_element);
            child.set_name(name);
            child.append_attribute(L"title", fields.first);
            child.append_attribute(L"text", fields.second);
        }
    }

    // Owns the nodes, so it must live as long as the document is read.
    CDataXml::xml_parser parser;
};

// The expected markup of one announcement. For the title Rooms and no text it gives the image
// index, the title, two empty fields and a last field that holds only the line feed.
CString Block(const CString& title, const CString& text)
{
    CString block;
    block.Format(L"@{%d}+{%s}|{}+{}+{%s\n}", GetPhraseImage(6561, 2).GetIndex(), static_cast<LPCTSTR>(title),
                 static_cast<LPCTSTR>(text));
    return block;
}

}  // namespace

// Each carriage return with line feed must become a single line feed.
TEST(SharingAnnouncementsTest, EachAnnouncementIsABlockInOrderWithItsLineBreaksAsLineFeeds)
{
    const Announcements two({{L"announcement", {L"Holidays", L"Closed\r\nall week"}}, {L"note", {L"Rooms", L""}}});
    EXPECT_EQ(FormatAnnouncementsText(two.parser.document_node()),
              Block(L"Holidays", L"Closed\nall week") + Block(L"Rooms", L"")) << "a child of another name is read too";
}

// The characters that would act as markup are replaced: @ by [at], + by [plus], and | by a line
// feed.
TEST(SharingAnnouncementsTest, TheServersTextsAddNoMarkupOfTheirOwn)
{
    const Announcements marked({{L"announcement", {L"Q @ 5 + 1", L"a|b"}}});
    EXPECT_EQ(FormatAnnouncementsText(marked.parser.document_node()), Block(L"Q [at] 5 [plus] 1", L"a\nb"));
}

// Covers both an empty list and a document that has no such list.
TEST(SharingAnnouncementsTest, WithoutAnnouncementsTheTextIsEmpty)
{
    const Announcements none({});
    EXPECT_EQ(FormatAnnouncementsText(none.parser.document_node()), L"");
    CDataXml::xml_parser other;
    other.create_document().append_child(CDataXml::node_element).set_name(L"settings");
    EXPECT_EQ(FormatAnnouncementsText(other.document_node()), L"");
}
