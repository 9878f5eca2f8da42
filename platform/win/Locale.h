#pragma once
// Languages and their names. A language identifier holds the primary language in its low ten bits
// and the sublanguage (the country or script) above them; a locale identifier holds a language
// identifier in its low word. The layer knows the languages of the program's vocabularies.

#include "platform/win/BaseTypes.h"

using LANGID = WORD;
using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LANGID MAKELANGID(WORD primary, WORD sublanguage)
{
    return static_cast<LANGID>((sublanguage << 10) | primary);
}

constexpr WORD PRIMARYLANGID(LANGID language)
{
    return language & 0x3FF;
}

constexpr WORD SUBLANGID(LANGID language)
{
    return language >> 10;
}

constexpr LCID MAKELCID(LANGID language, WORD sort)
{
    return (static_cast<LCID>(sort) << 16) | language;
}

constexpr LANGID LANGIDFROMLCID(LCID locale)
{
    return static_cast<LANGID>(locale);
}

inline constexpr WORD LANG_GERMAN = 0x07;
inline constexpr WORD LANG_ENGLISH = 0x09;
inline constexpr WORD SUBLANG_DEFAULT = 0x01;
inline constexpr WORD SORT_DEFAULT = 0x0;

// The language's name in the language itself ("Deutsch"), in English ("German"), and its two-letter
// ISO 639 code ("de").
inline constexpr LCTYPE LOCALE_SNATIVELANGNAME = 0x00000004;
inline constexpr LCTYPE LOCALE_SENGLANGUAGE = 0x00001001;
inline constexpr LCTYPE LOCALE_SISO639LANGNAME = 0x00000059;

// By the primary language of the locale. Copies the text and its terminator when they fit into the
// buffer's size in characters and returns their count; a size of 0 asks for the count alone. 0 with
// ERROR_INSUFFICIENT_BUFFER when the text does not fit, ERROR_INVALID_PARAMETER for a language that
// the layer does not know or a missing buffer, ERROR_INVALID_FLAGS for another kind of text.
int GetLocaleInfoW(LCID locale, LCTYPE type, LPWSTR buffer, int size);
inline int GetLocaleInfo(LCID locale, LCTYPE type, LPWSTR buffer, int size)
{
    return GetLocaleInfoW(locale, type, buffer, size);
}
