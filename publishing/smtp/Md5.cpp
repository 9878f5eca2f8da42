#include "publishing/smtp/Md5.h"

#include <cstdio>
#include <iostream>

MD5::MD5()
{
    if (const CryptLibrary* library = CryptLibrary::Get())
        m_digest = Md5Digest::Start(*library);
}

void MD5::update(const void* bytes, size_t count)
{
    if (m_finalized) {
        std::cerr << "MD5::update:  Can't update a finalized digest!" << std::endl;
        return;
    }
    if (m_digest && !m_digest->Update(static_cast<const BYTE*>(bytes), count))
        m_digest.reset();
}

void MD5::finalize()
{
    if (m_finalized) {
        std::cerr << "MD5::finalize:  Already finalized this digest!" << std::endl;
        return;
    }
    m_finalized = true;
    if (!m_digest)
        return;
    if (std::optional<Md5Digest::Digest> digest = m_digest->Final())
        m_result.assign(digest->begin(), digest->end());
    m_digest.reset();
}

std::string MD5::raw_digest() const
{
    if (!m_finalized) {
        std::cerr << "MD5::raw_digest:  Can't get digest if you haven't finalized the digest!" << std::endl;
        return {};
    }
    return m_result;
}

std::string MD5::hex_digest() const
{
    if (!m_finalized) {
        std::cerr << "MD5::hex_digest:  Can't get digest if you haven't finalized the digest!" << std::endl;
        return {};
    }
    std::string hex;
    for (unsigned char byte : m_result) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}
