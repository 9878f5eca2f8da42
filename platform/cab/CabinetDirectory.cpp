/*
 * Reads the header, the reserve sizes, the neighbours' names, the folder records and the file
 * records of a cabinet, and throws at the first one that does not fit. The constructor does all
 * the reading, with ReadText moving the shared offset past each text. The other queries work from
 * the stored records and lean on its checks: FolderOf and Capacity test no range of their own.
 */
#include "platform/cab/CabinetDirectory.h"

#include "platform/cab/CabinetCall.h"
#include "platform/cab/CabinetSource.h"
#include "platform/cab/Fdi.h"

#include <algorithm>
#include <cstring>

using namespace CabinetFormat;

namespace {

bool IsContinuation(USHORT folder)
{
    return folder >= kContinuedFromPrevious;
}

}  // namespace

CabinetDirectory::CabinetDirectory(CabinetSource& source, std::pmr::memory_resource* memory)
    : m_previousCabinet(memory),
      m_previousDisk(memory),
      m_nextCabinet(memory),
      m_nextDisk(memory),
      m_folders(memory),
      m_files(memory)
{
    const LONGLONG size = source.Size();
    // A negative size leaves the source's own limit in place; otherwise the limit can shrink here
    // but not grow.
    if (size >= 0)
        source.SetLimit(std::min<ULONGLONG>(size, source.Limit()));
    BYTE bytes[kHeaderSize + kReserveSizesSize];
    source.ReadAt(0, bytes, kHeaderSize, FDIERROR_NOT_A_CABINET);
    m_header = CheckedHeader(bytes);
    // A cabinet cut short fails here, before any of its files is begun.
    if (m_header.cabinetSize < kHeaderSize || m_header.cabinetSize > source.Limit())
        ThrowCorruptCabinet();
    // ReadText measures the room for a text against this limit, so it is set before the first text
    // is read.
    source.SetLimit(m_header.cabinetSize);

    ULONGLONG offset = kHeaderSize;
    if (m_header.flags & kReservePresent) {
        source.ReadAt(offset, bytes, kReserveSizesSize);
        m_reserve = DecodeReserveSizes(bytes);
        // Steps over the header's reserved bytes unread: with 20 of them, what follows starts at
        // 36 + 4 + 20 = 60.
        offset += kReserveSizesSize + m_reserve.header;
    }
    if (HasPrevious()) {
        m_previousCabinet = ReadText(source, offset);
        m_previousDisk = ReadText(source, offset);
    }
    if (HasNext()) {
        m_nextCabinet = ReadText(source, offset);
        m_nextDisk = ReadText(source, offset);
    }

    // The stride includes the reserved bytes of a record, though only its 8 fixed bytes are read:
    // with 4 reserved, records lie 12 bytes apart.
    const DWORD folderSize = kFolderSize + m_reserve.folder;
    for (USHORT index = 0; index < m_header.folderCount; ++index, offset += folderSize) {
        source.ReadAt(offset, bytes, kFolderSize);
        const Folder folder = DecodeFolder(bytes);
        const DWORD blockHeader = kDataSize + m_reserve.data;
        // Summed in 64 bits, because in 32 an offset of 0xFFFFFFFF plus 8 would wrap to 7 and
        // pass. A folder without blocks may hold any offset.
        if (folder.blockCount > 0 && static_cast<ULONGLONG>(folder.dataOffset) + blockHeader > m_header.cabinetSize)
            ThrowCorruptCabinet();
        m_folders.push_back(folder);
    }

    offset = m_header.filesOffset;
    for (USHORT index = 0; index < m_header.fileCount; ++index) {
        source.ReadAt(offset, bytes, kFileSize);
        offset += kFileSize;
        const File file = DecodeFile(bytes);
        // A plain index must name a folder already read; a continuation value needs at least one
        // folder to resolve to and the neighbour it points at.
        const bool fits = IsContinuation(file.folder)
                              ? !m_folders.empty() &&
                                    (file.folder != kContinuedToNext || HasNext()) &&
                                    (file.folder != kContinuedFromPrevious || HasPrevious()) &&
                                    (file.folder != kContinuedBoth || (HasPrevious() && HasNext()))
                              : file.folder < m_folders.size();
        if (!fits)
            ThrowCorruptCabinet();
        // One such file is enough to set the flag, so it is final only after the last file record.
        m_firstFolderContinued |= file.folder == kContinuedFromPrevious || file.folder == kContinuedBoth;
        m_files.push_back({file, ReadText(source, offset)});
    }
}

