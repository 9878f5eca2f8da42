/*
 * Checks image references, which name a list, an index and a size, and the shared registry that
 * supplies the lists. GetImageListBySource and LoadImageList register a list on first use and
 * return the same pointer for later requests, unless a new list is forced for an id not yet known.
 * References can be written as key texts, compared, and rendered to a private copy for later
 * blits. The last two tests use threads: registration must give one list for a source, and a
 * reload must keep list pointers usable while others draw.
 */
#include "vocabulary/GrfxImage.h"

#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/gdi/Blits.h"
#include "tests/graphics/TestStrips.h"
#include "tests/support/gdi/FrameworkCanvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {


class GrfxImageTest : public testing::Test {
protected:
    void SetUp() override { RegisterTestStrips(); }
    // Registered lists outlive the test body, and the next test would find them by source or id.
    // Deleting them here gives it an empty registry.
    void TearDown() override { DeleteAllImageLists(); }

    CGrfxServices services;
};

TEST_F(GrfxImageTest, SizesByClassCustomSizeAndPixels)
{
    CGrfxImageList custom;
    // Class 8 takes its size from the width and height given to Load, here 20 by 12, instead of a
    // fixed square.
    custom.Load(L"PNG:strip14.png", 8, 8, 20, 12, false, 0);
    CGrfxImageList list;
    struct Case {
        CGrfxImageList* list;
        int size;
        CSize expected;
    };
    // Without a list the size is empty whatever the class. With one, 3 is a size class and gives
    // 32, while 20 is no class and is taken as pixels; -5 passes through unchanged.
    for (const Case& c : {Case{nullptr, 2, {0, 0}}, Case{nullptr, 20, {0, 0}}, Case{&list, 0, {0, 0}},
             Case{&list, 3, {32, 32}}, Case{&custom, 8, {20, 12}}, Case{&list, 20, {20, 20}},
             Case{&list, -5, {-5, -5}}})
        EXPECT_EQ(CGrfxImage(c.list, 1, c.size).GetSize(), c.expected) << c.size;
}

TEST_F(GrfxImageTest, KeyTextsRoundTripOneFieldSourcesOnly)
{
    CGrfxImage image;
    EXPECT_EQ(image.GetKeyText(), CString(L"-1"));
    image.SetFromKeyText(CString(kStrip14) + L":2");
    ASSERT_NE(image.GetImageList(), nullptr);
    EXPECT_EQ(image.GetImageList(), FindImageListBySource(kStrip14));
    EXPECT_EQ(image.GetIndex(), 2);
    EXPECT_EQ(image.GetSizeClass(), 2);
    EXPECT_EQ(image.GetKeyText(), CString(kStrip14) + L":2");

    // A text that is only a number clears the list the image had before, so the earlier source
    // does not linger.
    image.SetFromKeyText(L"12");
    EXPECT_EQ(image.GetImageList(), nullptr);
    EXPECT_EQ(image.GetIndex(), 12);
    EXPECT_EQ(image.GetSizeClass(), 2);
    EXPECT_EQ(image.GetKeyText(), CString(L"12"));

    // The source ends at the first colon. "PNG" alone becomes the source, and the field after it
    // does not start with a digit, so the index is 0 and the 3 is lost.
    image.SetFromKeyText(L"PNG:combinations_anim.png:3");
    ASSERT_NE(image.GetImageList(), nullptr);
    EXPECT_EQ(image.GetImageList()->GetSource(), CString(L"PNG"));
    EXPECT_EQ(image.GetIndex(), 0);
}

TEST_F(GrfxImageTest, EqualityIgnoresTheFlagsButNotTheExtraValue)
{
    CGrfxImage first(nullptr, 3, 2);
    CGrfxImage second(nullptr, 3, 2);
    second.SetTinted(true);
    second.SetDrawFlag(true);
    EXPECT_TRUE(second.IsTinted());
    EXPECT_TRUE(second.GetDrawFlag());
    EXPECT_EQ(first, second);
    // The extra value takes part in equality, unlike the two flags set above. Clearing one flag
    // afterwards must leave the other set.
    second.SetExtra(7);
    EXPECT_NE(first, second);
    second.SetDrawFlag(false);
    EXPECT_FALSE(second.GetDrawFlag());
    EXPECT_TRUE(second.IsTinted());
}

