#pragma once
// Device contexts: where drawing goes. A context draws into a drawing surface, in device pixels that
// start at a point of the surface, and changes only the pixels of its clip region and of the clip
// the application chose; one without a surface (the screen's, a hidden window's) draws nothing.
// Callers map logical coordinates to the page (DcMapping) and hand the context page pixels; in a
// right-to-left layout the context mirrors them into device pixels. A memory context draws into the bitmap
// selected into it. A context is used by one thread at a time; the surface's lock is held while it
// draws, since windows of other threads may draw into the same surface.
//
// Every drawing works on the pixels themselves: GDI writes opaque pixels, an inversion flips the
// colour bits and leaves alpha, so that a second one gives back exactly what was there, and a copy
// takes the pixels, alpha included, as it finds them.

#include "platform/gdi/DcState.h"
#include "platform/gdi/pixels/DrawingSurface.h"
#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelRegion.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Brush;
class Font;
class GlyphMask;
class MetafileRecorder;
class Pen;

// The device that a context stands for, as GetDeviceCaps answers: the screen over the primary monitor
// unless the context was made for a printer's page of its own resolution.
struct DcDevice {
    int dotsPerInchX = 96;
    int dotsPerInchY = 96;
    std::optional<SIZE> page;  // in pixels; none for the screen

    SIZE Pixels() const;
    SIZE Millimetres() const;
};

class DeviceContext : public GdiObject {
public:
    struct Target {
        std::shared_ptr<DrawingSurface> surface;
        POINT origin;        // where the context's (0, 0) lies on the surface
        PixelRegion clip;    // in surface coordinates
        LONG width = 0;      // what a right-to-left layout mirrors in
    };

    // The pixels under a rectangle of a context, and the part of the rectangle that had any.
    struct Pixels {
        PixelImage image;  // of the rectangle's size
        RECT valid;        // in the context's coordinates
    };

    // A window's or the screen's context.
    explicit DeviceContext(Target target);
    // A memory context, drawing into the default bitmap until another is selected, for the device.
    static std::shared_ptr<DeviceContext> MakeMemory(const DcDevice& device = DcDevice());
    // A context for a printer's page, drawing into white pixels of the page's size.
    static std::shared_ptr<DeviceContext> MakePage(const DcDevice& device);
    // A context that draws nothing and hands what is done on it to the recorder.
    static std::shared_ptr<DeviceContext> MakeRecording(const DcDevice& device, std::unique_ptr<MetafileRecorder> recorder);
    ~DeviceContext() override;

    // The context of a handle; null with ERROR_INVALID_HANDLE for one that is not a context.
    static std::shared_ptr<DeviceContext> Of(HDC dc);

    GdiObjectKind Kind() const override { return GdiObjectKind::DeviceContext; }
    bool IsMemory() const { return m_memory; }
    // Memory, page and recording contexts, which DeleteDC deletes.
    bool IsMade() const { return m_memory || m_device.page || m_recorder; }
    const DcDevice& Device() const { return m_device; }
    // A recording context's recorder; null for any other.
    MetafileRecorder* Recorder() const { return m_recorder.get(); }

    DcState& State() { return m_states.back(); }
    const DcState& State() const { return m_states.back(); }
    const Pen& CurrentPen() const;
    const Brush& CurrentBrush() const;
    const Font& CurrentFont() const;
    // Selects a pen, brush, palette, font or, into a memory context, a bitmap that no other context
    // holds; the handle selected before, or null when the object cannot be selected.
    HGDIOBJ Select(HGDIOBJ handle);
    // The new state's level, from 1.
    int Save();
    // A positive level, or a negative one counted back from the latest; false for a level that
    // does not exist, which leaves everything as it was.
    bool Restore(int level);

    POINT ToPage(POINT logical) const { return State().mapping.ToPage(logical); }
    RECT ToPage(const RECT& logical) const { return State().mapping.ToPage(logical); }
    // Rectangle by rectangle.
    PixelRegion ToPage(const PixelRegion& logical) const;
    // Page pixels to device pixels and back: the mirror of a right-to-left layout, or nothing.
    PixelRegion ToDevice(const PixelRegion& page) const;
    LONG MirrorWidth() const { return m_target.width; }

