/*
 * Checks how CGrfxImageList picks, draws and alters the pictures of a strip. A strip has a column
 * for each image index, 48 pixels apart in the strips measured here, and a row for each size class
 * with the largest on top; kStrip14 also has a second set of rows under the first, which tinted
 * and silhouette drawing use. The tests load a strip the fixture has registered, then read the
 * list's bitmap with GetPixel or draw on a canvas and count colours. CurrentImageStyle and
 * RunningOnWine are globals, so they are changed through ScopedValue and before the list is
 * loaded.
 */
#include "graphics/GrfxImageList.h"

#include "graphics/theme/WineFlags.h"
#include "graphics/GrfxImageLists.h"
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "tests/support/gdi/TestPrinters.h"

#include "graphics/theme/ThemeColors.h"
#include "tests/graphics/TestStrips.h"
#include "tests/graphics/TestTint.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/gdi/FrameworkCanvas.h"
#include "tests/support/gdi/TestFonts.h"
#include "platform/gdi/DcMapping.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr COLORREF kTint = RGB(10, 120, 30);

class GrfxImageListTest : public testing::Test {
protected:
    // The strips must be registered before a Load can find them, so this runs ahead of the test
    // body. The lists themselves belong to the tests' own unique_ptr objects and need no teardown.
    void SetUp() override { RegisterTestStrips(); }

    // The defaults cover size classes 1 to 4, whose rows are 16, 24, 32 and 48 pixels. The two
    // zeros after the classes stand where a custom width and height would go.
    static std::unique_ptr<CGrfxImageList> Loaded(const CString& source, int minClass = 1, int maxClass = 4,
        bool mono = false)
    {
        auto list = std::make_unique<CGrfxImageList>();
        list->Load(source, minClass, maxClass, 0, 0, mono, 0);
        return list;
    }
};

TEST_F(GrfxImageListTest, SourceRectanglesPickTheRowAndTheSet)
{
    const auto withSecond = Loaded(kStrip14);
    const auto single = Loaded(kSingle14);
    ASSERT_EQ(withSecond->count, 3);
    ASSERT_EQ(single->count, 3);
    struct Case {
        int index, size;
        bool mono;
        COLORREF tint;
        bool force;
        CRect withSecond, single;
    };
    // The left edge is index * 48 whatever the row, and the rows start at 0, 48, 80 and 104: index
    // 2 at size 32 gives (96, 48). A size between two rows takes the smaller one, so 20 gives 16;
    // 100 takes the 48 row and 5 still takes the 16 row. A tint, or mono together with force,
    // moves to the second set 120 pixels down, so index 1 at 16 starts at 120 + 104 = 224. Without
    // a second set the first set's rectangle comes back.
    const Case cases[] = {
        {0, 48, false, kNoTint, false, {0, 0, 48, 48}, {0, 0, 48, 48}},
        {1, 100, false, kNoTint, false, {48, 0, 96, 48}, {48, 0, 96, 48}},
        {2, 32, false, kNoTint, false, {96, 48, 128, 80}, {96, 48, 128, 80}},
        {0, 24, false, kNoTint, false, {0, 80, 24, 104}, {0, 80, 24, 104}},
        {0, 20, false, kNoTint, false, {0, 104, 16, 120}, {0, 104, 16, 120}},
        {0, 5, false, kNoTint, false, {0, 104, 16, 120}, {0, 104, 16, 120}},
        {0, 48, true, kNoTint, false, {0, 0, 48, 48}, {0, 0, 48, 48}},
        {0, 48, true, kNoTint, true, {0, 120, 48, 168}, {0, 0, 48, 48}},
        {1, 16, false, kTint, false, {48, 224, 64, 240}, {48, 104, 64, 120}},
        {0, 48, false, kTint, true, {0, 120, 48, 168}, {0, 0, 48, 48}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withSecond->GetSourceRect(c.index, c.size, c.mono, c.tint, c.force), c.withSecond) << c.size;
        EXPECT_EQ(single->GetSourceRect(c.index, c.size, c.mono, c.tint, c.force), c.single) << c.size;
    }
    {
        // With image style 1 mono reaches the second set even without force, where the table above
        // needed the flag. The block restores the style before the next check.
        const ScopedValue style(CurrentImageStyle, 1);
        const auto styled = Loaded(kStrip14);
        EXPECT_EQ(styled->GetSourceRect(0, 48, true, kNoTint, false), CRect(0, 120, 48, 168));
    }
    // A smallest class above the largest leaves no row to choose, and the answer is an empty
    // rectangle.
    CGrfxImageList reversed;
    reversed.minClass = 4;
    reversed.maxClass = 2;
    EXPECT_EQ(reversed.GetSourceRect(0, 48, false, kNoTint, false), CRect(0, 0, 0, 0));
}

