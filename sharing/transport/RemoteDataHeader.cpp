/*
 * Converts the message header between its wire bytes and its fields one byte at a time, so that
 * neither the host's byte order nor struct padding matters. The address and the two progress
 * counts are not on the wire and stay untouched in both directions.
 */
#include "sharing/transport/RemoteDataHeader.h"

#include <cstdint>

namespace {

// Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never lands in
// the sign bit of an int.
std::uint32_t ReadWord(const BYTE* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
         | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void WriteWord(BYTE* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
}

}  // namespace

void CRemoteDataHeader::Decode(const BYTE (&wire)[kSize])
{
    type = wire[0];
    sequence = static_cast<int>(ReadWord(wire + 1));
    answered = static_cast<int>(ReadWord(wire + 5));
    // A wire value of 0x80000000 or more turns into a negative length here; the range is for the
    // caller to check.
    length = static_cast<int>(ReadWord(wire + 9));
    flags = ReadWord(wire + 13);
}

void CRemoteDataHeader::Encode(BYTE (&wire)[kSize]) const
{
    wire[0] = type;
    WriteWord(wire + 1, static_cast<std::uint32_t>(sequence));
    WriteWord(wire + 5, static_cast<std::uint32_t>(answered));
    WriteWord(wire + 9, static_cast<std::uint32_t>(length));
    WriteWord(wire + 13, flags);
}
