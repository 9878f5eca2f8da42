/*
 * Computes SHA-1 over data that arrives in pieces, and a keyed digest on top of it. Update counts
 * the bits and lets Feed hand every full 64-byte block to Compress, which folds it into m_state;
 * Final pads the rest and writes the state out. After Final, Init must run before the object is
 * fed again.
 */
#include "foundation/crypto/DataSha1.h"

#include "foundation/crypto/DataBase64.h"
#include "foundation/crypto/DataDigestBlocks.h"

#include <algorithm>
#include <bit>
#include <cstring>

using namespace DataDigestBlocks;

void CDataSha1::Init()
{
    static constexpr DWORD kInitial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    std::copy(std::begin(kInitial), std::end(kInitial), m_state);
    m_bitCountLow = 0;
    m_bitCountHigh = 0;
}

void CDataSha1::Update(const BYTE* bytes, UINT count)
{
    // The number of waiting bytes is not stored but follows from the bit count, so it is read
    // before the count advances: after 100 bytes it is 100 % 64 = 36.
    const UINT waiting = (m_bitCountLow >> 3) % kBlockSize;
    const DWORD bits = count << 3;
    m_bitCountLow += bits;
    // The shift by 3 loses the top three bits of count, which belong in the high word. A sum
    // smaller than what was added shows that the low word wrapped.
    m_bitCountHigh += (count >> 29) + (m_bitCountLow < bits ? 1 : 0);
    Feed(m_block, waiting, bytes, count, [this](const BYTE* block) { Compress(block); });
}

void CDataSha1::Final(BYTE (&digest)[kDigestSize])
{
    const ULONGLONG bitLength = static_cast<ULONGLONG>(m_bitCountHigh) << 32 | m_bitCountLow;
    // Pad calls Compress directly rather than Update, so the padding never enters the bit count.
    Pad(m_block, (m_bitCountLow >> 3) % kBlockSize, bitLength, [this](const BYTE* block) { Compress(block); });
    for (int i = 0; i < 5; ++i)
        StoreBigEndian(m_state[i], digest + 4 * i);
    std::memset(m_state, 0, sizeof m_state);
    m_bitCountLow = 0;
    m_bitCountHigh = 0;
    std::memset(m_block, 0, sizeof m_block);
}

void CDataSha1::Compress(const BYTE* block)
{
    DWORD w[80];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);
    for (int t = 16; t < 80; ++t)
        w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);

    DWORD a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
    for (int t = 0; t < 80; ++t) {
        DWORD f = 0;
        DWORD k = 0;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        // Built from all five old values, so it must be computed before they move along.
        const DWORD next = std::rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = next;
    }
    // The block's result is added to the state it started from, which makes each block depend on
    // all before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
}

void HmacSha1(BYTE (&digest)[CDataSha1::kDigestSize], const BYTE* key, UINT keyLength, const BYTE* message,
              UINT messageLength)
{
    // Zero bytes fill up a shorter key, so 20 key bytes are followed by 44 zeros. The key may be
    // null when keyLength is 0.
    BYTE keyBlock[kBlockSize] = {};
    if (keyLength > 0)
        std::copy(key, key + std::min(keyLength, kBlockSize), keyBlock);
    CDataSha1 engine;
    // One engine serves both passes, because KeyedDigest calls Init at the start of each, after
    // Final has cleared it.
    KeyedDigest(engine, keyBlock, message, messageLength, digest,
                [](CDataSha1& sha, BYTE (&out)[CDataSha1::kDigestSize]) { sha.Final(out); });
}

CString HmacSha1Base64(const BYTE* key, UINT keyLength, const BYTE* message, UINT messageLength)
{
    BYTE digest[CDataSha1::kDigestSize];
    HmacSha1(digest, key, keyLength, message, messageLength);
    return g_base64Standard.Encode(digest, CDataSha1::kDigestSize);
}