TEST_F(GrfxImageListTest, ARequestDrawsTheBestRowNeverScaledUp)
{
    const auto list = Loaded(kStrip14);
    struct Case {
        int size;
        int sizeClass;
        RECT ink;
    };
    // Size 20 draws the 16-pixel row and size 64 the 48-pixel row, both unscaled and starting at
    // the requested corner, not centred in the larger square. Size 12 is below the smallest row,
    // so that row is shrunk to 12 by 12.
    for (const Case& c : {Case{20, 1, {0, 0, 16, 16}}, Case{12, 1, {0, 0, 12, 12}}, Case{64, 4, {0, 0, 48, 48}}}) {
        FrameworkCanvas canvas(64, 64);
        list->DrawOnDC(&canvas.dc, 0, 0, 0, c.size, false, kNoTint, false, 0);
        const std::optional<RECT> ink = InkBounds(canvas);
        ASSERT_TRUE(ink) << c.size;
        EXPECT_EQ(CRect(*ink), CRect(c.ink)) << c.size;
        // A square has a 4-pixel band at its left, so at 48 there are 4 * 48 = 192 band pixels and
        // 44 * 48 = 2112 of the image's own colour. Shrinking mixes neighbouring colours, so for
        // size 12 the test asks only that some pure pixels remain.
        if (c.size != 12) {
            const int side = c.ink.right;
            EXPECT_EQ(canvas.Count(StripColor(false, 0, c.sizeClass)), (side - 4) * side) << c.size;
            EXPECT_EQ(canvas.Count(kStripBand), 4 * side) << c.size;
        } else {
            EXPECT_GT(canvas.Count(StripColor(false, 0, 1)), 0);
        }
    }
}

TEST_F(GrfxImageListTest, ATintDrawsTheSecondSetsAlphaInTheTintAndAKeptVariantMatchesIt)
{
    for (const wchar_t* source : {kStrip14, kSingle14}) {
        const auto list = Loaded(source);
        FrameworkCanvas matrix(48, 48);
        list->DrawOnDC(&matrix.dc, 1, 0, 0, 48, false, kTint, false, 0);
        const bool second = CString(source) == kStrip14;
        // The second set's band is transparent; the first set's is blue, and tints like the rest.
        EXPECT_EQ(matrix.Count(TintOf(StripColor(second, 1, 4), kTint)), 44 * 48) << (second ? "second" : "single");
        EXPECT_EQ(matrix.Count(TintOf(kStripBand, kTint)), second ? 0 : 4 * 48) << (second ? "second" : "single");
        // Set only after the first canvas is drawn, so that canvas is the reference for the
        // drawing with kept variants. The second of the two equal calls must reuse the variant of
        // the first, which keeps the count at 1.
        list->keepVariants = true;
        FrameworkCanvas variant(48, 48);
        list->DrawOnDC(&variant.dc, 1, 0, 0, 48, false, kTint, false, 0);
        list->DrawOnDC(&variant.dc, 1, 0, 0, 48, false, kTint, false, 0);
        EXPECT_EQ(list->GetVariantCount(), 1u);
        const std::vector<std::uint32_t> expected = matrix.Pixels();
        const std::vector<std::uint32_t> got = variant.Pixels();
        for (size_t i = 0; i < expected.size(); ++i) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int a = static_cast<int>((expected[i] >> shift) & 0xFF);
                const int b = static_cast<int>((got[i] >> shift) & 0xFF);
                // The two ways of tinting may round differently by one step in a channel; alpha is
                // compared too, as the shift runs over all four bytes.
                ASSERT_LE(std::abs(a - b), 1) << "pixel " << i;
            }
        }
        // The tint is part of what identifies a variant: the same index and size in another colour
        // adds a second one.
        list->DrawOnDC(&variant.dc, 1, 0, 0, 48, false, RGB(1, 2, 3), false, 0);
        EXPECT_EQ(list->GetVariantCount(), 2u);
    }
}

