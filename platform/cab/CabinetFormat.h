#pragma once
// The records of a cabinet file as they lie on disk, little-endian: the header, one record per folder,
// one per file (followed by its name), and one before each block of data; and the checksum of a block.
// A cabinet is the header (with the names of the cabinets before and after it in a set), the folder
// records, the file records, then the data blocks of each folder in turn.

#include "platform/cab/CabinetTypes.h"

#include <cstddef>

namespace CabinetFormat {

inline constexpr BYTE kVersionMinor = 3;
inline constexpr BYTE kVersionMajor = 1;

// Header flags.
inline constexpr USHORT kPreviousCabinet = 0x0001;
inline constexpr USHORT kNextCabinet = 0x0002;
inline constexpr USHORT kReservePresent = 0x0004;

inline constexpr DWORD kHeaderSize = 36;
inline constexpr DWORD kReserveSizesSize = 4;  // after the header when kReservePresent is set
inline constexpr DWORD kFolderSize = 8;
inline constexpr DWORD kFileSize = 16;
inline constexpr DWORD kDataSize = 8;

// A file's folder index when its data crosses the start or the end of the cabinet: it then lies in
// the cabinet's first folder, its last folder, or (both) its only folder.
inline constexpr USHORT kContinuedFromPrevious = 0xFFFD;
inline constexpr USHORT kContinuedToNext = 0xFFFE;
inline constexpr USHORT kContinuedBoth = 0xFFFF;

// Every block of a folder but its last holds this many bytes before compression.
inline constexpr DWORD kBlockSize = 32768;
// The most bytes a block may hold after compression.
inline constexpr DWORD kMaxBlockData = 32768 + 6144;
// The most folders or files a cabinet holds, and blocks a folder holds in one cabinet.
inline constexpr DWORD kMaxCount = 0xFFFF;

struct Header {
    BYTE signature[4] = {'M', 'S', 'C', 'F'};
    DWORD cabinetSize = 0;
    DWORD filesOffset = 0;
    BYTE versionMinor = kVersionMinor;
    BYTE versionMajor = kVersionMajor;
    USHORT folderCount = 0;
    USHORT fileCount = 0;
    USHORT flags = 0;
    USHORT setId = 0;
    USHORT cabinetIndex = 0;  // 0 for the first cabinet of a set

    bool HasSignature() const;
};

// The sizes of the reserved areas, present when the header has kReservePresent.
struct ReserveSizes {
    USHORT header = 0;
    BYTE folder = 0;
    BYTE data = 0;
};

struct Folder {
    DWORD dataOffset = 0;  // of its first block in this cabinet
    USHORT blockCount = 0;
    TCOMP type = tcompTYPE_NONE;
};

struct File {
    DWORD size = 0;
    DWORD folderOffset = 0;  // of its first byte in its folder's data before compression
    USHORT folder = 0;
    USHORT date = 0;
    USHORT time = 0;
    USHORT attribs = 0;
};

struct Data {
    DWORD checksum = 0;  // 0: not checked
    USHORT compressedSize = 0;
    USHORT uncompressedSize = 0;  // 0: the block goes on at the start of the next cabinet
};

void Encode(const Header& header, BYTE* out);
void Encode(const Folder& folder, BYTE* out);
void Encode(const File& file, BYTE* out);
void Encode(const Data& data, BYTE* out);

Header DecodeHeader(const BYTE* in);
ReserveSizes DecodeReserveSizes(const BYTE* in);
Folder DecodeFolder(const BYTE* in);
File DecodeFile(const BYTE* in);
Data DecodeData(const BYTE* in);

// The checksum a data record holds: over its compressed bytes, its two sizes and its reserved area.
DWORD DataChecksum(const Data& data, const BYTE* reserve, std::size_t reserveSize, const BYTE* bytes);

}  // namespace CabinetFormat
