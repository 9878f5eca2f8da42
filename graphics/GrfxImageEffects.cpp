/*
 * Changes alpha and colours in 32-bit bitmaps. DrawImageWithAlpha leaves the work to a GDI+
 * graphics object; the other functions reach the pixels through LockedArgb, which locks when built
 * and unlocks when destroyed. They share one order: lock, leave when Locked() is false, bound the
 * loops to the bitmap, then read and write through At, which checks no range itself. Nothing is
 * kept between calls.
 */
#include "graphics/GrfxImageEffects.h"

#include "graphics/GrfxColors.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

#include <algorithm>
#include <cstdint>

namespace {

// A bitmap's whole pixels locked as straight ARGB for the life of the object, written back when
// asked for writing.
class LockedArgb {
public:
    // The bitmap is borrowed and has to outlive this object. After a null bitmap or a failed lock
    // m_data holds nothing usable, so ask Locked() before any other member.
    LockedArgb(Gdiplus::Bitmap* bitmap, UINT mode)
        : m_bitmap(bitmap)
    {
        if (!m_bitmap)
            return;
        const Gdiplus::Rect whole{
            0, 0, static_cast<INT>(m_bitmap->GetWidth()), static_cast<INT>(m_bitmap->GetHeight())};
        m_locked = m_bitmap->LockBits(&whole, mode, Gdiplus::PixelFormat32bppARGB, &m_data) == Gdiplus::Ok;
    }
    ~LockedArgb()
    {
        if (m_locked)
            m_bitmap->UnlockBits(&m_data);
    }
    // A copy would unlock the same bits a second time.
    LockedArgb(const LockedArgb&) = delete;
    LockedArgb& operator=(const LockedArgb&) = delete;

    bool Locked() const { return m_locked; }
    int Width() const { return static_cast<int>(m_data.Width); }
    int Height() const { return static_cast<int>(m_data.Height); }
    std::uint32_t& At(int x, int y)
    {
        // Stride counts bytes, so the row offset is added before the cast to pixels: with a stride
        // of 40, At(3, 2) lies at byte 80 + 12 = 92.
        return reinterpret_cast<std::uint32_t*>(static_cast<BYTE*>(m_data.Scan0) + y * m_data.Stride)[x];
    }
    // The area cut to the bitmap; empty when nothing of it is inside.
    RECT Cut(int left, int top, int right, int bottom) const
    {
        RECT cut{std::max(left, 0), std::max(top, 0), std::min(right, Width()), std::min(bottom, Height())};
        // An area from 120 to 150 on a bitmap 100 wide gives left 120 and right 100; raising right
        // to 120 makes loops over it run zero times.
        if (cut.right < cut.left)
            cut.right = cut.left;
        if (cut.bottom < cut.top)
            cut.bottom = cut.top;
        return cut;
    }

private:
    Gdiplus::Bitmap* const m_bitmap;
    Gdiplus::BitmapData m_data;
    bool m_locked = false;
};

constexpr UINT kReadWrite = Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite;

int AlphaOf(std::uint32_t pixel)
{
    return static_cast<int>(pixel >> 24);
}

std::uint32_t WithAlpha(std::uint32_t pixel, int alpha)
{
    return (pixel & 0x00FFFFFF) | (static_cast<std::uint32_t>(alpha) << 24);
}

int LowestOpaqueRow(LockedArgb& pixels, const RECT& area)
{
    for (int y = static_cast<int>(area.bottom) - 1; y >= area.top; --y) {
        for (int x = area.left; x < area.right; ++x) {
            if (AlphaOf(pixels.At(x, y)) > 0)
                return y;
        }
    }
    return -1;
}

}  // namespace

void DrawImageWithAlpha(Gdiplus::Bitmap* source, Gdiplus::Bitmap* target, int sourceLeft, int sourceTop,
    int sourceRight, int sourceBottom, int targetLeft, int targetTop, int targetRight, int targetBottom, int percent)
{
    if (!source || !target)
        return;
    Gdiplus::ImageAttributes attributes;
    if (percent < 100) {
        Gdiplus::ColorMatrix matrix;
        for (int i = 0; i < 5; ++i)
            matrix.m[i][i] = 1;
        // This entry multiplies alpha alone: 40 percent turns an alpha of 200 into 80 and leaves
        // the colours.
        matrix.m[3][3] = static_cast<Gdiplus::REAL>(percent) / 100;
        attributes.SetColorMatrix(&matrix);
    }
    Gdiplus::Graphics graphics(target);
    graphics.DrawImage(source,
        Gdiplus::Rect{targetLeft, targetTop, targetRight - targetLeft, targetBottom - targetTop}, sourceLeft, sourceTop,
        sourceRight - sourceLeft, sourceBottom - sourceTop, Gdiplus::UnitPixel, percent < 100 ? &attributes : nullptr);
}

