/*
 * Keeps a 32-bit bitmap selected in a memory context, together with a region of its stale pixels.
 * Fit builds both for a size and layout, and the marks add to the region. TakeStale hands the
 * region over and empties it, drawing goes between BeginDrawing and EndDrawing, and CopyTo puts
 * the pixels out. Pixels and region are both in unmirrored device coordinates, so client
 * rectangles pass through ToDevice first.
 */
#include "grid/cell/GridCellImage.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcMapping.h"

CGridCellImage::~CGridCellImage()
{
    Clear();
}

void CGridCellImage::Clear()
{
    // The bitmap has to leave the context before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    if (m_previous)
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
    m_previous = nullptr;
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
}

void CGridCellImage::Fit(CSize size, bool mirrored)
{
    if (size == m_size && mirrored == m_mirrored)
        return;
    Clear();
    m_mirrored = mirrored;
    // An empty size leaves no bitmap and m_size at zero, which IsEmpty reports.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    if (!m_dc.GetSafeHdc())
        m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    m_previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
    m_size = size;
    MarkWhollyStale();
}

void CGridCellImage::MarkWhollyStale()
{
    m_stale.DeleteObject();
    m_stale.CreateRectRgn(0, 0, m_size.cx, m_size.cy);
    m_wholeStale = true;
}

CRect CGridCellImage::ToDevice(CRect rect) const
{
    // In an image 100 wide, client 10 to 30 becomes device 70 to 90.
    if (m_mirrored)
        rect = CRect(m_size.cx - rect.right, rect.top, m_size.cx - rect.left, rect.bottom);
    return rect;
}

void CGridCellImage::MarkStale(const CRgn& deviceRegion)
{
    if (!IsEmpty() && !m_wholeStale)
        m_stale.CombineRgn(&m_stale, &deviceRegion, RGN_OR);
}

void CGridCellImage::MarkStale(const CRect& rect)
{
    if (IsEmpty() || m_wholeStale || rect.IsRectEmpty())
        return;
    m_markedArea += static_cast<long long>(rect.Width()) * rect.Height();
    // In a 100 by 50 image the limit is 5000: ten marks of 500 reach it, even if they all name the
    // same rectangle.
    if (m_markedArea >= static_cast<long long>(m_size.cx) * m_size.cy) {
        MarkWhollyStale();
        return;
    }
    CRgn region;
    const CRect device = ToDevice(rect);
    region.CreateRectRgnIndirect(&device);
    MarkStale(region);
}

void CGridCellImage::TakeStale(CRgn& region)
{
    region.CreateRectRgn(0, 0, 0, 0);
    if (IsEmpty())
        return;
    region.CopyRgn(&m_stale);
    // A region less itself is empty but still a valid handle, which later marks combine into.
    m_stale.CombineRgn(&m_stale, &m_stale, RGN_DIFF);
    m_wholeStale = false;
    m_markedArea = 0;
}

void CGridCellImage::Move(const CRect& band, CSize offset)
{
    // Nothing of a wholly stale image is kept to move.
    if (m_wholeStale)
        return;
    // The image's own context stays in device coordinates but while the layer is drawn.
    const CRect deviceBand = ToDevice(band);
    if (m_mirrored)
        offset.cx = -offset.cx;
    // What is stale in the band moves with its pixels.
    CRgn bandRegion;
    bandRegion.CreateRectRgnIndirect(&deviceBand);
    CRgn moved;
    moved.CreateRectRgn(0, 0, 0, 0);
    moved.CombineRgn(&m_stale, &bandRegion, RGN_AND);
    moved.OffsetRgn(offset.cx, offset.cy);
    moved.CombineRgn(&moved, &bandRegion, RGN_AND);
    // Marks outside the band stay put. With a band from 0 to 100 moved by -20, a stale 30 to 40
    // becomes 10 to 20, and 5 to 15 is dropped.
    m_stale.CombineRgn(&m_stale, &bandRegion, RGN_DIFF);
    m_stale.CombineRgn(&m_stale, &moved, RGN_OR);
    CRect kept = deviceBand;
    kept.OffsetRect(offset);
    // Only pixels that land inside the band are copied; the strip left uncovered keeps its old
    // pixels and is not marked here.
    kept.IntersectRect(&kept, &deviceBand);
    if (kept.IsRectEmpty())
        return;
    // Through a copy, since the two areas overlap.
    CRect source = kept;
    source.OffsetRect(-offset.cx, -offset.cy);
    CDC copy;
    copy.CreateCompatibleDC(nullptr);
    CBitmap pixels;
    pixels.CreateBitmap(kept.Width(), kept.Height(), 1, 32, nullptr);
    CBitmap* const previous = copy.SelectObject(&pixels);
    copy.BitBlt(0, 0, kept.Width(), kept.Height(), &m_dc, source.left, source.top, SRCCOPY);
    m_dc.BitBlt(kept.left, kept.top, kept.Width(), kept.Height(), &copy, 0, 0, SRCCOPY);
    copy.SelectObject(previous);
}

CDC* CGridCellImage::BeginDrawing(CRgn& deviceClip)
{
    m_savedDrawing = m_dc.SaveDC();
    m_dc.SelectClipRgn(&deviceClip);
    if (m_mirrored)
        m_dc.SetLayout(LAYOUT_RTL);
    return &m_dc;
}

void CGridCellImage::EndDrawing()
{
    m_dc.RestoreDC(m_savedDrawing);
    // Move and CopyTo read this context in device coordinates, so the mirrored layout must not
    // outlast the drawing.
    m_dc.SetLayout(0);
}

void CGridCellImage::CopyTo(CDC* dc, const CRect& rect)
{
    const CRect device = ToDevice(rect);
    // Pixel for pixel: a mirrored target would flip what the image already holds as it shows.
    const DWORD layout = dc->SetLayout(0);
    dc->BitBlt(device.left, device.top, device.Width(), device.Height(), &m_dc, device.left, device.top, SRCCOPY);
    dc->SetLayout(layout);
}
