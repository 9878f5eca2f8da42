/*
 * Keeps lists of equally sized pictures behind handles and fills them from bitmap strips or icons.
 * The ImageList_ functions turn a handle into a shared pointer and then call the list's methods,
 * which take its lock for the length of one call. Bitmaps go through AddStrip, which settles
 * alpha, cuts and masks before anything reaches the list; icons are scaled and stored directly.
 * Drawing works on a copy of the image, so no lock is held while the context is used.
 */
#include "platform/gdi/images/ImageList.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/images/Icon.h"
#include "platform/gdi/images/ImageDrawing.h"
#include "platform/gdi/handles/ObjectHandles.h"

#include <algorithm>
#include <functional>
#include <span>
#include <utility>

namespace {

ObjectHandles<ImageList, HIMAGELIST>& ImageListHandles()
{
    // Never destroyed: lists may be destroyed by threads that outlive main.
    static auto* const handles = new ObjectHandles<ImageList, HIMAGELIST>;
    return *handles;
}

// The bitmap's pixels, or nothing with ERROR_INVALID_HANDLE.
std::optional<PixelImage> BitmapPixels(HBITMAP bitmap)
{
    const auto found = GdiHandleTable::Find<const Bitmap>(bitmap);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return std::nullopt;
    }
    const SIZE size = found->Size();
    return found->Surface()->Copy(RECT{0, 0, size.cx, size.cy});
}

// Opaque, unless the list keeps alpha and the strip has some.
void SettleAlpha(const ImageList& list, PixelImage& strip)
{
    const auto count = static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height());
    const std::span pixels(strip.Data(), count);
    if (list.KeepsAlpha()) {
        OpaqueUnlessAnyAlpha(pixels);
        return;
    }
    // A pixel of 0x00336699 becomes 0xFF336699. The colour channels can stay as they are because
    // at full alpha premultiplied and plain colours are equal.
    for (std::uint32_t& pixel : pixels)
        pixel |= 0xFF000000u;
}

// The strip cut into images of the list's size, the pixels of the strip that `masked` names made
// transparent when the list is masked; the first index, or -1.
int AddStrip(HIMAGELIST handle, HBITMAP bitmap, const std::function<bool(const PixelImage& strip, int x, int y)>& masked)
{
    const auto list = ImageList::Find(handle);
    // The bitmap is read only once the list is found, so a bad list handle keeps the error that
    // Find set.
    auto strip = list ? BitmapPixels(bitmap) : std::nullopt;
    if (!strip)
        return -1;
    // This must come before masking: run afterwards, it would turn the masked pixels opaque again.
    SettleAlpha(*list, *strip);
    const SIZE size = list->ImageSize();
    std::vector<PixelImage> images;
    // The strip may be shorter than the list's images, and the mask test reads the strip itself,
    // so it stops at the strip's last row. An unmasked list gets 0 rows and never calls the test.
    const int rows = list->Masked() ? std::min<int>(size.cy, strip->Height()) : 0;
    // A strip 40 wide in a list of 16 gives images at 0 and 16; the last 8 columns are dropped
    // because 32 + 16 passes the edge. A strip narrower than one image gives none, and Append then
    // returns -1.
    for (int left = 0; left + size.cx <= strip->Width(); left += size.cx) {
        PixelImage image = strip->Copy(RECT{left, 0, left + size.cx, size.cy});
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                if (masked(*strip, left + x, y))
                    image.At(x, y) = 0;
            }
        }
        images.push_back(std::move(image));
    }
    return list->Append(std::move(images));
}

}  // namespace

ImageList::ImageList(int width, int height, UINT flags, int initial)
    : m_size{width, height}
    , m_flags(flags)
{
    // Only a storage hint. The clamp stops a negative count from becoming a huge size_t and a
    // large one from reserving memory up front; the list still grows past 1024.
    m_images.reserve(static_cast<std::size_t>(std::clamp(initial, 0, 1024)));
}

