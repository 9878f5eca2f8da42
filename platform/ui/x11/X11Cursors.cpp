/*
 * Turns cursor handles into X cursors and caches them by handle. Of() reuses a cached cursor only
 * while the handle still stands for the same Cursor object; otherwise Make() loads a system shape
 * from the theme, or decodes the PNG and passes it to Picture() or CoreCursor(). Picture() itself
 * falls back to CoreCursor() when the server offers no 32-bit ARGB format. Pixmaps, contexts and
 * pictures are freed as soon as the cursor is made, which does not need them afterwards.
 */
#include "platform/ui/x11/X11Cursors.h"

#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/ui/input/Cursor.h"

#include <xcb/render.h>
#include <xcb/xcb_renderutil.h>

#include <cstdint>
#include <vector>

namespace {

struct ThemeCursor {
    // An IDC_ value is a small number cast to a pointer, not text, so it must not be read as a
    // string; ThemeCursorOf() casts it back to compare.
    LPCWSTR shape;
    const char* name;
    const char* coreName;  // of the core cursor font, where the theme has no such name
};

// Only IDC_NO has two different names: where the theme lacks "not-allowed", Make() tries "circle".
const ThemeCursor kThemeCursors[] = {{IDC_IBEAM, "xterm", "xterm"}, {IDC_WAIT, "watch", "watch"},
    {IDC_SIZENWSE, "bottom_right_corner", "bottom_right_corner"},
    {IDC_SIZENESW, "bottom_left_corner", "bottom_left_corner"}, {IDC_SIZEWE, "sb_h_double_arrow", "sb_h_double_arrow"},
    {IDC_SIZENS, "sb_v_double_arrow", "sb_v_double_arrow"}, {IDC_SIZEALL, "fleur", "fleur"},
    {IDC_NO, "not-allowed", "circle"}};

// The arrow for any other shape.
ThemeCursor ThemeCursorOf(WORD shape)
{
    for (const ThemeCursor& each : kThemeCursors) {
        if (shape == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(each.shape)))
            return each;
    }
    return ThemeCursor{IDC_ARROW, "left_ptr", "left_ptr"};
}

// RENDER expects colours already multiplied by alpha. Each channel is rounded to the nearest
// value: 0x80FF0000 has alpha 128, its red becomes (255 * 128 + 127) / 255 = 128, and the result
// is 0x80800000. No channel can end up above alpha.
std::uint32_t Premultiplied(std::uint32_t pixel)
{
    const std::uint32_t alpha = pixel >> 24;
    std::uint32_t result = alpha << 24;
    for (const int shift : {0, 8, 16})
        result |= ((((pixel >> shift) & 0xFF) * alpha + 127) / 255) << shift;
    return result;
}

// A one-bit pixmap of the image's size with the pixels that the test picks set.
template <class Picks>
xcb_pixmap_t OneBitPixmap(xcb_connection_t* connection, xcb_window_t root, const ArgbImage& image, Picks&& picks)
{
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    const auto width = static_cast<std::uint16_t>(image.width);
    const auto height = static_cast<std::uint16_t>(image.height);
    xcb_create_pixmap(connection, 1, pixmap, root, width, height);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    const std::uint32_t clear = 0;
    xcb_create_gc(connection, context, pixmap, XCB_GC_FOREGROUND, &clear);
    const xcb_rectangle_t all{0, 0, width, height};
    // A new pixmap's contents are undefined, so each bit is cleared before the picked ones are
    // set.
    xcb_poly_fill_rectangle(connection, pixmap, context, 1, &all);
    std::vector<xcb_point_t> set;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (picks(image.At(x, y)))
                set.push_back(xcb_point_t{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)});
        }
    }
    const std::uint32_t one = 1;
    xcb_change_gc(connection, context, XCB_GC_FOREGROUND, &one);
    if (!set.empty())
        xcb_poly_point(connection, XCB_COORD_MODE_ORIGIN, pixmap, context, static_cast<std::uint32_t>(set.size()),
            set.data());
    xcb_free_gc(connection, context);
    return pixmap;
}

}  // namespace

X11Cursors::X11Cursors(const X11Display& display)
    : m_display(display)
{
    // A negative result is a failure; with a null context Make() answers XCB_NONE for system
    // shapes, while pictures still work.
    if (xcb_cursor_context_new(display.Connection(), const_cast<xcb_screen_t*>(&display.Screen()), &m_theme) < 0)
        m_theme = nullptr;
    const xcb_query_extension_reply_t* const render = xcb_get_extension_data(display.Connection(), &xcb_render_id);
    m_render = render && render->present;
}

// Cursors are freed through the display's connection, so the X11Display must outlive this object.
X11Cursors::~X11Cursors()
{
    for (const auto& [handle, made] : m_made)
        xcb_free_cursor(m_display.Connection(), made.cursor);
    if (m_empty != XCB_NONE)
        xcb_free_cursor(m_display.Connection(), m_empty);
    if (m_theme)
        xcb_cursor_context_free(m_theme);
}

