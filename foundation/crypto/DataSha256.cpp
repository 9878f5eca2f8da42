/*
 * Computes SHA-256 over data that arrives in pieces, with hexadecimal and keyed forms. Feed passes
 * full blocks to Compress, which also counts their bytes, so the byte count covers only compressed
 * blocks and m_waiting the remainder. GetDigest puts the two together and finishes on a copy, so a
 * digest can be taken in mid-stream and feeding can go on.
 */
#include "foundation/crypto/DataSha256.h"

#include "foundation/crypto/DataDigestBlocks.h"

#include <algorithm>
#include <bit>

using namespace DataDigestBlocks;

namespace {

constexpr DWORD kRoundConstants[64] = {
    0x428A2F98, 0x71374491, 0xB5C0FBCF, 0xE9B5DBA5, 0x3956C25B, 0x59F111F1, 0x923F82A4, 0xAB1C5ED5,
    0xD807AA98, 0x12835B01, 0x243185BE, 0x550C7DC3, 0x72BE5D74, 0x80DEB1FE, 0x9BDC06A7, 0xC19BF174,
    0xE49B69C1, 0xEFBE4786, 0x0FC19DC6, 0x240CA1CC, 0x2DE92C6F, 0x4A7484AA, 0x5CB0A9DC, 0x76F988DA,
    0x983E5152, 0xA831C66D, 0xB00327C8, 0xBF597FC7, 0xC6E00BF3, 0xD5A79147, 0x06CA6351, 0x14292967,
    0x27B70A85, 0x2E1B2138, 0x4D2C6DFC, 0x53380D13, 0x650A7354, 0x766A0ABB, 0x81C2C92E, 0x92722C85,
    0xA2BFE8A1, 0xA81A664B, 0xC24B8B70, 0xC76C51A3, 0xD192E819, 0xD6990624, 0xF40E3585, 0x106AA070,
    0x19A4C116, 0x1E376C08, 0x2748774C, 0x34B0BCB5, 0x391C0CB3, 0x4ED8AA4A, 0x5B9CCA4F, 0x682E6FF3,
    0x748F82EE, 0x78A5636F, 0x84C87814, 0x8CC70208, 0x90BEFFFA, 0xA4506CEB, 0xBEF9A3F7, 0xC67178F2,
};

CStringA HexText(const BYTE (&digest)[CDataSha256::kDigestSize])
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char text[2 * CDataSha256::kDigestSize];
    for (UINT i = 0; i < CDataSha256::kDigestSize; ++i) {
        // The high half of the byte comes first: 0x3A becomes "3a".
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 15];
    }
    // The array has no terminating zero, so its length of 64 is passed along.
    return CStringA(text, static_cast<int>(sizeof text));
}

}  // namespace

