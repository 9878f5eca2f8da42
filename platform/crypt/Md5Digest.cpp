/*
 * Wraps one OpenSSL digest context that goes from Start through the updates to Final; a null
 * context marks a digest that has ended.
 */
#include "platform/crypt/Md5Digest.h"

#include <openssl/err.h>

#include <utility>

std::optional<Md5Digest> Md5Digest::Start(const CryptLibrary& library)
{
    OpenSslPtr<EVP_MD_CTX, EVP_MD_CTX_free> context(EVP_MD_CTX_new());
    if (!context || !EVP_DigestInit_ex2(context.get(), library.Md5(), nullptr)) {
        ERR_clear_error();
        return std::nullopt;
    }
    return Md5Digest(std::move(context));
}

Md5Digest::Md5Digest(OpenSslPtr<EVP_MD_CTX, EVP_MD_CTX_free> context)
    : m_context(std::move(context))
{
}

bool Md5Digest::Update(const BYTE* bytes, size_t count)
{
    if (!m_context)
        return false;
    if (count == 0)
        return true;  // bytes may be null then
    if (EVP_DigestUpdate(m_context.get(), bytes, count))
        return true;
    ERR_clear_error();
    return false;
}

std::optional<Md5Digest::Digest> Md5Digest::Final()
{
    if (!m_context)
        return std::nullopt;
    Digest digest;
    // The null pointer declines the written length, which for MD5 is the 16 bytes that Digest
    // holds.
    const bool done = EVP_DigestFinal_ex(m_context.get(), digest.data(), nullptr);
    // Dropped after a failure too, so later calls stop at the null check.
    m_context.reset();
    if (done)
        return digest;
    ERR_clear_error();
    return std::nullopt;
}
