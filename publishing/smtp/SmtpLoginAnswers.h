#pragma once
// The answers of the SMTP client to the challenges of CRAM-MD5 (RFC 2195) and DIGEST-MD5 (RFC 2831).
// They carry what is made from the password: they are never traced.

#include "publishing/smtp/SmtpReplies.h"

#include <string>
#include <string_view>

// The user name, a space and the HMAC-MD5 of the challenge in hex; the key is the password, or its
// digest when it is longer than 64 bytes. Empty when no digest could be made.
std::string CramMd5Answer(std::string_view user, std::string_view password, std::string_view challenge);

// The directives of the answer, unencoded. Empty when no digest could be made.
std::string DigestMd5Answer(std::string_view user, std::string_view password, const DigestChallenge& challenge,
                            std::string_view cnonce, std::string_view digestUri);
