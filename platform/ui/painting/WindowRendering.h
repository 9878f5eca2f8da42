#pragma once
// Painting a window now and reading back its pixels: how tests and headless runs look at windows.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/ui/WindowTypes.h"

#include <optional>

// Invalidates the window, frame and background included, and every window inside it that has
// WS_VISIBLE, whether or not the window itself is shown, and paints them at once as
// RedrawWindow(RDW_UPDATENOW) does: parents before children, lower siblings before higher ones.
// Returns the window's part of its top-level window's surface. Windows of other threads are
// painted by their threads, the call waiting for each. Nothing, with the last error set, for a
// window that has gone or that the back end keeps no pixels for (ERROR_NOT_SUPPORTED).
std::optional<PixelImage> RenderWindow(HWND window);

// Paints the window, frame and all, as RenderWindow does, also a hidden top-level window, and copies its
// pixels into the device context from (0, 0). Flags other than 0 are refused
// (ERROR_INVALID_PARAMETER).
BOOL PrintWindow(HWND window, HDC dc, UINT flags);

// The desktop's colour, under every window on the composed screen.
inline constexpr COLORREF kDesktopColour = RGB(0x3A, 0x6E, 0xA5);

// The primary monitor as a viewer would see it, from (0, 0) at its top-left corner: the desktop's
// colour, then the shown top-level windows that are not minimised, from the bottom of the z-order
// up, each as its image is now (nothing is painted), inside its region, layered ones composed
// (LayeredWindows.h). Opaque pixels only.
PixelImage RenderScreen();
