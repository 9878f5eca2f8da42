/*
 * Converts a delimiter between its text, its keyword and its label through one five-row table,
 * each conversion naming the column to search and the column to return.
 */
#include "options/export/ImpDelimiter.h"

#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

using Column = CString CImpDelimiter::*;

CString Lookup(Column from, const CString& text, Column to)
{
    const std::span<const CImpDelimiter> rows = GetImpDelimiters();
    const auto found = std::ranges::find_if(rows, [&](const CImpDelimiter& row) { return row.*from == text; });
    // Text that matches no row falls back to the first one, so the unknown keyword "pipe" converts
    // to a comma.
    return (found != rows.end() ? *found : rows.front()).*to;
}

}  // namespace

std::span<const CImpDelimiter> GetImpDelimiters()
{
    // Built on the first call, so labels keep the phrases looked up then; static storage keeps the
    // returned span valid, and the first row doubles as the fallback.
    static const std::array<CImpDelimiter, 5> kRows = {
        CImpDelimiter(GetPhrase(5925), L"comma", L","),
        CImpDelimiter(GetPhrase(5236), L"tab", L"\t"),
        CImpDelimiter(GetPhrase(5926), L"semicolon", L";"),
        CImpDelimiter(GetPhrase(5237), L"space", L" "),
        CImpDelimiter(GetPhrase(3820), L"fixed", L"fixed"),
    };
    return kRows;
}

CString ImpDelimiterToKey(const CString& delimiter)
{
    return Lookup(&CImpDelimiter::m_delimiter, delimiter, &CImpDelimiter::m_keyword);
}

CString ImpDelimiterFromKey(const CString& keyword)
{
    return Lookup(&CImpDelimiter::m_keyword, keyword, &CImpDelimiter::m_delimiter);
}

CString ImpDelimiterToLabel(const CString& delimiter)
{
    return Lookup(&CImpDelimiter::m_delimiter, delimiter, &CImpDelimiter::m_label);
}

CString ImpDelimiterFromLabel(const CString& label)
{
    return Lookup(&CImpDelimiter::m_label, label, &CImpDelimiter::m_delimiter);
}