ImageList::~ImageList()
{
    // The list owns the bitmaps it handed out through Describe, so their handles end with it.
    for (const HBITMAP bitmap : {m_described, m_describedMask}) {
        if (bitmap)
            DeleteObject(bitmap);
    }
}

std::shared_ptr<ImageList> ImageList::Find(HIMAGELIST list)
{
    return ImageListHandles().Find(list);
}

int ImageList::Count() const
{
    const std::lock_guard guard(m_lock);
    return static_cast<int>(m_images.size());
}

int ImageList::Append(std::vector<PixelImage> images)
{
    if (images.empty())
        return -1;
    const std::lock_guard guard(m_lock);
    // Index and insertion share one lock, so images appended together stay consecutive even when
    // another thread appends at the same time. Sizes are not checked here, yet Describe reads
    // every image at the list's full size, so callers must pass images of that size.
    const int first = static_cast<int>(m_images.size());
    std::move(images.begin(), images.end(), std::back_inserter(m_images));
    return first;
}

bool ImageList::Replace(int index, PixelImage image)
{
    const std::lock_guard guard(m_lock);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    m_images[static_cast<std::size_t>(index)] = std::move(image);
    return true;
}

bool ImageList::Remove(int index)
{
    const std::lock_guard guard(m_lock);
    if (index == -1) {
        m_images.clear();
        return true;
    }
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    // The images behind the removed one move down, so indexes above it that a caller kept now name
    // the next image.
    m_images.erase(m_images.begin() + index);
    return true;
}

std::optional<PixelImage> ImageList::Image(int index) const
{
    const std::lock_guard guard(m_lock);
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return std::nullopt;
    return m_images[static_cast<std::size_t>(index)];
}

COLORREF ImageList::Background() const
{
    const std::lock_guard guard(m_lock);
    return m_background;
}

COLORREF ImageList::SetBackground(COLORREF colour)
{
    const std::lock_guard guard(m_lock);
    return std::exchange(m_background, colour);
}

bool ImageList::Describe(int index, IMAGEINFO& info)
{
    const std::lock_guard guard(m_lock);
    // Checked before anything is built: a bad index leaves info and the bitmaps of the last call
    // untouched, and past this point the strip has at least one image.
    if (index < 0 || index >= static_cast<int>(m_images.size()))
        return false;
    const int count = static_cast<int>(m_images.size());
    PixelImage strip(m_size.cx * count, m_size.cy);
    PixelImage mask(m_size.cx * count, m_size.cy);
    for (int image = 0; image < count; ++image) {
        for (int y = 0; y < m_size.cy; ++y) {
            for (int x = 0; x < m_size.cx; ++x) {
                const std::uint32_t pixel = m_images[static_cast<std::size_t>(image)].At(x, y);
                strip.At(image * m_size.cx + x, y) = pixel;
                // Only alpha 0 counts as transparent in the mask; a pixel of alpha 1 is already
                // black.
                mask.At(image * m_size.cx + x, y) = pixel >> 24 == 0 ? 0xFFFFFFFF : 0xFF000000;
            }
        }
    }
    const HBITMAP described = Bitmap::Open(std::move(strip));
    const HBITMAP describedMask = Masked() ? Bitmap::Open(std::move(mask)) : nullptr;
    // Each call replaces both bitmaps, whichever index is asked for, so handles from an earlier
    // call stop being valid here. The exchanges run before the loop body, so the members already
    // hold the new handles when the old ones are deleted.
    for (const HBITMAP old : {std::exchange(m_described, described), std::exchange(m_describedMask, describedMask)}) {
        if (old)
            DeleteObject(old);
    }
    info.hbmImage = m_described;
    info.hbmMask = m_describedMask;
    // In a list of 16 x 16 images, index 2 gives left 32 and right 48.
    info.rcImage = RECT{index * m_size.cx, 0, (index + 1) * m_size.cx, m_size.cy};
    return true;
}

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int)
{
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return ImageListHandles().Open(std::make_shared<ImageList>(width, height, flags, initial));
}

BOOL ImageList_Destroy(HIMAGELIST list)
{
    // A call on another thread that has already found the list holds a shared pointer, so the
    // object lives until that call lets go.
    return ImageListHandles().Close(list) ? TRUE : FALSE;
}

