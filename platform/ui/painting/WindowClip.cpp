/*
 * Works out which pixels a device context may draw on and where its origin lies in the top-level
 * window's image. The visible region is built in screen coordinates by cutting away what
 * ancestors, siblings, window shapes and children take. ClipOf then diverts it to the update lock
 * if the window is held back, and only at the end shifts it into the image. The caller holds the
 * window table's lock throughout, as the guard parameter shows.
 */
#include "platform/ui/painting/WindowClip.h"

#include "platform/ui/painting/Painting.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowStyles.h"

namespace {

bool HasStyle(const Window& window, DWORD style)
{
    return (window.Style() & style) != 0;
}

// The window's rectangle on the screen, for one whose parent's client area starts at the origin.
RECT PlacedAt(const Window& window, POINT parentOrigin)
{
    RECT rect = window.PlacedRect();
    OffsetRect(&rect, parentOrigin.x, parentOrigin.y);
    return rect;
}

// Children are listed from the top of the z-order, so stopping at the window itself leaves out
// only those above it. Hidden siblings cover nothing.
void LeaveOutSiblingsAbove(const Window& window, PixelRegion& region)
{
    const Window& parent = *window.Parent();
    const POINT origin = parent.ClientOrigin();
    for (const Window* sibling : parent.Children()) {
        if (sibling == &window)
            break;
        if (HasStyle(*sibling, WS_VISIBLE))
            region.Subtract(PlacedAt(*sibling, origin));
    }
}

// In screen coordinates.
PixelRegion VisibleRegion(const Window& window, DWORD flags)
{
    if (!window.IsShownInRoot() || !window.IsDrawn())
        return PixelRegion();
    PixelRegion region((flags & DCX_WINDOW) ? window.ScreenRect() : window.ScreenClientRect());
    // Climbs one level at a time: a button in a panel is cut to the panel's client area, then to
    // that of the window around the panel. DCX_CLIPSIBLINGS counts for the window itself only; the
    // levels above follow their own styles.
    for (const Window* level = &window; !level->IsTopLevel(); level = level->Parent()) {
        region.Intersect(level->Parent()->ScreenClientRect());
        if (HasStyle(*level, WS_CLIPSIBLINGS) || (level == &window && (flags & DCX_CLIPSIBLINGS)))
            LeaveOutSiblingsAbove(*level, region);
    }
    // Shapes need a walk of their own because the top-level window, where the first loop stops,
    // can have one too. Each is kept relative to its window's corner.
    for (const Window* level = &window; level; level = level->IsTopLevel() ? nullptr : level->Parent()) {
        if (const auto& shape = level->Shape()) {
            PixelRegion onScreen = *shape;
            const POINT origin = level->WindowOrigin();
            onScreen.Offset(origin.x, origin.y);
            region.Intersect(onScreen);
        }
    }
    if (HasStyle(window, WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN)) {
        const POINT origin = window.ClientOrigin();
        for (const Window* child : window.Children()) {
            if (HasStyle(*child, WS_VISIBLE))
                region.Subtract(PlacedAt(*child, origin));
        }
    }
    return region;
}

bool IsHeldBack(const WindowTable::UpdateLock& lock, const Window& window, DWORD flags)
{
    return lock.window && (flags & DCX_LOCKWINDOWUPDATE) == 0
           && (lock.window == &window || window.IsDescendantOf(*lock.window));
}

}  // namespace

WindowClip ClipOf(const WindowTable::Guard& guard, const Window& window, DWORD flags)
{
    const Window& topLevel = window.Root();
    const POINT image = topLevel.WindowOrigin();
    const POINT origin = (flags & DCX_WINDOW) ? window.WindowOrigin() : window.ClientOrigin();
    // With the image at (100, 100) on the screen and the client area at (110, 130), the context
    // starts at (10, 30) in the image.
    WindowClip clip{topLevel.Handle(), POINT{origin.x - image.x, origin.y - image.y}, VisibleRegion(window, flags)};
    WindowTable::UpdateLock& lock = WindowTable::LockedUpdate(guard);
    if (IsHeldBack(lock, window, flags)) {
        // The region must be added before it is emptied and while still in screen coordinates,
        // which lifting the lock expects.
        lock.held.Unite(clip.region);
        clip.region = PixelRegion();
    }
    clip.region.Offset(-image.x, -image.y);
    return clip;
}