xcb_cursor_t X11Cursors::Of(HCURSOR cursor)
{
    if (!cursor)
        return Empty();
    const auto found = Cursor::Find(cursor);
    if (!found)
        return XCB_NONE;
    const auto made = m_made.find(cursor);
    if (made != m_made.end()) {
        // Equal pointers prove the same cursor: the entry shares ownership of its Cursor, so that
        // address cannot pass to a new object while the entry exists.
        if (made->second.of == found)
            return made->second.cursor;
        // This gives up only the id; the server keeps the cursor itself for as long as a window
        // still shows it.
        xcb_free_cursor(m_display.Connection(), made->second.cursor);
        m_made.erase(made);
    }
    const xcb_cursor_t shape = Make(*found);
    // A failure is not cached, so the next call with this handle tries again.
    if (shape != XCB_NONE)
        m_made.emplace(cursor, Made{found, shape});
    return shape;
}

xcb_cursor_t X11Cursors::Make(const Cursor& cursor)
{
    if (cursor.SystemShape() != 0) {
        if (!m_theme)
            return XCB_NONE;
        const ThemeCursor names = ThemeCursorOf(cursor.SystemShape());
        const xcb_cursor_t themed = xcb_cursor_load_cursor(m_theme, names.name);
        return themed != XCB_NONE ? themed : xcb_cursor_load_cursor(m_theme, names.coreName);
    }
    const auto image = DecodePng(cursor.Png());
    // X requests carry sizes in 16 bits: a width of 0x10000 would be cut to 0.
    if (!image || image->width > 0xFFFF || image->height > 0xFFFF)
        return XCB_NONE;
    return m_render ? Picture(*image, cursor.HotSpot()) : CoreCursor(*image, cursor.HotSpot());
}

xcb_cursor_t X11Cursors::Picture(const ArgbImage& image, POINT hotSpot)
{
    xcb_connection_t* const connection = m_display.Connection();
    // The list of formats belongs to the library's cache for the connection, so it is not freed
    // here.
    const xcb_render_pictforminfo_t* const format = xcb_render_util_find_standard_format(
        xcb_render_util_query_formats(connection), XCB_PICT_STANDARD_ARGB_32);
    if (!format)
        return CoreCursor(image, hotSpot);
    const auto width = static_cast<std::uint16_t>(image.width);
    const auto height = static_cast<std::uint16_t>(image.height);
    std::vector<std::uint32_t> pixels(image.pixels.size());
    for (std::size_t at = 0; at < pixels.size(); ++at)
        pixels[at] = Premultiplied(image.pixels[at]);

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 32, pixmap, m_display.Screen().root, width, height);
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, pixmap, 0, nullptr);
    // At four bytes a pixel the rows need no padding, so the vector goes out as it is.
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context, width, height, 0, 0, 0, 32,
        static_cast<std::uint32_t>(pixels.size() * sizeof(std::uint32_t)),
        reinterpret_cast<const std::uint8_t*>(pixels.data()));
    const xcb_render_picture_t picture = xcb_generate_id(connection);
    xcb_render_create_picture(connection, picture, pixmap, format->id, 0, nullptr);
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    xcb_render_create_cursor(connection, cursor, picture, static_cast<std::uint16_t>(hotSpot.x),
        static_cast<std::uint16_t>(hotSpot.y));
    xcb_render_free_picture(connection, picture);
    xcb_free_gc(connection, context);
    xcb_free_pixmap(connection, pixmap);
    return cursor;
}

// Black where the picture is dark, white where it is light, shown where it is mostly opaque.
xcb_cursor_t X11Cursors::CoreCursor(const ArgbImage& image, POINT hotSpot)
{
    xcb_connection_t* const connection = m_display.Connection();
    const xcb_window_t root = m_display.Screen().root;
    const xcb_pixmap_t source = OneBitPixmap(connection, root, image, [](std::uint32_t pixel) {
        // The weights add up to 100, so comparing with 128 * 100 tests for mid-grey without a
        // division. Pure red gives 255 * 30 = 7650, below 12800, and turns black; pure green gives
        // 255 * 59 = 15045 and turns white.
        const std::uint32_t light = ((pixel >> 16) & 0xFF) * 30 + ((pixel >> 8) & 0xFF) * 59 + (pixel & 0xFF) * 11;
        return light < 128 * 100;
    });
    const xcb_pixmap_t mask = OneBitPixmap(connection, root, image, [](std::uint32_t pixel) { return (pixel >> 24) >= 128; });
    const xcb_cursor_t cursor = xcb_generate_id(connection);
    // Set bits of the source take the first colour, black, and clear bits the second, white; the
    // mask decides which of them show.
    xcb_create_cursor(connection, cursor, source, mask, 0, 0, 0, 0xFFFF, 0xFFFF, 0xFFFF,
        static_cast<std::uint16_t>(hotSpot.x), static_cast<std::uint16_t>(hotSpot.y));
    xcb_free_pixmap(connection, source);
    xcb_free_pixmap(connection, mask);
    return cursor;
}

xcb_cursor_t X11Cursors::Empty()
{
    if (m_empty != XCB_NONE)
        return m_empty;
    xcb_connection_t* const connection = m_display.Connection();
    const ArgbImage nothing(1, 1);
    const xcb_pixmap_t blank = OneBitPixmap(connection, m_display.Screen().root, nothing, [](std::uint32_t) { return false; });
    m_empty = xcb_generate_id(connection);
    // One blank bitmap serves as source and mask: a mask without set bits shows no pixel, so the
    // colours do not matter.
    xcb_create_cursor(connection, m_empty, blank, blank, 0, 0, 0, 0, 0, 0, 0, 0);
    xcb_free_pixmap(connection, blank);
    return m_empty;
}
