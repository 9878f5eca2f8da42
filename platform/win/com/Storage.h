#pragma once
// Storages of named streams, as the rich edit keeps each embedded object in one: in direct mode (what
// is written is there at once), each stream in a memory block of its own. The lock bytes a storage is
// made on are emptied and held with it, never written: nothing reads a storage back from its bytes.

#include "platform/win/com/LockBytes.h"

inline constexpr IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002);
inline constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005);
inline constexpr HRESULT STG_E_FILEALREADYEXISTS = static_cast<HRESULT>(0x80030050);
inline constexpr HRESULT STG_E_INVALIDPARAMETER = static_cast<HRESULT>(0x80030057);
inline constexpr HRESULT STG_E_INVALIDNAME = static_cast<HRESULT>(0x800300FC);

inline constexpr DWORD STGTY_STORAGE = 1;

inline constexpr DWORD STGM_READ = 0x00000000;
inline constexpr DWORD STGM_WRITE = 0x00000001;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
inline constexpr DWORD STGM_CREATE = 0x00001000;

inline constexpr DWORD STGC_DEFAULT = 0;

// The members that embedding uses. Every element is opened with STGM_SHARE_EXCLUSIVE, so a stream is
// open once at a time; other share modes, transactions and unknown bits are STG_E_INVALIDFLAG. Names
// are 1 to 31 characters without '\\', '/', ':' or '!' (STG_E_INVALIDNAME). Once the storage's last
// reference has gone, its streams still held answer E_POINTER and change nothing.
struct IStorage : IUnknown {
    // STGM_CREATE replaces a stream of the name that is not open; without it an existing name is
    // STG_E_FILEALREADYEXISTS. The reserved values must be 0.
    virtual HRESULT CreateStream(LPCWSTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream) = 0;
    // STG_E_FILENOTFOUND for a name not there; the stream starts at its first byte. A stream opened
    // for reading answers STG_E_ACCESSDENIED to writing.
    virtual HRESULT OpenStream(LPCWSTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** stream) = 0;
    // STG_E_ACCESSDENIED while the stream is open.
    virtual HRESULT DestroyElement(LPCWSTR name) = 0;
    // Direct mode has nothing pending.
    virtual HRESULT Commit(DWORD flags) = 0;
    // A storage on lock bytes has no name: pwcsName is null whatever the flag.
    virtual HRESULT Stat(STATSTG* status, DWORD flag) = 0;

protected:
    ~IStorage() = default;
};

// A new empty storage on the bytes, which it holds until its last reference goes; the mode must be
// STGM_SHARE_EXCLUSIVE with write access, and STGM_CREATE where the bytes are not empty (it empties
// them; STG_E_FILEALREADYEXISTS otherwise). STG_E_INVALIDPOINTER for null bytes or out pointer.
HRESULT StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved, IStorage** storage);