TEST_F(GrfxImageListTest, EachSourceFormFindsItsStripAndAMissingOneLeavesTheListAsItSays)
{
    EXPECT_EQ(Loaded(kTypeNameStrip)->count, 3);
    // A height of 120 is exactly one set of rows: 48 + 32 + 24 + 16.
    EXPECT_EQ(Loaded(kModuleStrip)->GetBitmap(0)->GetHeight(), 120u);
    // Four fields match none of the source forms, and the list is left without a bitmap.
    EXPECT_EQ(Loaded(L"a:b:c:d")->GetBitmap(0), nullptr);

    // One list goes through three failing loads, and their order matters. The first two must leave
    // the bitmap in place, which the next step then relies on; the last one empties the list and
    // so has to come at the end.
    auto list = Loaded(kStrip14);
    list->Load(L"PNG:missing.png", 1, 4, 0, 0, false, 0);
    EXPECT_NE(list->GetBitmap(0), nullptr) << "the other forms keep the bitmap";
    EXPECT_EQ(list->count, 3);
    list->LoadFromResource(L"\"PNG\"", CString(L"\"") + kDamaged + L"\"", nullptr, 0);
    EXPECT_NE(list->GetBitmap(0), nullptr) << "a strip that does not decode loses nothing";
    list->Load(L"Icons\\Missing.png", 1, 4, 0, 0, false, 0);
    EXPECT_EQ(list->GetBitmap(0), nullptr) << "the one-field form deletes first";
    EXPECT_TRUE(list->IsEmpty(0));
    EXPECT_EQ(list->count, 0);
}

TEST_F(GrfxImageListTest, ImageStyleOneShowsSilhouettesAndMonoTheSecondSetAsStored)
{
    const ScopedValue style(CurrentImageStyle, 1);
    auto list = std::make_unique<CGrfxImageList>();
    // The colour is set before Load because, with image style 1, the first set of the loaded
    // bitmap holds silhouettes in that colour.
    list->silhouetteColor = RGB(90, 0, 90);
    list->Load(kStrip14, 1, 4, 0, 0, false, 0);
    FrameworkCanvas normal(48, 48);
    list->DrawOnDC(&normal.dc, 2, 0, 0, 48, false, kNoTint, false, 0);
    // The silhouette comes from the second set, so its transparent band stays empty and 44 * 48
    // pixels carry the tinted colour. Mono below takes the same set but leaves its colours alone.
    EXPECT_EQ(normal.Count(TintOf(StripColor(true, 2, 4), RGB(90, 0, 90))), 44 * 48);
    FrameworkCanvas mono(48, 48);
    list->DrawOnDC(&mono.dc, 2, 0, 0, 48, true, kNoTint, false, 0);
    EXPECT_EQ(mono.Count(StripColor(true, 2, 4)), 44 * 48);
}

TEST_F(GrfxImageListTest, SetCapacityKeepsTheOldColumnsAndClearsTheNew)
{
    const auto list = Loaded(kSingle14);
    list->SetCapacity(5);
    EXPECT_EQ(list->GetCapacity(), 5);
    // Capacity is the number of columns and count the number of images in them. Growing to 5
    // leaves count at 3, while shrinking to 2 must cut it, or count would reach past the last
    // column.
    EXPECT_EQ(list->count, 3);
    Gdiplus::Color color;
    // x = 58 is 10 pixels into column 1, beyond its band. x = 202 further down is the same spot in
    // column 4, which is new and has to be fully transparent.
    list->GetBitmap(0)->GetPixel(48 + 10, 0, &color);
    EXPECT_EQ(color.ToCOLORREF(), StripColor(false, 1, 4));
    list->GetBitmap(0)->GetPixel(4 * 48 + 10, 0, &color);
    EXPECT_EQ(color.GetA(), 0);
    EXPECT_EQ(list->GetBitmap(3)->GetWidth(), 5u * 48) << "every slot gets a bitmap";
    list->SetCapacity(2);
    EXPECT_EQ(list->count, 2);
}

TEST_F(GrfxImageListTest, MirroringFlipsEachRowAboutItsOwnSquare)
{
    for (const int style : {0, 1}) {
        const ScopedValue imageStyle(CurrentImageStyle, style);
        const auto list = Loaded(kStrip14);
        list->MirrorImage(1, false);
        Gdiplus::Color color;
        struct Probe {
            int x, y;
            COLORREF expected;
        };
        // Rows of 48, 32, 24 and 16 at 0, 48, 80, 104; the band now at each square's right.
        const Probe probes[] = {{48 + 46, 0, kStripBand}, {48 + 1, 0, StripColor(false, 1, 4)},
            {48 + 30, 50, kStripBand}, {48 + 14, 110, kStripBand}, {48 + 1, 110, StripColor(false, 1, 1)}};
        // Column 1 begins at x = 48. Its 32-pixel square covers 48 to 79, so flipping it about its
        // own width moves the band from 48..51 to 76..79, and x = 78 finds it. Flipping the whole
        // 48-pixel column would put that band at 92..95, outside the square that gets drawn.
        for (const Probe& probe : probes) {
            if (style == 1)
                continue;  // the first set holds silhouettes
            list->GetBitmap(0)->GetPixel(probe.x, probe.y, &color);
            EXPECT_EQ(color.ToCOLORREF(), probe.expected) << probe.x << "," << probe.y;
        }
        // The second set: mirrored only with image style 1; its band is transparent.
        list->GetBitmap(0)->GetPixel(48 + 46, 120, &color);
        // With style 0 the second set is untouched: its transparent band is still at the left, so
        // x = 94 is opaque and x = 49 is not. Style 1 reverses both answers.
        EXPECT_EQ(color.GetA() == 0, style == 1) << style;
        list->GetBitmap(0)->GetPixel(48 + 1, 120, &color);
        EXPECT_EQ(color.GetA() == 0, style == 0) << style;
    }
}

