#pragma once
// MD5 (RFC 1321) through OpenSSL, fed in pieces.

#include "platform/crypt/CryptLibrary.h"
#include "platform/win/BaseTypes.h"

#include <array>
#include <cstddef>
#include <optional>

class Md5Digest {
public:
    static constexpr size_t kDigestSize = 16;
    using Digest = std::array<BYTE, kDigestSize>;

    // None when OpenSSL cannot start a digest.
    static std::optional<Md5Digest> Start(const CryptLibrary& library);

    bool Update(const BYTE* bytes, size_t count);
    // Ends the digest; later calls fail.
    std::optional<Digest> Final();

private:
    explicit Md5Digest(OpenSslPtr<EVP_MD_CTX, EVP_MD_CTX_free> context);

    OpenSslPtr<EVP_MD_CTX, EVP_MD_CTX_free> m_context;
};
