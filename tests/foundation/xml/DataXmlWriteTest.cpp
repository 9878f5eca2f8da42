/*
 * Trees built by hand or by parsing are written with write_to, and the bytes are compared with an
 * expected text or read back and compared as outlines. Written collects the bytes in memory,
 * ReadBack turns bytes into an outline, and Rewritten joins parsing and writing, so that a second
 * pass can show whether a written form is stable. The copy tests check which nodes take a copy and
 * what it then holds. The depth tests parse, search, write, copy and free on a thread whose small
 * stack would not survive recursion. A writer has to be destroyed before its output is read.
 */
#include "foundation/text/DataTextFile.h"
#include "foundation/xml/DataXml.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/win/NativeText.h"
#include "tests/foundation/xml/DataXmlOutline.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace {

using Xml = CDataXml;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

// The bytes that write_to gives in UTF-8, without a byte-order mark unless asked.
std::string Written(Xml::xml_node node, wchar_t indent = L'\t', bool lineBreaks = true, bool mark = false)
{
    CMemFile file;
    {
        // The block ends the writer's life before the length is taken; measured earlier, the file
        // could lack text that the writer still holds.
        CDataTextFileWrite writer(&file, textEncodingUtf8, mark);
        node.write_to(writer, indent, lineBreaks);
    }
    const auto length = static_cast<UINT>(file.GetLength());
    std::string bytes(length, '\0');
    // Writing left the position at the end, where a read would give nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), length);
    return bytes;
}

// What the bytes read back as, through the text reader as every stored part is read.
CString ReadBack(std::string bytes)
{
    // The file works on the string's own buffer and takes no copy, so the bytes have to be
    // writable and must outlive the reader and the parse.
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CDataTextFileRead reader(&file, textEncodingUtf8, textLineEndsAny);
    Xml::xml_parser parser;
    parser.parse_stream(reader);
    // An EXPECT and not an ASSERT, since ASSERT returns without a value and would not compile in a
    // function that returns a string. After a fault the outline is still returned, and the
    // caller's comparison shows the tree as well.
    EXPECT_EQ(parser.parse_status(), Xml::status_ok) << bytes;
    return XmlOutline(parser.document_node());
}

