/*
 * Checks that OleCreateStaticFromData turns a bitmap or a packed DIB offered by a data source into
 * a static picture object that answers for its size, its site and its drawing. The helpers feed
 * one another: CachedBitmap puts kPixels on offer, and ExpectDrawnTwiceOver draws the resulting
 * object and compares it with kColours. Each test takes the count of live COM objects first and
 * compares it at the end, so a reference left unreleased in between fails the test.
 */
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/OleDataSource.h"
#include "platform/ole/StaticObject.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"
#include "tests/platform/ole/MemoryStorage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Rows top down, 0x00RRGGBB: red, green, blue over white, black, grey.
constexpr std::uint32_t kPixels[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000, 0x808080};
// The colours of kPixels in the same order, as GetPixel returns them: a COLORREF keeps red in its
// lowest byte, so the two tables differ in number where red and blue differ.
constexpr COLORREF kColours[] = {
    RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(128, 128, 128)};

// Nothing is asked of the site but its identity and its lifetime, so it adds no methods.
class TestSite final : public ComObject<IOleClientSite, IID_IOleClientSite> {};

FORMATETC BitmapFormat()
{
    return FORMATETC{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI};
}

// The source's data object, with a bitmap of kPixels cached as CF_BITMAP.
IDataObject* CachedBitmap(COleDataSource& source)
{
    STGMEDIUM medium;
    medium.tymed = TYMED_GDI;
    // CacheData takes the medium over, bitmap included, so there is no DeleteObject here.
    medium.hBitmap = CreateBitmap(3, 2, 1, 32, kPixels);
    source.CacheData(CF_BITMAP, &medium);
    // GetInterface adds no reference: the tests do not release the pointer, and it must not be
    // used after the source is gone.
    return static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject));
}

// The picture of kPixels stretched twice over into a 6 by 4 memory context: each pixel's colour
// stands in a 2 by 2 square.
void ExpectDrawnTwiceOver(IOleObject* object)
{
    IViewObject* view = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view)), S_OK);
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP canvas = CreateBitmap(6, 4, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(dc, canvas);
    const RECTL bounds{0, 0, 6, 4};
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), S_OK);
    for (int y = 0; y < 4; ++y) {
        // Integer halves pick the source pixel: at x 5, y 3 the index is 1 * 3 + 2 = 5, the grey
        // one.
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(GetPixel(dc, x, y), kColours[(y / 2) * 3 + x / 2]) << x << ", " << y;
    }
    EXPECT_EQ(view->Draw(4, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0), DV_E_DVASPECT);
    EXPECT_EQ(view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, nullptr, nullptr, nullptr, 0), E_INVALIDARG);
    // The canvas must leave the context first, since GDI does not delete a bitmap that is still
    // selected.
    SelectObject(dc, before);
    DeleteObject(canvas);
    DeleteDC(dc);
    view->Release();
}

}  // namespace

TEST(StaticPicture, CopiesTheSourcesBitmapAndReleasesItsSiteAndStorageWithItsLastReference)
{
    const std::size_t objects = ComObjectsInUse();
    const std::size_t blocks = GlobalBlocksInUse();
    IOleClientSite* const site = new TestSite;
    IStorage* const storage = NewMemoryStorage();
    IOleObject* object = nullptr;
    {
        // The source and its bitmap go at the end of this block, before the object is asked
        // anything, so the drawing below has to work from a copy of the pixels.
        COleDataSource source;
        IDataObject* const data = CachedBitmap(source);
        ASSERT_EQ(OleQueryCreateFromData(data), OLE_S_STATIC);
        FORMATETC format = BitmapFormat();
        ASSERT_EQ(OleCreateStaticFromData(data, IID_IOleObject, OLERENDER_FORMAT, &format, site, storage,
                      reinterpret_cast<void**>(&object)),
            S_OK);
    }
    CLSID clsid;
    ASSERT_EQ(object->GetUserClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_StaticDib);
    SIZEL size;
    ASSERT_EQ(object->GetExtent(DVASPECT_CONTENT, &size), S_OK);
    EXPECT_EQ(size.cx, 79);  // 3 pixels at 96 per inch in hundredths of a millimetre
    // 2 * 2540 / 96 is 52.9 and the width's sum is 79.4, so the extent is rounded to the nearest;
    // cutting off would give 52 here.
    EXPECT_EQ(size.cy, 53);
    IOleClientSite* asked = nullptr;
    ASSERT_EQ(object->GetClientSite(&asked), S_OK);
    EXPECT_EQ(asked, site);
    asked->Release();
    ExpectDrawnTwiceOver(object);

    // The test's own references go first, which leaves the object holding the last ones. Its
    // Release must then return 0 and take site and storage along, or the counts stay above those
    // taken at the start.
    storage->Release();
    site->Release();
    EXPECT_EQ(object->Release(), 0u);
    EXPECT_EQ(ComObjectsInUse(), objects);
    EXPECT_EQ(GlobalBlocksInUse(), blocks);
}

