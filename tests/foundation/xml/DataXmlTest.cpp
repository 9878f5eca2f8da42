/*
 * Exercises the XML parser and its node and attribute handles from text to edited tree.
 * Table-driven cases parse a string and compare the outline of the tree and the parse status,
 * which are separate results: a faulty document still yields the part that was recognised. Stream
 * and file tests feed bytes through encoding detection first. The later tests read through
 * handles, including empty ones, then change the tree and check who owns the texts, arrays and
 * detached records. A handle refers to records owned elsewhere, so the parser or the keeper of a
 * record has to outlive its use.
 */
#include "foundation/xml/DataXml.h"
#include "foundation/text/DataTextFile.h"
#include "foundation/text/UtilFileException.h"
#include "platform/mfc/files/MemFile.h"
#include "tests/foundation/xml/DataXmlOutline.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Xml = CDataXml;

// One row of the parse tables. Status and options come last with defaults, so a row that names
// neither expects a clean parse under the default options.
struct XmlParseCase {
    const char* what;
    const wchar_t* text;
    const wchar_t* outline;
    Xml::xml_parse_status status = Xml::status_ok;
    DWORD options = Xml::parse_default;
};

class DataXmlParseTest : public testing::TestWithParam<XmlParseCase> {};

TEST_P(DataXmlParseTest, BuildsTheTreeOfWhatItRecognised)
{
    const XmlParseCase& test = GetParam();
    Xml::xml_parser parser;
    // True here means there was text to parse; rows with faults also return true and report the
    // fault in the status below.
    ASSERT_TRUE(parser.parse_string(test.text, test.options));
    EXPECT_EQ(XmlOutline(parser.document_node()), CString(test.outline));
    EXPECT_EQ(parser.parse_status(), test.status);
}

