#include "platform/mfc/values/String.h"

#include "platform/mfc/values/InvalidArgException.h"
#include "platform/win/NativeText.h"

#include <algorithm>
#include <locale.h>
#include <wctype.h>

namespace {

template <class CharT>
CharT AsciiLower(CharT ch)
{
    return ch >= 'A' && ch <= 'Z' ? static_cast<CharT>(ch - 'A' + 'a') : ch;
}

template <class CharT>
CharT AsciiUpper(CharT ch)
{
    return ch >= 'a' && ch <= 'z' ? static_cast<CharT>(ch - 'a' + 'A') : ch;
}

template <class CharT>
bool IsAsciiSpace(CharT ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

// Case and white space of wide characters from the UTF-8 locale's Unicode tables, independent of the
// process locale; ASCII alone should the locale be missing.
class WideCharTable {
public:
    static const WideCharTable& Get()
    {
        static const WideCharTable table;
        return table;
    }

    WideCharTable(const WideCharTable&) = delete;
    WideCharTable& operator=(const WideCharTable&) = delete;

    wchar_t Lower(wchar_t ch) const
    {
        if (m_locale)
            return static_cast<wchar_t>(towlower_l(static_cast<wint_t>(ch), m_locale));
        return AsciiLower(ch);
    }

    wchar_t Upper(wchar_t ch) const
    {
        if (m_locale)
            return static_cast<wchar_t>(towupper_l(static_cast<wint_t>(ch), m_locale));
        return AsciiUpper(ch);
    }

    bool IsSpace(wchar_t ch) const
    {
        if (m_locale)
            return iswspace_l(static_cast<wint_t>(ch), m_locale) != 0;
        return IsAsciiSpace(ch);
    }

private:
    WideCharTable() : m_locale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})) {}
    ~WideCharTable()
    {
        if (m_locale)
            freelocale(m_locale);
    }

    locale_t m_locale;
};

wchar_t ToLower(wchar_t ch) { return WideCharTable::Get().Lower(ch); }
wchar_t ToUpper(wchar_t ch) { return WideCharTable::Get().Upper(ch); }
bool IsSpace(wchar_t ch) { return WideCharTable::Get().IsSpace(ch); }

char ToLower(char ch) { return AsciiLower(ch); }
char ToUpper(char ch) { return AsciiUpper(ch); }
bool IsSpace(char ch) { return IsAsciiSpace(ch); }

template <class CharT>
std::basic_string_view<CharT> ViewOf(const CharT* text)
{
    return text ? std::basic_string_view<CharT>(text) : std::basic_string_view<CharT>();
}

std::wstring FromOtherWidth(const char* text) { return Utf8ToWide(ViewOf(text)); }
std::string FromOtherWidth(const wchar_t* text) { return WideToUtf8(ViewOf(text)); }

template <class CharT>
int Sign(std::basic_string_view<CharT> left, std::basic_string_view<CharT> right)
{
    const int order = left.compare(right);
    return (order > 0) - (order < 0);
}

// A position found by a search, or -1.
int IndexOf(std::size_t found)
{
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

// How many characters at the front, or at the back, match.
template <class Text, class Matches>
std::size_t FrontRun(const Text& text, Matches matches)
{
    return std::find_if_not(text.begin(), text.end(), matches) - text.begin();
}

template <class Text, class Matches>
std::size_t BackRun(const Text& text, Matches matches)
{
    return std::find_if_not(text.rbegin(), text.rend(), matches) - text.rbegin();
}

// The end of what a trim from the right keeps, from the last character it keeps (npos: none).
std::size_t EndOfKept(std::size_t lastKept)
{
    return lastKept == std::string::npos ? 0 : lastKept + 1;
}

}  // namespace

template <class CharT>
CStringT<CharT>::CStringT(PCXSTR text) : m_text(ViewOf(text))
{
}

template <class CharT>
CStringT<CharT>::CStringT(PCYSTR text) : m_text(FromOtherWidth(text))
{
}

template <class CharT>
CStringT<CharT>::CStringT(PCXSTR text, int length)
    : m_text(text != nullptr && length > 0 ? std::basic_string_view<CharT>(text, static_cast<std::size_t>(length))
                                           : std::basic_string_view<CharT>())
{
}

