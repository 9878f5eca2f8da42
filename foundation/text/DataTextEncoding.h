#pragma once
// The byte forms of the program's text: the one place where wide text becomes UTF-8, UTF-16 or the
// ANSI code page, and back. A wchar_t holds one code point, so a character above U+FFFF is one
// character here, four bytes in UTF-8 and a surrogate pair in UTF-16. Bytes that form no character
// read as U+FFFD, and so do characters that no encoding can carry; nothing is dropped.
//
// The ANSI code page is Windows-1252, the Western European code page of the Windows systems whose ANSI
// files the program reads and writes; Linux has no system code page to stand for. Its five unassigned
// bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same numbers, as Windows
// reads them, so that every byte reads back as it was; a character the code page lacks is written "?".

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <string>
#include <string_view>

// The encoding codes of text files. Every code other than the three Unicode forms means ANSI.
enum TextEncoding : int {
    textEncodingAnsi = 0,
    textEncodingUtf16BigEndian = 1,
    textEncodingUtf16LittleEndian = 2,
    textEncodingUtf8 = 3,
    textEncodingDetect = 4,  // readers only: by the byte-order mark or the bytes themselves
};

// EF BB BF, FE FF or FF FE; empty for ANSI.
std::string_view ByteOrderMark(int encoding);

// The halves of a UTF-16 surrogate pair.
constexpr bool IsHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// UTF-8 in its standard form: up to four bytes a character.
std::string EncodeText(const CString& text, int encoding);
void AppendEncodedText(std::wstring_view text, int encoding, std::string& bytes);
CString DecodeText(std::string_view bytes, int encoding);

// Reads characters from bytes that come in pieces. UTF-8 is read in its standard form and in the older
// one that writes a character above U+FFFF as the two three-byte forms of its surrogate pair, so that
// files written either way read alike; UTF-16 pairs become one character.
class TextDecoder {
public:
    explicit TextDecoder(int encoding = textEncodingAnsi)
        : m_encoding(encoding)
    {
    }

    // Appends the characters of the bytes to the text and gives the number of bytes used. A sequence
    // that may go on past the bytes is left for the next piece, unless these are the last bytes.
    std::size_t Decode(std::string_view bytes, bool last, std::wstring& text);
    // The same, the characters written at `out`, which has room for one a byte and one more, and `out`
    // moved past them.
    std::size_t Decode(std::string_view bytes, bool last, wchar_t*& out);

private:
    // Each returns where it stopped and moves `out` past the characters it made.
    const BYTE* DecodeUtf8(const BYTE* in, const BYTE* end, bool last, wchar_t*& out);
    const BYTE* DecodeUtf16(const BYTE* in, const BYTE* end, bool last, wchar_t*& out);
    // A byte's character, a UTF-16 unit or the value of a UTF-8 sequence, which may be half a pair.
    void PutUnit(char32_t unit, wchar_t*& out);

    int m_encoding;
    char32_t m_high = 0;  // a high surrogate that waits for its low half
};