void MakeShadow(Gdiplus::Bitmap* source, Gdiplus::Bitmap* target, int sourceLeft, int sourceTop, int sourceRight,
    int sourceBottom, int targetLeft, int targetTop, int targetRight, int targetBottom, COLORREF colour,
    int strength)
{
    LockedArgb from(source, Gdiplus::ImageLockModeRead);
    if (!from.Locked())
        return;
    LockedArgb to(target, kReadWrite);
    if (!to.Locked())
        return;
    const RECT sourceArea = from.Cut(sourceLeft, sourceTop, sourceRight, sourceBottom);
    const RECT targetArea = to.Cut(targetLeft, targetTop, targetRight, targetBottom);
    // Taken from the corners before cutting, so that clipping an area does not shift the shadow
    // against its source.
    const int dx = sourceLeft - targetLeft;
    const int dy = sourceTop - targetTop;
    for (int y = targetArea.top; y < targetArea.bottom; ++y) {
        for (int x = targetArea.left; x < targetArea.right; ++x) {
            const int sx = x + dx;
            const int sy = y + dy;
            int sum = 0;
            // The window runs from 4 before to 1 after the pixel in both directions. Where the
            // source area cuts it short, the divisor stays 49, so the shadow thins out at the
            // edges.
            const int rowEnd = std::min<int>(sy + 2, sourceArea.bottom);
            const int columnEnd = std::min<int>(sx + 2, sourceArea.right);
            for (int row = std::max<int>(sy - 4, sourceArea.top); row < rowEnd; ++row) {
                for (int column = std::max<int>(sx - 4, sourceArea.left); column < columnEnd; ++column)
                    sum += AlphaOf(from.At(column, row));
            }
            // At most 36 * 255 / 49 = 187, which strength 50 turns into an alpha of 93. A result
            // of 0 leaves the target pixel as it was.
            const int softened = sum / 49;
            if (softened > 0)
                to.At(x, y) = ArgbFromColorRef(colour, static_cast<BYTE>(strength * softened / 100));
        }
    }
    // Runs after the shadow so that the picture lies on top. It ignores both areas and the offset:
    // pixels are copied between equal coordinates wherever both bitmaps reach, and a
    // half-transparent one replaces the shadow instead of blending with it.
    const int height = std::min(from.Height(), to.Height());
    const int width = std::min(from.Width(), to.Width());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (AlphaOf(from.At(x, y)) != 0)
                to.At(x, y) = from.At(x, y);
        }
    }
}

int FindLowestOpaqueRow(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom)
{
    if (!bitmap || left < 0 || top < 0 || bitmap->GetHeight() == 0)
        return -1;
    LockedArgb pixels(bitmap, Gdiplus::ImageLockModeRead);
    if (!pixels.Locked())
        return -1;
    return LowestOpaqueRow(pixels, pixels.Cut(left, top, right, bottom));
}

void AddReflection(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom, int percent)
{
    if (!bitmap || left < 0 || top < 0 || bitmap->GetHeight() == 0)
        return;
    LockedArgb pixels(bitmap, kReadWrite);
    if (!pixels.Locked())
        return;
    const int lowest = LowestOpaqueRow(pixels, pixels.Cut(left, 0, right, bottom));
    // The area moves up without changing height: rows 10 to 50 with the lowest visible row at 39
    // become 1 to 41. Top can turn negative here, which the loop below skips.
    if (lowest >= 0 && lowest < bottom - 1) {
        top -= bottom - (lowest + 2);
        bottom = lowest + 2;
    }
    // Area and reflection together end at 2 * bottom - top. In a bitmap 60 high, top 10 and bottom
    // 40 would need 70 rows, so bottom becomes 50 / 2 + 10 = 35.
    if (pixels.Height() < 2 * bottom - top)
        bottom = (pixels.Height() - top) / 2 + top;
    const int height = bottom - top;
    const RECT columns = pixels.Cut(left, 0, right, pixels.Height());
    for (int i = 0; i < height; ++i) {
        const int from = top + i;
        // The first row lands farthest down and the last one directly at bottom. Written rows
        // start at bottom and read rows end before it, so no row is read after being overwritten.
        const int to = top + 2 * height - i - 1;
        if (from < 0 || to < 0 || to >= pixels.Height())
            continue;
        for (int x = columns.left; x < columns.right; ++x) {
            const std::uint32_t pixel = pixels.At(x, from);
            // With height 40, percent 50 and alpha 255, the row nearest the image gets 50 * 39 *
            // 255 / 4000 = 124 and the farthest 0. A height of 0 never gets here to divide.
            pixels.At(x, to) = WithAlpha(pixel, percent * i * AlphaOf(pixel) / (100 * height));
        }
    }
}

void ScaleImageAlpha(Gdiplus::Bitmap* bitmap, int left, int top, int right, int bottom, int percent)
{
    if (!bitmap || percent >= 100)
        return;
    LockedArgb pixels(bitmap, kReadWrite);
    if (!pixels.Locked())
        return;
    // The stored alphas are changed, so calls add up: 50 percent twice takes 255 to 127 and then
    // to 63.
    const RECT area = pixels.Cut(left, top, right, bottom);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            pixels.At(x, y) = WithAlpha(pixels.At(x, y), percent * AlphaOf(pixels.At(x, y)) / 100);
    }
}
