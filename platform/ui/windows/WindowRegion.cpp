/*
 * Copies region pixels between GDI region objects and the shape kept in a window's record. The
 * record is touched only under the table's lock, while the display and the repaint are called
 * after it is released.
 */
#include "platform/ui/windows/WindowRegion.h"

#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/Region.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/Redraw.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/win/ErrorCodes.h"

#include <optional>
#include <utility>

int SetWindowRgn(HWND window, HRGN region, BOOL redraw)
{
    // Stays empty for a null region, which clears the window's shape.
    std::optional<PixelRegion> shape;
    if (region) {
        const auto found = Region::Of(region);
        if (!found)
            return 0;
        // The pixels are copied out before the table is locked, because nothing else may be locked
        // while that lock is held.
        shape = found->Pixels();
    }
    bool topLevel = false;
    {
        const auto guard = WindowTable::Lock();
        Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        found->SetShape(std::move(shape));
        topLevel = found->IsTopLevel();
    }
    // Reached only once the shape is stored: after a failure above, the handle is still the
    // caller's.
    if (region)
        GdiHandleTable::Close(region);
    // A display shapes the top-level window itself.
    if (topLevel)
        BackEnd::Current().TopLevelChanged(window);
    if (redraw)
        RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return 1;
}

int GetWindowRgn(HWND window, HRGN region)
{
    const auto target = Region::Of(region);
    if (!target)
        return ERROR;
    const auto shape = WindowTable::WithWindow(
        window, std::optional<PixelRegion>(), [](const Window& found) { return found.Shape(); });
    // Empty both for a stale handle and for a window without a shape; only the first sets the last
    // error.
    if (!shape)
        return ERROR;
    target->Pixels() = *shape;
    return RegionKind(*shape);
}