    // Each draws on page pixels.
    void Fill(const PixelRegion& area, COLORREF colour);
    void Paint(const PixelRegion& area, const Brush& brush);
    // Flips the colour bits of each pixel by those of the brush's pixel there.
    void Invert(const PixelRegion& area, const Brush& brush);
    // Pixel (x, y) of the area takes pixel (x - at.x, y - at.y) of the image, which a right-to-left
    // layout therefore shows mirrored, unless it preserves the orientation of bitmaps.
    void Copy(const PixelRegion& area, const PixelImage& image, POINT at);
    // As Copy of the pixels that the source's Read(from) finds onto the page rectangle of their size
    // at `to`, without reading them out first. False, having done nothing, where that cannot be:
    // either context without a surface, both on the same one, or a source of a mirrored layout.
    bool CopyFrom(const DeviceContext& source, const RECT& from, POINT to);
    // Blends the colour into the area by the mask's coverage, the mask's (0, 0) at the page point.
    // A right-to-left layout mirrors where the mask lands, as it mirrors a fill of the mask's
    // rectangle, but not the mask itself: glyphs read as they are.
    void Blend(const PixelRegion& area, const GlyphMask& mask, POINT at, COLORREF colour);
    // Of a page pixel; nothing outside the clip.
    std::optional<std::uint32_t> PixelAt(POINT page) const;
    // The pixels under a page rectangle, as the page shows them.
    Pixels Read(const RECT& page) const;

    // The application's clip in device pixels; none lifts it.
    void SetClip(std::optional<PixelRegion> device) { State().clip = std::move(device); }
    // What the system lets the context draw on, in surface coordinates.
    const PixelRegion& SurfaceClip() const { return m_target.clip; }
    // Where the context may draw, in device pixels: the surface's clip and the application's.
    PixelRegion DeviceClip() const;
    // The clip region's bounds in logical coordinates (all zero when it is empty) and what it is
    // made of (NULLREGION, SIMPLEREGION, COMPLEXREGION).
    int ClipBox(RECT& box) const;
    // Hands draw(image, origin, clip) the surface's pixels under its lock, for drawing that places
    // device pixels itself: origin is where device (0, 0) lies on the image, clip the pixels of the
    // image that the context may change. The clip's box counts as drawn. Nothing without a surface.
    void DrawDevicePixels(const std::function<void(PixelImage&, POINT, const PixelRegion&)>& draw);
    // The bounds of what the context drew since it was last asked, in surface coordinates; all zero
    // when it drew nothing.
    RECT TakeDrawnArea();

private:
    DeviceContext(Target target, bool memory, const DcDevice& device = DcDevice());
    void SelectBitmapTarget();
    // The part of the page area that the context may draw on, in surface coordinates; empty without
    // a surface.
    PixelRegion SurfaceArea(const PixelRegion& page) const;
    // Runs change(run, x, y, step) on each row's run of the image's pixels of the surface area, cut
    // to the image: (x, y) is the page point of the run's first pixel, and x moves by step, 1 or on a
    // mirrored layout -1, from one pixel of the run to the next.
    template <class RunChanger>
    void ChangeRunsOf(PixelImage& image, PixelRegion& inSurface, RunChanger&& change) const;
    // As ChangeRunsOf on the page area, on the surface under its lock.
    template <class RunChanger>
    void ChangeRuns(const PixelRegion& area, RunChanger&& change);
    // Runs change(pixel, x, y) on each pixel of the page area that the context may draw on, x and y
    // on the page.
    template <class Changer>
    void ChangePixels(const PixelRegion& area, Changer&& change);

    Target m_target;
    const bool m_memory;
    const DcDevice m_device;
    std::unique_ptr<MetafileRecorder> m_recorder;
    RECT m_drawn;
    std::vector<DcState> m_states;
};

// ERROR for a handle that is not a device context.
int GetClipBox(HDC dc, LPRECT box);
