/*
 * Opens and closes the device contexts of windows and runs the painting sequence around them.
 * OpenContext combines the window's visible region with an optional update area over the surface
 * of its top-level window; CloseContext presents what was drawn, so each opened context must be
 * closed by the call that matches its use. BeginPaint and EraseNow first take the waiting update
 * from the queue, then have the frame painted, and only then open a context limited to the area
 * taken.
 */
#include "platform/ui/painting/Painting.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/messages/MessageQueue.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/painting/WindowClip.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"

#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr DWORD kKnownContextFlags =
    DCX_WINDOW | DCX_CACHE | DCX_CLIPCHILDREN | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE;

// GetDC and its kin release with ReleaseDC, BeginPaint's and erasing's contexts with EndPaint.
enum class ContextUse { Common, Paint };

// Remembers the window it was opened for and its use, which CloseContext checks, and the top-level
// window whose surface receives the drawing, which it needs for presenting.
class WindowDeviceContext final : public DeviceContext {
public:
    WindowDeviceContext(Target target, HWND owner, HWND topLevel, ContextUse use)
        : DeviceContext(std::move(target))
        , m_owner(owner)
        , m_topLevel(topLevel)
        , m_use(use)
    {
    }

    HWND Owner() const { return m_owner; }
    HWND TopLevel() const { return m_topLevel; }
    ContextUse Use() const { return m_use; }

private:
    const HWND m_owner;
    const HWND m_topLevel;
    const ContextUse m_use;
};

HDC OpenDeviceContext(std::shared_ptr<WindowDeviceContext> context)
{
    return static_cast<HDC>(GdiHandleTable::Open(std::move(context)));
}

// A context of the window, limited to the part of the client area when one is given; null with the
// last error set.
HDC OpenContext(HWND window, DWORD flags, const PixelRegion* part, ContextUse use)
{
    WindowClip clip;
    LONG width = 0;
    bool rightToLeft = false;
    {
        // What is needed of the window is copied out while the table is locked; the found window
        // is not used after the block, and the back end is called without the lock.
        const auto guard = WindowTable::Lock();
        const Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        clip = ClipOf(guard, *found, flags);
        const RECT& area = (flags & DCX_WINDOW) ? found->Rect() : found->ClientArea();
        width = area.right - area.left;
        rightToLeft = found->LaysOutRightToLeft();
    }
    if (part) {
        PixelRegion inImage = *part;
        // The part counts from the client corner and the clip from the surface's, so the part is
        // moved before they are intersected. With the origin at 4,23 a part of 0,0 to 10,10
        // becomes 4,23 to 14,33.
        inImage.Offset(clip.origin.x, clip.origin.y);
        clip.region.Intersect(inImage);
    }
    DeviceContext::Target target{
        BackEnd::Current().Surface(clip.topLevel), clip.origin, std::move(clip.region), width};
    auto context = std::make_shared<WindowDeviceContext>(std::move(target), window, clip.topLevel, use);
    if (rightToLeft)
        context->State().mapping.layout = LAYOUT_RTL;
    return OpenDeviceContext(std::move(context));
}

bool CloseContext(HWND window, HDC dc, ContextUse use)
{
    const auto context = GdiHandleTable::Find<WindowDeviceContext>(dc);
    // Every check comes before Close, so a call with the wrong window or use fails and leaves the
    // context open: ReleaseDC on a context from BeginPaint returns 0. The shared pointer keeps the
    // context alive after its handle is closed, for the drawn area to be read.
    if (!context || context->Owner() != window || context->Use() != use || !GdiHandleTable::Close(dc))
        return false;
    const RECT drawn = context->TakeDrawnArea();
    if (!IsRectEmpty(&drawn))
        BackEnd::Current().Present(context->TopLevel(), drawn);
    return true;
}

}  // namespace

