/*
 * Swaps the characters that XML gives a meaning or normalises for references, and swaps them back.
 * Both directions read one table: writing uses its first kEscaped entries, reading uses all of
 * them, so escaped text comes back unchanged.
 */
#include "reports/RepXmlText.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <utility>

namespace {

// The order counts: an entry to be written must stand before the quotes and be counted in
// kEscaped, while one further down is just read back.
constexpr std::array<std::pair<wchar_t, const wchar_t*>, 8> kReferences = {{
    {L'&', L"&amp;"},
    {L'<', L"&lt;"},
    {L'>', L"&gt;"},
    {L'\t', L"&#9;"},
    {L'\n', L"&#10;"},
    {L'\r', L"&#13;"},
    {L'"', L"&quot;"},
    {L'\'', L"&apos;"},
}};
// The quotes are left to the XML writer.
constexpr std::size_t kEscaped = 6;

}  // namespace

CString EscapeReportXmlText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t ch = text[i];
        const auto* found = std::find_if(kReferences.begin(), kReferences.begin() + kEscaped,
                                         [ch](const auto& reference) { return reference.first == ch; });
        if (found != kReferences.begin() + kEscaped)
            escaped += found->second;
        else
            escaped += ch;
    }
    return escaped;
}

CString UnescapeReportXmlText(const CString& text)
{
    if (text.Find(L'&') < 0)
        return text;
    CString plain;
    // Goes once over the source and never over its own output, so "&amp;lt;" gives "&lt;" and not
    // "<".
    for (int i = 0; i < text.GetLength();) {
        const auto* found = text[i] != L'&' ? kReferences.end()
            : std::find_if(kReferences.begin(), kReferences.end(), [&text, i](const auto& reference) {
                  return text.Mid(i, static_cast<int>(std::wcslen(reference.second))) == reference.second;
              });
        if (found == kReferences.end()) {
            plain += text[i++];
        } else {
            plain += found->first;
            i += static_cast<int>(std::wcslen(found->second));
        }
    }
    return plain;
}
