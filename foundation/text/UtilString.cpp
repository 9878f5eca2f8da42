#include "foundation/text/UtilString.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace {

int IndexOf(std::size_t found)
{
    return found == std::wstring_view::npos ? -1 : static_cast<int>(found);
}

bool IsDigit(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

CString Lowered(CString text)
{
    text.MakeLower();
    return text;
}

// Replaces in text what is found in searched, a copy of the text with the same positions (lowering
// keeps every character in its place).
int ReplaceFound(CString& text, const CString& searched, const CString& oldText, const CString& newText, bool all)
{
    if (oldText.IsEmpty())
        return 0;
    CString result;
    int count = 0;
    int done = 0;
    for (int found = searched.Find(oldText); found >= 0; found = all ? searched.Find(oldText, done) : -1) {
        result += text.Mid(done, found - done);
        result += newText;
        done = found + oldText.GetLength();
        ++count;
    }
    if (count > 0) {
        result += text.Mid(done);
        text = result;
    }
    return count;
}

struct FieldSpan {
    int start = 0;
    int length = 0;
};

std::optional<FieldSpan> FindField(const CString& text, const CString& separator, int field)
{
    if (field < 0)
        return std::nullopt;
    const auto nextSeparator = [&](int from) { return separator.IsEmpty() ? -1 : text.Find(separator, from); };
    int start = 0;
    for (int i = 0; i < field; ++i) {
        const int found = nextSeparator(start);
        if (found < 0)
            return std::nullopt;
        start = found + separator.GetLength();
    }
    const int end = nextSeparator(start);
    return FieldSpan{start, (end < 0 ? text.GetLength() : end) - start};
}

int LongestDigitRun(std::wstring_view text)
{
    int longest = 0;
    int run = 0;
    for (const wchar_t ch : text) {
        run = IsDigit(ch) ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

wchar_t KeyCharacter(wchar_t ch)
{
    return ch == L'\'' ? L'"' : ch;
}

// The order of two characters of the keys, 0 when they are the same (in either case, unless case counts).
int CompareKeyCharacters(wchar_t ch, wchar_t otherCh, bool caseSensitive)
{
    if (ch == otherCh)
        return 0;
    if (caseSensitive)
        return ch < otherCh ? -1 : 1;
    // Lowered characters compare unsigned, as CompareNoCase compares them.
    ch = CString::LowerOf(ch);
    otherCh = CString::LowerOf(otherCh);
    if (ch == otherCh)
        return 0;
    return static_cast<std::uint32_t>(ch) < static_cast<std::uint32_t>(otherCh) ? -1 : 1;
}

bool IsDigitAt(std::wstring_view text, std::size_t at)
{
    return at < text.size() && IsDigit(text[at]);
}

// A text's natural key, read a character at a time from a place that is not inside a digit run: every
// digit run padded with leading zeros to the width, and apostrophes as double quotes, so that a plain
// comparison gives the natural order. Read rather than made, as sorting compares each text many times.
class NaturalKeyReader {
public:
    NaturalKeyReader(std::wstring_view text, int width, std::size_t at)
        : m_text(text), m_width(width), m_at(at), m_runEnd(at)
    {
    }

    bool AtEnd() const { return m_zeros == 0 && m_at == m_text.size(); }
    wchar_t Next()
    {
        if (m_zeros == 0 && m_at >= m_runEnd && IsDigit(m_text[m_at])) {
            m_runEnd = std::find_if_not(m_text.begin() + m_at, m_text.end(), IsDigit) - m_text.begin();
            m_zeros = m_width - static_cast<int>(m_runEnd - m_at);
        }
        if (m_zeros > 0) {
            --m_zeros;
            return L'0';
        }
        return KeyCharacter(m_text[m_at++]);
    }

private:
    std::wstring_view m_text;
    int m_width;
    std::size_t m_at;
    std::size_t m_runEnd;  // of the digit run being read
    int m_zeros = 0;       // still to come before its digits
};

}  // namespace

CString& StringInsert(CString& text, int index, const CString& insert)
{
    if (insert.IsEmpty())
        return text;
    index = std::max(index, 0);
    if (index < text.GetLength()) {
        text.Insert(index, insert);
    } else {
        text += CString(L' ', index - text.GetLength());
        text += insert;
    }
    return text;
}

CString& StringDelete(CString& text, int index, int count)
{
    index = std::max(index, 0);
    if (index < text.GetLength())
        text.Delete(index, count < 0 ? text.GetLength() - index : count);
    return text;
}

CString& StringReplaceRange(CString& text, int index, int count, const CString& insert)
{
    return StringInsert(StringDelete(text, index, count), index, insert);
}

int StringReplace(CString& text, const CString& oldText, const CString& newText, bool all)
{
    return ReplaceFound(text, text, oldText, newText, all);
}

int StringReplaceNoCase(CString& text, const CString& oldText, const CString& newText, bool all)
{
    return ReplaceFound(text, Lowered(text), Lowered(oldText), newText, all);
}

CString& SetTextField(CString& text, wchar_t separator, int field, const CString& value)
{
    if (field < 0)
        return text;
    const int fields = StringCountChar(text, separator);
    if (field < fields) {
        const FieldSpan span = *FindField(text, CString(separator), field);
        return StringReplaceRange(text, span.start, span.length, value);
    }
    text += CString(separator, field - fields + 1);
    text += value;
    return text;
}

CString& ToSuperscriptDigits(CString& text)
{
    static constexpr std::wstring_view superscripts = L"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    for (int i = 0; i < text.GetLength(); ++i) {
        if (IsDigit(text[i]))
            text.SetAt(i, superscripts[text[i] - L'0']);
    }
    return text;
}

int StringFindChar(const CString& text, wchar_t ch, int start)
{
    return text.Find(ch, start);
}

int StringFind(const CString& text, const CString& part, int start)
{
    return text.Find(part, start);
}

int StringFindNoCase(const CString& text, const CString& part, int start)
{
    return Lowered(text).Find(Lowered(part), start);
}

int StringReverseFind(const CString& text, const CString& part, int start)
{
    if (text.IsEmpty() || part.IsEmpty())
        return -1;
    if (start < 0 || start >= text.GetLength())
        start = text.GetLength() - 1;
    return IndexOf(ViewOf(text).rfind(ViewOf(part), start));
}

bool WildcardMatch(const CString& text, const CString& pattern, int start)
{
    const std::wstring_view rest = ViewOf(text).substr(std::clamp(start, 0, text.GetLength()));
    const std::wstring_view wild = ViewOf(pattern);
    std::size_t t = 0;
    std::size_t p = 0;
    // Where the last star resumes: the pattern after it, and the text one further each time.
    std::optional<std::size_t> starPattern;
    std::size_t starText = 0;
    while (t < rest.size()) {
        if (p < wild.size() && wild[p] == L'*') {
            starPattern = ++p;
            starText = t;
        } else if (p < wild.size() && (wild[p] == L'?' || wild[p] == rest[t])) {
            ++p;
            ++t;
        } else if (starPattern) {
            p = *starPattern;
            t = ++starText;
        } else {
            return false;
        }
    }
    return wild.find_first_not_of(L'*', p) == std::wstring_view::npos;
}

CString GetTextField(const CString& text, wchar_t separator, int field)
{
    return GetTextFieldByText(text, CString(separator), field);
}

CString GetTextFieldByText(const CString& text, const CString& separator, int field)
{
    const auto span = FindField(text, separator, field);
    return span ? text.Mid(span->start, span->length) : CString();
}

int StringCountText(const CString& text, const CString& separator)
{
    if (separator.IsEmpty())
        return 1;
    int fields = 1;
    for (int found = text.Find(separator); found >= 0; found = text.Find(separator, found + separator.GetLength()))
        ++fields;
    return fields;
}

int StringCountChar(const CString& text, wchar_t separator)
{
    return StringCountText(text, CString(separator));
}

int CountDigits(const CString& text)
{
    const std::wstring_view view = ViewOf(text);
    return static_cast<int>(std::count_if(view.begin(), view.end(), IsDigit));
}

CString LowerCaseAfterFirst(const CString& text)
{
    return text.Left(1) + Lowered(text.Mid(1));
}

CString IntToString(int value)
{
    // Written without the formatter, which costs several times the digits themselves.
    char digits[12];
    char* end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    wchar_t wide[12];
    std::copy(std::begin(digits), end, std::begin(wide));
    return CString(wide, static_cast<int>(end - std::begin(digits)));
}

int CompareNatural(const CString& text, const CString& other, bool caseSensitive)
{
    if (text.IsEmpty() != other.IsEmpty())
        return text.IsEmpty() ? 1 : -1;
    const std::wstring_view textView = ViewOf(text);
    // The other's key ends at a null character, as a compared string does.
    const std::wstring_view otherView = ViewOf(other);
    const std::wstring_view otherKey = otherView.substr(0, otherView.find(L'\0'));
    // The keys are compared straight from the texts as long as both read alike: a character against a
    // character, or digit runs of one length, which take the same padding whatever the width.
    std::size_t at = 0;
    std::size_t otherAt = 0;
    while (at < textView.size() && otherAt < otherKey.size()) {
        const bool digit = IsDigit(textView[at]);
        if (digit != IsDigit(otherKey[otherAt]))
            break;
        if (!digit) {
            const int order = CompareKeyCharacters(KeyCharacter(textView[at]), KeyCharacter(otherKey[otherAt]), caseSensitive);
            if (order != 0)
                return order;
            ++at;
            ++otherAt;
            continue;
        }
        // Both runs are walked together; digits have no case.
        std::size_t end = at;
        std::size_t otherEnd = otherAt;
        int order = 0;
        for (; IsDigitAt(textView, end) && IsDigitAt(otherKey, otherEnd); ++end, ++otherEnd) {
            if (order == 0 && textView[end] != otherKey[otherEnd])
                order = textView[end] < otherKey[otherEnd] ? -1 : 1;
        }
        if (IsDigitAt(textView, end) || IsDigitAt(otherKey, otherEnd))
            break;
        if (order != 0)
            return order;
        at = end;
        otherAt = otherEnd;
    }
    const bool ended = at == textView.size();
    const bool otherEnded = otherAt == otherKey.size();
    if (ended || otherEnded)
        return ended == otherEnded ? 0 : ended ? -1 : 1;
    // The width counts every digit run of both texts, the other's beyond its null character too.
    const int width = std::max(LongestDigitRun(textView), LongestDigitRun(otherView));
    NaturalKeyReader key(textView, width, at);
    NaturalKeyReader otherReader(otherKey, width, otherAt);
    while (!key.AtEnd() && !otherReader.AtEnd()) {
        if (const int order = CompareKeyCharacters(key.Next(), otherReader.Next(), caseSensitive))
            return order;
    }
    return key.AtEnd() == otherReader.AtEnd() ? 0 : key.AtEnd() ? -1 : 1;
}

int CompareNaturalCase(const CString& text, const CString& other)
{
    return CompareNatural(text, other, true);
}

int CompareNaturalText(const CString& text, const CString& other)
{
    return CompareNatural(text, other, false);
}