HDC BeginPaint(HWND window, PAINTSTRUCT* paint)
{
    if (!paint) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return nullptr;
    const UpdateState update = queue->TakeUpdate(window, true);
    // The frame's message runs the window procedure, which may do anything to the window, so the
    // context is opened afterwards from the window's state at that time.
    if (update.frame)
        PaintFrame(window);
    const HDC dc = OpenContext(window, 0, &update.area, ContextUse::Paint);
    if (!dc)
        return nullptr;
    paint->hdc = dc;
    // The context is already open and clipped, so erasing stays within the update area. fErase
    // stays set only when erasing was asked for and the window answered 0, which leaves the
    // background to the caller.
    paint->fErase = update.erase && SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
    // Only the bounds: two separate invalid corners give one rectangle around both, while the
    // context's clip still holds just the corners.
    paint->rcPaint = InClientLayout(window, update.area.Box());
    return dc;
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint)
{
    return paint && CloseContext(window, paint->hdc, ContextUse::Paint) ? TRUE : FALSE;
}

HDC GetDC(HWND window)
{
    if (!window) {
        // Its owner is null, so ReleaseDC with a null window matches it, and its target is a
        // default one that belongs to no window.
        return OpenDeviceContext(
            std::make_shared<WindowDeviceContext>(DeviceContext::Target(), nullptr, nullptr, ContextUse::Common));
    }
    return OpenContext(window, 0, nullptr, ContextUse::Common);
}

HDC GetWindowDC(HWND window)
{
    return GetDCEx(window, nullptr, DCX_WINDOW);
}

HDC GetDCEx(HWND window, HRGN clip, DWORD flags)
{
    if (clip) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An unknown flag fails the call instead of being ignored, so a caller learns that its request
    // was not met.
    if ((flags & ~kKnownContextFlags) != 0) {
        SetLastError(ERROR_INVALID_FLAGS);
        return nullptr;
    }
    return OpenContext(window, flags, nullptr, ContextUse::Common);
}

int ReleaseDC(HWND window, HDC dc)
{
    return CloseContext(window, dc, ContextUse::Common) ? 1 : 0;
}

void PaintFrame(HWND window)
{
    // Sent, not posted, so the frame has been handled by the time the callers go on to the client
    // area.
    SendMessage(window, WM_NCPAINT, 1, 0);
}

void EraseNow(HWND window)
{
    const auto queue = WindowTable::QueueOf(window);
    if (!queue)
        return;
    const UpdateState update = queue->TakeUpdate(window, false);
    if (update.frame)
        PaintFrame(window);
    if (!update.erase)
        return;
    const HDC dc = OpenContext(window, 0, &update.area, ContextUse::Paint);
    SendMessage(window, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    CloseContext(window, dc, ContextUse::Paint);
}

LRESULT EraseWithClassBrush(HWND window, HDC dc)
{
    const auto brush = reinterpret_cast<HBRUSH>(GetClassLongPtr(window, GCLP_HBRBACKGROUND));
    // Without a class brush the answer is 0, which BeginPaint turns into fErase.
    if (!brush)
        return 0;
    RECT client;
    GetClientRect(window, &client);
    // Fills the whole client area and relies on the context's clip to keep the fill to the part
    // being erased.
    FillRect(dc, &client, brush);
    return 1;
}

int GetRandomRgn(HDC dc, HRGN region, INT which)
{
    const auto context = GdiHandleTable::Find<DeviceContext>(dc);
    const auto target = Region::Of(region);
    if (!context || !target || which != SYSRGN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // A copy, so that moving it below does not shift the clip that the context draws with.
    PixelRegion visible = context->SurfaceClip();
    // The clip counts from the top-level window's corner; adding that window's origin moves 4,23
    // to 104,73 for a window at 100,50. A context without a window keeps its clip unmoved.
    if (const auto window = std::dynamic_pointer_cast<const WindowDeviceContext>(context)) {
        const auto origin = WindowTable::WithWindow(
            window->TopLevel(), std::optional<POINT>(), [](const Window& found) { return std::optional(found.WindowOrigin()); });
        if (origin)
            visible.Offset(origin->x, origin->y);
    }
    target->Pixels() = std::move(visible);
    return target->Pixels().Empty() ? 0 : 1;
}
