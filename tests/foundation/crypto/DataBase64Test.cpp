/*
 * Checks the two Base64 coders against known texts, round trips, irregular input and the length
 * formulas. The helpers turn the coders' arrays into vectors, so that whole results compare in one
 * expectation. Decoding compares the returned count with the array's size on the way, so a
 * mismatch fails whichever test made the call.
 */
#include "foundation/crypto/DataBase64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<BYTE> Decoded(const CDataBase64& coder, LPCTSTR text)
{
    CArray<BYTE, BYTE> out;
    const int count = coder.Decode(text, out);
    EXPECT_EQ(count, out.GetSize());
    // An empty array may have a null data pointer; null plus 0 is still a valid empty range.
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize());
}

std::vector<BYTE> ByteVector(const std::string& text)
{
    return std::vector<BYTE>(text.begin(), text.end());
}

CString Encoded(const CDataBase64& coder, const std::vector<BYTE>& bytes)
{
    return coder.Encode(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

TEST(DataBase64, StandardCoderGivesTheRfc4648Vectors)
{
    // The lengths cover each remainder of three: one byte left over ends in two pads, two end in
    // one pad, none ends without.
    const struct {
        const char* bytes;
        LPCTSTR text;
    } cases[] = {
        {"", L""},
        {"f", L"Zg=="},
        {"fo", L"Zm8="},
        {"foo", L"Zm9v"},
        {"foob", L"Zm9vYg=="},
        {"fooba", L"Zm9vYmE="},
        {"foobar", L"Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_STREQ(Encoded(g_base64Standard, ByteVector(c.bytes)), c.text);
        EXPECT_EQ(Decoded(g_base64Standard, c.text), ByteVector(c.bytes));
    }
}

TEST(DataBase64, EachCoderWritesAndReadsItsOwnCharactersFor62And63)
{
    const std::vector<BYTE> bytes = {0xFB, 0xFF};  // the 6-bit groups 62, 63 and 60
    EXPECT_STREQ(Encoded(g_base64Standard, bytes), L"+/8=");
    // This coder writes '_' for 62 and '~' for 63, unlike the URL-safe alphabet of RFC 4648, which
    // has '-' and '_'.
    EXPECT_STREQ(Encoded(g_base64UrlSafe, bytes), L"_~8=");
    EXPECT_EQ(Decoded(g_base64Standard, L"+/8="), bytes);
    EXPECT_EQ(Decoded(g_base64UrlSafe, L"_~8="), bytes);
}

TEST(DataBase64, EveryByteValueAndTailLengthRoundTrips)
{
    std::vector<BYTE> all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<BYTE>(i);
    for (const CDataBase64* coder : {&g_base64Standard, &g_base64UrlSafe}) {
        // 253 and 256 leave one byte over, 254 leaves two and 255 none; only 256 takes in the byte
        // 0xFF.
        for (int length : {253, 254, 255, 256}) {
            const std::vector<BYTE> bytes(all.begin(), all.begin() + length);
            const CString text = Encoded(*coder, bytes);
            EXPECT_EQ(text.GetLength(), CDataBase64::EncodedLength(length));
            EXPECT_EQ(Decoded(*coder, text), bytes) << length;
        }
    }
}

TEST(DataBase64, DecodingSkipsForeignCharactersAndStopsAtThePad)
{
    const struct {
        const CDataBase64* coder;
        LPCTSTR text;
        const char* bytes;
    } cases[] = {
        {&g_base64Standard, L"Zm9v\r\nYmFy", "foobar"},
        {&g_base64Standard, L" Zm 9v\t", "foo"},
        {&g_base64Standard, L"Zg==Zm9v", "f"},
        {&g_base64Standard, L"Zm8=Zm9v", "fo"},
        {&g_base64Standard, L"Zm9vYm", "foo"},   // incomplete last group without a pad
        {&g_base64Standard, L"Zm9vY", "foo"},
        {&g_base64Standard, L"Zm9vZ=", "foo"},   // a pad after one character of a group adds nothing
        {&g_base64Standard, L"Zm9v=", "foo"},
        {&g_base64Standard, L"=Zm9v", ""},
        {&g_base64Standard, L"Zm\x1F600" L"9v", "foo"},  // a character beyond 16 bits is foreign too
        {&g_base64UrlSafe, L"Zm+9v", "foo"},
        {&g_base64UrlSafe, L"Z/m9v", "foo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes);
        EXPECT_EQ(Decoded(*c.coder, c.text), ByteVector(c.bytes));
    }
}

TEST(DataBase64, DecodingReplacesWhatTheOutputHeldBefore)
{
    CArray<BYTE, BYTE> out;
    out.SetSize(100);
    EXPECT_EQ(g_base64Standard.Decode(L"Zm8=", out), 2);
    // Asserted, not expected, since the lines below would otherwise index past the end of a
    // shorter array.
    ASSERT_EQ(out.GetSize(), 2);
    EXPECT_EQ(out[0], 'f');
    EXPECT_EQ(out[1], 'o');
    EXPECT_EQ(g_base64Standard.Decode(L"", out), 0);
    EXPECT_EQ(out.GetSize(), 0);
}

TEST(DataBase64, LengthsOfEncodingAndTheDecodingBound)
{
    // Encoding takes 4 characters for each 3 bytes begun. The capacity is three quarters of the
    // characters, rounded up: 5 give 4, though such a text decodes to only 3 bytes.
    const struct {
        int n;
        int encoded;
        int decodedCapacity;
    } cases[] = {
        {0, 0, 0}, {1, 4, 1}, {2, 4, 2}, {3, 4, 3}, {4, 8, 3}, {5, 8, 4}, {6, 8, 5}, {7, 12, 6}, {8, 12, 6},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CDataBase64::EncodedLength(c.n), c.encoded) << c.n;
        EXPECT_EQ(CDataBase64::DecodedCapacity(c.n), c.decodedCapacity) << c.n;
    }
}
