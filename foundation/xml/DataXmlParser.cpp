#include "foundation/xml/DataXmlParser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <locale.h>
#include <span>

namespace {

using Node = CDataXml::xml_node_struct;
using Attribute = CDataXml::xml_attribute_struct;

bool IsBlank(wchar_t c)
{
    return static_cast<std::uint32_t>(c) - 1 < 32;
}

// The ASCII characters of names, looked up rather than tested, as names are most of the markup.
constexpr std::array<bool, 0x80> kAsciiNameChars = [] {
    std::array<bool, 0x80> table{};
    for (std::size_t code = 0; code < table.size(); ++code)
        table[code] = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
                      code == '-' || code == '.' || code == ':' || code == '_';
    return table;
}();

// Letters and digits of Unicode's tables, whatever locale the process runs in.
bool IsUnicodeAlphanumeric(std::uint32_t code)
{
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return code <= 0x10FFFF && unicode != locale_t{} && iswalnum_l(static_cast<wint_t>(code), unicode) != 0;
}

// Letters and digits, and "-", ".", ":", "_". Inline, as it runs for every character of every name.
inline bool IsXmlNameChar(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    return code < kAsciiNameChars.size() ? kAsciiNameChars[code] : IsUnicodeAlphanumeric(code);
}

// A zero inside the text, a UTF-16 surrogate, a value past Unicode, or U+FFFD, which the text reader
// gives for bytes that form no character: marks of a text that did not read soundly.
bool IsInvalidCharacter(wchar_t c)
{
    // Without a branch, so that a whole text is looked at in vector instructions.
    const auto code = static_cast<std::uint32_t>(c);
    return (code == 0) | (code - 0xD800 < 0x800) | (code == 0xFFFD) | (code > 0x10FFFF);
}

bool HasInvalidCharacter(const wchar_t* text, std::size_t length)
{
    // Blocks of a fixed length, each looked at whole, are what the compiler vectorises.
    constexpr std::size_t kBlock = 64;
    std::size_t at = 0;
    for (; at + kBlock <= length; at += kBlock) {
        unsigned invalid = 0;
        for (std::size_t i = 0; i < kBlock; ++i)
            invalid |= IsInvalidCharacter(text[at + i]);
        if (invalid != 0)
            return true;
    }
    return std::any_of(text + at, text + length, IsInvalidCharacter);
}

bool StartsMarkup(wchar_t c)
{
    return c == L'/' || c == L'?' || c == L'!' || IsXmlNameChar(c);
}

wchar_t* SkipName(wchar_t* text)
{
    while (IsXmlNameChar(*text))
        ++text;
    return text;
}

bool StartsWith(const wchar_t* text, LPCTSTR prefix)
{
    return std::wcsncmp(text, prefix, std::wcslen(prefix)) == 0;
}

wchar_t* EndOf(wchar_t* text)
{
    return text + std::wcslen(text);
}

// Up to the next "<" that opens markup (or ends the text), or the end; a "<" before anything else is
// text, as old files wrote it raw.
wchar_t* ScanText(wchar_t* text)
{
    for (;; ++text) {
        while (*text != 0 && *text != L'<')
            ++text;
        if (*text == 0 || text[1] == 0 || StartsMarkup(text[1]))
            return text;
    }
}

// The "]" that closes the "[" of a subset, `open` brackets having been opened after it so far (brackets
// nest); when there is none, the first place where `atEnd` holds, `open` then counting those still open.
template <typename AtEnd>
wchar_t* ClosingBracket(wchar_t* text, int& open, AtEnd atEnd)
{
    for (; !atEnd(text); ++text) {
        if (*text == L'[') {
            ++open;
        } else if (*text == L']') {
            if (open == 0)
                break;
            --open;
        }
    }
    return text;
}

struct Reference {
    LPCTSTR text;
    std::size_t length;
    wchar_t character;
};

constexpr Reference kTextReferences[] = {{L"&lt;", 4, L'<'}, {L"&gt;", 4, L'>'}, {L"&amp;", 5, L'&'}};
constexpr Reference kAttributeReferences[] = {{L"&quot;", 6, L'"'}};

// Any other "&" stays as written.
void DecodeReferences(wchar_t* text, std::span<const Reference> references)
{
    wchar_t* read = std::wcschr(text, L'&');
    if (read == nullptr)
        return;
    wchar_t* write = read;
    while (*read != 0) {
        const auto startsHere = [read](const Reference& reference) {
            return std::wcsncmp(read, reference.text, reference.length) == 0;
        };
        const auto found = *read == L'&' ? std::find_if(references.begin(), references.end(), startsHere)
                                         : references.end();
        if (found != references.end()) {
            *write++ = found->character;
            read += found->length;
        } else {
            *write++ = *read++;
        }
    }
    *write = 0;
}

wchar_t* Trimmed(wchar_t* value)
{
    while (IsBlank(*value))
        ++value;
    wchar_t* end = EndOf(value);
    while (end > value && IsBlank(end[-1]))
        --end;
    *end = 0;
    return value;
}

wchar_t* Collapsed(wchar_t* value)
{
    while (IsBlank(*value))
        ++value;
    wchar_t* write = value;
    bool gap = false;
    for (const wchar_t* read = value; *read != 0; ++read) {
        if (IsBlank(*read)) {
            gap = true;
            continue;
        }
        if (gap)
            *write++ = L' ';
        gap = false;
        *write++ = *read;
    }
    *write = 0;
    return value;
}

CDataXml::xml_node_type DeclarationKind(const wchar_t* keyword, std::size_t length)
{
    const auto is = [keyword, length](LPCTSTR name) {
        return std::wcslen(name) == length && std::wmemcmp(keyword, name, length) == 0;
    };
    if (is(L"ATTLIST"))
        return CDataXml::node_dtd_attlist;
    if (is(L"ELEMENT"))
        return CDataXml::node_dtd_element;
    if (is(L"NOTATION"))
        return CDataXml::node_dtd_notation;
    return CDataXml::node_dtd_entity;
}

// The ">" that ends a declaration's value; an entity's quoted texts may hold ">".
wchar_t* DeclarationEnd(wchar_t* value, bool quoted)
{
    wchar_t quote = 0;
    for (; *value != 0; ++value) {
        if (quote != 0) {
            if (*value == quote)
                quote = 0;
        } else if (quoted && (*value == L'"' || *value == L'\'')) {
            quote = *value;
        } else if (*value == L'>') {
            break;
        }
    }
    return value;
}

}  // namespace

