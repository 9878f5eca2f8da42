#pragma once
// A strip of icons decoded once from a PNG into 32-bit ARGB bitmaps, one per image style and theme,
// and drawn at a requested pixel size from the best stored row. Images are columns as wide as the
// largest class; each column holds the image once per size class, the largest row on top, down to the
// smallest. A second set of the same layout below the first holds the alternative images that the
// silhouettes, the mono drawing and the tints use. Every drawing and change holds the list's lock, so
// that a reload after a change of theme never deletes a bitmap that another thread draws.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/gdi/gdiplus/GdiplusImageAttributes.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/values/Rect.h"
#include "platform/mfc/values/String.h"

#include <cstdint>
#include <map>
#include <memory>

class CGrfxImageList : public CUtilThreadSafeCriticalSection {
public:
    CGrfxImageList();
    ~CGrfxImageList() override;

    // A source is module:type:name (the program's own resources: no module is loaded), type:name of a
    // resource whose type and name are quoted, or one path of a quoted "PNG" resource ("Icons\Tree.png"),
    // which deletes the current theme's bitmap first. Four fields or more load nothing. With image style
    // 1 or a mono list, a strip with a second set keeps it twice: as silhouettes on top, as stored below.
    void Load(const CString& source, int minClass, int maxClass, int customWidth, int customHeight, bool mono,
        int themeSlot);
    // Nothing changes when the resource is missing or does not decode.
    void LoadFromResource(const CString& type, const CString& name, HMODULE module, int themeSlot);
    // The source again with what it was loaded with; variant lists are dropped, to be made again.
    void Reload(int themeSlot);

    // Slot 0 is the current theme; the bitmaps are those of the current image style.
    Gdiplus::Bitmap* GetBitmap(int themeSlot) const;
    void DeleteBitmap(int themeSlot);
    bool IsEmpty(int themeSlot) const;

    // Every bitmap becomes one set of that many columns, keeping the old columns; the new ones are clear.
    void SetCapacity(int columns);
    // Where an image lies in the current theme's bitmap at a pixel size: the first class from the
    // largest down that fits, or the smallest; in the second set for a tint, or for mono with image
    // style 1 or force, when there is one.
    CRect GetSourceRect(int index, int size, bool mono, COLORREF tint, bool force) const;
    // Draws one image with GDI+, scaled down below the smallest row and never up. The DC may be null;
    // it only tells a printer, which is drawn to at the viewport's scale. A tint of -1 is none.
    virtual void Draw(CDC* dc, Gdiplus::Graphics* graphics, int index, int x, int y, int size, bool mono,
        COLORREF tint, bool force, int themeSlot);
    // Through a graphics object on the DC's output; on a right-to-left DC (x, y) is the image's
    // device-space right edge.
    virtual void DrawOnDC(CDC* dc, int index, int x, int y, int size, bool mono, COLORREF tint, bool force,
        int themeSlot);

    // Flips one column's rows left to right, each about its own square; both sets with image style 1.
    void MirrorImage(int index, bool bothSets);
    // Every pixel of the current theme's bitmap takes the hue, its lightness and saturation scaled.
    void AdjustHsl(double hue, double lightnessFactor, double saturationFactor);
    // The image's second-set row of the class as a silhouette of the colour, into the first or second set.
    void RecolourImage(int index, int sizeClass, COLORREF color, bool intoSecondSet);
    // Equal images give equal numbers; 0 when the bitmap cannot be read.
    std::uint64_t GetFingerprint(int index, int size) const;

    const CString& GetSource() const { return m_source; }
    CSize GetCustomSize() const { return CSize(m_customWidth, m_customHeight); }
    int GetCapacity() const { return m_capacity; }
    int GetColumnWidth() const;
    // The height of one set of rows.
    int GetSetHeight() const;
    // The variant lists made so far, one per tint colour.
    size_t GetVariantCount() const;

    // Users set these directly: a list built in memory sets the classes, the capacity and the count
    // before drawing into GetBitmap(0); keepVariants after loading.
    int count = 0;
    int minClass = 2;
    int maxClass = 4;
    bool keepVariants = false;
    COLORREF silhouetteColor;

private:
    static constexpr int kStyles = 2;
    static constexpr int kSlots = 9;

    std::unique_ptr<Gdiplus::Bitmap>& Entry(int themeSlot);
    const std::unique_ptr<Gdiplus::Bitmap>& Entry(int themeSlot) const;
    int RowHeight(int sizeClass) const;
    int ClassWidth(int sizeClass) const;
    // The list of the tint's silhouettes, made on first use.
    CGrfxImageList& Variant(COLORREF tint);
    // With image style 1 or mono, the silhouettes of the second set over the second set.
    void RecolourOnLoad(int themeSlot);

    CString m_source;
    int m_capacity = 0;
    int m_customWidth = 0;
    int m_customHeight = 0;
    bool m_mono = false;
    std::map<COLORREF, std::unique_ptr<CGrfxImageList>> m_variants;
    std::unique_ptr<Gdiplus::Bitmap> m_bitmaps[kStyles][kSlots];
};

// Every pixel takes the colour and keeps its alpha and its tone: the darkest ink becomes the colour itself
// and lighter parts move from it, so that a tinted picture keeps its inner lines.
void MakeSilhouetteMatrix(Gdiplus::ColorMatrix& matrix, COLORREF color);
