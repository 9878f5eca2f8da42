#pragma once
// The handles of GDI objects. Like window handles they are 32-bit values, an index and a generation
// in the process's table of GDI objects (GdiHandleTable.h), never dereferenced. The kinds are
// distinct types; HGDIOBJ takes any of them.

#include "platform/win/BaseTypes.h"

using HGDIOBJ = HANDLE;
struct HDC__;
using HDC = HDC__*;
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
struct HRGN__;
using HRGN = HRGN__*;

// What a clip region is made of (GetClipBox).
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;
