#pragma once
// OpenSSL's MD5 and RC2 for the layer, from a library context of its own that holds the default
// provider and the legacy one, where RC2 lives. Apart from the process's default context, it changes
// nothing for the other users of OpenSSL in the process.

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

// Frees an OpenSSL object with the library's own function for it.
template <auto Free>
struct OpenSslFree {
    template <class T>
    void operator()(T* object) const
    {
        Free(object);
    }
};

template <class T, auto Free>
using OpenSslPtr = std::unique_ptr<T, OpenSslFree<Free>>;

class CryptLibrary {
public:
    // Set up by the first call, once for all threads. Null when OpenSSL lacks either provider or either
    // algorithm: the legacy provider is a module file of its own, which an installation may lack.
    static const CryptLibrary* Get();

    const EVP_MD* Md5() const { return m_md5.get(); }
    const EVP_CIPHER* Rc2Ecb() const { return m_rc2Ecb.get(); }

private:
    CryptLibrary() = default;
    static std::unique_ptr<CryptLibrary> Load();

    OpenSslPtr<OSSL_LIB_CTX, OSSL_LIB_CTX_free> m_context;
    OpenSslPtr<OSSL_PROVIDER, OSSL_PROVIDER_unload> m_defaultProvider;
    OpenSslPtr<OSSL_PROVIDER, OSSL_PROVIDER_unload> m_legacyProvider;
    OpenSslPtr<EVP_MD, EVP_MD_free> m_md5;
    OpenSslPtr<EVP_CIPHER, EVP_CIPHER_free> m_rc2Ecb;
};
