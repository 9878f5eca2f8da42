/*
 * Tests icons from loading through drawing, copying and destroying to storing them in image lists.
 * Two resources are registered while the program's statics are initialised, and each test first
 * asserts that this worked: 20698 holds a small PNG picture whose transparent row and
 * half-transparent corner make scaling and blending visible, 20699 holds damaged data. The tests
 * draw onto canvases and then look at the painted bounds, the number of pixels of one colour, or a
 * single blended pixel. A test destroys the handles it has loaded or copied.
 */
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/images/ImageList.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/support/TextOfThisRun.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr COLORREF kIconGreen = RGB(0, 160, 0);
constexpr COLORREF kIconBackdrop = RGB(0, 0, 200);

// 16 x 16: green with a transparent top row and a half-transparent red pixel at (15, 15).
ArgbImage SmallIconPicture()
{
    ArgbImage picture(16, 16);
    for (int y = 1; y < 16; ++y) {
        for (int x = 0; x < 16; ++x)
            picture.At(x, y) = 0xFF00A000;
    }
    // Must follow the loop, which has painted this pixel green.
    picture.At(15, 15) = 0x80FF0000;
    return picture;
}

// Type 3 is Windows' icon resource type, and the # form names a numeric id, the one
// MAKEINTRESOURCE passes to LoadIconW. The second resource is only the start of a PNG signature,
// so it is found but cannot be decoded. A type and name can be registered just once, hence here
// and not in each test.
const bool iconsRegistered = RegisterImageResource(L"#3", L"#20698", *EncodePng(SmallIconPicture()))
                             && RegisterImageResource(L"#3", L"#20699", {0x89, 'P', 'N', 'G'});

// A window class needs a procedure, but the test depends on no message, so the default handling is
// enough.
LRESULT IconTestProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// The bounds of the pixels that differ from the backdrop.
RECT DrawnBounds(const MemoryCanvas& canvas, int width, int height)
{
    // Starts inside out, so that the first differing pixel sets all four sides; if none differs,
    // it stays {width, height, 0, 0}. Right and bottom are exclusive: a lone pixel at (5, 6) gives
    // {5, 6, 6, 7}.
    RECT bounds{width, height, 0, 0};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (canvas.At(x, y) != OpaquePixel(kIconBackdrop)) {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
            }
        }
    }
    return bounds;
}

}  // namespace

TEST(Icon, DrawingTakesTheSizeAskedTheIconsOwnOrTheSystems)
{
    ASSERT_TRUE(iconsRegistered);
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(20698));
    ASSERT_NE(icon, nullptr);
    // The bounds for the system's size are written for 32 x 32, so that size is pinned down first.
    EXPECT_EQ(GetSystemMetrics(SM_CXICON), 32);
    EXPECT_EQ(GetSystemMetrics(SM_CYICON), 32);
    // At its own size the picture ends at (2 + 16, 3 + 16) = (18, 19) and starts at row 4, below
    // the transparent row. Stretched to 32 that row becomes two, so the top is 5. Halved to 8 rows
    // it shares a row with green pixels, so row 3 is already painted.
    const struct {
        const char* name;
        int width, height;
        UINT flags;
        RECT bounds;  // drawn at (2, 3); the top row is transparent, and so are its stretched copies
    } cases[] = {
        {"its own size", 0, 0, DI_NORMAL, {2, 4, 18, 19}},
        {"a size asked for, halved in height", 24, 8, DI_NORMAL, {2, 3, 26, 11}},
        {"the system's size", 0, 0, DI_NORMAL | DI_DEFAULTSIZE, {2, 5, 34, 35}},
    };
    for (const auto& c : cases) {
        MemoryCanvas canvas(40, 40);
        canvas.Fill(kIconBackdrop);
        ASSERT_TRUE(DrawIconEx(canvas.Dc(), 2, 3, icon, c.width, c.height, 0, nullptr, c.flags)) << c.name;
        const RECT bounds = DrawnBounds(canvas, 40, 40);
        EXPECT_EQ(bounds.left, c.bounds.left) << c.name;
        EXPECT_EQ(bounds.top, c.bounds.top) << c.name;
        EXPECT_EQ(bounds.right, c.bounds.right) << c.name;
        EXPECT_EQ(bounds.bottom, c.bounds.bottom) << c.name;
    }
    MemoryCanvas canvas(40, 40);
    canvas.Fill(kIconBackdrop);
    ASSERT_TRUE(DrawIcon(canvas.Dc(), 2, 3, icon));
    const RECT bounds = DrawnBounds(canvas, 40, 40);
    EXPECT_EQ(bounds.right - bounds.left, 32) << "DrawIcon takes the system's icon size";
    EXPECT_EQ(canvas.At(20, 20), OpaquePixel(kIconGreen));
    // Half-transparent red over blue, the corner pixel stretched to 2 x 2.
    EXPECT_EQ(canvas.At(33, 34), 0xFF800064u);
    DestroyIcon(icon);
}