// Well-formed input and tolerated oddities. References are decoded once, so &amp;amp; in text
// becomes &amp; and goes no further. In the end-tag row </c> closes b, which puts t under a and
// lets </a> close a. A bare word in a DOCTYPE becomes an attribute whose value is its own name, a
// quoted literal one without a name. Test names are built from the row index because gtest accepts
// just letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Constructs, DataXmlParseTest, testing::Values(
    XmlParseCase{"attributes in both quotes", L"<a x=\"1\" y='2'/>", L"a[x=1 y=2]"},
    XmlParseCase{"nested elements and an end tag per element", L"<a><b/><c><d/></c></a>", L"a{b c{d}}"},
    XmlParseCase{"a single-quoted value holds double quotes", L"<a t='he said \"no\"'/>", L"a[t=he said \"no\"]"},
    XmlParseCase{"only &quot; is decoded in a value", L"<a t=\"say &quot;hi&quot; &amp; &lt;\"/>",
              L"a[t=say \"hi\" &amp; &lt;]"},
    XmlParseCase{"attribute values keep their blanks", L"<a t=\"  x   y \"/>", L"a[t=  x   y ]"},
    XmlParseCase{"no = or no quoted value gives no value", L"<a b c=\"1\" d=x/>", L"a[b c=1 d x]"},
    XmlParseCase{"text is trimmed and collapsed", L"<a>  hello \t\r\n  world  </a>", L"a{\"hello world\"}"},
    XmlParseCase{"blank text makes no node", L"<a>\r\n\t<b/>\r\n</a>", L"a{b}"},
    XmlParseCase{"text decodes <, > and &", L"<a>x &lt; y &gt; z &amp;amp; w</a>", L"a{\"x < y > z &amp; w\"}"},
    XmlParseCase{"other references in text stay as written", L"<a>&quot;&apos;&#65;&x;</a>",
              L"a{\"&quot;&apos;&#65;&x;\"}"},
    XmlParseCase{"raw characters of old files still read", L"<a>Tom & Jerry; 1 < 2 > 0</a>",
              L"a{\"Tom & Jerry; 1 < 2 > 0\"}"},
    XmlParseCase{"text between child elements stays", L"<p>one<b>two</b>three<i/>four</p>",
              L"p{\"one\" b{\"two\"} \"three\" i \"four\"}"},
    XmlParseCase{"text outside every element is passed over", L"junk<a/>more", L"a"},
    XmlParseCase{"an end tag of another name closes the open element", L"<a><b></c>t</a>", L"a{b \"t\"}",
              Xml::status_end_tag_mismatch},
    XmlParseCase{"the declaration is a processing instruction", L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>",
              L"?xml[version=1.0 encoding=UTF-8] r"},
    XmlParseCase{"comments, CDATA and INCLUDE are kept and collapsed",
              L"<r><!--  a   b  --><![CDATA[ <x> &amp; ]]><![INCLUDE[ y ]]></r>",
              L"r{!\"a b\" cdata\"<x> &amp;\" include\"y\"}"},
    XmlParseCase{"a DOCTYPE without a subset lets the document go on", L"<!DOCTYPE html PUBLIC \"-//x\"><html/>",
              L"doctype[html=html PUBLIC=PUBLIC =-//x] html"},
    XmlParseCase{"the subset is parsed into declarations, and the document ends there",
              L"<!DOCTYPE note SYSTEM \"n.dtd\" [ <!ELEMENT note (to,from)> <!ATTLIST note id CDATA #REQUIRED>"
              L" <!ENTITY % ent \"a > b\"> <!ENTITY copy \"(c)\"> <!NOTATION gif SYSTEM \"g\"> ]><note/>",
              L"doctype[note=note SYSTEM=SYSTEM =n.dtd]{element:note\"(to,from)\" attlist:note\"id CDATA #REQUIRED\""
              L" entity:%ent\"\"a > b\"\" entity:copy\"\"(c)\"\" notation:gif\"SYSTEM \"g\"\"}"},
    XmlParseCase{"brackets inside a subset's literals, comments and declarations are theirs",
              L"<!DOCTYPE a [<!ENTITY x \"]]>\"><!-- ] --><!ELEMENT e (b|[c])>]><a/>",
              L"doctype[a=a]{entity:x\"\"]]>\"\" !\"]\" element:e\"(b|[c])\"}"},
    XmlParseCase{"brackets in a subset's text nest", L"<!DOCTYPE a [ [x] <!ENTITY y \"z\"> ]><a/>",
              L"doctype[a=a]{entity:y\"\"z\"\"}"},
    XmlParseCase{"a declaration without a blank before its value", L"<!DOCTYPE a [<!ELEMENT a(b)><!FOO>]>",
              L"doctype[a=a]{element:a\"(b)\" entity:}"},
    XmlParseCase{"a DOCTYPE inside the subset keeps its own subset as text",
              L"<!DOCTYPE a [<!DOCTYPE b [<!DOCTYPE c [x]>]>]>", L"doctype[a=a]{doctype[b=b]=\"<!DOCTYPE c [x]>\"}"},
    XmlParseCase{"names, values and texts above U+FFFF",
              L"<\U00010437 \U00010438=\"\U0001F600\">\U0001D11E \u00E9</\U00010437>",
              L"\U00010437[\U00010438=\U0001F600]{\"\U0001D11E \u00E9\"}"},
    XmlParseCase{"nothing optional with options 0",
              L"<?xml v=\"1\"?><!--c--><r><![CDATA[d]]><![INCLUDE[e]]>  a  b </r><!DOCTYPE x [y]>",
              L"r{\"  a  b \"}", Xml::status_ok, 0},
    XmlParseCase{"trimming without collapsing", L"<r t=\" x  y \">  a  b </r>", L"r[t= x  y ]{\"a  b\"}",
              Xml::status_ok, Xml::parse_trim_text},
    XmlParseCase{"attribute values normalised when asked", L"<r t=\" x  y \"/>", L"r[t=x y]", Xml::status_ok,
              Xml::parse_trim_attributes | Xml::parse_collapse},
    XmlParseCase{"an unparsed subset is the DOCTYPE's value",
              L"<!DOCTYPE a [ <!ELEMENT a  ANY> ]><a/>", L"doctype[a=a]=\"<!ELEMENT a ANY>\" a", Xml::status_ok,
              Xml::parse_doctype | Xml::parse_trim_doctype | Xml::parse_collapse}),
    [](const testing::TestParamInfo<XmlParseCase>& info) { return "case" + std::to_string(info.index); });

// Damaged input keeps what was built before the damage. For a value without its closing quote, the
// quote search runs to the end of the text, so attribute b stays without a value and the status is
// truncated. The two invalid characters stay in the tree as they are and show in the status alone.
INSTANTIATE_TEST_SUITE_P(Hostile, DataXmlParseTest, testing::Values(
    XmlParseCase{"unclosed elements", L"<a><b>text", L"a{b{\"text\"}}", Xml::status_unclosed_element},
    XmlParseCase{"a start tag cut off", L"<a><b c=\"1\" d", L"a{b[c=1 d]}", Xml::status_truncated},
    XmlParseCase{"a value without its closing quote", L"<a b=\"1/>", L"a[b]", Xml::status_truncated},
    XmlParseCase{"a lone < at the end", L"<a>x <", L"a{\"x\"}", Xml::status_truncated},
    XmlParseCase{"an end tag cut off", L"<a></a", L"a", Xml::status_truncated},
    XmlParseCase{"an end tag with nothing open", L"</a><b/>", L"b", Xml::status_end_tag_mismatch},
    XmlParseCase{"a comment without its end", L"<a><!-- never", L"a", Xml::status_truncated},
    XmlParseCase{"a CDATA section without its end", L"<a><![CDATA[x", L"a", Xml::status_truncated},
    XmlParseCase{"an instruction without its end", L"<?xml version=\"1.0\"", L"?xml[version=1.0]",
              Xml::status_truncated},
    XmlParseCase{"a DOCTYPE whose brackets never close keeps what its subset held", L"<!DOCTYPE a [ [ ]><a/>",
              L"doctype[a=a]{a}", Xml::status_truncated},
    XmlParseCase{"an entity whose quote never closes", L"<!DOCTYPE a [<!ENTITY x \"a>]>", L"doctype[a=a]{entity:x}",
              Xml::status_truncated},
    XmlParseCase{"a lone surrogate", L"<a>x\xD800y</a>", L"a{\"x\xD800y\"}", Xml::status_invalid_character},
    XmlParseCase{"the mark of unreadable bytes", L"<a>\uFFFD</a>", L"a{\"\uFFFD\"}", Xml::status_invalid_character}),
    [](const testing::TestParamInfo<XmlParseCase>& info) { return "case" + std::to_string(info.index); });

