#pragma once
// SHA-1 (FIPS 180) and the keyed digest under which passwords are stored and the sharing server's log-in
// is answered.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataSha1 {
public:
    static constexpr UINT kDigestSize = 20;

    CDataSha1() { Init(); }

    void Init();
    void Update(const BYTE* bytes, UINT count);
    // Ends the stream and clears the context; Init starts the next one.
    void Final(BYTE (&digest)[kDigestSize]);

private:
    void Compress(const BYTE* block);

    DWORD m_state[5] = {};
    DWORD m_bitCountLow = 0;
    DWORD m_bitCountHigh = 0;
    BYTE m_block[64] = {};
};

// Not quite RFC 2104: a key longer than 64 bytes is cut to its first 64 instead of being hashed, as the
// digests already stored and the server's checks were made.
void HmacSha1(BYTE (&digest)[CDataSha1::kDigestSize], const BYTE* key, UINT keyLength, const BYTE* message,
              UINT messageLength);
// The standard Base64 text of HmacSha1: 28 characters.
CString HmacSha1Base64(const BYTE* key, UINT keyLength, const BYTE* message, UINT messageLength);
