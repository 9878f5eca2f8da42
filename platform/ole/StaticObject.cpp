/*
 * Makes static pictures, COM objects that keep their own copy of a bitmap's pixels, from a data
 * object or from a bitmap handle. Both creating functions first turn their source into a
 * DibPixels, then NewPicture wraps it in a StaticPicture, sets the site and asks for the wanted
 * interface. The picture answers IOleObject itself and IViewObject through an inner View, and both
 * share one reference count. Since the pixels are copied, the source can be released before the
 * picture exists.
 */
#include "platform/ole/StaticObject.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/ui/shell/Clipboard.h"
#include "platform/win/com/ComObject.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MulDiv.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr int kScreenPixelsPerInch = 96;

// A device-independent bitmap: its header and its pixels as stored.
struct DibPixels {
    BITMAPINFO info;
    std::vector<BYTE> bits;
};

// GetDIBits is called twice: without a buffer it fills in the header and answers the height, then
// it copies the rows. The buffer allows 32 bits a pixel, so a 10 x 4 bitmap takes 40 * 4 = 160
// bytes. A copy of fewer rows than the height counts as a failure.
std::optional<DibPixels> PixelsOfBitmap(HBITMAP bitmap)
{
    DibPixels pixels{};
    const HDC dc = CreateCompatibleDC(nullptr);
    const int height = GetDIBits(dc, bitmap, 0, 0, nullptr, &pixels.info, DIB_RGB_COLORS);
    const LONG width = pixels.info.bmiHeader.biWidth;
    bool copied = height > 0 && width > 0;
    if (copied) {
        pixels.bits.resize(static_cast<std::size_t>(DibStride(width, 32)) * static_cast<std::size_t>(height));
        copied = GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.bits.data(), &pixels.info, DIB_RGB_COLORS) ==
            height;
    }
    DeleteDC(dc);
    return copied ? std::optional(std::move(pixels)) : std::nullopt;
}

// A packed DIB: its header, then its pixels; the block must hold them all.
std::optional<DibPixels> PixelsOfPackedDib(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const auto* const bytes = static_cast<const BYTE*>(GlobalLock(block));
    if (!bytes)
        return std::nullopt;
    std::optional<DibPixels> pixels;
    BITMAPINFOHEADER header;
    if (size >= sizeof header) {
        std::memcpy(&header, bytes, sizeof header);
        // The height is negative when the rows are stored top down, so its absolute value counts
        // them.
        const std::size_t stored = static_cast<std::size_t>(DibStride(header.biWidth, header.biBitCount)) *
            static_cast<std::size_t>(std::abs(header.biHeight));
        // The header's size is checked against the block before it is subtracted, so the
        // difference cannot wrap below zero. With a block of 1000 bytes and a header of 40, at
        // most 960 bytes of pixels are accepted.
        if (IsReadableDib(header, false) && header.biSize >= sizeof header && header.biSize <= size &&
            stored <= size - header.biSize) {
            pixels.emplace();
            pixels->info.bmiHeader = header;
            // A longer header is accepted, but only its first part is kept, so the size must say
            // so. The pixels are still found by the block's own header size.
            pixels->info.bmiHeader.biSize = sizeof header;
            pixels->bits.assign(bytes + header.biSize, bytes + header.biSize + stored);
        }
    }
    GlobalUnlock(block);
    return pixels;
}

class StaticPicture final : public ComObject<IOleObject, IID_IOleObject> {
public:
    StaticPicture(DibPixels pixels, IStorage* storage)
        : m_pixels(std::move(pixels))
        , m_storage(storage)
        , m_view(*this)
    {
        if (m_storage)
            m_storage->AddRef();
    }

    // The view is a member and not a base, so its interface is answered here; the reference taken
    // is the picture's.
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (object && iid == IID_IViewObject) {
            AddRef();
            *object = static_cast<IViewObject*>(&m_view);
            return S_OK;
        }
        return ComObject::QueryInterface(iid, object);
    }

    HRESULT SetClientSite(IOleClientSite* site) override
    {
        // The new site gains its reference before the old one loses its own: setting the same site
        // again must not release its last reference in between.
        if (site)
            site->AddRef();
        if (m_site)
            m_site->Release();
        m_site = site;
        return S_OK;
    }

    HRESULT GetClientSite(IOleClientSite** site) override
    {
        if (!site)
            return E_POINTER;
        *site = m_site;
        if (!m_site)
            return E_FAIL;
        m_site->AddRef();
        return S_OK;
    }

    HRESULT Close(DWORD) override { return SetClientSite(nullptr); }

    HRESULT GetUserClassID(CLSID* clsid) override
    {
        if (!clsid)
            return E_POINTER;
        *clsid = CLSID_StaticDib;
        return S_OK;
    }

    // The size on a screen of 96 pixels per inch: 96 pixels give 2540 and 48 give 1270. The height
    // is made positive, whichever way the rows run.
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override
    {
        if (!size)
            return E_POINTER;
        if (aspect != DVASPECT_CONTENT)
            return DV_E_DVASPECT;
        const BITMAPINFOHEADER& header = m_pixels.info.bmiHeader;
        *size = SIZEL{MulDiv(header.biWidth, kHimetricPerInch, kScreenPixelsPerInch),
            MulDiv(std::abs(header.biHeight), kHimetricPerInch, kScreenPixelsPerInch)};
        return S_OK;
    }

