/*
 * Turns profile sections into XML text and back. Writing walks the nested maps, builds one wide
 * string and converts it to UTF-8 at the end. Reading is a single pass of recursive descent: each
 * reading method starts at the shared position m_at, moves it forward and reports by bool whether
 * it found what it expected. A failure at any depth travels up to Read, which then gives nullopt,
 * so a caller gets a complete profile or none, not the part read before the fault.
 */
#include "platform/profile/ProfileXml.h"

#include "platform/win/NativeText.h"

#include <charconv>
#include <cstdint>

namespace {

// Serves names and text values alike. The result is meant to stand between double quotes, so the
// apostrophe needs no escape. For example, a<b followed by a tab becomes a&lt;b&#9;.
void AppendEscaped(std::wstring& out, std::wstring_view text)
{
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        default:
            // Line ends and tabs as references, or a reader would turn them into blanks. The other control
            // characters have no place in XML 1.0: only this reader takes their references back.
            if (c < L' ')
                out += L"&#" + std::to_wstring(static_cast<int>(c)) + L';';
            else
                out += c;
        }
    }
}

// True only when the whole text is one number that fits the type. from_chars stops at the first
// character it cannot use, so the end is compared too: "12px" stops at the p and fails, as does a
// number out of range. Leading blanks and a plus sign are refused.
template <typename Number>
bool ParseWhole(std::string_view text, Number& number, int base = 10)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Reads exactly the form that FormatProfileXml writes, with the freedom of XML in blanks, quotes, character
// references, a byte-order mark and a declaration; anything else makes the whole text unreadable.
class ProfileReader {
public:
    explicit ProfileReader(std::string_view text) : m_text(text) {}

    std::optional<ProfileSections> Read()
    {
        ProfileSections sections;
        if (m_text.empty())
            return sections;
        SkipProlog();
        Tag root;
        if (!OpenTag(root) || root.name != "profile" || !root.attributes.empty())
            return std::nullopt;
        if (!root.empty) {
            // Ends for a truncated text too: AtCloseTag is then false, and ReadSection fails for
            // want of a "<".
            while (!AtCloseTag()) {
                if (!ReadSection(sections))
                    return std::nullopt;
            }
            if (!CloseTag("profile"))
                return std::nullopt;
        }
        SkipBlanks();
        // Only blanks may follow the root element; a second root or stray text refuses the
        // profile.
        if (m_at != m_text.size())
            return std::nullopt;
        return sections;
    }

private:
    // A start tag as OpenTag leaves it. The callers check the number of attributes as well as
    // their names, so an unknown attribute is refused rather than dropped, which would lose it at
    // the next write.
    struct Tag {
        std::string name;
        std::map<std::string, std::string> attributes;  // values decoded, UTF-8
        bool empty = false;                              // written "<name/>"
    };

    bool ReadSection(ProfileSections& sections)
    {
        Tag tag;
        if (!OpenTag(tag) || tag.name != "section" || tag.attributes.size() != 1 || !tag.attributes.contains("name"))
            return false;
        // The map's own comparison decides what is a duplicate. A second section of the same name
        // fails the reading instead of being merged or replacing the first.
        const auto [section, added] = sections.try_emplace(Utf8ToWide(tag.attributes["name"]));
        if (!added)
            return false;
        if (tag.empty)
            return true;
        while (!AtCloseTag()) {
            if (!ReadEntry(section->second))
                return false;
        }
        return CloseTag("section");
    }

    bool ReadEntry(ProfileSection& section)
    {
        Tag tag;
        if (!OpenTag(tag) || !tag.empty || tag.attributes.size() != 2 || !tag.attributes.contains("name")
            || !tag.attributes.contains("value"))
            return false;
        const std::string& text = tag.attributes["value"];
        ProfileValue value;
        // The tag name chooses the type that the value keeps: "110" in a text tag stays a string,
        // in an int tag it becomes the number 110. An int that does not parse falls through to the
        // refusal.
        if (tag.name == "text") {
            value = Utf8ToWide(text);
        } else if (int number = 0; tag.name == "int" && ParseWhole(text, number)) {
            value = number;
        } else {
            return false;
        }
        // False for an entry name that the section already holds, which makes the profile
        // unreadable.
        return section.try_emplace(Utf8ToWide(tag.attributes["name"]), std::move(value)).second;
    }

    void SkipProlog()
    {
        // The result is ignored because the mark is optional. It has to go first, since SkipBlanks
        // does not take it for a blank.
        Consume("\xEF\xBB\xBF");
        SkipBlanks();
        if (Consume("<?xml")) {
            // The declaration is passed over without looking at its version or encoding; the text
            // is taken as UTF-8 whatever it says. Without a "?>" the position goes to the end,
            // where OpenTag then fails.
            const std::size_t end = m_text.find("?>", m_at);
            m_at = end == std::string_view::npos ? m_text.size() : end + 2;
        }
    }