// The bytes read as a stored part is read, their encoding detected, and written back as the program
// writes every part.
std::string Rewritten(std::string bytes)
{
    CMemFile file(reinterpret_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CDataTextFileRead reader(&file, textEncodingDetect, textLineEndsAny);
    Xml::xml_parser parser;
    // The parse status is left alone, because callers may pass malformed input: whatever tree the
    // parser made of it is written. The output begins with a mark, so a second call reads marked
    // bytes even where the first did not.
    parser.parse_stream(reader);
    return Written(parser.document_node(), L'\t', true, true);
}

// The node is a handle passed by value: what is done through it reaches the tree, and returning
// the new handle lets calls be nested, as AppendText around AppendElement.
Xml::xml_node AppendElement(Xml::xml_node parent, LPCTSTR name)
{
    Xml::xml_node element = parent.append_child(Xml::node_element);
    element.set_name(name);
    return element;
}

Xml::xml_node AppendText(Xml::xml_node parent, LPCTSTR value)
{
    Xml::xml_node text = parent.append_child(Xml::node_text);
    text.set_value(value);
    return text;
}

// The tree of a small timetable part, as the program's writers build one.
void BuildGolden(Xml::xml_node document)
{
    Xml::xml_node root = AppendElement(document, L"timetable");
    root.get_attribute_or_add(L"version").SetIntValue(8);
    root.get_attribute_or_add(L"name").set_value(L"Spring \"term\"");
    Xml::xml_node teachers = AppendElement(root, L"teachers");
    Xml::xml_node ann = AppendElement(teachers, L"teacher");
    ann.get_attribute_or_add(L"id").SetIntValue(1);
    ann.get_attribute_or_add(L"name").set_value(L"Ann \u00C5berg");
    // The new element has no id yet, so the 2 given here becomes its value and shows up in
    // kGolden.
    AppendElement(teachers, L"teacher").get_attribute_or_add_int(L"id", 2);
    AppendText(AppendElement(root, L"note"), L"a < b & c > d");
    // An element between two texts puts all three children on lines of their own, two tabs deep,
    // while note, whose single child is a text, stays on one line.
    Xml::xml_node mixed = AppendElement(root, L"mixed");
    AppendText(mixed, L"one");
    AppendElement(mixed, L"b");
    AppendText(mixed, L"two");
    AppendText(AppendElement(root, L"symbols"), L"\U0001F600 \U0001D11E");
}

// The literal is split before "berg" because a hex escape takes in all hex digits that follow:
// unsplit, the b and e would join \x85 and make a value too large for a char. The bytes C3 85 are
// U+00C5 in UTF-8, and the symbols take four bytes apiece.
constexpr char kGolden[] =
    "\xEF\xBB\xBF"
    "<timetable version=\"8\" name=\"Spring &quot;term&quot;\">\n"
    "\t<teachers>\n"
    "\t\t<teacher id=\"1\" name=\"Ann \xC3\x85" "berg\"/>\n"
    "\t\t<teacher id=\"2\"/>\n"
    "\t</teachers>\n"
    "\t<note>a &lt; b &amp; c &gt; d</note>\n"
    "\t<mixed>\n"
    "\t\tone\n"
    "\t\t<b/>\n"
    "\t\ttwo\n"
    "\t</mixed>\n"
    "\t<symbols>\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E</symbols>\n"
    "</timetable>\n";

TEST(DataXmlWrite, TheGoldenTreeIsWrittenByteForByteAndReadsBackEqual)
{
    FileTestFolder folder;
    Xml::xml_parser built;
    BuildGolden(built.create_document());
    {
        // The writer goes out of scope before the file is read, so the comparison sees the
        // finished file.
        CDataTextFileWrite writer(folder.Path(L"golden.xml").c_str(), textEncodingUtf8, true);
        built.document_node().write_to(writer, L'\t', true);
    }
    EXPECT_EQ(folder.ReadFile("golden.xml"), kGolden);

    Xml::xml_parser parsed;
    ASSERT_TRUE(parsed.parse_file(folder.Path(L"golden.xml").c_str()));
    EXPECT_EQ(parsed.parse_status(), Xml::status_ok);
    // The file has breaks and tabs around "one" and "two" that the built tree never held, yet both
    // outlines have to match.
    EXPECT_EQ(XmlOutline(parsed.document_node()), XmlOutline(built.document_node()));
}

// xmllint reads the written file as XML, and its text and attribute as the tree held them.
TEST(DataXmlWrite, AnotherXmlReaderReadsTheTextsAsWritten)
{
    FileTestFolder folder;
    Xml::xml_parser built;
    Xml::xml_node root = AppendElement(built.create_document(), L"r");
    root.get_attribute_or_add(L"a").set_value(L"say \"hi\" \U0001F600");
    AppendText(AppendElement(root, L"t"), L"1 < 2 & 3 > 2 \U0001D11E");
    {
        CDataTextFileWrite writer(folder.Path(L"peer.xml").c_str(), textEncodingUtf8, true);
        built.document_node().write_to(writer, L'\t', true);
    }
    // Runs one XPath query in a shell and returns what it prints. Path and file name stand in
    // single quotes, so neither may contain one. Error output is joined to the normal output,
    // which puts xmllint's own message into a failed check.
    const auto query = [&folder](const char* path) {
        const std::string command = "xmllint --xpath '" + std::string(path) + "' '" +
                                    folder.Native("peer.xml").string() + "' 2>&1";
        std::string output;
        FILE* pipe = popen(command.c_str(), "r");
        // The empty string returned here cannot equal the expected texts, so a pipe that does not
        // open still fails the test.
        if (pipe == nullptr)
            return output;
        char chunk[256];
        // Reads chunks of up to 256 bytes until fread gives 0; append takes the count, as a chunk
        // has no terminating null.
        for (std::size_t read; (read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            output.append(chunk, read);
        EXPECT_EQ(pclose(pipe), 0) << output;
        return output;
    };
    // The line break at the end of the expected text is xmllint's, not part of the node.
    EXPECT_EQ(query("string(/r/t)"), WideToUtf8(L"1 < 2 & 3 > 2 \U0001D11E\n"));
    EXPECT_EQ(query("string(/r/@a)"), WideToUtf8(L"say \"hi\" \U0001F600\n"));
}

// One tree and its expected bytes. The builder is a std::function so that plain lambdas and the
// capturing ones from Parsed fit in the same list.
struct WriteCase {
    const char* what;
    std::function<void(Xml::xml_node document)> build;
    const char* text;
};

class DataXmlWriteCaseTest : public testing::TestWithParam<WriteCase> {};

TEST_P(DataXmlWriteCaseTest, WritesTheProgramsForm)
{
    Xml::xml_parser parser;
    GetParam().build(parser.create_document());
    EXPECT_EQ(Written(parser.document_node()), GetParam().text);
}

// The tree of a parsed text, copied into the document.
std::function<void(Xml::xml_node)> Parsed(LPCTSTR text, DWORD options = Xml::parse_default)
{
    // The lambda keeps the pointer and not the characters, so the text has to live until the test
    // runs, as a string literal does. The parser is gone when the lambda returns; what stays in
    // the document is the copy.
    return [text, options](Xml::xml_node document) {
        Xml::xml_parser parser;
        parser.parse_string(text, options);
        parser.document_node().copy_children_to(document);
    };
}

// The expected texts use the defaults of Written: tabs, line breaks and no mark. Tests are named
// by index because the descriptions hold spaces and commas, which a test name cannot have.
INSTANTIATE_TEST_SUITE_P(Forms, DataXmlWriteCaseTest, testing::Values(
    WriteCase{"an element with one text child is one line",
              [](Xml::xml_node d) { AppendText(AppendElement(AppendElement(d, L"r"), L"a"), L"x"); },
              "<r>\n\t<a>x</a>\n</r>\n"},
    WriteCase{"two text children are lines of their own",
              [](Xml::xml_node d) {
                  // With a second child the short form no longer applies: both texts move to lines
                  // two tabs deep, and the closing tag gets a line too.
                  Xml::xml_node a = AppendElement(AppendElement(d, L"r"), L"a");
                  AppendText(a, L"x");
                  AppendText(a, L"y");
              },
              "<r>\n\t<a>\n\t\tx\n\t\ty\n\t</a>\n</r>\n"},
    WriteCase{"an element without children, and one without a name",
              [](Xml::xml_node d) {
                  Xml::xml_node r = AppendElement(d, L"r");
                  // No name is set on this child, and the writer puts "anonymous" in its place, so
                  // that the result is still an element with a name.
                  r.append_child(Xml::node_element);
              },
              "<r>\n\t<anonymous/>\n</r>\n"},
    WriteCase{"an attribute without a value, and a double quote in one", Parsed(L"<r a b='x\"y' c=\"&amp;<\"/>"),
              "<r a b=\"x&quot;y\" c=\"&amp;<\"/>\n"},
    WriteCase{"texts escape <, > and &", Parsed(L"<r>&lt;a&gt; &amp;amp; Tom & Jerry</r>"),
              "<r>&lt;a&gt; &amp;amp; Tom &amp; Jerry</r>\n"},
    WriteCase{"a document writes its children, each at depth 0", Parsed(L"<?xml version=\"1.0\"?><a/><!--c-->"),
              "<?xml version=\"1.0\"?>\n<a/>\n<!--c-->\n"},
    WriteCase{"comments, CDATA and INCLUDE are written as they are",
              Parsed(L"<r><!--a<&--><![CDATA[<b>&]]><![INCLUDE[i]]></r>"),
              "<r>\n\t<!--a<&-->\n\t<![CDATA[<b>&]]>\n\t<![INCLUDE[i]]>\n</r>\n"},
    WriteCase{"a DOCTYPE with its declarations one level deeper",
              Parsed(L"<!DOCTYPE n SYSTEM \"n.dtd\" [<!ELEMENT n ANY><!ENTITY % e \"x\"><!--c-->]>"),
              "<!DOCTYPE n SYSTEM \"n.dtd\"\n[\n\t<!ELEMENT n ANY>\n\t<!ENTITY %e \"x\">\n]>\n"},
    WriteCase{"a DOCTYPE literal that holds a double quote keeps its single quotes",
              Parsed(L"<!DOCTYPE n PUBLIC 'say \"x\"' \"y\">"), "<!DOCTYPE n PUBLIC 'say \"x\"' \"y\">\n"},
    WriteCase{"a DOCTYPE with its subset as text", Parsed(L"<!DOCTYPE n [<!ELEMENT n ANY>]>", Xml::parse_doctype),
              "<!DOCTYPE n [<!ELEMENT n ANY>]>\n"},
    WriteCase{"an empty text or section still takes its line",
              [](Xml::xml_node d) {
                  Xml::xml_node r = AppendElement(d, L"r");
                  // Neither node has a value. Each gives just its tab and line break, and the
                  // empty section is written without its CDATA brackets.
                  r.append_child(Xml::node_cdata);
                  r.append_child(Xml::node_text);
              },
              "<r>\n\t\n\t\n</r>\n"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return "case" + std::to_string(info.index); });

TEST(DataXmlWrite, IndentAndLineBreaksAreTheCallersChoice)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<!DOCTYPE n [<!ELEMENT n ANY>]>");
    // Indent and line breaks are independent: without breaks the indent is still written, here two
    // spaces before the declaration at depth 1, which a DOCTYPE sets one level deeper than an
    // element's child.
    EXPECT_EQ(Written(parser.document_node(), L' ', false), "<!DOCTYPE n [  <!ELEMENT n ANY>]>");
    parser.parse_string(L"<r><a><b/></a></r>");
    // The second parse replaced the first tree, so no DOCTYPE is left. Depth counts the spaces:
    // one before a, two before b, one before the closing tag of a, and none before that of r.
    EXPECT_EQ(Written(parser.document_node(), L' ', false), "<r> <a>  <b/> </a></r>");
    // An indent character of 0 writes no indent at all, whatever the depth.
    EXPECT_EQ(Written(parser.document_node(), 0, true), "<r>\n<a>\n<b/>\n</a>\n</r>\n");
    // Depth starts at the node that is written, so a begins at the margin although it lies inside
    // r. An empty node writes nothing.
    EXPECT_EQ(Written(parser.document_node().child_at(0).child_at(0)), "<a>\n\t<b/>\n</a>\n");
    EXPECT_EQ(Written(Xml::xml_node()), "");
}

struct RoundTripCase {
    const char* what;
    const wchar_t* value;
};

class DataXmlRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DataXmlRoundTripTest, TextsAndValuesReadBackUnchanged)
{
    Xml::xml_parser parser;
    Xml::xml_node e = AppendElement(parser.create_document(), L"e");
    // The same characters go in as attribute value and as text, since the two are escaped by
    // different rules. The text is the element's single child and so is written on the tag's line,
    // with no indent that could mix with it.
    e.get_attribute_or_add(L"v").set_value(GetParam().value);
    AppendText(e, GetParam().value);
    EXPECT_EQ(ReadBack(Written(parser.document_node())), XmlOutline(parser.document_node()));
}

INSTANTIATE_TEST_SUITE_P(Values, DataXmlRoundTripTest, testing::Values(
    RoundTripCase{"markup characters", L"<b>x</b> & y > z"},
    RoundTripCase{"references as text", L"&lt;&amp;&gt;&#65;"},
    RoundTripCase{"quotes", L"\"quoted\" and 'single'"},
    RoundTripCase{"characters above U+FFFF", L"\U0001F600\U00010437\U0010FFFD"},
    RoundTripCase{"an end of section in text", L"]]> -->"}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return "case" + std::to_string(info.index); });

TEST(DataXmlWrite, APieceLongerThanEverythingBeforeItIsWrittenWhole)
{
    // A value and a text each one run far longer than the writer hands on at once, after short pieces.
    CString value;
    // 20000 pieces of 4 characters and the 3 at the end make 80003 characters. In UTF-8 a piece
    // takes 5 bytes, so the text comes to 100010 bytes once its last characters are escaped. Those
    // escapes come at the very end, after the long run.
    for (int i = 0; i < 20000; ++i)
        value += L"ab \u00E9";
    value += L"\"<&";
    Xml::xml_parser parser;
    Xml::xml_node e = AppendElement(parser.create_document(), L"e");
    e.get_attribute_or_add(L"v").set_value(value);
    AppendText(AppendElement(e, L"t"), value);
    // This element follows the long text, so output lost or repeated after it would change the
    // outline.
    AppendElement(e, L"after");
    EXPECT_EQ(ReadBack(Written(parser.document_node())), XmlOutline(parser.document_node()));
}

// The input carries no mark, and the expected text is given without one; the test puts kUtf8Mark
// in front.
struct SubsetCase {
    const char* what;
    const char* text;
    const char* written;
};

class DataXmlSubsetTest : public testing::TestWithParam<SubsetCase> {};

// Only the brackets in a subset's text pair with its own: were those in its declarations and comments
// counted as well, its written form, the declarations alone, would pair them otherwise and end elsewhere.
TEST_P(DataXmlSubsetTest, TheWrittenSubsetReadsBackAsWritten)
{
    // In the first case the bracket in the literal does not count, so the first closing bracket in
    // the text ends the subset. Were it counted, that bracket would pair with the literal's and
    // the second would end the subset; the written form, which keeps a single closing bracket,
    // would then have none left for the end.
    const std::string written = Rewritten(GetParam().text);
    EXPECT_EQ(written, kUtf8Mark + std::string(GetParam().written));
    EXPECT_EQ(Rewritten(written), written);
}

INSTANTIATE_TEST_SUITE_P(Brackets, DataXmlSubsetTest, testing::Values(
    SubsetCase{"a bracket in a literal, and one in the text after it",
               "<!DOCTYPE a [<!ENTITY x \"[\"> ] ]>", "<!DOCTYPE a\n[\n\t<!ENTITY x \"[\">\n]>\n"},
    SubsetCase{"a bracket in a comment, and one in a declaration after it",
               "<!DOCTYPE a [<!-- [ --><!NOTATION n x]>]>", "<!DOCTYPE a\n[\n\t<!NOTATION n x]>\n]>\n"},
    SubsetCase{"a \"<![\" that opens no section, and two brackets in a declaration after it",
               "<!DOCTYPE a [<![<!NOTATION n ]]>]>", "<!DOCTYPE a\n[\n\t<!NOTATION n ]]>\n]>\n"}),
    [](const testing::TestParamInfo<SubsetCase>& info) { return "case" + std::to_string(info.index); });

// The fuzzer's seeds, and among them the inputs it once found faults with: each written form, once
// read back and written again, reads back as itself.
TEST(DataXmlWrite, EveryFuzzSeedIsWrittenStably)
{
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath("xml-seeds"))) {
        std::ifstream file(entry.path(), std::ios::binary);
        // Binary mode keeps the seed's bytes as they are. Two passes come before the comparison,
        // because a malformed seed may need the first to become a regular text; from the second
        // on, the text must not change.
        const std::string twice = Rewritten(Rewritten(std::string(std::istreambuf_iterator<char>(file), {})));
        EXPECT_EQ(Rewritten(twice), twice) << entry.path();
        ++seeds;
    }
    // A folder without seeds would otherwise pass without testing a thing.
    EXPECT_GT(seeds, 0);
}

