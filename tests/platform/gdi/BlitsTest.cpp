/*
 * Checks the block transfers pixel by pixel against values computed in the tests, covering
 * clipping at both ends, stretching, pattern inversion, DIB row order and a window as the source.
 * Most of them copy from a small section whose pixels all differ onto a canvas, which is first
 * filled with a marker colour where untouched pixels matter. Objects are selected into a context,
 * used, and swapped out for the previous object before they are deleted, because a context's hold
 * on an object blocks its deletion.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

constexpr int kBlitSize = 6;
// Source pixels have no red or blue, so this colour cannot be mistaken for a copied one.
constexpr std::uint32_t kUntouched = 0xFF102030;

// A pixel of its own for each point, some of them not opaque: copies keep alpha as it is.
std::uint32_t SourcePixel(int x, int y)
{
    // The position goes into green alone: x * 16 + y is at most 85 within the blit size, so it
    // fits the channel and is unique there. Point (1, 2) gives 0x80001200, because 1 + 2 is
    // divisible by 3, and point (1, 0) gives 0xFF001000.
    return ((x + y) % 3 == 0 ? 0x80000000u : 0xFF000000u) | static_cast<std::uint32_t>(x * 16 + y) << 8;
}

// A 32-bit section of the blit size holding the source pixels, selected into a memory context.
class SourceSection {
public:
    // Writes the pixels through the section's own memory before selecting it, so later blits from
    // the context read them without any further copy.
    SourceSection()
        : m_dc(CreateCompatibleDC(nullptr))
    {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = kBlitSize;
        // The negative height makes the rows top down, which is what lets row y start at y *
        // kBlitSize below.
        info.bmiHeader.biHeight = -kBlitSize;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        auto* const pixels = static_cast<std::uint32_t*>(bits);
        for (int y = 0; y < kBlitSize; ++y) {
            for (int x = 0; x < kBlitSize; ++x)
                pixels[y * kBlitSize + x] = SourcePixel(x, y);
        }
        // The context's first bitmap is kept so that the destructor can put it back.
        m_previous = SelectObject(m_dc, m_bitmap);
    }
    ~SourceSection()
    {
        // The section has to leave the context before it can be deleted.
        SelectObject(m_dc, m_previous);
        DeleteDC(m_dc);
        DeleteObject(m_bitmap);
    }
    // A copy would hold the same handles, and the second destructor would release them again.
    SourceSection(const SourceSection&) = delete;
    SourceSection& operator=(const SourceSection&) = delete;

    HDC Dc() const { return m_dc; }

private:
    const HDC m_dc;
    // Owned by this object; the memory that the constructor fills belongs to this bitmap and goes
    // with it.
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// Brings the canvas to the marker colour through a temporary bitmap and BitBlt. The canvas starts
// at 0, and a marker with colour in it also reveals a blit that wrote zeros where it should have
// written nothing.
void FillUntouched(MemoryCanvas& canvas, int width, int height)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height), kUntouched);
    const HBITMAP filled = CreateBitmap(width, height, 1, 32, pixels.data());
    const HDC source = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(source, filled);
    BitBlt(canvas.Dc(), 0, 0, width, height, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    DeleteObject(filled);
}

// The halftone brush: an 8 x 8 checker of black and white.
HBRUSH MakeCheckerBrush()
{
    // The index splits into column index % 8 and row index / 8, and an even sum is white: index 9
    // is column 1, row 1, so white, and index 8 is column 0, row 1, so black.
    std::array<std::uint32_t, 64> pattern{};
    for (int index = 0; index < 64; ++index)
        pattern[static_cast<std::size_t>(index)] = (index % 8 + index / 8) % 2 == 0 ? 0xFFFFFFFF : 0xFF000000;
    const HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, pattern.data());
    const HBRUSH brush = CreatePatternBrush(bitmap);
    // The brush does not depend on the bitmap handle once it is made, so the caller has just the
    // brush to delete.
    DeleteObject(bitmap);
    return brush;
}

}  // namespace

TEST(Blits, BitBltCopiesExactlyTheSourcePixelsThatExist)
{
    const struct {
        const char* blit;
        RECT to;  // x, y, width and height in left, top, right and bottom
        POINT from;
    } cases[] = {
        {"inside both", {1, 1, 3, 2}, {2, 3}},
        {"the whole bitmap", {0, 0, 6, 6}, {0, 0}},
        {"from above and left of the source", {0, 0, 4, 4}, {-2, -1}},
        {"from past the source's right and bottom", {1, 1, 5, 5}, {3, 4}},
        {"onto past the destination's right and bottom", {4, 3, 5, 5}, {0, 0}},
        {"onto above and left of the destination", {-3, -2, 5, 5}, {1, 0}},
        {"from and onto outside", {-1, 2, 5, 6}, {4, -3}},
    };
    // One source serves all cases because the blits just read it, while each case gets a new
    // canvas.
    const SourceSection source;
    for (const auto& c : cases) {
        MemoryCanvas canvas(kBlitSize, kBlitSize);
        FillUntouched(canvas, kBlitSize, kBlitSize);
        ASSERT_TRUE(
            BitBlt(canvas.Dc(), c.to.left, c.to.top, c.to.right, c.to.bottom, source.Dc(), c.from.x, c.from.y, SRCCOPY))
            << c.blit;
        for (int y = 0; y < kBlitSize; ++y) {
            for (int x = 0; x < kBlitSize; ++x) {
                // Maps a canvas point back to its source point. With the corner at (0, 0) and the
                // source start at (-2, -1), canvas (2, 1) takes source (0, 0), while (1, 1) would
                // need column -1 and must keep the marker. In the last case a single pixel
                // survives both limits: canvas (0, 5), from source (5, 0).
                const int sourceX = x - c.to.left + c.from.x;
                const int sourceY = y - c.to.top + c.from.y;
                // The right and bottom members hold a width and a height here, so they are added
                // to the corner.
                const bool inBlit = x >= c.to.left && x < c.to.left + c.to.right && y >= c.to.top
                                    && y < c.to.top + c.to.bottom;
                const bool inSource = sourceX >= 0 && sourceX < kBlitSize && sourceY >= 0 && sourceY < kBlitSize;
                EXPECT_EQ(canvas.At(x, y), inBlit && inSource ? SourcePixel(sourceX, sourceY) : kUntouched)
                    << c.blit << " at " << x << ", " << y;
            }
        }
    }
}

TEST(Blits, StretchBltRepeatsEachPixelAndOtherOperationsFail)
{
    const SourceSection source;
    MemoryCanvas canvas(kBlitSize, kBlitSize);
    FillUntouched(canvas, kBlitSize, kBlitSize);
    // Doubles the 2 x 2 block at (2, 3) into the 4 x 4 square at (1, 1).
    ASSERT_TRUE(StretchBlt(canvas.Dc(), 1, 1, 4, 4, source.Dc(), 2, 3, 2, 2, SRCCOPY));
    for (int y = 0; y < kBlitSize; ++y) {
        for (int x = 0; x < kBlitSize; ++x) {
            const bool inside = x >= 1 && x < 5 && y >= 1 && y < 5;
            // Integer division repeats the source pixels: columns 1 and 2 show source column 2,
            // and columns 3 and 4 show source column 3.
            EXPECT_EQ(canvas.At(x, y), inside ? SourcePixel(2 + (x - 1) / 2, 3 + (y - 1) / 2) : kUntouched)
                << x << ", " << y;
        }
    }
    // Taken after the successful stretch, so that the comparison at the end proves the refused
    // calls wrote nothing at all.
    const std::vector<std::uint32_t> before = canvas.Pixels();
    constexpr DWORD kSourceAnd = 0x008800C6;
    EXPECT_FALSE(BitBlt(canvas.Dc(), 0, 0, 6, 6, source.Dc(), 0, 0, kSourceAnd));
    EXPECT_FALSE(StretchBlt(canvas.Dc(), 0, 0, 6, 6, source.Dc(), 0, 0, 3, 3, kSourceAnd));
    // SRCCOPY needs a source, and PatBlt has none to give it.
    EXPECT_FALSE(PatBlt(canvas.Dc(), 0, 0, 6, 6, SRCCOPY));
    EXPECT_EQ(canvas.Pixels(), before);
}

TEST(Blits, PatInvertOfTheHalftoneBrushInvertsTheCheckerAndASecondRestores)
{
    const SourceSection source;
    MemoryCanvas canvas(kBlitSize, kBlitSize);
    BitBlt(canvas.Dc(), 0, 0, kBlitSize, kBlitSize, source.Dc(), 0, 0, SRCCOPY);
    const std::vector<std::uint32_t> before = canvas.Pixels();
    const HBRUSH checker = MakeCheckerBrush();
    const HGDIOBJ previous = SelectObject(canvas.Dc(), checker);
    // Covers columns 1 to 4 and rows 0 to 4, leaving a border that must not change.
    ASSERT_TRUE(PatBlt(canvas.Dc(), 1, 0, 4, 5, PATINVERT));
    for (int y = 0; y < kBlitSize; ++y) {
        for (int x = 0; x < kBlitSize; ++x) {
            // The pattern is anchored at the canvas origin and not at the rectangle's corner: (1,
            // 0) is the corner, has an odd sum, meets black and stays. Where the brush is white
            // the colour bits flip, and the mask 0x00FFFFFF leaves alpha alone.
            const bool inverted = x >= 1 && x < 5 && y < 5 && (x + y) % 2 == 0;
            EXPECT_EQ(canvas.At(x, y), inverted ? SourcePixel(x, y) ^ 0x00FFFFFF : SourcePixel(x, y))
                << x << ", " << y;
        }
    }
    // Negative sizes reach from (5, 5) back to (1, 0), which is the same rectangle as before, so
    // inverting again cancels the first pass. The operation reads no source, hence the null
    // context.
    ASSERT_TRUE(BitBlt(canvas.Dc(), 5, 5, -4, -5, nullptr, 0, 0, PATINVERT)) << "reaching up and left";
    EXPECT_EQ(canvas.Pixels(), before) << "restored";

    ASSERT_TRUE(PatBlt(canvas.Dc(), 0, 0, 2, 2, PATCOPY));
    EXPECT_EQ(canvas.At(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.At(1, 0), 0xFF000000u);
    // The brush must be out of the context before DeleteObject can succeed.
    SelectObject(canvas.Dc(), previous);
    DeleteObject(checker);
}

TEST(Blits, StretchDibitsReadsTopDownAndBottomUpRows)
{
    // Blue, green, red and, for 32 bits, a byte left as it is.
    const BYTE topLeft[] = {0x10, 0x11, 0x12};
    const BYTE topRight[] = {0x20, 0x21, 0x22};
    const BYTE bottomLeft[] = {0x30, 0x31, 0x32};
    const BYTE bottomRight[] = {0x40, 0x41, 0x42};
    // Builds the expected opaque pixel from the stored byte order: 0x10, 0x11, 0x12 becomes
    // 0xFF121110.
    const auto pixelOf = [](const BYTE* bgr) {
        return 0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 | static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0];
    };
    const struct {
        const char* dib;
        WORD bitCount;
        bool bottomUp;
    } cases[] = {
        {"32 bits, top down", 32, false},
        {"32 bits, bottom up", 32, true},
        {"24 bits, top down", 24, false},
        {"24 bits, bottom up", 24, true},
    };
    for (const auto& c : cases) {
        const int bytes = c.bitCount / 8;
        // DIB rows are padded to four bytes. Two pixels of 24 bits take 6 bytes and become 8, and
        // two of 32 bits are 8 already.
        const int stride = (2 * bytes + 3) / 4 * 4;
        // The 0xFF fill stays in the row padding and in the fourth byte of 32-bit pixels, since
        // three bytes are copied per pixel below.
        std::vector<BYTE> bits(static_cast<std::size_t>(stride * 2), 0xFF);
        const BYTE* const rows[2][2] = {{topLeft, topRight}, {bottomLeft, bottomRight}};
        for (int row = 0; row < 2; ++row) {
            // For a bottom-up DIB the picture's row 0 goes into the second stored row, and the
            // positive height set below says so.
            BYTE* const stored = &bits[static_cast<std::size_t>((c.bottomUp ? 1 - row : row) * stride)];
            std::memcpy(stored, rows[row][0], 3);
            std::memcpy(stored + bytes, rows[row][1], 3);
        }
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = c.bottomUp ? 2 : -2;
        info.bmiHeader.biBitCount = c.bitCount;
        MemoryCanvas canvas(5, 5);
        // The answer counts source lines, 2, and not the 4 lines drawn on the canvas.
        ASSERT_EQ(StretchDIBits(canvas.Dc(), 1, 1, 4, 4, 0, 0, 2, 2, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY), 2)
            << c.dib;
        for (int y = 1; y < 5; ++y) {
            for (int x = 1; x < 5; ++x)
                EXPECT_EQ(canvas.At(x, y), pixelOf(rows[(y - 1) / 2][(x - 1) / 2])) << c.dib << " at " << x << ", " << y;
        }
        EXPECT_EQ(canvas.At(0, 0), 0u) << c.dib;

        // The source's first row is its lowest when the DIB is bottom up.
        MemoryCanvas row(2, 1);
        StretchDIBits(row.Dc(), 0, 0, 2, 1, 0, 0, 2, 1, bits.data(), &info, DIB_RGB_COLORS, SRCCOPY);
        // One row from source y 0 is the top row of a top-down DIB and the bottom row of a
        // bottom-up one, although the full copy above looks the same for both.
        EXPECT_EQ(row.At(0, 0), pixelOf(c.bottomUp ? bottomLeft : topLeft)) << c.dib;
    }
}

TEST(Blits, GetDibitsGivesBackTheBitsOfASection)
{
    for (const bool bottomUp : {false, true}) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = 3;
        info.bmiHeader.biHeight = bottomUp ? 2 : -2;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        const HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HDC dc = CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = SelectObject(dc, section);
        const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
        // Covers the first two pixels of the picture's top row and leaves the third, which for a
        // bottom-up section is stored pixel 5, written directly below.
        const RECT top{0, 0, 2, 1};
        FillRect(dc, &top, brush);
        static_cast<std::uint32_t*>(bits)[5] = 0x80123456;  // the last stored pixel, written directly
        // GetDIBits requires that the bitmap is not selected into a context when it is called.
        SelectObject(dc, previous);

        std::array<std::uint32_t, 6> read{};
        // The header still has the section's own height sign, so the rows come back in the stored
        // order and can be compared byte for byte.
        EXPECT_EQ(GetDIBits(dc, section, 0, 2, read.data(), &info, DIB_RGB_COLORS), 2) << bottomUp;
        EXPECT_EQ(std::memcmp(read.data(), bits, sizeof read), 0) << bottomUp;
        // With three pixels to a row, the top row of a bottom-up section starts at stored pixel 3.
        const std::size_t topLeft = bottomUp ? 3 : 0;
        EXPECT_EQ(read[topLeft], OpaquePixel(RGB(1, 2, 3))) << bottomUp << ": drawn through the context";

        BITMAPINFO asked{};
        // A bit count of 0 with no buffer asks for the bitmap's description in place of its
        // pixels.
        asked.bmiHeader.biBitCount = 0;
        EXPECT_EQ(GetDIBits(dc, section, 0, 0, nullptr, &asked, DIB_RGB_COLORS), 2);
        EXPECT_EQ(asked.bmiHeader.biWidth, 3);
        EXPECT_EQ(asked.bmiHeader.biBitCount, 32);
        EXPECT_EQ(GetDIBits(dc, section, 1, 5, read.data(), &info, DIB_RGB_COLORS), 1) << "lines that exist";
        DeleteObject(brush);
        DeleteDC(dc);
        DeleteObject(section);
    }
}

TEST(Blits, AWindowContextAsTheSourceGivesWhatTheWindowPainted)
{
    FilledWindow filled(RGB(0x33, 0x66, 0x99));
    const HWND window = filled.Create(nullptr, WS_VISIBLE, RECT{40, 30, 60, 45});
    // The window's paint has to be handled before its pixels are read.
    DrainMessages();
    // Larger than the window's 20 x 15 pixels, so that the copy also asks for points beyond them.
    MemoryCanvas canvas(24, 18);
    const HDC client = GetDC(window);
    ASSERT_TRUE(BitBlt(canvas.Dc(), 0, 0, 24, 18, client, 0, 0, SRCCOPY));
    ReleaseDC(window, client);
    // The edges 40 to 60 and 30 to 45 make 20 x 15 pixels, so (19, 14) is the last one painted and
    // (20, 14) keeps the canvas's initial 0.
    EXPECT_EQ(canvas.Count(RGB(0x33, 0x66, 0x99)), 20 * 15);
    EXPECT_EQ(canvas.At(19, 14), OpaquePixel(RGB(0x33, 0x66, 0x99)));
    EXPECT_EQ(canvas.At(20, 14), 0u) << "past the window's pixels";
    DestroyWindow(window);
}