CDataXmlParser::CDataXmlParser(DWORD options, CDataXmlPool& pool)
    : m_options(options)
    , m_pool(pool)
{
}

CDataXmlParser::Node* CDataXmlParser::Append(Node& parent, CDataXml::xml_node_type kind)
{
    parent.children.push_back(std::unique_ptr<Node>(m_pool.MakeNode(kind, parent)));
    return parent.children.back().get();
}

CDataXmlParser::Attribute* CDataXmlParser::AppendAttribute(Node& node)
{
    node.attributes.push_back(std::unique_ptr<Attribute>(m_pool.MakeAttribute()));
    return node.attributes.back().get();
}

CDataXml::xml_parse_status CDataXmlParser::Parse(wchar_t* text, std::size_t length, Node& parent)
{
    if (HasInvalidCharacter(text, length))
        Fault(CDataXml::status_invalid_character);
    ParseContent(text, parent, false);
    return m_status;
}

void CDataXmlParser::Fault(CDataXml::xml_parse_status status)
{
    if (m_status == CDataXml::status_ok)
        m_status = status;
}

wchar_t* CDataXmlParser::Normalised(wchar_t* value, DWORD trimOption) const
{
    if (!Has(trimOption))
        return value;
    return Has(CDataXml::parse_collapse) ? Collapsed(value) : Trimmed(value);
}

wchar_t* CDataXmlParser::ParseContent(wchar_t* text, Node& root, bool inSubset)
{
    Node* current = &root;
    int openBrackets = 0;
    wchar_t* at = text;
    while (*at != 0 && !m_stopped) {
        wchar_t* end = ScanText(at);
        const bool markup = *end == L'<';
        // Only the brackets in a subset's text count towards its end: those inside its declarations,
        // comments and literals are theirs, so that its written form, the declarations alone, ends
        // where it did.
        const auto atTextEnd = [end](const wchar_t* position) { return position == end; };
        wchar_t* textEnd = inSubset ? ClosingBracket(at, openBrackets, atTextEnd) : end;
        // Text between tags belongs to the open element; outside every element it is passed over.
        if (current->kind == CDataXml::node_element && !std::all_of(at, textEnd, IsBlank)) {
            *textEnd = 0;
            Node* node = Append(*current, CDataXml::node_text);
            node->value = Normalised(at, CDataXml::parse_trim_text);
            DecodeReferences(node->value, kTextReferences);
        }
        if (textEnd != end) {
            at = textEnd + 1;
            break;
        }
        at = markup ? ParseMarkup(end + 1, current, inSubset) : end;
    }
    if (current != &root && !m_stopped)
        Fault(CDataXml::status_unclosed_element);
    return at;
}

