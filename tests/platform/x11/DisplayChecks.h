#pragma once
// What the tests look at on the display: the screen as another program reads it, another client's
// window that covers the program's, and the atoms that other clients name.

#include "platform/gdi/pixels/PixelImage.h"

#include <xcb/xcb.h>

#include <optional>
#include <string>

namespace x11::test {

// The atom of the name, interned; XCB_NONE when the server refused it.
xcb_atom_t AtomNamed(xcb_connection_t* connection, const std::string& name);
// The screen as xwd reads it.
std::optional<PixelImage> ScreenByXwd();
// Serves the calling thread's messages until the display shows at the area what the layer composes
// there (RenderScreen); whether it did in time.
bool ShowsAsComposed(const RECT& area);
// Until the screen shows the pixel at the point.
bool ShowsPixel(POINT point, std::uint32_t pixel);

// Another client's white window over the area, mapped while it lives.
class CoveringWindow {
public:
    explicit CoveringWindow(const RECT& area);
    ~CoveringWindow();
    CoveringWindow(const CoveringWindow&) = delete;
    CoveringWindow& operator=(const CoveringWindow&) = delete;

private:
    xcb_connection_t* const m_connection;
    xcb_window_t m_window = XCB_NONE;
};

}  // namespace x11::test
