#pragma once
// What the program's cabinet writer (UtilCabinetCompress.h) and reader (UtilCabinetExtract.h) share:
// the memory files they work in, the cipher of their password, and the writers' process-wide lock. The
// engine allows one writer at a time, so every writer of the process takes the writer lock in place of
// a lock of its own; a reader holds its own lock, and readers and a writer may run at once. The locks
// are recursive for the thread that holds them.

#include "foundation/files/DataMemoryFiles.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"

#include <functional>
#include <memory>

class CDataCrypt;

class CUtilCabinet : public CUtilThreadSafeCriticalSection {
public:
    ~CUtilCabinet() override;

protected:
    // The caller's memory files, or the object's own for none. An empty password enciphers nothing.
    CUtilCabinet(const CString& password, CDataMemoryFiles* memoryFiles);

    // Made on first use, exactly once even when two threads come at once, and kept to the end.
    static CUtilThreadSafeCriticalSection& WriterLock();

    // Runs the work with the caller's bytes as the memory file of that name (one it replaces for the
    // while), which is gone afterwards; the engine only reads it.
    bool WithMemoryFile(const CString& name, const BYTE* data, UINT length, const std::function<bool()>& work);

    CDataMemoryFiles m_ownMemoryFiles;
    CDataMemoryFiles* m_memoryFiles;
    std::unique_ptr<CDataCrypt> m_cipher;
};