template <class CharT>
CStringT<CharT>::CStringT(XCHAR ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(repeat, ch);
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::operator=(PCXSTR text)
{
    m_text = ViewOf(text);  // safe when text points into this string
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::operator=(PCYSTR text)
{
    m_text = FromOtherWidth(text);
    return *this;
}

template <class CharT>
CharT CStringT<CharT>::GetAt(int index) const
{
    if (index < 0 || index > GetLength())
        AfxThrowInvalidArgException();
    return m_text.c_str()[index];
}

template <class CharT>
void CStringT<CharT>::SetAt(int index, XCHAR ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException();
    m_text[index] = ch;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::operator+=(const CStringT& text)
{
    m_text += text.m_text;
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::operator+=(PCXSTR text)
{
    m_text += ViewOf(text);
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::operator+=(XCHAR ch)
{
    m_text += ch;
    return *this;
}

template <class CharT>
int CStringT<CharT>::Compare(PCXSTR other) const
{
    return Sign<CharT>(m_text, ViewOf(other));
}

template <class CharT>
int CStringT<CharT>::CompareNoCase(PCXSTR other) const
{
    const auto right = ViewOf(other);
    const std::size_t common = std::min(m_text.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        using Unit = std::make_unsigned_t<CharT>;
        const auto a = static_cast<Unit>(ToLower(m_text[i]));
        const auto b = static_cast<Unit>(ToLower(right[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    return (m_text.size() > right.size()) - (m_text.size() < right.size());
}

template <class CharT>
CharT CStringT<CharT>::LowerOf(CharT ch)
{
    return ToLower(ch);
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Mid(int first) const
{
    return Mid(first, GetLength());
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Mid(int first, int count) const
{
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CStringT(m_text.data() + first, count);
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Left(int count) const
{
    return Mid(0, count);
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return Mid(GetLength() - count, count);
}

template <class CharT>
int CStringT<CharT>::Find(XCHAR ch, int start) const
{
    return IndexOf(m_text.find(ch, std::max(start, 0)));
}

template <class CharT>
int CStringT<CharT>::Find(PCXSTR text, int start) const
{
    return IndexOf(m_text.find(ViewOf(text), std::max(start, 0)));
}

template <class CharT>
int CStringT<CharT>::ReverseFind(XCHAR ch) const
{
    return IndexOf(m_text.rfind(ch));
}

template <class CharT>
int CStringT<CharT>::FindOneOf(PCXSTR characters) const
{
    return IndexOf(m_text.find_first_of(ViewOf(characters)));
}

template <class CharT>
int CStringT<CharT>::Replace(XCHAR oldChar, XCHAR newChar)
{
    int count = 0;
    for (CharT& ch : m_text) {
        if (ch == oldChar) {
            ch = newChar;
            ++count;
        }
    }
    return count;
}

template <class CharT>
int CStringT<CharT>::Replace(PCXSTR oldText, PCXSTR newText)
{
    const auto from = ViewOf(oldText);
    if (from.empty())
        return 0;
    const Text to(ViewOf(newText));  // a copy: newText may point into this string
    const Text source(from);
    Text result;
    int count = 0;
    std::size_t done = 0;
    for (auto found = m_text.find(source); found != Text::npos; found = m_text.find(source, done)) {
        result.append(m_text, done, found - done).append(to);
        done = found + source.size();
        ++count;
    }
    if (count) {
        result.append(m_text, done);
        m_text = std::move(result);
    }
    return count;
}

template <class CharT>
int CStringT<CharT>::Remove(XCHAR ch)
{
    const auto before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

template <class CharT>
int CStringT<CharT>::Insert(int index, XCHAR ch)
{
    return Insert(index, CStringT(ch));
}

template <class CharT>
int CStringT<CharT>::Insert(int index, PCXSTR text)
{
    const Text inserted(ViewOf(text));
    m_text.insert(std::clamp(index, 0, GetLength()), inserted);
    return GetLength();
}

template <class CharT>
int CStringT<CharT>::Delete(int index, int count)
{
    index = std::max(index, 0);
    if (index < GetLength() && count > 0)
        m_text.erase(index, std::min(count, GetLength() - index));
    return GetLength();
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim()
{
    return TrimRight().TrimLeft();
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim(XCHAR ch)
{
    return TrimRight(ch).TrimLeft(ch);
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::Trim(PCXSTR characters)
{
    const Text set(ViewOf(characters));  // a copy: characters may point into this string
    return TrimRight(set.c_str()).TrimLeft(set.c_str());
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft()
{
    m_text.erase(0, FrontRun(m_text, [](CharT ch) { return IsSpace(ch); }));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(XCHAR ch)
{
    m_text.erase(0, m_text.find_first_not_of(ch));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimLeft(PCXSTR characters)
{
    m_text.erase(0, m_text.find_first_not_of(ViewOf(characters)));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight()
{
    m_text.erase(m_text.size() - BackRun(m_text, [](CharT ch) { return IsSpace(ch); }));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(XCHAR ch)
{
    m_text.erase(EndOfKept(m_text.find_last_not_of(ch)));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::TrimRight(PCXSTR characters)
{
    m_text.erase(EndOfKept(m_text.find_last_not_of(ViewOf(characters))));
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeUpper()
{
    for (CharT& ch : m_text)
        ch = ToUpper(ch);
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeLower()
{
    for (CharT& ch : m_text)
        ch = ToLower(ch);
    return *this;
}

template <class CharT>
CStringT<CharT>& CStringT<CharT>::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

template <class CharT>
CStringT<CharT> CStringT<CharT>::Tokenize(PCXSTR delimiters, int& start) const
{
    const auto set = ViewOf(delimiters);
    const auto first = start < 0 ? Text::npos : m_text.find_first_not_of(set, start);
    if (first == Text::npos) {
        start = -1;
        return CStringT();
    }
    const auto end = std::min(m_text.find_first_of(set, first), m_text.size());
    start = static_cast<int>(end) + 1;
    return CStringT(m_text.data() + first, static_cast<int>(end - first));
}

template <class CharT>
CharT* CStringT<CharT>::GetBuffer()
{
    return m_text.data();
}

template <class CharT>
CharT* CStringT<CharT>::GetBuffer(int minLength)
{
    if (minLength > GetLength())
        m_text.resize(minLength);
    return m_text.data();
}

template <class CharT>
CharT* CStringT<CharT>::GetBufferSetLength(int length)
{
    m_text.resize(std::max(length, 0));
    return m_text.data();
}

template <class CharT>
void CStringT<CharT>::ReleaseBuffer(int newLength)
{
    if (newLength < 0 || newLength > GetLength())
        newLength = static_cast<int>(std::char_traits<CharT>::length(m_text.c_str()));
    m_text.resize(newLength);
}

template class CStringT<wchar_t>;
template class CStringT<char>;
