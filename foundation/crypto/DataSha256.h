#pragma once
// SHA-256 (FIPS 180) and HMAC-SHA256 (RFC 2104), the building blocks of signed cloud requests.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataSha256 {
public:
    static constexpr UINT kDigestSize = 32;

    CDataSha256() { Init(); }

    void Init();
    void Update(const BYTE* bytes, UINT count);
    // The digest of the bytes so far; the stream goes on, so more may be added and the digest taken again.
    void GetDigest(BYTE (&digest)[kDigestSize]) const;
    // 64 lower-case hexadecimal characters.
    CStringA GetHexDigest() const;

private:
    void Compress(const BYTE* block);

    DWORD m_byteCountLow = 0;  // of the whole blocks compressed
    DWORD m_byteCountHigh = 0;
    UINT m_waiting = 0;  // bytes in m_block
    BYTE m_block[64] = {};
    DWORD m_state[8] = {};
};

// Of the text's bytes, without a terminator.
CStringA Sha256Hex(const CStringA& text);
void HmacSha256(const BYTE* message, UINT messageLength, const BYTE* key, UINT keyLength,
                BYTE (&digest)[CDataSha256::kDigestSize]);
CStringA HmacSha256Hex(const BYTE* message, UINT messageLength, const BYTE* key, UINT keyLength);
