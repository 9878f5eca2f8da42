#pragma once
// Device contexts: where drawing goes. A context draws into a drawing surface, in coordinates that
// start at a point of the surface, and changes only the pixels of its clip region; one without a
// surface (the screen's, a hidden window's) draws nothing. A context is used by one thread at a
// time; the surface's lock is held while it draws, since windows of other threads may draw into
// the same surface.

#include "platform/gdi/DrawingSurface.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PixelRegion.h"

#include <memory>

class DeviceContext : public GdiObject {
public:
    struct Target {
        std::shared_ptr<DrawingSurface> surface;
        POINT origin;        // where the context's (0, 0) lies on the surface
        PixelRegion clip;    // in surface coordinates
    };

    explicit DeviceContext(Target target);

    GdiObjectKind Kind() const override { return GdiObjectKind::DeviceContext; }

    // Fills [left, right) x [top, bottom), in the context's coordinates, with an opaque colour.
    void Fill(const RECT& rect, COLORREF colour);
    // The clip region's bounds in the context's coordinates (all zero when it is empty) and what it
    // is made of (NULLREGION, SIMPLEREGION, COMPLEXREGION).
    int ClipBox(RECT& box) const;
    // The bounds of what the context drew since it was last asked, in surface coordinates; all zero
    // when it drew nothing.
    RECT TakeDrawnArea();

private:
    const Target m_target;
    RECT m_drawn;
};

// Nonzero when the rectangle was filled (the hollow brush fills nothing); 0 for a handle that is not
// a device context or a brush. The brush may be a system colour's index + 1.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// ERROR for a handle that is not a device context.
int GetClipBox(HDC dc, LPRECT box);
