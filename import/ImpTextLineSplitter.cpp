#include "import/ImpTextLineSplitter.h"

#include "vocabulary/PhraseLookup.h"

#include <string_view>

namespace {

constexpr UINT kPhraseTab = 5236;
constexpr UINT kPhraseSpace = 5237;
constexpr UINT kPhraseFixedWidth = 3820;

// Where the scan stands towards the field's marks.
enum MarkState { kBeforeField, kInField, kAfterField };

bool TextAt(const CString& line, int position, const CString& text)
{
    return !text.IsEmpty() && position <= line.GetLength() - text.GetLength() &&
           std::wstring_view(static_cast<const wchar_t*>(line), static_cast<size_t>(line.GetLength())).substr(static_cast<size_t>(position)).starts_with(static_cast<const wchar_t*>(text));
}

// The quotes at the end of the text after its first character, which a quoted field opens with.
int ClosingQuotes(const CString& field)
{
    int count = 0;
    while (count < field.GetLength() - 1 && field[field.GetLength() - 1 - count] == L'"')
        ++count;
    return count;
}

// A field that opens with a quote and has not closed it yet: a doubled quote at its end is a quote of
// its text, so only an odd run of quotes closes it.
bool IsOpenQuote(const CString& field)
{
    return !field.IsEmpty() && field[0] == L'"' && ClosingQuotes(field) % 2 == 0;
}

// A quoted field loses the quotes that enclose it, and only those, so that a quote doubled at either
// end of its text stays a quote.
void Clean(CString& field)
{
    if (!field.IsEmpty() && field[0] == L'"') {
        const bool closed = ClosingQuotes(field) % 2 == 1;
        field = field.Mid(1, field.GetLength() - (closed ? 2 : 1));
    } else {
        field.Trim(L'"');
    }
    field.Trim(L'\n');
    field.Replace(L"\"\"", L"\"");
    field.Trim();
}

}  // namespace

CImpTextLineSplitter::CImpTextLineSplitter(const CImpTextSettings& settings)
    : m_delimiter(settings.m_delimiter), m_beginning(settings.m_beginning), m_ending(settings.m_ending)
{
    // Older settings hold the labels of the delimiter choices instead of their characters.
    if (m_delimiter == GetPhrase(kPhraseTab))
        m_delimiter = L"\t";
    else if (m_delimiter == GetPhrase(kPhraseSpace))
        m_delimiter = L" ";
    else if (m_delimiter == GetPhrase(kPhraseFixedWidth) || m_delimiter == L"fixed") {
        m_delimiter.Empty();
        // A field of no characters would never move the scan on.
        m_width = settings.m_fixedWidth > 0 ? settings.m_fixedWidth : 1;
    }
}

bool CImpTextLineSplitter::IsFieldEnd(const CString& line, int position, int state, bool hasEnding,
                                      const CString& field) const
{
    if (position == line.GetLength())
        return true;
    if (IsFixedWidth())
        return field.GetLength() == m_width;
    // Inside marks that have yet to close, a delimiter is text.
    return TextAt(line, position, m_delimiter) && !(state == kInField && hasEnding);
}

void CImpTextLineSplitter::Split(const CString& line, std::vector<CString>& fields) const
{
    fields.clear();
    bool hasBeginning = !m_beginning.IsEmpty();
    bool hasEnding = !m_ending.IsEmpty();
    if (hasBeginning && line.Find(m_beginning) < 0)
        hasBeginning = hasEnding = false;
    const int length = line.GetLength();
    int state = kBeforeField;
    CString field;
    for (int p = 0; p <= length;) {
        if (!hasBeginning && state == kBeforeField)
            state = kInField;
        if (hasBeginning && state == kBeforeField && TextAt(line, p, m_beginning)) {
            state = kInField;
            p += m_beginning.GetLength();
            continue;
        }
        if (hasEnding && state == kInField && TextAt(line, p, m_ending)) {
            state = kAfterField;
            p += m_ending.GetLength();
            continue;
        }
        if (!IsFieldEnd(line, p, state, hasEnding, field)) {
            if (state != kAfterField)
                field += line[p];
            ++p;
            continue;
        }
        field.Trim();
        if (!IsFixedWidth() && !hasBeginning && p < length && IsOpenQuote(field)) {
            field += line[p];
            ++p;
            continue;
        }
        Clean(field);
        fields.push_back(field);
        field.Empty();
        state = kBeforeField;
        p += m_delimiter.GetLength();
        if (p == length)
            break;
    }
}
