/*
 * Drives the image list drag calls and judges them by the pixels the screen ends up with. The
 * fixture shows a window filled with one colour and builds a list holding one half-transparent
 * image; each test then begins, enters, moves, hides, leaves or replaces a drag and reads single
 * screen pixels back. The drag calls take no drag handle, since there is one current drag, so a
 * drag left running would carry over into the next test.
 */
#include "platform/gdi/images/ImageList.h"
#include "platform/gdi/images/ImageListDrag.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr COLORREF kUnder = RGB(20, 40, 200);
// Set away from the screen's origin so that window and screen coordinates cannot be mixed up: (50,
// 40) in the window is (450, 340) on the screen.
constexpr RECT kLockPlace{400, 300, 600, 500};
constexpr std::uint32_t kOpaqueRed = 0xFFDC0000u;
constexpr std::uint32_t kOpaqueGreen = 0xFF00B400u;
constexpr int kImageWidth = 20;
constexpr int kImageHeight = 10;

COLORREF DragScreenAt(int x, int y)
{
    const std::uint32_t pixel = RenderScreen().At(x, y);
    // A screen pixel keeps red in bits 16 to 23 while a COLORREF keeps it in the low byte, so the
    // channels are moved one by one and alpha is dropped: 0xFFDC0000 becomes RGB(0xDC, 0, 0).
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// An image list of one red image whose right half is transparent, over a window of one colour.
class ImageListDragTest : public testing::Test {
protected:
    void SetUp() override
    {
        lock = lockFill.Create(nullptr, WS_POPUP | WS_VISIBLE, kLockPlace);
        list = ImageList_Create(kImageWidth, kImageHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
        PixelImage image(kImageWidth, kImageHeight);
        for (int y = 0; y < kImageHeight; ++y)
            for (int x = 0; x < kImageWidth; ++x)
                image.At(x, y) = x < kImageWidth / 2 ? kOpaqueRed : 0u;
        ImageList::Find(list)->Append({std::move(image)});
        DrainMessages();
    }

    void TearDown() override
    {
        // Also runs after a test that has ended its own drag or stopped at a failed assertion, and
        // comes before the list that the drag was begun from is destroyed.
        ImageList_EndDrag();
        ImageList_Destroy(list);
        DestroyWindow(lock);
    }

    FilledWindow lockFill{kUnder};
    HWND lock = nullptr;
    HIMAGELIST list = nullptr;
};

TEST_F(ImageListDragTest, TheImageFollowsThePointAboveTheWindowsAndLetsTheMouseThrough)
{
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 3, 2));
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 50, kLockPlace.top + 40), kUnder) << "nothing shows before the enter";
    ASSERT_TRUE(ImageList_DragEnter(lock, 50, 40));
    // The image's top left is the point less the hot spot: 50 - 3 = 47 and 40 - 2 = 38.
    const POINT corner{kLockPlace.left + 47, kLockPlace.top + 38};
    EXPECT_EQ(DragScreenAt(corner.x, corner.y), RGB(0xDC, 0, 0));
    // Column 15 of the image is in its transparent half, which starts at column 10.
    EXPECT_EQ(DragScreenAt(corner.x + 15, corner.y + 5), kUnder) << "a transparent pixel shows the window below";
    EXPECT_EQ(WindowFromPoint(corner), lock) << "the pointer reaches the window below";

    ASSERT_TRUE(ImageList_DragMove(100, 120));
    // The move has to uncover the old place as well as draw the new one, at 100 - 3 = 97 and 120 -
    // 2 = 118.
    EXPECT_EQ(DragScreenAt(corner.x, corner.y), kUnder);
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 97, kLockPlace.top + 118), RGB(0xDC, 0, 0));

    // Hiding keeps the drag and its point, so showing it again needs no further move.
    ASSERT_TRUE(ImageList_DragShowNolock(FALSE));
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 97, kLockPlace.top + 118), kUnder);
    ASSERT_TRUE(ImageList_DragShowNolock(TRUE));
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 97, kLockPlace.top + 118), RGB(0xDC, 0, 0));

    ASSERT_TRUE(ImageList_DragLeave(lock));
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 97, kLockPlace.top + 118), kUnder);
    // Entered again without a lock window, the point is the screen's.
    ASSERT_TRUE(ImageList_DragEnter(nullptr, 410, 310));
    EXPECT_EQ(DragScreenAt(407, 308), RGB(0xDC, 0, 0));
    ImageList_EndDrag();
    EXPECT_EQ(DragScreenAt(407, 308), kUnder);
    EXPECT_EQ(ImageListDrag::Current(), nullptr);
}

