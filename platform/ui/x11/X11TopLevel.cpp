/*
 * Carries one window's state to the X server and the server's notices back. Apply compares the
 * wanted State with the last one applied and sends requests for what differs, creating the X
 * window on the first show. AddDirty collects changed areas, which PresentWaiting copies from the
 * backing store to the cairo surface. In the other direction Placed and ManagerCommand turn
 * notices into a rectangle or a WM_SYSCOMMAND value for the caller. Both directions meet in
 * m_applied: Apply replaces it, Placed corrects its rectangle, and ManagerCommand tells by it what
 * the program asked for itself.
 */
#include "platform/ui/x11/X11TopLevel.h"

#include "platform/ui/input/InputDefaults.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowPlacement.h"

#include <cairo-xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

SIZE SizeOf(const RECT& rect)
{
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// X windows are at least 1 x 1.
std::uint32_t Side(LONG length)
{
    return static_cast<std::uint32_t>(std::max<LONG>(length, 1));
}

// The pixel of the layered window's key colour, when it has one.
std::optional<std::uint32_t> KeyPixelOf(const std::optional<LayeredAttributes>& layered)
{
    if (!layered || !(layered->flags & LWA_COLORKEY))
        return std::nullopt;
    // A COLORREF has red in its lowest byte, the pixel has blue there: RGB(255, 128, 0), stored as
    // 0x0080FF, becomes 0xFF8000.
    return (static_cast<std::uint32_t>(GetRValue(layered->key)) << 16)
           | (static_cast<std::uint32_t>(GetGValue(layered->key)) << 8) | GetBValue(layered->key);
}

// WM_STATE's state of an iconified window.
constexpr std::uint32_t kIconicState = 3;

// The property's 32-bit values (WM_STATE, a list of atoms): one of another type or format says
// nothing.
std::vector<std::uint32_t> Values32(const X11Display& display, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    xcb_connection_t* const connection = display.Connection();
    // Reads at most 64 values; a longer list is cut there.
    xcb_get_property_reply_t* const reply = xcb_get_property_reply(connection,
        xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->type == type && reply->format == 32) {
        const auto* const data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // The reply's length is in bytes: 12 bytes are three values.
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

bool SameExtent(SIZE first, SIZE second)
{
    return first.cx == second.cx && first.cy == second.cy;
}

}  // namespace

X11TopLevel::X11TopLevel(HWND handle, DWORD thread, std::shared_ptr<DrawingSurface> surface)
    : m_handle(handle)
    , m_thread(thread)
    , m_surface(std::move(surface))
{
}

X11TopLevel::~X11TopLevel()
{
    // Releases the cairo surface alone. The X window is destroyed only by Destroy, which needs the
    // display and leaves m_cairo null, so that the surface is not released twice.
    if (m_cairo)
        cairo_surface_destroy(m_cairo);
}

SIZE X11TopLevel::Minimum(bool ask)
{
    // Asked once and kept, so limits that the window changes later are not seen. A handler that
    // leaves them at zero gives 1 x 1, which differs from the 0 x 0 of a window not asked yet.
    if (!m_minimum && ask) {
        MINMAXINFO limits{};
        SendMessage(m_handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        m_minimum = SIZE{std::max<LONG>(limits.ptMinTrackSize.x, 1), std::max<LONG>(limits.ptMinTrackSize.y, 1)};
    }
    return m_minimum.value_or(SIZE{});
}

bool X11TopLevel::AddDirty(const RECT& area)
{
    // The areas wait as one bounding rectangle: (0, 0, 10, 10) and (90, 90, 100, 100) become (0,
    // 0, 100, 100). Only the first after PresentWaiting took the last one returns true, so one
    // queued call serves those that join it.
    const std::lock_guard guard(m_dirtyLock);
    const bool clean = !m_dirty;
    RECT joined = area;
    if (m_dirty)
        UnionRect(&joined, &*m_dirty, &area);
    m_dirty = joined;
    return clean;
}

bool X11TopLevel::Apply(const X11Display& display, const X11Atoms& atoms, const State& state,
    xcb_window_t transientFor, xcb_cursor_t cursor, bool managed, bool composited)
{
    // Set first, because WriteOpacity and LeavesOut below decide by it.
    m_composited = composited;
    const bool created = state.shown && m_window == XCB_NONE;
    if (created)
        Create(display, state, cursor);
    // Before the first show there is no X window to write to. m_applied stays empty, so the first
    // show treats every part as changed.
    if (m_window == XCB_NONE)
        return false;
    xcb_connection_t* const connection = display.Connection();
    const SIZE size = SizeOf(state.rect);
    if (!m_applied || m_applied->hints != state.hints || !SameExtent(m_applied->minimum, state.minimum)) {
        WriteHints(display, atoms, m_window, state.hints, transientFor, state.minimum,
            POINT{state.rect.left, state.rect.top}, size);
        // A client writes its window's states itself only until the window is mapped. From then on
        // the manager keeps them and has to be asked for the step from the old hints to the new.
        if (!m_mapped)
            WriteStates(display, atoms, m_window, state.hints);
        else if (m_applied)
            RequestStates(display, atoms, m_window, m_applied->hints, state.hints);
    }
    if (!m_applied || m_applied->acceptsFiles != state.acceptsFiles)
        WriteDropAwareness(display, atoms, state.acceptsFiles);
    // Shape and opacity are written ahead of the mapping below, so that the window does not appear
    // whole or opaque first.
    m_shape.Set(state.region, KeyPixelOf(state.layered), *m_surface);
    m_shape.Write(display, m_window);
    WriteOpacity(display, atoms, state);
    if (!m_applied || !EqualRect(&m_applied->rect, &state.rect)) {
        const std::uint32_t values[] = {static_cast<std::uint32_t>(state.rect.left),
            static_cast<std::uint32_t>(state.rect.top), Side(size.cx), Side(size.cy)};
        // Placed compares this number with those of the notices. Events carry only the low 16 bits
        // of a sequence number, hence the cast.
        m_configureSequence = static_cast<std::uint16_t>(
            xcb_configure_window(connection, m_window,
                XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values)
                .sequence);
        // Cairo does not learn of the new size by itself and would go on clipping at the old one.
        cairo_xcb_surface_set_size(m_cairo, static_cast<int>(Side(size.cx)), static_cast<int>(Side(size.cy)));
    }
    // Has to be read before m_applied is replaced at the end, since it tells the state applied
    // last.
    const bool wasMinimised = IsMinimised();
    const bool minimised = state.hints.minimised;
    m_shown = state.shown && (!minimised || managed);
    m_leftOut = m_shown && LeavesOut(state);
    const bool mapped = m_shown && !m_leftOut;
    if (mapped != m_mapped) {
        Map(display, mapped);
    } else if (mapped && wasMinimised && !minimised) {
        // Mapping an iconified window gives it back.
        xcb_map_window(connection, m_window);
    }
    // Comes after the mapping, as a window first shown minimised must be mapped before it can be
    // iconified. There is a manager to ask: without one m_shown is false for a minimised window,
    // and so is mapped.
    if (mapped && minimised && !wasMinimised)
        display.AskManager(m_window, atoms.wmChangeState, {kIconicState, 0, 0, 0, 0});
    // Last, because the comparisons above need the previous state.
    m_applied = state;
    return created;
}

// Sources of drags offer files only to windows that say they take them.
void X11TopLevel::WriteDropAwareness(const X11Display& display, const X11Atoms& atoms, bool acceptsFiles)
{
    xcb_connection_t* const connection = display.Connection();
    if (!acceptsFiles) {
        xcb_delete_property(connection, m_window, atoms.xdndAware);
        return;
    }
    const std::uint32_t version = kDropVersion;
    // The protocol keeps its version number in a property of type ATOM, though it names no atom.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, m_window, atoms.xdndAware, XCB_ATOM_ATOM, 32, 1, &version);
}

void X11TopLevel::Recomposite(const X11Display& display, const X11Atoms& atoms, bool composited)
{
    m_composited = composited;
    // Without an applied state no X window has been made yet; Apply brings its own flag when one
    // is.
    if (!m_applied)
        return;
    WriteOpacity(display, atoms, *m_applied);
    m_leftOut = m_shown && LeavesOut(*m_applied);
    const bool mapped = m_shown && !m_leftOut;
    if (mapped != m_mapped)
        Map(display, mapped);
}

void X11TopLevel::Map(const X11Display& display, bool mapped)
{
    if (mapped)
        xcb_map_window(display.Connection(), m_window);
    else
        xcb_unmap_window(display.Connection(), m_window);
    m_mapped = mapped;
}

bool X11TopLevel::LeavesOut(const State& state) const
{
    // Without a compositor alpha 128 is shown and 127 is left out. A window with only a key colour
    // has no LWA_ALPHA and stays.
    return !m_composited && state.layered && (state.layered->flags & LWA_ALPHA) && state.layered->alpha < 128;
}

// The compositor scales the window's pixels by the property: 0xFFFFFFFF is opaque.
void X11TopLevel::WriteOpacity(const X11Display& display, const X11Atoms& atoms, const State& state)
{
    std::optional<std::uint32_t> opacity;
    // The multiplication repeats alpha in all four bytes: 128, or 0x80, becomes 0x80808080. Alpha
    // 255 is opaque and needs no property, so one written earlier is deleted.
    if (m_composited && state.layered && (state.layered->flags & LWA_ALPHA) && state.layered->alpha < 255)
        opacity = state.layered->alpha * 0x01010101u;
    if (opacity == m_opacity)
        return;
    if (opacity)
        xcb_change_property(display.Connection(), XCB_PROP_MODE_REPLACE, m_window, atoms.netWmWindowOpacity,
            XCB_ATOM_CARDINAL, 32, 1, &*opacity);
    else
        xcb_delete_property(display.Connection(), m_window, atoms.netWmWindowOpacity);
    m_opacity = opacity;
}

void X11TopLevel::Create(const X11Display& display, const State& state, xcb_cursor_t cursor)
{
    xcb_connection_t* const connection = display.Connection();
    const xcb_screen_t& screen = display.Screen();
    m_window = xcb_generate_id(connection);
    const SIZE size = SizeOf(state.rect);
    // The order of the values is that of the mask's bits.
    const std::uint32_t values[] = {screen.black_pixel, XCB_GRAVITY_NORTH_WEST,
        state.hints.overrideRedirect ? 1u : 0u,
        XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_BUTTON_PRESS
            | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_KEY_PRESS
            | XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_FOCUS_CHANGE | XCB_EVENT_MASK_PROPERTY_CHANGE,
        cursor};
    xcb_create_window(connection, screen.root_depth, m_window, screen.root, static_cast<std::int16_t>(state.rect.left),
        static_cast<std::int16_t>(state.rect.top), static_cast<std::uint16_t>(Side(size.cx)),
        static_cast<std::uint16_t>(Side(size.cy)), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual,
        XCB_CW_BACK_PIXEL | XCB_CW_WIN_GRAVITY | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK | XCB_CW_CURSOR,
        values);
    // Draws on the X window, so it is made after the window, and Destroy finishes it before the
    // window goes.
    m_cairo = cairo_xcb_surface_create(connection, m_window, display.Visual(), static_cast<int>(Side(size.cx)),
        static_cast<int>(Side(size.cy)));
    display.KeepDevice(cairo_surface_get_device(m_cairo));
}

void X11TopLevel::PresentWaiting(const X11Display& display)
{
    std::optional<RECT> dirty;
    {
        const std::lock_guard guard(m_dirtyLock);
        // Taken under the lock but drawn after it is released, so that AddDirty does not wait for
        // the drawing. An area that comes in meanwhile finds none waiting and is reported as the
        // first again.
        dirty = std::exchange(m_dirty, std::nullopt);
    }
    if (!dirty)
        return;
    // New pixels may be of the key colour, or no longer.
    if (m_window != XCB_NONE) {
        m_shape.Presented(*dirty, *m_surface);
        // Before the drawing: pixels drawn where the shape still has a hole would be lost.
        m_shape.Write(display, m_window);
    }
    Present(*dirty);
}

void X11TopLevel::Present(const RECT& area)
{
    // An unmapped window keeps no pixels. An area that PresentWaiting took is dropped here, not
    // put back.
    if (!m_cairo || !m_mapped)
        return;
    const SIZE size = m_surface->Size();
    const RECT whole{0, 0, size.cx, size.cy};
    RECT shown;
    // The area may reach past the store: (-5, 0, 20, 10) on one of 100 x 100 is cut to (0, 0, 20,
    // 10), and one wholly outside draws nothing.
    if (!IntersectRect(&shown, &area, &whole))
        return;
    PixelImage part = m_surface->Copy(shown);
    // The image borrows the pixels of part without copying them, so part has to live until the
    // image is destroyed below.
    cairo_surface_t* const image = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(part.Data()),
        CAIRO_FORMAT_ARGB32, part.Width(), part.Height(), part.Width() * 4);
    cairo_t* const cairo = cairo_create(m_cairo);
    // Replaces the window's pixels, where the default operator would blend the new ones over them
    // by their alpha.
    cairo_set_operator(cairo, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cairo, image, shown.left, shown.top);
    cairo_rectangle(cairo, shown.left, shown.top, part.Width(), part.Height());
    cairo_fill(cairo);
    cairo_destroy(cairo);
    cairo_surface_destroy(image);
    // Cairo may hold drawing back; the flush makes it issue what is pending for the window.
    cairo_surface_flush(m_cairo);
}

// Sequence numbers are compared by their signed 16-bit difference, which holds across the wrap:
// after a request numbered 65534, a notice with 2 gives 4 and counts, while one with 65530 gives
// -4 and is dropped.
std::optional<RECT> X11TopLevel::Placed(const X11Display& display, const xcb_configure_notify_event_t& event)
{
    // A notice that an older request of ours caused says nothing new.
    if (!m_applied || static_cast<std::int16_t>(event.sequence - m_configureSequence) < 0)
        return std::nullopt;
    POINT origin{event.x, event.y};
    // A manager's frame holds the window: only a notice it sent itself is in root coordinates.
    if ((event.response_type & 0x80) == 0) {
        // A round trip to the server: it gives the window's corner on the root, whatever frames
        // lie between.
        xcb_translate_coordinates_reply_t* const reply = xcb_translate_coordinates_reply(display.Connection(),
            xcb_translate_coordinates(display.Connection(), m_window, display.Screen().root, 0, 0), nullptr);
        if (!reply)
            return std::nullopt;
        origin = POINT{reply->dst_x, reply->dst_y};
        std::free(reply);
    }
    const RECT placed{origin.x, origin.y, origin.x + event.width, origin.y + event.height};
    const RECT& asked = m_applied->rect;
    const SIZE askedSize = SizeOf(asked);
    // An empty window is 1 x 1 on the display.
    const bool sameSize = Side(askedSize.cx) == event.width && Side(askedSize.cy) == event.height;
    // The server's echo of our own request ends here; only a rectangle that differs from the one
    // asked for is reported.
    if (placed.left == asked.left && placed.top == asked.top && sameSize)
        return std::nullopt;
    // The display already sized the window: the program's own placement, when it follows, asks for
    // nothing new, and what it paints must not be cut at the old size.
    if (!sameSize)
        cairo_xcb_surface_set_size(m_cairo, event.width, event.height);
    m_applied->rect = placed;
    return placed;
}

std::optional<WPARAM> X11TopLevel::ManagerCommand(const X11Display& display, const X11Atoms& atoms,
    xcb_atom_t property)
{
    if (!m_applied || (property != atoms.wmState && property != atoms.netWmState))
        return std::nullopt;
    // WM_STATE has its own name as its type, while the other property is a list of atoms.
    const std::vector<std::uint32_t> values
        = Values32(display, m_window, property, property == atoms.wmState ? atoms.wmState : xcb_atom_t{XCB_ATOM_ATOM});
    if (property == atoms.wmState) {
        // A deleted property gives no values and counts as not iconic.
        const bool iconic = !values.empty() && values.front() == kIconicState;
        // The manager's word is noted even when nothing is returned. No command follows when it
        // repeats itself or when it only confirms the program's own request: after Apply minimised
        // the window, iconic equals hints.minimised.
        if (std::exchange(m_iconic, iconic) == iconic || iconic == m_applied->hints.minimised)
            return std::nullopt;
        return iconic ? SC_MINIMIZE : SC_RESTORE;
    }
    const auto has = [&](xcb_atom_t state) { return std::ranges::find(values, state) != values.end(); };
    // Both directions are needed: a window maximised only vertically counts as restored.
    const bool maximised = has(atoms.stateMaximizedVert) && has(atoms.stateMaximizedHorz);
    // A change made while the window is iconic is noted without a command, since either command
    // would also bring the window back from its minimised state.
    if (std::exchange(m_maximised, maximised) == maximised || maximised == m_applied->hints.maximised || m_iconic)
        return std::nullopt;
    return maximised ? SC_MAXIMIZE : SC_RESTORE;
}

bool X11TopLevel::TakesFocus() const
{
    return m_applied && m_applied->hints.takesFocus;
}

void X11TopLevel::Destroy(const X11Display& display)
{
    if (m_cairo) {
        // Finishing comes while the X window still exists, and it ends the surface's use of the
        // window even if a reference to it is left elsewhere.
        cairo_surface_finish(m_cairo);
        cairo_surface_destroy(m_cairo);
        m_cairo = nullptr;
    }
    if (m_window != XCB_NONE)
        xcb_destroy_window(display.Connection(), m_window);
    // With these and m_cairo cleared, a second Destroy or a late Present finds nothing to do.
    m_window = XCB_NONE;
    m_mapped = false;
}