wchar_t* CDataXmlParser::ParseMarkup(wchar_t* at, Node*& current, bool inSubset)
{
    switch (*at) {
    case 0:
        Fault(CDataXml::status_truncated);
        return at;
    case L'/':
        return ParseEndTag(at + 1, current);
    case L'?':
        if (Has(CDataXml::parse_pi) && IsXmlNameChar(at[1]))
            return ParseProcessingInstruction(at + 1, *current);
        return ParseSection(at, *current, L">", CDataXml::node_pi, false, 0);  // passed over
    case L'!':
        if (StartsWith(at, L"!--"))
            return ParseSection(at + 3, *current, L"-->", CDataXml::node_comment, Has(CDataXml::parse_comments),
                                CDataXml::parse_trim_comments);
        if (StartsWith(at, L"![CDATA["))
            return ParseSection(at + 8, *current, L"]]>", CDataXml::node_cdata, Has(CDataXml::parse_cdata),
                                CDataXml::parse_trim_cdata);
        if (StartsWith(at, L"![INCLUDE["))
            return ParseSection(at + 10, *current, L"]]>", CDataXml::node_include, Has(CDataXml::parse_doctype),
                                CDataXml::parse_trim_cdata);
        if (StartsWith(at, L"!DOCTYPE") && !IsXmlNameChar(at[8]))
            return ParseDoctype(at + 8, *current, inSubset);
        if (IsXmlNameChar(at[1]))
            return ParseDeclaration(at + 1, *current);
        return at;  // "<!" before anything else is passed over
    default:
        return ParseElement(at, current);
    }
}

wchar_t* CDataXmlParser::ParseElement(wchar_t* name, Node*& current)
{
    Node* element = Append(*current, CDataXml::node_element);
    element->name = name;
    wchar_t* at = SkipName(name);
    if (ParseAttributes(*element, at, L'/') == TagEnd::open)
        current = element;
    return at;
}

wchar_t* CDataXmlParser::ParseEndTag(wchar_t* name, Node*& current)
{
    wchar_t* nameEnd = SkipName(name);
    wchar_t* close = std::wcschr(nameEnd, L'>');
    if (close == nullptr) {
        Fault(CDataXml::status_truncated);
        return EndOf(nameEnd);
    }
    *nameEnd = 0;
    // Whatever its name, an end tag closes the open element.
    if (current->kind != CDataXml::node_element) {
        Fault(CDataXml::status_end_tag_mismatch);
        return close + 1;
    }
    if (std::wcscmp(current->name, name) != 0)
        Fault(CDataXml::status_end_tag_mismatch);
    current = current->parent;
    return close + 1;
}

wchar_t* CDataXmlParser::ParseProcessingInstruction(wchar_t* name, Node& current)
{
    Node* instruction = Append(current, CDataXml::node_pi);
    instruction->name = name;
    wchar_t* at = SkipName(name);
    ParseAttributes(*instruction, at, L'?');
    return at;
}

CDataXmlParser::TagEnd CDataXmlParser::ParseAttributes(Node& node, wchar_t*& at, wchar_t close)
{
    const TagEnd end = GatherAttributes(at, close);
    node.attributes.reserve(node.attributes.size() + m_attributes.size());
    std::move(m_attributes.begin(), m_attributes.end(), std::back_inserter(node.attributes));
    m_attributes.clear();
    return end;
}

CDataXmlParser::TagEnd CDataXmlParser::GatherAttributes(wchar_t*& at, wchar_t close)
{
    // `c` is the character at `at`, read before the zero that ends the name or value before it.
    wchar_t c = *at;
    *at = 0;
    for (;;) {
        while (IsBlank(c))
            c = *++at;
        if (c == L'>') {
            ++at;
            return TagEnd::open;
        }
        if (c == close && at[1] == L'>') {
            at += 2;
            return TagEnd::closed;
        }
        if (c == 0) {
            Fault(CDataXml::status_truncated);
            return TagEnd::truncated;
        }
        if (!IsXmlNameChar(c)) {
            c = *++at;
            continue;
        }
        Attribute* attribute = m_attributes.emplace_back(m_pool.MakeAttribute()).get();
        attribute->name = at;
        at = SkipName(at);
        c = *at;
        *at = 0;
        while (IsBlank(c))
            c = *++at;
        if (c != L'=')
            continue;
        c = *++at;
        while (IsBlank(c))
            c = *++at;
        if (c != L'"' && c != L'\'')
            continue;
        // One pass finds the closing quote and whether there is a reference to decode before it.
        wchar_t* value = at + 1;
        wchar_t* quote = value;
        bool references = false;
        for (; *quote != c && *quote != 0; ++quote)
            references |= *quote == L'&';
        if (*quote == 0) {
            at = quote;
            Fault(CDataXml::status_truncated);
            return TagEnd::truncated;
        }
        *quote = 0;
        if (references)
            DecodeReferences(value, kAttributeReferences);
        attribute->value = Normalised(value, CDataXml::parse_trim_attributes);
        at = quote + 1;
        c = *at;
    }
}