TEST(Icon, ADestroyedIconFailsEverywhereAndACopyOutlivesItsSource)
{
    ASSERT_TRUE(iconsRegistered);
    const HICON icon = LoadIconW(nullptr, MAKEINTRESOURCE(20698));
    const HICON copy = CopyIcon(icon);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, icon);
    // From here on icon is a stale handle, and the calls below that get it must fail.
    ASSERT_TRUE(DestroyIcon(icon));
    MemoryCanvas canvas(32, 32);
    EXPECT_FALSE(DrawIcon(canvas.Dc(), 0, 0, icon));
    EXPECT_EQ(canvas.Count(kIconGreen), 0);
    EXPECT_FALSE(DestroyIcon(icon));
    // Read directly after the failed call, before another one can change it.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CopyIcon(icon), nullptr);
    const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    EXPECT_EQ(ImageList_AddIcon(list, icon), -1);
    ImageList_Destroy(list);

    EXPECT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, copy, 0, 0, 0, nullptr, DI_NORMAL));
    // The 15 rows below the transparent one hold 240 pixels, less the red corner: 239.
    EXPECT_EQ(canvas.Count(kIconGreen), 16 * 15 - 1);
    EXPECT_FALSE(DrawIconEx(canvas.Dc(), 0, 0, copy, 0, 0, 0, nullptr, 0)) << "neither image nor mask";
    DestroyIcon(copy);

    // The error tells the two failures apart: no resource has this number, whereas 20699 exists
    // and holds bad data.
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(20697)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(20699)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
}

TEST(Icon, TheApplicationIconAndAClassesSmallIconFillAnImageList)
{
    ASSERT_TRUE(iconsRegistered);
    const HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 5, 5);
    const HICON application = LoadIconW(nullptr, IDI_APPLICATION);
    ASSERT_NE(application, nullptr);
    // An index of -1 appends and returns the new picture's index; an existing index, as used
    // further down, overwrites in place.
    EXPECT_EQ(ImageList_ReplaceIcon(list, -1, application), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 1);
    MemoryCanvas applicationDrawn(16, 16);
    ImageList_Draw(list, 0, applicationDrawn.Dc(), 0, 0, ILD_TRANSPARENT);
    EXPECT_GT(applicationDrawn.Count(RGB(255, 255, 255)), 0) << "the neutral window picture, scaled down";

    WNDCLASSEX description;
    description.lpfnWndProc = &IconTestProcedure;
    // Held in a named string because the class description and CreateWindowEx take only a pointer
    // to it.
    const std::wstring className = TextOfThisRun(L"VantorIconTestClass");
    description.lpszClassName = className.c_str();
    description.hIconSm = LoadIconW(nullptr, MAKEINTRESOURCE(20698));
    ASSERT_NE(RegisterClassEx(&description), 0);
    const HWND window =
        CreateWindowEx(0, className.c_str(), L"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // GetClassLong returns a 32-bit number, which is widened to pointer size before it becomes a
    // handle.
    const auto smallIcon = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(GetClassLong(window, GCL_HICONSM)));
    EXPECT_EQ(ImageList_ReplaceIcon(list, 0, smallIcon), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 1) << "replaced, not added";
    EXPECT_EQ(ImageList_ReplaceIcon(list, 1, smallIcon), -1) << "past the end";

    IMAGEINFO info;
    ASSERT_TRUE(ImageList_GetImageInfo(list, 0, &info));
    EXPECT_EQ(info.rcImage.right - info.rcImage.left, 16);
    MemoryCanvas canvas(16, 16);
    canvas.Fill(kIconBackdrop);
    ASSERT_TRUE(ImageList_Draw(list, 0, canvas.Dc(), 0, 0, ILD_TRANSPARENT));
    EXPECT_EQ(canvas.Count(kIconGreen), 16 * 15 - 1);
    // With 239 green and 16 backdrop pixels, one of the 256 is left over: the blended corner.
    EXPECT_EQ(canvas.Count(kIconBackdrop), 16) << "the transparent row";

    DestroyWindow(window);
    DestroyIcon(description.hIconSm);
    DestroyIcon(application);
    ImageList_Destroy(list);
}

TEST(Icon, AnIconLoadedAgainIsAHandleOfItsOwnWithTheSamePictureAndADamagedOneFailsEachTime)
{
    ASSERT_TRUE(iconsRegistered);
    const HICON first = LoadIconW(nullptr, MAKEINTRESOURCE(20698));
    const HICON second = LoadIconW(nullptr, MAKEINTRESOURCE(20698));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Even if both handles share one decoded picture, destroying the first must not take it from
    // the second.
    ASSERT_TRUE(DestroyIcon(first));
    MemoryCanvas canvas(16, 16);
    canvas.Fill(kIconBackdrop);
    ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, second, 0, 0, 0, nullptr, DI_NORMAL)) << "the other handle stays";
    EXPECT_EQ(canvas.Count(kIconGreen), 16 * 15 - 1);
    // Alpha 128 of 255 over the backdrop: red is 255 * 128 / 255 = 128 = 0x80, and blue is 200 *
    // 127 / 255 = 99.6, rounded to 100 = 0x64.
    EXPECT_EQ(canvas.At(15, 15), 0xFF800064u);
    DestroyIcon(second);
    // The second attempt would reveal a first failure that was remembered as a success or under
    // another error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetLastError(0);
        EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCE(20699)), nullptr) << attempt;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << attempt;
    }
}
