#pragma once
// The run-time library's low-level file functions on numbered handles, as the cabinet engine gives
// them to the cabinet library for files on disk. Flags and permissions are the run-time library's
// (platform/cab/CabinetTypes.h). A failure gives -1 and the run-time error number (errno) in error.
// Handles are never 0 or -1, so they stay apart from both failure results.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

namespace Cabinet {

// _O_EXCL with _O_CREAT fails on a name that exists, so that a file made this way is never shared.
INT_PTR OpenDiskFile(const CString& name, int flags, int mode, int& error);
// Fewer bytes than asked for only at the end of the file.
UINT ReadDiskFile(INT_PTR handle, void* buffer, UINT count, int& error);
UINT WriteDiskFile(INT_PTR handle, const void* buffer, UINT count, int& error);
// 0 on success.
int CloseDiskFile(INT_PTR handle, int& error);
// Origins SEEK_SET, SEEK_CUR and SEEK_END; the new position.
LONG SeekDiskFile(INT_PTR handle, LONG offset, int origin, int& error);
// 0 on success.
int DeleteDiskFile(const CString& name, int& error);

}  // namespace Cabinet
