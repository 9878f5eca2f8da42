/*
 * Turns the cabinet's records into bytes and back, field by field at fixed offsets, so neither
 * struct padding nor the machine's byte order reaches the disk. The 16-bit and 32-bit helpers at
 * the top carry all the multi-byte fields and also feed the block checksum. No function checks a
 * length: the caller's buffer must hold the whole fixed record. Values are not judged here either,
 * apart from the signature test.
 */
#include "platform/cab/CabinetFormat.h"

#include <algorithm>

namespace CabinetFormat {
namespace {

void Put16(BYTE* out, USHORT value)
{
    out[0] = static_cast<BYTE>(value);
    out[1] = static_cast<BYTE>(value >> 8);
}

void Put32(BYTE* out, DWORD value)
{
    Put16(out, static_cast<USHORT>(value));
    Put16(out + 2, static_cast<USHORT>(value >> 16));
}

USHORT Get16(const BYTE* in)
{
    return static_cast<USHORT>(in[0] | (in[1] << 8));
}

DWORD Get32(const BYTE* in)
{
    // The high half is widened before the shift; as a promoted int, a value of 0x8000 or more
    // would be shifted into the sign bit.
    return Get16(in) | (static_cast<DWORD>(Get16(in + 2)) << 16);
}

// The format's checksum: the little-endian 32-bit words XORed together, and the one to three bytes
// left over XORed in as one value, the first of them highest.
DWORD Checksum(const BYTE* bytes, std::size_t size, DWORD seed)
{
    // The seed lets one sum go on from another, which is how DataChecksum joins three separate
    // areas.
    DWORD sum = seed;
    const BYTE* end = bytes + size - size % 4;
    for (; bytes != end; bytes += 4)
        sum ^= Get32(bytes);
    DWORD rest = 0;
    // Three bytes left over, 11 22 33 in hex, give 0x112233, where Get32's byte order would have
    // made it 0x332211.
    for (std::size_t left = size % 4; left > 0; --left)
        rest |= static_cast<DWORD>(*bytes++) << (8 * (left - 1));
    return sum ^ rest;
}

}  // namespace

bool Header::HasSignature() const
{
    static constexpr BYTE kSignature[4] = {'M', 'S', 'C', 'F'};
    return std::equal(signature, signature + 4, kSignature);
}

void Encode(const Header& header, BYTE* out)
{
    // Bytes 4 to 7, 12 to 15 and 20 to 23 belong to no field of Header; without the fill they
    // would keep whatever the buffer held.
    std::fill(out, out + kHeaderSize, BYTE{0});
    std::copy(header.signature, header.signature + 4, out);
    Put32(out + 8, header.cabinetSize);
    Put32(out + 16, header.filesOffset);
    out[24] = header.versionMinor;
    out[25] = header.versionMajor;
    Put16(out + 26, header.folderCount);
    Put16(out + 28, header.fileCount);
    Put16(out + 30, header.flags);
    Put16(out + 32, header.setId);
    Put16(out + 34, header.cabinetIndex);
}

// Writes the 8 fixed bytes only; a reserved area after the record is left to the caller.
void Encode(const Folder& folder, BYTE* out)
{
    Put32(out, folder.dataOffset);
    Put16(out + 4, folder.blockCount);
    Put16(out + 6, folder.type);
}

void Encode(const File& file, BYTE* out)
{
    Put32(out, file.size);
    Put32(out + 4, file.folderOffset);
    Put16(out + 8, file.folder);
    Put16(out + 10, file.date);
    Put16(out + 12, file.time);
    Put16(out + 14, file.attribs);
}

void Encode(const Data& data, BYTE* out)
{
    Put32(out, data.checksum);
    Put16(out + 4, data.compressedSize);
    Put16(out + 6, data.uncompressedSize);
}

Header DecodeHeader(const BYTE* in)
{
    Header header;
    std::copy(in, in + 4, header.signature);
    header.cabinetSize = Get32(in + 8);
    header.filesOffset = Get32(in + 16);
    header.versionMinor = in[24];
    header.versionMajor = in[25];
    header.folderCount = Get16(in + 26);
    header.fileCount = Get16(in + 28);
    header.flags = Get16(in + 30);
    header.setId = Get16(in + 32);
    header.cabinetIndex = Get16(in + 34);
    return header;
}

ReserveSizes DecodeReserveSizes(const BYTE* in)
{
    return {Get16(in), in[2], in[3]};
}

Folder DecodeFolder(const BYTE* in)
{
    // The values are matched to the struct by position, so the order of the fields in Folder
    // matters here, as it does for the other records decoded this way.
    return {Get32(in), Get16(in + 4), Get16(in + 6)};
}

File DecodeFile(const BYTE* in)
{
    return {Get32(in), Get32(in + 4), Get16(in + 8), Get16(in + 10), Get16(in + 12), Get16(in + 14)};
}

Data DecodeData(const BYTE* in)
{
    return {Get32(in), Get16(in + 4), Get16(in + 6)};
}

// The stored checksum is not an input, so this serves both to fill in a record and to verify one.
// Sizes of 5 compressed and 3 uncompressed enter the sum as the word 0x00030005.
DWORD DataChecksum(const Data& data, const BYTE* reserve, std::size_t reserveSize, const BYTE* bytes)
{
    BYTE sizes[4];
    Put16(sizes, data.compressedSize);
    Put16(sizes + 2, data.uncompressedSize);
    const DWORD sum = Checksum(bytes, data.compressedSize, 0);
    // The sizes make one whole word, so the reserved area after them keeps its alignment.
    return Checksum(reserve, reserveSize, Checksum(sizes, sizeof sizes, sum));
}

}  // namespace CabinetFormat
