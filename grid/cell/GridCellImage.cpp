#include "grid/cell/GridCellImage.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/DcAttributes.h"

CGridCellImage::~CGridCellImage()
{
    Clear();
}

void CGridCellImage::Clear()
{
    if (m_previous)
        ::SelectObject(m_dc.GetSafeHdc(), m_previous);
    m_previous = nullptr;
    m_bitmap.DeleteObject();
    m_size = CSize(0, 0);
}

void CGridCellImage::Fit(CSize size)
{
    if (size == m_size)
        return;
    Clear();
    if (size.cx <= 0 || size.cy <= 0)
        return;
    if (!m_dc.GetSafeHdc())
        m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    m_previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap.GetSafeHandle());
    m_size = size;
    m_stale.DeleteObject();
    m_stale.CreateRectRgn(0, 0, size.cx, size.cy);
}

void CGridCellImage::MarkStale(const CRgn& region)
{
    if (!IsEmpty())
        m_stale.CombineRgn(&m_stale, &region, RGN_OR);
}

void CGridCellImage::MarkStale(const CRect& rect)
{
    CRgn region;
    region.CreateRectRgnIndirect(&rect);
    MarkStale(region);
}

void CGridCellImage::TakeStale(CRgn& region)
{
    region.CreateRectRgn(0, 0, 0, 0);
    if (IsEmpty())
        return;
    region.CopyRgn(&m_stale);
    m_stale.CombineRgn(&m_stale, &m_stale, RGN_DIFF);
}

void CGridCellImage::Move(const CRect& band, CSize offset)
{
    // What is stale in the band moves with its pixels.
    CRgn bandRegion;
    bandRegion.CreateRectRgnIndirect(&band);
    CRgn moved;
    moved.CreateRectRgn(0, 0, 0, 0);
    moved.CombineRgn(&m_stale, &bandRegion, RGN_AND);
    moved.OffsetRgn(offset.cx, offset.cy);
    moved.CombineRgn(&moved, &bandRegion, RGN_AND);
    m_stale.CombineRgn(&m_stale, &bandRegion, RGN_DIFF);
    m_stale.CombineRgn(&m_stale, &moved, RGN_OR);
    CRect kept = band;
    kept.OffsetRect(offset);
    kept.IntersectRect(&kept, &band);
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
