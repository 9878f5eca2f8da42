#pragma once
// The pass-phrase cipher: RC2 in ECB mode under a key derived from the MD5 digest of the pass phrase's
// UTF-16LE bytes. It enciphers whole cabinet files, and keeps protected texts as a prefix followed by
// the Base64 form of their enciphered UTF-16LE bytes. In ECB every 8-byte block deciphers on its own,
// so a reader may decipher any stretch of an enciphered file by its absolute blocks.
//
// An object with an empty pass phrase, or whose key could not be derived, is not usable: its buffer
// operations fail and its text operations return their texts unchanged. The const operations may run
// on several threads at once; a stream belongs to one thread at a time.

#include "foundation/crypto/DataBase64.h"
#include "platform/crypt/CryptoApi.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>
#include <string>

class CDataCrypt {
public:
    static constexpr int kBlockSize = 8;

    // A null codec means g_base64Standard; the codec must outlive the object.
    CDataCrypt(const CString& passPhrase, const CString& prefix, const CDataBase64* codec = nullptr);
    CDataCrypt(const CDataCrypt&) = delete;
    CDataCrypt& operator=(const CDataCrypt&) = delete;
    virtual ~CDataCrypt();

    // In place. With the final flag the last block is padded (n bytes become 8 * (n / 8 + 1)), or its
    // padding checked and taken off; without it the bytes must be whole blocks. On failure, such as
    // padding that is wrong because another pass phrase enciphered the bytes, the array is emptied, so
    // that neither plain nor half-done bytes go on. An empty array succeeds as it is, without a block.
    bool EncryptBuffer(CArray<BYTE, BYTE>& bytes, bool final) const;
    bool DecryptBuffer(CArray<BYTE, BYTE>& bytes, bool final) const;

    // For data that arrives in pieces: out gets every whole block there is so far, enciphered, and up to
    // 7 bytes wait for the next piece. Null data ends the stream: out gets the waiting bytes as the padded
    // final block, or nothing when none wait, so that a stream of whole blocks ends without padding. On
    // failure out is empty.
    bool EncryptStream(const BYTE* data, UINT length, CArray<BYTE, BYTE>& out);

    // The prefix and the Base64 text of the enciphered UTF-16LE bytes; the empty text gives the prefix
    // alone. A text that begins with a prefix that is not empty, or that cannot be enciphered, is
    // returned unchanged.
    CString EncryptText(const CString& text) const;
    // The plain text of an enciphered one. A text that does not begin with the prefix, or that does not
    // decipher (damaged, or enciphered under another pass phrase), is returned unchanged, so that it is
    // kept as it was stored.
    CString DecryptText(const CString& text) const;
    // The same for texts whose enciphered bytes are UTF-8.
    CString DecryptTextUtf8(const CString& text) const;

private:
    bool DeriveKey();
    bool IsUsable() const { return m_ready && !m_passPhrase.IsEmpty(); }
    // Compared exactly; every text begins with an empty prefix.
    bool BeginsWithPrefix(const CString& text) const { return text.Left(m_prefix.GetLength()) == m_prefix; }
    // The deciphered bytes of a text in the enciphered form; none for any other text.
    std::optional<std::string> DecipherText(const CString& text) const;

    const CDataBase64* m_codec;
    bool m_ready = false;
    CString m_passPhrase;
    CString m_prefix;
    HCRYPTPROV m_provider = 0;
    HCRYPTHASH m_hash = 0;
    HCRYPTKEY m_key = 0;
    CArray<BYTE, BYTE> m_pending;  // the tail of a stream that does not fill a block yet
};

// The prefix that marks the options' protected texts, and that the cabinet archives give their ciphers.
inline constexpr LPCTSTR kCryptPrefixPrivate = L"private:";

// Protects the secret values of the options for the life of the process, under the installation's
// options pass phrase.
extern const CDataCrypt g_cryptOptions;
