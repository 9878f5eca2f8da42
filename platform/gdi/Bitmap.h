#pragma once
// Bitmaps: 32-bit pixels that a memory device context draws into while the bitmap is selected
// into it. A device-independent section also hands its pixels out, in the row order it was made
// with; writing them needs no call, as reading them after a drawing needs none.

#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/pixels/DrawingSurface.h"
#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"

#include <memory>

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 32;
    LPVOID bmBits = nullptr;  // a section's pixels; null for other bitmaps
};

struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {};
    HANDLE dshSection = nullptr;
    DWORD dsOffset = 0;
};

class Bitmap final : public GdiObject {
public:
    enum class Form { DeviceDependent, Section };

    Bitmap(PixelImage pixels, Form form, bool stock);

    GdiObjectKind Kind() const override { return GdiObjectKind::Bitmap; }
    // BITMAP; a section also DIBSECTION.
    int Describe(int size, void* out) const override;

    const std::shared_ptr<DrawingSurface>& Surface() const { return m_surface; }
    SIZE Size() const { return m_size; }

    // A new bitmap of the pixels as they are, with no copy.
    static HBITMAP Open(PixelImage pixels, Form form = Form::DeviceDependent);
    // What a memory context holds before a bitmap of the caller's is selected: one pixel.
    static HBITMAP Default();

private:
    const PixelImage::RowOrder m_order;
    const std::shared_ptr<DrawingSurface> m_surface;
    const SIZE m_size;
    const Form m_form;
    void* m_bits = nullptr;
};

// A bitmap of the screen's depth, 32 bits; the default bitmap for an empty size. Null for a handle
// that is not a device context.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Only one plane of 32 bits per pixel (ERROR_INVALID_PARAMETER otherwise); the bits, when given,
// are rows of 4-byte pixels top down.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// A 32-bit BI_RGB section, top down for a negative height; its pixels start transparent black.
// Sections in file mappings are not supported: the section must be null.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// With bits null, fills in the header of a 32-bit DIB of the bitmap's size and answers its
// height. Otherwise copies lines [start, start + lines) of the 32-bit DIB that the header
// describes, counted from its first stored row, and answers how many it copied; 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info, UINT usage);
