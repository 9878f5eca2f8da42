#pragma once
// The writing half of the cabinet library. A context gathers files into folders, compressing each
// folder's data in blocks of 32 KB into one temporary file, and lays out and writes the cabinets of
// the set when it is flushed. Every file operation and every allocation goes through the caller's
// callbacks, so that cabinets can be written in memory as well as on disk.
//
// A cabinet file is opened (szCabPath followed by szCab) with _O_WRONLY | _O_BINARY | _O_CREAT |
// _O_TRUNC and written from its first byte to its last without a single seek, then closed: a cipher
// applied to its bytes as they are written stays one stream. The temporary file is named by the
// temp-file callback and opened with _O_RDWR | _O_BINARY | _O_CREAT | _O_EXCL, so that a name taken
// meanwhile fails the open instead of being shared; FCIDestroy deletes it.
//
// A file lies in one folder of a cabinet: a file added after its folder has cbFolderThresh compressed
// bytes, or with another compression type, starts a new folder. When the data of a set does not fit
// a cabinet of cb bytes, the folder and the file that cross the end go on in the next cabinet; the
// next-cabinet callback names it, with iCab already advanced, before it is written. With cb below
// 0x7FFFFFFF, where a set may be cut, every file has a folder of its own, so that a folder going on
// from cabinet to cabinet carries a single file.

#include "platform/cab/CabinetTypes.h"

class CabinetWriter;
using HFCI = CabinetWriter*;

// ERF::erfOper of a failed call.
enum FCIERROR : int {
    FCIERR_NONE,
    FCIERR_OPEN_SRC,         // the open-info callback failed
    FCIERR_READ_SRC,
    FCIERR_ALLOC_FAIL,
    FCIERR_TEMP_FILE,        // no temporary name, or its file could not be made, written or read
    FCIERR_BAD_COMPR_TYPE,
    FCIERR_CAB_FILE,         // the cabinet file could not be created or written
    FCIERR_USER_ABORT,       // a callback asked to stop
    FCIERR_MCI_FAIL,         // the compressor failed
    FCIERR_CAB_FORMAT_LIMIT, // more than a cabinet can hold or name, or a description this library refuses
};

// The description of the cabinet being written. The three reserve sizes and fFailOnIncompressible
// must be 0: FCICreate refuses anything else with FCIERR_CAB_FORMAT_LIMIT.
struct CCAB {
    ULONG cb = 0;             // the most bytes one cabinet may take
    ULONG cbFolderThresh = 0; // compressed bytes of a folder after which the next file starts a new one
    UINT cbReserveCFHeader = 0;
    UINT cbReserveCFFolder = 0;
    UINT cbReserveCFData = 0;
    int iCab = 0;
    int iDisk = 0;
    int fFailOnIncompressible = 0;
    USHORT setID = 0;
    char szDisk[CB_MAX_DISK_NAME] = {};
    char szCab[CB_MAX_CABINET_NAME] = {};
    char szCabPath[CB_MAX_CAB_PATH] = {};
};
using PCCAB = CCAB*;

// The kinds of report the status callback gets: a block compressed (cb1 its compressed bytes, cb2 its
// bytes before compression), and part of a folder copied into a cabinet (cb1 the folder's bytes
// copied so far, cb2 all of its bytes).
inline constexpr UINT statusFile = 0;
inline constexpr UINT statusFolder = 1;

// Callbacks. The run-time ones (open to delete) report a failure as the run-time library does (open
// and seek -1, read and write another count than asked for, close and delete not 0) with the
// run-time error number in *err; pv is the pointer given to FCICreate. A file-placed or status
// callback that returns -1, or a next-cabinet callback that returns FALSE, ends the call with
// FCIERR_USER_ABORT.
using PFNFCIFILEPLACED = int (*)(PCCAB pccab, const char* pszFile, LONG cbFile, BOOL fContinuation, void* pv);
using PFNFCIALLOC = void* (*)(ULONG cb);
using PFNFCIFREE = void (*)(void* memory);
using PFNFCIOPEN = INT_PTR (*)(const char* pszFile, int oflag, int pmode, int* err, void* pv);
using PFNFCIREAD = UINT (*)(INT_PTR hf, void* memory, UINT cb, int* err, void* pv);
using PFNFCIWRITE = UINT (*)(INT_PTR hf, void* memory, UINT cb, int* err, void* pv);
using PFNFCICLOSE = int (*)(INT_PTR hf, int* err, void* pv);
using PFNFCISEEK = LONG (*)(INT_PTR hf, LONG dist, int seektype, int* err, void* pv);
using PFNFCIDELETE = int (*)(const char* pszFile, int* err, void* pv);
// Writes a name for a temporary file, terminator included, into cbTempName bytes.
using PFNFCIGETTEMPFILE = BOOL (*)(char* pszTempName, int cbTempName, void* pv);
// Names the next cabinet in *pccab (szCab, szDisk, and szCabPath when it changes); cbPrevCab is the
// size of the cabinet before it, less the names of this one, which it will hold.
using PFNFCIGETNEXTCABINET = BOOL (*)(PCCAB pccab, ULONG cbPrevCab, void* pv);
using PFNFCISTATUS = LONG (*)(UINT typeStatus, ULONG cb1, ULONG cb2, void* pv);
// Opens a source for reading and gives its DOS date and time and the attribute word stored with it.
using PFNFCIGETOPENINFO = INT_PTR (*)(const char* pszName, USHORT* pdate, USHORT* ptime, USHORT* pattribs,
                                      int* err, void* pv);

// Null on failure, with *perf filled. The context keeps its own copy of *pccab, and perf for the
// errors of its later calls.
HFCI FCICreate(PERF perf, PFNFCIFILEPLACED pfnfcifp, PFNFCIALLOC pfna, PFNFCIFREE pfnf, PFNFCIOPEN pfnopen,
               PFNFCIREAD pfnread, PFNFCIWRITE pfnwrite, PFNFCICLOSE pfnclose, PFNFCISEEK pfnseek,
               PFNFCIDELETE pfndelete, PFNFCIGETTEMPFILE pfnfcigtf, PCCAB pccab, void* pv);
// Reads the whole source (through the open-info callback's handle, then closes it) and stores it as
// pszFileName, compressed with typeCompress (tcompTYPE_NONE or tcompTYPE_MSZIP); fExecute adds _A_EXEC
// to its attributes. The next-cabinet callback is not needed before the cabinet is flushed.
BOOL FCIAddFile(HFCI hfci, const char* pszSourceFile, const char* pszFileName, BOOL fExecute,
                PFNFCIGETNEXTCABINET pfnfcignc, PFNFCISTATUS pfnfcis, PFNFCIGETOPENINFO pfnfcigoi,
                TCOMP typeCompress);
// Ends the current folder: the next file starts a new one. Neither callback is needed but status.
BOOL FCIFlushFolder(HFCI hfci, PFNFCIGETNEXTCABINET pfnfcignc, PFNFCISTATUS pfnfcis);
// Writes every file added so far into the cabinets of the set, the first under the name in the
// description (or, after an earlier flush, under the name the next-cabinet callback gives), and
// starts afresh. A cabinet with nothing added holds no file. A set is broken into cabinets only where
// the size limit needs it: fGetNextCab must be FALSE, TRUE is refused with FCIERR_CAB_FORMAT_LIMIT.
BOOL FCIFlushCabinet(HFCI hfci, BOOL fGetNextCab, PFNFCIGETNEXTCABINET pfnfcignc, PFNFCISTATUS pfnfcis);
// Deletes the temporary file and frees the context without writing what is not yet flushed.
BOOL FCIDestroy(HFCI hfci);
