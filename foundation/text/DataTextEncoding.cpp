#include "foundation/text/DataTextEncoding.h"

#include "foundation/text/UtilString.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Each writes the bytes of a character at `out` and returns their end.
char* PutUtf8(char32_t code, char* out)
{
    const auto put = [&out](char32_t byte) { *out++ = static_cast<char>(byte); };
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
    return out;
}

char* PutUtf16Unit(char32_t unit, bool bigEndian, char* out)
{
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    *out++ = bigEndian ? high : low;
    *out++ = bigEndian ? low : high;
    return out;
}

char* PutUtf16(char32_t code, bool bigEndian, char* out)
{
    if (code < 0x10000)
        return PutUtf16Unit(code, bigEndian, out);
    const char32_t offset = code - 0x10000;
    out = PutUtf16Unit(0xD800 + (offset >> 10), bigEndian, out);
    return PutUtf16Unit(0xDC00 + (offset & 0x3FF), bigEndian, out);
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

#if defined(__SSE2__)
// Sixteen bytes at a time while none has its high bit, each widened to a character by two steps of
// interleaving with zeros; where the run of whole sixteens ends.
const BYTE* CopyAsciiSixteens(const BYTE* in, const BYTE* end, wchar_t*& out)
{
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    for (; end - in >= 16; in += 16, out += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        if (_mm_movemask_epi8(bytes) != 0)
            break;
        const __m128i low = _mm_unpacklo_epi8(bytes, zero);
        const __m128i high = _mm_unpackhi_epi8(bytes, zero);
        auto* const units = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(units, _mm_unpacklo_epi16(low, zero));
        _mm_storeu_si128(units + 1, _mm_unpackhi_epi16(low, zero));
        _mm_storeu_si128(units + 2, _mm_unpacklo_epi16(high, zero));
        _mm_storeu_si128(units + 3, _mm_unpackhi_epi16(high, zero));
    }
    return in;
}
#endif

// The run of ASCII at the start of the bytes, most of any text, copied eight bytes at a time as long as
// none of the eight has its high bit (sixteen where the processor widens them together); where the run
// ends.
const BYTE* CopyAscii(const BYTE* in, const BYTE* end, wchar_t*& out)
{
#if defined(__SSE2__)
    in = CopyAsciiSixteens(in, end, out);
#endif
    constexpr std::size_t kWord = sizeof(std::uint64_t);
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (std::uint64_t word = 0; end - in >= static_cast<std::ptrdiff_t>(kWord); in += kWord, out += kWord) {
        std::memcpy(&word, in, kWord);
        if ((word & kHighBits) != 0)
            break;
        std::copy(in, in + kWord, out);
    }
    while (in != end && *in < 0x80)
        *out++ = static_cast<wchar_t>(*in++);
    return in;
}

#if defined(__SSE2__)
// Sixteen characters at a time while none is past ASCII, each narrowed to its byte by two steps of
// packing; where the run of whole sixteens ends.
const wchar_t* NarrowAsciiSixteens(const wchar_t* in, const wchar_t* end, char*& out)
{
    static_assert(sizeof(wchar_t) == 4);
    const __m128i zero = _mm_setzero_si128();
    const __m128i aboveAscii = _mm_set1_epi32(~0x7F);
    for (; end - in >= 16; in += 16, out += 16) {
        const auto* const units = reinterpret_cast<const __m128i*>(in);
        const __m128i first = _mm_loadu_si128(units);
        const __m128i second = _mm_loadu_si128(units + 1);
        const __m128i third = _mm_loadu_si128(units + 2);
        const __m128i fourth = _mm_loadu_si128(units + 3);
        const __m128i all = _mm_or_si128(_mm_or_si128(first, second), _mm_or_si128(third, fourth));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, aboveAscii), zero)) != 0xFFFF)
            break;
        // Values below 0x80 pass both saturating packs unchanged.
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(first, second), _mm_packs_epi32(third, fourth));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    }
    return in;
}
#endif

// The run of ASCII at the start of the characters, most of any text, as its bytes (sixteen at a time
// where the processor narrows them together); where the run ends.
const wchar_t* NarrowAscii(const wchar_t* in, const wchar_t* end, char*& out)
{
#if defined(__SSE2__)
    in = NarrowAsciiSixteens(in, end, out);
#endif
    while (in != end && static_cast<char32_t>(*in) < 0x80)
        *out++ = static_cast<char>(*in++);
    return in;
}

