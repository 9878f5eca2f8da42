/*
 * Checks what the X server really shows and puts another client's window in front of it. The
 * screen is read by running xwd, so the pixels come from the server rather than from the program's
 * own drawing. Both waiting checks take a new shot in each round of PumpUntil, which dispatches
 * the calling thread's messages between rounds, so repaints that are still queued get their chance
 * to reach the display.
 */
#include "tests/platform/x11/DisplayChecks.h"

#include "platform/ui/painting/WindowRendering.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/gdi/XwdImage.h"

#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

// Right and bottom are exclusive, so an empty area compares no pixel and counts as the same.
bool SamePixelsAt(const PixelImage& first, const PixelImage& second, const RECT& area)
{
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (first.At(x, y) != second.At(x, y))
                return false;
        }
    }
    return true;
}

// Waits until the server has done what the connection asked.
void Sync(xcb_connection_t* connection)
{
    // The server handles one connection's requests in order, so a reply to this one means the
    // earlier ones are done; a flush would only send them.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

namespace x11::test {

xcb_atom_t AtomNamed(xcb_connection_t* connection, const std::string& name)
{
    xcb_intern_atom_reply_t* const reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

std::optional<PixelImage> ScreenByXwd()
{
    const CommandResult shot = RunCommand("xwd -root -silent");
    return ReadXwd(std::span(reinterpret_cast<const BYTE*>(shot.output.data()), shot.output.size()));
}

bool ShowsAsComposed(const RECT& area)
{
    return PumpUntil([&] {
        const auto shown = ScreenByXwd();
        // A shot that could not be read counts as not yet, and the next round takes another.
        return shown && SamePixelsAt(*shown, RenderScreen(), area);
    });
}

bool ShowsPixel(POINT point, std::uint32_t pixel)
{
    return PumpUntil([&] {
        const auto shown = ScreenByXwd();
        return shown && shown->At(point.x, point.y) == pixel;
    });
}

CoveringWindow::CoveringWindow(const RECT& area)
    : m_connection(xcb_connect(nullptr, nullptr))
{
    const xcb_screen_t* const screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    // In the order of the mask's bits: the background pixel, then override-redirect, which keeps a
    // window manager from moving or framing the window.
    const std::uint32_t values[] = {screen->white_pixel, 1};
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, static_cast<std::int16_t>(area.left),
        static_cast<std::int16_t>(area.top), static_cast<std::uint16_t>(area.right - area.left),
        static_cast<std::uint16_t>(area.bottom - area.top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
        XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(m_connection, m_window);
    Sync(m_connection);
}

CoveringWindow::~CoveringWindow()
{
    xcb_destroy_window(m_connection, m_window);
    // The window is gone from the server before the destructor returns, so the next check does not
    // race with it.
    Sync(m_connection);
    xcb_disconnect(m_connection);
}

}  // namespace x11::test
