#include "platform/gdi/MetafileRecorder.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/GradientFill.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileRecords.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/pixels/PixelRegion.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/VectorDrawing.h"
#include "platform/win/MulDiv.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::size_t PaddedToDword(std::size_t bytes)
{
    return (bytes + sizeof(DWORD) - 1) / sizeof(DWORD) * sizeof(DWORD);
}

template <class Item>
std::span<const std::byte> BytesOf(std::span<const Item> items)
{
    return std::as_bytes(items);
}

// The stock object's index, or none for an object that is not one of GetStockObject's.
std::optional<DWORD> StockIndex(HGDIOBJ handle)
{
    for (const int index : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT,
             DEFAULT_GUI_FONT}) {
        if (GetStockObject(index) == handle)
            return static_cast<DWORD>(index);
    }
    return std::nullopt;
}

// Empty bounds, as a recording that does not work them out gives.
constexpr RECTL kNoBounds{0, 0, -1, -1};

}  // namespace

MetafileRecorder::MetafileRecorder(const DcDevice& reference, const RECT& frame, std::wstring_view description)
    : m_reference(reference)
{
    ENHMETAHEADER header;
    header.rclFrame = frame;
    header.rclBounds = RECTL{MulDiv(frame.left, reference.dotsPerInchX, 2540),
        MulDiv(frame.top, reference.dotsPerInchY, 2540), MulDiv(frame.right, reference.dotsPerInchX, 2540) - 1,
        MulDiv(frame.bottom, reference.dotsPerInchY, 2540) - 1};
    header.szlDevice = reference.Pixels();
    header.szlMillimeters = reference.Millimetres();
    header.szlMicrometers = SIZEL{MulDiv(header.szlDevice.cx, 25400, reference.dotsPerInchX),
        MulDiv(header.szlDevice.cy, 25400, reference.dotsPerInchY)};
    std::wstring text(description);
    if (!text.empty()) {
        text.push_back(L'\0');
        header.nDescription = static_cast<DWORD>(text.size());
        header.offDescription = sizeof(ENHMETAHEADER);
    }
    Add(header, EMR_HEADER, {BytesOf(std::span<const wchar_t>(text))});
}

MetafileRecorder::~MetafileRecorder() = default;

template <class Fixed>
void MetafileRecorder::Add(Fixed fixed, DWORD type, std::initializer_list<std::span<const std::byte>> tails)
{
    static_assert(sizeof(Fixed) % sizeof(DWORD) == 0);
    std::size_t size = sizeof(Fixed);
    for (const auto& tail : tails)
        size += PaddedToDword(tail.size());
    const std::size_t start = m_records.size();
    m_records.resize(start + size / sizeof(DWORD));
    auto* at = reinterpret_cast<std::byte*>(m_records.data() + start);
    std::memcpy(at, &fixed, sizeof(Fixed));
    const EMR emr{type, static_cast<DWORD>(size)};
    std::memcpy(at, &emr, sizeof emr);
    at += sizeof(Fixed);
    for (const auto& tail : tails) {
        if (!tail.empty())
            std::memcpy(at, tail.data(), tail.size());
        at += PaddedToDword(tail.size());
    }
    ++m_count;
}

void MetafileRecorder::Mark(DWORD type)
{
    Add(EMR{}, type);
}

void MetafileRecorder::Value(DWORD type, DWORD value)
{
    Add(MetaValue{.emr = {}, .value = value}, type);
}

void MetafileRecorder::Point(DWORD type, POINT point)
{
    Add(MetaPoint{.emr = {}, .point = point}, type);
}

void MetafileRecorder::Rect(DWORD type, const RECT& rect, DWORD rop)
{
    Add(MetaRect{.emr = {}, .rect = rect, .rop = rop}, type);
}

void MetafileRecorder::Points(DWORD type, std::span<const POINT> points)
{
    Add(MetaPoints{.emr = {}, .count = static_cast<DWORD>(points.size())}, type, {BytesOf(points)});
}

