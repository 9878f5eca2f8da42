/*
 * Checks SHA-256 and HMAC-SHA-256, in one call and as a stream, against fixed digests. Results are
 * compared as hex text, except where a raw digest becomes the key of the next HMAC. Unlike the
 * SHA-1 stream with its Final and Init, this one can be asked for its digest at any point and then
 * be fed further. Its HMAC also treats long keys in another way: they are hashed, not cut.
 */
#include "foundation/crypto/DataSha256.h"

#include "tests/support/ByteText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

TEST(DataSha256, GivesTheFipsExamplesAndPadsAtTheBlockBoundaries)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(63, 'a'), "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(65, 'a'), "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
    };
    // The length is passed with the data, so the string class need not search for the end of the
    // text. The failure text shows the size because one message is a million bytes long.
    for (const auto& c : cases)
        EXPECT_STREQ(Sha256Hex(CStringA(c.message.data(), static_cast<int>(c.message.size()))), c.digest)
            << c.message.size() << " bytes";
}

TEST(DataSha256, TakingTheDigestLeavesTheStreamGoingOn)
{
    const std::string message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    // 29 bytes leave the 64-byte block partly filled, so the digest has to be worked out from a
    // block that is still open.
    const std::string half = message.substr(0, 29);
    CDataSha256 sha;
    sha.Update(BytesOf(half), LengthOf(half));
    // Reading the digest pads and finishes the hash, yet the running state must stay as it was.
    // The second read below would differ if the padding had gone into the stream itself.
    const CStringA halfDigest = sha.GetHexDigest();
    EXPECT_STREQ(sha.GetHexDigest(), halfDigest);
    EXPECT_STREQ(halfDigest, Sha256Hex(CStringA(half.c_str())));
    // The stream goes on at byte 29 with the remaining 56 - 29 = 27 bytes. The result must be the
    // digest of the unbroken message.
    sha.Update(BytesOf(message) + half.size(), LengthOf(message) - LengthOf(half));
    EXPECT_STREQ(sha.GetHexDigest(), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

TEST(DataSha256, BytesFedInAnyPiecesGiveOneDigest)
{
    const std::string message(200, 'x');
    const CStringA whole = Sha256Hex(CStringA(message.c_str()));
    // The sizes lie on both sides of the 64-byte block: pieces of 63 straddle its boundary, 64
    // fill it exactly and 65 run one byte past it.
    for (UINT piece : {1u, 7u, 63u, 64u, 65u}) {
        CDataSha256 sha;
        for (UINT done = 0; done < message.size(); done += piece)
            sha.Update(BytesOf(message) + done, std::min(piece, LengthOf(message) - done));
        EXPECT_STREQ(sha.GetHexDigest(), whole) << piece;
    }
}

TEST(HmacSha256, GivesTheRfc4231Results)
{
    std::string counting;
    for (char b = 1; b <= 25; ++b)
        counting += b;
    // At 131 bytes this key is longer than the 64-byte block, so it goes through the hashing of
    // long keys.
    const std::string longKey(131, '\xaa');
    const struct {
        std::string key;
        std::string message;
        const char* digest;
    } cases[] = {
        {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {counting, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        // The RFC compares only the first 128 bits of this one.
        {std::string(20, '\x0c'), "Test With Truncation",
         "a3b6167473100ee06e0c796c2955552bfa6f7c0a6a8aef8b93f860aab0cd20c5"},
        {longKey, "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {longKey,
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to "
         "be hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const auto& c : cases) {
        // The trace names the message in a failure, since the compared texts are bare digests.
        SCOPED_TRACE(c.message);
        EXPECT_STREQ(HmacSha256Hex(BytesOf(c.message), LengthOf(c.message), BytesOf(c.key), LengthOf(c.key)),
                     c.digest);
    }
}

TEST(HmacSha256, KeysOfABlockAreUsedAsTheyAreAndLongerOnesHashed)
{
    // The bytes 1 to 65 all differ, so the 64-byte key is a true prefix of the longer one. Were
    // the longer key cut to 64 bytes, as HmacSha1 does, both calls would give the same digest.
    std::string key65;
    for (char b = 1; b <= 65; ++b)
        key65 += b;
    const std::string key64 = key65.substr(0, 64);
    const std::string message = "message";
    EXPECT_STREQ(HmacSha256Hex(BytesOf(message), LengthOf(message), BytesOf(key64), LengthOf(key64)),
                 "2c0cad6f39bb306a50959b431754de20f89dd052f0f9ec9d01bea0a7c65a172d");
    EXPECT_STREQ(HmacSha256Hex(BytesOf(message), LengthOf(message), BytesOf(key65), LengthOf(key65)),
                 "7a2d13317a634cfa226d4c0cc6bb3d920092720a07d209f346bffd8ef4a10fc6");
}

TEST(HmacSha256, ARawDigestServesAsTheKeyOfTheNextStep)
{
    // A signing key derived step by step, each step keyed with the 32 raw bytes of the one before; the
    // published example of a signed cloud request gives c4afb1cc... for these steps.
    const std::string secret = "AWS4wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";
    const std::string steps[] = {"20150830", "us-east-1", "iam"};
    // Holds the key for the coming step. It is raw bytes and may contain zeros, so its length is
    // always passed as the digest size and never measured as text.
    BYTE key[CDataSha256::kDigestSize];
    HmacSha256(BytesOf(steps[0]), LengthOf(steps[0]), BytesOf(secret), LengthOf(secret), key);
    // Starts at 1 because step 0 has already been keyed with the secret.
    for (int i = 1; i < 3; ++i) {
        // The result goes into a buffer of its own, so the key isn't overwritten while the HMAC
        // may still be reading it. Only then does it replace the key.
        BYTE next[CDataSha256::kDigestSize];
        HmacSha256(BytesOf(steps[i]), LengthOf(steps[i]), key, CDataSha256::kDigestSize, next);
        std::copy(std::begin(next), std::end(next), key);
    }
    const std::string last = "aws4_request";
    EXPECT_STREQ(HmacSha256Hex(BytesOf(last), LengthOf(last), key, CDataSha256::kDigestSize),
                 "c4afb1cc5771d871763a393e44b703571b55cc28424d1a5e86da6ed3c154a4b9");
}
