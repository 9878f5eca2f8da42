#pragma once
// The image of a grid window's cell layer (its ground, lines, unit markers and cells) from the last
// paint, with the part of it that is stale. A paint draws the layer again only where the image is
// stale and copies the rest; a line scroll moves the image instead of drawing it again.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"

class CGridCellImage {
public:
    CGridCellImage() = default;
    ~CGridCellImage();
    CGridCellImage(const CGridCellImage&) = delete;
    CGridCellImage& operator=(const CGridCellImage&) = delete;

    // An image of another size starts stale everywhere.
    void Fit(CSize size);
    // No image, until the next Fit.
    void Clear();
    bool IsEmpty() const { return m_size.cx == 0 || m_size.cy == 0; }
    CDC* Dc() { return &m_dc; }
    void MarkStale(const CRgn& region);
    void MarkStale(const CRect& rect);
    // The stale region, which the image no longer holds afterwards.
    void TakeStale(CRgn& region);
    // The pixels of the band moved by the offset; what is moved out of the band is dropped.
    void Move(const CRect& band, CSize offset);

private:
    CSize m_size{0, 0};
    CDC m_dc;
    CBitmap m_bitmap;
    // A handle: the object SelectObject answers is the framework's temporary, gone at the next idle time.
    HGDIOBJ m_previous = nullptr;
    CRgn m_stale;
};
