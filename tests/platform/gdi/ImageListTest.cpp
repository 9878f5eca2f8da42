/*
 * Tests image lists by drawing their images onto memory canvases and comparing the pixels. Two
 * strips are drawn in code and registered as bitmap resources before any test runs; the tests load
 * them with replaced colours, let the list cut them into images and draw some of these. The
 * smaller cases use images of 4 x 2 whose drawn rows are written as strings of colour letters.
 * Masks, background colours, alpha, bad indexes, destroyed handles and mirrored contexts are
 * covered in turn.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/images/BitmapResource.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/ImageList.h"
#include "platform/gdi/Mapping.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr COLORREF kMagenta = RGB(255, 0, 255);
constexpr COLORREF kListGrey = RGB(128, 128, 128);
constexpr COLORREF kListSilver = RGB(192, 192, 192);
constexpr COLORREF kListBlue = RGB(0, 0, 200);
constexpr COLORREF kListWhite = RGB(255, 255, 255);
constexpr COLORREF kListRed = RGB(220, 0, 0);

// A strip of 81 glyphs of 11 x 10 on magenta: glyph n is grey on its diagonal and black in its row n % 10
// of column 10, so that each image can be told apart.
ArgbImage GlyphStrip()
{
    ArgbImage strip(891, 10);
    for (int x = 0; x < strip.width; ++x) {
        for (int y = 0; y < strip.height; ++y) {
            // Pixel column 148, for example, is column 5 of glyph 13, whose black pixel lies in
            // row 3. The diagonal ends at column 9 because there are ten rows, so it never meets
            // the black pixel in column 10: a glyph has exactly ten grey pixels and one black.
            const int glyph = x / 11;
            const int column = x % 11;
            strip.At(x, y) = column == y ? 0xFF808080 : column == 10 && y == glyph % 10 ? 0xFF000000 : 0xFFFF00FF;
        }
    }
    return strip;
}

// Twelve 16 x 16 arrows in a 4-bit strip on silver: arrow n is a black bar of n + 1 rows at the top.
std::vector<BYTE> ArrowStripFile()
{
    std::vector<std::vector<BYTE>> rows;
    // BMP rows are stored from the bottom up, so row 15 goes first.
    for (int y = 15; y >= 0; --y) {
        std::vector<BYTE>& row = rows.emplace_back();
        for (int x = 0; x < 192; x += 2) {
            // Palette index 0 is black and 1 is silver. For arrow 4, in columns 64 to 79, rows 0
            // to 4 give 0, which makes a bar of five rows.
            const auto nibble = [y](int at) { return static_cast<BYTE>(y <= at / 16 ? 0 : 1); };
            // Two pixels share a byte with the left one in the high half, so a row of 192 pixels
            // takes 96 bytes.
            row.push_back(static_cast<BYTE>((nibble(x) << 4) | nibble(x + 1)));
        }
    }
    return WriteBmpFixture(
        {.width = 192, .height = 16, .bitCount = 4, .palette = {0x000000, 0xC0C0C0}, .rows = PaddedRows(rows)});
}

// Runs while the program's globals are initialised; the tests that need the strips assert the
// result first. "#2" is the bitmap resource type written as a number, and the names after it are
// the numbers that the tests pass to CreateMappedBitmap.
const bool listBitmapsRegistered = RegisterImageResource(L"#2", L"#20979", Bmp24File(GlyphStrip()))
                                   && RegisterImageResource(L"#2", L"#20977", ArrowStripFile());

// A list of 4 x 2 images over a 4 x 2 bitmap: red with a magenta column 1 and a white pixel at (3, 1).
HIMAGELIST MaskedSquareList(UINT flags = ILC_COLORDDB | ILC_MASK)
{
    // The caller owns the list and has to destroy it. The flags decide whether magenta becomes
    // transparent or stays an ordinary colour.
    const HIMAGELIST list = ImageList_Create(4, 2, flags, 1, 1);
    MemoryCanvas bitmap(4, 2);
    bitmap.Fill(kListRed);
    SetPixel(bitmap.Dc(), 1, 0, kMagenta);
    SetPixel(bitmap.Dc(), 1, 1, kMagenta);
    SetPixel(bitmap.Dc(), 3, 1, kListWhite);
    // An EXPECT and not an ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(ImageList_AddMasked(list, bitmap.Bitmap(), kMagenta), 0);
    return list;
}

// Draws at x = 1 on a canvas two columns wider than the image, so a blue column must survive on
// each side. The result of the draw is not checked here: a refused draw shows as rows that are
// blue throughout.
std::vector<std::string> DrawnSquare(HIMAGELIST list, UINT style, int index = 0)
{
    MemoryCanvas canvas(6, 2);
    canvas.Fill(kListBlue);
    ImageList_Draw(list, index, canvas.Dc(), 1, 0, style);
    return canvas.Rows({{'r', kListRed}, {'b', kListBlue}, {'w', kListWhite}, {'m', kMagenta}});
}

}  // namespace

TEST(ImageList, AMappedGlyphStripSplitsIntoItsImages)
{
    ASSERT_TRUE(listBitmapsRegistered);
    // Grey and black are replaced by colours found nowhere else in the strip, while magenta is
    // left out of the map so that it still matches the mask colour below.
    COLORMAP map[] = {{kListGrey, RGB(1, 2, 3)}, {RGB(0, 0, 0), RGB(4, 5, 6)}};
    const HBITMAP bitmap = CreateMappedBitmap(nullptr, 20979, 0, map, 2);
    const HIMAGELIST list = ImageList_Create(11, 10, ILC_COLORDDB | ILC_MASK, 1, 1);
    // The result is the index of the first image added, not a count; the width of 891 gives 891 /
    // 11 = 81 images.
    ASSERT_EQ(ImageList_AddMasked(list, bitmap, kMagenta), 0);
    // Deleted before anything is drawn, which shows that the list keeps pixels of its own.
    DeleteObject(bitmap);
    EXPECT_EQ(ImageList_GetImageCount(list), 81);
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &width, &height));
    EXPECT_EQ(width, 11);
    EXPECT_EQ(height, 10);
    IMAGEINFO info;
    ASSERT_TRUE(ImageList_GetImageInfo(list, 80, &info));
    // The images lie side by side in one row, so image 80 starts at 80 * 11 = 880.
    EXPECT_EQ(info.rcImage.left, 880);
    EXPECT_EQ(info.rcImage.right, 891);
    EXPECT_NE(info.hbmMask, nullptr);

    for (const int glyph : {0, 13, 80}) {
        MemoryCanvas canvas(11, 10);
        ASSERT_TRUE(ImageList_Draw(list, glyph, canvas.Dc(), 0, 0, ILD_TRANSPARENT));
        EXPECT_EQ(canvas.Count(RGB(1, 2, 3)), 10) << glyph;
        // Glyph 13 has its mark in row 3, while glyphs 0 and 80 both have it in row 0.
        EXPECT_EQ(canvas.Where(RGB(4, 5, 6)), (std::set<std::pair<int, int>>{{10, glyph % 10}})) << glyph;
        EXPECT_EQ(canvas.Count(kMagenta), 0) << glyph;
        EXPECT_EQ(canvas.At(5, 0), 0u) << "a masked pixel leaves the canvas untouched";
    }
    ImageList_Destroy(list);
}

TEST(ImageList, DrawingLeavesOrFillsTheMaskedPixelsByStyleAndBackground)
{
    // The third letter of each row is the magenta column. It stays blue when masked, turns white
    // only when the normal style meets a background colour, and stays magenta when the list has no
    // mask to hide it.
    const struct {
        const char* name;
        UINT flags;
        COLORREF background;
        UINT style;
        std::vector<std::string> expected;
    } cases[] = {
        {"transparent", ILC_COLORDDB | ILC_MASK, CLR_NONE, ILD_TRANSPARENT, {"brbrrb", "brbrwb"}},
        {"normal without a background", ILC_COLORDDB | ILC_MASK, CLR_NONE, ILD_NORMAL, {"brbrrb", "brbrwb"}},
        {"normal on white", ILC_COLORDDB | ILC_MASK, kListWhite, ILD_NORMAL, {"brwrrb", "brwrwb"}},
        {"transparent ignores the background", ILC_COLORDDB | ILC_MASK, kListWhite, ILD_TRANSPARENT,
            {"brbrrb", "brbrwb"}},
        {"a list without a mask draws magenta", ILC_COLOR32, kListWhite, ILD_TRANSPARENT, {"brmrrb", "brmrwb"}},
    };
    for (const auto& c : cases) {
        const HIMAGELIST list = MaskedSquareList(c.flags);
        // Setting a background hands back the one before, which for a new list is CLR_NONE.
        EXPECT_EQ(ImageList_SetBkColor(list, c.background), CLR_NONE) << c.name;
        EXPECT_EQ(DrawnSquare(list, c.style), c.expected) << c.name;
        ImageList_Destroy(list);
    }
}

TEST(ImageList, AnIndexPastTheEndOrAStaleListDrawsNothing)
{
    const HIMAGELIST list = MaskedSquareList();
    const std::vector<std::string> untouched{"bbbbbb", "bbbbbb"};
    // With one image in the list 0 is the sole valid index, so 1 checks the exact boundary.
    for (const int index : {1, -1, 100}) {
        MemoryCanvas canvas(4, 2);
        EXPECT_FALSE(ImageList_Draw(list, index, canvas.Dc(), 0, 0, ILD_NORMAL)) << index;
        EXPECT_EQ(DrawnSquare(list, ILD_NORMAL, index), untouched) << index;
    }
    EXPECT_EQ(DrawnSquare(list, 0x10), untouched) << "a style of its own is refused";
    ASSERT_TRUE(ImageList_Destroy(list));
    // The handle no longer names a list after the first call, so a second destroy fails, the count
    // reads 0 and drawing changes nothing.
    EXPECT_FALSE(ImageList_Destroy(list));
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_EQ(DrawnSquare(list, ILD_NORMAL), untouched);
    EXPECT_EQ(ImageList_Create(0, 16, ILC_MASK, 1, 1), nullptr);
}

TEST(ImageList, TheMaskColourIsGivenNoneOrTheStripsTopLeftPixel)
{
    // Two images of 4 x 2: magenta at the strip's top left and in the second image, one white pixel.
    MemoryCanvas strip(8, 2);
    strip.Fill(kListRed);
    SetPixel(strip.Dc(), 0, 0, kMagenta);
    SetPixel(strip.Dc(), 5, 1, kMagenta);
    SetPixel(strip.Dc(), 2, 0, kListWhite);
    // By default the strip's pixel (0, 0) gives the mask colour for all the images cut from it.
    // The second image shows this: its own top left is red, yet its magenta pixel, at strip column
    // 5 and so image column 1, is the one that vanishes. With CLR_NONE magenta stays in both, and
    // with white only the pixel at (2, 0) lets the blue through.
    const struct {
        const char* name;
        COLORREF mask;
        std::vector<std::string> first;
        std::vector<std::string> second;
    } cases[] = {
        {"the default", CLR_DEFAULT, {"bbrwrb", "brrrrb"}, {"brrrrb", "brbrrb"}},
        {"none", CLR_NONE, {"bmrwrb", "brrrrb"}, {"brrrrb", "brmrrb"}},
        {"a colour given", kListWhite, {"bmrbrb", "brrrrb"}, {"brrrrb", "brmrrb"}},
    };
    for (const auto& c : cases) {
        const HIMAGELIST list = ImageList_Create(4, 2, ILC_COLORDDB | ILC_MASK, 2, 1);
        ASSERT_EQ(ImageList_AddMasked(list, strip.Bitmap(), c.mask), 0) << c.name;
        EXPECT_EQ(DrawnSquare(list, ILD_TRANSPARENT, 0), c.first) << c.name;
        EXPECT_EQ(DrawnSquare(list, ILD_TRANSPARENT, 1), c.second) << c.name;
        ImageList_Destroy(list);
    }
}

TEST(ImageList, AnArrowListIsEmptiedAndBuiltAgain)
{
    ASSERT_TRUE(listBitmapsRegistered);
    // Made with no initial room, so the twelve images added below have to make the list grow.
    const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLORDDB | ILC_MASK, 0, 2);
    for (int build = 0; build < 2; ++build) {
        // Index -1 removes all the images, and succeeds on the first pass too, when the list is
        // still empty.
        ASSERT_TRUE(ImageList_Remove(list, -1));
        EXPECT_EQ(ImageList_GetImageCount(list), 0);
        // Black bars turn red. The strip has no grey, so the second entry changes nothing, and
        // silver stays as it is to serve as the mask colour.
        COLORMAP map[] = {{RGB(0, 0, 0), kListRed}, {kListGrey, kListWhite}};
        const HBITMAP bitmap = CreateMappedBitmap(nullptr, 20977, 0, map, 2);
        EXPECT_EQ(ImageList_AddMasked(list, bitmap, kListSilver), 0) << build;
        DeleteObject(bitmap);
        EXPECT_EQ(ImageList_GetImageCount(list), 12);
    }
    EXPECT_TRUE(ImageList_Remove(list, 3));
    // Eleven images are left after the removal, so the last valid index is 10.
    EXPECT_FALSE(ImageList_Remove(list, 11));
    MemoryCanvas canvas(16, 16);
    ImageList_Draw(list, 3, canvas.Dc(), 0, 0, ILD_TRANSPARENT);
    // Index 3 now holds the former arrow 4, a bar of five rows of 16 pixels.
    EXPECT_EQ(canvas.Count(kListRed), 16 * 5) << "the image after the removed one moved up";
    EXPECT_EQ(canvas.Count(kListSilver), 0);
    ImageList_Destroy(list);
}

TEST(ImageList, MaskBitmapsAndAlphaDecideWhatShows)
{
    // Pixels: opaque red, half-transparent red (premultiplied), untouched transparent black.
    const std::uint32_t pixels[] = {0xFFDC0000, 0x806E0000, 0x00000000};
    const HBITMAP image = CreateBitmap(3, 1, 1, 32, pixels);
    // White in the first pixel hides the red one; the two black pixels let the image show.
    const std::uint32_t maskPixels[] = {0xFFFFFFFF, 0xFF000000, 0xFF000000};
    const HBITMAP mask = CreateBitmap(3, 1, 1, 32, maskPixels);
    // Half-transparent red over blue 200 keeps its premultiplied 0x6E and adds about half of the
    // blue, 200 * 127 / 255, or 0x64 after rounding. In a list of device colours alpha has no say:
    // the same pixel comes out as plain 0x6E red and the untouched one as black.
    const struct {
        const char* name;
        UINT flags;
        HBITMAP mask;
        std::vector<std::uint32_t> drawn;  // over opaque blue
    } cases[] = {
        {"32 bits keep alpha", ILC_COLOR32, nullptr, {0xFFDC0000, 0xFF6E0064, 0xFF0000C8}},
        {"device colours are opaque", ILC_COLORDDB, nullptr, {0xFFDC0000, 0xFF6E0000, 0xFF000000}},
        {"the mask's white pixels are transparent", ILC_COLORDDB | ILC_MASK, mask, {0xFF0000C8, 0xFF6E0000, 0xFF000000}},
        {"a list without a mask ignores one", ILC_COLORDDB, mask, {0xFFDC0000, 0xFF6E0000, 0xFF000000}},
    };
    for (const auto& c : cases) {
        // Images of 1 x 1 make each of the three pixels an image of its own, drawn at the column
        // of its index.
        const HIMAGELIST list = ImageList_Create(1, 1, c.flags, 3, 3);
        ASSERT_EQ(ImageList_Add(list, image, c.mask), 0) << c.name;
        ASSERT_EQ(ImageList_GetImageCount(list), 3) << c.name;
        MemoryCanvas canvas(3, 1);
        canvas.Fill(kListBlue);
        for (int index = 0; index < 3; ++index)
            ImageList_Draw(list, index, canvas.Dc(), index, 0, ILD_TRANSPARENT);
        EXPECT_EQ(canvas.Pixels(), c.drawn) << c.name;
        ImageList_Destroy(list);
    }
    const HIMAGELIST list = ImageList_Create(4, 1, ILC_COLOR32, 1, 1);
    EXPECT_EQ(ImageList_Add(list, image, nullptr), -1) << "narrower than one image";
    EXPECT_EQ(ImageList_Add(list, nullptr, nullptr), -1);
    ImageList_Destroy(list);
    DeleteObject(image);
    DeleteObject(mask);
}

TEST(ImageList, AMirroredContextShowsAnImageAsItShowsTheBitmap)
{
    // An opaque image without a mask draws exactly as the bitmap it came from copies.
    MemoryCanvas bitmap(3, 2);
    bitmap.Fill(kListSilver);
    // Red and white sit off the middle, so a picture flipped within its place differs from one
    // that has merely moved.
    SetPixel(bitmap.Dc(), 0, 0, kListRed);
    SetPixel(bitmap.Dc(), 1, 1, kListWhite);
    const HIMAGELIST list = ImageList_Create(3, 2, ILC_COLORDDB, 1, 1);
    ASSERT_EQ(ImageList_Add(list, bitmap.Bitmap(), nullptr), 0);
    // Three columns at x = 1 on a canvas of eight cover columns 1 to 3, or 4 to 6 when x counts
    // from the right. BitBlt is the yardstick for whether the picture itself is flipped too.
    for (const DWORD layout : {DWORD{0}, LAYOUT_RTL, LAYOUT_RTL | LAYOUT_BITMAPORIENTATIONPRESERVED}) {
        MemoryCanvas drawn(8, 2);
        MemoryCanvas copied(8, 2);
        SetLayout(drawn.Dc(), layout);
        SetLayout(copied.Dc(), layout);
        ASSERT_TRUE(ImageList_Draw(list, 0, drawn.Dc(), 1, 0, ILD_NORMAL));
        ASSERT_TRUE(BitBlt(copied.Dc(), 1, 0, 3, 2, bitmap.Dc(), 0, 0, SRCCOPY));
        EXPECT_EQ(drawn.Pixels(), copied.Pixels()) << layout;
    }
    ImageList_Destroy(list);
}
