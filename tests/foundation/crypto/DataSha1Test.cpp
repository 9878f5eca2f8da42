/*
 * Checks SHA-1, HMAC-SHA-1 and its Base64 form against fixed digests. The helpers run one whole
 * message through the hash code and turn the raw digest into hex, so a failure shows readable
 * text. A stream takes its bytes through Update, gives the digest in Final, and needs Init before
 * it serves another message. For HMAC the tests also pin what becomes of a key longer than the
 * 64-byte block.
 */
#include "foundation/crypto/DataSha1.h"

#include "foundation/text/DataTextEncoding.h"
#include "tests/support/ByteText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Taking the digest by array reference makes the compiler refuse a buffer of another size. The
// high half of each byte goes first: 0xda gives 13 and 10, thus "da".
std::string Hex(const BYTE (&digest)[CDataSha1::kDigestSize])
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (BYTE b : digest) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::string Sha1Hex(const std::string& message)
{
    CDataSha1 sha;
    sha.Update(BytesOf(message), LengthOf(message));
    BYTE digest[CDataSha1::kDigestSize];
    sha.Final(digest);
    return Hex(digest);
}

// The order here is digest, key, message. The SHA-256 functions take the message before the key,
// so a call can't be carried over from one to the other unchanged.
std::string HmacHex(const std::string& key, const std::string& message)
{
    BYTE digest[CDataSha1::kDigestSize];
    HmacSha1(digest, BytesOf(key), LengthOf(key), BytesOf(message), LengthOf(message));
    return Hex(digest);
}

}  // namespace

TEST(DataSha1, GivesTheFipsExamplesAndPadsAtTheBlockBoundaries)
{
    // Padding adds one byte and an 8-byte length: 55 + 1 + 8 = 64 just fills a block, while 56
    // bytes spill into another. A 64-byte message ends on the boundary and is followed by a whole
    // block of padding.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},  // length fits the last block
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},  // length needs a second one
        {std::string(63, 'a'), "03f09f5b158a7a8cdad920bddc29b81c18a551f5"},
        {std::string(64, 'a'), "0098ba824b5c16427bd7a1122a5a442a25ec644d"},
        {std::string(65, 'a'), "11655326c708d70319be2610e8a57d9a5b959d3b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sha1Hex(c.message), c.digest) << c.message.size() << " bytes";
}

TEST(DataSha1, BytesFedInAnyPiecesGiveOneDigest)
{
    const std::string message(200, 'x');
    for (UINT piece : {1u, 7u, 63u, 64u, 65u}) {
        CDataSha1 sha;
        // The last piece is clamped to what is left: 200 bytes in pieces of 65 go in as 65, 65, 65
        // and 5.
        for (UINT done = 0; done < message.size(); done += piece)
            sha.Update(BytesOf(message) + done, std::min<UINT>(piece, LengthOf(message) - done));
        // An empty update, even with a null pointer, must leave the digest as it would have been.
        sha.Update(nullptr, 0);
        BYTE digest[CDataSha1::kDigestSize];
        sha.Final(digest);
        EXPECT_EQ(Hex(digest), Sha1Hex(message)) << piece;
    }
}

TEST(DataSha1, InitAfterFinalStartsAFreshStream)
{
    CDataSha1 sha;
    sha.Update(BytesOf("first"), 5);
    BYTE digest[CDataSha1::kDigestSize];
    sha.Final(digest);
    // Without this call the second message would follow a stream that Final has already ended.
    // Nothing of the first message may reach the second digest.
    sha.Init();
    sha.Update(BytesOf("abc"), 3);
    sha.Final(digest);
    EXPECT_EQ(Hex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(HmacSha1, GivesTheRfc2202ResultsForKeysOfABlockOrLess)
{
    std::string counting;
    for (char b = 1; b <= 25; ++b)
        counting += b;
    const struct {
        std::string key;
        std::string message;
        const char* digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {counting, std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HmacHex(c.key, c.message), c.digest) << c.message;
}

TEST(HmacSha1, AKeyLongerThanABlockIsCutToItsFirst64Bytes)
{
    std::string key65;
    for (char b = 1; b <= 65; ++b)
        key65 += b;
    const std::string key64 = key65.substr(0, 64);
    // The RFC 2104 digest for the 64-byte key; a 65-byte key loses its last byte instead of being hashed.
    EXPECT_EQ(HmacHex(key64, "message"), "b4beab2e97b73b11b1d15db90ad8f529aa3bcb34");
    EXPECT_EQ(HmacHex(key65, "message"), "b4beab2e97b73b11b1d15db90ad8f529aa3bcb34");

    // RFC 2202's 80-byte key: the first 64 bytes of it, not the RFC's aa4ae5e1... of its hash.
    const std::string message = "Test Using Larger Than Block-Size Key - Hash Key First";
    EXPECT_EQ(HmacHex(std::string(80, '\xaa'), message), "070a98992c4c1a83474cb780fc564608df3cf503");
}

TEST(HmacSha1Base64, IsTheStandardBase64OfTheDigestOfUtf16Bytes)
{
    const std::string key = "715248069";
    // A wide text is handed in as its UTF-16 little-endian bytes.
    const std::string abc = EncodeText(L"abc", textEncodingUtf16LittleEndian);
    // The length 6 is given because the text holds zero bytes; without it the string would end
    // after "a". The test stops here on a mismatch, since the digests below rest on exactly these
    // bytes.
    ASSERT_EQ(abc, std::string("a\0b\0c\0", 6));
    const struct {
        std::string message;
        LPCTSTR text;
    } cases[] = {
        {abc, L"Jw2+LA7m9YmXka2HOVejYj8yClo="},
        {"", L"ZYhbfFlB2eGdBJxIeAUVmYIOLOM="},
    };
    for (const auto& c : cases) {
        const CString text = HmacSha1Base64(BytesOf(key), LengthOf(key), BytesOf(c.message), LengthOf(c.message));
        EXPECT_STREQ(text, c.text);
        // The 20 digest bytes make six groups of three, or 24 characters, and the two bytes left
        // over take three characters and one "=": 28 in all.
        EXPECT_EQ(text.GetLength(), 28);
    }
}
