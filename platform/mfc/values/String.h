#pragma once
// The framework's string: CString holds wide characters (wchar_t is 32-bit here, one code point each),
// CStringA bytes (UTF-8 wherever this layer turns them into or from wide text). Positions and counts are
// 0-based character indexes; ranges given to Mid, Left, Right, Insert and Delete are clipped to the
// string, an index outside it given to GetAt or SetAt raises the framework's invalid-argument exception.
// A null text pointer counts as an empty text.
//
// Case folding (CompareNoCase, MakeUpper, MakeLower) and white space (Trim) of CString follow the
// Unicode tables of the C library's UTF-8 locale, whatever locale the process runs in; CStringA folds
// and trims ASCII only, leaving the bytes of other characters as they are.

#include "platform/mfc/values/StringFormat.h"
#include "platform/win/BaseTypes.h"

#include <compare>
#include <string>
#include <type_traits>

template <class CharT>
class CStringT {
public:
    using XCHAR = CharT;
    using PXSTR = CharT*;
    using PCXSTR = const CharT*;
    using YCHAR = std::conditional_t<std::is_same_v<CharT, wchar_t>, char, wchar_t>;
    using PCYSTR = const YCHAR*;

    CStringT() = default;
    CStringT(PCXSTR text);  // NOLINT(google-explicit-constructor): texts convert as in the framework
    CStringT(PCYSTR text);  // NOLINT(google-explicit-constructor): converted through UTF-8
    CStringT(PCXSTR text, int length);
    explicit CStringT(XCHAR ch, int repeat = 1);

    CStringT& operator=(PCXSTR text);
    CStringT& operator=(PCYSTR text);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }

    // GetAt and operator[] also accept the index of the terminating null.
    XCHAR GetAt(int index) const;
    XCHAR operator[](int index) const { return GetAt(index); }
    void SetAt(int index, XCHAR ch);
    operator PCXSTR() const { return m_text.c_str(); }  // NOLINT(google-explicit-constructor)

    CStringT& operator+=(const CStringT& text);
    CStringT& operator+=(PCXSTR text);
    CStringT& operator+=(XCHAR ch);

    friend CStringT operator+(const CStringT& left, const CStringT& right) { return Joined(left, right); }
    friend CStringT operator+(const CStringT& left, PCXSTR right) { return Joined(left, right); }
    friend CStringT operator+(PCXSTR left, const CStringT& right) { return Joined(left, right); }
    friend CStringT operator+(const CStringT& left, XCHAR right) { return Joined(left, CStringT(right)); }
    friend CStringT operator+(XCHAR left, const CStringT& right) { return Joined(CStringT(left), right); }

    // Ordinal comparisons by code unit; the reversed and derived forms come from the language.
    friend bool operator==(const CStringT& left, const CStringT& right) { return left.m_text == right.m_text; }
    friend bool operator==(const CStringT& left, PCXSTR right) { return left.Compare(right) == 0; }
    friend std::strong_ordering operator<=>(const CStringT& left, const CStringT& right) { return left.Compare(right) <=> 0; }
    friend std::strong_ordering operator<=>(const CStringT& left, PCXSTR right) { return left.Compare(right) <=> 0; }

    // Negative, zero or positive as this string sorts before, with or after the other.
    int Compare(PCXSTR other) const;
    // The same on lower-cased characters, so that "_" sorts before letters.
    int CompareNoCase(PCXSTR other) const;
    // A character lower-cased as CompareNoCase lowers it.
    static CharT LowerOf(CharT ch);

    CStringT Mid(int first) const;
    CStringT Mid(int first, int count) const;
    CStringT Left(int count) const;
    CStringT Right(int count) const;

    // Index of the first occurrence at or after start (a negative start counts as 0), or -1. An empty
    // text is found at the start.
    int Find(XCHAR ch, int start = 0) const;
    int Find(PCXSTR text, int start = 0) const;
    int ReverseFind(XCHAR ch) const;
    int FindOneOf(PCXSTR characters) const;

    // Replace and Remove return how many were replaced or removed; Replace of a text works from left to
    // right on occurrences that do not overlap, and never searches text it has just inserted.
    int Replace(XCHAR oldChar, XCHAR newChar);
    int Replace(PCXSTR oldText, PCXSTR newText);
    int Remove(XCHAR ch);
    // Insert and Delete return the new length.
    int Insert(int index, XCHAR ch);
    int Insert(int index, PCXSTR text);
    int Delete(int index, int count = 1);

    CStringT& Trim();
    CStringT& Trim(XCHAR ch);
    CStringT& Trim(PCXSTR characters);
    CStringT& TrimLeft();
    CStringT& TrimLeft(XCHAR ch);
    CStringT& TrimLeft(PCXSTR characters);
    CStringT& TrimRight();
    CStringT& TrimRight(XCHAR ch);
    CStringT& TrimRight(PCXSTR characters);

    CStringT& MakeUpper();
    CStringT& MakeLower();
    CStringT& MakeReverse();

    // The next token at or after start, skipping leading delimiters; start moves past the delimiter
    // that ends the token, or to -1 (with an empty result) when no token is left.
    CStringT Tokenize(PCXSTR delimiters, int& start) const;

    // The writable characters with room for at least minLength of them and a terminator. Until
    // ReleaseBuffer the length covers the whole buffer; ReleaseBuffer (-1) ends the string at its first
    // null character.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int minLength);
    PXSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // The format texts of StringFormat.h; the arguments may include this string itself.
    template <class... Args>
    void Format(PCXSTR format, const Args&... args)
    {
        m_text = FormatText<CharT>(format, {FormatArg(args)...});
    }

    template <class... Args>
    void AppendFormat(PCXSTR format, const Args&... args)
    {
        m_text += FormatText<CharT>(format, {FormatArg(args)...});
    }

private:
    using Text = std::basic_string<CharT>;

    static CStringT Joined(CStringT left, const CStringT& right)
    {
        left.m_text += right.m_text;
        return left;
    }

    Text m_text;
};

extern template class CStringT<wchar_t>;
extern template class CStringT<char>;

using CString = CStringT<TCHAR>;
using CStringA = CStringT<char>;
