#pragma once
// Streams of bytes as COM hands them to readers and writers, and the stream on a global memory block
// that pictures are decoded from and saved into.

#include "platform/win/com/ComTypes.h"

inline constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001);
inline constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009);
inline constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070);
inline constexpr HRESULT STG_E_INVALIDFLAG = static_cast<HRESULT>(0x800300FF);

inline constexpr IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
inline constexpr DWORD STREAM_SEEK_END = 2;

inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STGM_READWRITE = 0x00000002;
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

struct STATSTG {
    LPWSTR pwcsName = nullptr;
    DWORD type = 0;
    ULARGE_INTEGER cbSize{};
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode = 0;
    DWORD grfLocksSupported = 0;
    CLSID clsid;
    DWORD grfStateBits = 0;
    DWORD reserved = 0;
};

// The members that decoding and saving use; a stream has a size and a position, which may lie past the
// end: reading there gives nothing, writing there fills the gap with zeros.
struct IStream : IUnknown {
    // S_OK with the bytes there were, fewer at the end; the count read may be null.
    virtual HRESULT Read(void* buffer, ULONG count, ULONG* read) = 0;
    // S_OK with every byte written, or STG_E_MEDIUMFULL with none; the count written may be null.
    virtual HRESULT Write(const void* buffer, ULONG count, ULONG* written) = 0;
    // STG_E_INVALIDFUNCTION for another origin or a position before the start, which stays as it was;
    // the new position may be null.
    virtual HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    // The position stays, even past the new end.
    virtual HRESULT SetSize(ULARGE_INTEGER size) = 0;
    // A memory stream has no name: pwcsName is null whatever the flag.
    virtual HRESULT Stat(STATSTG* status, DWORD flag) = 0;

protected:
    ~IStream() = default;
};

// A stream over the block, from its first byte and of its size, or over a new empty movable block when
// the block is null. With deleteOnRelease the stream owns the block and frees it once, when its last
// reference goes; otherwise the caller frees it after the stream. E_INVALIDARG for a handle that is not
// a block, E_POINTER for a null out pointer.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
// The block under a stream that CreateStreamOnHGlobal made; E_INVALIDARG for another stream.
HRESULT GetHGlobalFromStream(IStream* stream, HGLOBAL* block);
