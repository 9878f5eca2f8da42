#include "platform/gdi/gdiplus/GdiplusImage.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/images/ImageFormat.h"
#include "platform/win/NativePath.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Gdiplus {

namespace {

Image::Made DecodeImageFile(const WCHAR* file)
{
    const std::optional<std::string> path = file ? NativePathFromWindows(file) : std::nullopt;
    if (!path)
        return {std::nullopt, InvalidParameter};
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return {std::nullopt, FileNotFound};
    const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<ArgbImage> pixels = DecodeImage(bytes);
    return {std::move(pixels), UnknownImageFormat};
}

Image::Made DecodeImageStream(IStream* stream)
{
    if (!stream)
        return {std::nullopt, InvalidParameter};
    return {DecodeImage(stream), UnknownImageFormat};
}

Image::Made BlankImage(INT width, INT height, PixelFormat format)
{
    if (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB && format != PixelFormat32bppPARGB)
        return {std::nullopt, InvalidParameter};
    if (width <= 0 || height <= 0 || !IsDecodableSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return {std::nullopt, InvalidParameter};
    return {ArgbImage(width, height), Ok};
}

}  // namespace

Image::Image(Made made)
{
    if (made.pixels)
        m_pixels = std::move(*made.pixels);
    else
        Keep(made.failure);
}

Image* Image::FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement)
{
    return Bitmap::FromFile(file, useEmbeddedColorManagement);
}

Image* Image::FromStream(IStream* stream, BOOL useEmbeddedColorManagement)
{
    return Bitmap::FromStream(stream, useEmbeddedColorManagement);
}

Status Image::Encode(const CLSID* encoder, const EncoderParameters* parameters, std::vector<BYTE>& bytes)
{
    if (!encoder || !HasPixels())
        return Keep(InvalidParameter);
    if (parameters && parameters->Count > 0)
        return Keep(NotImplemented);
    std::optional<std::vector<BYTE>> encoded = EncodeImage(*encoder, m_pixels);
    if (!encoded)
        return Keep(UnknownImageFormat);
    bytes = std::move(*encoded);
    return Ok;
}

Status Image::Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters* parameters)
{
    const std::optional<std::string> path = file ? NativePathFromWindows(file) : std::nullopt;
    if (!path)
        return Keep(InvalidParameter);
    std::vector<BYTE> bytes;
    if (const Status status = Encode(encoder, parameters, bytes); status != Ok)
        return status;
    std::ofstream out(*path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out.good() ? Ok : Keep(Win32Error);
}

Status Image::Save(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters)
{
    if (!stream)
        return Keep(InvalidParameter);
    std::vector<BYTE> bytes;
    if (const Status status = Encode(encoder, parameters, bytes); status != Ok)
        return status;
    ULONG written = 0;
    const HRESULT result = stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    return SUCCEEDED(result) && written == bytes.size() ? Ok : Keep(Win32Error);
}

Bitmap::Bitmap(Made made)
    : Image(std::move(made))
{
}

Bitmap::Bitmap(INT width, INT height, PixelFormat format)
    : Bitmap(BlankImage(width, height, format))
{
}

Bitmap::Bitmap(const WCHAR* file, BOOL)
    : Bitmap(DecodeImageFile(file))
{
}

Bitmap::Bitmap(IStream* stream, BOOL)
    : Bitmap(DecodeImageStream(stream))
{
}

Bitmap* Bitmap::FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(file, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromStream(IStream* stream, BOOL useEmbeddedColorManagement)
{
    return new Bitmap(stream, useEmbeddedColorManagement);
}

Bitmap* Bitmap::FromHBITMAP(HBITMAP bitmap, HPALETTE)
{
    const auto found = GdiHandleTable::Find<const ::Bitmap>(bitmap);
    if (!found)
        return new Bitmap(Made{std::nullopt, InvalidParameter});
    const SIZE size = found->Size();
    const PixelImage pixels = found->Surface()->Copy(RECT{0, 0, size.cx, size.cy});
    ArgbImage opaque(size.cx, size.cy);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            opaque.At(x, y) = pixels.At(x, y) | 0xFF000000u;
    }
    return new Bitmap(Made{std::move(opaque), Ok});
}

Status Bitmap::GetHBITMAP(const Color& background, HBITMAP* bitmap)
{
    if (!bitmap || !HasPixels())
        return Keep(InvalidParameter);
    const ArgbImage& pixels = Pixels();
    PixelImage opaque(pixels.width, pixels.height);
    std::uint32_t* const bits = opaque.Data();
    const ARGB under = background.GetValue();
    for (std::size_t i = 0; i < pixels.pixels.size(); ++i) {
        const ARGB pixel = pixels.pixels[i];
        const unsigned alpha = pixel >> 24;
        std::uint32_t out = 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const unsigned over = (pixel >> shift) & 0xFF;
            const unsigned back = (under >> shift) & 0xFF;
            out |= ((over * alpha + back * (255 - alpha) + 127) / 255) << shift;
        }
        bits[i] = out;
    }
    *bitmap = ::Bitmap::Open(std::move(opaque));
    return *bitmap ? Ok : Keep(OutOfMemory);
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
    if (!color || x < 0 || y < 0 || x >= Pixels().width || y >= Pixels().height)
        return Keep(InvalidParameter);
    color->SetValue(Pixels().At(x, y));
    return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
    if (x < 0 || y < 0 || x >= Pixels().width || y >= Pixels().height)
        return Keep(InvalidParameter);
    Pixels().At(x, y) = color.GetValue();
    return Ok;
}