TEST(DataXmlParser, DeeplyNestedBracketsInADoctypeAreCountedNotFollowed)
{
    // Deep enough that one call per bracket would risk running out of stack.
    const std::wstring depth(100000, L'[');
    const std::wstring text = L"<!DOCTYPE a " + depth + std::wstring(100000, L']') + L"><a/>";
    Xml::xml_parser parser;
    ASSERT_TRUE(parser.parse_string(text.c_str(), Xml::parse_doctype));
    // The outermost pair delimits the subset and is not part of its value, so 99,999 of the
    // 100,000 brackets remain on each side. With parse_doctype alone the subset is left as text,
    // and the element after it is still read.
    EXPECT_EQ(XmlOutline(parser.document_node()), L"doctype[a=a]=\"" + CString(depth.c_str() + 1) +
                                                      CString(std::wstring(99999, L']').c_str()) + L"\" a");
    EXPECT_EQ(parser.parse_status(), Xml::status_ok);
}

TEST(DataXmlParser, EveryCutOfADocumentReportsAFault)
{
    const std::wstring text = L"<r a=\"1\"><!--c--><b x='y'>t &amp; u</b><![CDATA[d]]><?p q=\"1\"?><e/></r>";
    // Starts at 1 because an empty text is refused outright, and stops one short of the whole. The
    // kind of fault depends on the place of the cut: after 9 characters the text is a complete
    // start tag whose element stays open, elsewhere a construct is cut in half. So the check is
    // just that the status is not ok.
    for (std::size_t length = 1; length < text.size(); ++length) {
        Xml::xml_parser parser;
        ASSERT_TRUE(parser.parse_string(text.substr(0, length).c_str()));
        EXPECT_NE(parser.parse_status(), Xml::status_ok) << "cut after " << length << " characters";
    }
}

TEST(DataXmlParser, AnInvalidCharacterAnywhereInALongTextIsAFault)
{
    // The x run fills indexes 3 to 202, so each position tried below replaces an x and leaves both
    // tags intact.
    const std::wstring sound = L"<a>" + std::wstring(200, L'x') + L"</a>";
    for (const std::size_t at : {std::size_t{3}, std::size_t{63}, std::size_t{64}, std::size_t{128}, std::size_t{200}}) {
        // A lone surrogate, the replacement character, and the value one past U+10FFFF, the last
        // code point; the last needs a wchar_t wider than 16 bits to keep its value.
        for (const wchar_t invalid : {L'\xD800', L'\xFFFD', static_cast<wchar_t>(0x110000)}) {
            std::wstring text = sound;
            text[at] = invalid;
            Xml::xml_parser parser;
            ASSERT_TRUE(parser.parse_string(text.c_str()));
            EXPECT_EQ(parser.parse_status(), Xml::status_invalid_character) << at << " " << static_cast<long>(invalid);
        }
    }
    // The same text without a replaced character parses cleanly, which ties the faults above to
    // that character and not to the length.
    Xml::xml_parser parser;
    ASSERT_TRUE(parser.parse_string(sound.c_str()));
    EXPECT_EQ(parser.parse_status(), Xml::status_ok);
}

TEST(DataXmlParser, OptionsDefaultToFF7FAndAreKeptOrReplacedByEachParse)
{
    Xml::xml_parser parser;
    EXPECT_EQ(parser.options(), 0xFF7Fu);
    EXPECT_EQ(Xml::parse_default, 0xFF7Fu);
    // Passed by itself, this value leaves the parser's options as they were.
    parser.parse_string(L"<a/>", Xml::parse_keep_options);
    EXPECT_EQ(parser.options(), 0xFF7Fu);
    parser.parse_string(L"<a/>", Xml::parse_comments);
    EXPECT_EQ(parser.options(), DWORD{Xml::parse_comments});
    parser.parse_string(L"<a><!--kept--></a>");
    EXPECT_EQ(XmlOutline(parser.document_node()), L"a{!\"kept\"}");
    parser.parse_string(L"<a/>", Xml::parse_keep_options | Xml::parse_pi);  // any other value replaces
    // The keep flag is stored along with the rest, since combined with another flag it is an
    // ordinary part of the new value.
    EXPECT_EQ(parser.options(), DWORD{Xml::parse_keep_options | Xml::parse_pi});
}

