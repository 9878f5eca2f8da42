#pragma once
// The program's functions on texts: editing in place, searching with and without case, fields between
// separators, natural order of names that hold numbers, and wildcard matching. Positions are 0-based
// character indexes, and a character is one code point, also above U+FFFF. An index or start below 0
// counts as 0 (StringReverseFind reads -1 as the end), and a field number below 0 names no field.

#include "platform/mfc/values/String.h"

#include <cstddef>
#include <string_view>

// The characters of a text, valid while the text lives unchanged.
inline std::wstring_view ViewOf(const CString& text)
{
    return {text, static_cast<std::size_t>(text.GetLength())};
}

// Editing: each changes the text and returns it, or the number of replacements.

// An index at or past the end pads the text with blanks up to the index before appending.
CString& StringInsert(CString& text, int index, const CString& insert);
// A negative count, or one past the end, deletes to the end.
CString& StringDelete(CString& text, int index, int count);
CString& StringReplaceRange(CString& text, int index, int count, const CString& insert);
// The first occurrence, or every one; inserted text is never searched again. An empty old text
// replaces nothing.
int StringReplace(CString& text, const CString& oldText, const CString& newText, bool all);
int StringReplaceNoCase(CString& text, const CString& oldText, const CString& newText, bool all);
// Field n becomes the value; missing fields before it are added empty.
CString& SetTextField(CString& text, wchar_t separator, int field, const CString& value);
CString& ToSuperscriptDigits(CString& text);

// Searching: the index of the first character of the occurrence, or -1.

int StringFindChar(const CString& text, wchar_t ch, int start = 0);
int StringFind(const CString& text, const CString& part, int start = 0);
int StringFindNoCase(const CString& text, const CString& part, int start = 0);
// The last occurrence that begins at or before start (-1, or a start at or past the end: the last
// character); -1 when either text is empty.
int StringReverseFind(const CString& text, const CString& part, int start = -1);
// The text from start matches the whole pattern: "*" any run of characters, "?" any one; case matters.
bool WildcardMatch(const CString& text, const CString& pattern, int start = 0);

// Fields and counts. Fields are the texts between separators; a text without one is one field.

// "" past the last field.
CString GetTextField(const CString& text, wchar_t separator, int field);
// An empty separator leaves the whole text as field 0.
CString GetTextFieldByText(const CString& text, const CString& separator, int field);
// The number of fields: occurrences (not overlapping) plus one.
int StringCountText(const CString& text, const CString& separator);
int StringCountChar(const CString& text, wchar_t separator);
int CountDigits(const CString& text);

// Conversions.

CString LowerCaseAfterFirst(const CString& text);
CString IntToString(int value);

// Natural order: -1, 0 or 1 as the text sorts before, with or after the other. Digit runs compare by
// value ("Room 9" before "Room 10"), an apostrophe equals a double quote, and empty texts sort last.
int CompareNatural(const CString& text, const CString& other, bool caseSensitive);
int CompareNaturalCase(const CString& text, const CString& other);
int CompareNaturalText(const CString& text, const CString& other);