wchar_t* CDataXmlParser::ParseSection(wchar_t* value, Node& current, LPCTSTR terminator,
                                      CDataXml::xml_node_type kind, bool keep, DWORD trimOption)
{
    wchar_t* end = std::wcsstr(value, terminator);
    if (end == nullptr) {
        Fault(CDataXml::status_truncated);
        return EndOf(value);
    }
    const std::size_t terminatorLength = std::wcslen(terminator);
    if (keep) {
        *end = 0;
        Append(current, kind)->value = Normalised(value, trimOption);
    }
    return end + terminatorLength;
}

wchar_t* CDataXmlParser::ParseDoctype(wchar_t* at, Node& current, bool inSubset)
{
    Node* doctype = Has(CDataXml::parse_doctype) ? Append(current, CDataXml::node_doctype) : nullptr;
    bool subset = false;
    wchar_t c = *at;
    while (c != L'>') {
        if (IsBlank(c)) {
            c = *++at;
        } else if (c == 0) {
            Fault(CDataXml::status_truncated);
            return at;
        } else if (c == L'[') {
            wchar_t* after = ParseSubset(at + 1, doctype, inSubset);
            wchar_t* end = std::wcschr(after, L'>');
            if (end == nullptr) {
                Fault(CDataXml::status_truncated);
                return EndOf(after);
            }
            subset = true;
            at = end;
            c = *at;
        } else if (c == L'"' || c == L'\'') {
            wchar_t* value = at + 1;
            wchar_t* quote = std::wcschr(value, c);
            if (quote == nullptr) {
                Fault(CDataXml::status_truncated);
                return EndOf(value);
            }
            *quote = 0;
            if (doctype != nullptr)
                AppendAttribute(*doctype)->value = value;
            at = quote + 1;
            c = *at;
        } else if (IsXmlNameChar(c)) {
            wchar_t* word = at;
            at = SkipName(at);
            c = *at;
            *at = 0;
            if (doctype != nullptr) {
                Attribute* attribute = AppendAttribute(*doctype);
                attribute->name = word;
                attribute->value = word;
            }
        } else {
            c = *++at;
        }
    }
    if (doctype != nullptr && subset && !inSubset && Has(CDataXml::parse_stop_after_dtd))
        m_stopped = true;
    return at + 1;
}

wchar_t* CDataXmlParser::ParseSubset(wchar_t* text, Node* doctype, bool inSubset)
{
    // One level only: a DOCTYPE inside the subset keeps its own subset as text.
    if (doctype != nullptr && Has(CDataXml::parse_dtd) && !inSubset)
        return ParseContent(text, *doctype, true);
    // A subset kept as text is written back whole, so every bracket in it counts.
    int openBrackets = 0;
    wchar_t* close = ClosingBracket(text, openBrackets, [](const wchar_t* position) { return *position == 0; });
    if (*close == 0)
        return close;
    *close = 0;
    if (doctype != nullptr)
        doctype->value = Normalised(text, CDataXml::parse_trim_doctype);
    return close + 1;
}

wchar_t* CDataXmlParser::ParseDeclaration(wchar_t* keyword, Node& current)
{
    wchar_t* at = SkipName(keyword);
    const CDataXml::xml_node_type kind = DeclarationKind(keyword, at - keyword);
    wchar_t c = *at;
    Node* declaration = Append(current, kind);
    while (IsBlank(c))
        c = *++at;
    // A parameter entity's name is kept with its "%" directly before it.
    const bool parameter = c == L'%';
    if (parameter) {
        c = *++at;
        while (IsBlank(c))
            c = *++at;
    }
    if (IsXmlNameChar(c)) {
        wchar_t* name = at;
        if (parameter)
            *--name = L'%';
        at = SkipName(at);
        c = *at;
        if (IsBlank(c) || c == L'>' || c == 0) {
            *at = 0;
        } else {
            // No blank before the value: the name moves one place back to make room for its zero.
            std::wmemmove(name - 1, name, at - name);
            --name;
            at[-1] = 0;
        }
        declaration->name = name;
    }
    while (IsBlank(c))
        c = *++at;
    if (c == L'>')
        return at + 1;
    if (c == 0) {
        Fault(CDataXml::status_truncated);
        return at;
    }
    wchar_t* end = DeclarationEnd(at, kind == CDataXml::node_dtd_entity);
    if (*end == 0) {
        Fault(CDataXml::status_truncated);
        return end;
    }
    *end = 0;
    wchar_t* value = Normalised(at, CDataXml::parse_trim_dtd);
    if (*value != 0)
        declaration->value = value;
    return end + 1;
}