TEST(DataXmlParser, NoTextLeavesTheParserEmpty)
{
    Xml::xml_parser parser;
    // Gives the parser a tree first, so that the empty document below shows that a refused parse
    // drops the old one.
    ASSERT_TRUE(parser.parse_string(L"<a/>"));
    EXPECT_FALSE(parser.parse_string(L""));
    EXPECT_FALSE(parser.parse_string(nullptr));
    EXPECT_TRUE(parser.document_node().empty());
    EXPECT_EQ(parser.parse_status(), Xml::status_no_text);
}

// Feeds raw bytes to the parser through a text reader. The parser is a member because the tree is
// read by Outline after ParseBytes has returned and its file and reader are gone.
class DataXmlStreamTest : public testing::Test {
protected:
    // Parses the bytes as a file in memory, its encoding told by its byte-order mark.
    Xml::xml_parse_status ParseBytes(std::string_view bytes)
    {
        // CMemFile takes a writable buffer and works on it in place, so the bytes are copied into
        // a string that lives until the parse is over.
        std::string copy(bytes);
        CMemFile file(reinterpret_cast<BYTE*>(copy.data()), static_cast<UINT>(copy.size()));
        CDataTextFileRead reader(&file, textEncodingDetect, textLineEndsAny);
        // A stream with invalid bytes also returns true; the fault is in the status.
        EXPECT_TRUE(m_parser.parse_stream(reader));
        return m_parser.parse_status();
    }

    CString Outline() const { return XmlOutline(m_parser.document_node()); }

    Xml::xml_parser m_parser;
};

TEST_F(DataXmlStreamTest, LinesAreJoinedWithCrLf)
{
    // The input breaks its lines with a bare LF. Inside the attribute value, which the default
    // options leave alone, the break comes out as CR LF; in the text it is collapsed to one blank.
    EXPECT_EQ(ParseBytes("\xEF\xBB\xBF<a t=\"1\n2\">x\ny</a>\n"), Xml::status_ok);
    EXPECT_EQ(Outline(), L"a[t=1\r\n2]{\"x y\"}");
}

TEST_F(DataXmlStreamTest, InvalidUtf8IsAFault)
{
    // C3 opens a two-byte sequence but is followed by an ordinary bracket, and FF cannot occur in
    // UTF-8 at all. Each turns into one U+FFFD while the bracket survives, which makes three
    // characters of text.
    EXPECT_EQ(ParseBytes("\xEF\xBB\xBF<a>\xC3(\xFF</a>"), Xml::status_invalid_character);
    EXPECT_EQ(Outline(), L"a{\"\uFFFD(\uFFFD\"}");
}

TEST_F(DataXmlStreamTest, AZeroByteEndsTheTextAsAFault)
{
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; a plain one would end at its zero byte before
    // reaching the parser. What remains is <a>x with its element open, yet the status names the
    // invalid character and not the unclosed element.
    EXPECT_EQ(ParseBytes("\xEF\xBB\xBF<a>x\0y</a>"s), Xml::status_invalid_character);
    EXPECT_EQ(Outline(), L"a{\"x\"}");
}

TEST(DataXmlParseFile, ReadsTheFileWithItsEncodingDetected)
{
    using namespace std::string_literals;
    FileTestFolder folder;
    // FF FE is the UTF-16 little-endian mark, and each character after it is a low byte followed
    // by a zero byte, so E9 00 reads as U+00E9.
    folder.WriteFile("a.xml", "\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0"s);
    Xml::xml_parser parser;
    EXPECT_TRUE(parser.parse_file(folder.Path(L"a.xml").c_str()));
    EXPECT_EQ(XmlOutline(parser.document_node()), L"a{\"\u00E9\"}");
}

TEST(DataXmlParseFile, AMissingOrEmptyFileGivesFalseAndAnEmptyParser)
{
    FileTestFolder folder;
    folder.WriteFile("empty.xml", "");
    Xml::xml_parser parser;
    // Without a document from before, the check for an empty parser after the failed read would
    // prove nothing.
    ASSERT_TRUE(parser.parse_string(L"<a/>"));

    EXPECT_FALSE(parser.parse_file(folder.Path(L"missing.xml").c_str()));
    EXPECT_TRUE(parser.document_node().empty());
    // The cause of a failed read is left in a global, which has to be read before the next file
    // operation replaces it.
    EXPECT_EQ(g_FileException.m_cause, CFileException::fileNotFound);

    EXPECT_FALSE(parser.parse_file(folder.Path(L"empty.xml").c_str()));
    // The empty file opened without error, so false comes from having no text, and the cause left
    // by the missing file above has been cleared.
    EXPECT_EQ(g_FileException.m_cause, CFileException::none);
}

// Reading through handles

class DataXmlNodeTest : public testing::Test {
protected:
    // Returns a handle into the one parser of the fixture. The next call replaces the tree, so
    // handles from an earlier call must not be used after it.
    Xml::xml_node Parse(LPCTSTR text)
    {
        m_parser.parse_string(text);
        return m_parser.document_node();
    }

