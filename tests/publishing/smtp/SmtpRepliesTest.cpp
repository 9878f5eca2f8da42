/*
 * Checks how server replies are read: when a reply is complete and with which code, which keywords
 * an EHLO reply offers, and which values a digest challenge carries. The functions take the text
 * received so far, so incomplete input is a normal case and not an error.
 */
#include "publishing/smtp/SmtpReplies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(SmtpRepliesTest, FinalLineEndsAReply)
{
    // A final line is three digits followed by a space or directly by CR LF. A hyphen announces
    // more lines, and "250x" is passed over until "354 go" decides.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"220 ready\r\n", 220},
        {"250-first\r\n250-second\r\n250 last\r\n", 250},
        {"250-first\r\n250", std::nullopt},
        {"250-first\r\n250\r\n", 250},
        {"250-first\r\n", std::nullopt},
        {"250 no end", std::nullopt},
        {"25\r\n", std::nullopt},
        {"2x0 x\r\n", std::nullopt},
        {"250x\r\n354 go\r\n", 354},
        {"", std::nullopt},
    };
    for (const auto& [reply, code] : cases)
        EXPECT_EQ(FinalReplyCode(reply), code) << reply;
}

TEST(SmtpRepliesTest, KeywordsOfAnEhloReply)
{
    // Case is ignored, and a hyphen, blank or equals sign may come before a keyword.
    const std::string reply = "250-localhost\r\n250-auth=login cram-md5\r\n250-STARTTLS\r\n250 AUTH PLAIN";
    EXPECT_TRUE(IsKeywordSupported(reply, "AUTH"));
    EXPECT_TRUE(IsKeywordSupported(reply, "LOGIN"));
    EXPECT_TRUE(IsKeywordSupported(reply, "CRAM-MD5"));
    EXPECT_TRUE(IsKeywordSupported(reply, "STARTTLS"));
    // At the very end without its CRLF, and inside another word.
    EXPECT_FALSE(IsKeywordSupported(reply, "PLAIN"));
    EXPECT_FALSE(IsKeywordSupported(reply, "TLS"));
    EXPECT_FALSE(IsKeywordSupported(reply, "DIGEST-MD5"));
    // A keyword at the very start, with nothing before it, does not count.
    EXPECT_FALSE(IsKeywordSupported("AUTH LOGIN\r\n", "AUTH"));
}

// The nonce is required and the realm may be absent, but an unclosed quote in either rejects the
// challenge.
TEST(SmtpRepliesTest, DigestChallengeValues)
{
    const auto full = ReadDigestChallenge("realm=\"example.org\",nonce=\"abc\",qop=\"auth\"");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->nonce, "abc");
    EXPECT_EQ(full->realm, "example.org");
    const auto withoutRealm = ReadDigestChallenge("nonce=\"xyz\",qop=\"auth\"");
    ASSERT_TRUE(withoutRealm);
    EXPECT_EQ(withoutRealm->realm, "");
    EXPECT_FALSE(ReadDigestChallenge("qop=\"auth\""));
    EXPECT_FALSE(ReadDigestChallenge("nonce=\"abc"));
    EXPECT_FALSE(ReadDigestChallenge("nonce=\"abc\",realm=\"open"));
    EXPECT_FALSE(ReadDigestChallenge("nonce"));
}

}  // namespace
