/*
 * Enciphers byte arrays, streams and prefixed texts with one CryptoAPI key that the constructor
 * derives. The text operations convert to bytes, pass them through EncryptBuffer or DecryptBuffer
 * and code the result as Base64, while EncryptStream cuts its input into whole blocks for
 * EncryptBuffer. Of the members, the operations change only m_pending.
 */
#include "foundation/crypto/DataCrypt.h"

#include "foundation/log/UtilLogs.h"
#include "foundation/text/DataTextEncoding.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <string_view>

namespace {

// CryptDeriveKey reads the key length in bits from the upper 16 bits of its flags.
constexpr DWORD kKeyFlags = 128 << 16 | CRYPT_EXPORTABLE;  // a 128-bit key

// CryptoAPI counts bytes in 32 bits, the padding block included.
constexpr INT_PTR kLargestBuffer = 0xFFFFFFFF - CDataCrypt::kBlockSize;

// Logs the call that failed with the last error; always false.
bool LogFailure(LPCTSTR text)
{
    // Fetched before anything else, since the logging calls may set another last error.
    const DWORD error = GetLastError();
    WriteLog2(g_logsFile, kLogError, CString(), text, error);
    WriteLog2(g_logsTrace, kLogError, CString(), text, error);
    return false;
}

bool Refuse(CArray<BYTE, BYTE>& bytes)
{
    bytes.RemoveAll();
    return false;
}

}  // namespace

CDataCrypt::CDataCrypt(const CString& passPhrase, const CString& prefix, const CDataBase64* codec)
    : m_codec(codec ? codec : &g_base64Standard)
    , m_passPhrase(passPhrase)
    , m_prefix(prefix)
{
    // Reads m_passPhrase, so it runs after the members are set. A failure does not throw; it
    // leaves m_ready false, which IsUsable reports to every operation.
    m_ready = DeriveKey();
}

CDataCrypt::~CDataCrypt()
{
    // The key and the hash belong to the provider, so they go before it. Handles that a broken-off
    // derivation never obtained are still 0 and are skipped.
    if (m_key)
        CryptDestroyKey(m_key);
    if (m_hash)
        CryptDestroyHash(m_hash);
    if (m_provider)
        CryptReleaseContext(m_provider, 0);
}

