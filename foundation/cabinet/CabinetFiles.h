#pragma once
// The files a cabinet engine reads and writes for the cabinet library: files on disk and, when the
// engine is given a set of named memory files, those too. A name the set holds is read from memory;
// with the in-memory flag every file that is written is a memory file of the set, and no folder is
// made on disk. Failures give -1 (for Close and Delete anything but 0) with the run-time error number
// in error, as the library expects of every file operation.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataMemoryFiles;

namespace Cabinet {

class CFiles {
public:
    // Without memory files every file is on disk.
    CFiles(CDataMemoryFiles* memoryFiles, bool inMemory);

    CDataMemoryFiles* GetMemoryFiles() const { return m_memoryFiles; }
    bool IsInMemory() const { return m_inMemory; }
    bool IsMemoryFile(const CString& name) const;

    // The folder and its missing parents; 0 or the run-time error number.
    int CreateFolder(const CString& folder);
    INT_PTR Open(const CString& name, int flags, int mode, int& error);
    UINT Read(INT_PTR handle, void* buffer, UINT count, int& error);
    UINT Write(INT_PTR handle, const void* buffer, UINT count, int& error);
    int Close(INT_PTR handle, int& error);
    LONG Seek(INT_PTR handle, LONG offset, int origin, int& error);
    int Delete(const CString& name, int& error);

private:
    // The memory file's handle, or 0 for a handle of a disk file.
    int MemoryHandle(INT_PTR handle) const;

    CDataMemoryFiles* m_memoryFiles;
    bool m_inMemory;
};

}  // namespace Cabinet
