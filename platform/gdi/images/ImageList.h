#pragma once
// Image lists: images of one size behind HIMAGELIST handles, kept as premultiplied pixels in which a
// masked pixel is transparent. Drawing lays an image over the context by its alpha; ILD_NORMAL puts
// the list's background colour under it first, unless that is CLR_NONE. Every call takes the list's
// lock, so lists may be shared between threads.

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

inline constexpr UINT ILC_MASK = 0x00000001;
inline constexpr UINT ILC_COLOR = 0x00000000;
inline constexpr UINT ILC_COLORDDB = 0x000000FE;
inline constexpr UINT ILC_COLOR4 = 0x00000004;
inline constexpr UINT ILC_COLOR8 = 0x00000008;
inline constexpr UINT ILC_COLOR16 = 0x00000010;
inline constexpr UINT ILC_COLOR24 = 0x00000018;
inline constexpr UINT ILC_COLOR32 = 0x00000020;

inline constexpr UINT ILD_NORMAL = 0x00000000;
inline constexpr UINT ILD_TRANSPARENT = 0x00000001;

inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct IMAGEINFO {
    HBITMAP hbmImage = nullptr;
    HBITMAP hbmMask = nullptr;
    int Unused1 = 0;
    int Unused2 = 0;
    RECT rcImage;
};

class ImageList {
public:
    ImageList(int width, int height, UINT flags, int initial);
    ~ImageList();
    ImageList(const ImageList&) = delete;
    ImageList& operator=(const ImageList&) = delete;

    // Null with ERROR_INVALID_HANDLE for a handle that is not an image list.
    static std::shared_ptr<ImageList> Find(HIMAGELIST list);

    SIZE ImageSize() const { return m_size; }
    bool Masked() const { return (m_flags & ILC_MASK) != 0; }
    // Whether images keep the alpha of the bitmaps they come from.
    bool KeepsAlpha() const { return (m_flags & 0xFE) == ILC_COLOR32; }
    int Count() const;
    // Each image of the list's size; the index of the first, or -1 for none.
    int Append(std::vector<PixelImage> images);
    // False for an index past the end.
    bool Replace(int index, PixelImage image);
    // -1 removes every image; false for an index past the end.
    bool Remove(int index);
    // Null for an index past the end.
    std::optional<PixelImage> Image(int index) const;
    COLORREF Background() const;
    COLORREF SetBackground(COLORREF colour);
    // The whole strip and, for a masked list, its mask (white where transparent), as bitmaps the list
    // keeps until it is asked again or destroyed; false for an index past the end.
    bool Describe(int index, IMAGEINFO& info);

private:
    const SIZE m_size;
    const UINT m_flags;
    mutable std::mutex m_lock;
    std::vector<PixelImage> m_images;
    COLORREF m_background = CLR_NONE;
    HBITMAP m_described = nullptr;
    HBITMAP m_describedMask = nullptr;
};

// Null with ERROR_INVALID_PARAMETER for a size that is not positive. The colour flags only choose
// whether images keep their alpha (ILC_COLOR32); initial and grow only size the storage.
HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// The bitmap cut into images of the list's width from the left, as many as fit whole; the mask bitmap,
// when there is one and the list is masked, makes its white pixels transparent. A bitmap of 32 bits
// keeps its alpha only in an ILC_COLOR32 list and only when some pixel has alpha; otherwise the images
// are opaque. The index of the first image, or -1.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, pixels of the mask colour becoming transparent in a masked list; CLR_DEFAULT takes
// the colour of the bitmap's top left pixel.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// The icon stretched to the list's size in place of image `index`, or appended for -1; the index, or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
int ImageList_AddIcon(HIMAGELIST list, HICON icon);
BOOL ImageList_Remove(HIMAGELIST list, int index);
// 0 for a handle that is not an image list.
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
BOOL ImageList_GetImageInfo(HIMAGELIST list, int index, IMAGEINFO* info);
// The colour before; CLR_NONE for a handle that is not an image list.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF colour);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// ILD_NORMAL or ILD_TRANSPARENT (other styles are refused with ERROR_INVALID_PARAMETER); FALSE, drawing
// nothing, for an index past the end.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