    Xml::xml_parser m_parser;
};

TEST_F(DataXmlNodeTest, EmptyHandlesReadAsNothing)
{
    const Xml::xml_node document = Parse(L"<a x=\"1\"><b/></a>");
    const Xml::xml_node a = document.child_at(0);
    // Four ways to an empty handle: a default one, the index one past the last child, the parent
    // of a document, and a null record. They must behave alike, so that a chain of look-ups needs
    // no test at each step.
    for (const Xml::xml_node& empty : {Xml::xml_node(), a.child_at(a.child_count()), document.parent_node(),
                                       Xml::xml_node(nullptr)}) {
        EXPECT_TRUE(empty.empty());
        EXPECT_EQ(empty.kind(), Xml::node_null);
        EXPECT_EQ(empty.child_count(), 0u);
        EXPECT_FALSE(empty.has_children());
        EXPECT_STREQ(empty.name_or_empty(), L"");
        EXPECT_FALSE(empty.has_name());
        EXPECT_STREQ(empty.value_or_empty(), L"");
        EXPECT_STREQ(empty.value_or_default(L"d"), L"d");
        // With no value to read, the caller's default comes back, not 0.
        EXPECT_EQ(empty.value_as_int(7), 7);
        EXPECT_TRUE(empty.value_as_bool(true));
        EXPECT_EQ(empty.find_attribute_index(L"x"), -1);
        EXPECT_EQ(empty.attribute_at(0).value_or_null(), nullptr);
        EXPECT_TRUE(empty.parent_node().empty());
        EXPECT_TRUE(empty.find_descendant_named(L"b").empty());
    }
}

TEST_F(DataXmlNodeTest, ChildrenAndAttributesAreFoundByExactName)
{
    // Text nodes count as children, which gives b index 0, the text 1, B 2 and the second b 3.
    // Look-ups by name return the first match and tell upper from lower case.
    const Xml::xml_node a = Parse(L"<a x=\"1\" X=\"2\"><b/>text<B/><b/></a>").child_at(0);
    EXPECT_EQ(a.find_child_index(L"b"), 0);
    EXPECT_EQ(a.find_child_index(L"B"), 2);
    EXPECT_TRUE(Xml::xml_node(a.find_child_record(L"B")).name_equals(L"B"));
    EXPECT_EQ(a.find_child_record(L"c"), nullptr);
    EXPECT_EQ(a.find_child_index(L"c"), -1);
    EXPECT_EQ(a.find_child_index(L""), -1);  // the text child has no name
    EXPECT_EQ(a.find_attribute_index(L"X"), 1);
    EXPECT_STREQ(a.find_attribute_record(L"x")->value, L"1");
    EXPECT_STREQ(a.find_attribute(L"X").value_or_null(), L"2");
    EXPECT_EQ(a.find_attribute(L"y").value_or_null(), nullptr);
    EXPECT_TRUE(a.name_equals(L"a"));
    EXPECT_FALSE(a.name_equals(L"A"));
    // A missing name is not equal to an empty one, although name_or_empty would give the empty
    // string for it.
    EXPECT_FALSE(a.child_at(1).name_equals(L""));
    EXPECT_EQ(a.child_at(1).parent_node().find_child_index(L"B"), 2);
}

TEST_F(DataXmlNodeTest, DescendantsAreSearchedInPreOrder)
{
    const Xml::xml_node document = Parse(L"<r><a><t n=\"1\"/></a><t n=\"2\"/></r>");
    // The t with n=1 lies deeper but comes first in document order; a search level by level would
    // return n=2.
    EXPECT_TRUE(document.find_descendant_named(L"t").attribute_at(0).value_equals(L"1"));
    EXPECT_TRUE(document.find_descendant_named(L"r").name_equals(L"r"));
    EXPECT_TRUE(document.child_at(0).find_descendant_named(L"r").empty());  // descendants only
}

TEST_F(DataXmlNodeTest, ElementTextIsItsTextChildNotItsValue)
{
    const Xml::xml_node a = Parse(L"<a>42</a>").child_at(0);
    EXPECT_FALSE(a.has_value());
    // The 42 sits in the text child, so the element itself has no value and gives the default.
    EXPECT_STREQ(a.value_or_default(L"none"), L"none");
    EXPECT_EQ(a.child_at(0).kind(), Xml::node_text);
    EXPECT_EQ(a.child_at(0).value_as_int(0), 42);
}

// Expected results for one text, read in base 10 and with the base taken from the prefix. 0x1F
// gives 0 in base 10, where reading stops at the x, and 1*16+15 = 31 by prefix; 010 gives 10 and,
// as octal, 8. Numbers out of range stop at the nearest limit of int.
struct NumberCase {
    const wchar_t* value;
    LONG decimal;
    LONG autoBase;
};

