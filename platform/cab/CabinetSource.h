#pragma once
// One cabinet file open for reading through a reader's callbacks, read at given offsets and never past
// its limit: the size the cabinet's header declares once it is known. Small reads are served from a
// buffer, so that the many small records of a directory cost few callbacks. The file is closed with
// the object.

#include "platform/cab/Fdi.h"

struct ReaderCallbacks {
    PFNALLOC alloc = nullptr;
    PFNFREE free = nullptr;
    PFNOPEN open = nullptr;
    PFNREAD read = nullptr;
    PFNWRITE write = nullptr;
    PFNCLOSE close = nullptr;
    PFNSEEK seek = nullptr;
};

class CabinetSource {
public:
    // Throws a CabinetFailure with FDIERROR_CABINET_NOT_FOUND when the file does not open.
    CabinetSource(const ReaderCallbacks& callbacks, const char* path);
    ~CabinetSource();
    CabinetSource(const CabinetSource&) = delete;
    CabinetSource& operator=(const CabinetSource&) = delete;

    // The file's size as a seek to its end finds it, or -1 when the seek fails.
    LONGLONG Size();
    void SetLimit(ULONGLONG limit) { m_limit = limit; }
    ULONGLONG Limit() const { return m_limit; }
    // All count bytes from offset, or a CabinetFailure with the given code.
    void ReadAt(ULONGLONG offset, BYTE* buffer, DWORD count, int failure = FDIERROR_CORRUPT_CABINET);

private:
    // What a read from offset gives, up to count bytes.
    DWORD ReadSome(ULONGLONG offset, BYTE* buffer, DWORD count, int failure);

    const ReaderCallbacks& m_callbacks;
    INT_PTR m_handle = -1;
    ULONGLONG m_limit = 0x7FFFFFFF;
    // Where the handle's next read starts; -1 when unknown.
    LONGLONG m_position = 0;
    BYTE m_buffer[4096] = {};
    ULONGLONG m_bufferOffset = 0;
    DWORD m_bufferSize = 0;
};
