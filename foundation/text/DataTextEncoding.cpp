#include "foundation/text/DataTextEncoding.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char kAnsiMissing = '?';

// The characters of the bytes 0x80 to 0x9F in Windows-1252; the rest of the bytes are their own code points.
constexpr std::array<char32_t, 32> kAnsiHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// A code point that the Unicode forms can carry; the rest become U+FFFD.
char32_t Encodable(wchar_t ch)
{
    const auto code = static_cast<char32_t>(ch);
    return code > kLastCodePoint || IsHighSurrogate(code) || IsLowSurrogate(code) ? kReplacement : code;
}

void AppendUtf8(std::string& bytes, char32_t code)
{
    const auto put = [&bytes](char32_t byte) { bytes += static_cast<char>(byte); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | (code >> 6));
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | (code >> 12));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | (code >> 18));
        put(0x80 | ((code >> 12) & 0x3F));
        put(0x80 | ((code >> 6) & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

void AppendUtf16Unit(std::string& bytes, char32_t unit, bool bigEndian)
{
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    bytes += bigEndian ? high : low;
    bytes += bigEndian ? low : high;
}

void AppendUtf16(std::string& bytes, char32_t code, bool bigEndian)
{
    if (code < 0x10000) {
        AppendUtf16Unit(bytes, code, bigEndian);
        return;
    }
    const char32_t offset = code - 0x10000;
    AppendUtf16Unit(bytes, 0xD800 + (offset >> 10), bigEndian);
    AppendUtf16Unit(bytes, 0xDC00 + (offset & 0x3FF), bigEndian);
}

char AnsiByte(wchar_t ch)
{
    const auto code = static_cast<char32_t>(ch);
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    const auto found = std::find(kAnsiHigh.begin(), kAnsiHigh.end(), code);
    if (found == kAnsiHigh.end())
        return kAnsiMissing;
    return static_cast<char>(0x80 + std::distance(kAnsiHigh.begin(), found));
}

char32_t AnsiCharacter(BYTE byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kAnsiHigh[byte - 0x80] : byte;
}

// The leading one bits of a UTF-8 lead byte: 0 for ASCII, 1 for a continuation byte.
int LeadingOnes(BYTE byte)
{
    int count = 0;
    while (count < 8 && (byte & (0x80 >> count)) != 0)
        ++count;
    return count;
}

class ViewSource final : public TextByteSource {
public:
    explicit ViewSource(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::optional<BYTE> PeekByte() override
    {
        if (m_next == m_bytes.size())
            return std::nullopt;
        return static_cast<BYTE>(m_bytes[m_next]);
    }
    void SkipByte() override { ++m_next; }

private:
    std::string_view m_bytes;
    std::size_t m_next = 0;
};

}  // namespace

std::string_view ByteOrderMark(int encoding)
{
    switch (encoding) {
    case textEncodingUtf16BigEndian:
        return "\xFE\xFF";
    case textEncodingUtf16LittleEndian:
        return "\xFF\xFE";
    case textEncodingUtf8:
        return "\xEF\xBB\xBF";
    default:
        return {};
    }
}

std::string EncodeText(const CString& text, int encoding)
{
    const LPCTSTR characters = text;
    std::string bytes;
    bytes.reserve(text.GetLength());
    for (int i = 0; i < text.GetLength(); ++i) {
        switch (encoding) {
        case textEncodingUtf16BigEndian:
        case textEncodingUtf16LittleEndian:
            AppendUtf16(bytes, Encodable(characters[i]), encoding == textEncodingUtf16BigEndian);
            break;
        case textEncodingUtf8:
            AppendUtf8(bytes, Encodable(characters[i]));
            break;
        default:
            bytes += AnsiByte(characters[i]);
            break;
        }
    }
    return bytes;
}

CString DecodeText(std::string_view bytes, int encoding)
{
    ViewSource source(bytes);
    TextDecoder decoder(encoding);
    CString text;
    while (const auto ch = decoder.Next(source))
        text += *ch;
    return text;
}

std::optional<wchar_t> TextDecoder::Next(TextByteSource& source)
{
    const auto unit = m_pending ? std::exchange(m_pending, std::nullopt) : NextUnit(source);
    if (!unit)
        return std::nullopt;
    if (IsLowSurrogate(*unit))
        return static_cast<wchar_t>(kReplacement);
    if (!IsHighSurrogate(*unit))
        return static_cast<wchar_t>(*unit);
    const auto low = NextUnit(source);
    if (!low || !IsLowSurrogate(*low)) {
        m_pending = low;
        return static_cast<wchar_t>(kReplacement);
    }
    return static_cast<wchar_t>(0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
}

std::optional<char32_t> TextDecoder::NextUnit(TextByteSource& source)
{
    const auto first = source.PeekByte();
    if (!first)
        return std::nullopt;
    source.SkipByte();
    switch (m_encoding) {
    case textEncodingUtf16BigEndian:
    case textEncodingUtf16LittleEndian: {
        const auto second = source.PeekByte();
        if (!second)
            return kReplacement;  // half a unit at the end
        source.SkipByte();
        return m_encoding == textEncodingUtf16BigEndian ? (char32_t{*first} << 8) | *second : (char32_t{*second} << 8) | *first;
    }
    case textEncodingUtf8:
        return NextUtf8Unit(*first, source);
    default:
        return AnsiCharacter(*first);
    }
}

char32_t TextDecoder::NextUtf8Unit(BYTE lead, TextByteSource& source)
{
    const int length = LeadingOnes(lead);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4)
        return kReplacement;
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // A byte that continues nothing is left for the next character: a line end stays a line end.
        const auto next = source.PeekByte();
        if (!next || LeadingOnes(*next) != 1)
            return kReplacement;
        source.SkipByte();
        code = (code << 6) | (*next & 0x3F);
    }
    if (length == 4 && (code < 0x10000 || code > kLastCodePoint))
        return kReplacement;
    return code;
}
