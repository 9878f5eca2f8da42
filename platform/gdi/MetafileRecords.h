#pragma once
// The records of this layer's metafiles besides those of EnhMetaFile.h: their kinds, numbered as
// GDI numbers the kinds they stand for, and their layouts, which are this layer's own. Coordinates
// are the recording context's logical ones unless a record says otherwise; objects are named by their
// index in the handle table, or by ENHMETA_STOCK_OBJECT with the stock object's index.

#include "platform/gdi/Brush.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Pen.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <type_traits>

inline constexpr DWORD EMR_POLYBEZIER = 2;
inline constexpr DWORD EMR_POLYGON = 3;
inline constexpr DWORD EMR_POLYLINE = 4;
inline constexpr DWORD EMR_POLYBEZIERTO = 5;
inline constexpr DWORD EMR_SETWINDOWEXTEX = 9;
inline constexpr DWORD EMR_SETWINDOWORGEX = 10;
inline constexpr DWORD EMR_SETVIEWPORTEXTEX = 11;
inline constexpr DWORD EMR_SETVIEWPORTORGEX = 12;
inline constexpr DWORD EMR_SETMAPMODE = 17;
inline constexpr DWORD EMR_SETBKMODE = 18;
inline constexpr DWORD EMR_SETPOLYFILLMODE = 19;
inline constexpr DWORD EMR_SETTEXTALIGN = 22;
inline constexpr DWORD EMR_SETTEXTCOLOR = 24;
inline constexpr DWORD EMR_MOVETOEX = 27;
inline constexpr DWORD EMR_INTERSECTCLIPRECT = 30;
inline constexpr DWORD EMR_SAVEDC = 33;
inline constexpr DWORD EMR_RESTOREDC = 34;
inline constexpr DWORD EMR_SELECTOBJECT = 37;
inline constexpr DWORD EMR_CREATEPEN = 38;
inline constexpr DWORD EMR_CREATEBRUSHINDIRECT = 39;
inline constexpr DWORD EMR_RECTANGLE = 43;
inline constexpr DWORD EMR_LINETO = 54;
inline constexpr DWORD EMR_BEGINPATH = 59;
inline constexpr DWORD EMR_ENDPATH = 60;
inline constexpr DWORD EMR_CLOSEFIGURE = 61;
inline constexpr DWORD EMR_FILLPATH = 62;
inline constexpr DWORD EMR_STROKEANDFILLPATH = 63;
inline constexpr DWORD EMR_STROKEPATH = 64;
inline constexpr DWORD EMR_SELECTCLIPPATH = 67;
inline constexpr DWORD EMR_FILLRGN = 71;  // FillRect's rectangle
inline constexpr DWORD EMR_EXTSELECTCLIPRGN = 75;
inline constexpr DWORD EMR_BITBLT = 76;  // PatBlt's, which takes no source
// StretchDIBits, and BitBlt and StretchBlt with the pixels their source had.
inline constexpr DWORD EMR_STRETCHDIBITS = 81;
inline constexpr DWORD EMR_EXTCREATEFONTINDIRECTW = 82;
inline constexpr DWORD EMR_CREATEDIBPATTERNBRUSHPT = 94;
// AlphaBlend's premultiplied pixels over what lies under them.
inline constexpr DWORD EMR_ALPHABLEND = 114;
inline constexpr DWORD EMR_SETLAYOUT = 115;
inline constexpr DWORD EMR_GRADIENTFILL = 118;
// What a Graphics drew on the recording context, as a cairo script (VectorDrawing.h). GDI has no
// such record: the kind is this layer's own, past GDI's numbers.
inline constexpr DWORD EMR_VECTORDRAWING = 0x1000;

inline constexpr DWORD ENHMETA_STOCK_OBJECT = 0x80000000;

// SetBkMode, SetPolyFillMode, SetTextAlign, SetTextColor, SetMapMode, SetLayout, RestoreDC (its level
// as given), SelectObject, SelectClipPath.
struct MetaValue {
    EMR emr;
    DWORD value = 0;
};

// MoveToEx, LineTo, the origins, and the extents as (cx, cy).
struct MetaPoint {
    EMR emr;
    POINTL point;
};

// Rectangle and IntersectClipRect; PatBlt's (x, y, width, height) with its raster operation.
struct MetaRect {
    EMR emr;
    RECTL rect;
    DWORD rop = 0;
};

// Polygon, Polyline, PolyBezier and PolyBezierTo: count points follow.
struct MetaPoints {
    EMR emr;
    DWORD count = 0;
};

// width x height premultiplied pixels follow, top down, for the recording context's device pixels from
// (left, top), whatever its mapping and layout.
struct MetaBlend {
    EMR emr;
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
};

// bytes of script follow, drawing on the recording context's device pixels from (left, top), whatever
// its mapping and layout, as far as width x height.
struct MetaVectorDrawing {
    EMR emr;
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    DWORD bytes = 0;
};

// GradientFill's: vertexCount TRIVERTEX follow, then meshCount GRADIENT_RECT or GRADIENT_TRIANGLE by
// the mode.
struct MetaGradient {
    EMR emr;
    RECTL bounds;
    DWORD vertexCount = 0;
    DWORD meshCount = 0;
    DWORD mode = 0;
};

struct MetaFillRect {
    EMR emr;
    RECTL rect;
    DWORD brush = 0;
};

struct MetaCreatePen {
    EMR emr;
    DWORD index = 0;
    LOGPEN pen;
};

// A solid or hollow brush; a pattern brush's pixels follow (width x height, top down) when the
// style is BS_PATTERN (EMR_CREATEDIBPATTERNBRUSHPT).
struct MetaCreateBrush {
    EMR emr;
    DWORD index = 0;
    DWORD style = BS_SOLID;
    COLORREF colour = 0;
    LONG width = 0;
    LONG height = 0;
};

struct MetaCreateFont {
    EMR emr;
    DWORD index = 0;
    LOGFONTW font;
};

// count rectangles follow, in the recording context's device pixels; none with RGN_COPY lifts the
// clip.
struct MetaClipRegion {
    EMR emr;
    DWORD mode = 0;
    DWORD count = 0;
};

// The DIB's header (headerSize bytes) and bits (bitsSize bytes) follow.
struct MetaStretchDib {
    EMR emr;
    RECTL destination;  // left, top, width, height
    RECTL source;       // likewise, in the DIB's pixels
    DWORD usage = 0;
    DWORD rop = 0;
    DWORD headerSize = 0;
    DWORD bitsSize = 0;
};

// Whether bytes at offset lie inside the record.
inline bool RecordHolds(const ENHMETARECORD& record, std::size_t offset, std::size_t bytes)
{
    return offset <= record.nSize && bytes <= record.nSize - offset;
}

// The fixed part of a record, copied out (records need not be aligned for it); none when the record
// is too short for it.
template <class Fixed>
std::optional<Fixed> ReadRecord(const ENHMETARECORD& record)
{
    if (!RecordHolds(record, 0, sizeof(Fixed)))
        return std::nullopt;
    static_assert(std::is_trivially_copyable_v<Fixed>);
    Fixed fixed;
    std::memcpy(static_cast<void*>(&fixed), &record, sizeof(Fixed));
    return fixed;
}
