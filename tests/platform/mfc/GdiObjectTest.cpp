/*
 * Checks who owns a GDI handle and for how long. Each test makes handles through the wrapper
 * classes or the plain GDI calls, and then asks `FromHandle` for the wrapper and
 * `GdiHandleTable::FindAny` whether the handle still exists. The two lookups are independent: the
 * first depends on the calling thread's map, the second is used to tell whether the object itself
 * has been deleted.
 */
#include "platform/mfc/GdiObject.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/StockObjects.h"

#include <gtest/gtest.h>

#include <thread>

TEST(GdiObject, AnObjectOwnsItsHandleAndFromHandleFindsIt)
{
    HPEN handle = nullptr;
    {
        CPen pen(PS_SOLID, 2, RGB(1, 2, 3));
        // The raw value is copied out so that it can still be looked up once the pen has gone out
        // of scope.
        handle = pen;
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(CPen::FromHandle(handle), &pen);
        EXPECT_EQ(CGdiObject::FromHandle(handle), &pen) << "as its base too";
        LOGPEN description;
        EXPECT_EQ(pen.GetObject(sizeof description, &description), static_cast<int>(sizeof description));
        EXPECT_EQ(description.lopnWidth.x, 2);
        EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, 0)) << "it has a handle already";
    }
    EXPECT_EQ(GdiHandleTable::FindAny(handle), nullptr) << "deleted with the object";

    CBrush detached(RGB(4, 5, 6));
    // After `Detach` the brush no longer deletes the handle, so the test has to do it itself at
    // the end.
    const HGDIOBJ kept = detached.Detach();
    EXPECT_EQ(detached.m_hObject, nullptr);
    EXPECT_FALSE(detached.DeleteObject()) << "nothing to delete";
    EXPECT_NE(GdiHandleTable::FindAny(kept), nullptr);
    DeleteObject(kept);
}

TEST(GdiObject, AHandleThatNoObjectOwnsGetsATemporaryOneThatLeavesItAlone)
{
    const HPEN handle = CreatePen(PS_SOLID, 1, RGB(7, 8, 9));
    CPen* const temporary = CPen::FromHandle(handle);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hObject, handle);
    EXPECT_EQ(CPen::FromHandle(handle), temporary) << "the same until the temporaries go";
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);
    CGdiObject* otherThreads = nullptr;
    // The join comes before the result is read. The pointer is only compared, never followed,
    // because it belongs to a thread that has ended.
    std::thread([&] { otherThreads = CGdiObject::FromHandle(handle); }).join();
    EXPECT_NE(otherThreads, nullptr);
    EXPECT_NE(otherThreads, temporary) << "each thread has its own";
    CGdiObject::DeleteTempMap();
    EXPECT_NE(GdiHandleTable::FindAny(handle), nullptr) << "the handle stays";
    EXPECT_TRUE(DeleteObject(handle));
}

// A cache of the thread's (a thread-local made before the thread's first handle) goes after the
// thread's handle map, as the program's static caches go after the main thread's.
TEST(GdiObject, AnObjectThatOutlivesItsThreadsHandleMapStillDeletesItsHandle)
{
    struct Cache {
        CBrush brush;
    };
    HGDIOBJ handle = nullptr;
    std::thread([&] {
        // Constructed when control gets here, before `CreateSolidBrush` makes a handle.
        // Thread-locals are destroyed in the reverse order of their construction, so the brush's
        // destructor runs later than that of a map made after it.
        thread_local Cache cache;
        ASSERT_TRUE(cache.brush.CreateSolidBrush(RGB(1, 2, 3)));
        handle = cache.brush.m_hObject;
        EXPECT_EQ(CGdiObject::FromHandle(handle), &cache.brush);
    }).join();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GdiHandleTable::FindAny(handle), nullptr) << "deleted when the cache went";
}

TEST(GdiObject, ASelectedObjectIsNotDeletedAndKeepsItsHandle)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(3, 2, 1, 32, nullptr));
    BITMAP description;
    EXPECT_EQ(bitmap.GetBitmap(&description), static_cast<int>(sizeof description));
    EXPECT_EQ(description.bmWidth, 3);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_FALSE(bitmap.DeleteObject());
    EXPECT_NE(bitmap.m_hObject, nullptr) << "kept for a later try";
    // Selecting the previous bitmap back releases this one, and the same `DeleteObject` call that
    // failed above now succeeds.
    SelectObject(dc, previous);
    EXPECT_TRUE(bitmap.DeleteObject());
    EXPECT_EQ(bitmap.m_hObject, nullptr);
    DeleteDC(dc);

    CPalette palette;
    LOGPALETTE entries;
    entries.palNumEntries = 1;
    EXPECT_TRUE(palette.CreatePalette(&entries));
    EXPECT_EQ(CPalette::FromHandle(palette), &palette);
}
