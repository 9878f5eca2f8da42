/*
 * Turns a tree of XML nodes back into text and hands that text to an output in large pieces. Write
 * sends each top node through WriteSubtree, which walks the tree with its own stack, calling
 * WriteOpening on the way down and WriteClosing on the way up. Both share one indent string, so
 * every Indent has to be matched by an Outdent. Characters gather in m_pending, where m_next marks
 * the end of the used part; PassOn empties it at line ends once it is full enough, and once more
 * when Write finishes.
 */
#include "foundation/xml/DataXmlWriter.h"

#include "foundation/text/DataTextFile.h"
#include "platform/mfc/files/MemFile.h"

#include <algorithm>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

using namespace std::string_view_literals;
using Node = CDataXml::xml_node_struct;

// Characters handed to the file at a time: each write to it costs microseconds of its own, whatever
// its length, and a large part is tens of thousands of lines.
constexpr std::size_t kPassOnLength = 65536;

bool IsDeclaration(CDataXml::xml_node_type kind)
{
    // Depends on the enum's order: any kind placed between these two would pass as a declaration.
    return kind >= CDataXml::node_dtd_entity && kind <= CDataXml::node_dtd_notation;
}

LPCTSTR DeclarationKeyword(CDataXml::xml_node_type kind)
{
    switch (kind) {
    case CDataXml::node_dtd_attlist:
        return L"<!ATTLIST ";
    case CDataXml::node_dtd_element:
        return L"<!ELEMENT ";
    case CDataXml::node_dtd_notation:
        return L"<!NOTATION ";
    default:
        return L"<!ENTITY ";
    }
}

struct SectionMarks {
    LPCTSTR open;
    LPCTSTR close;
};

SectionMarks SectionMarksOf(CDataXml::xml_node_type kind)
{
    switch (kind) {
    case CDataXml::node_comment:
        return {L"<!--", L"-->"};
    case CDataXml::node_include:
        return {L"<![INCLUDE[", L"]]>"};
    default:
        return {L"<![CDATA[", L"]]>"};
    }
}

LPCTSTR ElementName(const Node& node)
{
    // The opening and closing tags both take the name from here, so a nameless element still gets
    // a matching pair.
    return node.name != nullptr ? node.name : L"anonymous";
}

// The reference that stands for one of the characters a text or value escapes.
std::wstring_view ReferenceTo(wchar_t ch)
{
    switch (ch) {
    case L'<':
        return L"&lt;"sv;
    case L'>':
        return L"&gt;"sv;
    case L'&':
        return L"&amp;"sv;
    default:
        // The double quote, the one other character that the tests in PutEscaped pick.
        return L"&quot;"sv;
    }
}

// The text in runs, each character that the test picks given as its reference.
template <class IsEscaped, class Put>
void PutEscapedRuns(LPCTSTR text, IsEscaped isEscaped, Put put)
{
    // For text, "a<b" is put as "a", "&lt;", "b". A run may be empty: "<" alone gives "", "&lt;",
    // "".
    for (;;) {
        const LPCTSTR run = text;
        while (*text != 0 && !isEscaped(*text))
            ++text;
        put(std::wstring_view(run, static_cast<std::size_t>(text - run)));
        if (*text == 0)
            return;
        put(ReferenceTo(*text++));
    }
}

bool HasOnlyText(const Node& element)
{
    // The size is tested first, as front() needs a child to exist.
    return element.children.size() == 1 && element.children.front()->kind == CDataXml::node_text;
}

}  // namespace

CString FormatXmlMessageText(CDataXml::xml_node node)
{
    CMemFile file;
    {
        // The inner scope destroys the writer before the file is rewound and read.
        CDataTextFileWrite writer(&file, textEncodingUtf8, false);
        node.write_to(writer, L'\t', true);
    }
    file.SeekToBegin();
    CString text;
    CDataTextFileRead(&file, textEncodingUtf8, textLineEndsAny).ReadAll(text, L"\n");
    return text;
}

