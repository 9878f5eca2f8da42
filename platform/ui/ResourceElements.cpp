#include "platform/ui/ResourceElements.h"

#include "platform/win/NativeText.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <cwctype>

namespace {

class ResourceElementParser {
public:
    explicit ResourceElementParser(std::wstring text)
        : m_text(std::move(text))
    {
    }

    std::optional<ResourceElement> Document()
    {
        SkipMisc();
        auto root = Element();
        if (!root)
            return std::nullopt;
        SkipMisc();
        if (m_at != m_text.size())
            return std::nullopt;
        return root;
    }

private:
    bool StartsWith(std::wstring_view prefix) const { return std::wstring_view(m_text).substr(m_at).starts_with(prefix); }

    void SkipSpace()
    {
        while (m_at < m_text.size() && std::iswspace(m_text[m_at]))
            ++m_at;
    }

    // Past the end marker; false when it never comes.
    bool SkipPast(std::wstring_view end)
    {
        const size_t found = m_text.find(end, m_at);
        if (found == std::wstring::npos)
            return false;
        m_at = found + end.size();
        return true;
    }

    // Space, comments and processing instructions, and the text between elements.
    bool SkipMisc()
    {
        for (;;) {
            while (m_at < m_text.size() && m_text[m_at] != L'<')
                ++m_at;
            if (StartsWith(L"<!--")) {
                if (!SkipPast(L"-->"))
                    return false;
            } else if (StartsWith(L"<?")) {
                if (!SkipPast(L"?>"))
                    return false;
            } else {
                return true;
            }
        }
    }

    std::wstring Name()
    {
        const size_t start = m_at;
        while (m_at < m_text.size()
            && (std::iswalnum(m_text[m_at]) || m_text[m_at] == L'-' || m_text[m_at] == L'_' || m_text[m_at] == L':'))
            ++m_at;
        return m_text.substr(start, m_at - start);
    }

    static std::optional<std::wstring> Decoded(std::wstring_view raw)
    {
        std::wstring out;
        for (size_t at = 0; at < raw.size(); ++at) {
            if (raw[at] != L'&') {
                out += raw[at];
                continue;
            }
            const size_t end = raw.find(L';', at);
            if (end == std::wstring_view::npos)
                return std::nullopt;
            const std::wstring_view entity = raw.substr(at + 1, end - at - 1);
            if (entity == L"amp")
                out += L'&';
            else if (entity == L"lt")
                out += L'<';
            else if (entity == L"gt")
                out += L'>';
            else if (entity == L"quot")
                out += L'"';
            else if (entity == L"apos")
                out += L'\'';
            else if (entity.starts_with(L"#")) {
                const bool hex = entity.size() > 1 && (entity[1] == L'x' || entity[1] == L'X');
                const std::wstring digits(entity.substr(hex ? 2 : 1));
                const bool digitsOnly = std::all_of(digits.begin(), digits.end(),
                    [hex](wchar_t c) { return hex ? std::iswxdigit(c) != 0 : std::iswdigit(c) != 0; });
                if (digits.empty() || digits.size() > 7 || !digitsOnly)
                    return std::nullopt;
                const unsigned long code = std::stoul(digits, nullptr, hex ? 16 : 10);
                if (code == 0 || code > 0x10FFFF)
                    return std::nullopt;
                out += static_cast<wchar_t>(code);
            } else {
                return std::nullopt;
            }
            at = end;
        }
        return out;
    }

    std::optional<ResourceElement> Element()
    {
        if (!StartsWith(L"<"))
            return std::nullopt;
        ++m_at;
        ResourceElement element;
        element.name = Name();
        if (element.name.empty())
            return std::nullopt;
        for (;;) {
            SkipSpace();
            if (StartsWith(L"/>")) {
                m_at += 2;
                return element;
            }
            if (StartsWith(L">")) {
                ++m_at;
                break;
            }
            std::wstring attribute = Name();
            SkipSpace();
            if (attribute.empty() || !StartsWith(L"="))
                return std::nullopt;
            ++m_at;
            SkipSpace();
            if (m_at >= m_text.size() || (m_text[m_at] != L'"' && m_text[m_at] != L'\''))
                return std::nullopt;
            const wchar_t quote = m_text[m_at++];
            const size_t end = m_text.find(quote, m_at);
            if (end == std::wstring::npos)
                return std::nullopt;
            auto value = Decoded(std::wstring_view(m_text).substr(m_at, end - m_at));
            if (!value || element.Attribute(attribute))
                return std::nullopt;
            element.attributes.emplace_back(std::move(attribute), std::move(*value));
            m_at = end + 1;
        }
        for (;;) {
            if (!SkipMisc() || m_at >= m_text.size())
                return std::nullopt;
            if (StartsWith(L"</")) {
                m_at += 2;
                if (Name() != element.name)
                    return std::nullopt;
                SkipSpace();
                if (!StartsWith(L">"))
                    return std::nullopt;
                ++m_at;
                return element;
            }
            auto child = Element();
            if (!child)
                return std::nullopt;
            element.children.push_back(std::move(*child));
        }
    }

    const std::wstring m_text;
    size_t m_at = 0;
};

}  // namespace

const std::wstring* ResourceElement::Attribute(std::wstring_view attribute) const
{
    for (const auto& [name, value] : attributes) {
        if (name == attribute)
            return &value;
    }
    return nullptr;
}

std::optional<int> ResourceElement::IntegerAttribute(std::wstring_view attribute) const
{
    const std::wstring* text = Attribute(attribute);
    const auto value = text ? ParseResourceNumber(*text) : std::nullopt;
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<WORD> ResourceElement::CommandIdAttribute(std::wstring_view attribute) const
{
    const auto value = IntegerAttribute(attribute);
    if (!value || *value < 1 || *value > 0xFFFF)
        return std::nullopt;
    return static_cast<WORD>(*value);
}

std::optional<std::int64_t> ParseResourceNumber(std::wstring_view text)
{
    int base = 10;
    if (text.starts_with(L"0x") || text.starts_with(L"0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    std::string narrow;
    for (const wchar_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        narrow += static_cast<char>(c);
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, base);
    if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size())
        return std::nullopt;
    return value;
}

std::optional<ResourceElement> ReadResourceElements(std::span<const unsigned char> utf8)
{
    std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    return ResourceElementParser(Utf8ToWide(text)).Document();
}

std::optional<ResourceElement> LoadResourceElements(LPCTSTR name, LPCTSTR type)
{
    const std::optional<std::span<const BYTE>> bytes = ResourceBytes(name, type);
    return bytes ? ReadResourceElements(*bytes) : std::nullopt;
}