// Copying

TEST(DataXmlCopy, CopyToAppendsADeepCopyThatOwnsItsTexts)
{
    Xml::xml_parser target;
    Xml::xml_node holder = AppendElement(target.create_document(), L"holder");
    {
        Xml::xml_parser source;
        source.parse_string(L"<a x=\"1\" y><!--c--><b>t</b><?p q=\"2\"?></a>");
        // Copying twice shows that a copy is appended after what is there and neither replaces nor
        // merges with an equal sibling.
        source.document_node().child_at(0).copy_to(holder);
        source.document_node().child_at(0).copy_to(holder);
    }  // the source's buffer is gone
    EXPECT_EQ(XmlOutline(holder), L"holder{a[x=1 y]{!\"c\" b{\"t\"} ?p[q=2]} a[x=1 y]{!\"c\" b{\"t\"} ?p[q=2]}}");
}

TEST(DataXmlCopy, OnlyADocumentOrAnElementTakesACopy)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<r><a/>text</r>");
    Xml::xml_node r = parser.document_node().child_at(0);
    // A text node as target, an empty target and an empty source are three calls that leave the
    // tree unchanged, without a fault.
    r.child_at(0).copy_to(r.child_at(1));
    r.copy_to(Xml::xml_node());
    Xml::xml_node().copy_to(r);
    EXPECT_EQ(XmlOutline(parser.document_node()), L"r{a \"text\"}");
    // A document takes the copy even though it already has a root element, and then holds two.
    r.copy_to(parser.document_node());
    EXPECT_EQ(XmlOutline(parser.document_node()), L"r{a \"text\"} r{a \"text\"}");
}