Header CabinetDirectory::CheckedHeader(const BYTE* bytes)
{
    // The type is qualified because inside the class the plain name Header finds the accessor.
    const CabinetFormat::Header header = DecodeHeader(bytes);
    if (!header.HasSignature())
        throw CabinetFailure{FDIERROR_NOT_A_CABINET};
    if (header.versionMajor != kVersionMajor || header.versionMinor != kVersionMinor)
        throw CabinetFailure{FDIERROR_UNKNOWN_CABINET_VERSION};
    return header;
}

// With three folders, kContinuedToNext gives 2, the other two continuation values give 0, and a
// plain index stands as it is. The list must not be empty, or the subtraction wraps.
USHORT CabinetDirectory::FolderOf(const File& file) const
{
    if (file.folder == kContinuedToNext)
        return static_cast<USHORT>(m_folders.size() - 1);
    return IsContinuation(file.folder) ? 0 : file.folder;
}

// A file with the plain index 0 counts too once another file shows that folder 0 began earlier,
// since both share one run of folder data.
bool CabinetDirectory::BeginsBefore(const File& file) const
{
    return file.folder == kContinuedFromPrevious || file.folder == kContinuedBoth ||
           (m_firstFolderContinued && FolderOf(file) == 0);
}

// With no reserved bytes the smallest block takes 9, so 900 bytes of room hold at most 100 blocks.
// A count of 3 then gives 3 * 32768 = 98304, or 900 if the folder is stored.
ULONGLONG CabinetDirectory::Capacity(USHORT folder) const
{
    const Folder& record = m_folders[folder];
    // The smallest block is its record and one byte.
    const ULONGLONG smallest = kDataSize + m_reserve.data + 1;
    // A folder without blocks may point past the end; the min makes its room 0 instead of letting
    // the difference wrap.
    const ULONGLONG room = m_header.cabinetSize - std::min<ULONGLONG>(record.dataOffset, m_header.cabinetSize);
    const ULONGLONG capacity = std::min<ULONGLONG>(record.blockCount, room / smallest) * kBlockSize;
    // Stored data gives no more bytes than it takes.
    return record.type == tcompTYPE_NONE ? std::min(capacity, room) : capacity;
}

std::pmr::string CabinetDirectory::ReadText(CabinetSource& source, ULONGLONG& offset)
{
    // A text is at most CB_MAX_FILENAME bytes with its terminator, and never runs past the cabinet.
    BYTE bytes[CB_MAX_FILENAME];
    const ULONGLONG left = source.Limit() - std::min(offset, source.Limit());
    const DWORD size = static_cast<DWORD>(std::min<ULONGLONG>(sizeof bytes, left));
    source.ReadAt(offset, bytes, size);
    // The terminator must lie within the bytes read, so a text has at most CB_MAX_FILENAME - 1
    // characters. ForCaller in the extraction copies into buffers of that size and relies on it.
    const void* end = std::memchr(bytes, 0, size);
    if (!end)
        ThrowCorruptCabinet();
    const std::size_t length = static_cast<const BYTE*>(end) - bytes;
    offset += length + 1;
    // Borrows the allocator of m_files so that the text comes from the memory resource given to
    // the constructor, not the default one.
    return std::pmr::string(reinterpret_cast<const char*>(bytes), length, m_files.get_allocator());
}

void ThrowCorruptCabinet()
{
    throw CabinetFailure{FDIERROR_CORRUPT_CABINET};
}
