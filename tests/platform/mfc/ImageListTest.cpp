/*
 * Checks that image lists cut, mask and draw bitmaps correctly and that `CImageList` owns its
 * list. One small label picture is registered as a resource under a number and a name before the
 * tests run; the tests load it, add it to a list with magenta as the mask colour, draw onto a
 * memory canvas and compare the pixels as rows of letters. Two more checks follow a list handle
 * through destruction, detaching and attaching.
 */
#include "platform/gdi/images/Icon.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/controls/ImageList.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/support/gdi/MemoryCanvas.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kFrameworkMagenta = RGB(255, 0, 255);
constexpr COLORREF kFrameworkGrey = RGB(128, 128, 128);
constexpr COLORREF kFrameworkWhite = RGB(255, 255, 255);

// 6 x 2: a label picture, grey with a magenta column 2.
ArgbImage LabelPicture()
{
    // The pixels are opaque ARGB values: 0xFFFF00FF equals `kFrameworkMagenta` and 0xFF808080
    // equals `kFrameworkGrey`, so each row reads grey, grey, magenta, grey, grey, grey.
    ArgbImage picture(6, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x)
            picture.At(x, y) = x == 2 ? 0xFFFF00FF : 0xFF808080;
    }
    return picture;
}

// Runs during static initialisation; the tests assert the flag first, so a failed registration
// isn't taken for a failed load. "#2" is the textual form of the bitmap resource type and "#20801"
// that of the number 20801. The quotation marks in the second name are part of the name, and the
// load has to repeat them.
const bool labelBitmapsRegistered = RegisterImageResource(L"#2", L"#20801", Bmp24File(LabelPicture()))
                                    && RegisterImageResource(L"#2", L"\"LABEL\"", Bmp24File(LabelPicture()));

}  // namespace

TEST(CImageList, ABitmapByIdOrNameDrawsThroughATemporaryListOnWhite)
{
    ASSERT_TRUE(labelBitmapsRegistered);
    for (const bool byName : {false, true}) {
        CBitmap bitmap;
        ASSERT_TRUE(byName ? bitmap.LoadBitmap(L"\"LABEL\"") : bitmap.LoadBitmap(20801)) << byName;
        EXPECT_FALSE(bitmap.LoadBitmap(20801)) << "it has a bitmap already";
        BITMAP description;
        bitmap.GetBitmap(&description);
        CImageList list;
        ASSERT_TRUE(list.Create(description.bmWidth, description.bmHeight, ILC_COLORDDB | ILC_MASK, 1, 1));
        // Magenta pixels become the transparent part of the image. The result is the index of the
        // new image, 0 in an empty list.
        EXPECT_EQ(list.Add(&bitmap, kFrameworkMagenta), 0);
        // With a background colour set, a normal draw fills the masked pixels with it, so column 2
        // comes out white: "ggwggg".
        list.SetBkColor(kFrameworkWhite);
        MemoryCanvas canvas(6, 2);
        CDC dc;
        dc.Attach(canvas.Dc());
        EXPECT_TRUE(list.Draw(&dc, 0, POINT{0, 0}, ILD_NORMAL));
        // The canvas owns the device context. Without the detach, the destructor of `dc` would
        // delete it while the canvas still uses it.
        dc.Detach();
        EXPECT_EQ(canvas.Rows({{'g', kFrameworkGrey}, {'w', kFrameworkWhite}}),
            (std::vector<std::string>{"ggwggg", "ggwggg"}))
            << byName;
    }
    CBitmap missing;
    EXPECT_FALSE(missing.LoadBitmap(20802));
    EXPECT_EQ(missing.m_hObject, nullptr);
}

TEST(CImageList, TheObjectOwnsItsListUntilDetached)
{
    ASSERT_TRUE(labelBitmapsRegistered);
    HIMAGELIST handle = nullptr;
    {
        CImageList list;
        // Here the arguments are the resource number, the width of one image, the growth step and
        // the mask colour. The bitmap is cut into 6 / 3 = 2 images.
        ASSERT_TRUE(list.Create(20801, 3, 1, kFrameworkMagenta));
        EXPECT_EQ(list.GetImageCount(), 2) << "images of 3 x 2 from the 6 x 2 bitmap";
        EXPECT_FALSE(list.Create(3, 2, ILC_MASK, 1, 1)) << "it has a list already";
        const HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
        // The icon is appended after images 0 and 1, so its index is 2. `Replace` answers with the
        // index it was given.
        EXPECT_EQ(list.Add(icon), 2);
        EXPECT_EQ(list.Replace(0, icon), 0);
        DestroyIcon(icon);
        EXPECT_TRUE(list.Remove(1));
        handle = list.m_hImageList;
    }
    EXPECT_EQ(ImageList_GetImageCount(handle), 0) << "destroyed with the object";
    EXPECT_FALSE(ImageList_Destroy(handle));

    CImageList first;
    ASSERT_TRUE(first.Create(4, 4, ILC_COLOR32, 1, 1));
    const HIMAGELIST kept = first.Detach();
    EXPECT_EQ(first.m_hImageList, nullptr);
    EXPECT_FALSE(first.DeleteImageList());
    CImageList second;
    ASSERT_TRUE(second.Attach(kept));
    // An object that holds a list refuses another, even the same handle, just as `Create` does.
    EXPECT_FALSE(second.Attach(kept));
    EXPECT_TRUE(second.DeleteImageList());
    EXPECT_FALSE(ImageList_Destroy(kept));
}

TEST(CImageList, AMappedBitmapShowsItsThemeColours)
{
    ASSERT_TRUE(labelBitmapsRegistered);
    CBitmap bitmap;
    // A pair of old and new colour. Magenta isn't in the map, so it survives the load and can
    // still serve as the mask.
    COLORMAP map{kFrameworkGrey, RGB(1, 2, 3)};
    ASSERT_TRUE(bitmap.LoadMappedBitmap(20801, 0, &map, 1));
    EXPECT_FALSE(bitmap.LoadMappedBitmap(20801, 0, &map, 1)) << "it has a bitmap already";
    CImageList list;
    ASSERT_TRUE(list.Create(6, 2, ILC_COLORDDB | ILC_MASK, 1, 1));
    ASSERT_EQ(list.Add(&bitmap, kFrameworkMagenta), 0);
    MemoryCanvas canvas(6, 2);
    CDC dc;
    dc.Attach(canvas.Dc());
    // A transparent draw leaves the masked column alone, so it shows as '.' where the earlier test
    // had white.
    EXPECT_TRUE(list.Draw(&dc, 0, POINT{0, 0}, ILD_TRANSPARENT));
    dc.Detach();
    EXPECT_EQ(canvas.Rows({{'t', RGB(1, 2, 3)}}), (std::vector<std::string>{"tt.ttt", "tt.ttt"}));
}
