#pragma once
// Enhanced metafiles, in memory only: a context that records what the layer's GDI calls do on it, and
// the recording played into another context, the frame mapped onto a rectangle. A record is an
// ENHMETARECORD of a kind (iType) and a size in bytes (nSize, a multiple of four); the header, the end,
// the background colour and text output keep the layout and codes below, and the other records are
// this layer's own behind their kind and size. Records are checked as they are played: one that is not
// whole for its kind is skipped. Each call fails for a handle that is not a metafile (or not a metafile
// context), a deleted one included.

#include "platform/gdi/handles/GdiTypes.h"

struct HENHMETAFILE__;
using HENHMETAFILE = HENHMETAFILE__*;

using RECTL = RECT;
using POINTL = POINT;
using SIZEL = SIZE;
using FLOAT = float;

inline constexpr DWORD EMR_HEADER = 1;
inline constexpr DWORD EMR_EOF = 14;
inline constexpr DWORD EMR_SETBKCOLOR = 25;
inline constexpr DWORD EMR_EXTTEXTOUTW = 84;

inline constexpr DWORD ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"

struct EMR {
    DWORD iType = 0;
    DWORD nSize = 0;
};

struct ENHMETARECORD {
    DWORD iType;
    DWORD nSize;
    DWORD dParm[1];
};

// The description follows it: nDescription characters at offDescription from the record's start.
struct ENHMETAHEADER {
    DWORD iType = EMR_HEADER;
    DWORD nSize = 0;
    RECTL rclBounds;   // the frame in the reference context's pixels, right and bottom inclusive
    RECTL rclFrame;    // in 0.01 mm, as the recording was made
    DWORD dSignature = ENHMETA_SIGNATURE;
    DWORD nVersion = 0x10000;
    DWORD nBytes = 0;  // of the whole metafile
    DWORD nRecords = 0;
    WORD nHandles = 1;  // the objects the records create, and entry 0 for the metafile
    WORD sReserved = 0;
    DWORD nDescription = 0;
    DWORD offDescription = 0;
    DWORD nPalEntries = 0;
    SIZEL szlDevice;       // the reference device's pixels
    SIZEL szlMillimeters;  // and its size
    DWORD cbPixelFormat = 0;
    DWORD offPixelFormat = 0;
    DWORD bOpenGL = 0;
    SIZEL szlMicrometers;
};

struct EMREOF {
    EMR emr;
    DWORD nPalEntries = 0;
    DWORD offPalEntries = 0;
    DWORD nSizeLast = 0;
};

struct EMRSETBKCOLOR {
    EMR emr;
    COLORREF crColor = 0;
};

// Offsets count from the start of the record that holds the text: nChars characters at offString,
// then one advance for each, in logical units, at offDx.
struct EMRTEXT {
    POINTL ptlReference;
    DWORD nChars = 0;
    DWORD offString = 0;
    DWORD fOptions = 0;  // ETO_ flags (TextOutput.h)
    RECTL rcl;
    DWORD offDx = 0;
};

inline constexpr DWORD GM_COMPATIBLE = 1;

struct EMREXTTEXTOUTW {
    EMR emr;
    RECTL rclBounds;
    DWORD iGraphicsMode = GM_COMPATIBLE;
    FLOAT exScale = 0;
    FLOAT eyScale = 0;
    EMRTEXT emrtext;
};

// The objects that a metafile's records create while it plays, by the index the records name.
struct HANDLETABLE {
    HGDIOBJ objectHandle[1];
};
using LPHANDLETABLE = HANDLETABLE*;

// Nonzero goes on to the next record.
using ENHMFENUMPROC = int (*)(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int handleCount,
    LPARAM data);

// A recording context whose GetDeviceCaps answers the reference context's (the screen's when null),
// with a frame in 0.01 mm (the whole reference device when null). A file name is refused
// (ERROR_NOT_SUPPORTED): metafiles live in memory only. The description, which may be null, is kept
// up to its first zero.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR fileName, const RECT* frame, LPCWSTR description);
// Ends the recording and deletes the context.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// The header's size with a null header; otherwise copies at most size bytes of it.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// Plays every record, the frame mapped onto the rectangle, in the context's logical units. The
// context is left as it was found, and the objects the records made are deleted.
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
// As PlayEnhMetaFile, handing each record to the procedure instead, which may play it, a changed copy
// or nothing (PlayEnhMetaFileRecord). A null context only enumerates. FALSE when the procedure stopped.
BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC procedure, LPVOID data, const RECT* rect);
// Plays one record, inside EnumEnhMetaFile with its mapping and objects; FALSE for a record that is
// not whole, that names an object the table lacks, or that fails.
BOOL PlayEnhMetaFileRecord(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, UINT handleCount);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
