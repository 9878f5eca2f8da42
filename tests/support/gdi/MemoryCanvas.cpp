/*
 * Draws into a bitmap selected into a memory context, and reads pixels back from the bitmap's
 * surface rather than through the context. Pixels() copies the whole surface once, and Rows, Count
 * and Where work on that copy, so each call sees the drawing as it stood then. Colours are
 * compared as opaque pixels, so a translucent or blended pixel does not match.
 */
#include "tests/support/gdi/MemoryCanvas.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"

#include <algorithm>

MemoryCanvas::MemoryCanvas(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_dc(CreateCompatibleDC(nullptr))
    , m_bitmap(CreateBitmap(width, height, 1, 32, nullptr))
    , m_previous(SelectObject(m_dc, m_bitmap))
{
}

MemoryCanvas::~MemoryCanvas()
{
    // The bitmap must leave the context before it is deleted, so the previous one is selected back
    // first.
    SelectObject(m_dc, m_previous);
    DeleteDC(m_dc);
    DeleteObject(m_bitmap);
}

void MemoryCanvas::Fill(COLORREF colour) const
{
    const HBRUSH brush = CreateSolidBrush(colour);
    const RECT all{0, 0, m_width, m_height};
    FillRect(m_dc, &all, brush);
    DeleteObject(brush);
}

std::uint32_t MemoryCanvas::At(int x, int y) const
{
    // Right and bottom are exclusive, so this copies a single pixel, which sits at (0, 0) of the
    // copy.
    return GdiHandleTable::Find<const ::Bitmap>(m_bitmap)->Surface()->Copy(RECT{x, y, x + 1, y + 1}).At(0, 0);
}

std::vector<std::uint32_t> MemoryCanvas::Pixels() const
{
    const PixelImage image = GdiHandleTable::Find<const ::Bitmap>(m_bitmap)->Surface()->Copy(RECT{0, 0, m_width, m_height});
    return std::vector<std::uint32_t>(image.Data(), image.Data() + m_width * m_height);
}

std::vector<std::string> MemoryCanvas::Rows(const std::vector<std::pair<char, COLORREF>>& colours) const
{
    const std::vector<std::uint32_t> pixels = Pixels();
    std::vector<std::string> rows;
    for (int y = 0; y < m_height; ++y) {
        std::string& row = rows.emplace_back();
        for (int x = 0; x < m_width; ++x) {
            // Rows lie one after another: on a canvas 10 wide, (3, 2) is element 23.
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * m_width + x)];
            const auto named = std::ranges::find_if(
                colours, [pixel](const auto& colour) { return OpaquePixel(colour.second) == pixel; });
            // Named colours are tried first, and the first match in the caller's order wins when a
            // colour is listed twice.
            row += named != colours.end() ? named->first : pixel == 0 ? '.' : '?';
        }
    }
    return rows;
}

int MemoryCanvas::Count(COLORREF colour) const
{
    return static_cast<int>(std::ranges::count(Pixels(), OpaquePixel(colour)));
}

std::set<std::pair<int, int>> MemoryCanvas::Where(COLORREF colour) const
{
    const std::vector<std::uint32_t> pixels = Pixels();
    std::set<std::pair<int, int>> found;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (pixels[static_cast<std::size_t>(y * m_width + x)] == OpaquePixel(colour))
                found.emplace(x, y);
        }
    }
    return found;
}
