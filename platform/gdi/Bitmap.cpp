/*
 * Creates bitmaps, describes them and copies their pixels out as DIB rows. Each bitmap owns its
 * pixels through a shared drawing surface, and the creation functions register it in the handle
 * table and return the handle. A section also keeps the address of its pixels, which Describe
 * reports and CreateDIBSection passes to the caller.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/win/ErrorCodes.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

HBITMAP RefuseBitmap(DWORD error)
{
    SetLastError(error);
    return nullptr;
}

}  // namespace

// Members initialise in declaration order, so m_order is read before the pixels are moved into the
// surface, and m_size is taken from the finished surface.
Bitmap::Bitmap(PixelImage pixels, Form form, bool stock)
    : GdiObject(stock)
    , m_order(pixels.Order())
    , m_surface(std::make_shared<DrawingSurface>(std::move(pixels)))
    , m_size(m_surface->Size())
    , m_form(form)
{
    // The address is fetched once and kept for the bitmap's life, so the surface must go on using
    // the same pixel storage.
    if (m_form == Form::Section)
        m_surface->Draw([this](PixelImage& image) { m_bits = image.Data(); });
}

// A null buffer asks for the size needed. A section given room for just a BITMAP gets that part
// alone; a buffer smaller than a BITMAP gets nothing and the answer is 0.
int Bitmap::Describe(int size, void* out) const
{
    const bool section = m_form == Form::Section && size >= static_cast<int>(sizeof(DIBSECTION));
    const int needed = section ? sizeof(DIBSECTION) : sizeof(BITMAP);
    if (!out)
        return m_form == Form::Section ? sizeof(DIBSECTION) : sizeof(BITMAP);
    if (size < needed)
        return 0;
    DIBSECTION description;
    description.dsBm.bmWidth = m_size.cx;
    description.dsBm.bmHeight = m_size.cy;
    description.dsBm.bmWidthBytes = m_size.cx * 4;
    description.dsBm.bmBits = m_bits;
    description.dsBmih.biWidth = m_size.cx;
    // DIB headers carry row order in the height's sign: positive for bottom up, negative for top
    // down.
    description.dsBmih.biHeight = m_order == PixelImage::RowOrder::BottomUp ? m_size.cy : -m_size.cy;
    description.dsBmih.biBitCount = 32;
    description.dsBmih.biSizeImage = static_cast<DWORD>(m_size.cx * m_size.cy * 4);
    // Copying a prefix works because dsBm is the first member of DIBSECTION, so the first
    // sizeof(BITMAP) bytes are a complete BITMAP.
    std::memcpy(out, &description, static_cast<std::size_t>(needed));
    return needed;
}

HBITMAP Bitmap::Open(PixelImage pixels, Form form)
{
    return static_cast<HBITMAP>(GdiHandleTable::Open(std::make_shared<Bitmap>(std::move(pixels), form, false)));
}

HBITMAP Bitmap::Default()
{
    // Made on the first call and shared by all later ones, so every caller gets the same stock
    // handle.
    static const HBITMAP made = static_cast<HBITMAP>(
        GdiHandleTable::Open(std::make_shared<Bitmap>(PixelImage(1, 1), Form::DeviceDependent, true)));
    return made;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    if (!GdiHandleTable::Find<DeviceContext>(dc))
        return RefuseBitmap(ERROR_INVALID_HANDLE);
    if (width <= 0 || height <= 0)
        return Bitmap::Default();
    return Bitmap::Open(PixelImage(width, height));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1 || bitsPerPixel != 32 || width <= 0 || height <= 0)
        return RefuseBitmap(ERROR_INVALID_PARAMETER);
    PixelImage pixels(width, height);
    // Rows are packed with no padding, so a 3 by 2 bitmap reads 24 bytes from the caller.
    if (bits)
        std::memcpy(pixels.Data(), bits, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return Bitmap::Open(std::move(pixels));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    if (!info || usage != DIB_RGB_COLORS || section || !IsReadableDib(info->bmiHeader, true))
        return RefuseBitmap(ERROR_INVALID_PARAMETER);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // The sign of the height becomes the row order, and its absolute value the row count: -20
    // makes 20 rows stored top down.
    const auto order = header.biHeight > 0 ? PixelImage::RowOrder::BottomUp : PixelImage::RowOrder::TopDown;
    const HBITMAP made = Bitmap::Open(PixelImage(header.biWidth, std::abs(header.biHeight), order), Bitmap::Form::Section);
    if (made && bits) {
        DIBSECTION description;
        // The size passed covers a whole DIBSECTION, and the section's own pixel address comes
        // back in dsBm.bmBits.
        GdiHandleTable::Find<const Bitmap>(made)->Describe(sizeof description, &description);
        *bits = description.dsBm.bmBits;
    }
    return made;
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage)
{
    const auto found = GdiHandleTable::Find<const Bitmap>(bitmap);
    if (!GdiHandleTable::Find<DeviceContext>(dc) || !found || !info || usage != DIB_RGB_COLORS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const SIZE size = found->Size();
    BITMAPINFOHEADER& header = info->bmiHeader;
    // The query ignores start and lines and overwrites the header fields. The positive height
    // describes a bottom-up DIB.
    if (!bits) {
        header.biWidth = size.cx;
        header.biHeight = size.cy;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(size.cx * size.cy * 4);
        return size.cy;
    }
    // The width must match because rows are copied whole. A start at or past the last row is
    // refused, which also keeps the subtraction below from wrapping.
    if (!IsReadableDib(header, true) || header.biWidth != size.cx || start >= static_cast<UINT>(size.cy)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Clamps to the rows left: height 10, start 8 and 5 lines copy 2.
    const int copied = static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(size.cy) - start));
    const bool bottomUp = header.biHeight > 0;
    PixelImage pixels = found->Surface()->Copy(RECT{0, 0, size.cx, size.cy});
    auto* const out = static_cast<std::uint32_t*>(bits);
    for (int line = 0; line < copied; ++line) {
        const int stored = static_cast<int>(start) + line;
        // In a bottom-up DIB of height 10, stored row 0 is picture row 9 and stored row 3 is
        // picture row 6.
        const int y = bottomUp ? size.cy - 1 - stored : stored;
        // Output begins at the buffer's first byte whatever start is; the caller's buffer needs
        // room for just the copied rows.
        std::memcpy(out + static_cast<std::ptrdiff_t>(line) * size.cx, &pixels.At(0, y),
            static_cast<std::size_t>(size.cx) * 4);
    }
    return copied;
}
