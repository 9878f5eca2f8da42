/*
 * Asks XFixes for reports of owner changes first and only then reads the present owner, so a
 * change between the two requests still arrives as an event, from which Handle() sets the state
 * anew.
 */
#include "platform/ui/x11/X11Compositor.h"

#include <xcb/xfixes.h>

#include <cstdlib>

X11Compositor::X11Compositor(const X11Display& display, const X11Atoms& atoms)
    : m_selection(atoms.compositor)
{
    xcb_connection_t* const connection = display.Connection();
    const xcb_query_extension_reply_t* const fixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        // The client says which version it speaks before its first request.
        std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 1, 0), nullptr));
        // The server assigns extension event numbers at run time, from 64 up, so 0 stays free as
        // the mark for no XFixes.
        m_fixesEvent = fixes->first_event;
        xcb_xfixes_select_selection_input(connection, display.Screen().root, m_selection,
            XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER
                | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY
                | XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    }
    xcb_get_selection_owner_reply_t* const owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, m_selection), nullptr);
    m_running = owner && owner->owner != XCB_NONE;
    std::free(owner);
}

bool X11Compositor::Handle(const xcb_generic_event_t& event)
{
    // The mask strips the top bit, which marks an event sent by another client.
    if (m_fixesEvent == 0 || (event.response_type & 0x7F) != m_fixesEvent + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto& notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    if (notify.selection != m_selection)
        return false;
    // A destroyed owner window or a closed client has its own subtype and means no owner.
    m_running = notify.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && notify.owner != XCB_NONE;
    return true;
}
