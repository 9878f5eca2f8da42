#pragma once
// Writes one cabinet, to a disk file or to a named memory file, from disk files or from buffers in
// memory: a single cabinet (never a set), MSZIP-compressed, each name stored as UTF-8 and each time as
// UTC. A password enciphers the bytes of the cabinet file as a whole; nothing in the file tells so.
//
// Used once: construct (the cabinet is started), add files, CloseCabinet (or only the destructor, which
// writes the cabinet too). Every operation holds the process-wide writer lock.

#include "foundation/cabinet/UtilCabinet.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>
#include <vector>

namespace Cabinet {
class CCompress;
}

class CUtilCabinetCompress : public CUtilCabinet {
public:
    // An empty path is "Cabinet.cab". With the in-memory flag the cabinet is the memory file of that
    // name, and sources are looked up among the memory files first. Without MSZIP the engine asks for
    // LZX, which the cabinet library does not write: every file added then fails. A cabinet that
    // cannot be started is logged; the later calls fail.
    CUtilCabinetCompress(const CString& cabinetPath, const CString& password, bool inMemory, bool mszip,
                         CDataMemoryFiles* memoryFiles);
    ~CUtilCabinetCompress() override;

    // An empty name stores the file under its own name (title and extension).
    bool AddFile(const CString& sourcePath, const CString& nameInCabinet, bool compress);
    // The buffer stays the caller's; a memory file of that name is replaced for the addition and gone
    // afterwards.
    bool AddMemoryFile(const BYTE* data, UINT length, const CString& nameInCabinet, bool compress);
    // True when the cabinet was written: false also when it could not be started, so that nothing is
    // taken for stored that was not. A cabinet in memory is read from its first byte afterwards.
    bool CloseCabinet();

    CString GetLastErrorText();

    void Lock() override;
    void Unlock() override;

private:
    CString m_cabinetPath;
    std::unique_ptr<Cabinet::CCompress> m_engine;
    bool m_started = false;
};

// Packs the files, MSZIP-compressed under their own names, into a new cabinet on disk, and deletes
// those that it holds once it is written: a file goes only when its copy is safe.
void MoveFilesIntoCabinet(const CString& cabinetPath, const std::vector<CString>& files);
