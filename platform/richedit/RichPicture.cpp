/*
 * Keeps one embedded object alive through counted references and turns its HIMETRIC size into
 * pixels for drawing. A picture comes either from a caller's REOBJECT or from raw pixels, which
 * are first made into a static OLE object and then pass through the same constructor. Drawing goes
 * through the object's IViewObject, and reading the pixels back draws the object into a bitmap in
 * memory.
 */
#include "platform/richedit/RichPicture.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ole/StaticObject.h"
#include "platform/richedit/RichFonts.h"
#include "platform/richedit/RichOleInterface.h"
#include "platform/win/MulDiv.h"

#include <algorithm>

namespace {


template <class Interface>
Interface* Held(Interface* object)
{
    if (object)
        object->AddRef();
    return object;
}

// An interface that was not asked for comes back null, so the caller releases just what its flags
// named.
template <class Interface>
Interface* Handed(Interface* object, bool asked)
{
    return asked ? Held(object) : nullptr;
}

}  // namespace

RichPicture::RichPicture(const REOBJECT& object)
    : m_clsid(object.clsid)
    , m_object(Held(object.poleobj))
    , m_storage(Held(object.pstg))
    , m_site(Held(object.polesite))
    , m_size(object.sizel)
    , m_aspect(object.dvaspect)
    , m_flags(object.dwFlags)
    , m_user(object.dwUser)
{
    // One zero side is enough to replace both: 0 by 500 takes the object's whole extent. If
    // GetExtent fails, the given size stays.
    if ((m_size.cx == 0 || m_size.cy == 0) && m_object) {
        SIZEL extent{};
        if (SUCCEEDED(m_object->GetExtent(m_aspect, &extent)))
            m_size = extent;
    }
}

std::shared_ptr<const RichPicture> RichPicture::OfImage(const ArgbImage& image, SIZEL size, IStorage* storage)
{
    if (!storage) {
        ILockBytes* bytes = nullptr;
        if (FAILED(CreateILockBytesOnHGlobal(nullptr, TRUE, &bytes)))
            return nullptr;
        const HRESULT made =
            StgCreateDocfileOnILockBytes(bytes, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, &storage);
        // The storage keeps its own reference to the byte array, so this one can go whether or not
        // the storage was made.
        bytes->Release();
        if (FAILED(made))
            return nullptr;
        // This call has a storage, so it goes no deeper. The picture takes its own reference,
        // which leaves the local one to be dropped; if no picture was made, that release frees the
        // storage.
        std::shared_ptr<const RichPicture> picture = OfImage(image, size, storage);
        storage->Release();
        return picture;
    }
    const HBITMAP bitmap = Bitmap::Open(ToPremultiplied(image));
    IOleClientSite* const site = NewRichClientSite();
    IOleObject* object = nullptr;
    const HRESULT made = CreateStaticPicture(bitmap, site, storage, &object);
    DeleteObject(bitmap);
    std::shared_ptr<const RichPicture> picture;
    REOBJECT record;
    if (SUCCEEDED(made) && SUCCEEDED(object->GetUserClassID(&record.clsid))) {
        record.poleobj = object;
        record.pstg = storage;
        record.polesite = site;
        record.sizel = size;
        record.dwFlags = REO_RESIZABLE;
        picture = std::make_shared<const RichPicture>(record);
    }
    // The record only lends its pointers and the constructor adds references, so object and site
    // are released here on success and failure alike.
    if (object)
        object->Release();
    site->Release();
    return picture;
}

RichPicture::~RichPicture()
{
    if (m_object) {
        m_object->Close(OLECLOSE_NOSAVE);
        m_object->Release();
    }
    if (m_storage)
        m_storage->Release();
    if (m_site)
        m_site->Release();
}

void RichPicture::Fill(REOBJECT& record, LONG position, DWORD flags) const
{
    record.cp = position;
    record.clsid = m_clsid;
    record.poleobj = Handed(m_object, (flags & REO_GETOBJ_POLEOBJ) != 0);
    record.pstg = Handed(m_storage, (flags & REO_GETOBJ_PSTG) != 0);
    record.polesite = Handed(m_site, (flags & REO_GETOBJ_POLESITE) != 0);
    record.sizel = m_size;
    record.dvaspect = m_aspect;
    record.dwFlags = m_flags;
    record.dwUser = m_user;
}

SIZE RichPicture::Pixels(int pixelsPerInch) const
{
    // At 96 pixels per inch, 2540 HIMETRIC units are 96 pixels, while 10 units come to 0 and are
    // raised to 1.
    return SIZE{std::max(1, MulDiv(m_size.cx, pixelsPerInch, kHimetricPerInch)),
        std::max(1, MulDiv(m_size.cy, pixelsPerInch, kHimetricPerInch))};
}

void RichPicture::Draw(HDC dc, const RECT& bounds) const
{
    IViewObject* view = nullptr;
    if (!m_object || FAILED(m_object->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&view))))
        return;
    const RECTL drawn{bounds.left, bounds.top, bounds.right, bounds.bottom};
    view->Draw(m_aspect, -1, nullptr, nullptr, nullptr, dc, &drawn, nullptr, nullptr, 0);
    view->Release();
}

std::optional<ArgbImage> RichPicture::Image() const
{
    SIZEL extent = m_size;
    if (m_object)
        m_object->GetExtent(m_aspect, &extent);
    const SIZE size{MulDiv(extent.cx, RichFonts::kPixelsPerInch, kHimetricPerInch),
        MulDiv(extent.cy, RichFonts::kPixelsPerInch, kHimetricPerInch)};
    // Negative sides become 0 before the cast, as -1 would otherwise turn into a huge unsigned
    // number.
    if (!IsDecodableSize(static_cast<std::uint64_t>(std::max<LONG>(0, size.cx)),
            static_cast<std::uint64_t>(std::max<LONG>(0, size.cy))))
        return std::nullopt;
    const HDC dc = CreateCompatibleDC(nullptr);
    const HBITMAP canvas = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    const HGDIOBJ before = SelectObject(dc, canvas);
    Draw(dc, RECT{0, 0, size.cx, size.cy});
    // GetDIBits requires a bitmap that is not selected into a device context.
    SelectObject(dc, before);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = size.cx;
    // A negative height asks for the top row first.
    info.bmiHeader.biHeight = -size.cy;
    info.bmiHeader.biBitCount = 32;
    ArgbImage image(size.cx, size.cy);
    const bool read = GetDIBits(dc, canvas, 0, static_cast<UINT>(size.cy), image.pixels.data(), &info, DIB_RGB_COLORS) ==
        size.cy;
    DeleteObject(canvas);
    DeleteDC(dc);
    if (!read)
        return std::nullopt;
    // A picture has no transparency: 32-bit pixels of BI_RGB keep none.
    for (std::uint32_t& pixel : image.pixels)
        pixel |= 0xFF000000u;
    return image;
}
