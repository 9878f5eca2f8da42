#pragma once
// RC2 (RFC 2268) in ECB mode over whole 8-byte blocks, through OpenSSL. Every call sets the cipher up
// afresh from the key, so one object serves several threads at once.

#include "platform/crypt/CryptLibrary.h"
#include "platform/win/BaseTypes.h"

#include <cstddef>
#include <vector>

class Rc2Cipher {
public:
    static constexpr size_t kBlockSize = 8;

    // A key of 1 to 128 bytes; the effective key length, 1 to 1024 bits, bounds the strength of the key
    // schedule whatever the key's own length.
    Rc2Cipher(const CryptLibrary& library, const BYTE* key, size_t keyLength, UINT effectiveBits);
    Rc2Cipher(const Rc2Cipher&) = delete;
    Rc2Cipher& operator=(const Rc2Cipher&) = delete;
    ~Rc2Cipher();

    // A whole number of blocks; in and out are the same buffer or do not overlap. False when OpenSSL
    // refuses.
    bool Encrypt(const BYTE* in, BYTE* out, size_t length) const { return Run(1, in, out, length); }
    bool Decrypt(const BYTE* in, BYTE* out, size_t length) const { return Run(0, in, out, length); }

private:
    bool Run(int encrypt, const BYTE* in, BYTE* out, size_t length) const;

    const EVP_CIPHER* m_cipher;
    std::vector<BYTE> m_key;
    UINT m_effectiveBits;
};