TEST_F(ImageListDragTest, CallsWithoutADragOrWithABadImageFail)
{
    EXPECT_FALSE(ImageList_DragEnter(lock, 1, 1));
    EXPECT_FALSE(ImageList_DragMove(1, 1));
    EXPECT_FALSE(ImageList_DragShowNolock(TRUE));
    EXPECT_FALSE(ImageList_DragLeave(lock));
    EXPECT_FALSE(ImageList_SetDragCursorImage(list, 0, 0, 0));
    // The list holds one image, so index 1 is already past its end.
    EXPECT_FALSE(ImageList_BeginDrag(list, 1, 0, 0));
    EXPECT_FALSE(ImageList_BeginDrag(nullptr, 0, 0, 0));
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    EXPECT_FALSE(ImageList_SetDragCursorImage(list, 5, 0, 0));
    // A new drag replaces the one going on.
    ASSERT_TRUE(ImageList_DragEnter(lock, 10, 10));
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    // The old drag showed here; the new one has not been entered yet, so the window's colour must
    // be back.
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 10, kLockPlace.top + 10), kUnder);
}

TEST_F(ImageListDragTest, TheCursorImageLiesUnderTheDragImageWithItsHotSpotOnTheDragsHotSpot)
{
    const HIMAGELIST cursor = ImageList_Create(4, 4, ILC_COLOR32, 1, 1);
    PixelImage square(4, 4);
    std::fill_n(square.Data(), 16, kOpaqueGreen);
    ImageList::Find(cursor)->Append({std::move(square)});
    ASSERT_TRUE(ImageList_BeginDrag(list, 0, 0, 0));
    ASSERT_TRUE(ImageList_SetDragCursorImage(cursor, 0, 2, 1));
    const ImageListDrag& drag = *ImageListDrag::Current();
    // The cursor's hot spot (2, 1) is laid on the drag's (0, 0), so the cursor sticks out two
    // columns to the left and one row above. The joined picture is 22 x 11, and the drag image
    // starts at (2, 1) in it.
    EXPECT_EQ(drag.Image().Width(), kImageWidth + 2);
    EXPECT_EQ(drag.Image().Height(), kImageHeight + 1);
    EXPECT_EQ(drag.HotSpot().x, 2);
    EXPECT_EQ(drag.HotSpot().y, 1);
    EXPECT_EQ(drag.Image().At(0, 0), kOpaqueGreen);
    EXPECT_EQ(drag.Image().At(2, 1), kOpaqueRed) << "the drag image is above the cursor's";
    EXPECT_EQ(drag.Image().At(3, 0), kOpaqueGreen);
    // Column 13 and row 4 of the drag image: transparent there, and beyond the 4 x 4 cursor.
    EXPECT_EQ(drag.Image().At(15, 5), 0u);
    // The hot spot stays under the point.
    ASSERT_TRUE(ImageList_DragEnter(lock, 60, 60));
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 60, kLockPlace.top + 60), RGB(0xDC, 0, 0));
    // The joined picture's top left, two columns and one row before the point, where only the
    // cursor image reaches.
    EXPECT_EQ(DragScreenAt(kLockPlace.left + 58, kLockPlace.top + 59), RGB(0, 0xB4, 0));
    ImageList_Destroy(cursor);
}

}  // namespace
