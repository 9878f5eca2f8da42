#pragma once
// What the writing (Fci.h) and reading (Fdi.h) halves of the cabinet library share: the error record,
// the compression types, the attribute bits the library itself gives meaning to, and the run-time
// library's open flags and permissions that both pass to their open callbacks.

#include "platform/win/BaseTypes.h"

// Filled when a call of the library fails: erfOper is the library's own code (FCIERR_* or FDIERROR_*),
// erfType the run-time error number that a callback reported with the failure, or 0.
struct ERF {
    int erfOper = 0;
    int erfType = 0;
    BOOL fError = FALSE;
};
using PERF = ERF*;

// The compression of a folder. Only these two are written and read; any other type is refused.
using TCOMP = USHORT;
inline constexpr TCOMP tcompTYPE_NONE = 0x0000;
inline constexpr TCOMP tcompTYPE_MSZIP = 0x0001;

// Attribute bits of a file in the archive beyond the file system's own: the file is to be run after
// extraction (FCIAddFile's fExecute), and its name is UTF-8 rather than single bytes.
inline constexpr USHORT _A_EXEC = 0x0040;
inline constexpr USHORT _A_NAME_IS_UTF = 0x0080;

// The run-time library's values of the open flags and permissions the library passes to the open
// callbacks, and the engine to its own low-level opens.
inline constexpr int _O_RDONLY = 0x0000;
inline constexpr int _O_WRONLY = 0x0001;
inline constexpr int _O_RDWR = 0x0002;
inline constexpr int _O_SEQUENTIAL = 0x0020;
inline constexpr int _O_CREAT = 0x0100;
inline constexpr int _O_TRUNC = 0x0200;
inline constexpr int _O_EXCL = 0x0400;
inline constexpr int _O_BINARY = 0x8000;
inline constexpr int _S_IWRITE = 0x0080;
inline constexpr int _S_IREAD = 0x0100;

// Sizes of the texts a cabinet holds, terminator included.
inline constexpr int CB_MAX_FILENAME = 256;
inline constexpr int CB_MAX_CABINET_NAME = 256;
inline constexpr int CB_MAX_CAB_PATH = 256;
inline constexpr int CB_MAX_DISK_NAME = 256;
