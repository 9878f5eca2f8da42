#pragma once
// The context behind HFCI (Fci.h). Added files go into the current folder, compressed block by
// block into the temporary file; a flush lays the gathered content out into the cabinets of a set
// (CabinetLayout) and writes each cabinet front to back. Failures are thrown as CabinetFailure, and
// leave the context as it was before the call, but for the bytes of a file that failed while being
// read, which stay in its folder unnamed.

#include "platform/cab/CabinetFormat.h"
#include "platform/cab/CabinetLayout.h"
#include "platform/cab/CallbackMemory.h"
#include "platform/cab/Fci.h"
#include "platform/cab/Mszip.h"
#include "platform/cab/WriterFiles.h"

class CabinetWriter {
public:
    struct Callbacks {
        WriterFiles::Callbacks files;
        PFNFCIFILEPLACED filePlaced = nullptr;
        PFNFCIGETTEMPFILE tempFile = nullptr;
        PFNFCIALLOC alloc = nullptr;
        PFNFCIFREE free = nullptr;
    };

    CabinetWriter(const Callbacks& callbacks, const CCAB& description, PERF errors);
    CabinetWriter(const CabinetWriter&) = delete;
    CabinetWriter& operator=(const CabinetWriter&) = delete;

    PERF Errors() const { return m_errors; }
    PFNFCIFREE FreeFunction() const { return m_memory.FreeCallback(); }

    void AddFile(const char* source, const char* name, bool execute, PFNFCISTATUS status, PFNFCIGETOPENINFO openInfo,
                 TCOMP type);
    void FlushFolder(PFNFCISTATUS status);
    void FlushCabinet(PFNFCIGETNEXTCABINET nextCabinet, PFNFCISTATUS status);
    // Deletes the temporary file; false when that fails.
    bool RemoveTempFile() { return m_temp.Remove(); }

private:
    void OpenFolder(TCOMP type);
    void CommitBlock(PFNFCISTATUS status);
    // Names the next cabinet of a set in the description, after the cabinet of the given size.
    void NameNextCabinet(CCAB& description, PFNFCIGETNEXTCABINET nextCabinet, ULONGLONG previousSize) const;
    // Writes one cabinet of a set: its number in the set, and the cabinets before and after it.
    void WriteCabinet(const CabinetPlan& plan, const CCAB& description, USHORT index, const CCAB* previous,
                      const CCAB* next, PFNFCISTATUS status);
    // The header, folder and file records of a cabinet, which its data follows.
    std::pmr::vector<BYTE> Directory(const CabinetPlan& plan, const CCAB& description, USHORT index,
                                     const CCAB* previous, const CCAB* next);
    void WriteData(INT_PTR cabinet, const CabinetPlan& plan, PFNFCISTATUS status);
    void Report(PFNFCISTATUS status, UINT type, ULONGLONG first, ULONGLONG second) const;

    PFNFCIFILEPLACED m_filePlaced;
    PERF m_errors;
    WriterFiles m_files;
    CallbackMemory m_memory;
    CCAB m_description;
    MszipCompressor m_compressor;
    WriterTempFile m_temp;
    // The description names a cabinet not yet written; after a flush the next one must be asked for.
    bool m_named = true;
    ULONGLONG m_lastCabinetSize = 0;
    PendingContent m_content;
    // The last folder of the content takes the next file.
    bool m_folderOpen = false;
    // The bytes of the block being filled.
    BYTE m_block[CabinetFormat::kBlockSize] = {};
    UINT m_blockSize = 0;
    // A data record and its bytes: a block as it is compressed, or a piece as it is copied.
    BYTE m_data[CabinetFormat::kDataSize + CabinetFormat::kMaxBlockData] = {};
};
