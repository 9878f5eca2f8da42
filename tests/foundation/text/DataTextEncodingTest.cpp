/*
 * Checks the conversion of a CString to the bytes of each text encoding and back, using tables of
 * cases whose descriptions are printed on failure. EncodeText and DecodeText handle a whole text
 * at once, and their results then serve as the reference for TextDecoder, which receives the same
 * bytes in two pieces. The expected values rely on wchar_t holding a whole code point, so a
 * character above U+FFFF is one element of a CString and becomes two units only in UTF-16.
 */
#include "foundation/text/DataTextEncoding.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

// A Latin letter, a letter of two bytes in UTF-8, one of three and one above U+FFFF.
const CString kMixed = L"A\u00E9\u20AC\U0001F600";

struct Encoded {
    const char* what;
    int encoding;
    std::string bytes;
};

TEST(DataTextEncodingTest, EncodesEachFormAndReadsItBack)
{
    // The s suffix keeps the zero bytes of the UTF-16 forms; a plain literal would end at the
    // first one. U+1F600 less 0x10000 is 0xF600, whose upper ten bits 0x3D and lower ten bits
    // 0x200 give the pair D83D DE00.
    const std::vector<Encoded> cases = {
        {"UTF-8", textEncodingUtf8, "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"s},
        {"UTF-16 big-endian", textEncodingUtf16BigEndian, "\0A\0\xE9\x20\xAC\xD8\x3D\xDE\x00"s},
        {"UTF-16 little-endian", textEncodingUtf16LittleEndian, "A\0\xE9\0\xAC\x20\x3D\xD8\x00\xDE"s},
    };
    for (const Encoded& c : cases) {
        EXPECT_EQ(EncodeText(kMixed, c.encoding), c.bytes) << c.what;
        EXPECT_EQ(DecodeText(c.bytes, c.encoding), kMixed) << c.what;
    }
}

