#pragma once
// What the two 64-byte-block digests share: big-endian words, feeding bytes block by block, the length
// padding, and the keyed form over a key block already brought to 64 bytes.

#include "platform/win/BaseTypes.h"

#include <algorithm>
#include <cstring>

namespace DataDigestBlocks {

inline constexpr UINT kBlockSize = 64;

inline DWORD LoadBigEndian(const BYTE* bytes)
{
    return static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16
        | static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
}

inline void StoreBigEndian(DWORD value, BYTE* bytes)
{
    bytes[0] = static_cast<BYTE>(value >> 24);
    bytes[1] = static_cast<BYTE>(value >> 16);
    bytes[2] = static_cast<BYTE>(value >> 8);
    bytes[3] = static_cast<BYTE>(value);
}

// Tops up the waiting bytes of the block buffer, then compresses whole blocks straight from the caller's
// bytes and keeps the tail. Returns the bytes now waiting.
template <class Compress>
UINT Feed(BYTE* block, UINT waiting, const BYTE* bytes, UINT count, Compress compress)
{
    if (count == 0)
        return waiting;  // bytes may be null then
    if (waiting > 0) {
        const UINT taken = std::min(count, kBlockSize - waiting);
        std::memcpy(block + waiting, bytes, taken);
        waiting += taken;
        bytes += taken;
        count -= taken;
        if (waiting < kBlockSize)
            return waiting;
        compress(block);
    }
    for (; count >= kBlockSize; bytes += kBlockSize, count -= kBlockSize)
        compress(bytes);
    if (count > 0)
        std::memcpy(block, bytes, count);
    return count;
}

// 0x80, zero bytes up to 56 mod 64, then the message length in bits, high byte first.
template <class Compress>
void Pad(BYTE* block, UINT waiting, ULONGLONG bitLength, Compress compress)
{
    block[waiting++] = 0x80;
    if (waiting > kBlockSize - 8) {
        std::memset(block + waiting, 0, kBlockSize - waiting);
        compress(block);
        waiting = 0;
    }
    std::memset(block + waiting, 0, kBlockSize - 8 - waiting);
    StoreBigEndian(static_cast<DWORD>(bitLength >> 32), block + kBlockSize - 8);
    StoreBigEndian(static_cast<DWORD>(bitLength), block + kBlockSize - 4);
    compress(block);
}

// The keyed digest of RFC 2104; finish(engine, out) writes the engine's digest of what it was fed.
template <class Engine, UINT DigestSize, class Finish>
void KeyedDigest(Engine& engine, const BYTE (&keyBlock)[kBlockSize], const BYTE* message, UINT length,
                 BYTE (&digest)[DigestSize], Finish finish)
{
    const auto pass = [&](BYTE padByte, const BYTE* bytes, UINT count) {
        BYTE pad[kBlockSize];
        for (UINT i = 0; i < kBlockSize; ++i)
            pad[i] = keyBlock[i] ^ padByte;
        engine.Init();
        engine.Update(pad, kBlockSize);
        engine.Update(bytes, count);
        finish(engine, digest);
    };
    pass(0x36, message, length);
    pass(0x5C, digest, DigestSize);  // the engine takes the inner digest in before it writes the outer one
}

}  // namespace DataDigestBlocks