DWORD MetafileRecorder::IndexOf(const std::shared_ptr<const GdiObject>& object)
{
    if (const auto found = m_indexes.find(object.get()); found != m_indexes.end())
        return found->second;
    const auto index = static_cast<DWORD>(m_objects.size() + 1);
    m_indexes.emplace(object.get(), index);
    m_objects.push_back(object);
    switch (object->Kind()) {
    case GdiObjectKind::Pen: {
        MetaCreatePen record{.emr = {}, .index = index, .pen = {}};
        object->Describe(sizeof record.pen, &record.pen);
        Add(record, EMR_CREATEPEN);
        break;
    }
    case GdiObjectKind::Font:
        Add(MetaCreateFont{.emr = {}, .index = index, .font = static_cast<const Font&>(*object).Description()},
            EMR_EXTCREATEFONTINDIRECTW);
        break;
    case GdiObjectKind::Brush: {
        const auto& brush = static_cast<const Brush&>(*object);
        const PixelImage& pattern = brush.Pattern();
        if (pattern.Width() > 0) {
            const PixelImage topDown = pattern.Copy(RECT{0, 0, pattern.Width(), pattern.Height()});
            const std::span<const std::uint32_t> pixels(
                topDown.Data(), static_cast<std::size_t>(topDown.Width()) * static_cast<std::size_t>(topDown.Height()));
            Add(MetaCreateBrush{.emr = {}, .index = index, .style = BS_PATTERN, .colour = 0, .width = topDown.Width(),
                    .height = topDown.Height()},
                EMR_CREATEDIBPATTERNBRUSHPT, {BytesOf(pixels)});
        } else {
            Add(MetaCreateBrush{.emr = {}, .index = index, .style = brush.Colour() ? BS_SOLID : BS_NULL,
                    .colour = brush.Colour().value_or(0), .width = 0, .height = 0},
                EMR_CREATEBRUSHINDIRECT);
        }
        break;
    }
    case GdiObjectKind::DeviceContext:
    case GdiObjectKind::Bitmap:
    case GdiObjectKind::Palette:
    case GdiObjectKind::Region:
    case GdiObjectKind::EnhMetaFile: break;
    }
    return index;
}

void MetafileRecorder::Select(HGDIOBJ handle, const std::shared_ptr<GdiObject>& object)
{
    const GdiObjectKind kind = object->Kind();
    if (kind != GdiObjectKind::Pen && kind != GdiObjectKind::Brush && kind != GdiObjectKind::Font)
        return;
    const std::optional<DWORD> stock = StockIndex(handle);
    Value(EMR_SELECTOBJECT, stock ? ENHMETA_STOCK_OBJECT | *stock : IndexOf(object));
}

void MetafileRecorder::FillRect(const RECT& rect, const std::shared_ptr<const Brush>& brush)
{
    Add(MetaFillRect{.emr = {}, .rect = rect, .brush = IndexOf(brush)}, EMR_FILLRGN);
}

void MetafileRecorder::Text(POINT at, UINT options, const RECT* rect, std::wstring_view text, std::span<const int> advances)
{
    EMREXTTEXTOUTW record;
    record.rclBounds = kNoBounds;
    record.emrtext.ptlReference = at;
    record.emrtext.nChars = static_cast<DWORD>(text.size());
    record.emrtext.offString = sizeof record;
    record.emrtext.fOptions = options;
    record.emrtext.rcl = rect ? *rect : RECTL{};
    record.emrtext.offDx = static_cast<DWORD>(sizeof record + PaddedToDword(text.size() * sizeof(wchar_t)));
    Add(record, EMR_EXTTEXTOUTW, {BytesOf(std::span(text)), BytesOf(advances)});
}

void MetafileRecorder::Dib(const RECT& destination, const RECT& source, const BITMAPINFOHEADER& header,
    std::span<const std::byte> bits, DWORD rop)
{
    Add(MetaStretchDib{.emr = {}, .destination = destination, .source = source, .usage = DIB_RGB_COLORS, .rop = rop,
            .headerSize = sizeof header, .bitsSize = static_cast<DWORD>(bits.size())},
        EMR_STRETCHDIBITS, {std::as_bytes(std::span(&header, 1)), bits});
}

