#pragma once
// A whole disk file read into a named memory file.

#include "platform/mfc/values/String.h"

class CDataMemoryFile;

// The file's bytes become the memory file's whole contents. False, the memory file unchanged, for a
// missing or empty file, one that cannot be read whole, and one of 4 GiB or more, which a memory file
// cannot hold.
bool LoadFileIntoMemoryFile(const CString& path, CDataMemoryFile& memoryFile);
