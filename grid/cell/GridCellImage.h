#pragma once
// The image of a grid window's cell layer (its ground, lines, unit markers and cells) from the last
// paint, with the part of it that is stale. A paint draws the layer again only where the image is
// stale and copies the rest; a line scroll moves the image instead of drawing it again. The image
// holds the window's pixels as they show: for a mirrored window, drawn in its mirrored layout, so
// that rectangles are given in the window's client coordinates and regions in device ones, as to
// the window's own context.

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/mfc/values/Rect.h"

class CGridCellImage {
public:
    CGridCellImage() = default;
    ~CGridCellImage();
    CGridCellImage(const CGridCellImage&) = delete;
    CGridCellImage& operator=(const CGridCellImage&) = delete;

    // An image of another size or layout starts stale everywhere.
    void Fit(CSize size, bool mirrored);
    // No image, until the next Fit.
    void Clear();
    bool IsEmpty() const { return m_size.cx == 0 || m_size.cy == 0; }
    // Everything is drawn again at the next paint: further marks change nothing.
    bool IsWhollyStale() const { return m_wholeStale; }
    void MarkStale(const CRgn& deviceRegion);
    // Once the rectangles marked since the last paint add up to the image's area, the whole image is
    // stale: a grid refilled cell by cell is then drawn once, without uniting thousands of rectangles.
    void MarkStale(const CRect& rect);
    // The stale region, in device coordinates, which the image no longer holds afterwards.
    void TakeStale(CRgn& region);
    // The pixels of the band moved by the offset; what is moved out of the band is dropped.
    void Move(const CRect& band, CSize offset);
    // The context to draw the layer into, in the window's layout and clipped to the region, until
    // EndDrawing.
    CDC* BeginDrawing(CRgn& deviceClip);
    void EndDrawing();
    // The rectangle's pixels into the window's context, which is left in its layout.
    void CopyTo(CDC* dc, const CRect& rect);

private:
    CRect ToDevice(CRect rect) const;
    void MarkWhollyStale();

    CSize m_size{0, 0};
    bool m_mirrored = false;
    CDC m_dc;
    CBitmap m_bitmap;
    // A handle: the object SelectObject answers is the framework's temporary, gone at the next idle time.
    HGDIOBJ m_previous = nullptr;
    CRgn m_stale;
    bool m_wholeStale = false;
    // The areas of the rectangles marked since the last paint, overlaps counted twice.
    long long m_markedArea = 0;
    int m_savedDrawing = 0;
};
