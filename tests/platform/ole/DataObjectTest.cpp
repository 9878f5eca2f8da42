/*
 * Checks how COleDataSource hands out cached data through IDataObject, and who frees the data
 * afterwards. Bitmaps go into the source with CacheData, come out with GetData and are given back
 * with ReleaseStgMedium. OleQueryCreateFromData is asked whether a source's contents can become a
 * static picture. The tests compare the counts of COM objects and global blocks with those at
 * their start, so a reference or block left over shows up as a difference.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/OleDataSource.h"
#include "platform/ole/StaticObject.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"

#include <gtest/gtest.h>

namespace {

// Serves as a test of existence: GetObject fills the whole description for a live bitmap and
// returns 0 for a deleted one.
bool IsBitmap(HBITMAP bitmap)
{
    BITMAP description;
    return GetObject(bitmap, sizeof description, &description) == static_cast<int>(sizeof description);
}

STGMEDIUM BitmapMedium(HBITMAP bitmap)
{
    STGMEDIUM medium;
    medium.tymed = TYMED_GDI;
    medium.hBitmap = bitmap;
    return medium;
}

// The pointer is borrowed: no reference is added for the caller, so whoever keeps it beyond the
// source has to call AddRef.
IDataObject* DataOf(COleDataSource& source)
{
    return static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
}

}  // namespace

TEST(OleDataSource, HandsOutItsBitmapAsAStaticPictureAndDeletesItWithTheSource)
{
    const std::size_t objects = ComObjectsInUse();
    const HBITMAP bitmap = CreateBitmap(4, 3, 1, 32, nullptr);
    {
        COleDataSource source;
        STGMEDIUM given = BitmapMedium(bitmap);
        // From here the source owns the bitmap, which is why the test never deletes it itself.
        source.CacheData(CF_BITMAP, &given);
        IDataObject* const data = DataOf(source);
        ASSERT_NE(data, nullptr);
        // COM requires the same IUnknown pointer for one object on each request, and here it is
        // also the IDataObject.
        EXPECT_EQ(source.GetInterface(&IID_IUnknown), data);
        EXPECT_EQ(source.GetInterface(&IID_IStream), nullptr);
        EXPECT_EQ(OleQueryCreateFromData(data), OLE_S_STATIC);

        // The medium is a mask of what the caller accepts. A bitmap fits the first of the two, so
        // TYMED_GDI comes back.
        FORMATETC format{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI | TYMED_HGLOBAL};
        STGMEDIUM medium;
        ASSERT_EQ(data->GetData(&format, &medium), S_OK);
        EXPECT_EQ(medium.tymed, TYMED_GDI);
        EXPECT_EQ(medium.hBitmap, bitmap);
        // Naming the data object as owner makes ReleaseStgMedium drop a reference instead of
        // deleting the bitmap, which the source still needs.
        EXPECT_EQ(medium.pUnkForRelease, data);
        ReleaseStgMedium(&medium);
        EXPECT_EQ(medium.tymed, TYMED_NULL);
        EXPECT_EQ(medium.hBitmap, nullptr);
        EXPECT_TRUE(IsBitmap(bitmap));
    }
    EXPECT_FALSE(IsBitmap(bitmap));
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST(OleDataSource, AnswersWhatItLacksWithTheReasonAndReplacesAFormatCachedAgain)
{
    COleDataSource source;
    const HBITMAP first = CreateBitmap(2, 2, 1, 32, nullptr);
    const HBITMAP second = CreateBitmap(2, 2, 1, 32, nullptr);
    STGMEDIUM medium = BitmapMedium(first);
    source.CacheData(CF_BITMAP, &medium);
    medium = BitmapMedium(second);
    source.CacheData(CF_BITMAP, &medium);
    EXPECT_FALSE(IsBitmap(first));
    IDataObject* const data = DataOf(source);

    // The first case matches the cached entry. The others differ from it in format, medium, aspect
    // or index, and each difference has its own error code.
    const struct {
        FORMATETC format;
        HRESULT answer;
    } cases[] = {
        {FORMATETC{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI}, S_OK},
        {FORMATETC{.cfFormat = CF_UNICODETEXT, .tymed = TYMED_HGLOBAL}, DV_E_FORMATETC},
        {FORMATETC{.cfFormat = CF_BITMAP, .tymed = TYMED_HGLOBAL}, DV_E_TYMED},
        {FORMATETC{.cfFormat = CF_BITMAP, .dwAspect = 4, .tymed = TYMED_GDI}, DV_E_DVASPECT},
        {FORMATETC{.cfFormat = CF_BITMAP, .lindex = 0, .tymed = TYMED_GDI}, DV_E_LINDEX},
    };
    // Copied, because the calls take a pointer to a format that is not const.
    for (auto test : cases) {
        SCOPED_TRACE(testing::Message() << "format " << test.format.cfFormat << ", medium " << test.format.tymed);
        EXPECT_EQ(data->QueryGetData(&test.format), test.answer);
        STGMEDIUM got;
        EXPECT_EQ(data->GetData(&test.format, &got), test.answer);
        if (test.answer == S_OK) {
            EXPECT_EQ(got.hBitmap, second);
            // A failed GetData hands out nothing, so just the successful case has something to
            // release.
            ReleaseStgMedium(&got);
        } else {
            EXPECT_EQ(got.tymed, TYMED_NULL);
        }
    }
    EXPECT_EQ(data->QueryGetData(nullptr), E_INVALIDARG);
    EXPECT_TRUE(IsBitmap(second));
}

TEST(OleDataSource, DataObjectHeldPastTheSourceAnswersEPointer)
{
    const std::size_t objects = ComObjectsInUse();
    IDataObject* data = nullptr;
    {
        COleDataSource source;
        STGMEDIUM medium = BitmapMedium(CreateBitmap(2, 2, 1, 32, nullptr));
        source.CacheData(CF_BITMAP, &medium);
        data = DataOf(source);
        // This reference keeps the data object alive after its source is gone. The calls below
        // then find no data behind it and must fail without crashing.
        data->AddRef();
    }
    FORMATETC format{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI};
    STGMEDIUM medium;
    EXPECT_EQ(data->GetData(&format, &medium), E_POINTER);
    EXPECT_EQ(medium.hBitmap, nullptr);
    EXPECT_EQ(OleQueryCreateFromData(data), S_FALSE);
    // The test held the last reference, so the count falls to 0 and the object goes.
    EXPECT_EQ(data->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST(OleDataSource, OnlyBitmapsAndDeviceIndependentBitmapsMakeStaticObjects)
{
    const struct {
        CLIPFORMAT format;
        DWORD medium;
        HRESULT answer;
    } cases[] = {
        {CF_DIB, TYMED_HGLOBAL, OLE_S_STATIC},
        {CF_BITMAP, TYMED_GDI, OLE_S_STATIC},
        {CF_UNICODETEXT, TYMED_HGLOBAL, S_FALSE},
        {CF_DIB, TYMED_ISTREAM, S_FALSE},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "format " << test.format << ", medium " << test.medium);
        COleDataSource source;
        STGMEDIUM medium;
        // No handle is set, as the answer depends on the announced format and medium. CF_DIB
        // passes in global memory but not in a stream, so the format alone does not decide.
        medium.tymed = test.medium;
        source.CacheData(test.format, &medium);
        EXPECT_EQ(OleQueryCreateFromData(DataOf(source)), test.answer);
    }
    EXPECT_EQ(OleQueryCreateFromData(nullptr), E_INVALIDARG);
}

TEST(ReleaseStgMedium, FreesTheDataByItsMediumOrReleasesItsOwnerInstead)
{
    const std::size_t blocks = GlobalBlocksInUse();
    const std::size_t objects = ComObjectsInUse();
    STGMEDIUM block;
    block.tymed = TYMED_HGLOBAL;
    block.hGlobal = GlobalAlloc(GMEM_MOVEABLE, 16);
    ReleaseStgMedium(&block);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);

    STGMEDIUM stream;
    stream.tymed = TYMED_ISTREAM;
    // TRUE ties the memory block to the stream, so releasing the stream brings both counts back.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream.pstm), S_OK);
    ReleaseStgMedium(&stream);
    EXPECT_EQ(ComObjectsInUse(), objects);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);

    // With an owner the block stays: the owner frees it.
    IStream* owner = nullptr;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &owner), S_OK);
    // One reference is for the medium and one for the test. ReleaseStgMedium drops the first, so
    // the later Release returns 0.
    owner->AddRef();
    STGMEDIUM owned;
    owned.tymed = TYMED_HGLOBAL;
    const HGLOBAL kept = GlobalAlloc(GMEM_MOVEABLE, 16);
    owned.hGlobal = kept;
    owned.pUnkForRelease = owner;
    ReleaseStgMedium(&owned);
    EXPECT_EQ(owned.pUnkForRelease, nullptr);
    // Two blocks are left: the one behind the owner stream and the kept one, which
    // ReleaseStgMedium did not free because an owner was named.
    EXPECT_EQ(GlobalBlocksInUse(), blocks + 2);
    EXPECT_EQ(owner->Release(), 0u);
    // The stream knows nothing of this block, so the test frees it. GlobalFree returns null on
    // success.
    EXPECT_EQ(GlobalFree(kept), nullptr);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
    ReleaseStgMedium(nullptr);
}
