/*
 * Answers a small set of CryptoAPI calls with three kinds of object kept in the handle table: a
 * provider context, a running MD5 hash and an RC2 key. The calls build on one another: a context
 * is needed to create a hash, the hash is fed and then gives its value to derive a key, and the
 * key must be set to ECB before it enciphers or deciphers. Hashes and keys do not hold the context
 * they were made from, so releasing its handle leaves them working.
 */
#include "platform/crypt/CryptoApi.h"

#include "platform/crypt/CryptLibrary.h"
#include "platform/crypt/Md5Digest.h"
#include "platform/crypt/Rc2Cipher.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/KernelObject.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr DWORD kRc2KeyBits = 128;
// A derived key no longer than its hash value is the value's leading bytes; the provider stretches the
// value only for longer keys, which no derivation here asks for.
static_assert(kRc2KeyBits / 8 <= Md5Digest::kDigestSize);

// A DWORD copy of the size_t constant, so that the length arithmetic below stays in 32 bits, as
// the callers' lengths are.
constexpr DWORD kCipherBlockSize = Rc2Cipher::kBlockSize;

// The objects behind the handles share the process's handle table with the kernel objects.
class CryptProvider final : public KernelObject {
public:
    explicit CryptProvider(const CryptLibrary& library)
        : m_library(library)
    {
    }

    const CryptLibrary& Library() const { return m_library; }

private:
    const CryptLibrary& m_library;
};

class CryptHash final : public KernelObject {
public:
    explicit CryptHash(Md5Digest digest)
        : m_digest(std::move(digest))
    {
    }

    // False with the last error set.
    bool Update(const BYTE* data, DWORD length)
    {
        // The digest is gone once Value has run, so data cannot be added to a hash whose value was
        // already used.
        if (!m_digest) {
            SetLastError(NTE_BAD_HASH_STATE);
            return false;
        }
        if (m_digest->Update(data, length))
            return true;
        SetLastError(NTE_FAIL);
        return false;
    }

    // The hash value, which ends the hash; none with the last error set.
    std::optional<Md5Digest::Digest> Value()
    {
        // The first call ends the digest and keeps the value; later calls return the kept value,
        // so a second key derived from the same hash gets the same bytes. If Final fails, m_value
        // stays empty and later calls fail as well.
        if (m_digest) {
            m_value = m_digest->Final();
            m_digest.reset();
        }
        if (!m_value)
            SetLastError(NTE_FAIL);
        return m_value;
    }

private:
    std::optional<Md5Digest> m_digest;  // until the value is taken
    std::optional<Md5Digest::Digest> m_value;
};

class CryptKey final : public KernelObject {
public:
    CryptKey(const CryptLibrary& library, const BYTE* key, size_t keyLength)
        : m_cipher(library, key, keyLength, kRc2EffectiveKeyBits)
    {
    }

    const Rc2Cipher& Cipher() const { return m_cipher; }
    bool IsEcb() const { return m_ecb; }
    void SetEcb() { m_ecb = true; }

private:
    Rc2Cipher m_cipher;
    bool m_ecb = false;  // a derived key starts in CBC, the provider's default, which is not done here
};

BOOL Fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

HANDLE AsHandle(ULONG_PTR handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The shared pointer keeps the object alive until the caller is done, even if another thread
// closes the handle meanwhile.
template <class Kind>
std::shared_ptr<Kind> Find(ULONG_PTR handle)
{
    return HandleTable::Find<Kind>(AsHandle(handle));
}

ULONG_PTR Open(std::shared_ptr<KernelObject> object)
{
    return reinterpret_cast<ULONG_PTR>(HandleTable::Open(std::move(object)));
}

template <class Kind>
BOOL Destroy(ULONG_PTR handle)
{
    // Close is not told the kind, so this lookup is what refuses a hash handle passed to
    // CryptDestroyKey. Another thread may close the handle between the two steps, hence the test
    // of Close as well.
    if (!Find<Kind>(handle))
        return FALSE;
    return HandleTable::Close(AsHandle(handle)) ? TRUE : Fail(ERROR_INVALID_HANDLE);
}

// The key for CryptEncrypt and CryptDecrypt; null with the last error set.
std::shared_ptr<CryptKey> WorkingKey(HCRYPTKEY handle, HCRYPTHASH hash, DWORD flags, const DWORD* length)
{
    auto key = Find<CryptKey>(handle);
    if (!key)
        return nullptr;
    // The first condition that holds gives the error. A key still in CBC stops here, so neither
    // caller runs ECB on data meant for another mode.
    const DWORD error = !length ? ERROR_INVALID_PARAMETER
        : hash != 0             ? NTE_BAD_HASH
        : flags != 0            ? NTE_BAD_FLAGS
        : !key->IsEcb()         ? ERROR_CALL_NOT_IMPLEMENTED
                                : ERROR_SUCCESS;
    if (error == ERROR_SUCCESS)
        return key;
    SetLastError(error);
    return nullptr;
}

}  // namespace

