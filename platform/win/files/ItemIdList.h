#pragma once
// The shell's item-id lists, for the file system only: a list is one item holding a path in the
// program's form, then the empty item that ends every list; the empty list alone stands for the
// desktop, above every folder. Lists are task memory (TaskMemory.h): whoever receives one frees it with
// CoTaskMemFree or ILFree.

#include "platform/win/BaseTypes.h"

#include <string>
#include <string_view>

struct SHITEMID {
    USHORT cb = 0;  // the item's bytes, these two included; 0 ends the list
    BYTE abID[1] = {};
};

struct ITEMIDLIST {
    SHITEMID mkid;
};

using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using PIDLIST_RELATIVE = ITEMIDLIST*;

// The list of the path; the desktop's for an empty path. Null when there is no room or the path is
// too long for one item.
PIDLIST_ABSOLUTE ItemIdListOfPath(std::wstring_view path);

// The path that the list holds; empty for the desktop or no list.
std::wstring PathOfItemIdList(PCIDLIST_ABSOLUTE list);

// Writes the list's path into a buffer of MAX_PATH characters; FALSE, with an empty text, for the
// desktop, no list, or a path that does not fit.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);

// A null list is ignored.
void ILFree(PIDLIST_RELATIVE list);
