#pragma once
// The file operations of a cabinet writer, through the caller's callbacks: each failure is thrown as
// a CabinetFailure with the code the caller names and the callback's error number. WriterFile closes
// a handle it holds when it goes; WriterTempFile is the writer's one temporary file, appended to
// front to back, read back anywhere, and deleted when it goes.

#include "platform/cab/Fci.h"

#include <memory_resource>
#include <string>

class WriterFiles {
public:
    struct Callbacks {
        PFNFCIOPEN open = nullptr;
        PFNFCIREAD read = nullptr;
        PFNFCIWRITE write = nullptr;
        PFNFCICLOSE close = nullptr;
        PFNFCISEEK seek = nullptr;
        PFNFCIDELETE remove = nullptr;
        void* pv = nullptr;
    };

    explicit WriterFiles(const Callbacks& callbacks) : m_callbacks(callbacks) {}

    INT_PTR Open(const char* name, int flags, int failure) const;
    // Fewer bytes than asked for only at the end of the file.
    UINT Read(INT_PTR file, void* buffer, UINT count, int failure) const;
    void Write(INT_PTR file, const void* bytes, UINT count, int failure) const;
    void Seek(INT_PTR file, LONG offset, int failure) const;
    void Close(INT_PTR file, int failure) const;
    // For clean-up, where a failure is only worth a result: true on success.
    bool TryClose(INT_PTR file) const;
    bool TryDelete(const char* name) const;

    void* UserData() const { return m_callbacks.pv; }

private:
    Callbacks m_callbacks;
};

class WriterFile {
public:
    WriterFile(const WriterFiles& files, INT_PTR handle) : m_files(files), m_handle(handle) {}
    ~WriterFile();
    WriterFile(const WriterFile&) = delete;
    WriterFile& operator=(const WriterFile&) = delete;

    bool IsOpen() const { return m_handle != -1; }
    INT_PTR Handle() const { return m_handle; }
    void Close(int failure);
    // Closes the handle if it is still open; false when that fails.
    bool TryClose();

private:
    const WriterFiles& m_files;
    INT_PTR m_handle;
};

class WriterTempFile {
public:
    // Names the file with the temp-file callback and makes it; throws FCIERR_TEMP_FILE.
    WriterTempFile(const WriterFiles& files, PFNFCIGETTEMPFILE tempFile, std::pmr::memory_resource* memory);
    ~WriterTempFile();
    WriterTempFile(const WriterTempFile&) = delete;
    WriterTempFile& operator=(const WriterTempFile&) = delete;

    // Appends the bytes and gives the offset where they start.
    ULONGLONG Append(const BYTE* bytes, UINT count);
    void ReadAt(ULONGLONG offset, BYTE* buffer, UINT count);
    // Later appends overwrite the file from its start.
    void Rewind() { m_size = 0; }
    // Closes and deletes the file; false when either fails.
    bool Remove();

private:
    void MoveTo(ULONGLONG offset);

    const WriterFiles& m_files;
    std::pmr::string m_name;
    INT_PTR m_handle = -1;
    ULONGLONG m_size = 0;
    // Where the next read or write of the handle starts; -1 after a failure left it unknown.
    LONGLONG m_position = 0;
};