BOOL CryptAcquireContextW(HCRYPTPROV* provider, LPCWSTR container, LPCWSTR providerName, DWORD providerType,
    DWORD flags)
{
    if (!provider)
        return Fail(ERROR_INVALID_PARAMETER);
    if (container || flags != CRYPT_VERIFYCONTEXT)
        return Fail(NTE_BAD_FLAGS);
    if (!providerName || std::wcscmp(providerName, MS_STRONG_PROV) != 0)
        return Fail(NTE_KEYSET_NOT_DEF);
    if (providerType != PROV_RSA_FULL)
        return Fail(NTE_PROV_TYPE_NO_MATCH);
    const CryptLibrary* library = CryptLibrary::Get();
    if (!library)
        return Fail(NTE_PROVIDER_DLL_FAIL);
    *provider = Open(std::make_shared<CryptProvider>(*library));
    return TRUE;
}

BOOL CryptReleaseContext(HCRYPTPROV provider, DWORD flags)
{
    if (flags != 0)
        return Fail(NTE_BAD_FLAGS);
    return Destroy<CryptProvider>(provider);
}

BOOL CryptCreateHash(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTKEY key, DWORD flags, HCRYPTHASH* hash)
{
    const auto context = Find<CryptProvider>(provider);
    if (!context)
        return FALSE;
    if (algorithm != CALG_MD5)
        return Fail(NTE_BAD_ALGID);
    if (key != 0)
        return Fail(NTE_BAD_KEY);
    if (flags != 0)
        return Fail(NTE_BAD_FLAGS);
    if (!hash)
        return Fail(ERROR_INVALID_PARAMETER);
    std::optional<Md5Digest> digest = Md5Digest::Start(context->Library());
    if (!digest)
        return Fail(NTE_FAIL);
    *hash = Open(std::make_shared<CryptHash>(std::move(*digest)));
    return TRUE;
}

BOOL CryptHashData(HCRYPTHASH hash, const BYTE* data, DWORD length, DWORD flags)
{
    const auto object = Find<CryptHash>(hash);
    if (!object)
        return FALSE;
    if (flags != 0)
        return Fail(NTE_BAD_FLAGS);
    if (!data && length != 0)
        return Fail(ERROR_INVALID_PARAMETER);
    return object->Update(data, length) ? TRUE : FALSE;
}

BOOL CryptDestroyHash(HCRYPTHASH hash)
{
    return Destroy<CryptHash>(hash);
}

BOOL CryptDeriveKey(HCRYPTPROV provider, ALG_ID algorithm, HCRYPTHASH baseData, DWORD flags, HCRYPTKEY* key)
{
    const auto context = Find<CryptProvider>(provider);
    if (!context)
        return FALSE;
    if (algorithm != CALG_RC2)
        return Fail(NTE_BAD_ALGID);
    // The key length sits in the high word: 128 is 0x80, so 0x00800000 and 0x00800001 are the only
    // flags that pass.
    if (HIWORD(flags) != kRc2KeyBits || (LOWORD(flags) & ~CRYPT_EXPORTABLE) != 0)
        return Fail(NTE_BAD_FLAGS);  // exportable or not is all one here: no key leaves the layer
    if (!key)
        return Fail(ERROR_INVALID_PARAMETER);
    const auto hash = Find<CryptHash>(baseData);
    if (!hash)
        return FALSE;
    // Taking the value ends the hash for further data, so it comes after the argument checks: a
    // call refused above leaves the hash open.
    std::optional<Md5Digest::Digest> value = hash->Value();
    if (!value)
        return FALSE;
    // No salt: the strong provider adds none to a 128-bit key.
    *key = Open(std::make_shared<CryptKey>(context->Library(), value->data(), kRc2KeyBits / 8));
    return TRUE;
}