// The buffer starts with no room, m_end being equal to m_next. Members are initialised in the
// order of their declaration, so m_pending must be declared before m_next, and m_next before
// m_end.
CDataXmlWriter::CDataXmlWriter(CDataTextFileWrite& output, wchar_t indent, bool lineBreaks)
    : m_output(output)
    , m_indentCharacter(indent)
    , m_lineBreaks(lineBreaks)
    , m_next(m_pending.data())
    , m_end(m_next)
{
}

void CDataXmlWriter::Write(const Node& node)
{
    if (node.kind == CDataXml::node_document) {
        for (const std::unique_ptr<Node>& child : node.children)
            WriteSubtree(*child);
    } else {
        WriteSubtree(node);
    }
    // With a minimum of 1, whatever is left goes out, and an empty buffer causes no write.
    PassOn(1);
}

void CDataXmlWriter::WriteSubtree(const Node& node)
{
    if (!WriteOpening(node))
        return;
    // The open elements, each with the index of its next child.
    std::vector<std::pair<const Node*, std::size_t>> open{{&node, 0}};
    while (!open.empty()) {
        // These are references into the stack's last entry. They must not be used after pop_back
        // or emplace_back, so the closed element is taken out before the pop, and the child is
        // fetched and the index advanced before the push.
        auto& [element, next] = open.back();
        if (next == element->children.size()) {
            const Node& closed = *element;
            open.pop_back();
            Outdent();
            WriteClosing(closed);
            continue;
        }
        const Node& child = *element->children[next++];
        if (WriteOpening(child))
            open.emplace_back(&child, 0);
    }
}

// True only for an element whose children the caller must still walk; the indent is then one level
// deeper, and the caller owes an Outdent and a WriteClosing. All other nodes are finished here,
// including a DOCTYPE with its children.
bool CDataXmlWriter::WriteOpening(const Node& node)
{
    switch (node.kind) {
    case CDataXml::node_text:
        Put(m_indent);
        PutEscaped(node.value, Escape::text);
        break;
    case CDataXml::node_cdata:
    case CDataXml::node_comment:
    case CDataXml::node_include: {
        const SectionMarks marks = SectionMarksOf(node.kind);
        Put(m_indent);
        if (node.value != nullptr) {
            Put(marks.open);
            Put(node.value);
            Put(marks.close);
        }
        break;
    }
    case CDataXml::node_doctype:
        Put(m_indent);
        WriteDoctype(node);
        break;
    case CDataXml::node_dtd_entity:
    case CDataXml::node_dtd_attlist:
    case CDataXml::node_dtd_element:
    case CDataXml::node_dtd_notation:
        // Nothing has been put yet, so a nameless declaration leaves no blank line.
        if (node.name == nullptr)
            return false;
        Put(m_indent);
        WriteDeclaration(node);
        break;
    case CDataXml::node_pi:
        Put(m_indent);
        WriteTagStart(node);
        Put(L"?>"sv);
        break;
    case CDataXml::node_element:
        Put(m_indent);
        WriteTagStart(node);
        if (node.children.empty()) {
            Put(L"/>"sv);
        } else if (HasOnlyText(node)) {
            // Kept on one line, as in <a>text</a>, so that no indent or line break is added to the
            // text.
            Put(L'>');
            PutEscaped(node.children.front()->value, Escape::text);
            Put(L"</"sv);
            Put(ElementName(node));
            Put(L'>');
        } else {
            Put(L'>');
            EndLine();
            Indent();
            return true;
        }
        break;
    default:
        return false;
    }
    EndLine();
    return false;
}

void CDataXmlWriter::WriteClosing(const Node& element)
{
    Put(m_indent);
    Put(L"</"sv);
    Put(ElementName(element));
    Put(L'>');
    EndLine();
}

void CDataXmlWriter::WriteTagStart(const Node& node)
{
    Put(node.kind == CDataXml::node_pi ? L"<?"sv : L"<"sv);
    Put(ElementName(node));
    for (const std::unique_ptr<CDataXml::xml_attribute_struct>& attribute : node.attributes) {
        // A nameless attribute is left out; one with a name but no value is written as the bare
        // name.
        if (attribute->name == nullptr)
            continue;
        Put(L' ');
        Put(attribute->name);
        if (attribute->value != nullptr) {
            Put(L"=\""sv);
            PutEscaped(attribute->value, Escape::attribute);
            Put(L'"');
        }
    }
}

