#include "foundation/text/UtilEscape.h"

#include "foundation/text/DataTextEncoding.h"

#include <optional>
#include <string_view>

namespace {

bool IsUnreserved(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-'
        || ch == '.' || ch == '_' || ch == '~';
}

// The code unit of "\uXXXX" at the start of the text.
std::optional<char32_t> UnicodeEscapeAt(std::wstring_view text)
{
    if (text.size() < 6 || text[0] != L'\\' || text[1] != L'u')
        return std::nullopt;
    char32_t code = 0;
    for (const wchar_t ch : text.substr(2, 4)) {
        int digit = 0;
        if (ch >= L'0' && ch <= L'9')
            digit = ch - L'0';
        else if (ch >= L'a' && ch <= L'f')
            digit = ch - L'a' + 10;
        else if (ch >= L'A' && ch <= L'F')
            digit = ch - L'A' + 10;
        else
            return std::nullopt;
        code = code * 16 + static_cast<char32_t>(digit);
    }
    return code;
}

std::optional<wchar_t> SimpleEscape(wchar_t ch)
{
    switch (ch) {
    case L'"':
    case L'\\':
    case L'/':
        return ch;
    case L'b':
        return L'\b';
    case L'f':
        return L'\f';
    case L'n':
        return L'\n';
    case L'r':
        return L'\r';
    case L't':
        return L'\t';
    default:
        return std::nullopt;
    }
}

}  // namespace

CString UrlEscape(const CString& text, bool escapeSlash, bool escapeEquals)
{
    const CStringA utf8(static_cast<LPCWSTR>(text));
    CString escaped;
    for (int i = 0; i < utf8.GetLength(); ++i) {
        const char ch = utf8[i];
        if (IsUnreserved(ch) || (ch == '/' && !escapeSlash) || (ch == '=' && !escapeEquals))
            escaped += static_cast<wchar_t>(ch);
        else
            escaped.AppendFormat(L"%%%.2X", static_cast<unsigned char>(ch));
    }
    return escaped;
}

CString UnescapeJsonText(const CString& text)
{
    const std::wstring_view body(text, static_cast<std::size_t>(text.GetLength()));
    CString plain;
    std::size_t i = 0;
    while (i < body.size()) {
        if (const auto unit = UnicodeEscapeAt(body.substr(i))) {
            i += 6;
            char32_t code = *unit;
            if (IsHighSurrogate(code)) {
                const auto low = UnicodeEscapeAt(body.substr(i));
                if (low && IsLowSurrogate(*low)) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
                    i += 6;
                }
            }
            plain += IsHighSurrogate(code) || IsLowSurrogate(code) ? L'\xFFFD' : static_cast<wchar_t>(code);
        } else if (body[i] == L'\\' && i + 1 < body.size() && SimpleEscape(body[i + 1])) {
            plain += *SimpleEscape(body[i + 1]);
            i += 2;
        } else {
            plain += body[i];
            ++i;
        }
    }
    return plain;
}

CString EscapeHtml(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (const wchar_t ch = text[i]) {
        case L'&': escaped += L"&amp;"; break;
        case L'<': escaped += L"&lt;"; break;
        case L'>': escaped += L"&gt;"; break;
        case L'"': escaped += L"&quot;"; break;
        case L'\'': escaped += L"&#39;"; break;
        default: escaped += ch; break;
        }
    }
    return escaped;
}

CString EscapeJsonText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        switch (ch) {
        case L'"': escaped += L"\\\""; break;
        case L'\\': escaped += L"\\\\"; break;
        case L'\n': escaped += L"\\n"; break;
        case L'\r': escaped += L"\\r"; break;
        case L'\t': escaped += L"\\t"; break;
        default:
            // Line and paragraph separators end a script's string before ES2019.
            if (ch < 0x20 || ch == L'<' || ch == L'>' || ch == L'&' || ch == 0x2028 || ch == 0x2029) {
                CString unit;
                unit.Format(L"\\u%04x", static_cast<unsigned>(ch));
                escaped += unit;
            } else {
                escaped += ch;
            }
        }
    }
    return escaped;
}
