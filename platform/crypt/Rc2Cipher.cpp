/*
 * Enciphers and deciphers whole blocks with a fresh OpenSSL context for each run, made from a
 * private copy of the key that is wiped with the object.
 */
#include "platform/crypt/Rc2Cipher.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/params.h>

#include <algorithm>
#include <climits>

namespace {

// EVP counts bytes in an int.
constexpr size_t kLargestRun = INT_MAX / Rc2Cipher::kBlockSize * Rc2Cipher::kBlockSize;

}  // namespace

Rc2Cipher::Rc2Cipher(const CryptLibrary& library, const BYTE* key, size_t keyLength, UINT effectiveBits)
    : m_cipher(library.Rc2Ecb())
    , m_key(key, key + keyLength)
    , m_effectiveBits(effectiveBits)
{
}

Rc2Cipher::~Rc2Cipher()
{
    // A plain memset just before the memory is freed could be optimised away; this call is not.
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

bool Rc2Cipher::Run(int encrypt, const BYTE* in, BYTE* out, size_t length) const
{
    if (length % kBlockSize != 0)
        return false;
    OpenSslPtr<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
    size_t keyLength = m_key.size();
    size_t effectiveBits = m_effectiveBits;
    // The array holds pointers to the two locals, which must therefore live until the first init
    // call has read them.
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_KEYLEN, &keyLength),
        OSSL_PARAM_construct_size_t(OSSL_CIPHER_PARAM_RC2_KEYBITS, &effectiveBits),
        OSSL_PARAM_construct_end(),
    };
    // The lengths first: the key schedule is made when the key arrives.
    bool done = context && EVP_CipherInit_ex2(context.get(), m_cipher, nullptr, nullptr, encrypt, parameters)
        && EVP_CipherInit_ex2(context.get(), nullptr, m_key.data(), nullptr, encrypt, nullptr)
        && EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // Long data goes through in runs of at most 2147483640 bytes, the largest multiple of 8 that
    // fits an int. With padding off, whole blocks come out at once, so written must equal run.
    for (size_t offset = 0; done && offset < length;) {
        const int run = static_cast<int>(std::min(length - offset, kLargestRun));
        int written = 0;
        done = EVP_CipherUpdate(context.get(), out + offset, &written, in + offset, run) && written == run;
        offset += static_cast<size_t>(run);
    }
    if (!done)
        ERR_clear_error();
    return done;
}
