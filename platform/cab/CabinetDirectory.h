#pragma once
// What a cabinet says of itself: its header with the names of its neighbours in a set, its folders and
// its files, read and checked against the bytes the file really holds. Everything here comes from
// outside: a count or offset that the cabinet cannot hold makes it corrupt before anything is kept.

#include "platform/cab/CabinetFormat.h"

#include <memory_resource>
#include <string>
#include <vector>

class CabinetSource;

// How reading gives up on bytes that no cabinet holds: a CabinetFailure of FDIERROR_CORRUPT_CABINET.
[[noreturn]] void ThrowCorruptCabinet();

struct DirectoryFile {
    CabinetFormat::File record;
    std::pmr::string name;
};

class CabinetDirectory {
public:
    // Throws a CabinetFailure: FDIERROR_NOT_A_CABINET, FDIERROR_UNKNOWN_CABINET_VERSION or
    // FDIERROR_CORRUPT_CABINET. Leaves the source limited to the cabinet's declared size.
    CabinetDirectory(CabinetSource& source, std::pmr::memory_resource* memory);

    // The header alone, for a quick look at a file: the same first two failures.
    static CabinetFormat::Header CheckedHeader(const BYTE* bytes);

    const CabinetFormat::Header& Header() const { return m_header; }
    const CabinetFormat::ReserveSizes& Reserve() const { return m_reserve; }
    bool HasPrevious() const { return m_header.flags & CabinetFormat::kPreviousCabinet; }
    bool HasNext() const { return m_header.flags & CabinetFormat::kNextCabinet; }
    const std::pmr::string& PreviousCabinet() const { return m_previousCabinet; }
    const std::pmr::string& PreviousDisk() const { return m_previousDisk; }
    const std::pmr::string& NextCabinet() const { return m_nextCabinet; }
    const std::pmr::string& NextDisk() const { return m_nextDisk; }
    const std::pmr::vector<CabinetFormat::Folder>& Folders() const { return m_folders; }
    const std::pmr::vector<DirectoryFile>& Files() const { return m_files; }

    // The folder a file's data lies in here, its continuation value resolved.
    USHORT FolderOf(const CabinetFormat::File& file) const;
    // The first folder goes on from the cabinet before this one.
    bool FirstFolderContinued() const { return m_firstFolderContinued; }
    // The file's data begins in an earlier cabinet: this one alone cannot give it.
    bool BeginsBefore(const CabinetFormat::File& file) const;
    // The most bytes before compression that a folder's blocks here can give: as many blocks as the
    // bytes from its first one on can hold, each at most one full block, and stored ones no more than
    // those bytes.
    ULONGLONG Capacity(USHORT folder) const;

private:
    std::pmr::string ReadText(CabinetSource& source, ULONGLONG& offset);

    CabinetFormat::Header m_header;
    CabinetFormat::ReserveSizes m_reserve;
    std::pmr::string m_previousCabinet;
    std::pmr::string m_previousDisk;
    std::pmr::string m_nextCabinet;
    std::pmr::string m_nextDisk;
    std::pmr::vector<CabinetFormat::Folder> m_folders;
    std::pmr::vector<DirectoryFile> m_files;
    bool m_firstFolderContinued = false;
};
