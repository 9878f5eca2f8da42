#pragma once
// Reading the parts of a record that follow its fixed part, each checked to lie inside the record,
// for every player of metafiles.

#include "platform/gdi/Brush.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/VectorDrawing.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/pixels/PixelImage.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// The bytes of a record from an offset, which the caller has checked the record holds.
inline const std::byte* RecordBytes(const ENHMETARECORD& record, std::size_t offset)
{
    return reinterpret_cast<const std::byte*>(&record) + offset;
}

// count items at the offset; none when the record does not hold them all.
template <class Item>
std::optional<std::vector<Item>> ReadItems(const ENHMETARECORD& record, std::size_t offset, std::size_t count)
{
    if (count > record.nSize / sizeof(Item) || !RecordHolds(record, offset, count * sizeof(Item)))
        return std::nullopt;
    std::vector<Item> items(count);
    if (count > 0)
        std::memcpy(items.data(), RecordBytes(record, offset), count * sizeof(Item));
    return items;
}

struct RecordedText {
    EMRTEXT text;
    std::vector<wchar_t> characters;
    std::vector<INT> advances;  // empty, or one for each character
};

// An EMR_EXTTEXTOUTW record's text.
std::optional<RecordedText> ReadText(const ENHMETARECORD& record);

struct RecordedDib {
    MetaStretchDib fixed;
    BITMAPINFO info;
    const std::byte* bits;  // inside the record, as many as the header needs
};

// An EMR_STRETCHDIBITS record's DIB, which must be readable and whole.
std::optional<RecordedDib> ReadDib(const ENHMETARECORD& record);

// An EMR_POLYGON, EMR_POLYLINE, EMR_POLYBEZIER or EMR_POLYBEZIERTO record's points, as many as
// the call needs.
std::optional<std::vector<POINT>> ReadPoints(const ENHMETARECORD& record);

struct RecordedBlend {
    POINT at;  // in the recording context's device pixels
    PixelImage pixels;  // premultiplied
};

// An EMR_ALPHABLEND record's pixels, at least one.
std::optional<RecordedBlend> ReadBlend(const ENHMETARECORD& record);

struct RecordedVectors {
    RECT area;  // in the recording context's device pixels
    CairoSurface drawn;  // of the area's size
};

// An EMR_VECTORDRAWING record's drawing, its script read by the reader; none when the area is empty,
// the script runs past the record or does not run.
std::optional<RecordedVectors> ReadVectors(const ENHMETARECORD& record, VectorDrawingReader& reader);

struct RecordedGradient {
    ULONG mode = GRADIENT_FILL_RECT_H;
    std::vector<TRIVERTEX> vertices;
    std::vector<GRADIENT_RECT> rects;          // for the rectangle modes
    std::vector<GRADIENT_TRIANGLE> triangles;  // for GRADIENT_FILL_TRIANGLE
};

// An EMR_GRADIENTFILL record's vertices and meshes, at least one of each, every mesh naming
// vertices of the record.
std::optional<RecordedGradient> ReadGradient(const ENHMETARECORD& record);

// The solid, hollow or pattern brush that an EMR_CREATEBRUSHINDIRECT or EMR_CREATEDIBPATTERNBRUSHPT
// record makes; null for a record that is not whole or a style of none of them.
std::shared_ptr<Brush> ReadBrush(const ENHMETARECORD& record);
