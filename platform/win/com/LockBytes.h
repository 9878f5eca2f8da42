#pragma once
// The bytes under a storage, read and written at offsets, here on a global memory block.

#include "platform/win/com/Stream.h"

inline constexpr IID IID_ILockBytes = {0x0000000A, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr DWORD STGTY_LOCKBYTES = 3;

// Reading past the end gives nothing; writing past it fills the gap with zeros.
struct ILockBytes : IUnknown {
    // S_OK with the bytes there were, fewer at the end; the count read may be null.
    virtual HRESULT ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) = 0;
    // S_OK with every byte written, or STG_E_MEDIUMFULL with none; the count written may be null.
    virtual HRESULT WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) = 0;
    // Memory has nothing to flush.
    virtual HRESULT Flush() = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    // The bytes have no name: pwcsName is null whatever the flag.
    virtual HRESULT Stat(STATSTG* status, DWORD flag) = 0;

protected:
    ~ILockBytes() = default;
};

// The bytes of the block, or of a new empty movable block when the block is null, owned as
// CreateStreamOnHGlobal owns it. E_INVALIDARG for a handle that is not a block, E_POINTER for a null
// out pointer.
HRESULT CreateILockBytesOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, ILockBytes** bytes);
