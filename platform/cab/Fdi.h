#pragma once
// The reading half of the cabinet library. FDICopy walks the files of one cabinet and, for each, asks
// the caller through the notification callback where its bytes go; it reads the cabinet and writes the
// files only through the caller's callbacks, and allocates only through them.
//
// A cabinet is opened (pszCabPath followed by its name) with _O_RDONLY | _O_BINARY, and read where
// its structures lie after a seek to them; it is never written. Every size, count and offset it
// declares is checked against the bytes it really holds before anything is allocated or notified: a
// file's size against what its folder's blocks there can give (a file that goes on in the next
// cabinet against the most a folder can hold). A truncated or damaged cabinet fails with an error.
//
// Sets: a folder that goes on in the next cabinet lists all its files in the cabinet where it begins,
// those that go on marked so. Such a file is finished in the next cabinet within the same FDICopy,
// after an fdintNEXT_CABINET notification; a later FDICopy of that cabinet reports the files of the
// folder with fdintPARTIAL_FILE and extracts the rest. The next cabinet's name comes from the
// archive: one with a path in it is refused.

#include "platform/cab/CabinetTypes.h"

class CabinetReader;
using HFDI = CabinetReader*;

// ERF::erfOper of a failed call, and FDINOTIFICATION::fdie.
enum FDIERROR : int {
    FDIERROR_NONE,
    FDIERROR_CABINET_NOT_FOUND,
    FDIERROR_NOT_A_CABINET,
    FDIERROR_UNKNOWN_CABINET_VERSION,
    FDIERROR_CORRUPT_CABINET,
    FDIERROR_ALLOC_FAIL,
    FDIERROR_BAD_COMPR_TYPE,
    FDIERROR_MDI_FAIL,          // the data does not decompress
    FDIERROR_TARGET_FILE,       // a write callback wrote fewer bytes than it was given
    FDIERROR_RESERVE_MISMATCH,  // the next cabinet reserves other sizes than this one
    FDIERROR_WRONG_CABINET,     // the next cabinet is not the one that follows in the set
    FDIERROR_USER_ABORT,
};

// What the notification callback is told. fdintENUMERATE belongs to the set but is never sent here.
enum FDINOTIFICATIONTYPE : int {
    fdintCABINET_INFO,    // a cabinet was opened: psz1 next cabinet, psz2 next disk, psz3 cabinet path
    fdintPARTIAL_FILE,    // psz1 a file begun in an earlier cabinet, psz2 and psz3 that cabinet and disk
    fdintCOPY_FILE,       // psz1 a file of cb bytes: return a handle to write it to, 0 to skip it, -1 to stop
    fdintCLOSE_FILE_INFO, // the file of hf is complete; cb is 1 when it is to be run: return TRUE
    fdintNEXT_CABINET,    // psz1 the next cabinet, psz2 its disk, psz3 its folder (256 bytes the caller may
                          // change); fdie tells why, when opening the one named before failed
    fdintENUMERATE,
};

// One notification. Texts are the archive's own bytes (UTF-8 when attribs has _A_NAME_IS_UTF).
struct FDINOTIFICATION {
    LONG cb = 0;
    char* psz1 = nullptr;
    char* psz2 = nullptr;
    char* psz3 = nullptr;
    void* pv = nullptr;
    INT_PTR hf = 0;
    USHORT date = 0;
    USHORT time = 0;
    USHORT attribs = 0;
    USHORT setID = 0;
    USHORT iCabinet = 0;
    USHORT iFolder = 0;
    FDIERROR fdie = FDIERROR_NONE;
};
using PFDINOTIFICATION = FDINOTIFICATION*;

// What FDIIsCabinet finds in a cabinet's header.
struct FDICABINETINFO {
    LONG cbCabinet = 0;
    USHORT cFolders = 0;
    USHORT cFiles = 0;
    USHORT setID = 0;
    USHORT iCabinet = 0;
    BOOL fReserve = FALSE;
    BOOL hasprev = FALSE;
    BOOL hasnext = FALSE;
};
using PFDICABINETINFO = FDICABINETINFO*;

// The processor type FDICreate is given; it makes no difference here.
inline constexpr int cpu80386 = 1;

// Callbacks, with the run-time library's meaning: open gives -1 on failure, read and write the count
// transferred (UINT(-1) on failure), close 0 on success, seek the new position or -1.
using PFNALLOC = void* (*)(ULONG cb);
using PFNFREE = void (*)(void* pv);
using PFNOPEN = INT_PTR (*)(const char* pszFile, int oflag, int pmode);
using PFNREAD = UINT (*)(INT_PTR hf, void* pv, UINT cb);
using PFNWRITE = UINT (*)(INT_PTR hf, void* pv, UINT cb);
using PFNCLOSE = int (*)(INT_PTR hf);
using PFNSEEK = LONG (*)(INT_PTR hf, LONG dist, int seektype);
using PFNFDINOTIFY = INT_PTR (*)(FDINOTIFICATIONTYPE fdint, PFDINOTIFICATION pfdin);
// Deciphering is the caller's, in its read callback: FDICopy never calls a decrypt callback.
struct FDIDECRYPT;
using PFNFDIDECRYPT = int (*)(FDIDECRYPT* pfdid);

// Null on failure, with *perf filled; the context keeps perf for the errors of its later calls.
HFDI FDICreate(PFNALLOC pfnalloc, PFNFREE pfnfree, PFNOPEN pfnopen, PFNREAD pfnread, PFNWRITE pfnwrite,
               PFNCLOSE pfnclose, PFNSEEK pfnseek, int cpuType, PERF perf);
// Reads a cabinet header from the current position of hf.
BOOL FDIIsCabinet(HFDI hfdi, INT_PTR hf, PFDICABINETINFO pfdici);
// Extracts the files of one cabinet as the notifications direct. flags is reserved and not read. When
// it fails while a file is being written, the handle the caller gave for that file is the caller's to
// close.
BOOL FDICopy(HFDI hfdi, const char* pszCabinet, const char* pszCabPath, int flags, PFNFDINOTIFY pfnfdin,
             PFNFDIDECRYPT pfnfdid, void* pvUser);
BOOL FDIDestroy(HFDI hfdi);