void MetafileRecorder::Pixels(const RECT& destination, const PixelImage& image, const RECT& source)
{
    const PixelImage topDown = image.Copy(RECT{0, 0, image.Width(), image.Height()});
    BITMAPINFOHEADER header;
    header.biWidth = topDown.Width();
    header.biHeight = -topDown.Height();
    header.biBitCount = 32;
    const std::span<const std::uint32_t> pixels(
        topDown.Data(), static_cast<std::size_t>(topDown.Width()) * static_cast<std::size_t>(topDown.Height()));
    Dib(destination, source, header, BytesOf(pixels), SRCCOPY);
}

void MetafileRecorder::Gradient(std::span<const TRIVERTEX> vertices, std::span<const std::byte> meshes, ULONG meshCount,
    ULONG mode)
{
    Add(MetaGradient{.emr = {}, .bounds = kNoBounds, .vertexCount = static_cast<DWORD>(vertices.size()),
            .meshCount = meshCount, .mode = mode},
        EMR_GRADIENTFILL, {BytesOf(vertices), meshes});
}

void MetafileRecorder::Blend(POINT at, const PixelImage& pixels)
{
    const PixelImage topDown = pixels.Copy(RECT{0, 0, pixels.Width(), pixels.Height()});
    const std::span<const std::uint32_t> bytes(
        topDown.Data(), static_cast<std::size_t>(topDown.Width()) * static_cast<std::size_t>(topDown.Height()));
    Add(MetaBlend{.emr = {}, .left = at.x, .top = at.y, .width = topDown.Width(), .height = topDown.Height()},
        EMR_ALPHABLEND, {BytesOf(bytes)});
}

void MetafileRecorder::Vectors(const RECT& area, const std::function<void(cairo_t*)>& paint)
{
    if (!m_vectors)
        m_vectors = std::make_unique<VectorDrawingWriter>();
    const LONG width = area.right - area.left;
    const LONG height = area.bottom - area.top;
    const std::vector<std::byte> script = m_vectors->Draw(width, height, paint);
    Add(MetaVectorDrawing{.emr = {}, .left = area.left, .top = area.top, .width = width, .height = height,
            .bytes = static_cast<DWORD>(script.size())},
        EMR_VECTORDRAWING, {std::span<const std::byte>(script)});
}

void MetafileRecorder::ClipRegion(int mode, const PixelRegion* region)
{
    std::vector<RECT> rects = region ? region->Rects() : std::vector<RECT>();
    // No rectangles lift the clip; an empty region is kept as one empty rectangle.
    if (region && rects.empty())
        rects.push_back(RECT{0, 0, 0, 0});
    Add(MetaClipRegion{.emr = {}, .mode = static_cast<DWORD>(mode), .count = static_cast<DWORD>(rects.size())},
        EMR_EXTSELECTCLIPRGN, {BytesOf(std::span<const RECT>(rects))});
}

std::shared_ptr<Metafile> MetafileRecorder::Finish()
{
    Add(EMREOF{.emr = {}, .nPalEntries = 0, .offPalEntries = 16, .nSizeLast = sizeof(EMREOF)}, EMR_EOF);
    ENHMETAHEADER header;
    std::memcpy(static_cast<void*>(&header), m_records.data(), sizeof header);
    header.nBytes = static_cast<DWORD>(m_records.size() * sizeof(DWORD));
    header.nRecords = m_count;
    header.nHandles = static_cast<WORD>(m_objects.size() + 1);
    std::memcpy(m_records.data(), &header, sizeof header);
    return std::make_shared<Metafile>(std::move(m_records), m_reference);
}

MetafileRecorder* RecorderOf(HDC dc)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    return context ? context->Recorder() : nullptr;
}