TEST(DataXmlCopy, ANodeCopiedIntoItsOwnSubtreeIsCopiedAsItWas)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<r><a><b/></a></r>");
    Xml::xml_node r = parser.document_node().child_at(0);
    // The target lies inside the source, so the tree grows while it is copied. The copy holds r as
    // it was before the call, with b alone in a; a walk that followed its own additions would
    // never end.
    r.copy_to(r.child_at(0));
    EXPECT_EQ(XmlOutline(r), L"r{a{b r{a{b}}}}");
    // Source and target are the same node here: r had one child, so one is added, and the new
    // child is not copied in turn.
    r.copy_children_to(r);
    EXPECT_EQ(XmlOutline(r), L"r{a{b r{a{b}}} a{b r{a{b}}}}");
}

TEST(DataXmlCopy, AttributesOverwriteThoseOfTheSameName)
{
    Xml::xml_parser parser;
    parser.parse_string(L"<r><s a=\"1\" b=\"2\" n/><t b=\"old\" c=\"3\"/></r>");
    Xml::xml_node r = parser.document_node().child_at(0);
    // The value of b changes from "old" to 2 in its old place, c stays, and a and n are added
    // behind in the source's order. Copying onto the same element afterwards changes nothing.
    r.child_at(0).copy_attributes_to(r.child_at(1));
    EXPECT_EQ(XmlOutline(r.child_at(1)), L"t[b=2 c=3 a=1 n=]");
    r.child_at(1).copy_attributes_to(r.child_at(1));
    EXPECT_EQ(XmlOutline(r.child_at(1)), L"t[b=2 c=3 a=1 n=]");
}

