#pragma once
// Global memory blocks, as the clipboard and streams on memory hand them around. A fixed block's handle
// is its address; a movable one has a handle of its own that GlobalLock turns into the address, which
// stays put while the block keeps its size. Any thread may use any block.

#include "platform/win/BaseTypes.h"

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
inline constexpr UINT GPTR = GMEM_FIXED | GMEM_ZEROINIT;

// Null with ERROR_INVALID_PARAMETER for other flags, ERROR_NOT_ENOUGH_MEMORY when there is no room.
// Every block starts zeroed, GMEM_ZEROINIT or not.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// A movable block keeps its handle; its bytes may move and the new ones are zeroed. A fixed block
// cannot move, so it only shrinks (ERROR_NOT_ENOUGH_MEMORY otherwise). Null when it fails, the block
// then staying as it was.
HGLOBAL GlobalReAlloc(HGLOBAL block, SIZE_T bytes, UINT flags);
// The address, counting one more lock of a movable block; null with ERROR_INVALID_HANDLE.
LPVOID GlobalLock(HGLOBAL block);
// TRUE while a movable block stays locked; FALSE with NO_ERROR when the last lock went, with
// ERROR_NOT_LOCKED when there was none, and with ERROR_INVALID_HANDLE for a handle that is not a block.
BOOL GlobalUnlock(HGLOBAL block);
// 0 with ERROR_INVALID_HANDLE for a handle that is not a block.
SIZE_T GlobalSize(HGLOBAL block);
// Null once freed, locked or not; the handle back, with ERROR_INVALID_HANDLE, when it is not a block.
HGLOBAL GlobalFree(HGLOBAL block);

// Local blocks are fixed global blocks here, as the one heap behind both on Windows; only the blocks
// that the layer hands out as local ones (CommandLineToArgvW) are freed so.
using HLOCAL = HANDLE;
inline HLOCAL LocalFree(HLOCAL block)
{
    return GlobalFree(block);
}

// The blocks allocated and not yet freed, for the tests that check that each is freed once.
std::size_t GlobalBlocksInUse();