private:
    // The drawing of the picture, which counts its references with it.
    class View final : public IViewObject {
    public:
        explicit View(StaticPicture& picture)
            : m_picture(picture)
        {
        }

        // The view has no count of its own. A caller that holds only the view thus keeps the whole
        // picture alive, and can get back from it to IOleObject.
        HRESULT QueryInterface(REFIID iid, void** object) override { return m_picture.QueryInterface(iid, object); }
        ULONG AddRef() override { return m_picture.AddRef(); }
        ULONG Release() override { return m_picture.Release(); }

        HRESULT Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds, const RECTL*,
            DrawContinue, ULONG_PTR) override
        {
            if (aspect != DVASPECT_CONTENT)
                return DV_E_DVASPECT;
            if (!dc || !bounds)
                return E_INVALIDARG;
            // The source height is given as a positive count, while the header passed along keeps
            // its sign, which tells the order of the rows.
            const BITMAPINFOHEADER& header = m_picture.m_pixels.info.bmiHeader;
            const int drawn = StretchDIBits(dc, bounds->left, bounds->top, bounds->right - bounds->left,
                bounds->bottom - bounds->top, 0, 0, header.biWidth, std::abs(header.biHeight),
                m_picture.m_pixels.bits.data(), &m_picture.m_pixels.info, DIB_RGB_COLORS, SRCCOPY);
            return drawn > 0 ? S_OK : E_FAIL;
        }

    private:
        StaticPicture& m_picture;
    };

    ~StaticPicture() override
    {
        SetClientSite(nullptr);
        if (m_storage)
            m_storage->Release();
    }

    // Set once at construction and only read afterwards, by GetExtent and Draw.
    const DibPixels m_pixels;
    IStorage* const m_storage;
    IOleClientSite* m_site = nullptr;
    View m_view;
};

// The medium is compared whole and not as a mask: a request for TYMED_GDI and TYMED_HGLOBAL or-ed
// together is refused, even though either alone could do.
bool IsStaticFormat(const FORMATETC& format)
{
    const bool bitmap = format.cfFormat == CF_BITMAP && format.tymed == TYMED_GDI;
    const bool dib = format.cfFormat == CF_DIB && format.tymed == TYMED_HGLOBAL;
    return (bitmap || dib) && format.dwAspect == DVASPECT_CONTENT && format.lindex == -1 && !format.ptd;
}

// The Release gives back the reference held since construction. When the interface was refused no
// other is left, so the picture is destroyed here and lets go of the site and storage.
HRESULT NewPicture(DibPixels pixels, IOleClientSite* site, IStorage* storage, REFIID iid, void** object)
{
    auto* const picture = new StaticPicture(std::move(pixels), storage);
    picture->SetClientSite(site);
    const HRESULT answered = picture->QueryInterface(iid, object);
    picture->Release();
    return answered;
}

}  // namespace

HRESULT OleQueryCreateFromData(IDataObject* data)
{
    if (!data)
        return E_INVALIDARG;
    FORMATETC bitmap{.cfFormat = CF_BITMAP, .tymed = TYMED_GDI};
    FORMATETC dib{.cfFormat = CF_DIB, .tymed = TYMED_HGLOBAL};
    return data->QueryGetData(&bitmap) == S_OK || data->QueryGetData(&dib) == S_OK ? OLE_S_STATIC : S_FALSE;
}

HRESULT OleCreateStaticFromData(IDataObject* data, REFIID iid, DWORD render, FORMATETC* format, IOleClientSite* site,
    IStorage* storage, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!data || !storage || render != OLERENDER_FORMAT || !format || !IsStaticFormat(*format))
        return E_INVALIDARG;
    STGMEDIUM medium;
    if (const HRESULT got = data->GetData(format, &medium); FAILED(got))
        return got;
    // The medium that came back decides how the pixels are read, not the format asked for. They
    // must be copied before ReleaseStgMedium frees the data; a medium of another kind leaves them
    // unset.
    std::optional<DibPixels> pixels;
    if (medium.tymed == TYMED_GDI)
        pixels = PixelsOfBitmap(medium.hBitmap);
    else if (medium.tymed == TYMED_HGLOBAL)
        pixels = PixelsOfPackedDib(medium.hGlobal);
    ReleaseStgMedium(&medium);
    if (!pixels)
        return DV_E_FORMATETC;
    return NewPicture(std::move(*pixels), site, storage, iid, object);
}

HRESULT CreateStaticPicture(HBITMAP bitmap, IOleClientSite* site, IStorage* storage, IOleObject** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Without storage nothing is copied, and that case ends in the same E_INVALIDARG as a bitmap
    // that cannot be read.
    std::optional<DibPixels> pixels = storage ? PixelsOfBitmap(bitmap) : std::nullopt;
    if (!pixels)
        return E_INVALIDARG;
    return NewPicture(std::move(*pixels), site, storage, IID_IOleObject, reinterpret_cast<void**>(object));
}
