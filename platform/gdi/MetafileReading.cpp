/*
 * Turns raw metafile records into typed values that the player can use without further bounds
 * checks. A reader first takes the fixed part of its record, then tests counts, sizes and offsets
 * against what the record holds, and gives an empty result as soon as something does not fit. Most
 * of what it returns is copied out of the record, but the bits of a RecordedDib still point into
 * it, so that record has to outlive the result.
 */
#include "platform/gdi/MetafileReading.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

std::optional<RecordedText> ReadText(const ENHMETARECORD& record)
{
    const auto fixed = ReadRecord<EMREXTTEXTOUTW>(record);
    if (!fixed)
        return std::nullopt;
    const EMRTEXT& text = fixed->emrtext;
    auto characters = ReadItems<wchar_t>(record, text.offString, text.nChars);
    // An offset of 0 means that no advances were recorded, which gives an empty list; advances
    // that are named but do not fit give no list, and the text is refused.
    auto advances = text.offDx != 0 ? ReadItems<INT>(record, text.offDx, text.nChars)
                                    : std::optional<std::vector<INT>>(std::vector<INT>());
    if (!characters || !advances)
        return std::nullopt;
    return RecordedText{text, std::move(*characters), std::move(*advances)};
}

std::optional<RecordedDib> ReadDib(const ENHMETARECORD& record)
{
    const auto fixed = ReadRecord<MetaStretchDib>(record);
    if (!fixed || fixed->headerSize < sizeof(BITMAPINFOHEADER) || !RecordHolds(record, sizeof *fixed, fixed->headerSize))
        return std::nullopt;
    // The bits start at the next multiple of 4 after the header: 40 stays 40, 41 becomes 44. The
    // header size was checked against the record just before, so adding 3 cannot wrap.
    const std::size_t bitsAt = sizeof *fixed + (fixed->headerSize + 3) / 4 * 4;
    if (!RecordHolds(record, bitsAt, fixed->bitsSize))
        return std::nullopt;
    RecordedDib dib{*fixed, BITMAPINFO{}, RecordBytes(record, bitsAt)};
    std::memcpy(&dib.info.bmiHeader, RecordBytes(record, sizeof *fixed), sizeof dib.info.bmiHeader);
    if (!IsReadableDib(dib.info.bmiHeader, false))
        return std::nullopt;
    // The height may be negative for rows stored top down, so its size counts, widened first
    // because the lowest LONG has no positive counterpart. Rows are padded to 4 bytes: 3 pixels of
    // 24 bits take 12 bytes, and 2 such rows need 24.
    const std::int64_t needed = static_cast<std::int64_t>(DibStride(dib.info.bmiHeader.biWidth, dib.info.bmiHeader.biBitCount))
                                * std::abs(static_cast<std::int64_t>(dib.info.bmiHeader.biHeight));
    if (needed > fixed->bitsSize)
        return std::nullopt;
    return dib;
}

std::optional<std::vector<POINT>> ReadPoints(const ENHMETARECORD& record)
{
    const auto fixed = ReadRecord<MetaPoints>(record);
    if (!fixed)
        return std::nullopt;
    const DWORD count = fixed->count;
    // A Bézier run is a start and three points a curve, so 4, 7 or 10; one from the current
    // position lacks the start, so 3, 6 or 9. Testing the minimum first keeps count - 1 from
    // wrapping at 0.
    const bool fits = record.iType == EMR_POLYBEZIER     ? count >= 4 && (count - 1) % 3 == 0
                      : record.iType == EMR_POLYBEZIERTO ? count >= 3 && count % 3 == 0
                                                         : count >= 2;
    if (!fits)
        return std::nullopt;
    return ReadItems<POINT>(record, sizeof *fixed, fixed->count);
}

std::optional<RecordedBlend> ReadBlend(const ENHMETARECORD& record)
{
    const auto fixed = ReadRecord<MetaBlend>(record);
    // The signs are tested before the casts below, which would turn a negative size into a huge
    // one.
    if (!fixed || fixed->width <= 0 || fixed->height <= 0)
        return std::nullopt;
    const auto pixels = ReadItems<std::uint32_t>(
        record, sizeof *fixed, static_cast<std::size_t>(fixed->width) * static_cast<std::size_t>(fixed->height));
    if (!pixels)
        return std::nullopt;
    // The image is made after the pixels are known to be there, so a large size without pixels to
    // match is refused first.
    RecordedBlend blend{POINT{fixed->left, fixed->top}, PixelImage(fixed->width, fixed->height)};
    std::copy(pixels->begin(), pixels->end(), blend.pixels.Data());
    return blend;
}

