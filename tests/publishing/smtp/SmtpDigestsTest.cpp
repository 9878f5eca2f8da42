/*
 * Checks the MD5 digest, the Base64 coding and the answers to the CRAM-MD5 and DIGEST-MD5 logins
 * against known results. The login answers are built on the digest, so when several tests fail,
 * start with the MD5 ones. An MD5 object is used in a fixed order: update, finalize, then read the
 * digest.
 */
#include "publishing/smtp/Md5.h"
#include "publishing/smtp/SmtpBase64.h"
#include "publishing/smtp/SmtpLoginAnswers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Finalizing has to come before reading, since hex_digest() on an open digest returns an empty
// string.
std::string HexOf(const std::string& text)
{
    MD5 digest;
    digest.update(text.data(), text.size());
    digest.finalize();
    return digest.hex_digest();
}

TEST(SmtpMd5Test, HexDigestsOfTheRfcTestSuite)
{
    // The lengths matter as well: MD5 works on blocks of 64 bytes, and its padding needs at least
    // 9 more. The text of 62 characters therefore spills into a second block through padding
    // alone, and the one of 80 does so with its own data.
    const std::pair<std::string, std::string> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases)
        EXPECT_EQ(HexOf(text), hex) << '"' << text << '"';
}

TEST(SmtpMd5Test, MisuseIsReportedAndChangesNothing)
{
    MD5 digest;
    // Capturing starts before the first wrong call, because the four messages are compared as one
    // text in the order of the calls.
    testing::internal::CaptureStderr();
    EXPECT_EQ(digest.hex_digest(), "");
    EXPECT_EQ(digest.raw_digest(), "");
    digest.update("abc", 3);
    digest.finalize();
    digest.update("more", 4);
    digest.finalize();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors,
              "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!\n"
              "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!\n"
              "MD5::update:  Can't update a finalized digest!\n"
              "MD5::finalize:  Already finalized this digest!\n");
    // Still the digest of "abc": the late update and the second finalize had no effect.
    EXPECT_EQ(digest.hex_digest(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(digest.raw_digest().size(), 16u);
}

TEST(SmtpBase64Test, EncodesWithFill)
{
    EXPECT_EQ(EncodeBase64("M"), "TQ==");
    EXPECT_EQ(EncodeBase64("Ma"), "TWE=");
    EXPECT_EQ(EncodeBase64("Man"), "TWFu");
    EXPECT_EQ(EncodeBase64(std::string("\0\xFF", 2)), "AP8=");
}

// The line end of a server reply stops the decoding, and so does the fill. Missing fill does no
// harm: "TQ" carries 12 bits, which give the one byte "M", and the 4 bits left over are dropped.
TEST(SmtpBase64Test, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet)
{
    const std::pair<std::string, std::string> cases[] = {
        {"TWFu\r\n", "Man"},
        {"TWE=\r\nTWFu", "Ma"},
        {"TWE\r\n", "Ma"},
        {"TQ\r\n", "M"},
        {"TWFuTQ==", "ManM"},
        {"", ""},
        {"\r\nTWFu", ""},
    };
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(DecodeBase64(text), bytes) << text;
}

TEST(SmtpLoginAnswersTest, CramMd5AnswerOfTheRfcExample)
{
    EXPECT_EQ(CramMd5Answer("tim", "tanstaaftanstaaf", "<1896.697170952@postoffice.reston.mci.net>"),
              "tim b913a602c7eda7a495b4e6e7334d3890");
}

// HMAC replaces a key longer than the 64-byte block by its 16-byte digest. The last check makes
// sure that the key of 80 is not simply cut to 64.
TEST(SmtpLoginAnswersTest, CramMd5KeyLongerThanABlockIsItsDigest)
{
    const std::string longKey(80, 'k');
    MD5 digest;
    digest.update(longKey.data(), longKey.size());
    digest.finalize();
    EXPECT_EQ(CramMd5Answer("u", longKey, "challenge"), CramMd5Answer("u", digest.raw_digest(), "challenge"));
    EXPECT_NE(CramMd5Answer("u", longKey, "challenge"), CramMd5Answer("u", longKey.substr(0, 64), "challenge"));
}

TEST(SmtpLoginAnswersTest, DigestMd5AnswerOfTheRfcExample)
{
    // RFC 2831's example, whose realm and digest-uri the client writes as it does for SMTP.
    const DigestChallenge challenge {"OA6MG9tEQGm2hh", "elwood.innosoft.com"};
    const std::string answer =
        DigestMd5Answer("chris", "secret", challenge, "OA6MHXh6VqTrRk", "imap/elwood.innosoft.com");
    EXPECT_EQ(answer,
              "charset=utf-8,username=\"chris\",realm=\"elwood.innosoft.com\",nonce=\"OA6MG9tEQGm2hh\",nc=00000001,"
              "cnonce=\"OA6MHXh6VqTrRk\",digest-uri=\"imap/elwood.innosoft.com\","
              "response=d388dad90d4bbd760a152321f2143af7,qop=auth");
}

}  // namespace
