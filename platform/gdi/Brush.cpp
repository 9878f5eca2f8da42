#include "platform/gdi/Brush.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/win/ErrorCodes.h"

#include <utility>

namespace {

// The remainder that is never negative, so that patterns repeat to the left of and above (0, 0).
int WrappedIndex(int value, int size)
{
    const int remainder = value % size;
    return remainder < 0 ? remainder + size : remainder;
}

}  // namespace

Brush::Brush(std::optional<COLORREF> colour, bool stock)
    : GdiObject(stock)
    , m_colour(colour)
{
}

Brush::Brush(PixelImage pattern)
    : GdiObject(false)
    , m_pattern(std::move(pattern))
{
}

int Brush::Describe(int size, void* out) const
{
    LOGBRUSH brush{};
    brush.lbStyle = m_colour ? BS_SOLID : m_pattern.Width() > 0 ? BS_PATTERN : BS_NULL;
    brush.lbColor = m_colour.value_or(0);
    return CopyDescription(brush, size, out);
}

std::uint32_t Brush::PixelAt(int x, int y) const
{
    if (m_colour)
        return OpaquePixel(*m_colour);
    return m_pattern.At(WrappedIndex(x, m_pattern.Width()), WrappedIndex(y, m_pattern.Height()));
}

std::shared_ptr<const Brush> Brush::Resolve(HBRUSH brush)
{
    // Handles hold a generation of at least 1 above their low 16 bits, so no colour index is one.
    const auto value = reinterpret_cast<UINT_PTR>(brush);
    if (value > 0 && value <= 0xFFFF)
        brush = GetSysColorBrush(static_cast<int>(value - 1));
    return GdiHandleTable::Find<const Brush>(brush);
}

HBRUSH CreateSolidBrush(COLORREF colour)
{
    return static_cast<HBRUSH>(GdiHandleTable::Open(std::make_shared<Brush>(colour & 0x00FFFFFF, false)));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap)
{
    const auto found = GdiHandleTable::Find<const Bitmap>(bitmap);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const SIZE size = found->Size();
    return static_cast<HBRUSH>(
        GdiHandleTable::Open(std::make_shared<Brush>(found->Surface()->Copy(RECT{0, 0, size.cx, size.cy}))));
}