TEST_F(GrfxImageListTest, HslAdjustmentRecolouringAndFingerprints)
{
    const auto list = Loaded(kSingle14);
    list->AdjustHsl(0, 1, 0);
    Gdiplus::Color color;
    list->GetBitmap(0)->GetPixel(10, 0, &color);
    EXPECT_EQ(GetRValue(color.ToCOLORREF()), GetGValue(color.ToCOLORREF())) << "no saturation is grey";
    EXPECT_EQ(color.GetA(), 255);
    list->GetBitmap(0)->GetPixel(47, 47, &color);
    EXPECT_EQ(color.GetA(), 255) << "alpha kept";

    const auto strip = Loaded(kStrip14);
    // The shape is read from the second set and written over the first set's 48-pixel row. That is
    // why (1, 10), opaque in the band of the first set until now, is transparent afterwards.
    strip->RecolourImage(0, 4, RGB(1, 2, 3), false);
    strip->GetBitmap(0)->GetPixel(10, 10, &color);
    EXPECT_EQ(color.ToCOLORREF(), TintOf(StripColor(true, 0, 4), RGB(1, 2, 3)));
    strip->GetBitmap(0)->GetPixel(1, 10, &color);
    EXPECT_EQ(color.GetA(), 0) << "the second set's transparent band";

    const auto fresh = Loaded(kStrip14);
    // Two lists loaded from the same source agree, so the fingerprint follows the picture and not
    // the list object.
    EXPECT_EQ(fresh->GetFingerprint(1, 48), Loaded(kStrip14)->GetFingerprint(1, 48));
    EXPECT_NE(fresh->GetFingerprint(1, 48), fresh->GetFingerprint(2, 48));
    EXPECT_NE(fresh->GetFingerprint(0, 48), 0u);
}

TEST_F(GrfxImageListTest, OnARightToLeftDCTheImageEndsAtTheMirroredPlaceUnmirrored)
{
    const auto list = Loaded(kStrip14);
    FrameworkCanvas canvas(64, 20);
    // Logical x now counts from the right edge of the 64-pixel canvas. An image at 40 that is 16
    // wide covers device columns 63 - 40 - 16 = 7 up to, but not including, 23. Its band is found
    // at 7, so the place is mirrored and the picture is not.
    canvas.dc.SetLayout(LAYOUT_RTL);
    list->DrawOnDC(&canvas.dc, 0, 40, 0, 16, false, kNoTint, false, 0);
    const std::optional<RECT> ink = InkBounds(canvas);
    ASSERT_TRUE(ink);
    EXPECT_EQ(CRect(*ink), CRect(63 - 40 - 16, 0, 63 - 40, 16));
    EXPECT_TRUE(canvas.Where(kStripBand).count({63 - 40 - 16, 0})) << "the band stays at the image's left";
}

TEST_F(GrfxImageListTest, APrinterDrawsTheLargestRowAtTheViewportsScale)
{
    const auto list = Loaded(kStrip14);
    const TestPrinter printer(600);
    CDC dc;
    dc.Attach(printer.Dc());
    // The extents take effect only in a mode such as MM_ANISOTROPIC, so the mode is set first. 200
    // over 100 is a scale of 2, by which the drawing on the page is divided: 40 becomes 20 and 16
    // becomes 8. The minus sign of the x extent must neither flip nor move the image.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(-200, 200);
    Gdiplus::Bitmap page(64, 64);
    {
        // The block ends the Graphics before the page's pixels are read.
        Gdiplus::Graphics graphics(&page);
        list->Draw(&dc, &graphics, 0, 40, 40, 16, false, kNoTint, false, 0);
    }
    // The DC belongs to the printer, so it is taken out of dc before dc is destroyed.
    dc.Detach();
    Gdiplus::Color color;
    // The band is 4 of 48 pixels, less than one pixel at a width of 8, so x = 26 lies clear of it.
    // The image covers 20 to 27, which leaves 29 and 19 outside.
    page.GetPixel(20 + 6, 20 + 4, &color);
    EXPECT_EQ(color.ToCOLORREF(), StripColor(false, 0, 4)) << "the 48-pixel row, scaled to 8 pixels at (20, 20)";
    page.GetPixel(20 + 9, 20 + 4, &color);
    EXPECT_EQ(color.GetA(), 0);
    page.GetPixel(19, 24, &color);
    EXPECT_EQ(color.GetA(), 0);
}

