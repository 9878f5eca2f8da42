#include "publishing/smtp/SmtpLoginAnswers.h"

#include "publishing/smtp/Md5.h"

#include <initializer_list>

namespace {

constexpr size_t kHmacBlock = 64;

// The digest of the pieces one after the other, raw or in hex.
std::string Digest(std::initializer_list<std::string_view> pieces, bool hex)
{
    MD5 digest;
    for (std::string_view piece : pieces)
        digest.update(piece.data(), piece.size());
    digest.finalize();
    return hex ? digest.hex_digest() : digest.raw_digest();
}

std::string HmacMd5Hex(std::string_view key, std::string_view text)
{
    std::string shortKey(key);
    if (shortKey.size() > kHmacBlock)
        shortKey = Digest({key}, false);
    shortKey.resize(kHmacBlock, '\0');
    std::string inner = shortKey;
    std::string outer = shortKey;
    for (size_t i = 0; i < kHmacBlock; ++i) {
        inner[i] = static_cast<char>(inner[i] ^ 0x36);
        outer[i] = static_cast<char>(outer[i] ^ 0x5C);
    }
    const std::string innerDigest = Digest({inner, text}, false);
    if (innerDigest.empty())
        return {};
    return Digest({outer, innerDigest}, true);
}

}  // namespace

std::string CramMd5Answer(std::string_view user, std::string_view password, std::string_view challenge)
{
    const std::string hmac = HmacMd5Hex(password, challenge);
    return hmac.empty() ? std::string() : std::string(user) + ' ' + hmac;
}

std::string DigestMd5Answer(std::string_view user, std::string_view password, const DigestChallenge& challenge,
                            std::string_view cnonce, std::string_view digestUri)
{
    constexpr std::string_view kNonceCount = "00000001";
    constexpr std::string_view kProtection = "auth";
    const std::string secret = Digest({user, ":", challenge.realm, ":", password}, false);
    const std::string ha1 = Digest({secret, ":", challenge.nonce, ":", cnonce}, true);
    const std::string ha2 = Digest({"AUTHENTICATE:", digestUri}, true);
    const std::string response =
        Digest({ha1, ":", challenge.nonce, ":", kNonceCount, ":", cnonce, ":", kProtection, ":", ha2}, true);
    if (secret.empty() || ha1.empty() || ha2.empty() || response.empty())
        return {};
    std::string answer = "charset=utf-8,username=\"" + std::string(user) + '"';
    if (!challenge.realm.empty())
        answer += ",realm=\"" + challenge.realm + '"';
    answer += ",nonce=\"" + challenge.nonce + '"';
    answer += ",nc=" + std::string(kNonceCount);
    answer += ",cnonce=\"" + std::string(cnonce) + '"';
    answer += ",digest-uri=\"" + std::string(digestUri) + '"';
    answer += ",response=" + response;
    answer += ",qop=" + std::string(kProtection);
    return answer;
}