std::optional<RecordedVectors> ReadVectors(const ENHMETARECORD& record, VectorDrawingReader& reader)
{
    const auto fixed = ReadRecord<MetaVectorDrawing>(record);
    if (!fixed || fixed->width <= 0 || fixed->height <= 0 || !RecordHolds(record, sizeof *fixed, fixed->bytes))
        return std::nullopt;
    constexpr std::int64_t kLargest = std::numeric_limits<LONG>::max();
    // The right and bottom edges are stored as LONG, so the sums are tried in 64 bits before they
    // are formed below.
    if (std::int64_t{fixed->left} + fixed->width > kLargest || std::int64_t{fixed->top} + fixed->height > kLargest)
        return std::nullopt;
    // The reader carries over from one drawing to the next, so a record that fails the checks
    // above does not reach it.
    CairoSurface drawn = reader.Read(std::span(RecordBytes(record, sizeof *fixed), fixed->bytes));
    if (!drawn)
        return std::nullopt;
    return RecordedVectors{
        RECT{fixed->left, fixed->top, fixed->left + fixed->width, fixed->top + fixed->height}, std::move(drawn)};
}

std::optional<RecordedGradient> ReadGradient(const ENHMETARECORD& record)
{
    const auto fixed = ReadRecord<MetaGradient>(record);
    if (!fixed || fixed->vertexCount == 0 || fixed->meshCount == 0 || fixed->mode > GRADIENT_FILL_TRIANGLE)
        return std::nullopt;
    auto vertices = ReadItems<TRIVERTEX>(record, sizeof *fixed, fixed->vertexCount);
    if (!vertices)
        return std::nullopt;
    const std::size_t meshesAt = sizeof *fixed + vertices->size() * sizeof(TRIVERTEX);
    // Tells whether the indexes given all name a vertex: with 4 vertices, 0 to 3 pass and 4 fails.
    // GradientFill gets the meshes after this test, so they cannot lead it past the vertex array.
    const auto named = [count = fixed->vertexCount](auto... indexes) { return ((indexes < count) && ...); };
    RecordedGradient gradient{.mode = fixed->mode, .vertices = std::move(*vertices), .rects = {}, .triangles = {}};
    if (fixed->mode == GRADIENT_FILL_TRIANGLE) {
        auto triangles = ReadItems<GRADIENT_TRIANGLE>(record, meshesAt, fixed->meshCount);
        if (!triangles || !std::ranges::all_of(*triangles, [&](const GRADIENT_TRIANGLE& t) {
                return named(t.Vertex1, t.Vertex2, t.Vertex3);
            }))
            return std::nullopt;
        gradient.triangles = std::move(*triangles);
    } else {
        auto rects = ReadItems<GRADIENT_RECT>(record, meshesAt, fixed->meshCount);
        if (!rects || !std::ranges::all_of(*rects, [&](const GRADIENT_RECT& r) { return named(r.UpperLeft, r.LowerRight); }))
            return std::nullopt;
        gradient.rects = std::move(*rects);
    }
    return gradient;
}

std::shared_ptr<Brush> ReadBrush(const ENHMETARECORD& record)
{
    const auto brush = ReadRecord<MetaCreateBrush>(record);
    if (!brush)
        return nullptr;
    if (record.iType == EMR_CREATEBRUSHINDIRECT) {
        // Hatches and other styles are refused; BS_NULL becomes a brush without a colour.
        if (brush->style != BS_SOLID && brush->style != BS_NULL)
            return nullptr;
        return std::make_shared<Brush>(brush->style == BS_SOLID ? std::optional(brush->colour) : std::nullopt, false);
    }
    // The other brush kind carries a pattern, whose pixels follow the fixed part row after row
    // with no padding.
    if (brush->width <= 0 || brush->height <= 0)
        return nullptr;
    const auto pixels = ReadItems<std::uint32_t>(
        record, sizeof *brush, static_cast<std::size_t>(brush->width) * static_cast<std::size_t>(brush->height));
    if (!pixels)
        return nullptr;
    PixelImage pattern(brush->width, brush->height);
    std::copy(pixels->begin(), pixels->end(), pattern.Data());
    return std::make_shared<Brush>(std::move(pattern));
}