TEST(StaticPicture, IsMadeOfAPackedDibThatHoldsAllItsPixels)
{
    const std::size_t objects = ComObjectsInUse();
    IStorage* const storage = NewMemoryStorage();
    BITMAPINFOHEADER header;
    header.biWidth = 3;
    header.biHeight = -2;
    header.biBitCount = 32;
    // The block is 40 + 24 = 64 bytes when whole and 63 with one byte missing; that single byte
    // must turn success into DV_E_FORMATETC.
    for (const SIZE_T missing : {SIZE_T{0}, SIZE_T{1}}) {
        SCOPED_TRACE(missing);
        const SIZE_T size = sizeof header + sizeof kPixels - missing;
        const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        auto* const bytes = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(bytes, &header, sizeof header);
        std::memcpy(bytes + sizeof header, kPixels, sizeof kPixels - missing);
        GlobalUnlock(block);
        COleDataSource source;
        STGMEDIUM medium;
        medium.tymed = TYMED_HGLOBAL;
        medium.hGlobal = block;
        source.CacheData(CF_DIB, &medium);
        FORMATETC format{.cfFormat = CF_DIB, .tymed = TYMED_HGLOBAL};
        IOleObject* object = nullptr;
        const HRESULT made = OleCreateStaticFromData(static_cast<IDataObject*>(source.GetInterface(&IID_IDataObject)),
            IID_IOleObject, OLERENDER_FORMAT, &format, nullptr, storage, reinterpret_cast<void**>(&object));
        if (missing > 0) {
            EXPECT_EQ(made, DV_E_FORMATETC);
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_EQ(made, S_OK);
        // Not null to start with, so the null check shows that the failing call clears the
        // pointer.
        IOleClientSite* site = reinterpret_cast<IOleClientSite*>(1);
        EXPECT_EQ(object->GetClientSite(&site), E_FAIL);
        EXPECT_EQ(site, nullptr);
        ExpectDrawnTwiceOver(object);
        object->Release();
    }
    storage->Release();
    EXPECT_EQ(ComObjectsInUse(), objects);
}

TEST(StaticPicture, RefusesEveryOtherRenderFormatAndObject)
{
    const std::size_t objects = ComObjectsInUse();
    IStorage* const storage = NewMemoryStorage();
    COleDataSource source;
    IDataObject* const data = CachedBitmap(source);

    // Each row but the last changes one argument of a call that otherwise succeeds. The codes tell
    // a bad argument from a format the source lacks and from an interface the object lacks.
    const struct {
        const char* what;
        IDataObject* data;
        DWORD render;
        FORMATETC format;
        IStorage* storage;
        const IID& iid;
        HRESULT answer;
    } cases[] = {
        {"drawing render", data, OLERENDER_DRAW, BitmapFormat(), storage, IID_IOleObject, E_INVALIDARG},
        {"no render", data, OLERENDER_NONE, BitmapFormat(), storage, IID_IOleObject, E_INVALIDARG},
        {"text", data, OLERENDER_FORMAT, FORMATETC{.cfFormat = CF_UNICODETEXT, .tymed = TYMED_HGLOBAL}, storage,
            IID_IOleObject, E_INVALIDARG},
        {"bitmap in a block", data, OLERENDER_FORMAT, FORMATETC{.cfFormat = CF_BITMAP, .tymed = TYMED_HGLOBAL},
            storage, IID_IOleObject, E_INVALIDARG},
        {"icon aspect", data, OLERENDER_FORMAT, FORMATETC{.cfFormat = CF_BITMAP, .dwAspect = 4, .tymed = TYMED_GDI},
            storage, IID_IOleObject, E_INVALIDARG},
        {"no storage", data, OLERENDER_FORMAT, BitmapFormat(), nullptr, IID_IOleObject, E_INVALIDARG},
        {"no data", nullptr, OLERENDER_FORMAT, BitmapFormat(), storage, IID_IOleObject, E_INVALIDARG},
        {"a DIB the source lacks", data, OLERENDER_FORMAT, FORMATETC{.cfFormat = CF_DIB, .tymed = TYMED_HGLOBAL},
            storage, IID_IOleObject, DV_E_FORMATETC},
        {"a stream", data, OLERENDER_FORMAT, BitmapFormat(), storage, IID_IStream, E_NOINTERFACE},
        {"the drawing", data, OLERENDER_FORMAT, BitmapFormat(), storage, IID_IViewObject, S_OK},
    };
    // Copied, since the cases are const and the call takes the format by a pointer to non-const.
    for (auto test : cases) {
        SCOPED_TRACE(test.what);
        IUnknown* object = nullptr;
        EXPECT_EQ(OleCreateStaticFromData(test.data, test.iid, test.render, &test.format, nullptr, test.storage,
                      reinterpret_cast<void**>(&object)),
            test.answer);
        EXPECT_EQ(object != nullptr, test.answer == S_OK);
        if (object)
            object->Release();
    }
    FORMATETC format = BitmapFormat();
    EXPECT_EQ(OleCreateStaticFromData(data, IID_IOleObject, OLERENDER_FORMAT, &format, nullptr, storage, nullptr),
        E_POINTER);
    storage->Release();
    EXPECT_EQ(ComObjectsInUse(), objects + 1);  // the source's data object, until the source goes
}