TEST_F(DataXmlNodeTest, NumbersReadFromLeadingDigits)
{
    const NumberCase cases[] = {
        {L"12", 12, 12},        {L"-7x", -7, -7},     {L" +3", 3, 3},          {L"abc", 0, 0},
        {L"", 0, 0},            {L"0x1F", 0, 31},     {L"010", 10, 8},         {L"99999999999", INT_MAX, INT_MAX},
        {L"-99999999999", INT_MIN, INT_MIN},
    };
    for (const NumberCase& test : cases) {
        // Each row gets a fresh element, since the attribute and text of the row before would
        // otherwise still be there.
        Xml::xml_node e = Parse(L"<e/>").child_at(0);
        const Xml::xml_attribute attribute = e.append_attribute(L"v", test.value);
        EXPECT_EQ(attribute.value_as_long(), test.decimal) << WideToUtf8(test.value);
        EXPECT_EQ(attribute.value_as_long_auto_base(), test.autoBase) << WideToUtf8(test.value);
        Xml::xml_node text = e.append_child(Xml::node_text);
        text.set_value(test.value);
        // The default 5 stands in for a missing number just where the text is empty; abc has a
        // value without leading digits and reads as 0.
        EXPECT_EQ(text.value_as_int(5), *test.value != 0 ? test.decimal : 5);
    }
    EXPECT_EQ(Xml::xml_attribute().value_as_long(), 0);
    // Any number but 0 counts as true here, and in both lines the stored value wins over the
    // opposite default.
    EXPECT_TRUE(Parse(L"<e>2</e>").child_at(0).child_at(0).value_as_bool(false));
    EXPECT_FALSE(Parse(L"<e>0</e>").child_at(0).child_at(0).value_as_bool(true));
}

TEST_F(DataXmlNodeTest, ValueEqualsNeedsAValueAndAText)
{
    Xml::xml_node e = Parse(L"<e a=\"x\" b/>").child_at(0);
    EXPECT_TRUE(e.attribute_at(0).value_equals(L"x"));
    EXPECT_FALSE(e.attribute_at(0).value_equals(nullptr));
    // Attribute b has no value, which differs from having an empty one.
    EXPECT_FALSE(e.attribute_at(1).value_equals(L""));
    EXPECT_FALSE(Xml::xml_attribute().value_equals(L""));
}

// Editing

TEST(DataXmlEdit, ChildrenGoOnlyUnderADocumentOrAnElement)
{
    Xml::xml_parser parser;
    Xml::xml_node document = parser.create_document();
    Xml::xml_node element = document.append_child(Xml::node_element);
    ASSERT_FALSE(element.empty());
    EXPECT_EQ(element.parent_node().kind(), Xml::node_document);
    Xml::xml_node text = element.append_child(Xml::node_text);
    // A refused append returns an empty handle instead of throwing, so the result has to be tested
    // before it is relied on.
    EXPECT_TRUE(text.append_child(Xml::node_element).empty());
    EXPECT_TRUE(element.append_child(Xml::node_null).empty());
    EXPECT_TRUE(element.append_child(Xml::node_document).empty());
    EXPECT_TRUE(Xml::xml_node().append_child(Xml::node_element).empty());
    // Just the text node counts: the refused kinds left nothing behind.
    EXPECT_EQ(element.child_count(), 1u);
}

TEST(DataXmlEdit, NamesAndValuesOnlyWhereTheKindHasThem)
{
    Xml::xml_parser parser;
    Xml::xml_node document = parser.create_document();
    Xml::xml_node element = document.append_child(Xml::node_element);
    Xml::xml_node instruction = document.append_child(Xml::node_pi);
    EXPECT_TRUE(element.set_name(L"e"));
    EXPECT_TRUE(instruction.set_name(L"p"));
    // An element's text belongs in a text child, so setting a value on the element itself is
    // refused.
    EXPECT_FALSE(element.set_value(L"v"));
    EXPECT_FALSE(document.set_name(L"d"));
    for (const Xml::xml_node_type kind : {Xml::node_text, Xml::node_cdata, Xml::node_comment}) {
        Xml::xml_node node = element.append_child(kind);
        EXPECT_FALSE(node.set_name(L"n"));
        EXPECT_TRUE(node.set_value(L"v"));
        // Overwrites the one-character value with a longer one, so the number also goes through
        // the replacement of a text that does not fit.
        EXPECT_TRUE(node.set_value_int(-12));
        EXPECT_STREQ(node.value_or_empty(), L"-12");
    }
    // An include section can be appended, but unlike text, CDATA and comments it does not take a
    // value.
    EXPECT_FALSE(element.append_child(Xml::node_include).set_value(L"v"));
    EXPECT_FALSE(Xml::xml_node().set_value(L"v"));
}