// Writes the bytes of the text at `out` and returns their end.
char* EncodePiece(std::wstring_view text, int encoding, char* out)
{
    switch (encoding) {
    case textEncodingUtf8:
        for (const wchar_t *in = text.data(), *const end = in + text.size(); in != end;) {
            in = NarrowAscii(in, end, out);
            if (in != end)
                out = PutUtf8(Encodable(*in++), out);
        }
        return out;
    case textEncodingUtf16BigEndian:
    case textEncodingUtf16LittleEndian:
        for (const wchar_t ch : text)
            out = PutUtf16(Encodable(ch), encoding == textEncodingUtf16BigEndian, out);
        return out;
    default:
        return std::transform(text.begin(), text.end(), out, AnsiByte);
    }
}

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

void AppendEncodedText(std::wstring_view text, int encoding, std::string& bytes)
{
    // Through a buffer with room for four bytes a character, as many as UTF-8 and UTF-16 take at the most.
    constexpr std::size_t kPiece = 1024;
    std::array<char, 4 * kPiece> encoded;
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        const char* const end = EncodePiece(text.substr(at, kPiece), encoding, encoded.data());
        bytes.append(encoded.data(), static_cast<std::size_t>(end - encoded.data()));
    }
}

std::string EncodeText(const CString& text, int encoding)
{
    std::string bytes;
    AppendEncodedText(ViewOf(text), encoding, bytes);
    return bytes;
}

CString DecodeText(std::string_view bytes, int encoding)
{
    std::wstring text;
    TextDecoder(encoding).Decode(bytes, true, text);
    return CString(text.data(), static_cast<int>(text.size()));
}

std::size_t TextDecoder::Decode(std::string_view bytes, bool last, std::wstring& text)
{
    // A piece makes at most a character a byte, and one more for a high surrogate left from the last.
    const std::size_t start = text.size();
    text.resize(start + bytes.size() + 1);
    wchar_t* out = text.data() + start;
    const std::size_t used = Decode(bytes, last, out);
    text.resize(static_cast<std::size_t>(out - text.data()));
    return used;
}

std::size_t TextDecoder::Decode(std::string_view bytes, bool last, wchar_t*& out)
{
    const auto* const begin = reinterpret_cast<const BYTE*>(bytes.data());
    const BYTE* const end = begin + bytes.size();
    const BYTE* in = begin;
    switch (m_encoding) {
    case textEncodingUtf16BigEndian:
    case textEncodingUtf16LittleEndian:
        in = DecodeUtf16(in, end, last, out);
        break;
    case textEncodingUtf8:
        in = DecodeUtf8(in, end, last, out);
        break;
    default:
        // No byte of the code page reads as half a pair.
        out = std::transform(in, end, out, [](BYTE byte) { return static_cast<wchar_t>(AnsiCharacter(byte)); });
        in = end;
        break;
    }
    if (last && m_high != 0) {
        m_high = 0;
        *out++ = static_cast<wchar_t>(kReplacement);
    }
    return static_cast<std::size_t>(in - begin);
}

const BYTE* TextDecoder::DecodeUtf8(const BYTE* in, const BYTE* end, bool last, wchar_t*& out)
{
    while (in != end) {
        if (m_high == 0) {
            in = CopyAscii(in, end, out);
            if (in == end)
                break;
        }
        const BYTE lead = *in;
        const int length = std::countl_one(lead);
        if (length == 0 || length == 1 || length > 4) {
            PutUnit(length == 0 ? lead : kReplacement, out);
            ++in;
            continue;
        }
        if (!last && end - in < length)
            break;
        char32_t code = lead & (0x7F >> length);
        const BYTE* next = in + 1;
        // A byte that continues nothing is left for the next character: a line end stays a line end.
        for (; next != in + length && next != end && (*next & 0xC0) == 0x80; ++next)
            code = (code << 6) | (*next & 0x3F);
        const bool whole = next == in + length;
        in = next;
        if (!whole || (length == 4 && (code < 0x10000 || code > kLastCodePoint)))
            code = kReplacement;
        PutUnit(code, out);
    }
    return in;
}

const BYTE* TextDecoder::DecodeUtf16(const BYTE* in, const BYTE* end, bool last, wchar_t*& out)
{
    const bool bigEndian = m_encoding == textEncodingUtf16BigEndian;
    for (; end - in >= 2; in += 2)
        PutUnit(bigEndian ? (char32_t{in[0]} << 8) | in[1] : (char32_t{in[1]} << 8) | in[0], out);
    if (last && in != end) {
        PutUnit(kReplacement, out);  // half a unit at the end
        ++in;
    }
    return in;
}

void TextDecoder::PutUnit(char32_t unit, wchar_t*& out)
{
    if (m_high != 0) {
        const char32_t high = std::exchange(m_high, 0);
        if (IsLowSurrogate(unit)) {
            *out++ = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        *out++ = static_cast<wchar_t>(kReplacement);
    }
    if (IsHighSurrogate(unit))
        m_high = unit;
    else
        *out++ = static_cast<wchar_t>(IsLowSurrogate(unit) ? kReplacement : unit);
}
