/*
 * Produces images of a single window or of the whole screen from the surfaces that the back end
 * keeps for top-level windows. RenderWindow first makes the window and everything inside it
 * repaint, then copies its rectangle out of its top-level window's surface; PrintWindow draws that
 * image into a context. RenderScreen asks for no painting: it lays the surfaces as they are over
 * the desktop colour, from the bottom window up. Window state is copied under the table's lock,
 * which is released before surfaces are read.
 */
#include "platform/ui/painting/WindowRendering.h"

#include "platform/gdi/DeviceContext.h"

#include "platform/ui/display/BackEnd.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/painting/RepaintTree.h"
#include "platform/ui/windows/WindowTable.h"
#include "platform/ui/windows/LayeredWindows.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/win/ErrorCodes.h"

#include <vector>

namespace {

// A top-level window as the screen shows it.
struct ComposedWindow {
    // The rectangle is in screen coordinates and the shape relative to the window's corner.
    // Without layered attributes the window is opaque.
    HWND handle;
    RECT rect;
    std::optional<PixelRegion> shape;
    std::optional<LayeredAttributes> layered;
};

// From the bottom of the z-order up.
std::vector<ComposedWindow> ComposedWindows()
{
    std::vector<ComposedWindow> windows;
    const auto guard = WindowTable::Lock();
    const auto& topLevel = WindowTable::Desktop(guard).Children();
    for (auto each = topLevel.rbegin(); each != topLevel.rend(); ++each) {
        const Window& window = **each;
        // Testing both bits against WS_VISIBLE alone admits a window that is visible and not
        // minimized.
        if ((window.Style() & (WS_VISIBLE | WS_MINIMIZE)) == WS_VISIBLE && window.IsComposed())
            windows.push_back(ComposedWindow{window.Handle(), window.Rect(), window.Shape(), window.Layered()});
    }
    return windows;
}

// Mixes each colour channel by opacity, from 0 (only below) to 255 (only above), and makes the
// result opaque. Adding 127 rounds to the nearest value: 200 over 100 at 128 is (25600 + 12700 +
// 127) / 255 = 150.
std::uint32_t Blend(std::uint32_t below, std::uint32_t above, unsigned opacity)
{
    std::uint32_t blended = 0xFF000000u;
    for (const int shift : {0, 8, 16}) {
        const unsigned under = (below >> shift) & 0xFF;
        const unsigned over = (above >> shift) & 0xFF;
        blended |= ((over * opacity + under * (255 - opacity) + 127) / 255) << shift;
    }
    return blended;
}

// Pixels keep red in bits 16 to 23, a COLORREF in its lowest byte, so the channels are taken
// apart: 0xFFFF8000 becomes RGB(255, 128, 0).
COLORREF ColourOf(std::uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

}  // namespace

std::optional<PixelImage> RenderWindow(HWND window)
{
    TreeInvalidation how;
    how.erase = EraseRequest::Set;
    how.frame = true;
    how.allChildren = true;
    how.hidden = true;
    const auto windows = InvalidateTree(window, nullptr, how);
    if (!windows)
        return std::nullopt;
    // No separate erasing pass is asked for, as BeginPaint sends the frame and erase messages that
    // wait.
    UpdateTree(*windows, false, true);

    HWND root = nullptr;
    RECT area;
    std::optional<PixelRegion> shape;
    {
        // The window is looked up only after painting, because the procedures that ran may have
        // moved or destroyed it.
        const auto guard = WindowTable::Lock();
        const Window* const found = WindowTable::Find(guard, window);
        if (!found) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return std::nullopt;
        }
        const Window& topLevel = found->Root();
        root = topLevel.Handle();
        area = found->ScreenRect();
        // Only a top-level window's shape is taken; for a window inside another the whole
        // rectangle is returned as the shared image has it.
        if (found->IsTopLevel())
            shape = found->Shape();
        // The surface starts at the top-level window's corner: a window at (130, 150) inside one
        // at (100, 100) is copied from (30, 50).
        const POINT origin = topLevel.WindowOrigin();
        OffsetRect(&area, -origin.x, -origin.y);
    }
    const auto surface = BackEnd::Current().Surface(root);
    if (!surface) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return std::nullopt;
    }
    PixelImage image = surface->Copy(area);
    if (shape) {
        // Outside its region a top-level window shows what lies below it.
        PixelRegion outside(RECT{0, 0, image.Width(), image.Height()});
        // The image of a top-level window starts at its corner, as its shape does, so the two need
        // no shift.
        outside.Subtract(*shape);
        for (const RECT& part : outside.Rects()) {
            for (int y = part.top; y < part.bottom; ++y) {
                for (int x = part.left; x < part.right; ++x)
                    image.At(x, y) = 0;
            }
        }
    }
    return image;
}

BOOL PrintWindow(HWND window, HDC dc, UINT flags)
{
    // The context and flags are checked before rendering, so a refused call makes no window paint.
    const auto context = DeviceContext::Of(dc);
    if (!context)
        return FALSE;
    if (flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto image = RenderWindow(window);
    if (!image)
        return FALSE;
    context->Copy(PixelRegion(RECT{0, 0, image->Width(), image->Height()}), *image, POINT{});
    return TRUE;
}

PixelImage RenderScreen()
{
    // Only the first monitor is rendered. Its corner need not be (0, 0), so it is subtracted from
    // window positions below.
    const RECT screen = BackEnd::Current().Monitors().front().screen;
    PixelImage image(screen.right - screen.left, screen.bottom - screen.top);
    const std::uint32_t desktop = 0xFF000000u | (GetRValue(kDesktopColour) << 16) | (GetGValue(kDesktopColour) << 8)
                                  | GetBValue(kDesktopColour);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x)
            image.At(x, y) = desktop;
    }
    for (const ComposedWindow& window : ComposedWindows()) {
        const auto surface = BackEnd::Current().Surface(window.handle);
        if (!surface)
            continue;
        const PixelImage pixels = surface->Copy(RECT{0, 0, window.rect.right - window.rect.left,
            window.rect.bottom - window.rect.top});
        for (int y = 0; y < pixels.Height(); ++y) {
            for (int x = 0; x < pixels.Width(); ++x) {
                const int screenX = window.rect.left + x - screen.left;
                const int screenY = window.rect.top + y - screen.top;
                // Windows may reach past the monitor: with its left edge at 0, column 5 of a
                // window at -20 lands on -15 and is skipped. The shape is tested with the window's
                // own coordinates.
                if (screenX < 0 || screenY < 0 || screenX >= image.Width() || screenY >= image.Height()
                    || (window.shape && !window.shape->Contains(POINT{x, y})))
                    continue;
                const std::uint32_t pixel = pixels.At(x, y);
                // Opacity is asked for pixel by pixel because it can depend on the colour. At 255
                // the pixel simply replaces what is below.
                const unsigned opacity = window.layered ? window.layered->OpacityOf(ColourOf(pixel)) : 255;
                image.At(screenX, screenY) = Blend(image.At(screenX, screenY), pixel, opacity);
            }
        }
    }
    return image;
}