// Depth: every walk over the tree keeps its own stack, so a thread with a small one does it all.

void RunOnSmallStack(const std::function<void()>& work)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // 512 KiB, set before the thread is created, as the size cannot be changed later.
    pthread_attr_setstacksize(&attributes, 512 * 1024);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create wants;
    // the work itself travels through the void pointer.
    const auto run = [](void* job) -> void* {
        (*static_cast<const std::function<void()>*>(job))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)), 0);
    // Joining keeps the caller, and with it the work the thread refers to, alive until the thread
    // is done.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// On a stack of 524288 bytes this leaves about 5 bytes a level, far less than one call needs, so a
// walk that recursed once per level would crash.
constexpr int kDepth = 100000;

std::wstring Repeated(std::wstring_view piece, int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// Follows the first children in a loop and counts the steps, so an empty node or one without
// children gives 0. The helper must not recurse either, as it runs on the small stack.
int DepthOf(Xml::xml_node node)
{
    int depth = 0;
    for (; node.has_children(); node = node.child_at(0))
        ++depth;
    return depth;
}

TEST(DataXmlDepth, NestedElementsAreParsedWrittenCopiedAndFreedWithoutRecursion)
{
    RunOnSmallStack([] {
        const std::wstring text = Repeated(L"<e>", kDepth) + L"x" + Repeated(L"</e>", kDepth);
        // Held by pointer so that the tree can be freed at a chosen moment, inside the small
        // thread and while the copy still exists.
        auto parser = std::make_unique<Xml::xml_parser>();
        ASSERT_TRUE(parser->parse_string(text.c_str()));
        EXPECT_EQ(parser->parse_status(), Xml::status_ok);
        // One step for each of the 100000 elements and one for the text in the innermost.
        EXPECT_EQ(DepthOf(parser->document_node()), kDepth + 1);
        // No element is named f, so the search has to go all the way down before it gives up.
        EXPECT_TRUE(parser->document_node().find_descendant_named(L"f").empty());

        // With no indent and no breaks the output equals the input. Tabs would add up over the
        // depth to about 5,000,000,000 for the opening tags alone.
        const std::string written = Written(parser->document_node(), 0, false);
        EXPECT_EQ(written, WideToUtf8(text));

        Xml::xml_parser copy;
        parser->document_node().child_at(0).copy_to(copy.create_document());
        EXPECT_EQ(DepthOf(copy.document_node()), kDepth + 1);
        parser.reset();
        copy.clear();
    });
}

TEST(DataXmlDepth, AnUnclosedDeepDocumentIsAFaultAndFrees)
{
    RunOnSmallStack([] {
        Xml::xml_parser parser;
        // The call returns true although the document is faulty; the fault shows in the status.
        // The elements read so far stay in the tree, and freeing them is part of the test.
        ASSERT_TRUE(parser.parse_string(Repeated(L"<e a='1'>", kDepth).c_str()));
        EXPECT_EQ(parser.parse_status(), Xml::status_unclosed_element);
        EXPECT_EQ(DepthOf(parser.document_node()), kDepth);
    });
}

}  // namespace
