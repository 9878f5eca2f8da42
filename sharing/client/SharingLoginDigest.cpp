#include "sharing/client/SharingLoginDigest.h"

#include "foundation/crypto/DataSha1.h"
#include "foundation/files/InstallationSettings.h"

#include <openssl/rand.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {

// The key the sharing servers outside this program make their users' digests with.
constexpr LPCTSTR kDefaultPasswordDigestKey = L"k7Rw2";
// The salts the servers read: 1000 to 1999.
constexpr std::uint32_t kLowestSalt = 1000;
constexpr std::uint32_t kSaltCount = 1000;

}  // namespace

const std::vector<BYTE>& SharingPasswordDigestKey()
{
    static const std::vector<BYTE> key = [] {
        const CString text = GetInstallationSetting(L"PasswordDigestKey", kDefaultPasswordDigestKey);
        std::vector<BYTE> bytes;
        for (int i = 0; i < text.GetLength(); ++i)
            bytes.push_back(static_cast<BYTE>(text[i]));
        return bytes;
    }();
    return key;
}

namespace {

void AppendUnit(std::vector<BYTE>& bytes, unsigned unit)
{
    bytes.push_back(static_cast<BYTE>(unit & 0xFF));
    bytes.push_back(static_cast<BYTE>((unit >> 8) & 0xFF));
}

void AppendUtf16(std::vector<BYTE>& bytes, const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto point = static_cast<unsigned>(text[i]);
        if (point < 0x10000) {
            AppendUnit(bytes, point);
        } else {
            AppendUnit(bytes, 0xD800 + ((point - 0x10000) >> 10));
            AppendUnit(bytes, 0xDC00 + ((point - 0x10000) & 0x3FF));
        }
    }
}

}  // namespace

// The servers this program talks to check exactly this, so it is kept as they speak it, and it is weak:
// the salt is the account's own and never changes, so anyone who reads the digest on the wire can log
// in with it again, and nothing tells the client that the server is the one it meant.
CString SharingLoginDigest(const CString& password, const CString& salt)
{
    std::vector<BYTE> message;
    AppendUtf16(message, password);
    AppendUtf16(message, salt);
    const std::vector<BYTE>& key = SharingPasswordDigestKey();
    return HmacSha1Base64(key.data(), static_cast<UINT>(key.size()), message.data(), static_cast<UINT>(message.size()));
}

SharingPasswordDigest MakePasswordDigest(const CString& password)
{
    // Draws above the last whole run of kSaltCount values are drawn again, so that every salt is as likely.
    constexpr std::uint32_t kUnbiasedLimit = std::numeric_limits<std::uint32_t>::max() / kSaltCount * kSaltCount;
    std::uint32_t draw = kUnbiasedLimit;
    while (draw >= kUnbiasedLimit) {
        if (RAND_bytes(reinterpret_cast<unsigned char*>(&draw), sizeof draw) != 1)
            throw std::runtime_error("the system's random source failed");
    }
    SharingPasswordDigest made;
    made.salt = static_cast<int>(kLowestSalt + draw % kSaltCount);
    CString salt;
    salt.Format(L"%d", made.salt);
    made.digest = SharingLoginDigest(password, salt);
    return made;
}
