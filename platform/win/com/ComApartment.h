#pragma once
// COM's start-up on a thread. The layer's COM objects need no apartment, so initialising only keeps
// the count and the threading model that COM would keep, and answers as COM does.

#include "platform/win/com/ComTypes.h"

inline constexpr DWORD COINIT_MULTITHREADED = 0x0;
inline constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;

inline constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106);

// S_OK the first time on a thread, S_FALSE after it in the same model (each to be matched by a
// CoUninitialize), RPC_E_CHANGED_MODE for another model, which counts nothing.
HRESULT CoInitializeEx(LPVOID reserved, DWORD model);
// Undoes one successful CoInitializeEx of the thread; nothing when there is none.
void CoUninitialize();

// COM apartment-threaded, as OLE's services need it.
HRESULT OleInitialize(LPVOID reserved);
void OleUninitialize();
