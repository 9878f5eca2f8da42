#pragma once
// A named file in memory. Besides the framework's memory file it keeps what the numbered handles of its
// set (CDataMemoryFiles) need: a position for every open handle, and the writer that appends.
//
// The framework's memory file keeps its own buffers on the C heap (malloc, realloc, free), so a buffer
// handed out by Detach is released by the receiver with free.

#include "platform/mfc/values/Map.h"
#include "platform/mfc/files/MemFile.h"
#include "platform/mfc/values/String.h"

#include <cstdlib>
#include <memory>

class CDataMemoryFile : public CMemFile {
public:
    CDataMemoryFile(const CString& name, UINT growBytes);

    const CString& GetName() const { return m_name; }

    // The buffer becomes the whole contents, which cannot grow, at position 0. Owned, it is released with
    // free when the file is destroyed or another owned buffer is attached; otherwise the caller keeps it
    // alive as long as the file uses it.
    void Attach(BYTE* buffer, UINT size, bool takeOwnership);
    // Takes the contents out of the file, which is left empty; the caller owns them from then on (unless
    // they were attached without ownership).
    BYTE* Detach(UINT& length);
    // The contents where they lie; the file keeps them.
    BYTE* GetBuffer(UINT& length);
    UINT Read(void* buffer, UINT count) override;
    // Wraps, without copying, the program's resource whose type and name are stored each in double quotes.
    // The bytes are the program's and are only to be read. A missing resource leaves the file as it was.
    void LoadFromResource(LPCTSTR name, LPCTSTR type);

private:
    friend class CDataMemoryFiles;  // keeps the handle state below

    struct FreeBuffer {
        void operator()(BYTE* buffer) const { std::free(buffer); }
    };

    CString m_name;
    CMap<int, int, DWORD, DWORD> m_handlePositions{10};
    int m_appendHandle = 0;  // the open writer that appends, 0 when there is none
    std::unique_ptr<BYTE, FreeBuffer> m_ownedBuffer;
};