TEST_F(GrfxImageTest, ARenderedCopyPutsTheImageOnTheBackgroundAndCopiesCarryNone)
{
    CGrfxImage image(GetImageListBySource(kStrip14, 1, 4, 0, 0), 1, 1);
    // The DC is null, so this call must return before using it.
    image.BlitCache(nullptr, 0, 0, -1, -1, 0, 0, SRCCOPY);  // nothing without a copy
    image.RenderToCache(RGB(255, 255, 255), kNoTint);
    ASSERT_TRUE(image.HasCache());
    FrameworkCanvas canvas(20, 20);
    image.BlitCache(&canvas.dc, 2, 2, -1, -1, 0, 0, SRCCOPY);
    // Size class 1 is 16 pixels: 12 * 16 = 192 of the image's colour beside a 4-pixel band of 64.
    EXPECT_EQ(canvas.Count(StripColor(false, 1, 1)), 12 * 16);
    EXPECT_EQ(canvas.Count(kStripBand), 4 * 16);
    CGrfxImage copy(image);
    EXPECT_FALSE(copy.HasCache());
    EXPECT_EQ(copy, image);
    // The copy gets a rendering of its own first, so that the assignment has something to drop.
    // Keeping it would show the old picture for the newly assigned image.
    copy.RenderToCache(RGB(0, 0, 0), RGB(5, 5, 5));
    copy = image;
    EXPECT_FALSE(copy.HasCache());
    EXPECT_TRUE(image.HasCache());
}

TEST_F(GrfxImageTest, LoadImageListReadsASourceOnceAndForceNewMakesASecondList)
{
    CGrfxImageList* first = LoadImageList(7001, kStrip24, 2, 4, 0, 0, false, false);
    ASSERT_NE(first->GetBitmap(0), nullptr);
    const Gdiplus::Bitmap* bitmap = first->GetBitmap(0);
    // The id is already known, so even forceNew returns the existing list. The unchanged bitmap
    // pointer shows that the source was not loaded again.
    for (const bool forceNew : {false, true}) {
        EXPECT_EQ(LoadImageList(7001, kStrip24, 2, 4, 0, 0, false, forceNew), first);
        EXPECT_EQ(first->GetBitmap(0), bitmap) << "not read again";
    }
    // A new id for a known source shares the first list; only forceNew with a new id, as for 7003
    // below, makes another.
    EXPECT_EQ(LoadImageList(7002, kStrip24, 2, 4, 0, 0, false, false), first);
    CGrfxImageList* second = LoadImageList(7003, kStrip24, 2, 4, 0, 0, false, true);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->count, 10);
    // With two lists of one source, the search by source gives the first, and the second is
    // reached by its id.
    EXPECT_EQ(FindImageListBySource(kStrip24), first);
    EXPECT_EQ(FindImageList(7003), second);
    EXPECT_EQ(FindImageList(7999), nullptr);
    EXPECT_EQ(FindImageListBySource(L"Icons\\Unknown.png"), nullptr);
}

TEST_F(GrfxImageTest, EightThreadsRegisterEachSourceOnce)
{
    const wchar_t* sources[] = {kStrip14, kSingle14, kStrip24};
    // Sized before the threads start and not resized while they run. A thread inserts only into
    // its own set, so the sets need no lock.
    std::vector<std::set<CGrfxImageList*>> seen(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            // The start is shifted by the thread's number, so threads ask for different sources at
            // the same time, and 20 rounds take each thread through all three.
            for (int round = 0; round < 20; ++round)
                seen[t].insert(GetImageListBySource(sources[(t + round) % 3], 1, 4, 0, 0));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Merging the sets brings the threads' pointers together: a source registered twice would add
    // a fourth.
    std::set<CGrfxImageList*> all;
    for (const auto& lists : seen)
        all.insert(lists.begin(), lists.end());
    EXPECT_EQ(all.size(), 3u);
}

TEST_F(GrfxImageTest, AReloadWhileOthersDrawNeverShowsAHalfReplacedBitmap)
{
    // The painters keep this pointer through all the reloads, so a reload has to replace the
    // bitmap inside the list and not the list itself.
    CGrfxImageList* list = GetImageListBySource(kStrip14, 1, 4, 0, 0);
    std::atomic<bool> done{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> painters;
    for (int t = 0; t < 3; ++t) {
        painters.emplace_back([&] {
            FrameworkCanvas canvas(48, 48);
            while (!done) {
                // Wiped before each drawing; otherwise the pixels of the last pass would hide a
                // drawing that put down nothing or only a part.
                canvas.Fill(RGB(255, 255, 255));
                list->DrawOnDC(&canvas.dc, 0, 0, 0, 48, false, kNoTint, false, 0);
                if (canvas.Count(StripColor(false, 0, 4)) != 44 * 48)
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 30; ++i)
        ReloadAllImageLists();
    // Ends the painters' loops. They are joined before the count is read and before TearDown
    // deletes the list they draw from.
    done = true;
    for (std::thread& painter : painters)
        painter.join();
    EXPECT_EQ(wrong, 0);
}

}  // namespace
