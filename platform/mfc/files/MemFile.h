#pragma once
// The framework's file in memory. The buffer grows by whole grow steps when a write runs past its end
// (a grow step of 0 makes it fixed: running past it, like running out of memory, throws the memory
// exception). Derived files may take over the buffer's memory through Alloc, Realloc and Free; one
// that does closes the file in its own destructor, since the base destructor no longer reaches it.

#include "platform/mfc/files/File.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    ~CMemFile() override;

    // The caller's buffer becomes the file, position 0; the file never frees it. With grow step 0 the
    // whole buffer is the contents; otherwise the file starts empty, writes into the buffer, and moves
    // to a buffer of its own when it needs more.
    void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    // Hands the buffer to the caller (a buffer of the file's own was made by Alloc) and leaves the file
    // empty; read the length first.
    BYTE* Detach();

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    // Frees a buffer of the file's own; the file is then empty and can be written again.
    void Close() override;
    void Abort() override;

protected:
    // Null when there is no memory.
    virtual BYTE* Alloc(SIZE_T bytes);
    virtual BYTE* Realloc(BYTE* buffer, SIZE_T bytes);
    virtual void Free(BYTE* buffer);

    UINT m_nGrowBytes = 1024;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;  // the buffer is the file's own, made by Alloc

private:
    // Makes the buffer hold at least `length` bytes.
    void GrowBuffer(SIZE_T length);
    void Reset();
};
