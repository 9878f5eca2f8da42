#pragma once
// A handle to one image of an icon strip: the strip, the image's index in it, the size it is shown in,
// two option bits and a value of its owner's. The strips belong to the graphics layer and outlive
// every handle; what needs a strip goes through the graphics services (LangGraphics.h). A handle may
// own a pre-rendered copy of its image for owners that draw it often; copies never share it.

#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <memory>

class CDC;
class CGrfxImageList;

// The size classes' pixels: 0 (no image), 16, 24, 32, 48, 72, 128, 256, and 1 for class 8, the
// strip's own size. A value outside 0 to 8 is a pixel size itself.
inline constexpr int kImageClassCount = 9;
inline constexpr int kImageClassPixels[kImageClassCount] = {0, 16, 24, 32, 48, 72, 128, 256, 1};
inline constexpr int kImageCustomClass = 8;

// An image drawn once into a memory DC; the graphics layer makes it.
class CGrfxImageCache {
public:
    virtual ~CGrfxImageCache() = default;
    // The memory DC holding the image, null before it is made.
    virtual CDC* GetDC() const = 0;
};

class CGrfxImage {
public:
    // The empty image: no strip, index -1, size class 0.
    CGrfxImage() = default;
    CGrfxImage(CGrfxImageList* imageList, int index, int sizeClass)
        : m_imageList(imageList)
        , m_index(index)
        , m_sizeClass(sizeClass)
    {
    }
    virtual ~CGrfxImage();
    // Copies carry everything but the pre-rendered image.
    CGrfxImage(const CGrfxImage& other);
    CGrfxImage& operator=(const CGrfxImage& other);

    CGrfxImageList* GetImageList() const { return m_imageList; }
    int GetIndex() const { return m_index; }
    int GetSizeClass() const { return m_sizeClass; }
    void SetSizeClass(int sizeClass) { m_sizeClass = sizeClass; }
    int GetExtra() const { return m_extra; }
    void SetExtra(int extra) { m_extra = extra; }

    // The owner draws a colour swatch itself: the index is the colour and the size the swatch's width.
    void SetDrawFlag(bool draw);
    bool GetDrawFlag() const { return (m_flags & kDrawFlag) != 0; }
    // The owner may draw the image as a silhouette in a highlight colour.
    void SetTinted(bool tinted);
    bool IsTinted() const { return (m_flags & kTintedFlag) != 0; }

    // The flags and the pre-rendered image are not compared.
    bool operator==(const CGrfxImage& other) const;

    // (0, 0) without a strip; the strip's own size for class 8.
    CSize GetSize() const;
    // "source:index" with a strip and an index, else the bare index.
    CString GetKeyText() const;
    // A key with ":" names its strip by the first field and the index by the second, so that a source
    // with ":" in it does not survive the round trip; the size class becomes 2.
    void SetFromKeyText(const CString& key);

    // Drops the old copy, then draws the image at its size over the background, tinted unless the
    // tint is -1. No copy is made without the graphics services.
    void RenderToCache(COLORREF background, COLORREF tint);
    // A width or height of -1 is that of GetSize(); nothing without a copy.
    void BlitCache(CDC* dc, int x, int y, int cx, int cy, int srcX, int srcY, DWORD rop) const;
    bool HasCache() const { return m_cache != nullptr; }

private:
    static constexpr BYTE kDrawFlag = 0x01;
    static constexpr BYTE kTintedFlag = 0x02;

    CGrfxImageList* m_imageList = nullptr;
    int m_index = -1;
    int m_sizeClass = 0;
    BYTE m_flags = 0;
    int m_extra = 0;
    std::unique_ptr<CGrfxImageCache> m_cache;
};
