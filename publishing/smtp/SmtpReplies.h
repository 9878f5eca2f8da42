#pragma once
// What the SMTP client reads in a server's replies: the code of a complete reply, the extensions that
// an EHLO reply offers, and the challenges of CRAM-MD5 and DIGEST-MD5.

#include <optional>
#include <string>
#include <string_view>

// The code of the reply's final line: one whose three digits stand alone or before a space, after any
// continuation lines ("250-..."). None while no complete final line has arrived.
std::optional<int> FinalReplyCode(std::string_view reply);

// The keyword, in any case, after the reply's first character, behind "-", " " or "=" and before " ",
// "=" or CRLF: "250-AUTH LOGIN PLAIN\r\n" and "250-AUTH=LOGIN\r\n" both offer AUTH and LOGIN.
bool IsKeywordSupported(std::string_view reply, std::string_view keyword);

// The decoded challenge after the code and its space, "334 ".
std::string ReadChallenge(std::string_view reply);

struct DigestChallenge {
    std::string nonce;
    std::string realm;  // empty when the challenge names none
};

// None when the nonce is missing or a value lacks its closing quote.
std::optional<DigestChallenge> ReadDigestChallenge(std::string_view challenge);
