// The image files of the decoration with images, decoded once and stretched into their bands.

#include "export/pages/PrintExpTitlesView.h"

#include "foundation/files/UtilFileInfo.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/mfc/DC.h"

// Nothing is drawn for a null dc, an empty path or a file that fails the size check. The cache
// slot depends on header or footer and not on the path, so FreeImageCache has to run when a path
// changes, as in LoadTitles and CreateEditors.
void CPrintExpTitlesView::DrawImageFile(bool header, const CString& path, CDC* dc, const CRect& rect) const
{
    if (dc == nullptr || path.IsEmpty() || !FileExistsMinSize(path, 1))
        return;
    CachedImage& cached = m_imageCache[header ? 0 : 1];
    if (cached.pixels.empty()) {
        Gdiplus::Bitmap image(path);
        HBITMAP bitmap = nullptr;
        if (!image.HasPixels() || image.GetHBITMAP(Gdiplus::Color(255, 255, 255), &bitmap) != Gdiplus::Ok)
            return;
        BITMAPINFO info{};
        info.bmiHeader.biWidth = static_cast<LONG>(image.GetWidth());
        // A negative height asks for rows from the top down: 480 rows give -480, which the
        // StretchDIBits call negates again for its source height.
        info.bmiHeader.biHeight = -static_cast<LONG>(image.GetHeight());
        info.bmiHeader.biBitCount = 32;
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.GetWidth()) * image.GetHeight());
        const int lines = GetDIBits(dc->m_hDC, bitmap, 0, image.GetHeight(), pixels.data(), &info, DIB_RGB_COLORS);
        // GetHBITMAP hands the bitmap over to the caller, so it is deleted before either way out.
        DeleteObject(bitmap);
        if (lines != static_cast<int>(image.GetHeight()))
            return;
        cached.info = info;
        cached.pixels = std::move(pixels);
    }
    const BITMAPINFOHEADER& shape = cached.info.bmiHeader;
    StretchDIBits(dc->m_hDC, rect.left, rect.top, rect.Width(), rect.Height(), 0, 0, shape.biWidth,
                  -shape.biHeight, cached.pixels.data(), &cached.info, DIB_RGB_COLORS, SRCCOPY);
}

// Emptied pixels make the next DrawImageFile decode again.
void CPrintExpTitlesView::FreeImageCache() const
{
    for (CachedImage& cached : m_imageCache)
        cached = CachedImage();
}
