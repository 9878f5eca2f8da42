#pragma once
// One image drawn once into a screen-compatible memory DC over a 32-bit bitmap, for owners that draw
// the same icon many times (CGrfxImage::RenderToCache).

#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "vocabulary/GrfxImage.h"

class CGrfxCachedImage : public CGrfxImageCache {
public:
    CGrfxCachedImage() = default;
    ~CGrfxCachedImage() override;
    CGrfxCachedImage(const CGrfxCachedImage&) = delete;
    CGrfxCachedImage& operator=(const CGrfxCachedImage&) = delete;

    // Releases what it holds first; false when the DC or the bitmap cannot be made.
    bool Create(int width, int height);
    void Release();

    CDC* GetDC() const override { return m_dc.get(); }

private:
    std::unique_ptr<CDC> m_dc;
    std::unique_ptr<CBitmap> m_bitmap;
    // The handle, not the object: the object SelectObject gives is a temporary that idle time deletes.
    HBITMAP m_previous = nullptr;
};