BOOL CryptSetKeyParam(HCRYPTKEY key, DWORD parameter, const BYTE* data, DWORD flags)
{
    const auto object = Find<CryptKey>(key);
    if (!object)
        return FALSE;
    if (flags != 0)
        return Fail(NTE_BAD_FLAGS);
    if (parameter != KP_MODE)
        return Fail(NTE_BAD_TYPE);
    if (!data)
        return Fail(ERROR_INVALID_PARAMETER);
    DWORD mode = 0;
    std::memcpy(&mode, data, sizeof mode);
    if (mode != CRYPT_MODE_ECB)
        return Fail(ERROR_CALL_NOT_IMPLEMENTED);
    object->SetEcb();
    return TRUE;
}

BOOL CryptDestroyKey(HCRYPTKEY key)
{
    return Destroy<CryptKey>(key);
}

BOOL CryptEncrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length,
    DWORD bufferLength)
{
    const auto object = WorkingKey(key, hash, flags, length);
    if (!object)
        return FALSE;
    const DWORD plainLength = *length;
    if (!final && plainLength % kCipherBlockSize != 0)
        return Fail(NTE_BAD_DATA);
    // The padded length must fit a DWORD. The largest length let through, 0xFFFFFFF7, becomes
    // 0xFFFFFFF8; one byte more would wrap round to 0.
    if (final && plainLength > 0xFFFFFFFF - kCipherBlockSize)
        return Fail(NTE_BAD_LEN);
    // Final data always grows: 13 bytes become 13 - 5 + 8 = 16, and 16 become 24, with a whole
    // block of padding, so that the last byte is a padding count in either case.
    const DWORD cipherLength = final ? plainLength - plainLength % kCipherBlockSize + kCipherBlockSize : plainLength;
    if (!data) {
        *length = cipherLength;
        return TRUE;
    }
    if (bufferLength < cipherLength) {
        *length = cipherLength;
        return Fail(ERROR_MORE_DATA);
    }
    // For 13 final bytes this writes three bytes of value 3. Without the final flag both ends are
    // equal and nothing is written. The buffer check must come first, since this writes past the
    // plain data.
    std::fill(data + plainLength, data + cipherLength, static_cast<BYTE>(cipherLength - plainLength));
    if (!object->Cipher().Encrypt(data, data, cipherLength))
        return Fail(NTE_FAIL);
    *length = cipherLength;
    return TRUE;
}

BOOL CryptDecrypt(HCRYPTKEY key, HCRYPTHASH hash, BOOL final, DWORD flags, BYTE* data, DWORD* length)
{
    const auto object = WorkingKey(key, hash, flags, length);
    if (!object)
        return FALSE;
    const DWORD cipherLength = *length;
    if (cipherLength % kCipherBlockSize != 0 || (final && cipherLength == 0))
        return Fail(NTE_BAD_DATA);  // a final stretch ends in its padding block
    if (!data && cipherLength != 0)
        return Fail(ERROR_INVALID_PARAMETER);
    const Rc2Cipher& cipher = object->Cipher();
    if (!final)
        return cipher.Decrypt(data, data, cipherLength) ? TRUE : Fail(NTE_FAIL);

    // The last block first, so that wrong padding leaves the data as it came.
    BYTE* const lastBlock = data + cipherLength - kCipherBlockSize;
    BYTE last[kCipherBlockSize];
    // ECB blocks do not depend on one another, so the last one can be deciphered alone into a
    // local buffer.
    if (!cipher.Decrypt(lastBlock, last, kCipherBlockSize))
        return Fail(NTE_FAIL);
    const BYTE padding = last[kCipherBlockSize - 1];
    // The count must be 1 to 8, and that many bytes at the end must all equal it: a block ending
    // in 03 03 03 passes, one ending in 02 03 03 does not.
    if (padding == 0 || padding > kCipherBlockSize
        || !std::all_of(last + kCipherBlockSize - padding, last + kCipherBlockSize, [padding](BYTE b) { return b == padding; }))
        return Fail(NTE_BAD_DATA);
    if (!cipher.Decrypt(data, data, cipherLength - kCipherBlockSize))
        return Fail(NTE_FAIL);
    // The whole block goes back, padding included, but *length leaves the padding out: 16 bytes
    // with a count of 3 give 13, and 8 bytes with a count of 8 give 0.
    std::memcpy(lastBlock, last, kCipherBlockSize);
    *length = cipherLength - padding;
    return TRUE;
}