int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask)
{
    std::optional<PixelImage> maskPixels;
    // A mask that cannot be read fails the whole call before any image is added, even for a list
    // that is not masked.
    if (mask && !(maskPixels = BitmapPixels(mask)))
        return -1;
    return AddStrip(list, image, [&maskPixels](const PixelImage&, int x, int y) {
        // Any colour other than black masks, not just white, and the mask's alpha is ignored.
        // Strip pixels beyond a smaller mask stay visible.
        return maskPixels && x < maskPixels->Width() && y < maskPixels->Height()
               && (maskPixels->At(x, y) & 0x00FFFFFF) != 0;
    });
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour)
{
    // The default colour is the strip's top-left pixel.
    return AddStrip(list, image, [maskColour](const PixelImage& strip, int x, int y) {
        // The sample comes from the whole strip's corner, not from each image's own. CLR_NONE
        // masks nothing.
        const COLORREF colour = maskColour == CLR_DEFAULT ? ColourOfPixel(strip.At(0, 0)) : maskColour & 0x00FFFFFF;
        return maskColour != CLR_NONE && ColourOfPixel(strip.At(x, y)) == colour;
    });
}

int ImageList_ReplaceIcon(HIMAGELIST handle, int index, HICON icon)
{
    const auto list = ImageList::Find(handle);
    const auto found = list ? Icon::Find(icon) : nullptr;
    if (!found)
        return -1;
    const SIZE size = list->ImageSize();
    // The icon's alpha is stored as it is, whatever the colour flags say, since SettleAlpha is
    // only applied to strips.
    PixelImage image = ScaledImage(found->Pixels(), size.cx, size.cy);
    if (index == -1)
        return list->Append({std::move(image)});
    if (!list->Replace(index, std::move(image))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return index;
}

int ImageList_AddIcon(HIMAGELIST list, HICON icon)
{
    return ImageList_ReplaceIcon(list, -1, icon);
}

BOOL ImageList_Remove(HIMAGELIST handle, int index)
{
    const auto list = ImageList::Find(handle);
    return list && list->Remove(index) ? TRUE : FALSE;
}

int ImageList_GetImageCount(HIMAGELIST handle)
{
    const auto list = ImageList::Find(handle);
    return list ? list->Count() : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST handle, int* width, int* height)
{
    const auto list = ImageList::Find(handle);
    if (!list || !width || !height)
        return FALSE;
    *width = list->ImageSize().cx;
    *height = list->ImageSize().cy;
    return TRUE;
}

BOOL ImageList_GetImageInfo(HIMAGELIST handle, int index, IMAGEINFO* info)
{
    const auto list = ImageList::Find(handle);
    return list && info && list->Describe(index, *info) ? TRUE : FALSE;
}

COLORREF ImageList_SetBkColor(HIMAGELIST handle, COLORREF colour)
{
    const auto list = ImageList::Find(handle);
    return list ? list->SetBackground(colour) : CLR_NONE;
}

COLORREF ImageList_GetBkColor(HIMAGELIST handle)
{
    const auto list = ImageList::Find(handle);
    return list ? list->Background() : CLR_NONE;
}

BOOL ImageList_Draw(HIMAGELIST handle, int index, HDC dc, int x, int y, UINT style)
{
    const auto list = ImageList::Find(handle);
    const auto context = list ? DeviceContext::Of(dc) : nullptr;
    if (!context)
        return FALSE;
    if (style != ILD_NORMAL && style != ILD_TRANSPARENT) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto image = list->Image(index);
    if (!image)
        return FALSE;
    const COLORREF background = list->Background();
    // ILD_TRANSPARENT, or a list without a background colour, blends with what the context already
    // shows. Image and colour were fetched under separate locks, so another thread may change the
    // list in between.
    const bool fills = style == ILD_NORMAL && background != CLR_NONE;
    DrawImageOver(*context, POINT{x, y}, *image, fills ? std::optional(background) : std::nullopt);
    return TRUE;
}
