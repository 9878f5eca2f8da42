#pragma once
// The data of one folder before compression, read block by block from its cabinet and, when the
// folder goes on in the next cabinet of a set, from there: a block cut between two cabinets is joined
// before it is decompressed. Every block's sizes and checksum are checked before its bytes are used.

#include "platform/cab/CabinetFormat.h"
#include "platform/cab/Mszip.h"

class CabinetDirectory;
class CabinetSource;
class CallbackMemory;

class FolderStream {
public:
    explicit FolderStream(CallbackMemory& memory);

    // Reads a folder from its start.
    void Start(CabinetSource& source, const CabinetDirectory& directory, USHORT folder);
    // The folder goes on in the first folder of the next cabinet.
    void Continue(CabinetSource& source, const CabinetDirectory& directory);
    // Reads no folder until the next Start.
    void Stop() { m_origin = nullptr; }

    bool IsReading(const CabinetDirectory& directory, USHORT folder) const;
    // The cabinet the stream reads now, and the folder in it.
    const CabinetDirectory& Directory() const { return *m_directory; }
    USHORT Folder() const { return m_folder; }
    TCOMP Type() const { return m_type; }
    // Bytes of the folder given so far.
    ULONGLONG Position() const { return m_position; }

    // Up to count bytes into out, or skipped when out is null; fewer only when the folder's blocks in
    // this cabinet are used up, and NeedsNextCabinet then tells whether that is why.
    DWORD Read(BYTE* out, DWORD count);
    bool NeedsNextCabinet() const;

private:
    void LoadBlock();

    MszipDecompressor m_decompressor;
    // Where the folder was started, and where its next block lies.
    const CabinetDirectory* m_origin = nullptr;
    USHORT m_originFolder = 0;
    CabinetSource* m_source = nullptr;
    const CabinetDirectory* m_directory = nullptr;
    USHORT m_folder = 0;
    TCOMP m_type = tcompTYPE_NONE;
    DWORD m_blocksRead = 0;
    ULONGLONG m_nextBlock = 0;
    ULONGLONG m_position = 0;
    // The compressed bytes of a block; between cabinets, the first part of one cut between them. Neither
    // buffer is cleared: only what a block put there is read, and clearing them was most of a reader's
    // set-up for a small cabinet.
    BYTE m_input[CabinetFormat::kMaxBlockData];
    DWORD m_inputSize = 0;
    BYTE m_output[CabinetFormat::kBlockSize];
    DWORD m_outputSize = 0;
    DWORD m_outputRead = 0;
};