void CDataXmlWriter::WriteDoctype(const Node& doctype)
{
    Put(L"<!DOCTYPE"sv);
    for (const std::unique_ptr<CDataXml::xml_attribute_struct>& attribute : doctype.attributes) {
        Put(L' ');
        // The parser gives a bare word such as PUBLIC a name, and a quoted literal only a value,
        // so the name tells which form to write.
        if (attribute->name != nullptr) {
            Put(attribute->name);
        } else {
            // A literal cannot escape its quote: one that holds a double quote came in single quotes.
            const LPCTSTR value = attribute->value != nullptr ? attribute->value : L"";
            const LPCTSTR quote = std::wcschr(value, L'"') != nullptr ? L"'" : L"\"";
            Put(quote);
            Put(value);
            Put(quote);
        }
    }
    // Children take precedence over the value. Only declarations among them are written, each
    // ending its own line. Without indent or line breaks, one entity gives <!DOCTYPE a [ <!ENTITY
    // x "y">]>.
    if (!doctype.children.empty()) {
        const LPCTSTR separator = m_lineBreaks ? L"\n" : L" ";
        Put(separator);
        Put(L'[');
        Put(separator);
        Indent();
        for (const std::unique_ptr<Node>& child : doctype.children)
            if (IsDeclaration(child->kind))
                WriteOpening(*child);
        Outdent();
        Put(L']');
    } else if (doctype.value != nullptr) {
        Put(L" ["sv);
        // Unescaped, since the value is the subset's own markup.
        Put(doctype.value);
        Put(L']');
    }
    Put(L'>');
}

void CDataXmlWriter::WriteDeclaration(const Node& declaration)
{
    Put(DeclarationKeyword(declaration.kind));
    Put(declaration.name);
    if (declaration.value != nullptr) {
        Put(L' ');
        Put(declaration.value);
    }
    Put(L'>');
}

void CDataXmlWriter::PutEscaped(LPCTSTR text, Escape escape)
{
    if (text == nullptr)
        return;
    const auto put = [this](std::wstring_view run) { Put(run); };
    // Each set mirrors what the parser decodes. In attributes it decodes only &quot;, so an &amp;
    // read there is still five characters and must not be escaped again into &amp;amp;.
    if (escape == Escape::text)
        PutEscapedRuns(text, [](wchar_t c) { return c == L'<' || c == L'>' || c == L'&'; }, put);
    else
        PutEscapedRuns(text, [](wchar_t c) { return c == L'"'; }, put);
}

void CDataXmlWriter::EndLine()
{
    if (m_lineBreaks)
        Put(L'\n');
    // Tested even when no line breaks are written. Between two calls the buffer may grow past the
    // limit, as a long text is not split.
    PassOn(kPassOnLength);
}

void CDataXmlWriter::Indent()
{
    if (m_indentCharacter != 0)
        m_indent += m_indentCharacter;
}

void CDataXmlWriter::Outdent()
{
    // The same test as in Indent, so the two stay in step when there is no indent character.
    if (m_indentCharacter != 0 && !m_indent.empty())
        m_indent.pop_back();
}

void CDataXmlWriter::PassOn(std::size_t atLeast)
{
    // The vector's size is its room, not the amount of text in it; only m_next tells how much is
    // used.
    const auto used = static_cast<std::size_t>(m_next - m_pending.data());
    if (used < atLeast)
        return;
    m_output.WriteText(std::wstring_view(m_pending.data(), used));
    m_next = m_pending.data();
}

void CDataXmlWriter::MakeRoom(std::size_t characters)
{
    // Taken before the resize, which may move the storage and leave both pointers dangling. With
    // 100 characters of room and 90 used, asking for 20 more gives max(200, 110) = 200, and asking
    // for 300 gives 390. Doubling keeps the number of moves low.
    const auto used = static_cast<std::size_t>(m_next - m_pending.data());
    m_pending.resize(std::max(2 * m_pending.size(), used + characters));
    m_next = m_pending.data() + used;
    m_end = m_pending.data() + m_pending.size();
}
