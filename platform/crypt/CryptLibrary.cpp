/*
 * Builds one private OpenSSL context with MD5 and RC2 on the first call and hands out the same
 * object, or the same null, from then on.
 */
#include "platform/crypt/CryptLibrary.h"

#include <openssl/err.h>

const CryptLibrary* CryptLibrary::Get()
{
    static const std::unique_ptr<CryptLibrary> library = Load();
    return library.get();
}

std::unique_ptr<CryptLibrary> CryptLibrary::Load()
{
    std::unique_ptr<CryptLibrary> library(new CryptLibrary);
    library->m_context.reset(OSSL_LIB_CTX_new());
    OSSL_LIB_CTX* const context = library->m_context.get();
    if (context) {
        library->m_defaultProvider.reset(OSSL_PROVIDER_load(context, "default"));
        library->m_legacyProvider.reset(OSSL_PROVIDER_load(context, "legacy"));
        library->m_md5.reset(EVP_MD_fetch(context, "MD5", nullptr));
        library->m_rc2Ecb.reset(EVP_CIPHER_fetch(context, "RC2-ECB", nullptr));
    }
    // A provider that did not load shows up here as a failed fetch, so testing the two algorithms
    // covers the providers too.
    if (library->m_md5 && library->m_rc2Ecb)
        return library;
    ERR_clear_error();  // the thread's error queue is shared with every other user of OpenSSL
    return nullptr;
}
