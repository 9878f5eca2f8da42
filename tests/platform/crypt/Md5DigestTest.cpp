/*
 * Checks MD5 digests against the RFC 1321 values, then checks that the way the input is cut up
 * does not change the result. Each test starts its own Md5Digest from Library(), feeds bytes
 * through Update and takes the value with Final, which also ends the digest's life.
 */
#include "platform/crypt/Md5Digest.h"

#include "tests/platform/crypt/CryptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A digest that was not produced becomes "none", which can't equal the 32 hex digits of a vector,
// so a failed Final shows as a readable mismatch.
std::string DigestHex(std::optional<Md5Digest::Digest> digest)
{
    return digest ? ToHex(digest->data(), digest->size()) : "none";
}

}  // namespace

TEST(Md5Digest, GivesTheRfc1321Vectors)
{
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        std::optional<Md5Digest> md5 = Md5Digest::Start(Library());
        ASSERT_TRUE(md5);
        EXPECT_TRUE(md5->Update(BytesOf(c.message), c.message.size()));
        EXPECT_EQ(DigestHex(md5->Final()), c.digest);
    }
}

TEST(Md5Digest, PiecesAcrossBlockEdgesDigestAsTheWhole)
{
    std::string message;
    // As 7 is odd, the bytes take all 256 values before they repeat: i = 37 gives 259, stored as
    // 3.
    for (int i = 0; i < 1000; ++i)
        message += static_cast<char>(i * 7);
    std::optional<Md5Digest> whole = Md5Digest::Start(Library());
    ASSERT_TRUE(whole);
    whole->Update(BytesOf(message), message.size());
    const std::string expected = DigestHex(whole->Final());

    std::optional<Md5Digest> pieces = Md5Digest::Start(Library());
    ASSERT_TRUE(pieces);
    size_t offset = 0;
    // The pieces end at offsets 0, 1, 64, 128, 193, 193, 320 and 520: they fill a started block,
    // pass a whole one, spill one byte over, and add nothing in the middle of a block. The
    // remaining 480 bytes follow after the loop.
    for (size_t piece : {0, 1, 63, 64, 65, 0, 127, 200}) {
        EXPECT_TRUE(pieces->Update(BytesOf(message) + offset, piece));
        offset += piece;
    }
    pieces->Update(BytesOf(message) + offset, message.size() - offset);
    EXPECT_EQ(DigestHex(pieces->Final()), expected);
}

TEST(Md5Digest, NothingFollowsTheFinalValue)
{
    std::optional<Md5Digest> md5 = Md5Digest::Start(Library());
    ASSERT_TRUE(md5);
    // No Update is needed first: Final on a fresh digest succeeds, and it is this call that makes
    // the two below fail.
    EXPECT_TRUE(md5->Final());
    EXPECT_FALSE(md5->Update(BytesOf("a"), 1));
    EXPECT_FALSE(md5->Final());
}
