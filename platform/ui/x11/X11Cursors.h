#pragma once
// The display's cursors of the layer's cursor handles, made on first use on the display thread:
// the system shapes as the cursor theme draws them, the program's pictures as RENDER's ARGB cursors
// (one-bit core cursors where the server has no RENDER), and an empty cursor for a hidden one.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/ui/WindowTypes.h"
#include "platform/ui/x11/X11Display.h"

#include <xcb/xcb_cursor.h>

#include <map>
#include <memory>

class Cursor;

class X11Cursors {
public:
    explicit X11Cursors(const X11Display& display);
    ~X11Cursors();
    X11Cursors(const X11Cursors&) = delete;
    X11Cursors& operator=(const X11Cursors&) = delete;

    // The empty cursor for a null handle; XCB_NONE for a handle that is no cursor or a picture that
    // does not decode.
    xcb_cursor_t Of(HCURSOR cursor);

private:
    xcb_cursor_t Make(const Cursor& cursor);
    xcb_cursor_t Picture(const ArgbImage& image, POINT hotSpot);
    xcb_cursor_t CoreCursor(const ArgbImage& image, POINT hotSpot);
    xcb_cursor_t Empty();

    const X11Display& m_display;
    xcb_cursor_context_t* m_theme = nullptr;
    bool m_render = false;
    // A handle that was destroyed may come back for another cursor: each keeps the cursor it was
    // made of.
    struct Made {
        std::shared_ptr<const Cursor> of;
        xcb_cursor_t cursor = XCB_NONE;
    };
    std::map<HCURSOR, Made> m_made;
    xcb_cursor_t m_empty = XCB_NONE;
};