void CDataSha256::Init()
{
    static constexpr DWORD kInitial[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                          0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
    m_byteCountLow = 0;
    m_byteCountHigh = 0;
    // With nothing waiting, old bytes in m_block are never read, so they need no clearing.
    m_waiting = 0;
    std::copy(std::begin(kInitial), std::end(kInitial), m_state);
}

void CDataSha256::Update(const BYTE* bytes, UINT count)
{
    m_waiting = Feed(m_block, m_waiting, bytes, count, [this](const BYTE* block) { Compress(block); });
}

void CDataSha256::GetDigest(BYTE (&digest)[kDigestSize]) const
{
    // Padding runs on a copy, which leaves this stream as it was.
    CDataSha256 end = *this;
    // Taken from this object, because Pad's calls of Compress raise the counters of the copy.
    // After 100 bytes the count is 64 and 36 wait, which gives 800 bits.
    const ULONGLONG byteCount = (static_cast<ULONGLONG>(m_byteCountHigh) << 32 | m_byteCountLow) + m_waiting;
    // Up to 55 waiting bytes leave room for the 0x80 and the length in one block; from 56 on Pad
    // compresses a second one.
    Pad(end.m_block, end.m_waiting, byteCount * 8, [&end](const BYTE* block) { end.Compress(block); });
    for (int i = 0; i < 8; ++i)
        StoreBigEndian(end.m_state[i], digest + 4 * i);
}

CStringA CDataSha256::GetHexDigest() const
{
    BYTE digest[kDigestSize];
    GetDigest(digest);
    return HexText(digest);
}

// The block may be m_block or the caller's own memory; it is only read, and its words are copied
// into w first.
void CDataSha256::Compress(const BYTE* block)
{
    DWORD w[64];
    for (int t = 0; t < 16; ++t)
        w[t] = LoadBigEndian(block + 4 * t);
    for (int t = 16; t < 64; ++t) {
        const DWORD s0 = std::rotr(w[t - 15], 7) ^ std::rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const DWORD s1 = std::rotr(w[t - 2], 17) ^ std::rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
        // Each word needs those 2, 7, 15 and 16 places before it, so the schedule is filled in
        // ascending order.
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }

    DWORD a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    DWORD e = m_state[4], f = m_state[5], g = m_state[6], h = m_state[7];
    for (int t = 0; t < 64; ++t) {
        const DWORD sum1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const DWORD choice = (e & f) ^ (~e & g);
        // Shared by the new e and the new a, and computed while e to h still hold the old values.
        const DWORD first = h + sum1 + choice + kRoundConstants[t] + w[t];
        const DWORD sum0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const DWORD majority = (a & b) ^ (a & c) ^ (b & c);
        // Moves from h down to a, so that every variable receives its neighbour's old value; e
        // must read d before d is replaced.
        h = g;
        g = f;
        f = e;
        e = d + first;
        d = c;
        c = b;
        b = a;
        a = first + sum0 + majority;
    }
    // The rounds ran on copies, so m_state still holds the value from before this block, to which
    // the result is added.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
    m_state[4] += e;
    m_state[5] += f;
    m_state[6] += g;
    m_state[7] += h;

    // Counting here covers blocks from Feed and from Pad alike, the latter on GetDigest's copy
    // only. Every step adds 64, so a low word below 64 has wrapped: 0xFFFFFFC0 becomes 0 and
    // carries.
    m_byteCountLow += kBlockSize;
    if (m_byteCountLow < kBlockSize)
        ++m_byteCountHigh;
}

CStringA Sha256Hex(const CStringA& text)
{
    CDataSha256 engine;
    // The length comes from the string, so zero bytes inside it are digested and the terminator is
    // not.
    engine.Update(reinterpret_cast<const BYTE*>(static_cast<const char*>(text)), text.GetLength());
    return engine.GetHexDigest();
}

// Takes the message before the key and the digest last, whereas HmacSha1 takes the digest first
// and the key before the message.
void HmacSha256(const BYTE* message, UINT messageLength, const BYTE* key, UINT keyLength,
                BYTE (&digest)[CDataSha256::kDigestSize])
{
    CDataSha256 engine;
    BYTE keyBlock[kBlockSize] = {};
    // A longer key is replaced by its 32-byte digest, followed by 32 zeros; one of exactly 64
    // bytes is used as it is. HmacSha1 cuts long keys instead, so the two treat the same key
    // differently.
    if (keyLength > kBlockSize) {
        BYTE keyDigest[CDataSha256::kDigestSize];
        engine.Update(key, keyLength);
        engine.GetDigest(keyDigest);
        std::copy(std::begin(keyDigest), std::end(keyDigest), keyBlock);
    } else if (keyLength > 0) {
        std::copy(key, key + keyLength, keyBlock);
    }
    // The engine may still hold the key's bytes from above; KeyedDigest calls Init before each
    // pass, which discards them.
    KeyedDigest(engine, keyBlock, message, messageLength, digest,
                [](const CDataSha256& sha, BYTE (&out)[CDataSha256::kDigestSize]) { sha.GetDigest(out); });
}

CStringA HmacSha256Hex(const BYTE* message, UINT messageLength, const BYTE* key, UINT keyLength)
{
    BYTE digest[CDataSha256::kDigestSize];
    HmacSha256(message, messageLength, key, keyLength, digest);
    return HexText(digest);
}