TEST(DataXmlEdit, ATextThatFitsIsCopiedOverTheParseBufferALongerOneIsOwned)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<a name=\"long value\">some text</a>");
    Xml::xml_node a = parser.document_node().child_at(0);
    Xml::xml_node text = a.child_at(0);
    // Goes past the handles to the record, because the value pointer and the flag that tells who
    // owns it are not visible through them.
    Xml::xml_node_struct* record = parser.document_node().find_child_record(L"a")->children[0].get();
    const wchar_t* inBuffer = record->value;

    EXPECT_TRUE(text.set_value(L"short"));
    // The old text has 9 characters and the new one 5, so it is written over the old and the
    // pointer does not move.
    EXPECT_EQ(record->value, inBuffer);
    EXPECT_TRUE(record->value_in_place);
    EXPECT_TRUE(text.set_value(L"a text longer than the old one"));
    EXPECT_NE(record->value, inBuffer);
    // The 30 characters do not fit, so the value now lies in a block of its own and the cleared
    // flag marks it as one to be freed.
    EXPECT_FALSE(record->value_in_place);
    EXPECT_STREQ(text.value_or_empty(), L"a text longer than the old one");

    EXPECT_TRUE(a.set_name(L"b"));
    EXPECT_TRUE(a.name_equals(L"b"));
    EXPECT_TRUE(a.attribute_at(0).set_value(L"an even longer attribute value"));
    EXPECT_TRUE(a.attribute_at(0).value_equals(L"an even longer attribute value"));
}

// Works the replacement helper directly on a pointer and its in-place flag, both of which it may
// change. The result tells whether the text was replaced: empty over missing and empty over empty
// are both no change.
TEST(DataXmlEdit, TextReplacementRules)
{
    wchar_t* missing = nullptr;
    bool inPlace = true;
    EXPECT_FALSE(Xml::xml_copy_text_in_place(missing, inPlace, L""));  // empty over missing
    EXPECT_FALSE(Xml::xml_copy_text_in_place(missing, inPlace, nullptr));
    EXPECT_EQ(missing, nullptr);

    wchar_t buffer[] = L"abc";
    wchar_t* text = buffer;
    inPlace = true;
    // Emptying abc writes a terminator at its start; the text still lies in the buffer.
    EXPECT_TRUE(Xml::xml_copy_text_in_place(text, inPlace, L""));
    EXPECT_EQ(text, buffer);
    EXPECT_FALSE(Xml::xml_copy_text_in_place(text, inPlace, L""));  // empty over empty
    EXPECT_TRUE(Xml::xml_copy_text_in_place(text, inPlace, L"wxyz"));
    EXPECT_NE(text, buffer);
    EXPECT_FALSE(inPlace);
    // The four characters went to a new block, so the buffer keeps the empty string from before.
    EXPECT_STREQ(buffer, L"");
    // No record holds this text, so the test has to free it, with the array form that matches how
    // an owned text is allocated.
    delete[] text;
}

TEST(DataXmlEdit, AttributesAreAddedOnlyWhenMissing)
{
    Xml::xml_parser parser;
    Xml::xml_node e = parser.create_document().append_child(Xml::node_element);
    // The added attribute has an empty value, not a missing one, or this comparison would be
    // false.
    EXPECT_TRUE(e.get_attribute_or_add(L"a").value_equals(L""));
    e.get_attribute_or_add(L"a").SetIntValue(-5);
    // The 9 is used just when the attribute is missing; a is there with -5 and stays as it is.
    EXPECT_EQ(e.get_attribute_or_add_int(L"a", 9).value_as_long(), -5);
    EXPECT_EQ(e.get_attribute_or_add_int(L"b", 9).value_as_long(), 9);
    EXPECT_TRUE(e.get_attribute_or_add_bool(L"c", true).value_equals(L"1"));
    EXPECT_TRUE(e.get_attribute_or_add_bool(L"d", false).value_equals(L"0"));
    EXPECT_TRUE(e.get_attribute_or_add_default(L"c", L"x").value_equals(L"1"));
    EXPECT_TRUE(e.get_attribute_or_add_default(L"f", L"x").value_equals(L"x"));
    e.append_attribute(L"a", L"twice");  // no test for a duplicate
    // The element was given no name, so its outline begins at the bracket. Attributes appear in
    // the order they were added, and the second a stands beside the first.
    EXPECT_EQ(XmlOutline(e), L"[a=-5 b=9 c=1 d=0 f=x a=twice]");

    EXPECT_TRUE(e.append_attribute(nullptr, L"v").value_or_null() == nullptr);
    EXPECT_TRUE(e.append_attribute(L"n", nullptr).value_or_null() == nullptr);
    Xml::xml_node text = e.append_child(Xml::node_text);
    EXPECT_TRUE(text.get_attribute_or_add(L"a").name_or_null() == nullptr);
    // A text node takes no attributes, and the request that would have added one leaves its count
    // at 0.
    EXPECT_EQ(text.attribute_count(), 0u);
    EXPECT_FALSE(Xml::xml_attribute().set_value(L"v"));
}