TEST_F(GrfxImageListTest, UnderWineAMirroredColumnIsClearedFirst)
{
    const ScopedValue wine(RunningOnWine, true);
    const auto list = Loaded(kSingle14);
    list->MirrorImage(0, false);
    Gdiplus::Color color;
    list->GetBitmap(0)->GetPixel(47, 0, &color);
    EXPECT_EQ(color.ToCOLORREF(), kStripBand);
    // The 32-pixel row runs from y 48 to 79 and its square ends at x 31, so this point lies in the
    // unused part of the column. Its value shows that the clearing covers more than the squares
    // that are flipped.
    list->GetBitmap(0)->GetPixel(40, 60, &color);
    EXPECT_EQ(color.GetValue(), 0x00FFFFFFu) << "outside the 32-pixel square: transparent white";
    list->GetBitmap(0)->GetPixel(48 + 1, 0, &color);
    EXPECT_EQ(color.ToCOLORREF(), kStripBand) << "the next column untouched";
}

TEST(GrfxImageLists, EncodersAreFoundByTheirExactMimeType)
{
    CLSID clsid{};
    // The result is a number from 0 up, different for the two types, and -1 means no match, so 0
    // must count as success. Case matters: image/PNG finds nothing.
    const int png = GetEncoderClsid(L"image/png", &clsid);
    EXPECT_GE(png, 0);
    EXPECT_EQ(std::memcmp(&clsid, &Gdiplus::kPngEncoderClsid, sizeof clsid), 0);
    EXPECT_GE(GetEncoderClsid(L"image/jpeg", &clsid), 0);
    EXPECT_NE(GetEncoderClsid(L"image/jpeg", &clsid), png);
    EXPECT_EQ(GetEncoderClsid(L"image/PNG", &clsid), -1);
    EXPECT_EQ(GetEncoderClsid(L"image/gif", &clsid), -1);
}

// The tint keeps a picture's tones: its darkest ink takes the colour, lighter parts move from it towards
// white for a dark colour and black for a light one, so that the inner lines of a picture stay.
TEST(GrfxImageLists, TheTintMatrixKeepsTheTonesAndTheAlpha)
{
    constexpr COLORREF kDark = RGB(20, 40, 120);
    constexpr COLORREF kLight = RGB(240, 200, 40);
    struct Case {
        const char* what;
        COLORREF tint;
        Gdiplus::ARGB in, out;
    };
    // Grey 0x33 is the ink that becomes exactly the tint. White moves 0.6 of the way from a dark
    // tint to white: red 20 + 0.6 * 235 = 161 = 0xA1. Under a light tint it moves as far towards
    // black: 240 * 0.4 = 96 = 0x60. Black lies below the ink and falls past the dark tint, with
    // red stopping at 0. The alphas 0x80 and 0x40 come through unchanged.
    const Case cases[] = {
        {"the ink of a dark colour", kDark, 0x80333333u, 0x80142878u},
        {"white under a dark colour", kDark, 0xFFFFFFFFu, 0xFFA1A9C9u},
        {"black under a dark colour, darker than it", kDark, 0xFF000000u, 0xFF000864u},
        {"the ink of a light colour", kLight, 0x40333333u, 0x40F0C828u},
        {"white under a light colour", kLight, 0xFFFFFFFFu, 0xFF605010u},
    };
    for (const Case& c : cases) {
        Gdiplus::ColorMatrix matrix;
        // A leftover value in an entry the tint does not use: the function has to write it too, or
        // colour would leak into alpha.
        matrix.m[0][3] = 5;
        MakeSilhouetteMatrix(matrix, c.tint);
        EXPECT_EQ(matrix.m[0][3], 0) << c.what;
        Gdiplus::ImageAttributes attributes;
        attributes.SetColorMatrix(&matrix);
        EXPECT_EQ(attributes.Adjusted(c.in), c.out) << c.what << std::hex << ": " << attributes.Adjusted(c.in);
    }
}

}  // namespace