// The handles obtained before a failing step stay until the destructor.
bool CDataCrypt::DeriveKey()
{
    // CRYPT_VERIFYCONTEXT asks for a temporary context, so no stored key container is needed.
    if (!CryptAcquireContextW(&m_provider, nullptr, MS_STRONG_PROV, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return LogFailure(L"CryptAcquireContext(2) failed, last error:");
    if (!CryptCreateHash(m_provider, CALG_MD5, 0, 0, &m_hash))
        return LogFailure(L"CryptCreateHash(2) failed, last error:");
    const std::string passPhrase = EncodeText(m_passPhrase, textEncodingUtf16LittleEndian);
    const BYTE* const bytes = reinterpret_cast<const BYTE*>(passPhrase.data());
    if (!CryptHashData(m_hash, bytes, static_cast<DWORD>(passPhrase.size()), 0))
        return LogFailure(L"CryptHashData(2) failed, last error:");
    // The digest, the cipher and the flags together determine the key; with one of them changed,
    // texts and files already enciphered would no longer decipher.
    if (!CryptDeriveKey(m_provider, CALG_RC2, m_hash, kKeyFlags, &m_key))
        return LogFailure(L"CryptDeriveKey(2) failed, last error:");
    // The provider would otherwise chain blocks in CBC mode. Under ECB, a stream enciphered over
    // several calls gives the same bytes as one call.
    const DWORD mode = CRYPT_MODE_ECB;
    if (!CryptSetKeyParam(m_key, KP_MODE, reinterpret_cast<const BYTE*>(&mode), 0))
        return LogFailure(L"CryptSetKeyParam(2) failed, last error:");
    return true;
}

bool CDataCrypt::EncryptBuffer(CArray<BYTE, BYTE>& bytes, bool final) const
{
    if (!IsUsable() || bytes.GetSize() > kLargestBuffer)
        return Refuse(bytes);
    if (bytes.IsEmpty())
        return true;
    const DWORD plainLength = static_cast<DWORD>(bytes.GetSize());
    DWORD length = plainLength;
    // Without a buffer, CryptEncrypt only reports the room it needs: with the final flag, 5 bytes
    // need 8 and 8 bytes need 16.
    if (!CryptEncrypt(m_key, 0, final, 0, nullptr, &length, 0))
        return Refuse(bytes);
    bytes.SetSize(std::max(length, plainLength));
    // The size query replaced length with the output size, while the call below expects the number
    // of plain bytes and returns the enciphered number.
    length = plainLength;
    if (!CryptEncrypt(m_key, 0, final, 0, bytes.GetData(), &length, static_cast<DWORD>(bytes.GetSize())))
        return Refuse(bytes);
    bytes.SetSize(length);
    return true;
}

bool CDataCrypt::DecryptBuffer(CArray<BYTE, BYTE>& bytes, bool final) const
{
    if (!IsUsable() || bytes.GetSize() > kLargestBuffer)
        return Refuse(bytes);
    if (bytes.IsEmpty())
        return true;
    DWORD length = static_cast<DWORD>(bytes.GetSize());
    if (!CryptDecrypt(m_key, 0, final, 0, bytes.GetData(), &length))
        return Refuse(bytes);
    // With the final flag, CryptDecrypt has lowered length by the padding, so the array shrinks to
    // the plain bytes.
    bytes.SetSize(length);
    return true;
}

bool CDataCrypt::EncryptStream(const BYTE* data, UINT length, CArray<BYTE, BYTE>& out)
{
    if (!data) {
        // The waiting bytes are cleared before enciphering, so the object can take a new stream
        // even if that fails.
        out.Copy(m_pending);
        m_pending.RemoveAll();
        return EncryptBuffer(out, true);
    }
    // The stream so far is the pending bytes followed by the data: out takes its whole blocks.
    const INT_PTR pending = m_pending.GetSize();
    const INT_PTR total = pending + length;
    // With 5 bytes pending and 14 arriving, total is 19 and rest 3: out takes the 5 and the first
    // 11 of the data, and the last 3 wait.
    const INT_PTR rest = total % kBlockSize;
    // Equal only when there are fewer than 8 bytes in all, so the piece just joins the waiting
    // ones.
    if (total == rest) {
        m_pending.SetSize(total);
        std::copy_n(data, length, m_pending.GetData() + pending);
        out.RemoveAll();
    } else {
        out.SetSize(total - rest);
        std::copy_n(m_pending.GetData(), pending, out.GetData());
        std::copy_n(data, total - rest - pending, out.GetData() + pending);
        // The old waiting bytes are already in out by now. Fewer than 8 were waiting and out took
        // at least 8, so the new tail lies wholly within data.
        m_pending.SetSize(rest);
        std::copy_n(data + length - rest, rest, m_pending.GetData());
    }
    return EncryptBuffer(out, false);
}

CString CDataCrypt::EncryptText(const CString& text) const
{
    // A text that carries the prefix counts as enciphered already, so protecting it twice does no
    // harm. An empty prefix begins every text and must not trigger this.
    if (!IsUsable() || (!m_prefix.IsEmpty() && BeginsWithPrefix(text)))
        return text;
    const std::string plain = EncodeText(text, textEncodingUtf16LittleEndian);
    CArray<BYTE, BYTE> bytes;
    bytes.SetSize(static_cast<INT_PTR>(plain.size()));
    std::copy(plain.begin(), plain.end(), bytes.GetData());
    if (!EncryptBuffer(bytes, true))
        return text;
    // Three characters make 6 bytes, one padded block of 8 and so 12 Base64 characters after the
    // prefix.
    return m_prefix + m_codec->Encode(bytes.GetData(), static_cast<int>(bytes.GetSize()));
}

CString CDataCrypt::DecryptText(const CString& text) const
{
    const std::optional<std::string> bytes = DecipherText(text);
    if (!bytes)
        return text;
    // An odd last byte is half a UTF-16 unit and is cut off: 9 bytes decode as 8.
    return DecodeText(std::string_view(*bytes).substr(0, bytes->size() & ~size_t(1)), textEncodingUtf16LittleEndian);
}

CString CDataCrypt::DecryptTextUtf8(const CString& text) const
{
    const std::optional<std::string> bytes = DecipherText(text);
    return bytes ? DecodeText(*bytes, textEncodingUtf8) : text;
}

std::optional<std::string> CDataCrypt::DecipherText(const CString& text) const
{
    if (!IsUsable() || !BeginsWithPrefix(text))
        return std::nullopt;
    const CString body = text.Mid(m_prefix.GetLength());
    CArray<BYTE, BYTE> bytes;
    m_codec->Decode(body, bytes);
    // Only an empty body stands for the empty text; one whose characters give no bytes is damaged.
    if ((bytes.IsEmpty() && !body.IsEmpty()) || !DecryptBuffer(bytes, true))
        return std::nullopt;
    // The explicit length keeps zero bytes, which UTF-16LE text is full of.
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<size_t>(bytes.GetSize()));
}
