#pragma once
// The single-byte Windows code pages that RTF names (\ansicpg, a font's \fcharset): each byte's
// character, and back, from the C library's iconv. Of a code page of several bytes a character,
// only the single bytes are read; the others decode as U+FFFD. The tables are made once per code page for the
// process and never change, so any thread may use them.

#include "platform/win/BaseTypes.h"

#include <array>
#include <optional>

class CodePage {
public:
    // Null for a code page that iconv does not know.
    static const CodePage* Of(UINT number);
    // The code page of a font's character set; none for ANSI_CHARSET, DEFAULT_CHARSET and those
    // without one.
    static std::optional<UINT> OfCharset(BYTE charset);

    UINT Number() const { return m_number; }
    // U+FFFD for a byte that the code page leaves unassigned.
    wchar_t Decode(unsigned char byte) const { return m_characters[byte]; }
    std::optional<unsigned char> Encode(wchar_t character) const;

    explicit CodePage(UINT number, const std::array<wchar_t, 256>& characters)
        : m_number(number), m_characters(characters)
    {
    }

private:
    UINT m_number;
    std::array<wchar_t, 256> m_characters;
};
