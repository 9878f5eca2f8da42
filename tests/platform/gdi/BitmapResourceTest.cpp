/*
 * Registers four bitmap resources during static initialisation, then checks what LoadBitmapW and
 * CreateMappedBitmap make of them. One table of seven pixels is the basis: it goes in as a PNG
 * with alpha and as 24-bit BMP files without, and BitmapRow reads the loaded bitmap back for
 * comparison with the table or a mapped copy of it. The tests first assert the registration
 * result, since a failed lookup would otherwise look like a fault of the loader.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/images/BitmapResource.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/ImageFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kSilver = RGB(192, 192, 192);

// One pixel of each colour a mapping may meet, and a half-transparent grey that no mapping touches.
constexpr std::array<std::uint32_t, 7> kMappedBitmapPixels = {
    0xFF000000, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF808081, 0xFF010000, 0x80404040};

ArgbImage MappingPicture()
{
    ArgbImage picture(static_cast<int>(kMappedBitmapPixels.size()), 1);
    picture.pixels.assign(kMappedBitmapPixels.begin(), kMappedBitmapPixels.end());
    // 0x80404040 premultiplied is 0x80808080 straight: the same colour as the grey it must not become.
    picture.pixels.back() = 0x80808080;
    return picture;
}

// The type "#2" is the string form of RT_BITMAP, and "#20901" names the same resource as
// MAKEINTRESOURCE(20901). The quotes in "ARROWS" are part of that name. The last entry has the BMP
// signature and nothing usable after it, so it is found but cannot be decoded. The chain stops at
// the first registration that fails.
const bool mappingBitmapsRegistered = RegisterImageResource(L"#2", L"#20901", *EncodePng(MappingPicture()))
                                      && RegisterImageResource(L"#2", L"#20902", Bmp24File(MappingPicture()))
                                      && RegisterImageResource(L"#2", L"\"ARROWS\"", Bmp24File(MappingPicture()))
                                      && RegisterImageResource(L"#2", L"#20903", {'B', 'M', 0, 0});

// Reads the top row through the handle table. An unknown handle gives an empty vector, so the
// caller's comparison fails instead of the test crashing.
std::vector<std::uint32_t> BitmapRow(HBITMAP bitmap)
{
    const auto found = GdiHandleTable::Find<const Bitmap>(bitmap);
    if (!found)
        return {};
    const PixelImage pixels = found->Surface()->Copy(RECT{0, 0, found->Size().cx, 1});
    // Two pointers select the vector's range constructor, which copies the row before the local
    // image is destroyed.
    return {pixels.Data(), pixels.Data() + pixels.Width()};
}

}  // namespace

TEST(BitmapResource, LoadBitmapDecodesPngAndBmpResourcesByIdOrName)
{
    ASSERT_TRUE(mappingBitmapsRegistered);
    const std::vector<std::uint32_t> withAlpha(kMappedBitmapPixels.begin(), kMappedBitmapPixels.end());
    std::vector<std::uint32_t> opaque = withAlpha;
    opaque.back() = 0xFF808080;  // a BMP of 24 bits has no alpha
    const struct {
        LPCWSTR name;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {MAKEINTRESOURCE(20901), withAlpha},
        {MAKEINTRESOURCE(20902), opaque},
        {L"\"ARROWS\"", opaque},
    };
    for (const auto& c : cases) {
        const HBITMAP bitmap = LoadBitmapW(nullptr, c.name);
        ASSERT_NE(bitmap, nullptr);
        BITMAP description;
        // GetObject answers the number of bytes written, so equality with the structure's size
        // shows that all of the description was filled in.
        ASSERT_EQ(GetObject(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.bmWidth, 7);
        EXPECT_EQ(description.bmBitsPixel, 32);
        EXPECT_EQ(BitmapRow(bitmap), c.expected);
        DeleteObject(bitmap);
    }
}

TEST(BitmapResource, MissingAndUnreadableResourcesGiveNoBitmap)
{
    ASSERT_TRUE(mappingBitmapsRegistered);
    // The two failures carry different errors: 20999 was not registered, while 20903 exists but
    // holds no readable image.
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(20999)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(20903)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
    // A null map with a count of 0 is a valid request, as the empty map in the next test shows, so
    // the unreadable data is what fails here.
    EXPECT_EQ(CreateMappedBitmap(nullptr, 20903, 0, nullptr, 0), nullptr);
    COLORMAP map{kGrey, kSilver};
    EXPECT_EQ(CreateMappedBitmap(nullptr, 20901, 2, &map, 1), nullptr) << "no flags";
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // A count of 1 promises an entry that the null pointer cannot supply.
    EXPECT_EQ(CreateMappedBitmap(nullptr, 20901, 0, nullptr, 1), nullptr);
}

TEST(BitmapResource, CreateMappedBitmapReplacesExactlyTheListedOpaqueColours)
{
    ASSERT_TRUE(mappingBitmapsRegistered);
    const COLORREF themeText = RGB(10, 20, 30);
    const COLORREF themeShadow = RGB(200, 100, 50);
    // COLORREF keeps red in the low byte and the pixels keep it in bits 16 to 23, so RGB(10, 20,
    // 30) is expected as 0xFF0A141E and RGB(200, 100, 50) as 0xFFC86432. The near misses
    // 0xFF808081 and 0xFF010000 must stay, and so must the last pixel, whose straight colour is
    // the mapped grey but whose alpha is 0x80.
    const struct {
        const char* name;
        std::vector<COLORMAP> map;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"grey and black to theme colours", {{kGrey, themeShadow}, {RGB(0, 0, 0), themeText}},
            {0xFF0A141E, 0xFFC86432, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF808081, 0xFF010000, 0x80404040}},
        {"a replacement is not mapped again", {{kSilver, kGrey}, {kGrey, RGB(1, 2, 3)}},
            {0xFF000000, 0xFF010203, 0xFF808080, 0xFFFFFFFF, 0xFF808081, 0xFF010000, 0x80404040}},
        {"the first entry of a colour wins", {{kGrey, RGB(0, 0, 255)}, {kGrey, RGB(255, 0, 0)}},
            {0xFF000000, 0xFF0000FF, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF808081, 0xFF010000, 0x80404040}},
        {"no map changes nothing", {},
            {0xFF000000, 0xFF808080, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF808081, 0xFF010000, 0x80404040}},
    };
    for (const auto& c : cases) {
        // The case is const in this loop, and the copy provides the mutable pointer that the Win32
        // signature takes.
        auto map = c.map;
        const HBITMAP bitmap = CreateMappedBitmap(nullptr, 20901, 0, map.data(), static_cast<int>(map.size()));
        ASSERT_NE(bitmap, nullptr) << c.name;
        EXPECT_EQ(BitmapRow(bitmap), c.expected) << c.name;
        DeleteObject(bitmap);
    }
}