TEST(DataXmlEdit, RemovingChildren)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<r><a/><b/><a/><c/><a/></r>");
    Xml::xml_node r = parser.document_node().child_at(0);
    // There are five children, so 5 is one past the end. The next line tries -1, which is what
    // find_child_index returns for a missing name; as unsigned it becomes the largest index and
    // must be refused too.
    EXPECT_FALSE(r.remove_child_at(5, true));
    EXPECT_FALSE(r.remove_child_at(static_cast<unsigned>(-1), true));

    // Kept without free, the record is the caller's.
    const std::unique_ptr<Xml::xml_node_struct> kept(r.find_child_record(L"b"));
    const Xml::xml_node b(kept.get());
    // Passing false takes the record out of the tree without freeing it. With true it would be
    // freed here and again when kept goes out of scope.
    EXPECT_TRUE(r.remove_child_at(1, false));
    EXPECT_TRUE(b.parent_node().empty());  // detached: its own parent
    EXPECT_TRUE(b.name_equals(L"b"));
    EXPECT_EQ(XmlOutline(r), L"r{a a c a}");

    // The removal of b has made two a elements neighbours. A loop that steps on after removing one
    // would pass over the second, so the outline below must show c alone.
    r.remove_children_named(L"a", true);
    EXPECT_EQ(XmlOutline(r), L"r{c}");
}

// The parse's arrays of children and attributes lie in its pool; those that grow afterwards move to the
// heap, and each goes back where it came from.
TEST(DataXmlEdit, AParsedTreeGrowsAfterItsParse)
{
    // 1 << 20 is 1,048,576 characters, which makes the text large beside the few records parsed
    // from it.
    const std::wstring filler(1 << 20, L'x');
    const std::wstring text = L"<r a=\"1\"><c/>" + filler + L"</r>";
    // Declared before the block, so that the record it takes is still held after the parser has
    // been destroyed.
    std::unique_ptr<Xml::xml_node_struct> kept;
    {
        Xml::xml_parser parser;
        ASSERT_TRUE(parser.parse_string(text.c_str()));
        Xml::xml_node r = parser.document_node().child_at(0);
        Xml::xml_node c = r.child_at(0);
        // Adds to the parsed r and to its parsed child c, so that the arrays grow at two levels,
        // each from one that came from the parse or was empty.
        for (int index = 0; index < 100; ++index) {
            r.append_attribute(L"n", L"v");
            r.append_child(Xml::node_element).set_name(L"e");
            c.append_attribute(L"m", L"w");
            c.append_child(Xml::node_element).set_name(L"f");
        }
        // One parsed attribute and 100 added.
        EXPECT_EQ(r.attribute_count(), 101u);
        // c, the text and 100 added elements; the last of them is at index 101.
        EXPECT_EQ(r.child_count(), 102u);  // with the text
        EXPECT_TRUE(r.attribute_at(0).value_equals(L"1"));
        EXPECT_TRUE(r.child_at(101).name_equals(L"e"));
        kept.reset(r.find_child_record(L"c"));
        // Detaches c before the parser goes, so that the parser's destruction does not free what
        // kept now owns.
        ASSERT_TRUE(r.remove_child_at(0, false));
        r.remove_children_named(L"e", true);
        // With c detached and the added elements freed, the text is all that is left.
        EXPECT_EQ(r.child_count(), 1u);
    }
    Xml::xml_node c(kept.get());
    // The arrays that grew in c went with the record and can still be read without the parser.
    EXPECT_EQ(c.attribute_count(), 100u);
    EXPECT_EQ(c.child_count(), 100u);
    // A detached record can still be added to, so growing it must not reach back into the parser.
    c.append_child(Xml::node_element);
    EXPECT_EQ(c.child_count(), 101u);
}

TEST(DataXmlEdit, ADetachedRecordOutlivesItsParserUntilItIsFreed)
{
    // Text enough that the parser's records lie in memory the system takes back when it is let go of.
    const std::wstring filler(1 << 20, L'x');
    const std::wstring text = L"<r><b k=\"1\"><c/><d/></b>" + filler + L"</r>";
    // Outlives the parser in the block below and frees the record with its subtree at the end of
    // the test.
    std::unique_ptr<Xml::xml_node_struct> kept;
    {
        Xml::xml_parser parser;
        ASSERT_TRUE(parser.parse_string(text.c_str()));
        Xml::xml_node r = parser.document_node().child_at(0);
        kept.reset(r.find_child_record(L"b"));
        ASSERT_TRUE(r.remove_child_at(0, false));
    }
    // Its texts were the parser's; the records and their subtree are the keeper's.
    const Xml::xml_node b(kept.get());
    EXPECT_TRUE(b.parent_node().empty());
    // The checks from here on read counts, kinds and parent links. Names and values are left out,
    // because they point into text that went with the parser.
    EXPECT_EQ(b.child_count(), 2u);
    EXPECT_EQ(b.attribute_count(), 1u);
    EXPECT_EQ(b.child_at(1).kind(), Xml::node_element);
    // The link from d up to b must still lead to the kept record, which is seen by its two
    // children.
    EXPECT_EQ(b.child_at(1).parent_node().child_count(), 2u);
}

}  // namespace