Status Bitmap::LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data)
{
    if (!data || (flags & (ImageLockModeRead | ImageLockModeWrite)) == 0 || !HasPixels())
        return Keep(InvalidParameter);
    if (format != PixelFormat32bppARGB)
        return Keep(NotImplemented);
    if (m_lock)
        return Keep(WrongState);
    const Rect whole{0, 0, Pixels().width, Pixels().height};
    const Rect area = rect ? *rect : whole;
    if (area.Width <= 0 || area.Height <= 0 || area.X < 0 || area.Y < 0 || area.GetRight() > whole.Width
        || area.GetBottom() > whole.Height)
        return Keep(InvalidParameter);
    Lock lock{RECT{area.X, area.Y, area.GetRight(), area.GetBottom()}, flags, {}};
    const bool ownBuffer = (flags & ImageLockModeUserInputBuf) == 0;
    if (!ownBuffer && (!data->Scan0 || data->Stride < area.Width * 4))
        return Keep(InvalidParameter);
    if (ownBuffer) {
        lock.buffer.resize(static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height));
        data->Scan0 = lock.buffer.data();
        data->Stride = area.Width * 4;
    }
    data->Width = static_cast<UINT>(area.Width);
    data->Height = static_cast<UINT>(area.Height);
    data->PixelFormat = format;
    if (flags & ImageLockModeRead) {
        for (INT y = 0; y < area.Height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(data->Scan0) + static_cast<std::ptrdiff_t>(y) * data->Stride);
            const std::uint32_t* source = Pixels().Row(area.Y + y) + area.X;
            std::copy(source, source + area.Width, row);
        }
    }
    m_lock = std::move(lock);
    return Ok;
}

Status Bitmap::UnlockBits(BitmapData* data)
{
    if (!data || !m_lock)
        return Keep(m_lock ? InvalidParameter : WrongState);
    const Lock lock = std::move(*m_lock);
    m_lock.reset();
    if (lock.flags & ImageLockModeWrite) {
        const int width = lock.rect.right - lock.rect.left;
        for (LONG y = lock.rect.top; y < lock.rect.bottom; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const BYTE*>(data->Scan0) + static_cast<std::ptrdiff_t>(y - lock.rect.top) * data->Stride);
            std::copy(row, row + width, Pixels().Row(y) + lock.rect.left);
        }
    }
    return Ok;
}

}  // namespace Gdiplus