TEST(DataTextEncodingTest, AnOtherCharacterAtAnyPlaceInARunOfAsciiKeepsItsPlace)
{
    // ASCII is read and written in groups of eight or sixteen: the other character falls at every place
    // of a group, and before, inside and after the groups of the run.
    struct Other {
        CString character;
        std::string bytes;
        // False for values that are no code points: their bytes are those of U+FFFD, so decoding
        // cannot bring the first value back.
        bool readsBack;
    };
    // U+0080 is the first character past ASCII. U+0100 has a low byte of zero, so a check that
    // looked at low bytes alone would take it for ASCII.
    const std::vector<Other> others = {
        {L"\u0080", "\xC2\x80", true},
        {L"\u00E9", "\xC3\xA9", true},
        {L"\u0100", "\xC4\x80", true},
        {L"\U0001F600", "\xF0\x9F\x98\x80", true},
        {CString(static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD", false},
        {CString(static_cast<wchar_t>(-1)), "\xEF\xBF\xBD", false},
    };
    for (const Other& other : others) {
        // The ASCII around the character adds up to 40, which is two groups of sixteen and a rest
        // of eight. At 0 the whole run follows the character, at 40 it precedes it.
        for (int before = 0; before <= 40; ++before) {
            const CString text = CString(L'a', before) + other.character + CString(L'b', 40 - before);
            const std::string bytes = std::string(before, 'a') + other.bytes + std::string(40 - before, 'b');
            EXPECT_EQ(EncodeText(text, textEncodingUtf8), bytes) << before;
            if (other.readsBack) {
                EXPECT_EQ(DecodeText(bytes, textEncodingUtf8), text) << before;
            }
        }
    }
}

TEST(DataTextEncodingTest, AnsiIsWindows1252)
{
    // The last character has no byte in Windows-1252 and is one wchar_t here, so it gives a single
    // question mark.
    EXPECT_EQ(EncodeText(kMixed, textEncodingAnsi), "A\xE9\x80?");
    // U+0080 is not the euro sign: byte 80 belongs to U+20AC, so the control character has no byte
    // and is replaced.
    EXPECT_EQ(EncodeText(L"\u0080\u0152\u2122\u00FF", textEncodingAnsi), "?\x8C\x99\xFF");
    EXPECT_EQ(DecodeText("\x80\x9F\xA0", textEncodingAnsi), CString(L"\u20AC\u0178\u00A0"));

    // Every byte, the unassigned ones included, reads back as it was written.
    std::string everyByte;
    // Counting from zero puts a NUL first, so both directions must go by the length and not stop
    // at a terminator.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    EXPECT_EQ(EncodeText(DecodeText(everyByte, textEncodingAnsi), textEncodingAnsi), everyByte);
}

TEST(DataTextEncodingTest, CharactersNoFormCarriesBecomeReplacements)
{
    CString outside;
    outside += static_cast<wchar_t>(0xD800);    // half a surrogate pair
    outside += static_cast<wchar_t>(0x110000);  // past the last code point
    // Each bad value gets its own replacement. EF BF BD is U+FFFD in UTF-8 and FF FD is the same
    // character in UTF-16; Windows-1252 lacks it and falls back to a question mark.
    EXPECT_EQ(EncodeText(outside, textEncodingUtf8), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(EncodeText(outside, textEncodingUtf16BigEndian), "\xFF\xFD\xFF\xFD");
    EXPECT_EQ(EncodeText(outside, textEncodingAnsi), "??");
}

// Holds the text apart from the bytes because these bytes do not come back from encoding that
// text.
struct Decoded {
    const char* what;
    int encoding;
    std::string bytes;
    CString text;
};

TEST(DataTextEncodingTest, DecodesOldFormsAndDamageWithoutLosingTheRest)
{
    // Literals are split before a letter such as a, which would otherwise be read as one more
    // digit of the hex escape. One damaged sequence gives one U+FFFD, and the byte that breaks it
    // is decoded afresh: in E9 0A the line feed survives.
    const std::vector<Decoded> cases = {
        {"a surrogate pair in two three-byte forms", textEncodingUtf8, "\xED\xA0\xBD\xED\xB8\x80", L"\U0001F600"},
        {"a high surrogate without its pair", textEncodingUtf8, "\xED\xA0\xBD" "a", L"\uFFFDa"},
        {"a low surrogate alone", textEncodingUtf8, "\xED\xB8\x80" "a", L"\uFFFDa"},
        {"a four-byte lead without continuation", textEncodingUtf8, "\xF0" "a", L"\uFFFDa"},
        {"a sequence cut by a line end", textEncodingUtf8, "\xE9\n", L"\uFFFD\n"},
        {"a stray continuation byte", textEncodingUtf8, "\x80" "a", L"\uFFFDa"},
        {"a lead of five bytes", textEncodingUtf8, "\xF8" "a", L"\uFFFDa"},
        {"a four-byte form past U+10FFFF", textEncodingUtf8, "\xF4\x90\x80\x80", L"\uFFFD"},
        {"a sequence cut by the end", textEncodingUtf8, "a\xE2\x82", L"a\uFFFD"},
        {"half a UTF-16 unit at the end", textEncodingUtf16BigEndian, "\0A\0"s, L"A\uFFFD"},
        {"a UTF-16 high surrogate without its pair", textEncodingUtf16BigEndian, "\xD8\x3D\0A"s, L"\uFFFDA"},
        {"a UTF-16 high surrogate at the end", textEncodingUtf16LittleEndian, "A\0\x3D\xD8"s, L"A\uFFFD"},
    };
    for (const Decoded& c : cases)
        EXPECT_EQ(DecodeText(c.bytes, c.encoding), c.text) << c.what;
}

TEST(DataTextEncodingTest, BytesCutAnywhereDecodeAsTheWhole)
{
    // Sequences of every length, old pairs, damage and lone halves, cut at every byte.
    const std::vector<Encoded> cases = {
        {"UTF-8", textEncodingUtf8,
         "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\xBD\xED\xB8\x80\xED\xA0\xBD" "a\xE9\n\x80\xF8\xF4\x90\x80\x80\xE2\x82"s},
        {"UTF-8 with runs of ASCII longer than eight bytes", textEncodingUtf8,
         "abcdefghij\xC3\xA9klmnopqrstuvwxyz01\xE2\x82\xAC" "ABCDEFGH\xF0\x9F\x98\x80" "0123456789abcdef"s},
        {"UTF-16 big-endian", textEncodingUtf16BigEndian, "\0A\xD8\x3D\xDE\x00\xD8\x3D\0A\xDC\x00\xD8\x3D\0"s},
        {"UTF-16 little-endian", textEncodingUtf16LittleEndian, "A\0\x3D\xD8\x00\xDE\x3D\xD8"s},
        {"ANSI", textEncodingAnsi, "a\x80\x9F\xFF"s},
    };
    for (const Encoded& c : cases) {
        const CString whole = DecodeText(c.bytes, c.encoding);
        for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            // Each cut needs a new decoder, since state left from the previous cut would distort
            // the result.
            TextDecoder decoder(c.encoding);
            std::wstring text;
            const std::string_view bytes = c.bytes;
            // With false more bytes are to follow, so the decoder may stop before a sequence it
            // cannot finish yet. The count it returns is where the next call has to resume.
            const std::size_t used = decoder.Decode(bytes.substr(0, cut), false, text);
            EXPECT_LE(used, cut) << c.what << ", cut at " << cut;
            // With true nothing follows, so every remaining byte must be used, an incomplete
            // sequence included. The output is appended to the text of the first call.
            EXPECT_EQ(decoder.Decode(bytes.substr(used), true, text), bytes.size() - used) << c.what;
            EXPECT_EQ(CString(text.data(), static_cast<int>(text.size())), whole) << c.what << ", cut at " << cut;
        }
    }
}

TEST(DataTextEncodingTest, ByteOrderMarks)
{
    // Each mark is U+FEFF written in its own encoding, which is why the two UTF-16 marks are each
    // other's reverse. ANSI has none.
    EXPECT_EQ(ByteOrderMark(textEncodingUtf8), "\xEF\xBB\xBF");
    EXPECT_EQ(ByteOrderMark(textEncodingUtf16BigEndian), "\xFE\xFF");
    EXPECT_EQ(ByteOrderMark(textEncodingUtf16LittleEndian), "\xFF\xFE");
    EXPECT_EQ(ByteOrderMark(textEncodingAnsi), "");
}

}  // namespace
