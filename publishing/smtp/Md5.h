#pragma once
// The SMTP client's MD5 digest, fed in pieces and read once it is finalised. A misuse is reported on the
// standard error stream and changes nothing.

#include "platform/crypt/Md5Digest.h"

#include <cstddef>
#include <optional>
#include <string>

class MD5 {
public:
    MD5();

    void update(const void* bytes, size_t count);
    void finalize();
    // The 16 digest bytes; empty before finalize.
    std::string raw_digest() const;
    // The 32 lower-case hex digits of the digest; empty before finalize.
    std::string hex_digest() const;

private:
    std::optional<Md5Digest> m_digest;
    std::string m_result;  // the digest bytes once finalised; empty when OpenSSL could not make them
    bool m_finalized = false;
};