    // Reads a start tag up to and including its ">" or "/>". XML comments are not accepted: after
    // the "<" of "<!--" ReadName finds no name character and the tag fails.
    bool OpenTag(Tag& tag)
    {
        SkipBlanks();
        if (!Consume("<") || !ReadName(tag.name))
            return false;
        for (;;) {
            // Remembered because an attribute needs a blank before it, while the end of the tag
            // does not: name="a"/> passes, name="a"value="b" fails.
            const bool blank = SkipBlanks();
            if (Consume("/>")) {
                tag.empty = true;
                return true;
            }
            if (Consume(">"))
                return true;
            std::string name;
            std::string value;
            if (!blank || !ReadName(name))
                return false;
            SkipBlanks();
            if (!Consume("="))
                return false;
            SkipBlanks();
            // try_emplace adds nothing for a repeated attribute, which XML forbids, and so fails
            // the tag.
            if (!ReadValue(value) || !tag.attributes.try_emplace(std::move(name), std::move(value)).second)
                return false;
        }
    }

    // Skips the blanks first, so that CloseTag, which skips none before "</", can follow directly.
    bool AtCloseTag()
    {
        SkipBlanks();
        return m_text.substr(m_at).starts_with("</");
    }

    bool CloseTag(std::string_view name)
    {
        std::string found;
        if (!Consume("</") || !ReadName(found) || found != name)
            return false;
        SkipBlanks();
        return Consume(">");
    }

    bool ReadName(std::string& name)
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && IsNameCharacter(m_text[m_at]))
            ++m_at;
        name = m_text.substr(start, m_at - start);
        return !name.empty();
    }

    // The value ends at the same kind of quote that opened it, so the other kind may stand inside.
    // Blanks and line ends are kept as they are.
    bool ReadValue(std::string& value)
    {
        if (m_at == m_text.size() || (m_text[m_at] != '"' && m_text[m_at] != '\''))
            return false;
        const char quote = m_text[m_at++];
        while (m_at < m_text.size()) {
            const char c = m_text[m_at++];
            if (c == quote)
                return true;
            // XML allows no bare "<" in an attribute value; it must come as a reference.
            if (c == '<')
                return false;
            if (c != '&')
                value += c;
            else if (!ReadReference(value))
                return false;
        }
        return false;
    }

    // After "&": a named entity of XML or a character reference.
    bool ReadReference(std::string& value)
    {
        const std::size_t end = m_text.find(';', m_at);
        if (end == std::string_view::npos)
            return false;
        const std::string_view reference = m_text.substr(m_at, end - m_at);
        m_at = end + 1;
        static constexpr std::pair<std::string_view, char> entities[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
        };
        for (const auto& [name, character] : entities) {
            if (reference == name) {
                value += character;
                return true;
            }
        }
        std::uint32_t code = 0;
        // "&#65;" is read from its second character as decimal 65 and "&#x41;" from its third as
        // hexadecimal 41; both give "A". Only a small x marks the hexadecimal form, as in XML.
        const bool number = reference.starts_with("#x") ? ParseWhole(reference.substr(2), code, 16)
                            : reference.starts_with('#') && ParseWhole(reference.substr(1), code);
        // Zero, the surrogates and numbers past the last code point of Unicode name no character
        // that a text could hold.
        if (!number || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        // The code point goes into a single wchar_t, which relies on a wchar_t wide enough for all
        // of Unicode, as on Linux.
        value += WideToUtf8(std::wstring(1, static_cast<wchar_t>(code)));
        return true;
    }

    bool SkipBlanks()
    {
        const std::size_t start = m_at;
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t' || m_text[m_at] == '\n'
                                        || m_text[m_at] == '\r'))
            ++m_at;
        return m_at != start;
    }

    // Moves on only when the text matches, so callers can try one form after another from the same
    // place, as OpenTag does with "/>" and ">".
    bool Consume(std::string_view expected)
    {
        if (!m_text.substr(m_at).starts_with(expected))
            return false;
        m_at += expected.size();
        return true;
    }

    static bool IsNameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
               || c == '.' || c == ':';
    }

    // Not a copy: the text must outlive the reader. ParseProfileXml uses the reader only within
    // its one expression.
    std::string_view m_text;
    std::size_t m_at = 0;
};

}  // namespace

// Sections and entries come out in the order of their maps. A section without entries is still
// written, with an opening and a closing tag, and so survives being read back.
std::string FormatProfileXml(const ProfileSections& sections)
{
    std::wstring out = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<profile>\n";
    for (const auto& [section, entries] : sections) {
        out += L"\t<section name=\"";
        AppendEscaped(out, section);
        out += L"\">\n";
        for (const auto& [entry, value] : entries) {
            // Null means the value holds an int, the only other type of the variant; a further
            // type would need its own tag here and in ReadEntry.
            const auto* text = std::get_if<std::wstring>(&value);
            out += text != nullptr ? L"\t\t<text name=\"" : L"\t\t<int name=\"";
            AppendEscaped(out, entry);
            out += L"\" value=\"";
            if (text != nullptr)
                AppendEscaped(out, *text);
            else
                out += std::to_wstring(std::get<int>(value));
            out += L"\"/>\n";
        }
        out += L"\t</section>\n";
    }
    out += L"</profile>\n";
    return WideToUtf8(out);
}

std::optional<ProfileSections> ParseProfileXml(std::string_view text)
{
    return ProfileReader(text).Read();
}
