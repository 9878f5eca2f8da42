/*
 * Turns a page's bytes into a list of elements and gives back their text. Load decodes the bytes,
 * lets gumbo parse them and has CHtmlPageLayout fill the list; GetInnerText later walks an
 * element's content without needing the parse tree. Decoding replaces what it cannot read instead
 * of failing, so a damaged page still loads.
 */
#include "platform/html/HtmlPage.h"

#include "platform/html/HtmlPageLayout.h"

#include <gumbo.h>
#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <cwctype>
#include <string_view>

namespace {

// How far into the page a charset is looked for, as browsers pre-scan.
constexpr size_t kCharsetScan = 1024;

// Takes the first "charset=" only, in lower case. From charset="UTF-8" the opening quote is
// skipped because the name is still empty, and the closing quote ends it, which leaves utf-8.
std::string CharsetOf(const BYTE* bytes, size_t size)
{
    std::string start(reinterpret_cast<const char*>(bytes), std::min(size, kCharsetScan));
    std::ranges::transform(start, start.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto at = start.find("charset=");
    if (at == std::string::npos)
        return {};
    std::string name;
    for (auto i = at + 8; i < start.size(); ++i) {
        const char c = start[i];
        if (name.empty() && (c == '"' || c == '\'' || c == ' '))
            continue;
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '-' && c != '_' && c != ':' && c != '.')
            break;
        name += c;
    }
    return name;
}

// The bytes from the charset to UTF-8; nothing when iconv knows no such charset.
std::optional<std::string> Convert(const char* charset, const BYTE* bytes, size_t size)
{
    const iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string out;
    char buffer[4096];
    auto* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    size_t left = size;
    while (left > 0) {
        char* to = buffer;
        size_t room = sizeof buffer;
        // E2BIG only means that the buffer is full: what it holds is kept and the loop goes on
        // from where iconv stopped. After another error the input stands at the bad byte, which is
        // stepped over so that the loop ends.
        if (iconv(converter, &in, &left, &to, &room) == static_cast<size_t>(-1) && errno != E2BIG) {
            // A byte the charset does not have stands as the replacement character.
            out.append(buffer, static_cast<size_t>(to - buffer));
            out += "\xEF\xBF\xBD";
            ++in;
            --left;
            continue;
        }
        out.append(buffer, static_cast<size_t>(to - buffer));
    }
    iconv_close(converter);
    return out;
}

void TrimLines(std::wstring& text)
{
    const auto first = text.find_first_not_of(L" \r\n");
    if (first == std::wstring::npos) {
        text.clear();
        return;
    }
    text = text.substr(first, text.find_last_not_of(L" \r\n") - first + 1);
}

}  // namespace

CString CHtmlElement::GetInnerText() const
{
    std::wstring text;
    AppendText(text);
    TrimLines(text);
    return text.c_str();
}

// An empty entry stands for the next child, so the child index moves only there. A block gets a
// line break on both sides, but newLine adds none at the start or after another break, so nested
// blocks do not pile up empty lines.
void CHtmlElement::AppendText(std::wstring& out) const
{
    const auto newLine = [&out] {
        if (!out.empty() && !out.ends_with(L"\r\n"))
            out += L"\r\n";
    };
    std::size_t child = 0;
    for (const std::wstring& entry : m_content) {
        if (entry.empty()) {
            const CHtmlElement& inner = *m_children[child++];
            if (inner.m_tag == L"br") {
                out += L"\r\n";
                continue;
            }
            if (inner.m_block)
                newLine();
            inner.AppendText(out);
            if (inner.m_block)
                newLine();
            continue;
        }
        if (m_preformatted) {
            for (wchar_t c : entry)
                out += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
            continue;
        }
        for (wchar_t c : entry) {
            const bool space = std::iswspace(static_cast<wint_t>(c)) != 0;
            // A space is dropped at the start, after a space and after a line break, also when
            // that came from another element: "a " followed by " b" gives "a b".
            if (space && (out.empty() || out.back() == L' ' || out.back() == L'\n'))
                continue;
            out += space ? L' ' : c;
        }
    }
}

CHtmlPage::CHtmlPage() = default;
CHtmlPage::~CHtmlPage() = default;

std::string CHtmlPage::DecodeToUtf8(const BYTE* bytes, size_t size)
{
    const std::string_view view(reinterpret_cast<const char*>(bytes), size);
    if (view.starts_with("\xEF\xBB\xBF"))
        return std::string(view.substr(3));
    if (view.starts_with("\xFF\xFE"))
        return Convert("UTF-16LE", bytes + 2, size - 2).value_or(std::string());
    if (view.starts_with("\xFE\xFF"))
        return Convert("UTF-16BE", bytes + 2, size - 2).value_or(std::string());
    const std::string charset = CharsetOf(bytes, size);
    if (!charset.empty()) {
        // Converting UTF-8 to itself weeds out malformed bytes. A charset that iconv does not know
        // falls through to windows-1252 below.
        if (charset == "utf-8" || charset == "utf8")
            return Convert("UTF-8", bytes, size).value_or(std::string());
        if (std::optional<std::string> converted = Convert(charset.c_str(), bytes, size))
            return *converted;
    }
    return Convert("WINDOWS-1252", bytes, size).value_or(std::string());
}

void CHtmlPage::Load(const BYTE* bytes, size_t size)
{
    // Frees the former elements, so pointers taken from GetAll end here. If the parse gives
    // nothing, the page stays empty.
    m_elements.clear();
    const std::string text = DecodeToUtf8(bytes, size);
    GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
    if (output == nullptr)
        return;
    // The parse tree refers to the text's buffer, so both must last until the layout has copied
    // what it needs.
    CHtmlPageLayout(m_elements).Run(*output->root);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
}
