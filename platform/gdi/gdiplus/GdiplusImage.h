#pragma once
// Images of the anti-aliased layer: 32-bit pixels with straight alpha, at a fixed 96 dots per inch so
// that a pixel is a unit of the world. A bitmap made or read keeps its pixels exactly as given; only
// drawing into it through a Graphics rounds the pixels it changes. An image that could not be made
// has no pixels and keeps the reason as its status.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/gdiplus/GdiplusTypes.h"
#include "platform/win/com/Stream.h"

#include <optional>
#include <vector>

namespace Gdiplus {

struct EncoderParameters;

class Image : public StatusKeeper {
public:
    // What reading or making an image gives: its pixels, or why there are none.
    struct Made {
        std::optional<ArgbImage> pixels;
        Status failure = Ok;
    };

    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // PNG, JPEG or BMP; FileNotFound for a file that cannot be opened, UnknownImageFormat for one
    // that none of them reads. Colour management is never applied.
    static Image* FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
    static Image* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    UINT GetWidth() const { return static_cast<UINT>(m_pixels.width); }
    UINT GetHeight() const { return static_cast<UINT>(m_pixels.height); }
    REAL GetHorizontalResolution() const { return 96; }
    REAL GetVerticalResolution() const { return 96; }
    PixelFormat GetPixelFormat() const { return PixelFormat32bppARGB; }

    // With the class id of one of GetImageEncoders' encoders and no parameters.
    Status Save(const WCHAR* file, const CLSID* encoder, const EncoderParameters* parameters = nullptr);
    Status Save(IStream* stream, const CLSID* encoder, const EncoderParameters* parameters = nullptr);

    bool HasPixels() const { return m_pixels.width > 0; }
    const ArgbImage& Pixels() const { return m_pixels; }
    ArgbImage& Pixels() { return m_pixels; }

protected:
    explicit Image(Made made);

private:
    // The file's bytes, or why there are none.
    Status Encode(const CLSID* encoder, const EncoderParameters* parameters, std::vector<BYTE>& bytes);

    ArgbImage m_pixels;
};

class Bitmap final : public Image {
public:
    // 32-bit formats only; every pixel starts transparent black.
    Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB);
    explicit Bitmap(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
    explicit Bitmap(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);

    static Bitmap* FromFile(const WCHAR* file, BOOL useEmbeddedColorManagement = FALSE);
    static Bitmap* FromStream(IStream* stream, BOOL useEmbeddedColorManagement = FALSE);
    // The GDI bitmap's pixels, opaque; the palette is not looked at.
    static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette);

    // A new GDI bitmap of the pixels over the background colour, opaque.
    Status GetHBITMAP(const Color& background, HBITMAP* bitmap);
    Status GetPixel(INT x, INT y, Color* color) const;
    Status SetPixel(INT x, INT y, const Color& color);
    // The rectangle's pixels as straight 32-bit ARGB rows, until UnlockBits writes them back when
    // ImageLockModeWrite was asked for. One lock at a time (WrongState for a second one).
    Status LockBits(const Rect* rect, UINT flags, PixelFormat format, BitmapData* data);
    Status UnlockBits(BitmapData* data);

private:
    explicit Bitmap(Made made);

    struct Lock {
        RECT rect;
        UINT flags = 0;
        std::vector<std::uint32_t> buffer;
    };
    std::optional<Lock> m_lock;
};

}  // namespace Gdiplus
