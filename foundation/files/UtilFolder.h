#pragma once
// The program's folders and the creation of folders. The folder of the program file holds only what
// the program reads (it may be read-only, as an installed program's is); what the program keeps beside
// itself and writes (logs, exports, outboxes, backups, language files) goes into the data folder.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

// The full path of the program file; "" should the system not tell it.
CString GetModulePath();
// The folder of the program file; "" should the system not tell it.
CString GetModuleFolder();
// The user's data folder of the program, created when missing; "" with the last error set when it
// cannot be made.
CString GetDataFolder();

// A trailing backslash is allowed.
bool FolderExists(const CString& path);
bool CreateFolderPath(const CString& path);
// Creates the folder and its missing parents: 0 when the folder exists afterwards (an empty path
// included), else the error of the first creation that failed, whose parents stay.
DWORD CreateFolderPathError(const CString& path);
